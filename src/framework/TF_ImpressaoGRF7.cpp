/*
 * Lists the GRF packages with a tick column, and the layouts chosen through key 99 of
 * VANTO.CLAUSULA_IN; on show it ticks the packages linked to those layouts. Arquivos writes the
 * ticked package ids under key 1 of the same table, loads their files into GrfItens and opens the
 * send form with the port read from the port file. Porta opens the port choice that writes that
 * file. Sair clears key 99 after the base handler closes the form. The two keys of CLAUSULA_IN are
 * the state the queries share, so they must be filled before those queries open.
 */
#include "framework/TF_ImpressaoGRF7.h"

#include "common/PortFile.h"
#include "common/U_VANTO7.h"
#include "framework/TF_ImpressaoGRF7_Enviar.h"
#include "framework/TF_PortaImpressao7.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TableItems.h"
#include "shell/TGlobal_Library.h"

#include <QAction>
#include <QBoxLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace pistagem::framework {

// Null whenever no form is alive, because the QPointer clears itself when the object is destroyed.
QPointer<TF_ImpressaoGRF7> F_ImpressaoGRF7;

namespace {

// The grids are read-only and select whole rows; the tick column gets its own checkable items.
QTableWidget* novaGrade(QWidget* parent, const QString& name, const QStringList& titulos)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setColumnCount(titulos.size());
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

TF_ImpressaoGRF7::TF_ImpressaoGRF7(QWidget* parent)
    : TCF_Single_Form7(parent)
    , Q_Grf(&shell::mainConnection())
    , Q_ExpGRF(&shell::mainConnection())
    , Q_Layout(&shell::mainConnection())
    , Q_GrfItem(&shell::mainConnection())
{
    setObjectName(QStringLiteral("F_ImpressaoGRF7"));
    setWindowTitle(QStringLiteral("Impressão Etiquetas GRF"));
    resize(560, 420);

    btnConfirmar = addToolButton(
        QStringLiteral("btnConfirmar"), QStringLiteral("&Arquivos"), QStringLiteral("Envia .GRF para a Impressora"));
    btnPorta = addToolButton(QStringLiteral("btnPorta"), QStringLiteral("&Porta"), QStringLiteral("Porta Impressora"));
    // The form's own "&Sair" item answers to Esc.
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* tsPacotes = new QWidget;
    tsPacotes->setObjectName(QStringLiteral("tsPacotes"));
    auto* lp = new QVBoxLayout(tsPacotes);
    grdPacotes = novaGrade(tsPacotes, QStringLiteral("grdPacotes"),
        { QString(), QStringLiteral("Código Pacote"), QStringLiteral("Descrição Pacote") });
    lp->addWidget(grdPacotes);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](const QString& name, const QString& hint) {
        auto* b = new QToolButton(tsPacotes);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setText(hint);
        botoes->addWidget(b);
        return b;
    };
    btnInverter = botao(QStringLiteral("btnInverter"), QStringLiteral("Inverter Seleção"));
    btnDesmarcar = botao(QStringLiteral("btnDesmarcar"), QStringLiteral("Desmarcar Todos"));
    btnSelecionar = botao(QStringLiteral("btnSelecionar"), QStringLiteral("Selecionar Todos"));
    botoes->addStretch();
    lp->addLayout(botoes);
    PageControl1->addTab(tsPacotes, QStringLiteral("Pacotes"));

    auto* tsLayouts = new QWidget;
    tsLayouts->setObjectName(QStringLiteral("tsLayouts"));
    auto* ll = new QVBoxLayout(tsLayouts);
    grdLayouts
        = novaGrade(tsLayouts, QStringLiteral("grdLayouts"), { QStringLiteral("Código"), QStringLiteral("Descrição") });
    ll->addWidget(grdLayouts);
    PageControl1->addTab(tsLayouts, QStringLiteral("Layouts Utilizados"));
    formLayout()->addWidget(PageControl1);

    // Every package comes back unticked, and FormShow ticks the linked ones afterwards.
    Q_Grf.sql() << QStringLiteral("SELECT 0 SELECIONADO, P.* ") << QStringLiteral("  FROM VANTO_PCP.PACOTE_GRF P ")
                << QStringLiteral(" ORDER BY P.ID_PACOTE_GRF ");
    // A package linked to several of the layouts is listed once, so that
    // every linked package is ticked.
    Q_ExpGRF.sql() << QStringLiteral("SELECT DISTINCT EXG.ID_PACOTE_GRF ")
                   << QStringLiteral("  FROM VANTO_VEN.LAYOUT_EXP_GRF EXG ")
                   << QStringLiteral(
                          " WHERE EXG.ID_LAYOUT_EXP IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 99) ")
                   << QStringLiteral(" ORDER BY EXG.ID_PACOTE_GRF ");
    Q_Layout.sql() << QStringLiteral("SELECT LE.ID_LAYOUT_EXP, LE.DESCRICAO ")
                   << QStringLiteral("  FROM VANTO_VEN.LAYOUT_EXP LE ")
                   << QStringLiteral(
                          " WHERE LE.ID_LAYOUT_EXP IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 99) ")
                   << QStringLiteral(" ORDER BY LE.ID_LAYOUT_EXP ");
    // Every file starts selected.
    Q_GrfItem.sql() << QStringLiteral("SELECT 1 SELECIONADO, ") << QStringLiteral("       G.ID_ARQUIVOS_GRF, ")
                    << QStringLiteral("       g.nome_arquivo, ") << QStringLiteral("       RPAD(' ', 254) status, ")
                    << QStringLiteral("       P.DESCRICAO DESCRICAO_PACOTE ")
                    << QStringLiteral("  FROM VANTO_PCP.ARQUIVOS_GRF G ")
                    << QStringLiteral("  JOIN VANTO_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF ")
                    << QStringLiteral(
                           " WHERE G.ID_PACOTE_GRF IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 1) ")
                    << QStringLiteral(" ORDER BY P.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF ");

    ui::setOnClick(btnConfirmar, [this](QObject* s) { btnConfirmarClick(s); });
    ui::setOnClick(btnPorta, [this](QObject* s) { btnPortaClick(s); });
    // "&Sair" keeps the base form's handler and clears the caller's key.
    ui::setOnClick(B_Sair, [this, sair = ui::onClick(B_Sair)](QObject* s) {
        if (sair)
            sair(s);
        SairClick(s);
    });
    ui::setOnClick(btnSelecionar, [this](QObject*) { SelecionarTodos(); });
    ui::setOnClick(btnDesmarcar, [this](QObject*) { DesmarcarTodos(); });
    ui::setOnClick(btnInverter, [this](QObject*) { InverterSelecao(); });
}

TF_ImpressaoGRF7::~TF_ImpressaoGRF7() = default;

int TF_ImpressaoGRF7::pacoteCount() const
{
    return grdPacotes->rowCount();
}

int TF_ImpressaoGRF7::pacoteSelecionado(int row) const
{
    // row must be one that carregaPacotes filled, since item(row, 0) has to exist. Returns 1 for
    // ticked and 0 otherwise.
    return grdPacotes->item(row, 0)->checkState() == Qt::Checked ? 1 : 0;
}

void TF_ImpressaoGRF7::setPacoteSelecionado(int row, int value)
{
    // Any value other than 1 unticks the row.
    grdPacotes->item(row, 0)->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
}

void TF_ImpressaoGRF7::carregaPacotes()
{
    Q_Grf.open();
    // Clearing first discards the items of an earlier load before the grid is resized.
    grdPacotes->setRowCount(0);
    grdPacotes->setRowCount(Q_Grf.recordCount());
    int row = 0;
    for (Q_Grf.first(); !Q_Grf.eof(); Q_Grf.next(), ++row) {
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(
            Q_Grf.fieldByName(QStringLiteral("SELECIONADO")).asInteger() == 1 ? Qt::Checked : Qt::Unchecked);
        grdPacotes->setItem(row, 0, tick);
        auto* id = ui::readOnlyItem(Q_Grf.fieldByName(QStringLiteral("ID_PACOTE_GRF")).asString());
        // The raw id is kept beside its text, so btnConfirmarClick sends the database value and
        // not the displayed string.
        id->setData(Qt::UserRole, Q_Grf.value(QStringLiteral("ID_PACOTE_GRF")));
        grdPacotes->setItem(row, 1, id);
        grdPacotes->setItem(row, 2, ui::readOnlyItem(Q_Grf.fieldByName(QStringLiteral("DESCRICAO")).asString()));
    }
}

void TF_ImpressaoGRF7::carregaLayouts()
{
    Q_Layout.open();
    grdLayouts->setRowCount(0);
    grdLayouts->setRowCount(Q_Layout.recordCount());
    int row = 0;
    for (Q_Layout.first(); !Q_Layout.eof(); Q_Layout.next(), ++row) {
        // Columns are taken by position: 0 is ID_LAYOUT_EXP and 1 is DESCRICAO.
        grdLayouts->setItem(row, 0, ui::readOnlyItem(Q_Layout.field(0).asString()));
        grdLayouts->setItem(row, 1, ui::readOnlyItem(Q_Layout.field(1).asString()));
    }
}

void TF_ImpressaoGRF7::FormShow(QObject*)
{
    // "&Arquivos", "&Porta", then "&Sair", from the left.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout())) {
        int i = 0;
        for (QWidget* b :
            { static_cast<QWidget*>(btnConfirmar), static_cast<QWidget*>(btnPorta), static_cast<QWidget*>(B_Sair) }) {
            // The base constructor added B_Sair before these two buttons; removing each one and
            // reinserting it at 0, 1 and 2 puts them in the order above.
            barra->removeWidget(b);
            barra->insertWidget(i++, b);
        }
    }
    carregaPacotes();
    carregaLayouts();
    // Without packages there is nothing to send, so Arquivos stays disabled.
    btnConfirmar->setEnabled(pacoteCount() > 0);

    // Walk packages and linked packages together, both in id order.
    Q_ExpGRF.open();
    Q_ExpGRF.first();
    // A merge of two lists in id order, in which the linked cursor moves on only at a match.
    // Example with packages 1, 2, 3, 5 and linked 2, 5: the rows for 2 and 5 are ticked, and after
    // 5 the linked list ends the walk.
    for (int row = 0; row < pacoteCount(); ++row) {
        if (Q_ExpGRF.eof())
            break;
        const QString id = grdPacotes->item(row, 1)->text();
        // Both sides are compared as text from asString, so the ids must be formatted alike.
        if (id == Q_ExpGRF.field(0).asString()) {
            setPacoteSelecionado(row, 1);
            Q_ExpGRF.next();
        }
    }
    if (pacoteCount() > 0)
        grdPacotes->setCurrentCell(0, 0);
    PageControl1->setCurrentIndex(0);
}

void TF_ImpressaoGRF7::SelecionarTodos()
{
    for (int r = 0; r < pacoteCount(); ++r)
        setPacoteSelecionado(r, 1);
}

void TF_ImpressaoGRF7::DesmarcarTodos()
{
    for (int r = 0; r < pacoteCount(); ++r)
        setPacoteSelecionado(r, 0);
}

void TF_ImpressaoGRF7::InverterSelecao()
{
    // Each row flips on its own.
    for (int r = 0; r < pacoteCount(); ++r)
        setPacoteSelecionado(r, pacoteSelecionado(r) == 0 ? 1 : 0);
}

void TF_ImpressaoGRF7::reabreGrfItem()
{
    Q_GrfItem.open();
    // Rebuilt from scratch each time, so GrfItens holds only the files of the packages now under
    // key 1.
    GrfItens.clear();
    for (Q_GrfItem.first(); !Q_GrfItem.eof(); Q_GrfItem.next()) {
        TArquivoGrf a;
        a.SELECIONADO = static_cast<int>(Q_GrfItem.fieldByName(QStringLiteral("SELECIONADO")).asInteger());
        a.ID_ARQUIVOS_GRF = Q_GrfItem.value(QStringLiteral("ID_ARQUIVOS_GRF"));
        a.NOME_ARQUIVO = Q_GrfItem.fieldByName(QStringLiteral("NOME_ARQUIVO")).asString();
        // The column's blanks only reserve the width of the status text.
        a.STATUS = Q_GrfItem.fieldByName(QStringLiteral("STATUS")).asString().trimmed();
        a.DESCRICAO_PACOTE = Q_GrfItem.fieldByName(QStringLiteral("DESCRICAO_PACOTE")).asString();
        GrfItens << a;
    }
}

void TF_ImpressaoGRF7::btnConfirmarClick(QObject*)
{
    // Cleared first, even when the port check then fails, so ids from an earlier run never remain
    // under key 1.
    common::LimpaClausulaIn(1);
    if (!common::PortFile::exists()) {
        ui::Prompter::error(this, QStringLiteral("A porta de impressão não foi selecionada!"));
        return;
    }
    const QString porta = common::PortFile::read();
    for (int r = 0; r < pacoteCount(); ++r)
        if (pacoteSelecionado(r) == 1)
            common::InsereClausulaIn(1, QVariant(grdPacotes->item(r, 1)->data(Qt::UserRole).toDouble()));
    if (pacoteCount() > 0)
        grdPacotes->setCurrentCell(0, 0);
    reabreGrfItem();
    // Empty when no package is ticked or when the ticked ones have no files.
    if (GrfItens.isEmpty()) {
        ui::Prompter::warning(this, QStringLiteral("É Necessário selecionar ao menos um pacote com arquivo!"));
        return;
    }
    TF_ImpressaoGRF7_Enviar enviar(this);
    // The port is set before formCreate, which the creator has to call because the base form
    // leaves creation code to whoever creates the form.
    enviar.sPorta = porta;
    enviar.formCreate();
    // Modal; the send form lives on the stack and goes away when the call returns.
    ui::Prompter::exec(enviar);
}

void TF_ImpressaoGRF7::btnPortaClick(QObject*)
{
    // The port choice writes the port file that "&Arquivos" reads.
    TF_PortaImpressao7 porta(this);
    // formCreate runs explicitly, because the base form leaves creation code to the creator.
    porta.formCreate();
    ui::Prompter::exec(porta);
}

void TF_ImpressaoGRF7::SairClick(QObject*)
{
    // Clears the layout list that the caller put under key 99.
    common::LimpaClausulaIn(99);
}

} // namespace pistagem::framework
