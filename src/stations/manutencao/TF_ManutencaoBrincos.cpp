/*
 * Lists one company's slaughter lots for a chosen day, opens a lot's records in a detail window,
 * and runs or undoes the day's slaughter-sequence reorganisation through database package
 * routines. The company combo and the date edit feed Main_QRY's parameters through
 * PassaParametroMainQry, which the filter panel also calls. Each search reopens the main dataset,
 * and its after-open hook checks for traced lots still open and shows or hides the reorganisation
 * buttons. The rights are read in FormShow before its first search, and read again inside
 * executaReorganizacao before any package call. The detail window gets a ContextoLote snapshot
 * built from the current row.
 */
#include "stations/manutencao/TF_ManutencaoBrincos.h"

#include "common/U_VANTO7.h"
#include "framework/TmqFiltro.h"
#include "platform/base/Error.h"
#include "platform/base/ErrorText.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSetProvider.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/GridPrinter.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "shell/GridStyleSheet.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "stations/kit/Transacao.h"
#include "stations/manutencao/TF_ManutencaoBrincoHistoricoSequencia.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

namespace pistagem::stations::manutencao {

PISTAGEM_FORM_ENTRY(ManutencaoBrincos)

namespace {

// Companies the user may see, each labelled with its code formatted by TO_CHAR with '09' followed
// by the company name. The list is ordered by that label, which begins with the code, so the combo
// lists companies by code text.
const char* const kSqlEmpresa
    = "SELECT CODIGO_EMPRESA, concat(TO_CHAR(CODIGO_EMPRESA,'09'), ' - ', RAZAO_SOCIAL) RAZAO_SOCIAL\n"
      "  FROM VANTO_FIS.EMPRESA\n"
      " WHERE VANTO.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1\n"
      " ORDER BY 2";

// One row per lot of the company's day, in slaughter sequence order. TOTAL_RECEBIDO sums only
// traced pen rows (RASTREADO = 1) and is null when the lot has none. ABATE_ENCERRADO is 1 only
// when both the closing date and the closing user are set. The LEFT JOIN keeps lots that have no
// slaughter destination, with SIGLA_PROCEDENCIA and UTILIZA_CRONOLOGIA then null.
const char* const kSqlLotes
    = "SELECT OC.CODIGO_EMPRESA, L.DATA,\n"
      "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(OC.ID_ORDEM_COMPRA_GADO), 1, 200) PROPRIEDADE_RURAL,\n"
      "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(OC.ID_ORDEM_COMPRA_GADO), 1, 200) PECUARISTA,\n"
      "       L.ID_LOTE_ABATE, L.SEQUENCIA, L.NUMERO_LOTE, L.ID_DESTINO_ABATE, OC.ID_ORDEM_COMPRA_GADO,\n"
      "       DA.SIGLA SIGLA_PROCEDENCIA, DA.UTILIZA_CRONOLOGIA,\n"
      "       (SELECT SUM(I.QUANTIDADE)\n"
      "          FROM VANTO_PEC.LOTE_ABATE_CURRAL LC\n"
      "          JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = LC.ID_ITEM_RECEBIMENTO_GADO\n"
      "         WHERE LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND LC.RASTREADO = 1) TOTAL_RECEBIDO,\n"
      "       CASE WHEN L.DATA_ENCERRAMENTO IS NOT NULL AND L.USUARIO_ENCERRAMENTO IS NOT NULL\n"
      "            THEN 1 ELSE 0 END ABATE_ENCERRADO\n"
      "  FROM VANTO_PEC.LOTE_ABATE L\n"
      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON L.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO\n"
      "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
      " WHERE OC.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND L.DATA = :DATA\n"
      " ORDER BY L.SEQUENCIA";

// Traced lots of the company's day whose slaughter is not closed. A
// transit document names no company here: the lot's order gives it.
const char* const kSqlVerificaAbate
    = "SELECT DISTINCT LO.ID_LOTE_ABATE\n"
      "  FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
      "  JOIN VANTO_PEC.LOTE_ABATE_CURRAL L ON L.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO\n"
      "   AND L.RASTREADO = 1\n"
      "  JOIN VANTO_PEC.GTA G ON G.ID_RECEBIMENTO_GADO = I.ID_RECEBIMENTO_GADO\n"
      "  JOIN VANTO_PEC.LOTE_ABATE LO ON LO.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
      "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO\n"
      " WHERE OC.DATA_ABATE = :DATA_ABATE\n"
      "   AND OC.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND LO.DATA_ENCERRAMENTO IS NULL";

// Gives at most one row, and only when some slaughter record of the company's day has a history
// entry marked REORGANIZAR_SEQUENCIA = 1. B_LocalizaClick enables the undo button only when that
// row comes back.
const char* const kSqlVerificaSequenciaOrganizada
    = "SELECT 1 POSSUI_REORGANIZACAO\n"
      "  FROM VANTO_PEC.REGISTRO_ABATE R\n"
      "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
      " WHERE R.CODIGO_EMPRESA = :EMPRESA\n"
      "   AND L.DATA = :DATA_ABATE\n"
      "   AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_SEQ_REGISTRO_ABATE H\n"
      "                WHERE H.ID_REGISTRO_ABATE = R.ID_REGISTRO_ABATE AND H.REORGANIZAR_SEQUENCIA = 1)\n"
      " LIMIT 1";

// Red and bold while it can be pressed; a disabled one is drawn grey like
// every disabled button, so that it does not look pressable.
QToolButton* botaoVermelho(QToolButton* b)
{
    b->setStyleSheet(QStringLiteral("QToolButton { color: red; font-weight: bold; }"
                                    " QToolButton:disabled { color: #a0a0a0; }"));
    return b;
}

} // namespace

TF_ManutencaoBrincos::TF_ManutencaoBrincos(QWidget* parent)
    : TCF_EntryGrid7(parent)
{
    setObjectName(QStringLiteral("F_ManutencaoBrincos"));
    setWindowTitle(QStringLiteral("Consulta de Pistagem"));
    // The base's new, delete and print buttons are hidden and its edit button becomes the detail
    // action. The three reorganisation buttons are added after their own divider, and
    // organizaBotoes puts the whole bar in order at show time.
    B_Altera->setText(QStringLiteral("&Detalhe"));
    B_Novo->hide();
    B_Exclui->hide();
    B_Print->hide();

    ToolButton1 = addToolDivider();
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    b_historicoReorganizacao = addToolButton(QStringLiteral("b_historicoReorganizacao"), QStringLiteral("&Histórico"),
        QStringLiteral("Lista os Históricos de Reorganização das Sequências"));
    b_Reorganizar = botaoVermelho(addToolButton(QStringLiteral("b_Reorganizar"),
        QStringLiteral("&Reorganizar Sequência de Abate"), QStringLiteral("Reorganizar Sequencia de Abate")));
    b_DesfazerReorganizacao = botaoVermelho(
        addToolButton(QStringLiteral("b_DesfazerReorganizacao"), QStringLiteral("D&esfazer Reorganização Sequência"),
            QStringLiteral("Desfaz a Reorganização da Sequencia de Abate")));
    // Each handler is bound to this instance's member; the sender passed on is the object that was
    // clicked.
    ui::setOnClick(B_Localiza, [this](QObject* s) { B_LocalizaClick(s); });
    ui::setOnClick(B_Altera, [this](QObject* s) { B_AlteraClick(s); });
    ui::setOnClick(b_Reorganizar, [this](QObject* s) { b_ReorganizarClick(s); });
    ui::setOnClick(b_DesfazerReorganizacao, [this](QObject* s) { b_DesfazerReorganizacaoClick(s); });
    ui::setOnClick(b_historicoReorganizacao, [this](QObject* s) { b_historicoReorganizacaoClick(s); });

    // All six queries share the global library's connection; without a global library they are
    // given none.
    db::Connection* conexao = shell::Global_Library ? shell::Global_Library->DBXConnection : nullptr;
    for (db::Query* q : { &Q_Empresa, &Q_VerificaPermissao, &Q_VerificaAbate, &Q_VerificaSequenciaOrganizada,
             &Q_ReorganizaSeq, &Q_DesfazerReorganizacaoSequencia })
        q->setConnection(conexao);
    Q_Empresa.setSql(QString::fromUtf8(kSqlEmpresa));
    // Companies reach the combo through a provider and client dataset pair, which FormShow closes
    // and reopens on every show.
    dsp_Empresa = new db::DataSetProvider(this);
    dsp_Empresa->setObjectName(QStringLiteral("dsp_Empresa"));
    dsp_Empresa->SetDataSet(&Q_Empresa);
    cds_Empresa = new db::ClientDataSet(this);
    cds_Empresa->setObjectName(QStringLiteral("cds_Empresa"));
    cds_Empresa->SetProvider(dsp_Empresa);
    Q_VerificaPermissao.setSql(QString::fromUtf8(kSqlVerificaPermissao));
    Q_VerificaAbate.setSql(QString::fromUtf8(kSqlVerificaAbate));
    Q_VerificaSequenciaOrganizada.setSql(QString::fromUtf8(kSqlVerificaSequenciaOrganizada));
    // The package routines write inside the transaction this screen opens
    // and commits.
    Q_ReorganizaSeq.setSql(
        QStringLiteral("SELECT VANTO_PEC_PKG_REGISTRO_ABATE.REORGANIZA_SEQUENCIA(:DATA, :CODIGO_EMPRESA)"));
    Q_DesfazerReorganizacaoSequencia.setSql(
        QStringLiteral("SELECT VANTO_PEC_PKG_REGISTRO_ABATE.DESFAZER_REORGANIZACAO_SEQ(:DATA, :CODIGO_EMPRESA)"));

    Main_QRY.setSql(QString::fromUtf8(kSqlLotes));
    // The parameter types are fixed once here. PassaParametroMainQry only sets values, and it
    // clears EMPRESA when no company is chosen.
    Main_QRY.param(QStringLiteral("EMPRESA")).setDataType(db::FieldType::Float);
    Main_QRY.param(QStringLiteral("DATA")).setDataType(db::FieldType::DateTime);

    Panel1 = new framework::TmqFiltro(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->MelquiorOptions.MainTable = Main_CDS;
    // The filter panel asks for the main query's parameters through OnParam, so the panel and
    // B_LocalizaClick fill them the same way.
    Panel1->OnParam = [this](framework::TmqFiltro*) { PassaParametroMainQry(); };
    auto* rotuloEmpresa = new QLabel(QStringLiteral("Empresa"));
    Panel1->addField(rotuloEmpresa);
    DBLookupComboBoxEmpresa = new QComboBox;
    DBLookupComboBoxEmpresa->setObjectName(QStringLiteral("DBLookupComboBoxEmpresa"));
    DBLookupComboBoxEmpresa->setMinimumWidth(320);
    Panel1->addField(DBLookupComboBoxEmpresa);
    auto* rotuloData = new QLabel(QStringLiteral("Data do Abate"));
    Panel1->addField(rotuloData);
    cxDateEditDataAbate = new QDateEdit;
    cxDateEditDataAbate->setObjectName(QStringLiteral("cxDateEditDataAbate"));
    cxDateEditDataAbate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    cxDateEditDataAbate->setCalendarPopup(true);
    Panel1->addField(cxDateEditDataAbate);
    formLayout()->addWidget(Panel1);
    // When a date edit is finished, the search runs again for the new date; the call goes through
    // ui::guarded.
    connect(cxDateEditDataAbate, &QDateEdit::editingFinished, this,
        [this] { ui::guarded(this, [this] { B_LocalizaClick(cxDateEditDataAbate); }); });

    cds_brincos = new ui::DataGrid(this);
    cds_brincos->setObjectName(QStringLiteral("cds_brincos"));
    cds_brincos->setDataSource(Main_DTS);
    cds_brincos->setEditable(false);
    const auto coluna
        = [](const char* campo, const char* titulo, int largura) { return ui::gridColumn(campo, titulo, largura); };
    cds_brincos->setColumns({ coluna("SEQUENCIA", "Sequência", 70), coluna("PECUARISTA", "Pecuarista", 280),
        coluna("PROPRIEDADE_RURAL", "Propriedade Rural", 280), coluna("ID_ORDEM_COMPRA_GADO", "OC", 80) });
    cds_brincos->horizontalHeader()->setStretchLastSection(true);
    formLayout()->addWidget(cds_brincos);
    // A double click opens the detail only while the detail button is enabled, and goes through
    // that button's own click.
    connect(cds_brincos, &QAbstractItemView::doubleClicked, this, [this] {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });
    PrintGrid->setGrid(cds_brincos);
    resize(820, 520);
}

void TF_ManutencaoBrincos::formCreate()
{
    TCF_EntryGrid7::formCreate();
    // The grid style is set after the base's formCreate, so it comes after anything the base
    // applies.
    cds_brincos->setGridStyle(shell::gridStyleOf(shell::defaultGridStyleSheet()));
}

void TF_ManutencaoBrincos::organizaBotoes()
{
    // The first divider, then the buttons left to right with nothing in
    // between; the base's other divider goes.
    auto* barra = qobject_cast<QHBoxLayout*>(ToolBar1->layout());
    // Collects the vertical-line frames placed directly under the toolbar, except this screen's
    // own divider ToolButton1.
    QList<QFrame*> divisores;
    for (QFrame* f : ToolBar1->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly))
        if (f != ToolButton1 && f->frameShape() == QFrame::VLine)
            divisores << f;
    QList<QWidget*> ordem;
    // The first base divider is kept and leads the row; every other base divider is hidden.
    if (!divisores.isEmpty())
        ordem << divisores.takeFirst();
    for (QFrame* f : divisores)
        f->hide();
    ordem << B_Altera << B_Localiza << B_Sair << ToolButton1 << b_historicoReorganizacao << b_Reorganizar
          << b_DesfazerReorganizacao;
    // Each widget is removed and reinserted at index i, so the listed order holds from the left.
    // For example, B_Altera ends at index 1 when a base divider leads, or at 0 when there is none.
    for (int i = 0; i < ordem.size(); ++i) {
        barra->removeWidget(ordem[i]);
        barra->insertWidget(i, ordem[i]);
    }
}

void TF_ManutencaoBrincos::FormShow(QObject* sender)
{
    TCF_EntryGrid7::FormShow(sender);
    organizaBotoes();
    // The date goes back to today on every show, before the company list is read.
    cxDateEditDataAbate->setDate(QDate::currentDate());
    // Closing first makes Open read the companies again instead of keeping an earlier result.
    cds_Empresa->Close();
    cds_Empresa->Open();
    DBLookupComboBoxEmpresa->clear();
    ui::addLookupItems(
        DBLookupComboBoxEmpresa, cds_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"));
    const QVariant atual = common::RetornaEmpresaAtual();
    // The combo starts on the current company when the list holds it. Otherwise, or when there is
    // no current company, index -1 leaves no company chosen and empresa() returns null. If several
    // items share the code, the last one wins.
    int indice = -1;
    for (int i = 0; i < DBLookupComboBoxEmpresa->count(); ++i)
        if (!atual.isNull() && DBLookupComboBoxEmpresa->itemData(i).toLongLong() == atual.toLongLong())
            indice = i;
    DBLookupComboBoxEmpresa->setCurrentIndex(indice);
    // The rights come before the first search, so that the buttons follow
    // them (and the open-lot rule) from the start.
    direitos = LeDireitosManutencao(Q_VerificaPermissao);
    Permitido = direitos.visualiza;
    // The first search runs with these rights in place; its after-open hook then sets the
    // reorganisation buttons.
    B_LocalizaClick(this);
}

QVariant TF_ManutencaoBrincos::empresa() const
{
    // Index -1 (no company) gives a null QVariant, and PassaParametroMainQry and Main_CDSAfterOpen
    // test for that null.
    return DBLookupComboBoxEmpresa->currentIndex() < 0 ? QVariant() : DBLookupComboBoxEmpresa->currentData();
}

QDate TF_ManutencaoBrincos::dataAbate() const
{
    return cxDateEditDataAbate->date();
}

QString TF_ManutencaoBrincos::razaoSocial() const
{
    return DBLookupComboBoxEmpresa->currentText();
}

// With no company, EMPRESA is cleared. The lot query's OC.CODIGO_EMPRESA = :EMPRESA then matches
// no row, so the grid comes up empty.
void TF_ManutencaoBrincos::PassaParametroMainQry()
{
    const QVariant e = empresa();
    if (e.isNull())
        Main_QRY.param(QStringLiteral("EMPRESA")).clear();
    else
        Main_QRY.param(QStringLiteral("EMPRESA")).setAsFloat(e.toDouble());
    Main_QRY.param(QStringLiteral("DATA")).setValue(dataAbate());
}

// Reopening the lot list fires Main_CDSAfterOpen, which sets the buttons' visibility. After that,
// the code asks whether the company's day holds a reorganisation that can be undone.
void TF_ManutencaoBrincos::B_LocalizaClick(QObject*)
{
    Main_CDS->Close();
    PassaParametroMainQry();
    Main_CDS->Open();
    Q_VerificaSequenciaOrganizada.close();
    Q_VerificaSequenciaOrganizada.param(QStringLiteral("EMPRESA")).setValue(empresa());
    Q_VerificaSequenciaOrganizada.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate());
    Q_VerificaSequenciaOrganizada.open();
    // Undo is enabled only when the check returned its row with POSSUI_REORGANIZACAO = 1.
    // Visibility is a separate matter, set by atualizaBotoesReorganizacao during the Open above.
    b_DesfazerReorganizacao->setEnabled(!Q_VerificaSequenciaOrganizada.isEmpty()
        && Q_VerificaSequenciaOrganizada.value(QStringLiteral("POSSUI_REORGANIZACAO")).toInt() == 1);
}

// Any row means a traced lot of the chosen date is still open. The company is taken from the
// combo, not from a parameter.
bool TF_ManutencaoBrincos::existeLoteAberto(const QDate& data)
{
    Q_VerificaAbate.close();
    Q_VerificaAbate.param(QStringLiteral("DATA_ABATE")).setValue(data);
    Q_VerificaAbate.param(QStringLiteral("EMPRESA")).setValue(empresa());
    Q_VerificaAbate.open();
    return !Q_VerificaAbate.isEmpty();
}

void TF_ManutencaoBrincos::atualizaBotoesReorganizacao(bool loteAberto)
{
    // Both red buttons show only when no lot is open, the user may view and the user holds the
    // reorganise right. For example, viewing allowed with one open lot hides both.
    const bool visivel = !loteAberto && Permitido && direitos.reorganiza;
    b_Reorganizar->setVisible(visivel);
    b_DesfazerReorganizacao->setVisible(visivel);
}

void TF_ManutencaoBrincos::Main_CDSAfterOpen(db::ClientDataSet& ds)
{
    TCF_EntryGrid7::Main_CDSAfterOpen(ds);
    // With no company there is nothing to check, and the buttons follow the rights alone.
    if (empresa().isNull()) {
        atualizaBotoesReorganizacao(false);
        return;
    }
    const QDate data = dataAbate();
    const bool aberto = existeLoteAberto(data);
    atualizaBotoesReorganizacao(aberto);
    // The open-lot warning appears after every search that finds an open lot, including the one
    // FormShow runs and each finished date edit.
    if (aberto)
        ui::Prompter::warning(this,
            QStringLiteral("Ainda não terminou o abate dos animais rastreados nesta data (%1) !")
                .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
}

void TF_ManutencaoBrincos::executaReorganizacao(
    db::Query& bloco, const QString& pergunta, const std::function<QString(qint64)>& resultado)
{
    // The date is taken before the question, so the confirmed text and the routine use the same
    // day even if the date edit changes meanwhile.
    const QDate data = dataAbate();
    if (!ui::Prompter::confirm(this, pergunta + data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("?")))
        return;
    db::Connection& conexao = shell::mainConnection();
    qint64 registros = 0;
    try {
        // Rights and open lots are checked again after the question, because both may have changed
        // since the last search. A failure here goes to the catch below, and no package routine
        // runs.
        direitos = LeDireitosManutencao(Q_VerificaPermissao);
        Permitido = direitos.visualiza;
        ExigeDireito(Permitido && direitos.reorganiza, QStringLiteral("reorganizar a sequência de abate"));
        if (existeLoteAberto(data))
            throw Error(QStringLiteral("Ainda não terminou o abate dos animais rastreados nesta data (%1) !")
                            .arg(data.toString(QStringLiteral("dd/MM/yyyy"))));
        // The routine runs inside kit::emTransacao on the main connection. Its first result column
        // is read as the number of records, or 0 when it returns no row.
        kit::emTransacao(conexao, objectName(), [&] {
            bloco.close();
            bloco.param(QStringLiteral("DATA")).setValue(data);
            bloco.param(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa().toDouble());
            bloco.open();
            registros = bloco.isEmpty() ? 0 : bloco.field(0).value().toLongLong();
            bloco.close();
        });
    } catch (const std::exception& e) {
        // When the rights just read no longer allow reorganising, both buttons are hidden, because
        // passing true hides them whatever the rights are.
        if (!(Permitido && direitos.reorganiza))
            atualizaBotoesReorganizacao(true);
        ui::Prompter::warning(this, QStringLiteral("Erro:") + messageOf(e));
        return;
    }
    // The message comes from the caller's callback, given the count the routine returned.
    ui::Prompter::warning(this, resultado(registros));
}

void TF_ManutencaoBrincos::b_ReorganizarClick(QObject*)
{
    // Reorganising shows a fixed message and ignores the count.
    executaReorganizacao(Q_ReorganizaSeq, QStringLiteral("Deseja reorganizar toda a sequência de abate do dia: "),
        [](qint64) { return QStringLiteral("Sequência organizada com sucesso!"); });
}

void TF_ManutencaoBrincos::b_DesfazerReorganizacaoClick(QObject*)
{
    // The package says how many records the undone reorganisations had
    // renumbered: none means there was nothing to undo.
    const QString dia = dataAbate().toString(QStringLiteral("dd/MM/yyyy"));
    executaReorganizacao(Q_DesfazerReorganizacaoSequencia,
        QStringLiteral("Deseja Desfazer a reorganização de toda a sequência do abate do dia: "),
        [dia](qint64 registros) {
            if (registros == 0)
                return QStringLiteral("Não há reorganização da sequência de abate a desfazer nesta data (%1) !")
                    .arg(dia);
            return QStringLiteral("Reorganização desfeita com Sucesso!\r%1 registro(s) de abate voltaram à sequência "
                                  "anterior à reorganização.")
                .arg(registros);
        });
}

void TF_ManutencaoBrincos::b_historicoReorganizacaoClick(QObject*)
{
    // The history window is built on the stack with the list's company, company name and date, and
    // runs through execWindow before it is destroyed here.
    TF_ManutencaoBrincoHistoricoSequencia historico(empresa(), razaoSocial(), dataAbate(), this);
    historico.formCreate();
    ui::Prompter::execWindow(historico);
}

ContextoLote TF_ManutencaoBrincos::contextoLote() const
{
    // Company, date and rights always come from the list. The lot fields stay null or empty when
    // the main dataset is closed or empty.
    ContextoLote c;
    c.empresa = empresa();
    c.data = dataAbate();
    c.direitos = direitos;
    if (Main_CDS->Active() && !Main_CDS->IsEmpty()) {
        c.idLoteAbate = Main_CDS->FieldByName(QStringLiteral("ID_LOTE_ABATE"))->Value();
        c.idDestinoAbate = Main_CDS->FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->Value();
        c.sequencia = Main_CDS->FieldByName(QStringLiteral("SEQUENCIA"))->AsString();
        c.pecuarista = Main_CDS->FieldByName(QStringLiteral("PECUARISTA"))->AsString();
        c.propriedadeRural = Main_CDS->FieldByName(QStringLiteral("PROPRIEDADE_RURAL"))->AsString();
    }
    return c;
}

void TF_ManutencaoBrincos::B_AlteraClick(QObject*)
{
    // Without a current lot there is nothing to open.
    if (!Main_CDS->Active() || Main_CDS->IsEmpty())
        return;
    // The detail gets this list's company, date, lot and rights now: a list
    // opened meanwhile changes nothing of it.
    auto* detalhe = new TF_ManutencaoBrincosDetalhe(contextoLote(), shell::applicationWindow());
    // The window is parented to the application window but flagged as a top-level window of its
    // own.
    detalhe->setWindowFlag(Qt::Window, true);
    // The global pointer is a QPointer, so it reads null once this window has been deleted.
    F_ManutencaoBrincosDetalhe = detalhe;
    // The guard deletes the window on both the normal path and the exception path. Because it is a
    // QPointer, the delete does nothing if the window is already gone.
    QPointer<TF_ManutencaoBrincosDetalhe> guarda(detalhe);
    try {
        detalhe->formCreate();
        ui::Prompter::execWindow(*detalhe);
    } catch (...) {
        delete guarda.data();
        throw;
    }
    delete guarda.data();
}

} // namespace pistagem::stations::manutencao
