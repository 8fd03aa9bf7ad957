/*
 * Runs a grid search over a caller's SQL statement whose quoted aliases become the column
 * captions. Open strips the aliases and builds the query. With packet size -1 it wraps the
 * alias-free text in an outer SELECT and keeps every row in memory; otherwise it passes the
 * statement to PesquisaSql::envolve and pages through the rows. It then applies the order and the
 * values in parametros, shows the dialog and returns one column of the current row. packetRecord_
 * decides whether searching and sorting act on the client dataset or rebuild and reopen the query,
 * and ordem_ holds the sort that title clicks build.
 */
#include "framework/search/TF_PesquisaGlobal_mq.h"

#include "framework/search/ProvedorPaginado.h"
#include "framework/search/TMelquior.h"
#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/Prompter.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace pistagem::framework {

TF_PesquisaGlobal_mq::TF_PesquisaGlobal_mq(QWidget* owner)
    : PesquisaDialogo(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal_mq"));
    // The query has no Qt parent, so the destructor deletes it after closing the client dataset
    // that reads from it.
    qryPesquisa = new db::Query();
    dsp = new ProvedorPaginado(this);
    dsp->setObjectName(QStringLiteral("dsp"));
    dsp->SetDataSet(qryPesquisa);
    dsp->SetAllowCommandText(true);
    cdsPesquisa = new db::ClientDataSet(this);
    cdsPesquisa->setObjectName(QStringLiteral("cdsPesquisa"));
    cdsPesquisa->SetProvider(dsp);
    cdsPesquisa->SetReadOnly(true);
    dtsPesquisa = new ui::DataSetModel(cdsPesquisa, this);
    dtsPesquisa->setObjectName(QStringLiteral("dtsPesquisa"));

    // Labels of the search bar and the letter-case panel.
    auto label = [this](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, Panel1);
        l->setBuddy(buddy);
        // Each label is inserted at its buddy's current index, which puts it just before the buddy
        // in the bar.
        layoutBarra_->insertWidget(layoutBarra_->indexOf(buddy), l);
    };
    label(QStringLiteral("Campo"), ComboBox1);
    label(QStringLiteral("Operador"), ComboBox2);
    label(QStringLiteral("Procurar por"), Word_Search);
    PanelRadioCheck = new QWidget(Panel1);
    PanelRadioCheck->setObjectName(QStringLiteral("PanelRadioCheck"));
    auto* rl = new QHBoxLayout(PanelRadioCheck);
    rl->setContentsMargins(0, 0, 0, 0);
    // The three letter-case buttons leave the bar's layout and are grouped in their own panel,
    // which is then appended at the end of the bar.
    for (QRadioButton* r : { RadioMaiuscula, RadioMinuscula, RadioIdentico }) {
        layoutBarra_->removeWidget(r);
        r->setParent(PanelRadioCheck);
        rl->addWidget(r);
    }
    layoutBarra_->addWidget(PanelRadioCheck);

    cxGrid1DBTableView1 = criaGradeCx(dtsPesquisa);
    cxGrid1 = cxGrid1DBTableView1->parentWidget();
    cxGrid1DBTableView1->setAlternatingRowColors(true);
    QPalette pal = cxGrid1DBTableView1->palette();
    pal.setColor(QPalette::AlternateBase, QColor(244, 244, 236));
    pal.setColor(QPalette::Highlight, QColor(207, 207, 158));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    cxGrid1DBTableView1->setPalette(pal);
    cxGrid1DBTableView1->horizontalHeader()->setSectionsClickable(true);
    cxGrid1DBTableView1->horizontalHeader()->setSortIndicatorShown(true);

    connect(cxGrid1DBTableView1, &QAbstractItemView::doubleClicked, this, [this] { B_OK->click(); });
    connect(cxGrid1DBTableView1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // Shift held at the moment of the click adds the column to the sort instead of replacing
        // it.
        const bool adiciona = QApplication::keyboardModifiers() & Qt::ShiftModifier;
        protege([&] { cxGrid1DBTableView1SortingChanged(column, adiciona); });
    });
    // In memory the list narrows while the user types.
    connect(Word_Search, &QLineEdit::textChanged, this, [this] {
        // Only the in-memory mode reacts to typing, and only while the dataset is open; in paged
        // mode the search waits for the search button.
        if (packetRecord_ == -1 && cdsPesquisa->Active())
            protege([this] { B_LocalizaClick(); });
    });
    instalaTeclas();
}

TF_PesquisaGlobal_mq::~TF_PesquisaGlobal_mq()
{
    cdsPesquisa->Close();
    delete qryPesquisa;
}

// Example: SELECT A "Nome", B "Código" FROM T gives the aliases Nome and Código and the text
// SELECT A , B  FROM T. A quote with no closing partner stops the scan and is kept, with the rest
// of the text, in the output.
QStringList TF_PesquisaGlobal_mq::extraiAliases(const QString& sql, QString* semAliases)
{
    QStringList aliases;
    QString out;
    int i = 0;
    while (i < sql.size()) {
        const int a = sql.indexOf(QLatin1Char('"'), i);
        if (a < 0)
            break;
        const int b = sql.indexOf(QLatin1Char('"'), a + 1);
        if (b < 0)
            break;
        out += QStringView(sql).mid(i, a - i);
        const QString alias = sql.mid(a + 1, b - a - 1);
        if (!aliases.contains(alias))
            aliases << alias;
        i = b + 1;
    }
    out += QStringView(sql).mid(i);
    if (semAliases)
        *semAliases = out;
    return aliases;
}

void TF_PesquisaGlobal_mq::aplicaParametros()
{
    if (parametros)
        parametros->aplicaParametros(*qryPesquisa);
}

void TF_PesquisaGlobal_mq::abre()
{
    cdsPesquisa->Close();
    // Parameters are set again before every open, because each reopen may come after the statement
    // text has changed.
    aplicaParametros();
    cdsPesquisa->Open();
}

QVariant TF_PesquisaGlobal_mq::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
    pgStyle Style, int PacketRecord, const QString& OrderField)
{
    // Kept for the type-ahead handler, B_LocalizaClick and the sort handler, which all branch on
    // it.
    packetRecord_ = PacketRecord;
    cdsPesquisa->SetPacketRecords(PacketRecord);
    Select.clear();
    Campos = extraiAliases(SQL, &Select);
    // Each run starts with no sort columns, so a title click begins a fresh sort.
    ordem_.clear();

    if (PacketRecord == -1) {
        qryPesquisa->sql() = QStringList { QStringLiteral("SELECT * FROM ("), Select, QStringLiteral(") T") };
    } else {
        // Unlike the in-memory branch, the paged one passes the original statement, aliases
        // included.
        qryPesquisa->sql() = PesquisaSql::envolve(SQL);
    }
    ordenaPor(qryPesquisa->sql(), OrderField);
    abre();

    if (Style == pgWordSearch) {
        mostraBarraPesquisa(true);
        // DefaultField is one-based, so 1 selects the first alias.
        ofereceColunas(Campos, DefaultField - 1, QStringLiteral("ROWID"));
        selecionaOperador(DefaultOperator);
        // Tag carries the style to FormShow, which passes Tag == 1 to focaInicio.
        Tag = 1;
    } else {
        mostraBarraPesquisa(false);
        Tag = 0;
    }
    // Stops at the shorter of the two lists, so columns beyond the aliases keep their own labels.
    for (int i = 0; i < cdsPesquisa->FieldCount() && i < Campos.size(); ++i)
        cdsPesquisa->Fields(i)->SetDisplayLabel(Campos[i]);

    QVariant result;
    // ResultField is one-based and checked against the field count. For example, 2 with three
    // fields reads Fields(1). A cancel, an empty result or an out-of-range index returns an
    // invalid QVariant.
    if (ui::Prompter::exec(*this) == ui::mrOk && cdsPesquisa->Active() && !cdsPesquisa->IsEmpty() && ResultField >= 1
        && ResultField <= cdsPesquisa->FieldCount()) {
        result = cdsPesquisa->Fields(ResultField - 1)->Value();
    }
    // Filter off and dataset closed, so the next Open starts from an unfiltered, closed dataset.
    cdsPesquisa->SetFiltered(false);
    cdsPesquisa->Close();
    return result;
}

void TF_PesquisaGlobal_mq::showEvent(QShowEvent* event)
{
    PesquisaDialogo::showEvent(event);
    // A zero-delay timer runs FormShow after the show event has finished, once the widgets are
    // visible.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TF_PesquisaGlobal_mq::FormShow()
{
    focaInicio(Tag == 1);
}

db::Field* TF_PesquisaGlobal_mq::campoEscolhido() const
{
    // The entry's position among the aliases is the column's position.
    const int i = Campos.indexOf(ComboBox1->currentText());
    if (i < 0 || i >= cdsPesquisa->FieldCount())
        throw Error(QStringLiteral("Escolha a coluna da pesquisa."));
    return cdsPesquisa->Fields(i);
}

void TF_PesquisaGlobal_mq::B_LocalizaClick()
{
    CursorEspera cursor;
    db::Field* campo = campoEscolhido();
    if (packetRecord_ == -1) {
        const QString valor = Word_Search->text();
        // Clearing the filter first means an empty search text shows every row again.
        cdsPesquisa->SetFiltered(false);
        if (!valor.isEmpty()) {
            const int indice = campo->Index();
            const auto teste = PesquisaSql::filtro(ComboBox2->currentText(), valor, campo->DataType(), caixa());
            // The field index and the test are captured by value, so the filter does not depend on
            // the combo boxes after this call.
            cdsPesquisa->SetFilter([indice, teste](const db::RowView& row) { return teste(row.value(indice)); });
            cdsPesquisa->SetFiltered(true);
        }
        return;
    }
    // Paged mode narrows the rows in the database and reopens the query.
    PesquisaSql::aplica(*qryPesquisa, condicaoPara(*campo));
    abre();
}

// Example: with the sort A ascending, a plain click on A gives A descending. A Shift-click on B
// then gives A descending and B ascending. A further Shift-click on A turns it to ascending and
// moves it last: B ascending, A ascending.
void TF_PesquisaGlobal_mq::cxGrid1DBTableView1SortingChanged(int column, bool adiciona)
{
    db::Field* campo = dtsPesquisa->fieldAt(column);
    if (!campo || !cdsPesquisa->Active())
        return;
    // A click on the sorted column turns its direction; another column
    // becomes the sort (or is added to it with Shift).
    bool descendente = false;
    int existente = -1;
    for (int i = 0; i < ordem_.size(); ++i)
        if (ordem_[i].nome == campo->FieldName())
            existente = i;
    if (existente >= 0)
        descendente = !ordem_[existente].descendente;
    if (!adiciona)
        ordem_.clear();
    else if (existente >= 0)
        ordem_.removeAt(existente);
    ordem_.append({ campo->FieldName(), descendente });
    cxGrid1DBTableView1->horizontalHeader()->setSortIndicator(
        column, descendente ? Qt::DescendingOrder : Qt::AscendingOrder);

    if (packetRecord_ == -1) {
        QStringList nomes;
        for (const auto& o : ordem_)
            nomes << o.nome;
        // In memory the index takes the clicked column's direction for every column in the list.
        cdsPesquisa->SetIndexFieldNames(
            nomes.join(QLatin1Char(';')), descendente ? db::IndexOptions(db::ixDescending) : db::IndexOptions());
        return;
    }
    QList<ColunaOrdem> colunas;
    for (const auto& o : ordem_)
        colunas.append({ cdsPesquisa->FieldByName(o.nome)->Def().sourceName, o.descendente });
    ordenaNoServidor(colunas);
}

void TF_PesquisaGlobal_mq::ordenaNoServidor(const QList<ColunaOrdem>& colunas)
{
    CursorEspera cursor;
    cdsPesquisa->DisableControls();
    try {
        cdsPesquisa->Close();
        PesquisaSql::trocaOrdem(qryPesquisa->sql(), colunas);
        aplicaParametros();
        cdsPesquisa->Open();
    } catch (...) {
        // Controls are re-enabled before the error is rethrown, so a failed reopen does not leave
        // the grid frozen.
        cdsPesquisa->EnableControls();
        throw;
    }
    cdsPesquisa->EnableControls();
}

} // namespace pistagem::framework
