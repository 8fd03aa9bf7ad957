/*
 * Shows and edits the slaughter records of one lot: ear tag, transit document, destination per
 * carcass side, sex, age and breed, plus label ticking, deletion and moving a record up or down
 * the sequence. The constructor sends the lot's records query ahead, and FormShow opens it
 * together with the company's parameters, the lookup lists and the configuration. A save runs
 * across two dataset hooks that share one transaction. cds_BrincosBeforePost validates, opens the
 * transaction, locks the record and writes the weighing destination and anomalies.
 * cds_BrincosAfterPost applies the row, runs the package routines and commits, and desfazGravacao
 * undoes everything on failure; gravando_ marks the open transaction so the destructor can roll it
 * back.
 */
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include "common/U_VANTO7.h"
#include "framework/TmqDataControl.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorText.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/GridStyleSheet.h"
#include "shell/TGlobal_Library.h"
#include "stations/manutencao/AnomaliasRegistro.h"
#include "stations/manutencao/DetalheComum.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalheItem.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::stations::manutencao {

// Global handle on the open detail window, set by the list. As a QPointer it reads null after the
// window is deleted.
QPointer<TF_ManutencaoBrincosDetalhe> F_ManutencaoBrincosDetalhe;

using namespace detalhe;

namespace {

// Label of the no-document row that kSqlDia offers. Choosing it, or leaving the document empty,
// clears ID_DIA on save.
const QString kSemDia = QStringLiteral("Sem DIA");
const QString kErro = QStringLiteral(".:: Erro ::.");

// Every record of the lot in slaughter order, with the lookup descriptions joined. TOTAL_ABATIDO
// repeats the lot's record count on each row. SITUACAO is 'Não Conforme' only for result NE.
// ETIQUETA is a computed 0 on every row and serves as the client-side label tick.
const char* const kSqlBrincos
    = "SELECT /*PRG# 7570*/ R.SEQUENCIA_ABATE, R.ID_DIA, R.ID_REGISTRO_ABATE, R.ID_LOTE_ABATE,\n"
      "       R.RESULTADO_CLASSIFICACAO, R.MOTIVO_DESCLASSIFICACAO, R.ID_TIPIFICACAO, R.NUMERO_BRINCO, R.ID_IDADE,\n"
      "       R.SEXO, R.DATA_ABATE, R.CODIGO_EMPRESA, R.MANUAL, R.CRACHA, R.ID_RACA, NVL(R.IMPRIMIU, 0) IMPRIMIU,\n"
      "       R.ULTIMO_PONTO_ATUALIZADO, R.ID_TIPIFICACAO_B, R.ULTIMA_BANDA_CLASSIFICADA, R.PROCEDENCIA_FINAL,\n"
      "       R.PROCEDENCIA_FINAL_B, R.PROCEDENCIA_CLASSFINAL, R.PROCEDENCIA_CLASSFINAL_B, R.ID_CARCACA_PESAGEM,\n"
      "       R.ID_ESPECIE,\n"
      "       COUNT(*) OVER () TOTAL_ABATIDO, T.DESCRICAO DESCRICAO_TIPIFICACAO, RA.DESCRICAO DESCRICAO_RACA,\n"
      "       D.NUMERO_DIA, R.NUMERO_BRINCO BRINCO,\n"
      "       CASE WHEN R.RESULTADO_CLASSIFICACAO = 'NE' THEN 'Não Conforme' ELSE 'Conforme' END SITUACAO,\n"
      "       L.ID_ORDEM_COMPRA_GADO, I.DESCRICAO DESCRICAO_IDADE, I.CODIGO_IDADE, 0 ETIQUETA\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      "  LEFT JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      "  LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
      "  LEFT JOIN VANTO_PEC.TIPIFICACAO_GADO T ON R.ID_TIPIFICACAO = T.ID_TIPIFICACAO_GADO\n"
      "  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = R.ID_RACA\n"
      " WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
      " ORDER BY R.SEQUENCIA_ABATE";

// The lot's documents (of the receipts allocated to the lot), the record's
// own one and "Sem DIA"; a document another record of the lot and day
// already carries is not offered.
const char* const kSqlDia
    = "SELECT X.ID_DIA, X.NUMERO_DIA, X.FLAG FROM (\n"
      "  SELECT D.ID_DIA, D.NUMERO_DIA,\n"
      "         CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                            WHERE R.CODIGO_EMPRESA = :EMPRESA AND R.DATA_ABATE = :DATA\n"
      "                              AND R.ID_LOTE_ABATE = :LOTE AND R.ID_DIA = D.ID_DIA) THEN 1 ELSE 0 END FLAG\n"
      "    FROM VANTO_PEC.DIA D\n"
      "    JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
      "   WHERE EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
      "                   JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = "
      "I.ID_ITEM_RECEBIMENTO_GADO\n"
      "                  WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = :LOTE)\n"
      "  UNION\n"
      "  SELECT D.ID_DIA, D.NUMERO_DIA, 0\n"
      "    FROM VANTO_PEC.REGISTRO_ABATE R JOIN VANTO_PEC.DIA D ON D.ID_DIA = R.ID_DIA\n"
      "   WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE\n"
      "     AND NVL(R.NUMERO_BRINCO, ' ') NOT IN ('SB', 'SB-EX', 'NR')\n"
      "  UNION\n"
      "  SELECT 0, 'Sem DIA', 0) X\n"
      " WHERE X.FLAG = 0\n"
      " ORDER BY X.FLAG, X.ID_DIA DESC";

// The lot's documents not yet used as an ear tag in the lot and day, the
// record's own tag and the lot's three special values.
const char* const kSqlNumeroBrinco
    = "SELECT X.ID_DIA, X.NUMERO_DIA, X.FLAG FROM (\n"
      "  SELECT D.ID_DIA, D.NUMERO_DIA,\n"
      "         CASE WHEN EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "                            WHERE R.CODIGO_EMPRESA = :EMPRESA AND R.DATA_ABATE = :DATA\n"
      "                              AND R.ID_LOTE_ABATE = :LOTE AND R.NUMERO_BRINCO = D.NUMERO_DIA)\n"
      "              THEN 4 ELSE 0 END FLAG\n"
      "    FROM VANTO_PEC.DIA D\n"
      "    JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
      "   WHERE EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
      "                   JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC ON LC.ID_ITEM_RECEBIMENTO_GADO = "
      "I.ID_ITEM_RECEBIMENTO_GADO\n"
      "                  WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND LC.ID_LOTE_ABATE = :LOTE)\n"
      "  UNION\n"
      "  SELECT NVL(R.ID_DIA, 1), R.NUMERO_BRINCO, 1\n"
      "    FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "   WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND R.NUMERO_BRINCO IS NOT NULL\n"
      "     AND R.NUMERO_BRINCO NOT IN ('SB', 'SB-EX', 'NR')\n"
      "  UNION SELECT 0, VANTO_PEC_PKG_REGISTRO_ABATE.SIGLA_PISTAGEM(:LOTE, 'SB'), 1\n"
      "  UNION SELECT -1, VANTO_PEC_PKG_REGISTRO_ABATE.SIGLA_PISTAGEM(:LOTE, 'SB-EX'), 1\n"
      "  UNION SELECT -2, VANTO_PEC_PKG_REGISTRO_ABATE.SIGLA_PISTAGEM(:LOTE, 'NR'), 1) X\n"
      " WHERE X.FLAG IN (0, 1)\n"
      " ORDER BY X.FLAG, X.ID_DIA DESC";

// A company without a classification label layout still has its flags.
const char* const kSqlParametros
    = "SELECT P.LAYOUT_ETIQUETA_CLASSIFICACAO,\n"
      "       CASE WHEN NVL(P.QUANTIDADE_ETIQUETAS, 0) = 0 THEN 1 ELSE P.QUANTIDADE_ETIQUETAS END "
      "QUANTIDADE_ETIQUETAS,\n"
      "       P.UTILIZA_CLASSIFICACAO_CANALETA, L.ATIVO LAYOUT_ATIVO, P.UTILIZA_APONTAMENTO_OCORRENCIA,\n"
      "       P.REBAIXAMENTO_PROCEDENCIA, P.UTILIZA_DESCLASSIFICACAO_BANDA, L.NOVO_LAYOUT\n"
      "  FROM VANTO_PEC.PARAMETROS P\n"
      "  LEFT JOIN VANTO_VEN.LAYOUT_EXP L ON P.LAYOUT_ETIQUETA_CLASSIFICACAO = L.ID_LAYOUT_EXP\n"
      " WHERE P.CODIGO_EMPRESA = :EMPRESA";

// One row for a destination: whether it condemns, its disqualification reason, and the control
// point. The control point is DIF when the reason's desclassifica_dif is 1, and FIN otherwise,
// including when the reason has no row.
const char* const kSqlDesclassificacao
    = "SELECT T.condenacao, T.motivo_desclassificacao, T.id_Tipificacao_Gado,\n"
      "       CASE WHEN m.desclassifica_dif = 1 THEN 'DIF' ELSE 'FIN' END ponto_controle\n"
      "  FROM vanto_pec.tipificacao_gado T\n"
      "  LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = t.motivo_desclassificacao\n"
      " WHERE T.id_tipificacao_gado = :id_tipificacao_gado";

// The rule for a reason at a destination, both given by acronym. No row means no rule, and
// gravaDestino then inserts no anomaly.
const char* const kSqlMotivoDesclassifica
    = "SELECT dm.desclassifica, dm.resultado_classificacao\n"
      "  FROM vanto_pec.destino_abate_motivo dm, vanto_pec.destino_abate d\n"
      " WHERE dm.motivo_desclassificacao = :sigla_motivo AND d.sigla = :sigla_destino\n"
      "   AND d.id_destino_abate = dm.id_destino_abate";

// Gives one row when the species' genus allows the age, or when the genus lists no ages at all. No
// row, which includes an unknown species, means the age is refused.
const char* const kSqlValidaIdade
    = "SELECT 1\n"
      "  FROM VANTO_PEC.ESPECIE_GADO E\n"
      "  JOIN VANTO_PEC.GENERO G ON G.ID_GENERO = E.ID_GENERO\n"
      " WHERE E.ID_ESPECIE_GADO = :ID_ESPECIE\n"
      "   AND (EXISTS (SELECT 1 FROM VANTO_PEC.GENERO_IDADE GI\n"
      "                 WHERE GI.ID_GENERO = G.ID_GENERO AND GI.ID_IDADE = :ID_IDADE)\n"
      "        OR NOT EXISTS (SELECT 1 FROM VANTO_PEC.GENERO_IDADE GI WHERE GI.ID_GENERO = G.ID_GENERO))";

// Equality as db::compareValues judges it; every new-against-old comparison in this file uses it.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    return db::compareValues(a, b) == 0;
}

// Column bound to a field and named after it; the caption is read as UTF-8 so accented titles
// survive.
ui::GridColumn coluna(const char* field, const char* caption, int width, bool readOnly = false)
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(field);
    c.name = c.field;
    c.caption = QString::fromUtf8(caption);
    c.readOnly = readOnly;
    c.width = width;
    return c;
}

// Column whose choices come from cds, keyed by its field chave and showing its field mostra.
ui::GridColumn lista(
    const char* field, const char* caption, int width, db::ClientDataSet* cds, const char* chave, const char* mostra)
{
    ui::GridColumn c = coluna(field, caption, width);
    c.lookupList = cds;
    c.lookupKeyField = QString::fromLatin1(chave);
    c.lookupListField = QString::fromLatin1(mostra);
    return c;
}

} // namespace

TF_ManutencaoBrincosDetalhe::TF_ManutencaoBrincosDetalhe(const ContextoLote& contexto, QWidget* parent)
    : TCF_Single_Form7(parent)
    , contexto_(contexto)
{
    setObjectName(QStringLiteral("F_ManutencaoBrincosDetalhe"));
    setWindowTitle(QStringLiteral("Consulta de Pistagem Detalhe"));
    ui::setOnClick(B_Sair, [this](QObject*) { B_SairClick(); });

    // The lot's records go to the server before the screen is built: it
    // reads them meanwhile, and the show takes them.
    db::Connection* conexao = shell::Global_Library ? shell::Global_Library->DBXConnection : nullptr;
    Q_Brincos.setConnection(conexao);
    Q_Brincos.setSql(QString::fromUtf8(kSqlBrincos));
    // The lot id is sent as an integer; a null id converts to 0, which matches no lot.
    Q_Brincos.param(QStringLiteral("ID_LOTE_ABATE")).setAsInteger(contexto_.idLoteAbate.toLongLong());
    Q_Brincos.sendAhead();

    auto* cabecalho = new QFormLayout;
    lblSequencia = new QLabel(contexto_.sequencia, this);
    lblSequencia->setObjectName(QStringLiteral("lblSequencia"));
    lblPecuarista = new QLabel(contexto_.pecuarista, this);
    lblPecuarista->setObjectName(QStringLiteral("lblPecuarista"));
    lblPropriedadeRural = new QLabel(contexto_.propriedadeRural, this);
    lblPropriedadeRural->setObjectName(QStringLiteral("lblPropriedadeRural"));
    cabecalho->addRow(QStringLiteral("Sequência:"), lblSequencia);
    cabecalho->addRow(QStringLiteral("Pecuarista:"), lblPecuarista);
    cabecalho->addRow(QStringLiteral("Propriedade Rural:"), lblPropriedadeRural);
    formLayout()->addLayout(cabecalho);
    auto* progresso = new QHBoxLayout;
    lblEtiquetas = new QLabel(this);
    lblEtiquetas->setObjectName(QStringLiteral("lblEtiquetas"));
    // The label and the progress bar stay hidden until mostraProgresso shows them.
    lblEtiquetas->hide();
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();
    progresso->addWidget(lblEtiquetas);
    progresso->addWidget(Gauge1);
    formLayout()->addLayout(progresso);

    auto botao = [this](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        return b;
    };
    b_AdiantaSeq
        = botao("b_AdiantaSeq", QStringLiteral("▲"), QStringLiteral("Adianta Ordem de Abate do Lote Selecinado"));
    b_RetardaSeq = botao(
        "b_RetardaSeq", QStringLiteral("▼"), QStringLiteral("Retarda a Sequência de Abate do Lote Selecionado"));
    b_Exclui = botao("b_Exclui", QStringLiteral("Exclui DIA do Lote."), QStringLiteral("Exclui DIA do Lote."));
    b_SelecionarTodos = botao("b_SelecionarTodos", QStringLiteral("Selecionar Todos"), QString());
    b_DesmarcarTodos = botao("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), QString());
    b_InverterSelecao = botao("b_InverterSelecao", QStringLiteral("Inverter Seleção"), QString());
    b_Imprime = botao("b_Imprime", QStringLiteral("Imprime Etiquetas."), QStringLiteral("Imprime Etiquetas."));
    B_CarregarGRF = addToolButton(
        QStringLiteral("B_CarregarGRF"), QStringLiteral("&Carregar GRF"), QStringLiteral("Carregar GRF"));
    // Binds a member with no parameters to a button's click, dropping the sender.
    auto on = [this](QToolButton* b, void (TF_ManutencaoBrincosDetalhe::*f)()) {
        ui::setOnClick(b, [this, f](QObject*) { (this->*f)(); });
    };
    on(b_AdiantaSeq, &TF_ManutencaoBrincosDetalhe::b_AdiantaSeqClick);
    on(b_RetardaSeq, &TF_ManutencaoBrincosDetalhe::b_RetardaSeqClick);
    on(b_Exclui, &TF_ManutencaoBrincosDetalhe::b_ExcluiClick);
    on(b_SelecionarTodos, &TF_ManutencaoBrincosDetalhe::b_SelecionarTodosClick);
    on(b_DesmarcarTodos, &TF_ManutencaoBrincosDetalhe::b_DesmarcarTodosClick);
    on(b_InverterSelecao, &TF_ManutencaoBrincosDetalhe::b_InverterSelecaoClick);
    on(b_Imprime, &TF_ManutencaoBrincosDetalhe::b_ImprimeClick);
    on(B_CarregarGRF, &TF_ManutencaoBrincosDetalhe::B_CarregarGRFClick);

    for (db::Query* q : { &Q_Dia, &Q_NumeroBrinco, &Q_Tipificacao, &Q_TipificacaoB, &Q_Idade, &Q_Raca, &Q_Parametros,
             &Q_ParametrosCompraGado })
        q->setConnection(conexao);
    dsp_Brincos = new db::DataSetProvider(this);
    dsp_Brincos->setObjectName(QStringLiteral("dsp_Brincos"));
    dsp_Brincos->SetDataSet(&Q_Brincos);
    // Applied changes go to REGISTRO_ABATE only, with WhereChanged matching.
    dsp_Brincos->SetUpdateTableName(QStringLiteral("VANTO_PEC.REGISTRO_ABATE"));
    dsp_Brincos->SetUpdateMode(db::UpdateMode::WhereChanged);
    cds_Brincos = new db::ClientDataSet(this);
    cds_Brincos->setObjectName(QStringLiteral("cds_Brincos"));
    cds_Brincos->SetProvider(dsp_Brincos);
    // Runs on every open: ID_REGISTRO_ABATE becomes the key, and the joined or computed columns
    // are passed to SetFlagField.
    cds_Brincos->AfterOpen = [](db::ClientDataSet& ds) {
        SetFlagKey(ds, { QStringLiteral("ID_REGISTRO_ABATE") });
        SetFlagField(ds,
            { QStringLiteral("ID_ORDEM_COMPRA_GADO"), QStringLiteral("BRINCO"), QStringLiteral("DESCRICAO_IDADE"),
                QStringLiteral("TOTAL_ABATIDO"), QStringLiteral("SITUACAO"), QStringLiteral("CODIGO_IDADE"),
                QStringLiteral("ETIQUETA"), QStringLiteral("DESCRICAO_TIPIFICACAO"), QStringLiteral("NUMERO_DIA"),
                QStringLiteral("DESCRICAO_RACA") },
            {});
        // Stations write the same rows: the columns written are compared
        // with the values read, so that a record changed since is refused
        // rather than overwritten.
        for (int i = 0; i < ds.FieldCount(); ++i) {
            db::Field* f = ds.Fields(i);
            if (f->GetProviderFlags() & db::pfInUpdate)
                f->SetProviderFlags(f->GetProviderFlags() | db::pfInWhere);
        }
    };
    cds_Brincos->BeforePost = [this](db::ClientDataSet& ds) { cds_BrincosBeforePost(ds); };
    cds_Brincos->AfterPost = [this](db::ClientDataSet& ds) { cds_BrincosAfterPost(ds); };
    cds_Brincos->AfterScroll = [this](db::ClientDataSet& ds) { cds_BrincosAfterScroll(ds); };
    cds_Brincos->BeforeDelete = [this](db::ClientDataSet& ds) { cds_BrincosBeforeDelete(ds); };
    cds_Brincos->AfterDelete = [this](db::ClientDataSet& ds) { cds_BrincosAfterDelete(ds); };
    // Each close stores the current record's id in id_registro_abate, which RecarregaRegistros and
    // later reloads use to find the row again. An empty dataset leaves the earlier id in place.
    cds_Brincos->BeforeClose = [this](db::ClientDataSet& ds) {
        if (!ds.IsEmpty())
            id_registro_abate = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    };
    ds_Brincos = new ui::DataSource(cds_Brincos, this);
    ds_Brincos->setObjectName(QStringLiteral("ds_Brincos"));

    auto listaCds = [this, conexao](db::Query& q, const char* nome, const QString& sql) {
        return detalhe::criaLista(this, conexao, q, nome, sql);
    };
    cds_Dia = listaCds(Q_Dia, "cds_Dia", QString::fromUtf8(kSqlDia));
    cds_NumeroBrinco = listaCds(Q_NumeroBrinco, "cds_NumeroBrinco", QString::fromUtf8(kSqlNumeroBrinco));
    // Sides A and B run the same destination query on separate datasets, so each column's list has
    // a cursor of its own.
    const QString tipificacao = QStringLiteral("SELECT ID_TIPIFICACAO_GADO, DESCRICAO DESCRICAO_TIPIFICACAO FROM "
                                               "VANTO_PEC.TIPIFICACAO_GADO ORDER BY DESCRICAO");
    CDS_Tipificacao = listaCds(Q_Tipificacao, "CDS_Tipificacao", tipificacao);
    CDS_TipificacaoB = listaCds(Q_TipificacaoB, "CDS_TipificacaoB", tipificacao);
    cdsIdade = listaCds(Q_Idade, "cdsIdade", QStringLiteral("SELECT * FROM VANTO_PEC.IDADE ORDER BY CODIGO_IDADE"));
    CDS_Raca = listaCds(Q_Raca, "CDS_Raca", QStringLiteral("SELECT * FROM VANTO_PEC.RACA ORDER BY CODIGO_RACA"));
    Q_Parametros.setSql(QString::fromUtf8(kSqlParametros));
    Q_Grf.setConnection(conexao);
    Q_Grf.setSql(
        QStringLiteral("SELECT EXG.ID_PACOTE_GRF FROM VANTO_VEN.LAYOUT_EXP_GRF EXG, VANTO_PCP.PACOTE_GRF GRF WHERE"
                       " EXG.ID_PACOTE_GRF = GRF.ID_PACOTE_GRF AND EXG.ID_LAYOUT_EXP = :ID_LAYOUT_EXP"));
    Q_ParametrosCompraGado.setSql(QStringLiteral(
        "SELECT ACERTO_POR_IDADE_ANIMAL FROM VANTO_PEC.PARAMETRO_ORDEM_COMPRA_GADO WHERE CODIGO_EMPRESA = :EMPRESA"));

    DTVGta = new ui::DataGrid(this);
    DTVGta->setObjectName(QStringLiteral("DTVGta"));
    DTVGta->setDataSource(ds_Brincos);
    ui::GridColumn etiqueta = coluna("ETIQUETA", "", 24);
    etiqueta.checkBox = true;
    ui::GridColumn numeroDia = lista("NUMERO_DIA", "Número DIA", 130, cds_Dia, "NUMERO_DIA", "NUMERO_DIA");
    // Opening the document or ear-tag dropdown refreshes both lists for the current record. What
    // they offer excludes documents already used elsewhere in the lot and day, and includes the
    // record's own.
    numeroDia.onInitPopup = [this] { CarregaListasRegistro(); };
    ui::GridColumn brinco = lista("NUMERO_BRINCO", "Brinco", 130, cds_NumeroBrinco, "NUMERO_DIA", "NUMERO_DIA");
    brinco.onInitPopup = [this] { CarregaListasRegistro(); };
    ui::GridColumn destinoA = lista(
        "ID_TIPIFICACAO", "Destino Banda A", 150, CDS_Tipificacao, "ID_TIPIFICACAO_GADO", "DESCRICAO_TIPIFICACAO");
    destinoA.postAtOnce = true;
    ui::GridColumn destinoB = lista(
        "ID_TIPIFICACAO_B", "Destino Banda B", 150, CDS_TipificacaoB, "ID_TIPIFICACAO_GADO", "DESCRICAO_TIPIFICACAO");
    destinoB.postAtOnce = true;
    ui::GridColumn sexo = coluna("SEXO", "Sexo", 50);
    sexo.pickList = { QStringLiteral("M"), QStringLiteral("F") };
    ui::GridColumn idade = lista("ID_IDADE", "Idade", 120, cdsIdade, "ID_IDADE", "DESCRICAO");
    idade.postAtOnce = true;
    ui::GridColumn loteAbate = coluna("ID_LOTE_ABATE", "", 0, true);
    loteAbate.visible = false;
    ui::GridColumn ordem = coluna("ID_ORDEM_COMPRA_GADO", "", 0, true);
    ordem.visible = false;
    ui::GridColumn registro = coluna("ID_REGISTRO_ABATE", "", 0, true);
    registro.visible = false;
    ui::GridColumn cracha = coluna("CRACHA", "", 0, true);
    cracha.visible = false;
    DTVGta->setColumns({ etiqueta, coluna("SEQUENCIA_ABATE", "Seq.", 50, true), numeroDia, brinco, destinoA, destinoB,
        coluna("SITUACAO", "Situação", 100, true), sexo, idade,
        lista("ID_RACA", "Raça", 140, CDS_Raca, "ID_RACA", "DESCRICAO"), loteAbate, ordem, registro, cracha });

    auto* meio = new QHBoxLayout;
    meio->addWidget(DTVGta, 1);
    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    auto* lado = new QVBoxLayout(pnlBotoes);
    lado->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* b :
        { b_AdiantaSeq, b_RetardaSeq, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, b_Exclui, b_Imprime })
        lado->addWidget(b);
    lado->addStretch();
    meio->addWidget(pnlBotoes);
    formLayout()->addLayout(meio, 3);

    // The lower tabs hold the record's anomalies and quality occurrences.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsAnomalias = new QWidget;
    tsAnomalias->setObjectName(QStringLiteral("tsAnomalias"));
    tsOcorrencias = new QWidget;
    tsOcorrencias->setObjectName(QStringLiteral("tsOcorrencias"));
    PageControl1->addTab(tsAnomalias, QStringLiteral("Anomalias"));
    PageControl1->addTab(tsOcorrencias, QStringLiteral("Ocorrências Qualidade"));
    formLayout()->addWidget(PageControl1, 2);
    criaAnomalias();
    criaOcorrencias();
    mqDataControl1 = new framework::TmqDataControl(this);
    mqDataControl1->setObjectName(QStringLiteral("mqDataControl1"));
    // The data control builds a new item dialog on this form each time it needs one.
    mqDataControl1->setFormDetail([this]() -> QDialog* { return new TF_ManutencaoBrincosDetalheItem(*this); });
    resize(1000, 640);
}

TF_ManutencaoBrincosDetalhe::~TF_ManutencaoBrincosDetalhe()
{
    db::Connection& c = shell::mainConnection();
    if (gravando_ && c.inTransaction())
        c.rollback();
}

void TF_ManutencaoBrincosDetalhe::formCreate()
{
    TCF_Single_Form7::formCreate();
    DTVGta->setGridStyle(shell::gridStyleOf(shell::defaultGridStyleSheet()));
    // The server is still reading the lot's records (sent ahead): the
    // screen is polished and laid out meanwhile, not after they arrive.
    ensurePolished();
    if (layout())
        layout()->activate();
    // dataSistema holds the server's date and time, read once per formCreate.
    dataSistema = common::RetornaDataHoraServidor();
}

void TF_ManutencaoBrincosDetalhe::parametrosRegistro(db::Query& q)
{
    // Fills the parameters that kSqlDia and kSqlNumeroBrinco share, from the context and the
    // current record. With no current record, ID_REGISTRO_ABATE is null, so the record's own row
    // drops out of both lists.
    q.param(QStringLiteral("EMPRESA")).setValue(contexto_.empresa);
    q.param(QStringLiteral("DATA")).setValue(contexto_.data);
    q.param(QStringLiteral("LOTE")).setValue(contexto_.idLoteAbate);
    const QVariant id = cds_Brincos->Active() && !cds_Brincos->IsEmpty()
        ? cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value()
        : QVariant();
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(id);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setDataType(db::FieldType::Float);
}

void TF_ManutencaoBrincosDetalhe::abreLista(db::ClientDataSet* cds, db::Query& q)
{
    // The list is closed before the parameters are set, so the reopen reads with the new values.
    cds->Close();
    parametrosRegistro(q);
    cds->Open();
}

void TF_ManutencaoBrincosDetalhe::CarregaListasRegistro()
{
    abreLista(cds_Dia, Q_Dia);
    abreLista(cds_NumeroBrinco, Q_NumeroBrinco);
}

void TF_ManutencaoBrincosDetalhe::FormShow(QObject*)
{
    p_MarcouEtiqueta = false;
    const QVariant versao = common::RetornaConfiguracao(QStringLiteral("VERSAO_PISTAGEM"));
    // VERSAO_PISTAGEM defaults to 1 when it is not configured. Only the values 1 and 2 change the
    // save path (chronology in AfterPost for 1, document anomalies in BeforePost for 2).
    vVersaoPistagem = versao.isNull() ? 1 : versao.toInt();
    vTipoSequenciaAbate = texto(common::RetornaConfiguracao(QStringLiteral("TIPO_SEQUENCIA_ABATE")));

    // vAtualizarHistoricoAnomalia is held false while the records open, so the scroll hook does
    // not reload tabs for every row. It is set back to true on both the normal path and the
    // exception path.
    vAtualizarHistoricoAnomalia = false;
    try {
        cds_Brincos->Close();
        Q_Brincos.param(QStringLiteral("ID_LOTE_ABATE")).setAsInteger(contexto_.idLoteAbate.toLongLong());
        cds_Brincos->Open();
    } catch (...) {
        vAtualizarHistoricoAnomalia = true;
        throw;
    }
    vAtualizarHistoricoAnomalia = true;
    // vUltimoPontoControle starts from the first record's last control point.
    if (!cds_Brincos->IsEmpty())
        vUltimoPontoControle = texto(cds_Brincos->FieldByName(QStringLiteral("ULTIMO_PONTO_ATUALIZADO"))->Value());

    // the lot's company, also for the flags read later
    Q_Parametros.close();
    Q_Parametros.param(QStringLiteral("EMPRESA")).setValue(contexto_.empresa);
    Q_Parametros.open();
    // A flag is set only when the parameters row exists and its field is one, so a company without
    // parameters gets every flag off.
    auto flag = [this](const char* campo) {
        return !Q_Parametros.isEmpty() && ehUm(Q_Parametros.value(QString::fromLatin1(campo)));
    };
    parametros_.apontamentoOcorrencia = flag("UTILIZA_APONTAMENTO_OCORRENCIA");
    parametros_.rebaixamentoProcedencia = flag("REBAIXAMENTO_PROCEDENCIA");
    parametros_.desclassificacaoBanda = flag("UTILIZA_DESCLASSIFICACAO_BANDA");
    PageControl1->setTabVisible(PageControl1->indexOf(tsOcorrencias), parametros_.apontamentoOcorrencia);

    CarregaListasRegistro();
    for (db::ClientDataSet* cds : { cdsIdade, CDS_Raca, CDS_Tipificacao, CDS_TipificacaoB }) {
        cds->Close();
        cds->Open();
    }

    // Editing, deleting, the tick column and the side buttons follow the viewing right; the
    // sequence arrows also need the reorganise right. These are the rights the list read, until
    // exigeEdicao or moveSequencia reads them again.
    const bool permitido = contexto_.direitos.visualiza;
    DTVGta->setEditable(permitido);
    DTVGta->setAllowDelete(permitido);
    DTVGta->setColumnVisible(QStringLiteral("ETIQUETA"), permitido);
    resize(permitido ? 1000 : 910, height());
    b_AdiantaSeq->setVisible(permitido && contexto_.direitos.reorganiza);
    b_RetardaSeq->setVisible(permitido && contexto_.direitos.reorganiza);
    for (QToolButton* b : { b_Exclui, b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, b_Imprime })
        b->setVisible(permitido);
    ds_Brincos->setAutoEdit(permitido);

    CarregaSiglasPistagem();
    PageControl1->setCurrentWidget(tsAnomalias);
    // With side disqualification off, side B's column is hidden and side A is simply titled
    // 'Destino'.
    DTVGta->setColumnVisible(QStringLiteral("ID_TIPIFICACAO_B"), parametros_.desclassificacaoBanda);
    DTVGta->setColumnCaption(QStringLiteral("ID_TIPIFICACAO"),
        parametros_.desclassificacaoBanda ? QStringLiteral("Destino Banda A") : QStringLiteral("Destino"));

    Q_ParametrosCompraGado.close();
    Q_ParametrosCompraGado.param(QStringLiteral("EMPRESA")).setValue(contexto_.empresa);
    Q_ParametrosCompraGado.open();
    parametros_.acertoPorIdade = !Q_ParametrosCompraGado.isEmpty()
        && ehUm(Q_ParametrosCompraGado.value(QStringLiteral("ACERTO_POR_IDADE_ANIMAL")));
    Q_Grf.close();
    // Q_GrfBeforeOpen fills Q_Grf's parameters between the close and the open.
    Q_GrfBeforeOpen();
    Q_Grf.open();
    mostraAnomalias();
    mostraOcorrencias();
    // an anomaly of this workstation whose answer to COMMIT was lost
    apuraAnomaliaPendente();
}

void TF_ManutencaoBrincosDetalhe::CarregaSiglasPistagem()
{
    // Acronyms for this lot, read on the main connection. cds_BrincosAfterPost compares the ear
    // tag with SB_EX.
    SiglaPistagem = kit::carregaSiglasPistagem(shell::mainConnection(), contexto_.idLoteAbate);
}

bool TF_ManutencaoBrincosDetalhe::HouveAlteracao(db::ClientDataSet& ds) const
{
    // An insert always counts as a change. An edit counts only when one of the eight user columns
    // differs from its old value, so a tick of ETIQUETA alone is no change. Any other state is no
    // change.
    if (ds.State() == db::DataSetState::Insert)
        return true;
    if (ds.State() != db::DataSetState::Edit)
        return false;
    for (const char* campo : { "NUMERO_DIA", "NUMERO_BRINCO", "ID_TIPIFICACAO", "ID_TIPIFICACAO_B", "SITUACAO", "SEXO",
             "ID_IDADE", "ID_RACA" }) {
        const db::Field* f = ds.FieldByName(QString::fromLatin1(campo));
        if (!mesmoValor(f->Value(), f->OldValue()))
            return true;
    }
    return false;
}

QVariant TF_ManutencaoBrincosDetalhe::valorAntigo(db::ClientDataSet& ds, const char* campo)
{
    return ds.FieldByName(QString::fromLatin1(campo))->OldValue();
}

void TF_ManutencaoBrincosDetalhe::exigeEdicao(const QString& oque)
{
    // Rights are read again on the main connection and kept in the context, so later checks use
    // the fresh ones. ExigeDireito gets the action text for its refusal.
    contexto_.direitos = LeDireitosManutencao(shell::mainConnection());
    ExigeDireito(contexto_.direitos.visualiza, oque);
}

TF_ManutencaoBrincosDetalhe::LoteAtual TF_ManutencaoBrincosDetalhe::leLote()
{
    // Reads the lot's current date, company, closure flag and chronology flag. If the lot has been
    // deleted this throws, so a save stops before anything is written.
    db::Query q(&shell::mainConnection());
    q.setSql(
        QStringLiteral("SELECT L.DATA, OC.CODIGO_EMPRESA, DA.UTILIZA_CRONOLOGIA,\n"
                       "       CASE WHEN L.DATA_ENCERRAMENTO IS NOT NULL AND L.USUARIO_ENCERRAMENTO IS NOT NULL\n"
                       "            THEN 1 ELSE 0 END ABATE_ENCERRADO\n"
                       "  FROM VANTO_PEC.LOTE_ABATE L\n"
                       "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                       "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
                       " WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE"));
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(contexto_.idLoteAbate);
    q.open();
    if (q.isEmpty())
        throw Error(QStringLiteral("O lote de abate não existe mais."));
    LoteAtual l;
    l.encerrado = ehUm(q.value(QStringLiteral("ABATE_ENCERRADO")));
    l.utilizaCronologia = ehUm(q.value(QStringLiteral("UTILIZA_CRONOLOGIA")));
    l.data = q.value(QStringLiteral("DATA"));
    l.codigoEmpresa = q.value(QStringLiteral("CODIGO_EMPRESA"));
    return l;
}

void TF_ManutencaoBrincosDetalhe::validaRegistro(db::ClientDataSet& ds, const LoteAtual& lote)
{
    // Runs in BeforePost before the transaction opens. In an edit, a destination change is refused
    // on a closed lot, and a new non-empty destination must be active. On an insert, destinations
    // are not checked.
    const bool edicao = ds.State() == db::DataSetState::Edit;
    struct Banda {
        const char* campo;
        QString inativo;
    };
    QList<Banda> bandas { { "ID_TIPIFICACAO",
        parametros_.desclassificacaoBanda ? QStringLiteral("O Destino Banda A está inativo. Verifique")
                                          : QStringLiteral("O Destino está inativo. Verifique") } };
    if (parametros_.desclassificacaoBanda)
        bandas << Banda { "ID_TIPIFICACAO_B", QStringLiteral("O Destino Banda B está inativo. Verifique") };
    for (const Banda& b : bandas) {
        const QVariant novo = ds.FieldByName(QString::fromLatin1(b.campo))->Value();
        // On an insert, or when the value is unchanged, this side is skipped.
        if (!edicao || mesmoValor(novo, valorAntigo(ds, b.campo)))
            continue;
        if (lote.encerrado) {
            ui::Prompter::warning(
                this, QStringLiteral("Atenção! Não é possível alterar o Destino em Lotes com Abate Encerrado!"));
            throw Abort();
        }
        if (!vazio(novo)
            && common::BuscaValorCampo(QStringLiteral("VANTO_PEC.TIPIFICACAO_GADO"),
                QStringLiteral("ID_TIPIFICACAO_GADO"), QStringLiteral("ID_TIPIFICACAO_GADO"),
                QStringLiteral("ATIVO = 1"), novo)
                   .isNull()) {
            // An inactive destination also cancels the edit, which discards all of the row's
            // changes, not just this side.
            ui::Prompter::message(this, kErro, b.inativo, ui::MessageKind::Error);
            ds.Cancel();
            throw Abort();
        }
    }
    const QVariant idadeAntes = valorAntigo(ds, "ID_IDADE");
    const double idade = ds.FieldByName(QStringLiteral("ID_IDADE"))->AsFloat();
    // Age is checked on an insert, when there was no old age, or when the age changed. For
    // example, an old 3 and a new 3 skip the check.
    if (!edicao || idadeAntes.isNull() || idadeAntes.toDouble() != idade) {
        // A closed lot refuses the age change only when the company settles purchases by animal
        // age.
        if (lote.encerrado && parametros_.acertoPorIdade) {
            ui::Prompter::warning(
                this, QStringLiteral("Atenção! Não é possível alterar a Idade em Lotes com Abate Encerrado!"));
            throw Abort();
        }
        db::Query q(&shell::mainConnection());
        q.setSql(QString::fromUtf8(kSqlValidaIdade));
        q.param(QStringLiteral("ID_ESPECIE")).setValue(ds.FieldByName(QStringLiteral("ID_ESPECIE"))->Value());
        q.param(QStringLiteral("ID_ESPECIE")).setDataType(db::FieldType::Float);
        q.param(QStringLiteral("ID_IDADE")).setAsFloat(idade);
        q.open();
        // No row from kSqlValidaIdade means the genus does not allow this age.
        if (q.isEmpty()) {
            ui::Prompter::message(
                this, kErro, QStringLiteral("Idade não permitida para o gênero informado"), ui::MessageKind::Error);
            throw Abort();
        }
    }
}

void TF_ManutencaoBrincosDetalhe::gravaDestino(db::ClientDataSet& ds, const QString& banda, const QVariant& pesagem)
{
    // For one side, "A" or "B": nothing happens if the destination is unchanged. Otherwise the old
    // destination's reason (or the new one's when there was no old destination) is marked manual
    // and its anomaly removed. A condemning new destination whose rule disqualifies at the
    // record's final destination gets a non-conforming anomaly. Last, the weighing row receives
    // the new destination.
    const bool b = banda == QLatin1String("B");
    const char* campo = b ? "ID_TIPIFICACAO_B" : "ID_TIPIFICACAO";
    const QVariant novo = ds.FieldByName(QString::fromLatin1(campo))->Value();
    const QVariant antigo = valorAntigo(ds, campo);
    if (mesmoValor(novo, antigo))
        return;
    db::Connection& c = shell::mainConnection();
    const QVariant idRegistro = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    db::Query desclassificacao(&c);
    desclassificacao.setSql(QString::fromUtf8(kSqlDesclassificacao));
    desclassificacao.param(QStringLiteral("id_tipificacao_gado")).setValue(vazio(antigo) ? novo : antigo);
    desclassificacao.param(QStringLiteral("id_tipificacao_gado")).setDataType(db::FieldType::Float);
    desclassificacao.open();
    // Without side disqualification, the anomaly is removed for every side (kTodasBandas) and
    // inserted for AB.
    const QString bandaExclusao = parametros_.desclassificacaoBanda ? banda : kTodasBandas;
    if (!desclassificacao.isEmpty()) {
        const QString motivo = texto(desclassificacao.value(QStringLiteral("motivo_desclassificacao")));
        if (!motivo.isEmpty()) {
            MarcaAnomaliaManual(c, motivo, bandaExclusao, idRegistro);
            ExcluiAnomalia(c, motivo, bandaExclusao, idRegistro);
        }
    }
    desclassificacao.close();
    desclassificacao.param(QStringLiteral("id_tipificacao_gado")).setValue(novo);
    desclassificacao.open();
    // The second lookup is always for the new destination; only a condemning one goes on to the
    // rule check.
    if (!desclassificacao.isEmpty() && ehUm(desclassificacao.value(QStringLiteral("condenacao")))) {
        const QString motivo = texto(desclassificacao.value(QStringLiteral("motivo_desclassificacao")));
        db::Query destino(&c);
        destino.setSql(QStringLiteral(
            "SELECT d.sigla FROM vanto_pec.destino_abate d WHERE d.id_destino_abate = :id_destino_abate"));
        destino.param(QStringLiteral("id_destino_abate"))
            .setValue(ds.FieldByName(QString::fromLatin1(b ? "PROCEDENCIA_CLASSFINAL_B" : "PROCEDENCIA_CLASSFINAL"))
                          ->Value());
        destino.param(QStringLiteral("id_destino_abate")).setDataType(db::FieldType::Float);
        destino.open();
        db::Query regra(&c);
        regra.setSql(QString::fromUtf8(kSqlMotivoDesclassifica));
        regra.param(QStringLiteral("sigla_motivo")).setAsString(motivo);
        // With no final-destination row, the acronym is sent as an empty string.
        regra.param(QStringLiteral("sigla_destino"))
            .setAsString(destino.isEmpty() ? QString() : texto(destino.value(QStringLiteral("sigla"))));
        regra.open();
        if (!regra.isEmpty() && ehUm(regra.value(QStringLiteral("desclassifica"))))
            InsereAnomalia(c, idRegistro, QStringLiteral("NE"), motivo,
                texto(desclassificacao.value(QStringLiteral("ponto_controle"))),
                parametros_.desclassificacaoBanda ? banda : QStringLiteral("AB"));
    }
    db::Query atualiza(&c);
    atualiza.setSql(QStringLiteral("UPDATE VANTO_PEC.CARCACA_PESAGEM SET %1 = :ID_TIPIFICACAO_GADO"
                                   " WHERE ID_CARCACA_PESAGEM = :ID_CARCACA_PESAGEM")
                        .arg(b ? QStringLiteral("ID_TIPIFICACAO_GADO_B") : QStringLiteral("ID_TIPIFICACAO_GADO")));
    // no destination is written as none, not as destination 0
    atualiza.param(QStringLiteral("ID_TIPIFICACAO_GADO")).setValue(vazio(novo) ? QVariant() : novo);
    atualiza.param(QStringLiteral("ID_TIPIFICACAO_GADO")).setDataType(db::FieldType::Float);
    // pesagem is the weighing read under lock in BeforePost. When it is null, the UPDATE matches
    // no row.
    atualiza.param(QStringLiteral("ID_CARCACA_PESAGEM")).setValue(pesagem);
    atualiza.param(QStringLiteral("ID_CARCACA_PESAGEM")).setDataType(db::FieldType::Float);
    atualiza.execSql();
}

void TF_ManutencaoBrincosDetalhe::cds_BrincosBeforePost(db::ClientDataSet& ds)
{
    // A post without change, such as a tick, skips everything and tells AfterPost to merge the
    // change log instead of applying it.
    if (!HouveAlteracao(ds)) {
        vAtualizarHistoricoAnomalia = false;
        return;
    }
    // Rights, then the lot as it is now, then validation; every refusal among these comes before
    // any transaction.
    exigeEdicao(QStringLiteral("alterar os registros de abate"));
    const LoteAtual lote = leLote();
    validaRegistro(ds, lote);
    const bool edicao = ds.State() == db::DataSetState::Edit;
    if (edicao) {
        db::Field* ponto = ds.FieldByName(QStringLiteral("ULTIMO_PONTO_ATUALIZADO"));
        // ULTIMO_PONTO_ATUALIZADO is set to the value remembered at load or scroll, and an empty
        // value is written as null.
        if (texto(ponto->Value()) != vUltimoPontoControle)
            ponto->SetValue(vUltimoPontoControle.isEmpty() ? QVariant() : QVariant(vUltimoPontoControle));
        const QString numeroDia = ds.FieldByName(QStringLiteral("NUMERO_DIA"))->AsString();
        db::Field* idDia = ds.FieldByName(QStringLiteral("ID_DIA"));
        // Sem DIA or an empty document clears ID_DIA. A changed document is resolved to the id of
        // the row chosen in cds_Dia, and the list is reopened once if the number is not found in
        // it.
        if (numeroDia == kSemDia || numeroDia.isEmpty()) {
            idDia->Clear();
        } else if (!mesmoValor(ds.FieldByName(QStringLiteral("NUMERO_DIA"))->Value(), valorAntigo(ds, "NUMERO_DIA"))) {
            // the document chosen in the list, not any document of that number
            QVariant escolhido = cds_Dia->Active()
                ? cds_Dia->Lookup(QStringLiteral("NUMERO_DIA"), { numeroDia }, QStringLiteral("ID_DIA"))
                : QVariant();
            if (escolhido.isNull()) {
                abreLista(cds_Dia, Q_Dia);
                escolhido = cds_Dia->Lookup(QStringLiteral("NUMERO_DIA"), { numeroDia }, QStringLiteral("ID_DIA"));
            }
            // Still not found means the document is outside the lot or already used by another
            // record.
            if (escolhido.isNull()) {
                ui::Prompter::message(this, kErro,
                    QStringLiteral("A D.I.A. %1 não pertence ao lote ou já está em outro registro.").arg(numeroDia),
                    ui::MessageKind::Error);
                throw Abort();
            }
            idDia->SetValue(escolhido);
        }
        // Date and company are taken from the lot as it stands now, not from the context.
        ds.FieldByName(QStringLiteral("DATA_ABATE"))->SetValue(lote.data);
        ds.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(lote.codigoEmpresa);
    }

    // Everything the save writes goes in one transaction, up to the last
    // package call after the post.
    db::Connection& c = shell::mainConnection();
    // A transaction already open on the main connection is rolled back first, so this save does
    // not join it.
    if (c.inTransaction())
        c.rollback();
    c.startTransaction(db::Connection::Isolation::ReadCommitted);
    // gravando_ stays true until AfterPost commits, desfazGravacao runs, or a failure below clears
    // it.
    gravando_ = true;
    try {
        if (edicao) {
            // The record locked, and its weighing as it is now: a station
            // may have linked one since the screen loaded the record.
            db::Query trava(&c);
            trava.setSql(QStringLiteral("SELECT ID_CARCACA_PESAGEM FROM VANTO_PEC.REGISTRO_ABATE"
                                        " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE FOR UPDATE"));
            trava.param(QStringLiteral("ID_REGISTRO_ABATE"))
                .setValue(ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value());
            trava.param(QStringLiteral("ID_REGISTRO_ABATE")).setDataType(db::FieldType::Float);
            trava.open();
            const QVariant pesagem = trava.isEmpty() ? QVariant() : trava.value(QStringLiteral("ID_CARCACA_PESAGEM"));
            gravaDestino(ds, QStringLiteral("A"), pesagem);
            if (parametros_.desclassificacaoBanda)
                gravaDestino(ds, QStringLiteral("B"), pesagem);
            // Version 2 validates the document's anomalies inside the transaction and may set the
            // disqualification reason before the row is applied.
            if (vVersaoPistagem == 2) {
                RegistroDia r = registroDia(ds);
                CarregaValidacaoDia(r);
                ValidaAnomaliasDia(r);
                if (r.motivoDefinido)
                    ds.FieldByName(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))->SetValue(r.motivo);
            }
        }
    } catch (const Recusa& r) {
        // A refusal is rolled back, shown as a warning and turned into Abort; any other error is
        // rolled back and rethrown as it is.
        gravando_ = false;
        if (c.inTransaction())
            c.rollback();
        ui::Prompter::message(this, r.titulo, r.texto, ui::MessageKind::Warning);
        throw Abort();
    } catch (...) {
        gravando_ = false;
        if (c.inTransaction())
            c.rollback();
        throw;
    }
}

void TF_ManutencaoBrincosDetalhe::desfazGravacao(db::ClientDataSet& ds)
{
    // Ends a failed save: the transaction is dropped, ds.UndoLastApply is called, and the record
    // is put back into edit so the user's values stay on screen.
    gravando_ = false;
    db::Connection& c = shell::mainConnection();
    try {
        if (c.inTransaction())
            c.rollback();
    } catch (...) {
        // a lost connection has already ended the transaction: nothing was
        // written
    }
    try {
        ds.UndoLastApply();
        ds.Edit();
    } catch (...) {
        // nothing was written (rolled back above) and the caller says so; a
        // dataset that cannot go back into edit only has the user type again
    }
}

void TF_ManutencaoBrincosDetalhe::cds_BrincosAfterPost(db::ClientDataSet& ds)
{
    // BeforePost cleared the flag for a post without change. Here it is set again and the change
    // log merged, so nothing is sent to the server.
    if (!vAtualizarHistoricoAnomalia) {
        vAtualizarHistoricoAnomalia = true;
        // a tick or a post without change: nothing to write
        ds.MergeChangeLog();
        return;
    }
    db::Connection& c = shell::mainConnection();
    const QVariant id = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    try {
        QString recusa;
        // The reconcile handler is swapped for one that keeps the server's message and skips the
        // row, and the previous handler is restored on both paths. A refused row, for example one
        // changed by a station under the pfInWhere columns, becomes an Error carrying that
        // message.
        const auto anterior = ds.OnReconcileError;
        ds.OnReconcileError = [&recusa](db::ClientDataSet&, const db::ReconcileError& e) {
            recusa = e.message;
            return db::ReconcileAction::Skip;
        };
        int erros = 0;
        try {
            erros = ds.ApplyUpdates(0);
        } catch (...) {
            ds.OnReconcileError = anterior;
            throw;
        }
        ds.OnReconcileError = anterior;
        if (erros > 0)
            throw Error(recusa);
        const LoteAtual lote = leLote();
        const QVariant idDia = ds.FieldByName(QStringLiteral("ID_DIA"))->Value();
        const QString brinco = ds.FieldByName(QStringLiteral("NUMERO_BRINCO"))->AsString();
        // Chronology is verified only under version 1, and only on lots whose destination uses
        // chronology. It is skipped when the record has no document, unless the ear tag is the
        // SB-EX acronym.
        if (vVersaoPistagem == 1 && lote.utilizaCronologia && !(vazio(idDia) && brinco != SiglaPistagem.SB_EX)) {
            db::Query q(&c);
            q.setSql(QStringLiteral(
                "SELECT VANTO_PEC_PKG_REGISTRO_ABATE.VERIFICA_CRONOLOGIA(:DIA, :NUMERO_BRINCO, :ID_LOTE_ABATE,"
                " :ID_REGISTRO_ABATE)"));
            q.param(QStringLiteral("DIA")).setValue(idDia);
            q.param(QStringLiteral("DIA")).setDataType(db::FieldType::Float);
            q.param(QStringLiteral("NUMERO_BRINCO")).setAsString(brinco);
            q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(ds.FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value());
            // the record saved, never another of the document or ear tag
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(id);
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setDataType(db::FieldType::Float);
            q.open();
        }
        // Both classification routines run for the saved record, in the same transaction, before
        // the commit.
        for (const char* rotina : { "CLASSIFICA_CRONOLOGIA", "CLASSIFICA_PH" }) {
            db::Query q(&c);
            q.setSql(QStringLiteral("SELECT VANTO_PEC_PKG_REGISTRO_ABATE.%1(:id_registro_abate)")
                         .arg(QString::fromLatin1(rotina)));
            q.param(QStringLiteral("id_registro_abate")).setValue(id);
            q.open();
        }
        // The commit covers everything since BeforePost: the weighing update, the anomalies, the
        // applied row and the package calls.
        c.commit();
        gravando_ = false;
    } catch (const Abort&) {
        desfazGravacao(ds);
        throw;
    } catch (const std::exception& e) {
        desfazGravacao(ds);
        ui::Prompter::message(
            this, kErro, QStringLiteral("O registro não foi gravado.\r") + messageOf(e), ui::MessageKind::Error);
        throw Abort();
    }
    id_registro_abate = id;
    // After a tick the records are not reloaded. The document lists are refreshed in either case,
    // because the saved document may now be taken.
    if (!p_MarcouEtiqueta)
        RecarregaRegistros();
    CarregaListasRegistro();
}

void TF_ManutencaoBrincosDetalhe::cds_BrincosAfterScroll(db::ClientDataSet& ds)
{
    // Skipped while records reload or labels are ticked. Otherwise the new record's control point
    // is remembered and its anomalies and occurrences are reloaded.
    if (!vAtualizarHistoricoAnomalia || p_MarcouEtiqueta)
        return;
    if (!ds.IsEmpty())
        vUltimoPontoControle = texto(ds.FieldByName(QStringLiteral("ULTIMO_PONTO_ATUALIZADO"))->Value());
    RecarregaAnomalias();
    RecarregaOcorrencias();
}

QVariant TF_ManutencaoBrincosDetalhe::registroAtual() const
{
    // The current record's id, or 0 when there is no current record.
    return cds_Brincos->Active() && !cds_Brincos->IsEmpty()
        ? cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value()
        : QVariant(0);
}

void TF_ManutencaoBrincosDetalhe::mostraProgresso(const QString& texto, int maximo)
{
    lblEtiquetas->setText(texto);
    lblEtiquetas->show();
    Gauge1->setMaximum(maximo);
    Gauge1->setValue(0);
    Gauge1->show();
}

void TF_ManutencaoBrincosDetalhe::avancaProgresso()
{
    Gauge1->setValue(Gauge1->value() + 1);
}

void TF_ManutencaoBrincosDetalhe::escondeProgresso()
{
    lblEtiquetas->hide();
    Gauge1->hide();
}

void TF_ManutencaoBrincosDetalhe::RecarregaRegistros()
{
    // Reopens the records with the scroll hook held off, returns to id_registro_abate and reloads
    // the tabs once. During a tick run it only clears p_MarcouEtiqueta.
    if (!p_MarcouEtiqueta) {
        // volta is read before Close, whose hook overwrites id_registro_abate with the current
        // row's id.
        const QVariant volta = id_registro_abate;
        vAtualizarHistoricoAnomalia = false;
        cds_Brincos->Close();
        cds_Brincos->Open();
        vAtualizarHistoricoAnomalia = true;
        if (!volta.isNull())
            cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), volta);
        if (!cds_Brincos->IsEmpty())
            vUltimoPontoControle = texto(cds_Brincos->FieldByName(QStringLiteral("ULTIMO_PONTO_ATUALIZADO"))->Value());
        RecarregaAnomalias();
        RecarregaOcorrencias();
    }
    p_MarcouEtiqueta = false;
}

void TF_ManutencaoBrincosDetalhe::marcaTodos(int modo)
{
    // modo 1 ticks every row, 0 unticks every row, and any other value flips each one; for
    // example, ticks 1,0,1 become 0,1,0. Each post changes only ETIQUETA, so AfterPost only merges
    // the log. p_MarcouEtiqueta keeps the hooks from reloading on each row.
    p_MarcouEtiqueta = true;
    db::ClientDataSet& ds = *cds_Brincos;
    try {
        ds.CheckBrowseMode();
        const db::Bookmark volta = ds.GetBookmark();
        ds.DisableControls();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            db::Field* f = ds.FieldByName(QStringLiteral("ETIQUETA"));
            const int atual = f->AsInteger();
            ds.Edit();
            f->SetValue(modo == 1 ? 1 : modo == 0 ? 0 : (atual == 0 ? 1 : 0));
            ds.Post();
        }
        // Returns to the row that was current, if its bookmark is still valid.
        if (volta && ds.BookmarkValid(volta))
            ds.GotoBookmark(volta);
        ds.EnableControls();
    } catch (...) {
        // On failure, controls are re-enabled and the flag cleared before rethrowing.
        if (ds.ControlsDisabled())
            ds.EnableControls();
        p_MarcouEtiqueta = false;
        throw;
    }
    p_MarcouEtiqueta = false;
}

void TF_ManutencaoBrincosDetalhe::b_SelecionarTodosClick()
{
    marcaTodos(1);
}

void TF_ManutencaoBrincosDetalhe::b_DesmarcarTodosClick()
{
    marcaTodos(0);
}

void TF_ManutencaoBrincosDetalhe::b_InverterSelecaoClick()
{
    marcaTodos(2);
}

QVariantList TF_ManutencaoBrincosDetalhe::registrosMarcados()
{
    QVariantList ids;
    db::ClientDataSet& ds = *cds_Brincos;
    // Reads the ticked ids by row position through valueAt, so the cursor does not move and no
    // scroll hook fires.
    const int campo = ds.FieldByName(QStringLiteral("ETIQUETA"))->Index();
    const int id = ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Index();
    for (int i = 0; i < ds.RecordCount(); ++i)
        if (ds.valueAt(i, campo).toInt() == 1)
            ids << ds.valueAt(i, id);
    return ids;
}

void TF_ManutencaoBrincosDetalhe::b_ExcluiClick()
{
    if (!ui::Prompter::confirm(this, QStringLiteral("Deseja excluir o(s) registro(s) selecionado(s)?")))
        return;
    // A pending edit is settled first, so a tick just made counts.
    cds_Brincos->CheckBrowseMode();
    const QVariantList ids = registrosMarcados();
    if (ids.isEmpty()) {
        ui::Prompter::error(this, QStringLiteral("É necessário selecionar o(s) registro(s) que deseja excluir"));
        DTVGta->setFocus();
        return;
    }
    exigeEdicao(QStringLiteral("excluir registros de abate"));
    QStringList lista;
    for (const QVariant& v : ids)
        lista << QString::number(v.toLongLong());
    // The ids become a literal array, such as {12,15}, for the ANY(CAST(... AS numeric[])) filter.
    const QString array = QLatin1Char('{') + lista.join(QLatin1Char(',')) + QLatin1Char('}');
    bool pesado = false;
    emTransacao([&](db::Connection& c) {
        // the ticked records of this lot, locked, and none weighed
        db::Query q(&c);
        q.setSql(QStringLiteral("SELECT R.ID_REGISTRO_ABATE, NVL(R.ID_CARCACA_PESAGEM, 0) ID_CARCACA_PESAGEM\n"
                                "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
                                " WHERE R.ID_REGISTRO_ABATE = ANY (CAST(:IDS AS numeric[]))\n"
                                "   AND R.ID_LOTE_ABATE = :ID_LOTE_ABATE\n"
                                " ORDER BY R.ID_REGISTRO_ABATE FOR UPDATE"));
        q.param(QStringLiteral("IDS")).setAsString(array);
        q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(contexto_.idLoteAbate);
        q.open();
        QVariantList doLote;
        for (; !q.eof(); q.next()) {
            // One weighed record rolls back and stops the whole delete, so none of the ticked
            // records goes.
            if (q.value(QStringLiteral("ID_CARCACA_PESAGEM")).toDouble() != 0) {
                c.rollback();
                pesado = true;
                ui::Prompter::warning(this,
                    QStringLiteral("Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo "
                                   "programa de pesagem!"));
                return;
            }
            // Only ids still in this lot are deleted; ticked ids the lock query did not return are
            // skipped.
            doLote << q.value(QStringLiteral("ID_REGISTRO_ABATE"));
        }
        db::Query exclui(&c);
        exclui.setSql(QStringLiteral("SELECT VANTO_PEC_PKG_REGISTRO_ABATE.EXCLUI_REGISTRO(:ID_REGISTRO_ABATE)"));
        for (const QVariant& id : doLote) {
            exclui.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(id);
            exclui.open();
            exclui.close();
        }
    });
    if (pesado)
        return;
    // The current row's id is kept so the reload can return to it.
    id_registro_abate
        = cds_Brincos->IsEmpty() ? QVariant() : cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    RecarregaRegistros();
}

void TF_ManutencaoBrincosDetalhe::cds_BrincosBeforeDelete(db::ClientDataSet& ds)
{
    const QString pesada = QStringLiteral(
        "Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo programa de pesagem!");
    // A first refusal based on the weighing the screen loaded, checked before the rights and the
    // lock.
    if (ds.FieldByName(QStringLiteral("ID_CARCACA_PESAGEM"))->AsFloat() != 0) {
        ui::Prompter::warning(this, pesada);
        throw Abort();
    }
    exigeEdicao(QStringLiteral("excluir registros de abate"));
    // The record goes with its own rows, as the delete button does. Its
    // weighing is read again under its lock: a station may have linked one
    // since the screen loaded it, and then nothing goes and the row stays.
    try {
        emTransacao([&](db::Connection& c) {
            db::Query trava(&c);
            trava.setSql(QStringLiteral("SELECT NVL(R.ID_CARCACA_PESAGEM, 0) ID_CARCACA_PESAGEM"
                                        "  FROM VANTO_PEC.REGISTRO_ABATE R"
                                        " WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE FOR UPDATE"));
            trava.param(QStringLiteral("ID_REGISTRO_ABATE"))
                .setValue(ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value());
            trava.open();
            if (trava.isEmpty())
                return; // gone already
            if (trava.value(QStringLiteral("ID_CARCACA_PESAGEM")).toDouble() != 0)
                throw Recusa { pesada };
            db::Query q(&c);
            q.setSql(QStringLiteral("SELECT VANTO_PEC_PKG_REGISTRO_ABATE.EXCLUI_REGISTRO(:ID_REGISTRO_ABATE)"));
            q.param(QStringLiteral("ID_REGISTRO_ABATE"))
                .setValue(ds.FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value());
            q.open();
        });
    } catch (const Recusa& r) {
        ui::Prompter::warning(this, r.texto);
        throw Abort();
    }
}

void TF_ManutencaoBrincosDetalhe::cds_BrincosAfterDelete(db::ClientDataSet& ds)
{
    // written already, with the record's rows
    ds.MergeChangeLog();
}

void TF_ManutencaoBrincosDetalhe::moveSequencia(const char* rotina)
{
    // An empty list does nothing. Otherwise the current record is moved by ADIANTA_SEQUENCIA or
    // RETARDA_SEQUENCIA in a transaction, and the list reloads back onto it.
    if (cds_Brincos->IsEmpty())
        return;
    cds_Brincos->CheckBrowseMode();
    // Both rights are read again on the main connection before the move.
    contexto_.direitos = LeDireitosManutencao(shell::mainConnection());
    ExigeDireito(
        contexto_.direitos.visualiza && contexto_.direitos.reorganiza, QStringLiteral("alterar a sequência de abate"));
    // The id is kept so RecarregaRegistros relocates the moved record.
    id_registro_abate = cds_Brincos->FieldByName(QStringLiteral("ID_REGISTRO_ABATE"))->Value();
    emTransacao([&](db::Connection& c) {
        db::Query q(&c);
        q.setSql(QStringLiteral("SELECT VANTO_PEC_PKG_REGISTRO_ABATE.%1(:ID_REGISTRO_ABATE, :DATA, :CODIGO_EMPRESA,"
                                " :ID_LOTE_ABATE)")
                     .arg(QString::fromLatin1(rotina)));
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(id_registro_abate);
        q.param(QStringLiteral("DATA")).setValue(contexto_.data);
        q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(contexto_.empresa);
        q.param(QStringLiteral("ID_LOTE_ABATE"))
            .setValue(cds_Brincos->FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value());
        q.open();
    });
    RecarregaRegistros();
}

void TF_ManutencaoBrincosDetalhe::b_AdiantaSeqClick()
{
    moveSequencia("ADIANTA_SEQUENCIA");
}

void TF_ManutencaoBrincosDetalhe::b_RetardaSeqClick()
{
    moveSequencia("RETARDA_SEQUENCIA");
}

void TF_ManutencaoBrincosDetalhe::closeEvent(QCloseEvent* event)
{
    // Only a real change asks, so a tick alone closes silently. Yes posts the change and keeps the
    // window open if the post fails; No cancels the edit; Cancel keeps the window open.
    if (cds_Brincos->isEditing() && HouveAlteracao(*cds_Brincos)) {
        const int resposta = ui::Prompter::message(this, QStringLiteral(".:: Confirmação ::."),
            QStringLiteral("Dados não salvos!\nDeseja salvar os dados?"), ui::MessageKind::Confirmation,
            { ui::mrYes, ui::mrNo, ui::mrCancel });
        if (resposta == ui::mrYes) {
            try {
                cds_Brincos->Post();
            } catch (...) {
                event->ignore();
                ui::showException(this, std::current_exception());
                return;
            }
        } else if (resposta == ui::mrNo) {
            cds_Brincos->Cancel();
        } else {
            event->ignore();
            return;
        }
    }
    TCF_Single_Form7::closeEvent(event);
}

void TF_ManutencaoBrincosDetalhe::B_SairClick()
{
    // CheckBrowseMode settles a pending edit before close, so closeEvent normally finds nothing to
    // ask about.
    cds_Brincos->CheckBrowseMode();
    close();
}

} // namespace pistagem::stations::manutencao
