/*
 * Runs the resident report search dialog, which returns one key or, with multiple selection, the
 * keys of the ticked rows. Its behaviour comes from parametrosPesquisa, which the caller fills
 * before Open. The record is reset after a confirmation, an error, or any close other than OK.
 * Open builds the statement from the record, opens it once to learn the columns, fills the column
 * list and runs the dialog, and FormShow runs a first search at once. Each search rebuilds the
 * statement, adds the condition and, when the active panel shows, a filter on the active column,
 * then reopens the data set.
 */
#include "framework/search/TF_PesquisaGlobal7Report.h"

#include "platform/base/Error.h"
#include "platform/base/ErrorText.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Prompter.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::framework {

QPointer<TF_PesquisaGlobal7Report> F_PesquisaGlobal7Report;

// The resident dialog lives from the module's start to its exit.
PISTAGEM_RESIDENT(2, (&shell::createResident<TF_PesquisaGlobal7Report, &F_PesquisaGlobal7Report>),
    (&shell::destroyResident<TF_PesquisaGlobal7Report, &F_PesquisaGlobal7Report>));

namespace {
// The count of visible columns allowed; the active column and the SEL column, when present, come
// on top of it.
constexpr int kColunasVisiveis = 9;

} // namespace

TF_PesquisaGlobal7Report::TF_PesquisaGlobal7Report(QWidget* owner)
    : PesquisaDialogo(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal7Report"));
    criaDadosPrincipais(query, dspMain, cdsMain, DataSource1);
    cdsMain->SetLogChanges(false); // ticks live in the list only

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto* al = new QHBoxLayout(pnlAtivo);
    al->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(QStringLiteral("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(QStringLiteral("Inativos"), pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    al->addWidget(chkAtivos);
    al->addWidget(chkInativos);
    layoutBarra_->insertWidget(layoutBarra_->indexOf(Word_Search) + 1, pnlAtivo);

    cxGrid1DBTableView1 = criaGradeCx(DataSource1);
    cxGrid1 = cxGrid1DBTableView1->parentWidget();
    QPalette pal = cxGrid1DBTableView1->palette();
    pal.setColor(QPalette::Highlight, QColor(10, 36, 106));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    cxGrid1DBTableView1->setPalette(pal);
    // Text colour is chosen per row: red where linhaInativa says the row is inactive, black
    // otherwise.
    DataSource1->setRowColors([this](const db::ClientDataSet&, int row) {
        ui::RowColors c;
        c.text = linhaInativa(row) ? QColor(Qt::red) : QColor(Qt::black);
        return c;
    });

    pnlMultiplasSelecao = new QWidget(this);
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto* ml = new QHBoxLayout(pnlMultiplasSelecao);
    const BotoesMarca marca = criaBotoesMarca(pnlMultiplasSelecao);
    b_SelecionarTodos = marca.todos;
    b_DesmarcarTodos = marca.nenhum;
    b_InverterSelecao = marca.inverte;
    for (QToolButton* b : { b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao })
        ml->addWidget(b);
    ml->addStretch();
    layoutPrincipal_->addWidget(pnlMultiplasSelecao);
    resize(640, 420);

    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this,
        [this] { protege([this] { cxGrid1DBTableView1DblClick(); }); });
    connect(chkAtivos, &QCheckBox::clicked, this, [this] { protege([this] { chkAtivosClick(); }); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { protege([this] { chkInativosClick(); }); });
    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { protege([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { protege([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { protege([this] { b_InverterSelecaoClick(); }); });
    instalaTeclas();
    // The record starts at its defaults before any caller fills it.
    parametrosPesquisa.reset();
}

TF_PesquisaGlobal7Report::~TF_PesquisaGlobal7Report()
{
    cdsMain->Close();
    delete query;
}

db::Field* TF_PesquisaGlobal7Report::campoSel() const
{
    // The tick column is looked up only with multiple selection; otherwise no column serves as
    // SEL.
    return parametrosPesquisa.utilizaMultiplasSelecao ? cdsMain->FindField(QStringLiteral("SEL")) : nullptr;
}

db::Field* TF_PesquisaGlobal7Report::campoAtivo() const
{
    // An empty active-column name gives no active column, and a name the result lacks gives null
    // from FindField.
    return parametrosPesquisa.nomeCampoAtivo.isEmpty() ? nullptr
                                                       : cdsMain->FindField(parametrosPesquisa.nomeCampoAtivo);
}

void TF_PesquisaGlobal7Report::montaComando()
{
    query->setConnection(&shell::mainConnection());
    // The statement is rebuilt from the caller's SQL on each search, so conditions and active
    // filters from an earlier search never pile up.
    query->sql()
        = PesquisaSql::envolve(parametrosPesquisa.Sql, QStringLiteral("SELECT T.*  FROM ("), QStringLiteral(") T "));
    query->bind(parametrosPesquisa.Parametros);
}

void TF_PesquisaGlobal7Report::abre()
{
    cdsMain->Close();
    cdsMain->Open();
}

std::optional<QStringList> TF_PesquisaGlobal7Report::Open()
{
    std::optional<QStringList> result;
    erroExibicao_.clear();
    try {
        const bool multipla = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        // When no active column is named, a statement that holds ATIVO anywhere, in any letter
        // case, gets the column ATIVO; for example, "select ativo, nome from x" shows the active
        // panel.
        if (parametrosPesquisa.nomeCampoAtivo.isEmpty() && parametrosPesquisa.Sql.toUpper().contains("ATIVO"))
            parametrosPesquisa.nomeCampoAtivo = QStringLiteral("ATIVO");
        pnlAtivo->setVisible(!parametrosPesquisa.nomeCampoAtivo.isEmpty());

        montaComando();
        abre();
        mostraBarraPesquisa(true);

        db::Field* ativo = campoAtivo();
        db::Field* sel = campoSel();
        // With both an active and a SEL column, up to 11 fields are allowed; the message counts
        // only the other columns.
        const int limite = kColunasVisiveis + (ativo ? 1 : 0) + (sel ? 1 : 0);
        if (cdsMain->FieldCount() > limite)
            throw Error(QStringLiteral("A pesquisa mostra no máximo %1 colunas; o comando tem %2.")
                            .arg(kColunasVisiveis)
                            .arg(cdsMain->FieldCount() - (ativo ? 1 : 0) - (sel ? 1 : 0)));
        ComboBox1->clear();
        for (int i = 0; i < cdsMain->FieldCount(); ++i) {
            db::Field* f = cdsMain->Fields(i);
            // The active column is hidden from the grid and, like a column named SEL, left out of
            // the search column list.
            f->SetVisible(f != ativo);
            if (f != ativo && f->FieldName().compare(QLatin1String("SEL"), Qt::CaseInsensitive) != 0)
                ComboBox1->addItem(f->FieldName());
        }
        mostraColunas(DataSource1, cxGrid1DBTableView1, sel, ativo);
        // Up to three searchable columns share the grid's width; with more, each is sized to its
        // contents.
        if (ComboBox1->count() > 3)
            cxGrid1DBTableView1->resizeColumnsToContents();
        else
            cxGrid1DBTableView1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // Both values are read 1-based from variants; a value that reads as no number gives 0, so
        // index -1 selects no column.
        ComboBox1->setCurrentIndex(parametrosPesquisa.DefaultField.toInt() - 1);
        selecionaOperador(parametrosPesquisa.DefaultOperator.toInt());
        Tag = 1;

        const int r = ui::Prompter::exec(*this);
        // An error in the first search, run from FormShow, closes the dialog and is raised here,
        // so it reaches the same handler as any other error.
        if (!erroExibicao_.isEmpty())
            throw Error(erroExibicao_);
        if (r == ui::mrOk) {
            result = colhe(parametrosPesquisa.ResultField.toInt());
            // After a confirmation the record returns to its defaults; a cancel was already reset
            // in done.
            parametrosPesquisa.reset();
        }
        cdsMain->Close();
    } catch (const Abort&) {
        // Abort ends the open quietly, with no message and no result.
        parametrosPesquisa.reset();
        cdsMain->Close();
    } catch (const std::exception& e) {
        // Unlike a plain "no list", the caller's user learns why.
        parametrosPesquisa.reset();
        cdsMain->Close();
        ui::Prompter::error(this, messageOf(e));
        result.reset();
    }
    return result;
}

QStringList TF_PesquisaGlobal7Report::colhe(int resultField) const
{
    if (!cdsMain->Active() || cdsMain->IsEmpty())
        return {};
    db::Field* sel = campoSel();
    QList<db::Field*> dados;
    for (int i = 0; i < cdsMain->FieldCount(); ++i)
        if (cdsMain->Fields(i) != sel)
            dados << cdsMain->Fields(i);
    // Positions skip the SEL column: with columns SEL, CODIGO, NOME, resultField 1 is CODIGO.
    if (resultField < 1 || resultField > dados.size())
        throw Error(QStringLiteral("Coluna de resultado %1 não existe na pesquisa.").arg(resultField));
    db::Field* campo = dados[resultField - 1];
    if (!sel)
        return { textoChave(campo) };
    // A single row counts as chosen even when it is not ticked.
    if (cdsMain->RecordCount() == 1) {
        cdsMain->First();
        return { textoChave(campo) };
    }
    return chavesMarcadas(cdsMain, sel, campo);
}

void TF_PesquisaGlobal7Report::showEvent(QShowEvent* event)
{
    PesquisaDialogo::showEvent(event);
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TF_PesquisaGlobal7Report::FormShow()
{
    // Each show starts with only Ativos ticked, whatever the last use left.
    vAtualizandoCheck = false;
    chkAtivos->setChecked(true);
    chkInativos->setChecked(false);
    focaInicio(true);
    try {
        // The first search may confirm at once (one row) or raise Abort (several rows), which only
        // leaves the list shown. Any other error is kept and the dialog cancelled, as a timer call
        // has no caller to receive it.
        B_LocalizaClick();
    } catch (const Abort&) {
    } catch (const std::exception& e) {
        erroExibicao_ = messageOf(e);
        done(ui::mrCancel);
    }
}

void TF_PesquisaGlobal7Report::B_LocalizaClick()
{
    // With the panel shown, at least one box must be ticked; otherwise the search does not run.
    if (pnlAtivo->isVisibleTo(this) && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::Prompter::information(this, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    const db::Field* campo = campoEscolhidoEm(cdsMain);
    QString ativoColuna;
    if (pnlAtivo->isVisibleTo(this)) {
        db::Field* ativo = campoAtivo();
        // An active column the result does not have fails on the server, as
        // the unquoted name would.
        ativoColuna
            = PesquisaSql::identificador(ativo ? ativo->Def().sourceName : parametrosPesquisa.nomeCampoAtivo.toLower());
    }
    // The statement is rebuilt before aplica so that the anchors are fresh and no earlier active
    // filter remains.
    montaComando();
    CursorEspera cursor;
    PesquisaSql::aplica(*query, condicaoPara(*campo));
    if (!ativoColuna.isEmpty()) {
        // The active filter is appended as the last line and joined to the WHERE condition by AND,
        // so it needs the condition aplica placed and no sort line after it. With one box ticked
        // it filters to 1 or 0; with both ticked an empty line is added and nothing is filtered.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            query->sql() << QStringLiteral(" AND %1 = 1 ").arg(ativoColuna);
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            query->sql() << QStringLiteral(" AND %1 = 0 ").arg(ativoColuna);
        else
            query->sql() << QString();
    }
    abre();
    // A search started by a tick box only refreshes the list; it never confirms or raises Abort.
    if (vAtualizandoCheck)
        return;
    if (cdsMain->RecordCount() == 1) {
        B_OK->click();
    } else if (cdsMain->RecordCount() >= 2) {
        cdsMain->First();
        throw Abort();
    }
}

void TF_PesquisaGlobal7Report::chkAtivosClick()
{
    // The flag is set for the search and cleared by Volta's destructor, even when B_LocalizaClick
    // throws.
    vAtualizandoCheck = true;
    struct Volta {
        bool& f;
        ~Volta() { f = false; }
    } volta { vAtualizandoCheck };
    B_LocalizaClick();
}

void TF_PesquisaGlobal7Report::chkInativosClick()
{
    // Both boxes run the same search, which reads the state of both.
    chkAtivosClick();
}

void TF_PesquisaGlobal7Report::cxGrid1DBTableView1DblClick()
{
    if (!cdsMain->Active() || cdsMain->IsEmpty())
        return;
    // With multiple selection, the double-clicked row is ticked before confirming, so it is among
    // the keys returned.
    if (db::Field* sel = campoSel()) {
        cdsMain->Edit();
        sel->SetAsInteger(1);
        cdsMain->Post();
    }
    B_OK->click();
}

bool TF_PesquisaGlobal7Report::linhaInativa(int row) const
{
    if (!pnlAtivo->isVisibleTo(this))
        return false;
    db::Field* ativo = campoAtivo();
    if (!ativo || !cdsMain->Active())
        return false;
    const QVariant v = cdsMain->valueAt(row, ativo->Index());
    // A null active value counts as inactive; a number column is inactive unless it equals 1, and
    // a text column unless its text is "1".
    if (v.isNull())
        return true;
    // the column's text: a number reads as its digits
    return db::isNumericType(ativo->DataType()) ? v.toDouble() != 1.0 : v.toString() != QLatin1String("1");
}

void TF_PesquisaGlobal7Report::b_SelecionarTodosClick()
{
    // The three buttons differ only in the value passed: 1, 0 and -1.
    marcaTodos(cdsMain, campoSel(), 1);
}
void TF_PesquisaGlobal7Report::b_DesmarcarTodosClick()
{
    marcaTodos(cdsMain, campoSel(), 0);
}
void TF_PesquisaGlobal7Report::b_InverterSelecaoClick()
{
    marcaTodos(cdsMain, campoSel(), -1);
}

void TF_PesquisaGlobal7Report::done(int r)
{
    // Any close but a confirmation (cancel, Esc, the window's button)
    // puts the record back to its defaults.
    if (r != ui::mrOk)
        parametrosPesquisa.reset();
    PesquisaDialogo::done(r);
}

} // namespace pistagem::framework
