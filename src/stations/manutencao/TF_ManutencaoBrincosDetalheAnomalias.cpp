// The detail's anomaly tab: the current record's anomaly rows, adding one
// (to the ticked records too) and removing one (from the ticked records
// too). Every change is written in one transaction with what follows from
// it: the record's reason and origins, the D.I.A.'s own anomaly for a
// corral reason, the D.I.A. checks of the second version after an
// addition, the pH and chronology after a removal.
#include "common/U_VANTO7.h"
#include "framework/search/TMelquior.h"
#include "framework/search/TmqPesquisa.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorText.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "stations/kit/DesfechoIncerto.h"
#include "stations/kit/FiltroEventos.h"
#include "stations/manutencao/AnomaliasRegistro.h"
#include "stations/manutencao/DetalheComum.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::stations::manutencao {

using namespace detalhe;

namespace {

// Caption of the boxed warnings that validaAnomalia gives when it refuses a row.
const QString kAtencao = QStringLiteral("Atenção!");

// The record's anomalies with the origin each leaves it with: band B's rows
// read band B's origins from the final inspection on.
const char* const kSqlHistoricoAnomalia
    = "SELECT h.id_historico_anomalia, h.id_registro_abate, h.motivo_desclassificacao, h.resultado_classificacao,\n"
      "       h.ponto_controle, h.banda, h.manual,\n"
      "       CASE WHEN NVL(p.rebaixamento_procedencia, 0) = 0 THEN d.descricao\n"
      "            ELSE COALESCE((SELECT x.descricao FROM vanto_pec.destino_abate x\n"
      "                            WHERE x.id_destino_abate = CASE h.ponto_controle\n"
      "                                  WHEN 'CUR' THEN r.procedencia_curral\n"
      "                                  WHEN 'CAL' THEN r.procedencia_calha\n"
      "                                  WHEN 'CRO' THEN r.procedencia_cronologia\n"
      "                                  WHEN 'DIF' THEN CASE WHEN h.banda = 'B' THEN r.procedencia_dif_b\n"
      "                                                       ELSE r.procedencia_dif END\n"
      "                                  WHEN 'FIN' THEN CASE WHEN h.banda = 'B' THEN r.procedencia_classfinal_b\n"
      "                                                       ELSE r.procedencia_classfinal END\n"
      "                                  WHEN 'PH' THEN CASE WHEN h.banda = 'B' THEN r.procedencia_ph_b\n"
      "                                                      ELSE r.procedencia_ph END\n"
      "                                  WHEN 'CAM' THEN CASE WHEN h.banda = 'B' THEN r.procedencia_camara_b\n"
      "                                                       ELSE r.procedencia_camara END END),\n"
      "                          d.descricao) END procedencia,\n"
      "       CASE h.ponto_controle WHEN 'CUR' THEN 'CURRAL' WHEN 'CAL' THEN 'CALHA SANGRIA'\n"
      "            WHEN 'CRO' THEN 'CRONOLOGIA' WHEN 'DIF' THEN 'DIF' WHEN 'FIN' THEN 'CLAS. FINAL'\n"
      "            WHEN 'PH' THEN 'pH' WHEN 'CAM' THEN 'CÂMARA' END descricao_ponto_controle\n"
      "  FROM vanto_pec.historico_anomalia h\n"
      "  JOIN vanto_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate\n"
      "  JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate\n"
      "  LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate\n"
      "  LEFT JOIN vanto_pec.parametros p ON p.codigo_empresa = r.codigo_empresa\n"
      " WHERE h.id_registro_abate = :id_registro_abate\n"
      " ORDER BY h.id_historico_anomalia";

// The visibility column of a reason at each control point.
QString condicaoVisibilidade(const QString& ponto)
{
    // Each control-point code maps to the reason table's visibility column for that point. For
    // example, "FIN" yields " AND NVL(M.VISIB_CLASSFINAL, 0) = 1". The caller's query must
    // therefore name the reason table M.
    static const QList<QPair<QString, QString>> colunas { { QStringLiteral("CUR"), QStringLiteral("VISIB_CURRAL") },
        { QStringLiteral("CAL"), QStringLiteral("VISIB_CALHA") },
        { QStringLiteral("CRO"), QStringLiteral("VISIB_CRONOLOGIA") },
        { QStringLiteral("DIF"), QStringLiteral("VISIB_DIF") },
        { QStringLiteral("FIN"), QStringLiteral("VISIB_CLASSFINAL") },
        { QStringLiteral("CAM"), QStringLiteral("VISIB_CAMARA") },
        { QStringLiteral("PH"), QStringLiteral("VISIB_PH") } };
    for (const auto& c : colunas)
        if (c.first == ponto)
            return QStringLiteral(" AND NVL(M.%1, 0) = 1").arg(c.second);
    // An empty or unknown point adds no condition, so every active reason passes at that point.
    return QString();
}

// Curral, calha and cronologia apply to the whole carcass. validaAnomalia demands band "AB" at
// these points, and excluiAnomalias widens their removal to kTodasBandas when band
// disqualification is on.
bool pontoSemBanda(const QString& ponto)
{
    return ponto == QLatin1String("CUR") || ponto == QLatin1String("CAL") || ponto == QLatin1String("CRO");
}

// What a write needs of a slaughter record, read under its row lock (its
// line result kept before its rows change).
struct RegistroAnomalia {
    QVariant id, idDia, idTipificacao, idTipificacaoB, idLote;
    QString sequencia;
};

// Reads the record with FOR UPDATE, so the row stays locked until the surrounding transaction
// ends. Another write to the same record waits rather than interleaving. A record deleted
// meanwhile throws, which aborts the whole transaction.
RegistroAnomalia leRegistro(db::Connection& c, const QVariant& id)
{
    db::Query q(&c);
    q.setSql(
        QStringLiteral("SELECT r.id_dia, r.id_tipificacao, r.id_tipificacao_b, r.id_lote_abate, r.sequencia_abate\n"
                       "  FROM vanto_pec.registro_abate r WHERE r.id_registro_abate = :id FOR UPDATE"));
    q.param(QStringLiteral("id")).setAsFloat(id.toDouble());
    q.open();
    if (q.isEmpty())
        throw Error(QStringLiteral("O registro de abate não existe mais."));
    RegistroAnomalia r;
    r.id = id;
    r.idDia = q.value(QStringLiteral("id_dia"));
    r.idTipificacao = q.value(QStringLiteral("id_tipificacao"));
    r.idTipificacaoB = q.value(QStringLiteral("id_tipificacao_b"));
    r.idLote = q.value(QStringLiteral("id_lote_abate"));
    r.sequencia = texto(q.value(QStringLiteral("sequencia_abate")));
    // Runs after the read and before the caller inserts or removes anything, so the line result is
    // kept before the record's rows change.
    GuardaResultadoLinha(c, id);
    return r;
}

// An anomaly whose answer to COMMIT was lost, on `registros` (the row's
// record first, then the copies): what may be found. Made, the transaction
// wrote it on every record (a copy that had it already kept its own).
kit::Pendencia anomaliaPendente(
    const TMotivoDesclassificacao& m, const QVariantList& registros, const QString& sequencia)
{
    // Builds three texts for the uncertain-outcome store: what is pending, what to say if the
    // anomaly is found, and what to say if it is not.
    kit::Pendencia p;
    p.descricao = QStringLiteral("da anomalia %1 (sequência de abate %2)").arg(m.SIGLA, sequencia);
    p.achado = QStringLiteral("a anomalia %1 foi procurada depois e está gravada (sequência de abate %2).")
                   .arg(m.SIGLA, sequencia);
    // With three records the found text adds "Registros marcados com a anomalia: 3 de 3." A
    // committed transaction reached every record, so both numbers are the list size.
    if (registros.size() > 1)
        p.achado += QStringLiteral(" Registros marcados com a anomalia: %1 de %1.").arg(registros.size());
    p.ausente = QStringLiteral("a anomalia %1 foi procurada depois e não foi gravada (sequência de abate %2): pode "
                               "ser informada de novo.")
                    .arg(m.SIGLA, sequencia);
    return p;
}

// Null and zero both mean "none". An id_tipificacao of 0 counts as a record without a destination.
bool temValor(const QVariant& v)
{
    return !v.isNull() && v.toDouble() != 0;
}

// A reason that condemns: a record with a destination may not get it by hand.
bool motivoCondena(db::Connection& c, const QString& motivo)
{
    // True when any typification with this reason is flagged as condemnation.
    db::Query q(&c);
    q.setSql(QStringLiteral(" SELECT T.id_Tipificacao_Gado FROM vanto_pec.tipificacao_gado T WHERE "
                            "T.motivo_desclassificacao = :motivo_desclassificacao and t.condenacao = 1"));
    q.param(QStringLiteral("motivo_desclassificacao")).setAsString(motivo);
    q.open();
    return !q.isEmpty();
}

// Shown both by the row's own check and by the recheck under the lock inside gravaAnomalia.
const QString kJaInformado = QStringLiteral("Este Motivo já foi Informado para esta Sequência de Abate ");
const QString kNaoInserida = QStringLiteral("Esta Anomalia não pode ser Inserida!  \n Altere a Tipificação");
const QString kNaoExcluida = QStringLiteral("Esta Anomalia não pode ser Excluida!  \n Altere a Tipificação");
const QString kNaoExcluidaGta
    = QStringLiteral("Esta Anomalia não pode ser Excluida, pois foi desclassificada o lote na GTA!  \n Altere a GTA.");

// Why the reason may not leave the record: it comes from one of the
// record's destinations, or the lot was disqualified for it on a transit
// document. Empty when it may.
QString guardaExclusao(db::Connection& c, const RegistroAnomalia& r, const QString& motivo)
{
    // The first check runs only when the record has a destination for band A. A missing band-B
    // destination is bound as null and becomes -1 through NVL, so only A matches. For example,
    // idTipificacaoB 0 gives IN (A, -1).
    if (temValor(r.idTipificacao)) {
        db::Query q(&c);
        q.setSql(QStringLiteral(
            " SELECT T.id_Tipificacao_Gado FROM vanto_pec.tipificacao_gado T WHERE T.motivo_desclassificacao ="
            " :motivo_desclassificacao AND T.id_tipificacao_gado IN (:id_a, NVL(CAST(:id_b AS numeric), -1))"));
        q.param(QStringLiteral("motivo_desclassificacao")).setAsString(motivo);
        q.param(QStringLiteral("id_a")).setAsFloat(r.idTipificacao.toDouble());
        q.param(QStringLiteral("id_b")).setValue(temValor(r.idTipificacaoB) ? r.idTipificacaoB : QVariant());
        // The type is set explicitly because the value may be null and the CAST in the SQL needs a
        // typed parameter.
        q.param(QStringLiteral("id_b")).setDataType(db::FieldType::Float);
        q.open();
        if (!q.isEmpty())
            return kNaoExcluida;
    }
    // The second check applies whether or not the record has a destination. It looks for this
    // reason on the transit-document anomalies of any receipt whose items were penned into this
    // lot's corrals.
    db::Query g(&c);
    g.setSql(QStringLiteral(
        "SELECT 1 FROM vanto_pec.historico_anomalia_gta hg\n"
        "  JOIN vanto_pec.gta g ON g.id_gta = hg.id_gta\n"
        " WHERE hg.motivo_desclassificacao = :motivo\n"
        "   AND EXISTS (SELECT 1 FROM vanto_pec.item_recebimento_gado i\n"
        "                 JOIN vanto_pec.lote_abate_curral lc ON lc.id_item_recebimento_gado = "
        "i.id_item_recebimento_gado\n"
        "                WHERE i.id_recebimento_gado = g.id_recebimento_gado AND lc.id_lote_abate = :lote)"));
    g.param(QStringLiteral("motivo")).setAsString(motivo);
    g.param(QStringLiteral("lote")).setAsFloat(r.idLote.toDouble());
    g.open();
    return g.isEmpty() ? QString() : kNaoExcluidaGta;
}

} // namespace

// Builds the anomaly tab's query, provider and client dataset chain, its grid, buttons and reason
// search. It must run before mostraAnomalias or RecarregaAnomalias, which use
// cds_HistoricoAnomalia; RecarregaAnomalias returns at once while it is null.
void TF_ManutencaoBrincosDetalhe::criaAnomalias()
{
    // Without the global library the queries get no connection.
    db::Connection* conexao = shell::Global_Library ? shell::Global_Library->DBXConnection : nullptr;
    Q_HistoricoAnomalia.setConnection(conexao);
    Q_HistoricoAnomalia.setSql(QString::fromUtf8(kSqlHistoricoAnomalia));
    Dsp_HistoricoAnomalia = new db::DataSetProvider(this);
    Dsp_HistoricoAnomalia->setObjectName(QStringLiteral("Dsp_HistoricoAnomalia"));
    Dsp_HistoricoAnomalia->SetDataSet(&Q_HistoricoAnomalia);
    cds_HistoricoAnomalia = new db::ClientDataSet(this);
    cds_HistoricoAnomalia->setObjectName(QStringLiteral("cds_HistoricoAnomalia"));
    cds_HistoricoAnomalia->SetProvider(Dsp_HistoricoAnomalia);
    // The dataset events route to the form's handlers. Validation and the database write run in
    // BeforePost and AfterPost; removal runs in BeforeDelete.
    cds_HistoricoAnomalia->AfterInsert = [this](db::ClientDataSet& ds) { cds_HistoricoAnomaliaAfterInsert(ds); };
    cds_HistoricoAnomalia->BeforePost = [this](db::ClientDataSet& ds) { cds_HistoricoAnomaliaBeforePost(ds); };
    cds_HistoricoAnomalia->AfterPost = [this](db::ClientDataSet& ds) { cds_HistoricoAnomaliaAfterPost(ds); };
    cds_HistoricoAnomalia->AfterCancel = [this](db::ClientDataSet& ds) { cds_HistoricoAnomaliaAfterCancel(ds); };
    cds_HistoricoAnomalia->BeforeDelete = [this](db::ClientDataSet& ds) { cds_HistoricoAnomaliaBeforeDelete(ds); };
    cds_HistoricoAnomalia->AfterDelete = [this](db::ClientDataSet& ds) { cds_HistoricoAnomaliaAfterDelete(ds); };
    ds_HistoricoAnomalia = new ui::DataSource(cds_HistoricoAnomalia, this);
    ds_HistoricoAnomalia->setObjectName(QStringLiteral("ds_HistoricoAnomalia"));
    // With auto-edit off, typing in the grid does not start an edit. Rows go into edit only
    // through Append (the add button) or Edit (the search button).
    ds_HistoricoAnomalia->setAutoEdit(false);

    Q_PontoControle.setConnection(conexao);
    // The control-point list, ordered by ORDEM, feeds the point column's lookup.
    Q_PontoControle.setSql(QStringLiteral("SELECT * FROM vanto_pec.v_descricao_ponto_controle ORDER BY ORDEM"));
    auto* dspPonto = new db::DataSetProvider(this);
    dspPonto->SetDataSet(&Q_PontoControle);
    cdsPontoControle = new db::ClientDataSet(this);
    cdsPontoControle->setObjectName(QStringLiteral("cdsPontoControle"));
    cdsPontoControle->SetProvider(dspPonto);

    // The column name equals its field, which is what setColumnVisible and the dataChanged handler
    // look columns up by.
    auto coluna = [](const char* field, const QString& caption, int width, bool readOnly) {
        ui::GridColumn c;
        c.field = QString::fromLatin1(field);
        c.name = c.field;
        c.caption = caption;
        c.width = width;
        c.readOnly = readOnly;
        return c;
    };
    // The cell stores the PONTO_CONTROLE key and shows DESCRICAO. With postAtOnce the choice
    // reaches the dataset immediately, so the dataChanged handler sees it.
    ui::GridColumn ponto = coluna("PONTO_CONTROLE", QStringLiteral("Ponto Controle"), 130, false);
    ponto.lookupList = cdsPontoControle;
    ponto.lookupKeyField = QStringLiteral("PONTO_CONTROLE");
    ponto.lookupListField = QStringLiteral("DESCRICAO");
    ponto.postAtOnce = true;
    ui::GridColumn banda = coluna("BANDA", QStringLiteral("Banda"), 60, false);
    banda.pickList = { QStringLiteral("AB"), QStringLiteral("A"), QStringLiteral("B") };
    cxGrid1DBTableView1 = new ui::DataGrid(tsAnomalias);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->setDataSource(ds_HistoricoAnomalia);
    // Result and origin are read-only because DefineResultadoAnomalia fills them.
    cxGrid1DBTableView1->setColumns(
        { ponto, banda, coluna("MOTIVO_DESCLASSIFICACAO", QStringLiteral("Motivo Desclassificação"), 170, false),
            coluna("RESULTADO_CLASSIFICACAO", QStringLiteral("Resultado Desclassificação"), 170, true),
            coluna("PROCEDENCIA", QStringLiteral("Procedência"), 200, true) });
    // F3 in the grid opens the reason search, as its button does.
    cxGrid1DBTableView1->installEventFilter(new kit::FiltroEventos(this, [this](QObject*, QEvent* e) {
        // Any key other than F3 passes through to the grid.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F3)
            return false;
        // Returns true after the simulated click, so the grid itself never receives F3.
        mqPesquisa2->click();
        return true;
    }));
    // Leaving the reason or the point cell, as the grid posts its value.
    connect(cxGrid1DBTableView1->dataModel(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& a, const QModelIndex&) {
            // A function-level flag stops re-entry. The validate handlers write fields, and each
            // write raises dataChanged again.
            static bool dentro = false;
            // Only a row being inserted or edited is checked; browsing the grid does nothing.
            if (dentro || !cds_HistoricoAnomalia->isEditing())
                return;
            dentro = true;
            // The changed column is mapped back to its field through the grid's column list.
            // Columns other than reason and point trigger no check.
            const QString campo = cxGrid1DBTableView1->gridColumns().value(a.column()).field;
            ui::guarded(this, [&] {
                if (campo == QLatin1String("MOTIVO_DESCLASSIFICACAO"))
                    cxGrid1DBTableView1Column1PropertiesValidate();
                else if (campo == QLatin1String("PONTO_CONTROLE"))
                    cxGrid1DBTableView1PontoControlePropertiesValidate();
            });
            dentro = false;
        });

    // Text-only tool buttons parented to the anomaly tab.
    auto botao = [this](const char* nome, const QString& texto) {
        auto* b = new QToolButton(tsAnomalias);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    b_adicionaAnomalia = botao("b_adicionaAnomalia", QStringLiteral("Incluir Anomalia"));
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("Gravar Anomalia"));
    b_excluiAnomalia = botao("b_excluiAnomalia", QStringLiteral("Excluir Anomalia"));
    ui::setOnClick(b_adicionaAnomalia, [this](QObject*) { b_adicionaAnomaliaClick(); });
    ui::setOnClick(SpeedButton1, [this](QObject*) { SpeedButton1Click(); });
    ui::setOnClick(b_excluiAnomalia, [this](QObject*) { b_ExcluiAnomaliaClick(); });

    // The reason search returns its choice into the hidden Edit1. Edit1 holds "." whenever nothing
    // has been chosen.
    mqPesquisa2 = new framework::TmqPesquisa(tsAnomalias);
    mqPesquisa2->setObjectName(QStringLiteral("mqPesquisa2"));
    mqPesquisa2->setToolTip(QStringLiteral("Pesquisa o motivo (F3)"));
    Edit1 = new QLineEdit(QStringLiteral("."), tsAnomalias);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEnabled(false);
    Edit1->hide();
    framework::TMelquior& m = *mqPesquisa2->MelquiorOptions;
    m.Connection = conexao;
    m.Result = 1;
    m.ResultDesc = 2;
    m.SetReturn(Edit1);
    // Before the search opens, the SQL is built from the row's control point and the row is put in
    // edit.
    mqPesquisa2->OnParam = [this](framework::TmqPesquisa*) { cxGrid1DBTableView1Column1PropertiesButtonClick(); };
    // After the search, mqPesquisa2Click reads what Edit1 received.
    connect(mqPesquisa2, &QToolButton::clicked, this, [this] { ui::guarded(this, [this] { mqPesquisa2Click(); }); });

    auto* layout = new QHBoxLayout(tsAnomalias);
    layout->addWidget(cxGrid1DBTableView1, 1);
    auto* lado = new QVBoxLayout;
    for (QToolButton* b :
        { b_adicionaAnomalia, SpeedButton1, b_excluiAnomalia, static_cast<QToolButton*>(mqPesquisa2) })
        lado->addWidget(b);
    lado->addWidget(Edit1);
    lado->addStretch();
    layout->addLayout(lado);
}

// Shows the tab according to the lot's rights and parameters. Only the viewing right shows the
// buttons and allows editing or deleting rows. The point column appears only with lowering of
// origin, and the band column only with band disqualification. The point list is reopened before
// the rows are reloaded.
void TF_ManutencaoBrincosDetalhe::mostraAnomalias()
{
    const bool permitido = contexto_.direitos.visualiza;
    for (QToolButton* b : { b_adicionaAnomalia, SpeedButton1, b_excluiAnomalia })
        b->setVisible(permitido);
    mqPesquisa2->setVisible(permitido);
    cxGrid1DBTableView1->setEditable(permitido);
    cxGrid1DBTableView1->setAllowDelete(permitido);
    cxGrid1DBTableView1->setColumnVisible(QStringLiteral("PONTO_CONTROLE"), parametros_.rebaixamentoProcedencia);
    cxGrid1DBTableView1->setColumnVisible(QStringLiteral("BANDA"), parametros_.desclassificacaoBanda);
    cdsPontoControle->Close();
    cdsPontoControle->Open();
    RecarregaAnomalias();
}

// Any row still in insert or edit is cancelled, losing what was typed. The rows are then reopened
// for the current record.
void TF_ManutencaoBrincosDetalhe::RecarregaAnomalias()
{
    if (!cds_HistoricoAnomalia)
        return;
    if (cds_HistoricoAnomalia->isEditing())
        cds_HistoricoAnomalia->Cancel();
    cds_HistoricoAnomalia->Close();
    // On an empty record list registroAtual gives 0, so no rows are loaded.
    const QVariant id = registroAtual();
    Q_HistoricoAnomalia.param(QStringLiteral("id_registro_abate")).setAsFloat(id.toDouble());
    cds_HistoricoAnomalia->Open();
}

// While an anomaly row is being inserted, the record grid and its buttons are disabled, so the
// current record cannot change under the row.
void TF_ManutencaoBrincosDetalhe::habilitaRegistros(bool on)
{
    DTVGta->setEnabled(on);
    pnlBotoes->setEnabled(on);
}

void TF_ManutencaoBrincosDetalhe::b_adicionaAnomaliaClick()
{
    if (cds_Brincos->IsEmpty())
        return;
    // Pending edits are posted first: the record's own save, then any anomaly row. Append then
    // raises AfterInsert.
    cds_Brincos->CheckBrowseMode();
    cds_HistoricoAnomalia->CheckBrowseMode();
    cds_HistoricoAnomalia->Append();
}

// New rows get their id from the sequence at insert time. They are marked manual and default to
// both bands.
void TF_ManutencaoBrincosDetalhe::cds_HistoricoAnomaliaAfterInsert(db::ClientDataSet& ds)
{
    habilitaRegistros(false);
    ds.FieldByName(QStringLiteral("ID_HISTORICO_ANOMALIA"))
        ->SetValue(common::RetornaSequencia(QStringLiteral("vanto_pec.sq_historico_anomalia")));
    ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))
        ->SetValue(cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value());
    ds.FieldByName(QStringLiteral("MANUAL"))->SetValue(1);
    ds.FieldByName(QStringLiteral("BANDA"))->SetValue(QStringLiteral("AB"));
    // Without lowering of origin the row has no point. With it, the last point used is reused. A
    // PH point at once fills the PH reason together with its result and origin.
    if (!parametros_.rebaixamentoProcedencia) {
        ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->Clear();
    } else {
        ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))
            ->SetValue(vUltimoPontoControle.isEmpty() ? QVariant() : QVariant(vUltimoPontoControle));
        if (vUltimoPontoControle.toUpper() == QLatin1String("PH")) {
            ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->SetValue(QStringLiteral("PH"));
            DefineResultadoAnomalia(cds_Brincos->FieldByName(QStringLiteral("NUMERO_BRINCO"))->AsString(),
                QStringLiteral("PH"), QStringLiteral("AB"), contexto_.idLoteAbate);
        }
    }
    // While vInserindoVariasAnomalia is set, the question is skipped and the copy flag keeps its
    // value.
    if (vInserindoVariasAnomalia)
        return;
    // The copy flag is reset for each new row. The question is asked only when more than one
    // record is ticked. "No" cancels the row, and AfterCancel re-enables the records.
    vInserindoEmMultiplosRegistrosAnomalias = false;
    if (registrosMarcados().size() > 1) {
        if (ui::Prompter::message(this, QStringLiteral("Confirmação"),
                QStringLiteral("Deseja gerar esta anomalia para todos os resgistros selecionados ?"),
                ui::MessageKind::Confirmation, { ui::mrYes, ui::mrNo })
            == ui::mrYes)
            vInserindoEmMultiplosRegistrosAnomalias = true;
        else
            ds.Cancel();
    }
}

// Looks up the rule of the lot's destination for the reason. A rule that disqualifies gives its
// own result. Otherwise the result is "NR" when the ear tag equals the origin's NR or SB sigla,
// and "EX" when it does not. The origin column is filled only while inserting.
void TF_ManutencaoBrincosDetalhe::DefineResultadoAnomalia(
    const QString& brinco, const QString& motivo, const QString& banda, const QVariant& idLoteAbate)
{
    db::ClientDataSet& ds = *cds_HistoricoAnomalia;
    const QString ponto = texto(ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->Value());
    db::Query regra(&shell::mainConnection());
    regra.setSql(QStringLiteral(
        " select de.resultado_classificacao , da.descricao , de.desclassifica from vanto_pec.destino_abate_motivo de,"
        " vanto_pec.destino_abate da where de.motivo_desclassificacao = :motivo and da.id_destino_abate ="
        " de.id_destino_abate and de.id_destino_abate in (select d.id_destino_abate from vanto_pec.destino_abate d,"
        " vanto_pec.lote_Abate l where d.id_destino_abate = l.id_destino_abate and l.id_lote_abate = :id_lote_abate "
        ")"));
    regra.param(QStringLiteral("motivo")).setAsString(motivo);
    regra.param(QStringLiteral("id_lote_abate")).setAsFloat(idLoteAbate.toDouble());
    regra.open();
    // The point is remembered on every call, even outside insert, and AfterInsert reuses it for
    // the next row.
    vUltimoPontoControle = ponto;
    QString resultado;
    if (!regra.isEmpty() && ehUm(regra.value(QStringLiteral("desclassifica"))))
        resultado = texto(regra.value(QStringLiteral("resultado_classificacao")));
    else
        resultado
            = (brinco == SiglaPistagem.NR || brinco == SiglaPistagem.SB) ? QStringLiteral("NR") : QStringLiteral("EX");
    ds.FieldByName(QStringLiteral("RESULTADO_CLASSIFICACAO"))->SetValue(resultado);
    // An existing row keeps its origin; only the result is refreshed.
    if (ds.State() != db::DataSetState::Insert)
        return;
    // The base origin is the destination's description from the rule, or nothing when the
    // destination has no rule for this reason.
    QVariant procedencia = regra.isEmpty() ? QVariant() : regra.value(QStringLiteral("descricao"));
    // With lowering of origin, the package is asked for the origin this reason would lower the
    // record to at this point and band. A missing row or a null description keeps the
    // destination's description.
    if (parametros_.rebaixamentoProcedencia && !regra.isEmpty()) {
        // the origin the package would lower the record to
        db::Query rebaixada(&shell::mainConnection());
        rebaixada.setSql(
            QStringLiteral("select descricao from vanto_pec.destino_abate where id_destino_abate ="
                           " vanto_pec_pkg_historico_anomalia.retorna_proxima_procedencia(:id_registro_abate,"
                           " :ponto_controle, :motivo, 0, :banda)"));
        rebaixada.param(QStringLiteral("id_registro_abate"))
            .setAsFloat(ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->AsFloat());
        rebaixada.param(QStringLiteral("ponto_controle")).setAsString(ponto);
        rebaixada.param(QStringLiteral("motivo")).setAsString(motivo);
        rebaixada.param(QStringLiteral("banda")).setAsString(banda);
        rebaixada.open();
        if (!rebaixada.isEmpty() && !rebaixada.value(QStringLiteral("descricao")).isNull())
            procedencia = rebaixada.value(QStringLiteral("descricao"));
    }
    ds.FieldByName(QStringLiteral("PROCEDENCIA"))->SetValue(procedencia);
}

bool TF_ManutencaoBrincosDetalhe::validaAnomalia(db::ClientDataSet& ds)
{
    // A refusal shows either a boxed warning or a plain one, cancels the row (so AfterCancel
    // re-enables the records) and returns false.
    auto recusa = [&](const QString& texto, bool caixa) {
        if (caixa)
            ui::Prompter::message(this, kAtencao, texto, ui::MessageKind::Warning);
        else
            ui::Prompter::warning(this, texto);
        ds.Cancel();
        return false;
    };
    // Only new rows are accepted. A stored anomaly cannot be edited; it must be deleted and
    // inserted again.
    vModoInsert = ds.State() == db::DataSetState::Insert;
    if (!vModoInsert)
        return recusa(QStringLiteral("Opreração não Permitida!\nExclua a Anomalia e Insira Novamente ."), false);
    // an earlier post whose answer to COMMIT was lost is found out first:
    // found made or still unknown, this one is not posted
    if (apuraAnomaliaPendente()) {
        // apuraAnomaliaPendente has already told the user what was found.
        ds.Cancel();
        return false;
    }
    const QString motivo = texto(ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->Value()).trimmed();
    const QString ponto = texto(ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->Value()).trimmed().toUpper();
    // The result is recomputed with the trimmed reason, so the posted RESULTADO matches the reason
    // that is stored.
    if (!motivo.isEmpty())
        DefineResultadoAnomalia(cds_Brincos->FieldByName(QStringLiteral("NUMERO_BRINCO"))->AsString(), motivo,
            texto(ds.FieldByName(QStringLiteral("BANDA"))->Value()), contexto_.idLoteAbate);
    if (motivo.isEmpty())
        return recusa(QStringLiteral("Informe um Motivo!"), true);
    // These checks read outside any transaction. gravaAnomalia repeats the duplicate check under
    // the record's lock.
    db::Connection& c = shell::mainConnection();
    {
        db::Query q(&c);
        // A null ATIVO counts as active. With lowering of origin, the reason must also be visible
        // at the row's point.
        q.setSql(QStringLiteral(" SELECT 1 FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M WHERE SIGLA = :MOTIVO AND"
                                " NVL(M.ATIVO,1) = 1")
            + (parametros_.rebaixamentoProcedencia ? condicaoVisibilidade(ponto) : QString()));
        q.param(QStringLiteral("MOTIVO")).setAsString(motivo);
        q.open();
        if (q.isEmpty())
            return recusa(QStringLiteral("Motivo não cadastrado ou inativo!"), true);
    }
    const QVariant registro = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    // A duplicate is matched on reason, band and record.
    if (ExisteAnomalia(c, motivo, texto(ds.FieldByName(QStringLiteral("BANDA"))->Value()), registro))
        return recusa(kJaInformado, true);
    if (parametros_.rebaixamentoProcedencia) {
        if (ponto.isEmpty())
            return recusa(QStringLiteral("É Necessário informar o Ponto de Controle"), true);
        // At the curral, reasons of visibility A or P are accepted; at any other point, A or B.
        // For example, a 'P' reason at point DIF is refused.
        const QString lista = ponto == QLatin1String("CUR") ? QStringLiteral("'A','P'") : QStringLiteral("'A','B'");
        if (common::BuscaValorCampo(QStringLiteral("VANTO_PEC.MOTIVO_DESCLASSIFICACAO"), QStringLiteral("SIGLA"),
                QStringLiteral("SIGLA"),
                QStringLiteral("ATIVO = 1 AND VISIBILIDADE IN ( ") + lista + QStringLiteral(")"), motivo)
                .isNull())
            return recusa(
                QStringLiteral("É Necessário informar um motivo compativel com a visibilidade do Ponto de Controle"),
                true);
    }
    if (pontoSemBanda(ponto) && texto(ds.FieldByName(QStringLiteral("BANDA"))->Value()) != QLatin1String("AB"))
        return recusa(QStringLiteral(" Para o Ponto de Controle Curral, Calha ou Cronologia, é necessário informar a "
                                     "banda \"AB\" - (Ambas) "),
            true);
    // Without band disqualification the band is always stored as both halves.
    if (!parametros_.desclassificacaoBanda)
        ds.FieldByName(QStringLiteral("BANDA"))->SetValue(QStringLiteral("AB"));
    // A record that already has a destination may not take a condemning reason by hand.
    if (temValor(cds_Brincos->FieldByName(QStringLiteral("ID_TIPIFICACAO"))->Value()) && motivoCondena(c, motivo))
        return recusa(kNaoInserida, false);
    // The trimmed reason and the upper-cased point are written back. An empty point is stored as
    // null.
    ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->SetValue(motivo);
    ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->SetValue(ponto.isEmpty() ? QVariant() : QVariant(ponto));
    return true;
}

// Pending outcomes are asked one at a time. One found not written is told, and the next is asked.
// The first that was written, or is still unknown, stops the loop with true. It returns false when
// none is pending.
bool TF_ManutencaoBrincosDetalhe::apuraAnomaliaPendente()
{
    // one question a time: those found not made are told and the next asked
    while (const std::optional<kit::Apuracao> a = desfechoIncerto_.pendente(shell::mainConnection())) {
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."), a->mensagem,
            a->feita() ? ui::MessageKind::Information : ui::MessageKind::Warning);
        if (a->desfecho != kit::Apuracao::NaoGravado)
            return true;
    }
    return false;
}

// The rights are checked again here. A refusal cancels the row before rethrowing, so the post
// fails with nothing left in insert.
void TF_ManutencaoBrincosDetalhe::cds_HistoricoAnomaliaBeforePost(db::ClientDataSet& ds)
{
    try {
        exigeEdicao(QStringLiteral("alterar as anomalias"));
    } catch (...) {
        ds.Cancel();
        throw;
    }
    // validaAnomalia has already told the user and cancelled the row; Abort only stops the post.
    if (!validaAnomalia(ds))
        throw Abort();
}

// By now the row sits in the client dataset. The database write happens in gravaAnomalia. The copy
// state is cleared and the records are reloaded with their ticks whether the write succeeds or
// throws.
void TF_ManutencaoBrincosDetalhe::cds_HistoricoAnomaliaAfterPost(db::ClientDataSet& ds)
{
    // The records stay disabled while the record itself is still being edited.
    if (!cds_Brincos->isEditing())
        habilitaRegistros(true);
    TMotivoDesclassificacao m;
    m.SIGLA = texto(ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->Value());
    m.RESULTADO = texto(ds.FieldByName(QStringLiteral("RESULTADO_CLASSIFICACAO"))->Value());
    m.PONTO_CONTROLE = texto(ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->Value());
    m.BANDA = texto(ds.FieldByName(QStringLiteral("BANDA"))->Value());
    const QVariant id = ds.FieldByName(QStringLiteral("ID_HISTORICO_ANOMALIA"))->Value();
    // A non-null MotivoDesclassificacao is what tells gravaAnomalia to copy the anomaly to the
    // ticked records.
    if (vInserindoEmMultiplosRegistrosAnomalias)
        MotivoDesclassificacao = std::make_unique<TMotivoDesclassificacao>(m);
    try {
        gravaAnomalia(m, id);
    } catch (...) {
        MotivoDesclassificacao.reset();
        vInserindoEmMultiplosRegistrosAnomalias = false;
        recarregaMantendoMarcas();
        throw;
    }
    MotivoDesclassificacao.reset();
    vInserindoEmMultiplosRegistrosAnomalias = false;
    recarregaMantendoMarcas();
}

void TF_ManutencaoBrincosDetalhe::gravaAnomalia(const TMotivoDesclassificacao& m, const QVariant& idHistorico)
{
    exigeEdicao(QStringLiteral("alterar as anomalias"));
    // The copies are the ticked records other than the current one, in grid order. For example,
    // three ticked including the current give two copies and a gauge maximum of 2.
    const QVariant atual = cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    QVariantList copias;
    if (MotivoDesclassificacao) {
        for (const QVariant& id : registrosMarcados())
            if (db::compareValues(id, atual) != 0)
                copias << id;
    }
    // An empty point is written as CAL.
    const QString ponto = m.PONTO_CONTROLE.isEmpty() ? QStringLiteral("CAL") : m.PONTO_CONTROLE;
    QString sequencia, sequenciaAtual;
    if (!copias.isEmpty()) {
        mostraProgresso(QStringLiteral("Gerando Anomalias"), int(copias.size()));
    }
    try {
        // Every insert and every re-derivation, for the row and all its copies, runs in one
        // transaction. A throw anywhere writes nothing.
        emTransacao([&](db::Connection& c) {
            // a copy is skipped where the record has the reason already; the
            // row itself is refused
            auto grava = [&](const QVariant& id, const QVariant& idLinha, bool copia) {
                const RegistroAnomalia r = leRegistro(c, id);
                // sequencia follows the last record read, for the messages. sequenciaAtual keeps
                // the row's own record.
                sequencia = r.sequencia;
                if (!copia)
                    sequenciaAtual = r.sequencia;
                // checked again under the lock: another user may have
                // stored the reason since the row's own check
                if (ExisteAnomalia(c, m.SIGLA, m.BANDA, id)) {
                    // A duplicate on the row itself refuses everything. A copy that already has
                    // the reason is simply skipped.
                    if (!copia)
                        throw Recusa { kJaInformado };
                    return;
                }
                // The row's condemnation check ran in validaAnomalia; copies are checked here,
                // under their lock.
                if (copia) {
                    if (temValor(r.idTipificacao) && motivoCondena(c, m.SIGLA))
                        throw Recusa { kNaoInserida };
                }
                InsereAnomalia(c, id, m.RESULTADO, m.SIGLA, ponto, m.BANDA, idLinha);
                // A curral reason on a record with a positive D.I.A. is also stored as the
                // D.I.A.'s own anomaly.
                if (m.PONTO_CONTROLE == QLatin1String("CUR") && temValor(r.idDia) && r.idDia.toDouble() > 0)
                    InseriAnomaliaDIA(c, r.idDia, m.SIGLA, m.RESULTADO);
                // every stored anomaly checks the record against its
                // document again, as a save does
                if (vVersaoPistagem == 2) {
                    // The record is read as stored, where only an emptied D.I.A. number counts as
                    // changed, and is then checked against its document.
                    RegistroDia dia = registroDiaGravado(c, id);
                    CarregaValidacaoDia(dia);
                    ValidaAnomaliasDia(dia);
                }
                // After the checks, the record's reason is recomputed from its anomalies and its
                // control points are reprocessed.
                AtualizaRegistroAbate(c, VerificaDesclassificacao(c, id), QString(), QString(), {}, {}, id);
                ReprocessaPontosControle(c, id);
            };
            // The row's record goes first, then each copy, advancing the gauge once per copy.
            grava(atual, idHistorico, false);
            for (const QVariant& id : copias) {
                grava(id, {}, true);
                avancaProgresso();
            }
        });
    } catch (const Recusa& r) {
        // The transaction is rolled back and the warning names the last record read. It returns
        // without rethrowing, so AfterPost's reload drops the posted row.
        escondeProgresso();
        ui::Prompter::warning(
            this, r.texto + QStringLiteral("\nSequência de abate %1: nenhuma anomalia foi gravada.").arg(sequencia));
        return;
    } catch (const Abort&) {
        // Abort passes on untouched, after the gauge is hidden.
        escondeProgresso();
        throw;
    } catch (const kit::GravacaoIncerta& e) {
        // the anomaly may be stored: what was found is said, never "not stored"
        escondeProgresso();
        // The answer to COMMIT was lost. The outcome is looked up across the row's record and its
        // copies, and kept as pending when it cannot be decided. The message never claims "not
        // stored" without that lookup.
        QVariantList registros { atual };
        registros += copias;
        const kit::Apuracao a
            = desfechoIncerto_.apura(shell::mainConnection(), e, anomaliaPendente(m, registros, sequenciaAtual));
        ui::Prompter::message(this, QStringLiteral(".:: Advertência ::."), a.mensagem,
            a.feita() ? ui::MessageKind::Information : ui::MessageKind::Warning);
        return;
    } catch (const std::exception& e) {
        // Any other failure rolled the transaction back, so the message says the anomaly was not
        // stored.
        escondeProgresso();
        ui::Prompter::message(this, QStringLiteral(".:: Erro ::."),
            QStringLiteral("A anomalia não foi gravada (sequência de abate %1).\r").arg(sequencia) + messageOf(e),
            ui::MessageKind::Error);
        return;
    }
    escondeProgresso();
}

// The ticked ids, and the current id in id_registro_abate, are kept before RecarregaRegistros.
void TF_ManutencaoBrincosDetalhe::recarregaMantendoMarcas()
{
    const QVariantList marcados = registrosMarcados();
    id_registro_abate
        = cds_Brincos->IsEmpty() ? QVariant() : cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    RecarregaRegistros();
    // With nothing ticked it stops here, skipping the anomaly reload at the end.
    if (marcados.isEmpty())
        return;
    // p_MarcouEtiqueta is true only while the ticks are being restored.
    p_MarcouEtiqueta = true;
    db::ClientDataSet& ds = *cds_Brincos;
    const db::Bookmark volta = ds.GetBookmark();
    ds.DisableControls();
    try {
        // Each record is compared with every kept id. A tick is restored by setting ETIQUETA to 1
        // and posting.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QVariant id = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
            bool marcado = false;
            for (const QVariant& m : marcados)
                marcado = marcado || db::compareValues(m, id) == 0;
            if (!marcado)
                continue;
            ds.Edit();
            ds.FieldByName(QStringLiteral("ETIQUETA"))->SetValue(1);
            ds.Post();
        }
        // It returns to the bookmarked record when that record still exists.
        if (volta && ds.BookmarkValid(volta))
            ds.GotoBookmark(volta);
    } catch (...) {
        // On failure the controls are re-enabled and the flag cleared before rethrowing.
        ds.EnableControls();
        p_MarcouEtiqueta = false;
        throw;
    }
    ds.EnableControls();
    p_MarcouEtiqueta = false;
    // Reloads the anomaly rows for whichever record is current after the reload.
    RecarregaAnomalias();
}

void TF_ManutencaoBrincosDetalhe::cds_HistoricoAnomaliaAfterCancel(db::ClientDataSet&)
{
    // Cancelling an anomaly row, including a refusal in validaAnomalia, gives the records back.
    habilitaRegistros(true);
}

void TF_ManutencaoBrincosDetalhe::SpeedButton1Click()
{
    // Post runs BeforePost and AfterPost. If it throws, the reload below does not run.
    if (cds_HistoricoAnomalia->isEditing())
        cds_HistoricoAnomalia->Post();
    RecarregaAnomalias();
}

// For each record, the first row with the reason is found. The band narrows the search only when
// umRegistro is set. Records without the reason are skipped. The guard may refuse the whole
// transaction. Errors are shown, then Abort is thrown, so a Delete that called this fails and the
// row stays.
void TF_ManutencaoBrincosDetalhe::excluiAnomalias(
    const QVariantList& registros, const TMotivoDesclassificacao& m, bool umRegistro)
{
    exigeEdicao(QStringLiteral("excluir anomalias"));
    QString sequencia;
    const bool varios = registros.size() > 1;
    if (varios)
        mostraProgresso(QStringLiteral("Apagando Anomalias"), int(registros.size()));
    try {
        emTransacao([&](db::Connection& c) {
            for (const QVariant& id : registros) {
                const RegistroAnomalia r = leRegistro(c, id);
                sequencia = r.sequencia;
                db::Query linha(&c);
                linha.setSql(QStringLiteral("SELECT h.ponto_controle, h.banda FROM vanto_pec.historico_anomalia h\n"
                                            " WHERE h.id_registro_abate = :id AND h.motivo_desclassificacao = :motivo\n"
                                            "   AND (CAST(:banda AS varchar) IS NULL OR h.banda = :banda)\n"
                                            " ORDER BY h.id_historico_anomalia LIMIT 1"));
                linha.param(QStringLiteral("id")).setAsFloat(id.toDouble());
                linha.param(QStringLiteral("motivo")).setAsString(m.SIGLA);
                linha.param(QStringLiteral("banda")).setValue(umRegistro ? QVariant(m.BANDA) : QVariant());
                linha.param(QStringLiteral("banda")).setDataType(db::FieldType::String);
                linha.open();
                if (linha.isEmpty())
                    continue;
                const QString ponto = texto(linha.value(QStringLiteral("ponto_controle"))).toUpper();
                const QString banda = texto(linha.value(QStringLiteral("banda")));
                // The guard is checked record by record. One refusal rolls back every removal
                // already made in the loop.
                const QString guarda = guardaExclusao(c, r, m.SIGLA);
                if (!guarda.isEmpty())
                    throw Recusa { guarda };
                // A curral reason also leaves the record's D.I.A.
                if (ponto == QLatin1String("CUR") && temValor(r.idDia))
                    ExcluiAnomaliaDIA(c, r.idDia, m.SIGLA);
                // For example, with band disqualification on and point CUR, the removal covers
                // every band whatever the row's band.
                const QString bandaExclusao
                    = parametros_.desclassificacaoBanda && pontoSemBanda(ponto) ? kTodasBandas : banda;
                MarcaAnomaliaManual(c, m.SIGLA, bandaExclusao, id);
                ExcluiAnomalia(c, m.SIGLA, bandaExclusao, id);
                // Removing a chamber or pH anomaly reclassifies the pH of that band. The
                // chronology is reclassified after every removal.
                if (ponto == QLatin1String("CAM") || ponto == QLatin1String("PH"))
                    ClassificaPH(c, id, banda);
                ClassificaCronologia(c, id);
                AtualizaRegistroAbate(c, VerificaDesclassificacao(c, id), QString(), QString(), {}, {}, id);
                ReprocessaPontosControle(c, id);
                avancaProgresso();
            }
        });
    } catch (const Recusa& r) {
        // With several records the warning names the refused record's sequence. Abort then stops
        // the caller.
        escondeProgresso();
        ui::Prompter::warning(this,
            varios ? r.texto + QStringLiteral("\nSequência de abate %1: nenhuma anomalia foi excluída.").arg(sequencia)
                   : r.texto);
        throw Abort();
    } catch (const Abort&) {
        escondeProgresso();
        throw;
    } catch (const std::exception& e) {
        // Any other failure rolled the transaction back. After the error box, Abort stops the
        // caller, so a Delete keeps its row.
        escondeProgresso();
        ui::Prompter::message(this, QStringLiteral(".:: Erro ::."),
            QStringLiteral("A anomalia não foi excluída (sequência de abate %1).\r").arg(sequencia) + messageOf(e),
            ui::MessageKind::Error);
        throw Abort();
    }
    escondeProgresso();
}

// With at most one record ticked, the current row is removed through Delete, and BeforeDelete
// writes it. With more, the current row's reason is removed from every ticked record in any band.
// The current record is included only if it is ticked.
void TF_ManutencaoBrincosDetalhe::b_ExcluiAnomaliaClick()
{
    cds_Brincos->CheckBrowseMode();
    db::ClientDataSet& ds = *cds_HistoricoAnomalia;
    const QVariantList marcados = registrosMarcados();
    if (marcados.size() <= 1) {
        // Nothing to remove: no rows and none being inserted.
        if (ds.IsEmpty() && !ds.isEditing())
            return;
        if (ui::Prompter::message(this, QStringLiteral("Confirmação"), QStringLiteral("Deseja excluir esta Anomalia?"),
                ui::MessageKind::Confirmation, { ui::mrYes, ui::mrNo })
            != ui::mrYes)
            return;
        // a row not stored yet is only dropped
        if (ds.isEditing()) {
            ds.Cancel();
            return;
        }
        ds.Delete();
        return;
    }
    if (ui::Prompter::message(this, QStringLiteral("Confirmação"),
            QStringLiteral("Deseja excluir esta anomalia para todos os resgistros selecionados?"),
            ui::MessageKind::Confirmation, { ui::mrYes, ui::mrNo })
        != ui::mrYes)
        return;
    // A row that was never stored is only cancelled; nothing is removed from the records.
    if (ds.isEditing()) {
        ds.Cancel();
        return;
    }
    if (ds.IsEmpty())
        return;
    // MotivoDesclassificacao holds the reason during the removal. It is cleared, and the records
    // reloaded with their ticks, whether the removal succeeds or throws.
    MotivoDesclassificacao = std::make_unique<TMotivoDesclassificacao>();
    MotivoDesclassificacao->SIGLA = texto(ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->Value());
    MotivoDesclassificacao->RESULTADO = texto(ds.FieldByName(QStringLiteral("RESULTADO_CLASSIFICACAO"))->Value());
    try {
        excluiAnomalias(marcados, *MotivoDesclassificacao, false);
    } catch (...) {
        MotivoDesclassificacao.reset();
        recarregaMantendoMarcas();
        throw;
    }
    MotivoDesclassificacao.reset();
    recarregaMantendoMarcas();
}

void TF_ManutencaoBrincosDetalhe::cds_HistoricoAnomaliaBeforeDelete(db::ClientDataSet& ds)
{
    // also Ctrl+Del in the grid: the whole removal is written here
    TMotivoDesclassificacao m;
    m.SIGLA = texto(ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->Value());
    m.BANDA = texto(ds.FieldByName(QStringLiteral("BANDA"))->Value());
    // Only the row's own record, narrowed to the row's band.
    excluiAnomalias({ ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value() }, m, true);
}

void TF_ManutencaoBrincosDetalhe::cds_HistoricoAnomaliaAfterDelete(db::ClientDataSet& ds)
{
    // The removal is already written by BeforeDelete, so the client dataset's pending delete is
    // merged rather than kept for a later apply.
    ds.MergeChangeLog();
    habilitaRegistros(true);
    recarregaMantendoMarcas();
}

// Builds the search SQL from the active reasons. With lowering of origin, the current row must
// have a point, and the search shows only reasons visible there. Without a point, Abort stops the
// search.
void TF_ManutencaoBrincosDetalhe::cxGrid1DBTableView1Column1PropertiesButtonClick()
{
    QString sql
        = QStringLiteral("SELECT SIGLA \"Sigla\", DESCRICAO \"Descrição\" FROM VANTO_PEC.MOTIVO_DESCLASSIFICACAO M"
                         " WHERE NVL(M.ATIVO, 1) = 1 ");
    if (parametros_.rebaixamentoProcedencia) {
        // The point is read from the current row only when the list is open and has rows.
        const QString ponto = cds_HistoricoAnomalia->Active() && !cds_HistoricoAnomalia->IsEmpty()
            ? texto(cds_HistoricoAnomalia->FieldByName(QStringLiteral("PONTO_CONTROLE"))->Value()).trimmed().toUpper()
            : QString();
        if (ponto.isEmpty()) {
            ui::Prompter::warning(this, QStringLiteral("É Necessário informar o ponto de controle!"));
            throw Abort();
        }
        sql += condicaoVisibilidade(ponto);
    }
    mqPesquisa2->MelquiorOptions->SetSQL(sql);
    // Resets the marker, so an untouched Edit1 afterwards means nothing was chosen.
    Edit1->setText(QStringLiteral("."));
    // The row is put in edit so the chosen reason can be written into it.
    if (!cds_HistoricoAnomalia->isEditing())
        cds_HistoricoAnomalia->Edit();
}

void TF_ManutencaoBrincosDetalhe::mqPesquisa2Click()
{
    // "." means the search returned nothing. A choice made while the row is not in edit is
    // dropped. The marker is reset before either case.
    const QString escolhido = Edit1->text();
    Edit1->setText(QStringLiteral("."));
    if (escolhido == QLatin1String(".") || !cds_HistoricoAnomalia->isEditing())
        return;
    cds_HistoricoAnomalia->FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->SetValue(escolhido);
    cxGrid1DBTableView1Column1PropertiesValidate();
}

void TF_ManutencaoBrincosDetalhe::cxGrid1DBTableView1Column1PropertiesValidate()
{
    db::ClientDataSet& ds = *cds_HistoricoAnomalia;
    const QString motivo = texto(ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->Value()).toUpper();
    // The value is rewritten only when upper-casing changed it. The result and origin are then
    // recomputed for the reason and the row's band.
    if (motivo != texto(ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->Value()))
        ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->SetValue(motivo);
    DefineResultadoAnomalia(cds_Brincos->FieldByName(QStringLiteral("NUMERO_BRINCO"))->AsString(), motivo,
        texto(ds.FieldByName(QStringLiteral("BANDA"))->Value()), contexto_.idLoteAbate);
}

void TF_ManutencaoBrincosDetalhe::cxGrid1DBTableView1PontoControlePropertiesValidate()
{
    db::ClientDataSet& ds = *cds_HistoricoAnomalia;
    // Only a PH point acts here: the point and the reason both become "PH". For example, typing
    // "ph" stores "PH" in both, then fills the result.
    if (texto(ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->Value()).toUpper() != QLatin1String("PH"))
        return;
    ds.FieldByName(QStringLiteral("PONTO_CONTROLE"))->SetValue(QStringLiteral("PH"));
    ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->SetValue(QStringLiteral("PH"));
    cxGrid1DBTableView1Column1PropertiesValidate();
}

} // namespace pistagem::stations::manutencao
