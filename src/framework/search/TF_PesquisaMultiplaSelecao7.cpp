/*
 * A dialog that lists the caller's statement with a tick column and returns the chosen column's
 * value for the ticked rows. The constructor builds the data chain (query, provider, client
 * dataset, model), the three marking buttons and the grid. Open loads the statement, checks its
 * column counts, sets up the search bar and runs the dialog modally, then closes the dataset
 * whether or not the user confirmed. B_LocalizaClick applies the typed condition to the query and
 * reopens the rows, and the marking buttons pass 1, 0 or -1 to marcaTodos for the SEL field.
 */
#include "framework/search/TF_PesquisaMultiplaSelecao7.h"

#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Prompter.h"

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

namespace {
// Open compares this with FieldCount, which counts SEL: a statement "0 SEL, CODIGO, NOME" has 3
// fields and passes, and one with eleven fields is refused.
constexpr int kColunas = 10; // SEL and nine data columns
}

TF_PesquisaMultiplaSelecao7::TF_PesquisaMultiplaSelecao7(QWidget* owner)
    : PesquisaDialogo(owner)
{
    setObjectName(QStringLiteral("F_PesquisaMultiplaSelecao7"));
    criaDadosPrincipais(query, dspMain, cdsMain, DataSource1);
    cdsMain->SetLogChanges(false); // ticks live in the list only

    const BotoesMarca marca = criaBotoesMarca(Panel1);
    b_SelecionarTodos = marca.todos;
    b_DesmarcarTodos = marca.nenhum;
    b_InverterSelecao = marca.inverte;
    // Each insert at position 0 pushes the earlier buttons right, so inserting in reverse order
    // leaves the bar reading Selecionar, Desmarcar, Inverter from the left.
    layoutBarra_->insertWidget(0, b_InverterSelecao);
    layoutBarra_->insertWidget(0, b_DesmarcarTodos);
    layoutBarra_->insertWidget(0, b_SelecionarTodos);

    cxGrid1DBTableView1 = criaGradeCx(DataSource1);
    cxGrid1 = cxGrid1DBTableView1->parentWidget();
    resize(640, 420);

    connect(b_SelecionarTodos, &QToolButton::clicked, this, [this] { protege([this] { b_SelecionarTodosClick(); }); });
    connect(b_DesmarcarTodos, &QToolButton::clicked, this, [this] { protege([this] { b_DesmarcarTodosClick(); }); });
    connect(b_InverterSelecao, &QToolButton::clicked, this, [this] { protege([this] { b_InverterSelecaoClick(); }); });
    instalaTeclas();
}

TF_PesquisaMultiplaSelecao7::~TF_PesquisaMultiplaSelecao7()
{
    // The dataset is closed before the query it reads from is deleted.
    cdsMain->Close();
    delete query;
}

std::optional<QStringList> TF_PesquisaMultiplaSelecao7::Open(const QString& SQL, int ResultField, int DefaultField,
    int DefaultOperator, const QString& OrderField, const QVariantMap& Parametros)
{
    abreDadosPrincipais(query, cdsMain, SQL, OrderField, Parametros);
    if (cdsMain->FieldCount() > kColunas)
        throw Error(QStringLiteral("A pesquisa mostra no máximo %1 colunas; o comando tem %2.")
                        .arg(kColunas)
                        .arg(cdsMain->FieldCount()));
    // ResultField is 0-based with SEL as field 0: with 3 fields, 1 picks CODIGO and 3 is refused.
    if (ResultField < 0 || ResultField >= cdsMain->FieldCount())
        throw Error(QStringLiteral("Coluna de resultado %1 não existe na pesquisa.").arg(ResultField));

    mostraBarraPesquisa(true);
    QStringList nomes;
    for (int i = 0; i < cdsMain->FieldCount(); ++i)
        nomes << cdsMain->Fields(i)->FieldName();
    ofereceColunas(nomes, DefaultField, QStringLiteral("SEL"));
    // With no SEL column, sel is null and an OK still returns an empty list.
    db::Field* sel = cdsMain->FindField(QStringLiteral("SEL"));
    mostraColunas(DataSource1, cxGrid1DBTableView1, sel);
    cxGrid1DBTableView1->resizeColumnsToContents();
    selecionaOperador(DefaultOperator);
    Tag = 1;

    std::optional<QStringList> result;
    // Only OK fills result, so a cancel (nullopt) stays distinct from an OK with nothing ticked
    // (an empty list).
    if (ui::Prompter::exec(*this) == ui::mrOk) {
        db::Field* campo = cdsMain->Fields(ResultField);
        result = cdsMain->Active() && sel ? chavesMarcadas(cdsMain, sel, campo) : QStringList();
    }
    cdsMain->Close();
    return result;
}

void TF_PesquisaMultiplaSelecao7::showEvent(QShowEvent* event)
{
    PesquisaDialogo::showEvent(event);
    // Run on the next pass of the event loop, once the show has been handled, so the focus lands
    // on the shown widgets.
    QTimer::singleShot(0, this, [this] { focaInicio(true); });
}

void TF_PesquisaMultiplaSelecao7::B_LocalizaClick()
{
    CursorEspera cursor;
    // The condition is built from the field the user chose while the rows are still open, before
    // Close.
    const auto c = condicaoPara(*campoEscolhidoEm(cdsMain));
    cdsMain->Close();
    PesquisaSql::aplica(*query, c);
    cdsMain->Open();
    // One match is ticked and confirmed at once; with two or more the cursor goes to the first row
    // and Abort ends the click there; with none the list is left empty and the dialog stays open.
    if (cdsMain->RecordCount() == 1) {
        marcaTodos(cdsMain, cdsMain->FindField(QStringLiteral("SEL")), 1);
        B_OK->click();
    } else if (cdsMain->RecordCount() >= 2) {
        cdsMain->First();
        throw Abort();
    }
}

void TF_PesquisaMultiplaSelecao7::b_SelecionarTodosClick()
{
    marcaTodos(cdsMain, cdsMain->FindField(QStringLiteral("SEL")), 1);
}
void TF_PesquisaMultiplaSelecao7::b_DesmarcarTodosClick()
{
    marcaTodos(cdsMain, cdsMain->FindField(QStringLiteral("SEL")), 0);
}
void TF_PesquisaMultiplaSelecao7::b_InverterSelecaoClick()
{
    marcaTodos(cdsMain, cdsMain->FindField(QStringLiteral("SEL")), -1);
}

} // namespace pistagem::framework
