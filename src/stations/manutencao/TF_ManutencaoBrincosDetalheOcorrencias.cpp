// The detail's quality occurrences tab: the current record's occurrences
// per band, added to (or removed from) the ticked records too. A change
// needs the editing right, checked when it is written, and is written in
// one transaction with its copies.
#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "stations/manutencao/DetalheComum.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::stations::manutencao {

using namespace detalhe;

namespace {

// Equality as db::compareValues sees it; used to keep the current record out of the copies.
bool mesmo(const QVariant& a, const QVariant& b)
{
    return db::compareValues(a, b) == 0;
}

} // namespace

// Builds the occurrences tab: the query, provider and client dataset for the current record's
// rows, and the hooks that write them. It adds a lookup list of every occurrence code, the grid
// with its band pick list and lookup column, the three buttons, and a reload on tab change.
void TF_ManutencaoBrincosDetalhe::criaOcorrencias()
{
    db::Connection* conexao = shell::Global_Library ? shell::Global_Library->DBXConnection : nullptr;
    Q_OcorrenciaQualidade.setConnection(conexao);
    Q_OcorrenciaQualidade.setSql(
        QStringLiteral("SELECT RAO.ID_REGISTRO_ABATE_OCORRENCIA, RAO.ID_REGISTRO_ABATE, RAO.ID_OCORRENCIA_QUALIDADE,"
                       " RAO.BANDA, OQ.CODIGO\n"
                       "  FROM VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RAO\n"
                       "  JOIN VANTO_PEC.OCORRENCIA_QUALIDADE OQ ON OQ.ID_OCORRENCIA_QUALIDADE = "
                       "RAO.ID_OCORRENCIA_QUALIDADE\n"
                       " WHERE RAO.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n"
                       " ORDER BY RAO.ID_REGISTRO_ABATE_OCORRENCIA"));
    dsp_OcorrenciaQualidade = new db::DataSetProvider(this);
    dsp_OcorrenciaQualidade->setObjectName(QStringLiteral("dsp_OcorrenciaQualidade"));
    dsp_OcorrenciaQualidade->SetDataSet(&Q_OcorrenciaQualidade);
    cds_OcorrenciaQualidade = new db::ClientDataSet(this);
    cds_OcorrenciaQualidade->setObjectName(QStringLiteral("cds_OcorrenciaQualidade"));
    cds_OcorrenciaQualidade->SetProvider(dsp_OcorrenciaQualidade);
    // Writing lives in these hooks. AfterInsert fills keys and asks about ticked records,
    // BeforePost checks, AfterPost writes through SQL and BeforeDelete deletes through SQL.
    // AfterCancel, AfterPost and AfterDelete re-enable the record list that AfterInsert may have
    // disabled.
    cds_OcorrenciaQualidade->AfterInsert = [this](db::ClientDataSet& ds) { cds_OcorrenciaQualidadeAfterInsert(ds); };
    cds_OcorrenciaQualidade->BeforePost = [this](db::ClientDataSet& ds) { cds_OcorrenciaQualidadeBeforePost(ds); };
    cds_OcorrenciaQualidade->AfterPost = [this](db::ClientDataSet& ds) { cds_OcorrenciaQualidadeAfterPost(ds); };
    cds_OcorrenciaQualidade->AfterCancel = [this](db::ClientDataSet&) { habilitaRegistros(true); };
    cds_OcorrenciaQualidade->BeforeDelete = [this](db::ClientDataSet& ds) { cds_OcorrenciaQualidadeBeforeDelete(ds); };
    cds_OcorrenciaQualidade->AfterDelete = [this](db::ClientDataSet& ds) { cds_OcorrenciaQualidadeAfterDelete(ds); };
    ds_OcorrenciaQualidade = new ui::DataSource(cds_OcorrenciaQualidade, this);
    ds_OcorrenciaQualidade->setObjectName(QStringLiteral("ds_OcorrenciaQualidade"));

    Q_Ocorrencia.setConnection(conexao);
    Q_Ocorrencia.setSql(QStringLiteral("SELECT id_ocorrencia_qualidade, codigo from vanto_pec.ocorrencia_qualidade"));
    auto* dsp = new db::DataSetProvider(this);
    dsp->setObjectName(QStringLiteral("dsp_Ocorrencia"));
    dsp->SetDataSet(&Q_Ocorrencia);
    cds_Ocorrencia = new db::ClientDataSet(this);
    cds_Ocorrencia->setObjectName(QStringLiteral("cds_Ocorrencia"));
    cds_Ocorrencia->SetProvider(dsp);

    ui::GridColumn banda;
    banda.field = banda.name = QStringLiteral("BANDA");
    banda.caption = QStringLiteral("Banda");
    banda.width = 60;
    // The same three values BeforePost accepts; anything else is refused there.
    banda.pickList = { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("AB") };
    ui::GridColumn ocorrencia;
    ocorrencia.field = ocorrencia.name = QStringLiteral("ID_OCORRENCIA_QUALIDADE");
    ocorrencia.caption = QStringLiteral("Ocorrência");
    ocorrencia.width = 200;
    // Codes are shown through cds_Ocorrencia, which RecarregaOcorrencias reopens before the rows.
    ocorrencia.lookupList = cds_Ocorrencia;
    ocorrencia.lookupKeyField = QStringLiteral("ID_OCORRENCIA_QUALIDADE");
    ocorrencia.lookupListField = QStringLiteral("CODIGO");
    OcorrenciaQualidadeDBTV = new ui::DataGrid(tsOcorrencias);
    OcorrenciaQualidadeDBTV->setObjectName(QStringLiteral("OcorrenciaQualidadeDBTV"));
    OcorrenciaQualidadeDBTV->setDataSource(ds_OcorrenciaQualidade);
    OcorrenciaQualidadeDBTV->setColumns({ banda, ocorrencia });

    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QToolButton(tsOcorrencias);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        return b;
    };
    btnInserirOcorrencias = botao("btnInserirOcorrencias", QStringLiteral("Incluir Ocorrências"));
    btnSalvarOcorrencia = botao("btnSalvarOcorrencia", QStringLiteral("Gravar Ocorrência Qualidade"));
    btnExcluirOcorrencias = botao("btnExcluirOcorrencias", QStringLiteral("Excluir Ocorrências"));
    ui::setOnClick(btnInserirOcorrencias, [this](QObject*) { btnInserirOcorrenciasClick(); });
    ui::setOnClick(btnSalvarOcorrencia, [this](QObject*) { btnSalvarOcorrenciaClick(); });
    ui::setOnClick(btnExcluirOcorrencias, [this](QObject*) { btnExcluirOcorrenciasClick(); });
    auto* layout = new QHBoxLayout(tsOcorrencias);
    layout->addWidget(OcorrenciaQualidadeDBTV, 1);
    auto* lado = new QVBoxLayout;
    for (QToolButton* b : { btnInserirOcorrencias, btnSalvarOcorrencia, btnExcluirOcorrencias })
        lado->addWidget(b);
    lado->addStretch();
    layout->addLayout(lado);
    // The reload runs inside ui::guarded, so an error there is dealt with by that helper instead
    // of leaving through the Qt signal.
    connect(PageControl1, &QTabWidget::currentChanged, this,
        [this] { ui::guarded(this, [this] { PageControl1Change(); }); });
}

void TF_ManutencaoBrincosDetalhe::mostraOcorrencias()
{
    // the grid is read only for a user who may not edit; the buttons check
    // the right again when they write
    const bool permitido = contexto_.direitos.visualiza;
    OcorrenciaQualidadeDBTV->setEditable(permitido);
    OcorrenciaQualidadeDBTV->setAllowDelete(permitido);
    RecarregaOcorrencias();
}

void TF_ManutencaoBrincosDetalhe::PageControl1Change()
{
    // Only a switch to the occurrences tab reloads; leaving it does nothing.
    if (PageControl1->currentWidget() == tsOcorrencias)
        RecarregaOcorrencias();
}

// Does nothing before criaOcorrencias or while parametros_.apontamentoOcorrencia is off. Otherwise
// an unsaved row is discarded, the code list is reread first so lookups resolve, and then the
// current record's rows are read.
void TF_ManutencaoBrincosDetalhe::RecarregaOcorrencias()
{
    if (!cds_OcorrenciaQualidade || !parametros_.apontamentoOcorrencia)
        return;
    if (cds_OcorrenciaQualidade->isEditing())
        cds_OcorrenciaQualidade->Cancel();
    cds_Ocorrencia->Close();
    cds_Ocorrencia->Open();
    cds_OcorrenciaQualidade->Close();
    const QVariant id = registroAtual();
    Q_OcorrenciaQualidade.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(id.toDouble());
    cds_OcorrenciaQualidade->Open();
}

void TF_ManutencaoBrincosDetalhe::btnInserirOcorrenciasClick()
{
    // With no record there is nothing to attach an occurrence to.
    if (cds_Brincos->IsEmpty())
        return;
    cds_Brincos->CheckBrowseMode();
    cds_OcorrenciaQualidade->CheckBrowseMode();
    cds_OcorrenciaQualidade->Append();
}

void TF_ManutencaoBrincosDetalhe::btnSalvarOcorrenciaClick()
{
    // Posting runs BeforePost's checks and, if they pass, AfterPost's database write; with no
    // pending row it does nothing.
    if (cds_OcorrenciaQualidade->isEditing())
        cds_OcorrenciaQualidade->Post();
}

void TF_ManutencaoBrincosDetalhe::cds_OcorrenciaQualidadeAfterInsert(db::ClientDataSet& ds)
{
    // The key is drawn from the sequence at once, so AfterPost can insert the row with this id.
    ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE_OCORRENCIA"))
        ->SetValue(common::RetornaSequencia(QStringLiteral("VANTO_PEC.SQ_REGISTRO_ABATE_OCORRENCIA")));
    ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))
        ->SetValue(cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value());
    // The flag is cleared for every new row; only a yes to the question below sets it, and
    // AfterPost reads it.
    vInserindoEmMultiplosRegistrosOcorrencia = false;
    // With two or more records ticked, and outside vInserindoVariasAnomalia, the user chooses: yes
    // marks the row for copying, no cancels the new row outright.
    if (!vInserindoVariasAnomalia && registrosMarcados().size() > 1) {
        if (ui::Prompter::confirm(
                this, QStringLiteral("Deseja gerar esta ocorrência para todos os resgistros selecionados ?"))) {
            vInserindoEmMultiplosRegistrosOcorrencia = true;
        } else {
            ds.Cancel();
            return;
        }
    }
    // The record list stays disabled until the row is posted or cancelled.
    habilitaRegistros(false);
}

void TF_ManutencaoBrincosDetalhe::cds_OcorrenciaQualidadeBeforePost(db::ClientDataSet& ds)
{
    // Taken before posting, since AfterPost sees the dataset back in browse state and must still
    // tell an insert from an update.
    vModoInsert = ds.State() == db::DataSetState::Insert;
    // Without the editing right the open row is cancelled, dropping the change, and the error is
    // thrown on.
    try {
        exigeEdicao(QStringLiteral("alterar as ocorrências de qualidade"));
    } catch (...) {
        ds.Cancel();
        throw;
    }
    // a row without an occurrence or a band would be stored as nothing
    const QString banda = texto(ds.FieldByName(QStringLiteral("BANDA"))->Value());
    // Abort after the message stops the post. Only exactly A, B or AB pass as a band, so e.g. an
    // empty band or "BA" is refused.
    if (vazio(ds.FieldByName(QStringLiteral("ID_OCORRENCIA_QUALIDADE"))->Value())) {
        ui::Prompter::message(
            this, QStringLiteral("Atenção!"), QStringLiteral("Informe a Ocorrência!"), ui::MessageKind::Warning);
        throw Abort();
    }
    if (banda != QLatin1String("A") && banda != QLatin1String("B") && banda != QLatin1String("AB")) {
        ui::Prompter::message(
            this, QStringLiteral("Atenção!"), QStringLiteral("Informe a Banda!"), ui::MessageKind::Warning);
        throw Abort();
    }
}

// Writes the posted row to the database in one transaction. That is an insert or update of the row
// itself, plus, for a new row the user chose to copy, one insert per other ticked record. On
// failure the progress is hidden and the records reloaded with their ticks kept; on success the
// occurrences are reread.
void TF_ManutencaoBrincosDetalhe::cds_OcorrenciaQualidadeAfterPost(db::ClientDataSet& ds)
{
    habilitaRegistros(true);
    const QVariant idLinha = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE_OCORRENCIA"))->Value();
    const QVariant atual = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    const QVariant ocorrencia = ds.FieldByName(QStringLiteral("ID_OCORRENCIA_QUALIDADE"))->Value();
    const QString banda = texto(ds.FieldByName(QStringLiteral("BANDA"))->Value());
    QVariantList copias;
    // Copies are made only for a new row with the copy flag, and the current record is left out
    // because its own row is inserted separately. E.g. with 10, 11 and 12 ticked and 11 current,
    // the copies are 10 and 12.
    if (vModoInsert && vInserindoEmMultiplosRegistrosOcorrencia)
        for (const QVariant& id : registrosMarcados())
            if (!mesmo(id, atual))
                copias << id;
    // Cleared at once so the next post does not copy again, even if this write fails.
    vInserindoEmMultiplosRegistrosOcorrencia = false;
    if (!copias.isEmpty()) {
        mostraProgresso(QStringLiteral("Gerando Ocorrências"), int(copias.size()));
    }
    try {
        emTransacao([&](db::Connection& c) {
            db::Query q(&c);
            // NOT EXISTS skips any record that already has this occurrence in this band, the
            // current one included. A null :ID draws the next sequence value, which is how the
            // copies get their keys.
            q.setSql(QStringLiteral(
                "INSERT INTO VANTO_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA, ID_REGISTRO_ABATE,\n"
                "                                               ID_OCORRENCIA_QUALIDADE, BANDA)\n"
                "SELECT COALESCE(CAST(:ID AS numeric), nextval('VANTO_PEC.SQ_REGISTRO_ABATE_OCORRENCIA')),\n"
                "       CAST(:ID_REGISTRO_ABATE AS numeric), CAST(:ID_OCORRENCIA_QUALIDADE AS numeric),\n"
                "       CAST(:BANDA AS varchar)\n"
                " WHERE NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE_OCORRENCIA X\n"
                "                    WHERE X.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS numeric)\n"
                "                      AND X.ID_OCORRENCIA_QUALIDADE = CAST(:ID_OCORRENCIA_QUALIDADE AS numeric)\n"
                "                      AND X.BANDA = CAST(:BANDA AS varchar))"));
            auto insere = [&](const QVariant& id, const QVariant& registro) {
                q.param(QStringLiteral("ID")).setValue(id);
                // The type is set after the value so a null id still binds as a number for the
                // CAST.
                q.param(QStringLiteral("ID")).setDataType(db::FieldType::Float);
                q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(registro.toDouble());
                q.param(QStringLiteral("ID_OCORRENCIA_QUALIDADE")).setAsFloat(ocorrencia.toDouble());
                q.param(QStringLiteral("BANDA")).setAsString(banda);
                q.execSql();
            };
            // An edit changes only the occurrence and band of its own row; copias is empty then,
            // so nothing is copied.
            if (vModoInsert) {
                insere(idLinha, atual);
            } else {
                db::Query u(&c);
                u.setSql(QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE_OCORRENCIA SET ID_OCORRENCIA_QUALIDADE = :OC,"
                                        " BANDA = :BANDA WHERE ID_REGISTRO_ABATE_OCORRENCIA = :ID"));
                u.param(QStringLiteral("OC")).setAsFloat(ocorrencia.toDouble());
                u.param(QStringLiteral("BANDA")).setAsString(banda);
                u.param(QStringLiteral("ID")).setAsFloat(idLinha.toDouble());
                u.execSql();
            }
            for (const QVariant& id : copias) {
                insere(QVariant(), id);
                avancaProgresso();
            }
        });
    } catch (...) {
        escondeProgresso();
        recarregaMantendoMarcas();
        throw;
    }
    escondeProgresso();
    RecarregaOcorrencias();
}

// After the right check, deletes in one transaction the given records' rows in this band whose
// occurrence has the same CODIGO as idOcorrencia. Rows of other occurrence ids sharing that code
// go too.
void TF_ManutencaoBrincosDetalhe::excluiOcorrencias(
    const QVariantList& registros, const QVariant& idOcorrencia, const QString& banda)
{
    exigeEdicao(QStringLiteral("alterar as ocorrências de qualidade"));
    emTransacao([&](db::Connection& c) {
        db::Query q(&c);
        q.setSql(QStringLiteral("DELETE FROM VANTO_PEC.REGISTRO_ABATE_OCORRENCIA RAO\n"
                                " WHERE RAO.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND RAO.BANDA = :BANDA\n"
                                "   AND RAO.ID_OCORRENCIA_QUALIDADE IN (\n"
                                "       SELECT OQ.ID_OCORRENCIA_QUALIDADE FROM VANTO_PEC.OCORRENCIA_QUALIDADE OQ\n"
                                "        WHERE OQ.CODIGO = (SELECT O2.CODIGO FROM VANTO_PEC.OCORRENCIA_QUALIDADE O2\n"
                                "                            WHERE O2.ID_OCORRENCIA_QUALIDADE = :ID_OCORRENCIA))"));
        for (const QVariant& id : registros) {
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setAsFloat(id.toDouble());
            q.param(QStringLiteral("BANDA")).setAsString(banda);
            q.param(QStringLiteral("ID_OCORRENCIA")).setAsFloat(idOcorrencia.toDouble());
            q.execSql();
        }
    });
}

// With two or more ticked records, the current row's occurrence and band are deleted from every
// ticked record by SQL. Otherwise the current row alone is deleted through the dataset, which runs
// BeforeDelete.
void TF_ManutencaoBrincosDetalhe::btnExcluirOcorrenciasClick()
{
    db::ClientDataSet& ds = *cds_OcorrenciaQualidade;
    // Settles the record list before its ticks are read.
    cds_Brincos->CheckBrowseMode();
    const QVariantList marcados = registrosMarcados();
    if (marcados.size() > 1) {
        if (!ui::Prompter::confirm(
                this, QStringLiteral("Deseja excluir esta Ocorrência para todos os resgistros selecionados?")))
            return;
        // An unsaved row is dropped first, so the row used below is a stored one; with none left
        // there is nothing to delete.
        if (ds.isEditing())
            ds.Cancel();
        if (ds.IsEmpty())
            return;
        const QVariant ocorrencia = ds.FieldByName(QStringLiteral("ID_OCORRENCIA_QUALIDADE"))->Value();
        const QString banda = texto(ds.FieldByName(QStringLiteral("BANDA"))->Value());
        // The bar is sized but not advanced; excluiOcorrencias runs all deletes in one call.
        mostraProgresso(QStringLiteral("Apagando Ocorrências"), int(marcados.size()));
        try {
            excluiOcorrencias(marcados, ocorrencia, banda);
        } catch (...) {
            escondeProgresso();
            throw;
        }
        escondeProgresso();
        RecarregaOcorrencias();
        return;
    }
    if (ds.IsEmpty() && !ds.isEditing())
        return;
    if (!ui::Prompter::confirm(this, QStringLiteral("Deseja excluir esta Ocorrência Qualidade?")))
        return;
    // a row not stored yet is only dropped
    if (ds.isEditing()) {
        ds.Cancel();
        return;
    }
    ds.Delete();
}

// Removes the row from the database by its own id before the dataset drops it; a missing right or
// a failed DELETE throws out of this hook.
void TF_ManutencaoBrincosDetalhe::cds_OcorrenciaQualidadeBeforeDelete(db::ClientDataSet& ds)
{
    exigeEdicao(QStringLiteral("alterar as ocorrências de qualidade"));
    const QVariant id = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE_OCORRENCIA"))->Value();
    emTransacao([&](db::Connection& c) {
        db::Query q(&c);
        q.setSql(
            QStringLiteral("DELETE FROM VANTO_PEC.REGISTRO_ABATE_OCORRENCIA WHERE ID_REGISTRO_ABATE_OCORRENCIA = :ID"));
        q.param(QStringLiteral("ID")).setAsFloat(id.toDouble());
        q.execSql();
    });
}

void TF_ManutencaoBrincosDetalhe::cds_OcorrenciaQualidadeAfterDelete(db::ClientDataSet& ds)
{
    // The delete already reached the database through BeforeDelete, so the change log is merged
    // instead of being left pending for the provider.
    ds.MergeChangeLog();
    habilitaRegistros(true);
    RecarregaOcorrencias();
}

} // namespace pistagem::stations::manutencao
