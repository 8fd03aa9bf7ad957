/*
 * Lists the disqualification reasons, filtered by active or inactive, and lets a dataset
 * controller insert, edit and delete them through a detail form. The constructor wires the grid,
 * the filter buttons and the controller, and the controller builds a fresh detail form for each
 * edit. After a post, gravaMotivo applies the reason row and then writes the detail's rule lists,
 * all in one transaction. The reason row gets its number on insert and gets a new one if a
 * concurrent insert took it. The delete checks run inside the controller's delete, and they remove
 * the reason's rules and quartering products along with it.
 */
#include "classification/TF_MotivoDesclassificacao.h"

#include "classification/TF_MotivoDesclassificacaoDetalhe.h"
#include "framework/TmqDataControl.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QToolButton>

namespace pistagem::classification {

PISTAGEM_FORM_ENTRY(MotivoDesclassificacao)

namespace {

// These are the eight point flags that make up VISIB_TODOS in the SELECT; VISIB_ENDERECAMENTO is
// not among them.
const QStringList kVisibPontos = { QStringLiteral("VISIB_CURRAL"), QStringLiteral("VISIB_CALHA"),
    QStringLiteral("VISIB_CRONOLOGIA"), QStringLiteral("VISIB_DIF"), QStringLiteral("VISIB_CLASSFINAL"),
    QStringLiteral("VISIB_PH"), QStringLiteral("VISIB_CAMARA"), QStringLiteral("VISIB_QUARTEIO") };

// The rule of one origin or destination: inserted, or, when the reason
// already has one for it (saved by this or another user), changed in place.
// A destination rule keeps the result it has (a new one has none).
const char* const kGravaRegraProcedencia
    = "INSERT /*PRG #7596*/ INTO vanto_pec.destino_abate_motivo AS dm\n"
      "  (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica,\n"
      "   desclassificacao_lote, resultado_classificacao)\n"
      "VALUES (nextval('vanto_pec.sq_destino_abate_motivo'), :ID_DESTINO_ABATE, :MOTIVO_DESCLASSIFICACAO,\n"
      "        :DESCLASSIFICA, :DESCLASSIFICACAO_LOTE, upper(:RESULTADO_CLASSIFICACAO))\n"
      "ON CONFLICT (id_destino_abate, motivo_desclassificacao) DO UPDATE\n"
      "   SET desclassifica = excluded.desclassifica, desclassificacao_lote = excluded.desclassificacao_lote,\n"
      "       resultado_classificacao = excluded.resultado_classificacao";
const char* const kGravaRegraDestino
    = "INSERT /*PRG #7596*/ INTO vanto_pec.destino_abate_motivo AS dm\n"
      "  (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica,\n"
      "   desclassificacao_lote, resultado_classificacao)\n"
      "VALUES (nextval('vanto_pec.sq_destino_abate_motivo'), :ID_DESTINO_ABATE, :MOTIVO_DESCLASSIFICACAO,\n"
      "        :DESCLASSIFICA, :DESCLASSIFICACAO_LOTE, NULL)\n"
      "ON CONFLICT (id_destino_abate, motivo_desclassificacao) DO UPDATE\n"
      "   SET desclassifica = excluded.desclassifica, desclassificacao_lote = excluded.desclassificacao_lote";

// True only for a field that exists, is not NULL and holds exactly 1. A null pointer, NULL, 0 or 2
// all count as not set.
bool ehUm(const db::Field* f)
{
    return f && !f->IsNull() && f->AsFloat() == 1;
}

} // namespace

TF_MotivoDesclassificacao::TF_MotivoDesclassificacao(QWidget* parent)
    : TCF_EntryGrid7(parent)
{
    setObjectName(QStringLiteral("F_MotivoDesclassificacao"));
    setWindowTitle(QStringLiteral("Motivo Desclassificação"));
    B_Localiza->hide();

    rgSituacao = new QGroupBox(this);
    rgSituacao->setObjectName(QStringLiteral("rgSituacao"));
    auto* situacao = new QHBoxLayout(rgSituacao);
    rbAtivos = new QRadioButton(QStringLiteral("Ativos"), rgSituacao);
    rbAtivos->setObjectName(QStringLiteral("rbAtivos"));
    rbAtivos->setChecked(true);
    rbInativos = new QRadioButton(QStringLiteral("Inativos"), rgSituacao);
    rbInativos->setObjectName(QStringLiteral("rbInativos"));
    situacao->addWidget(rbAtivos);
    situacao->addWidget(rbInativos);
    situacao->addStretch();
    formLayout()->addWidget(rgSituacao);
    // clicked fires only on a user click and not on setChecked, so the default choice does not
    // load anything here; FormShow does the first load.
    connect(rbAtivos, &QRadioButton::clicked, this, [this] { ui::guarded(this, [this] { rgSituacaoClick(); }); });
    connect(rbInativos, &QRadioButton::clicked, this, [this] { ui::guarded(this, [this] { rgSituacaoClick(); }); });

    // VISIB_TODOS is 1 only when all eight point flags are 1. DESCRICAO_INTERNO is the text that
    // BeforePost rebuilds after an edit, so the grid shows the right text without a reload.
    Main_QRY.setSql(QStringLiteral(
        "SELECT SIGLA, DESCRICAO, INTERNO, CODIGO, SIGLA_ETIQUETA, ATIVO, USUARIO_DESATIVACAO, DATA_DESATIVACAO,\n"
        "       CASE WHEN M.INTERNO = 1 THEN 'SIM' ELSE 'NÃO' END DESCRICAO_INTERNO,\n"
        "       VISIB_CURRAL, VISIB_CALHA, VISIB_CRONOLOGIA, VISIB_DIF, VISIB_CLASSFINAL, VISIB_PH, VISIB_CAMARA,\n"
        "       VISIB_QUARTEIO,\n"
        "       CASE WHEN VISIB_CURRAL = 1 AND VISIB_CALHA = 1 AND VISIB_CRONOLOGIA = 1 AND VISIB_DIF = 1\n"
        "             AND VISIB_CLASSFINAL = 1 AND VISIB_PH = 1 AND VISIB_CAMARA = 1 AND VISIB_QUARTEIO = 1\n"
        "            THEN 1 ELSE 0 END VISIB_TODOS,\n"
        "       VISIB_ENDERECAMENTO\n"
        "  FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M\n"
        " WHERE M.ATIVO = :ATIVO\n"
        " ORDER BY M.CODIGO"));
    // Starts on active reasons, matching rbAtivos being checked by default.
    Main_QRY.param(QStringLiteral("ATIVO")).setAsInteger(1);
    // These four are plain callbacks; AfterOpen and AfterPost are virtual overrides of the base
    // form instead.
    Main_CDS->AfterInsert = [this](db::ClientDataSet& ds) { Main_CDSAfterInsert(ds); };
    Main_CDS->BeforePost = [this](db::ClientDataSet& ds) { Main_CDSBeforePost(ds); };
    Main_CDS->AfterCancel = [this](db::ClientDataSet& ds) { Main_CDSAfterCancel(ds); };
    Main_CDS->BeforeDelete = [this](db::ClientDataSet& ds) { Main_CDSBeforeDelete(ds); };

    grdMotivo = new ui::DataGrid(this);
    grdMotivo->setObjectName(QStringLiteral("grdMotivo"));
    grdMotivo->setDataSource(Main_DTS);
    // The grid never edits. A double click presses Altera, so every change goes through the
    // controller and the detail form.
    grdMotivo->setEditable(false);
    const auto coluna
        = [](const char* campo, const char* titulo, int largura) { return ui::gridColumn(campo, titulo, largura); };
    grdMotivo->setColumns({ coluna("CODIGO", "Código", 60), coluna("SIGLA", "Sigla", 90),
        coluna("DESCRICAO", "Descrição", 300), coluna("DESCRICAO_INTERNO", "Interno", 60),
        coluna("DATA_DESATIVACAO", "Data Inativação", 110), coluna("USUARIO_DESATIVACAO", "Usuário Inativação", 140) });
    formLayout()->addWidget(grdMotivo);
    connect(grdMotivo, &QAbstractItemView::doubleClicked, B_Altera, &QToolButton::click);
    PrintGrid->setGrid(grdMotivo);
    resize(760, 520);

    mqDataControl = new framework::TmqDataControl(this);
    mqDataControl->setObjectName(QStringLiteral("mqDataControl"));
    mqDataControl->setMainTable(Main_CDS);
    mqDataControl->setConnection(&shell::mainConnection());
    // The factory runs for each edit. It rebinds the controller's post, post-and-insert and
    // first-field targets to the new detail's widgets, so they never point at a closed form.
    mqDataControl->setFormDetail([this]() -> QDialog* {
        auto* d = new TF_MotivoDesclassificacaoDetalhe(this);
        mqDataControl->setButtonPost(d->B_Grava);
        mqDataControl->setButtonPostInsert(d->B_Novo);
        mqDataControl->setFirstTabField(d->edtSigla);
        return d;
    });
    mqDataControl->setButtonInsert(B_Novo);
    mqDataControl->setButtonEdit(B_Altera);
    mqDataControl->setButtonDelete(B_Exclui);
}

TF_MotivoDesclassificacaoDetalhe* TF_MotivoDesclassificacao::detalhe() const
{
    // Null when the controller holds no detail form, or holds one of another type.
    return qobject_cast<TF_MotivoDesclassificacaoDetalhe*>(mqDataControl->vFormDetail.data());
}

void TF_MotivoDesclassificacao::FormShow(QObject* sender)
{
    TCF_EntryGrid7::FormShow(sender);
    // The list is loaded on each show, for whichever of Ativos and Inativos is checked.
    rgSituacaoClick();
}

void TF_MotivoDesclassificacao::rgSituacaoClick()
{
    const bool inativos = rbInativos->isChecked();
    // The dataset is closed before the parameter changes so that Open runs the query again with
    // the new value: 0 for inactive, 1 for active.
    Main_CDS->Close();
    Main_QRY.param(QStringLiteral("ATIVO")).setAsInteger(inativos ? 0 : 1);
    Main_CDS->Open();
    // The deactivation date and user only have values for inactive reasons, so those columns show
    // only then.
    grdMotivo->setColumnVisible(QStringLiteral("DATA_DESATIVACAO"), inativos);
    grdMotivo->setColumnVisible(QStringLiteral("USUARIO_DESATIVACAO"), inativos);
}

void TF_MotivoDesclassificacao::Main_CDSAfterOpen(db::ClientDataSet& ds)
{
    SetFlagKey(ds, { QStringLiteral("SIGLA") });
    // These two come from expressions in the SELECT, not from table columns.
    SetFlagField(ds, { QStringLiteral("DESCRICAO_INTERNO"), QStringLiteral("VISIB_TODOS") }, {});
    // filled by the database when a reason is deactivated
    SetFlagField(ds, { QStringLiteral("USUARIO_DESATIVACAO"), QStringLiteral("DATA_DESATIVACAO") }, {});
    TCF_EntryGrid7::Main_CDSAfterOpen(ds);
}

void TF_MotivoDesclassificacao::Main_CDSAfterInsert(db::ClientDataSet& ds)
{
    // The next number is the highest plus one: with codes 1 to 7 it is 8. A concurrent insert can
    // take the same number before this row is applied; aplicaMotivo then picks again.
    db::Query q(&shell::mainConnection());
    q.setSql(
        QStringLiteral("SELECT /*PRG #7596*/ (MAX(NVL(CODIGO,0)) + 1) CODIGO FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO"));
    q.open();
    // an empty table has no highest number
    const QVariant codigo = q.value(QStringLiteral("CODIGO"));
    // With an empty table, MAX gives NULL and the number becomes 1.
    ds.FieldByName(QStringLiteral("CODIGO"))->SetValue(codigo.isNull() ? QVariant(1) : codigo);
    // A new reason starts as not internal and active, with every visibility point and addressing
    // off.
    ds.FieldByName(QStringLiteral("INTERNO"))->SetValue(0);
    ds.FieldByName(QStringLiteral("ATIVO"))->SetValue(1);
    for (const QString& f : kVisibPontos)
        ds.FieldByName(f)->SetValue(0);
    ds.FieldByName(QStringLiteral("VISIB_TODOS"))->SetValue(0);
    ds.FieldByName(QStringLiteral("VISIB_ENDERECAMENTO"))->SetValue(0);
}

void TF_MotivoDesclassificacao::Main_CDSBeforePost(db::ClientDataSet& ds)
{
    // DESCRICAO_INTERNO is refreshed here so the grid shows the new flag's text without a reload.
    const bool interno = ehUm(ds.FieldByName(QStringLiteral("INTERNO")));
    ds.FieldByName(QStringLiteral("DESCRICAO_INTERNO"))
        ->SetAsString(interno ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    const bool ativo = ehUm(ds.FieldByName(QStringLiteral("ATIVO")));
    // Throwing Abort stops the post, and the row stays in insert or edit with what was typed.
    if (ds.State() == db::DataSetState::Insert && !ativo) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Não é permitido inserir um motivo Inativo "));
        throw Abort();
    }
    // An internal reason may not be deactivated; with ativo 0 and interno 1 the post stops.
    if (!ativo && interno) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Não é permitido desativar um motivo interno!"));
        throw Abort();
    }
}

void TF_MotivoDesclassificacao::Main_CDSAfterPost(db::ClientDataSet& ds)
{
    TCF_EntryGrid7::Main_CDSAfterPost(ds);
    // aplicaMotivo posts the row again when it renumbers it. gravando_ stops that post from
    // starting a second save inside the first one.
    if (!gravando_)
        gravaMotivo();
}

void TF_MotivoDesclassificacao::Main_CDSAfterCancel(db::ClientDataSet& ds)
{
    // A row whose save failed is back in edit with its change still
    // pending: cancelling it drops the change altogether.
    if (ds.Active() && !ds.IsEmpty() && ds.UpdateStatus() != db::RowState::Unmodified)
        ds.RevertRecord();
    // The buttons follow the dataset's state after the cancel.
    AtualizaBotoes();
}

void TF_MotivoDesclassificacao::gravaMotivo()
{
    db::Connection& c = shell::mainConnection();
    db::ClientDataSet& ds = *Main_CDS;
    gravando_ = true;
    // The reason row is applied before the rules, so a failing rule rolls back the reason too.
    c.startTransaction(db::Connection::Isolation::ReadCommitted);
    try {
        aplicaMotivo();
        gravarMotivosDesclassificacaoDestinoAbate();
        c.commit();
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        // Nothing was written: the row goes back into edit with what was
        // typed, so that the user corrects it or cancels.
        try {
            // UndoLastApply puts back the change that was applied, and Edit reopens the row so the
            // detail still shows it.
            ds.UndoLastApply();
            ds.Edit();
        } catch (...) {
            // nothing was written (rolled back above) and the save's error is
            // thrown; a dataset that cannot go back into edit only has the
            // user type again
        }
        // The flag is cleared on both paths so the next post saves again.
        gravando_ = false;
        throw;
    }
    gravando_ = false;
}

void TF_MotivoDesclassificacao::aplicaMotivo()
{
    db::ClientDataSet& ds = *Main_CDS;
    // The current reconcile handler is kept, and wrapped only for the length of this apply.
    const auto original = ds.OnReconcileError;
    bool codigoOcupado = false;
    // Only an insert that fails with this SQL state and whose message names the code constraint is
    // marked as a taken number and skipped. Any other error goes to the original handler, or is
    // skipped when there is none.
    ds.OnReconcileError = [&](db::ClientDataSet& d, const db::ReconcileError& e) {
        if (e.updateKind == db::UpdateKind::Insert && e.sqlState == QLatin1String("23505")
            && e.message.contains(QLatin1String("motivo_desclassificacao_codigo"))) {
            codigoOcupado = true;
            return db::ReconcileAction::Skip;
        }
        return original ? original(d, e) : db::ReconcileAction::Skip;
    };
    // The destructor puts the original handler back on every exit, including the Abort thrown
    // below.
    struct Restaura {
        db::ClientDataSet& ds;
        db::ClientDataSet::ReconcileHandler h;
        ~Restaura() { ds.OnReconcileError = h; }
    } restaura { ds, original };

    // There are at most ten tries, for tentativa 0 to 9. ApplyUpdates(0) returns the number of
    // failed rows, so 0 means the row was written.
    for (int tentativa = 0;; ++tentativa) {
        codigoOcupado = false;
        if (ds.ApplyUpdates(0) == 0)
            return;
        // Any failure other than a taken number, or a tenth taken number, ends the save.
        if (!codigoOcupado || tentativa >= 9)
            throw Abort(); // the reconcile dialog has told the user
        db::Query q(&shell::mainConnection());
        q.setSql(QStringLiteral(
            "SELECT /*PRG #7596*/ (MAX(NVL(CODIGO,0)) + 1) CODIGO FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO"));
        q.open();
        // Edit and Post renumber the pending insert, for example from 8 to 9 when 8 was taken. The
        // Post runs AfterPost, which gravando_ keeps from saving.
        ds.Edit();
        ds.FieldByName(QStringLiteral("CODIGO"))->SetValue(q.value(QStringLiteral("CODIGO")));
        ds.Post();
    }
}

void TF_MotivoDesclassificacao::gravarMotivosDesclassificacaoDestinoAbate()
{
    TF_MotivoDesclassificacaoDetalhe* d = detalhe();
    // With no detail form there are no rule lists to write.
    if (!d)
        return;
    db::Connection& c = shell::mainConnection();
    // Inside gravaMotivo a transaction is already open, so this joins it and neither commits nor
    // rolls back. Called alone, it opens, commits and rolls back its own.
    const bool propria = !c.inTransaction();
    if (propria)
        c.startTransaction(db::Connection::Isolation::ReadCommitted);
    try {
        const QVariant sigla = Main_CDS->FieldByName(QStringLiteral("SIGLA"))->Value();
        auto grava = [&](db::ClientDataSet& regras, const char* sql, bool comResultado) {
            db::Query q(&c);
            q.setSql(QString::fromUtf8(sql));
            // A grid edit still pending on the rule list is posted, and so checked, before the
            // walk.
            regras.CheckBrowseMode();
            // the grids need not follow the walk through the rules
            regras.DisableControls();
            // On any exit the destructor goes back to the row the user was on and re-enables the
            // grids.
            struct Reabilita {
                db::ClientDataSet& ds;
                db::Bookmark volta;
                ~Reabilita()
                {
                    if (volta && ds.BookmarkValid(volta))
                        ds.GotoBookmark(volta);
                    ds.EnableControls();
                }
            } reabilita { regras, regras.GetBookmark() };
            // Every row is written, including those with both flags at 0. Each one is an upsert on
            // destination and sigla, so saving the same reason twice updates the rows instead of
            // duplicating them.
            for (regras.First(); !regras.Eof(); regras.Next()) {
                q.param(QStringLiteral("ID_DESTINO_ABATE"))
                    .setValue(regras.FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->Value());
                q.param(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).setValue(sigla);
                q.param(QStringLiteral("DESCLASSIFICA"))
                    .setAsInteger(regras.FieldByName(QStringLiteral("DESCLASSIFICA"))->AsInteger());
                q.param(QStringLiteral("DESCLASSIFICACAO_LOTE"))
                    .setAsInteger(regras.FieldByName(QStringLiteral("DESCLASSIFICACAO_LOTE"))->AsInteger());
                if (comResultado)
                    q.param(QStringLiteral("RESULTADO_CLASSIFICACAO"))
                        .setAsString(regras.FieldByName(QStringLiteral("RESULTADO_CLASSIFICACAO"))->AsString());
                q.execSql();
            }
        };
        // Only origin rules carry a classification result; the destination statement never sets or
        // changes it.
        grava(*d->cdsProcedencia, kGravaRegraProcedencia, true);
        grava(*d->cdsDestino, kGravaRegraDestino, false);
        if (propria)
            c.commit();
    } catch (const Abort&) {
        if (propria && c.inTransaction())
            c.rollback();
        throw;
    } catch (const std::exception& e) {
        if (propria && c.inTransaction())
            c.rollback();
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."),
            QStringLiteral("Problemas ao salvar desclassificações por Destino Abate.\r") + QString::fromUtf8(e.what()),
            ui::MessageKind::Warning);
        throw Abort();
    }
}

void TF_MotivoDesclassificacao::Main_CDSBeforeDelete(db::ClientDataSet& ds)
{
    const QVariant sigla = ds.FieldByName(QStringLiteral("SIGLA"))->Value();
    // Internal reasons cannot be deleted at all, whether used or not.
    if (ehUm(ds.FieldByName(QStringLiteral("INTERNO")))) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Não é permitido excluir um motivo interno!"));
        throw Abort();
    }
    db::Connection& c = shell::mainConnection();
    db::Query uso(&c);
    uso.setSql(QStringLiteral("SELECT vanto_pec_pkg_motivo_desclassificacao.motivo_utilizado(:SIGLA) USADO FROM DUAL"));
    uso.param(QStringLiteral("SIGLA")).setValue(sigla);
    uso.open();
    // A result of 1 means the reason was used, so it has to be deactivated instead of deleted.
    if (uso.fieldByName(QStringLiteral("USADO")).asInteger() == 1) {
        ui::Prompter::warning(this,
            QStringLiteral("Atenção! Este motivo já foi registrado em anomalias e não pode ser excluído.\r"
                           "Desative o motivo."));
        throw Abort();
    }
    // Inside the controller's delete transaction: the rules and the
    // products go with the reason, or stay with it.
    db::Query q(&c);
    // The rules are removed first and then the products, with the same query object reused for
    // both; both are keyed by the sigla.
    q.setSql(QStringLiteral("DELETE /*PRG #7596*/ FROM vanto_pec.destino_abate_motivo"
                            " WHERE motivo_desclassificacao = :motivo_desclassificacao"));
    q.param(QStringLiteral("motivo_desclassificacao")).setValue(sigla);
    q.execSql();
    q.setSql(
        QStringLiteral("DELETE FROM vanto_pec.motivo_desclass_quarteio WHERE sigla_motivo_desclassificacao = :SIGLA"));
    q.param(QStringLiteral("SIGLA")).setValue(sigla);
    q.execSql();
}

} // namespace pistagem::classification
