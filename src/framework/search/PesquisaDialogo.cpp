/*
 * Builds the parts that every search dialog shares and the helpers its subclasses call to make and
 * fill their list. The constructor lays out the tool strip and the search bar, creates both popup
 * menus, and wires the buttons and menu items to the click handlers through protege. Keys reach
 * the menu actions only through eventFilter, and only for the controls that exist when
 * instalaTeclas is called. criaDadosPrincipais chains query, provider, dataset and model.
 * criaGradeCx shows that model. abreDadosPrincipais opens it, and mostraColunas lays out columns
 * from the dataset's fields.
 */
#include "framework/search/PesquisaDialogo.h"

#include "platform/base/Error.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSetProvider.h"
#include "platform/db/Query.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardIcon.h"
#include "shell/TGlobal_Library.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace pistagem::framework {

CursorEspera::CursorEspera()
{
    // Override cursors stack, so each object pushes one and its destructor pops exactly that one,
    // and nested objects unwind correctly.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
CursorEspera::~CursorEspera()
{
    QApplication::restoreOverrideCursor();
}

namespace {
template <class W> W* named(W* w, const char* name)
{
    // Returns the same pointer so that a widget can be created and named in one expression.
    w->setObjectName(QLatin1String(name));
    return w;
}
} // namespace

QString textoChave(const db::Field* field)
{
    const QVariant v = field->Value();
    // A null or invalid value gives an empty string, whatever the field's type.
    if (v.isNull() || !v.isValid())
        return QString();
    if (db::isIntegerType(field->DataType()))
        return QString::number(v.toLongLong());
    if (db::isNumericType(field->DataType())) {
        QLocale l;
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // Uses the default locale without grouping and 15 significant digits, so 1234.5 gives
        // "1234,5" where the comma is the decimal sign; trailing zeros are dropped.
        return l.toString(v.toDouble(), 'g', 15);
    }
    // Every other type, dates included, is the field's own AsString.
    return field->AsString();
}

PesquisaDialogo::PesquisaDialogo(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pesquisa "));
    layoutPrincipal_ = new QVBoxLayout(this);
    layoutPrincipal_->setContentsMargins(0, 0, 0, 0);
    layoutPrincipal_->setSpacing(2);

    ToolBar = named(new QWidget(this), "ToolBar");
    auto* tl = new QHBoxLayout(ToolBar);
    tl->setContentsMargins(4, 4, 4, 4);
    B_OK = named(new QPushButton(QStringLiteral("&OK"), ToolBar), "B_OK");
    B_Cancela = named(new QPushButton(QStringLiteral("&Cancela"), ToolBar), "B_Cancela");
    B_Localiza = named(new QPushButton(QStringLiteral("&Localizar"), ToolBar), "B_Localiza");
    B_Localiza->setToolTip(QStringLiteral("Localiza um registro"));
    // B_Localiza starts disabled; Word_SearchChange enables it once the box has text.
    B_Localiza->setEnabled(false);
    B_Tabela = named(new QPushButton(QStringLiteral("&Tabela"), ToolBar), "B_Tabela");
    B_Tabela->setVisible(false);
    auto* divider = new QFrame(ToolBar);
    divider->setFrameShape(QFrame::VLine);
    tl->addWidget(B_OK);
    tl->addWidget(B_Cancela);
    tl->addWidget(divider);
    tl->addWidget(B_Localiza);
    tl->addWidget(B_Tabela);
    tl->addStretch();
    for (QPushButton* b : { B_OK, B_Cancela, B_Localiza, B_Tabela }) {
        // Without auto-default or focus, the buttons never take Enter or the focus from the search
        // box and the list; eventFilter decides what Enter does.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    layoutPrincipal_->addWidget(ToolBar);

    Panel1 = named(new QWidget(this), "Panel1");
    layoutBarra_ = new QHBoxLayout(Panel1);
    layoutBarra_->setContentsMargins(4, 0, 4, 0);
    ComboBox1 = named(new QComboBox(Panel1), "ComboBox1");
    ComboBox2 = named(new QComboBox(Panel1), "ComboBox2");
    // selecionaOperador indexes into this list in this order.
    ComboBox2->addItems(PesquisaSql::operadores());
    Word_Search = named(new QLineEdit(Panel1), "Word_Search");
    RadioMaiuscula = named(new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1), "RadioMaiuscula");
    RadioMinuscula = named(new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1), "RadioMinuscula");
    RadioIdentico = named(new QRadioButton(QStringLiteral("&Idêntico"), Panel1), "RadioIdentico");
    // Upper case is the starting choice and also caixa()'s fallback.
    RadioMaiuscula->setChecked(true);
    layoutBarra_->addWidget(ComboBox1);
    layoutBarra_->addWidget(ComboBox2);
    layoutBarra_->addWidget(Word_Search, 1);
    layoutBarra_->addWidget(RadioMaiuscula);
    layoutBarra_->addWidget(RadioMinuscula);
    layoutBarra_->addWidget(RadioIdentico);
    layoutPrincipal_->addWidget(Panel1);

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Pesquisar1 = named(PopupMenu1->addAction(QStringLiteral("&Localizar")), "Pesquisar1");
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = named(PopupMenu1->addAction(QStringLiteral("OK")), "OK1");
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    Cancela1 = named(PopupMenu1->addAction(QStringLiteral("Cancela")), "Cancela1");
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    PopupMenu2 = named(new QMenu(this), "PopupMenu2");
    Localizar1 = named(PopupMenu2->addAction(QStringLiteral("Localizar")), "Localizar1");
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    // The menus are reached by the mouse; their keys go through the filter,
    // so that one key never means two things.
    for (QAction* a : { Pesquisar1, OK1, Cancela1, Localizar1 })
        a->setShortcutContext(Qt::WidgetShortcut);

    Word_Search->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives widget coordinates, which are mapped to the screen for the popup.
    connect(Word_Search, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { PopupMenu2->popup(Word_Search->mapToGlobal(p)); });

    // Each click runs inside protege, so a failure is shown and the dialog stays open.
    connect(B_OK, &QPushButton::clicked, this, [this] { protege([this] { B_OKClick(); }); });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { protege([this] { B_CancelaClick(); }); });
    connect(B_Localiza, &QPushButton::clicked, this, [this] { protege([this] { B_LocalizaClick(); }); });
    // OK1 and Cancela1 click the buttons, so they reach the handlers through the buttons' own
    // protege.
    connect(OK1, &QAction::triggered, B_OK, &QPushButton::click);
    connect(Cancela1, &QAction::triggered, B_Cancela, &QPushButton::click);
    // The menu items run the search as the button would, even while the
    // button waits for text (an empty search is a search).
    connect(Pesquisar1, &QAction::triggered, this, [this] { protege([this] { B_LocalizaClick(); }); });
    connect(Localizar1, &QAction::triggered, this, [this] { protege([this] { Localizar1Click(); }); });
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { Word_SearchChange(); });
    // Focus given to the dialog lands in the search box.
    setFocusProxy(Word_Search);
}

CaixaPesquisa PesquisaDialogo::caixa() const
{
    // The three buttons share a parent and so exclude one another; when neither of the first two
    // is checked, upper case is the answer.
    if (RadioMinuscula->isChecked())
        return CaixaPesquisa::Minusculas;
    if (RadioIdentico->isChecked())
        return CaixaPesquisa::Identico;
    return CaixaPesquisa::Maiusculas;
}

void PesquisaDialogo::B_OKClick()
{
    done(ui::mrOk);
}
void PesquisaDialogo::B_CancelaClick()
{
    done(ui::mrCancel);
}

void PesquisaDialogo::Localizar1Click()
{
    // B_Localiza's click, then the list; a search that ended in an abort
    // (two or more rows) leaves the focus where it was.
    B_LocalizaClick();
    // The list takes the focus only when there is one and the dialog is still visible after the
    // search.
    if (grade_ && isVisible())
        grade_->setFocus();
}

void PesquisaDialogo::Word_SearchChange()
{
    // Only the button follows the text; Pesquisar1 and Localizar1 still search with an empty box.
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

void PesquisaDialogo::setGrade(QAbstractItemView* grade)
{
    grade_ = grade;
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives viewport coordinates for an item view, hence the mapping from the viewport.
    connect(grade, &QWidget::customContextMenuRequested, this,
        [this, grade](const QPoint& p) { PopupMenu1->popup(grade->viewport()->mapToGlobal(p)); });
}

void PesquisaDialogo::criaDadosPrincipais(
    db::Query*& query, db::DataSetProvider*& dspMain, db::ClientDataSet*& cdsMain, ui::DataSetModel*& DataSource1)
{
    // The query has no parent; the caller owns it, while the other three objects belong to the
    // dialog.
    query = new db::Query();
    dspMain = named(new db::DataSetProvider(this), "dspMain");
    dspMain->SetDataSet(query);
    cdsMain = named(new db::ClientDataSet(this), "cdsMain");
    cdsMain->SetProvider(dspMain);
    DataSource1 = named(new ui::DataSetModel(cdsMain, this), "DataSource1");
}

void PesquisaDialogo::abreDadosPrincipais(db::Query* query, db::ClientDataSet* cdsMain, const QString& sql,
    const QString& ordem, const QVariantMap& parametros)
{
    // Closed first so that the new statement and parameters apply to a fresh open.
    cdsMain->Close();
    query->setConnection(&shell::mainConnection());
    query->sql() = PesquisaSql::envolve(sql);
    // ORDER BY is appended after the wrapping, so it orders the wrapped statement.
    ordenaPor(query->sql(), ordem);
    query->bind(parametros);
    cdsMain->Open();
}

QTableView* PesquisaDialogo::criaGradeCx(QAbstractItemModel* model)
{
    // The frame takes stretch factor 1 below, so the list fills the height the bars leave.
    auto* frame = named(new QWidget(this), "cxGrid1");
    auto* gradeLayout = new QVBoxLayout(frame);
    gradeLayout->setContentsMargins(0, 0, 0, 0);
    auto* view = named(new QTableView(frame), "cxGrid1DBTableView1");
    gradeLayout->addWidget(view);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layoutPrincipal_->addWidget(frame, 1);
    setGrade(view);
    return view;
}

PesquisaDialogo::BotoesMarca PesquisaDialogo::criaBotoesMarca(QWidget* parent)
{
    // Builds one tick button; NoFocus keeps the focus on the list while it is clicked.
    auto botao = [this, parent](const char* name, const QString& hint, QStyle::StandardPixmap glyph) {
        auto* b = named(new QToolButton(parent), name);
        b->setToolTip(hint);
        b->setIcon(ui::standardIcon(glyph));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    return { botao("b_SelecionarTodos", QStringLiteral("Selecionar Todos"), QStyle::SP_DialogYesButton),
        botao("b_DesmarcarTodos", QStringLiteral("Desmarcar Todos"), QStyle::SP_DialogNoButton),
        botao("b_InverterSelecao", QStringLiteral("Inverter Seleção"), QStyle::SP_BrowserReload) };
}

QStringList PesquisaDialogo::chavesMarcadas(db::ClientDataSet* ds, db::Field* marca, const db::Field* chave)
{
    QStringList out;
    // Brings the dataset to browse mode before the walk moves the cursor; the walk ends at the end
    // of the data and does not return to the starting row.
    ds->CheckBrowseMode();
    for (ds->First(); !ds->Eof(); ds->Next())
        if (marca->AsInteger() == 1)
            out << textoChave(chave);
    return out;
}

void PesquisaDialogo::ofereceColunas(const QStringList& nomes, int atual, const QString& oculta)
{
    ComboBox1->clear();
    ComboBox1->addItems(nomes);
    ComboBox1->setCurrentIndex(atual);
    // From names A, B, ROWID, C with atual 3 and oculta "rowid", C is chosen, then ROWID is
    // removed, leaving A, B, C with C still current; the scan runs from the end and stops at its
    // first match.
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (ComboBox1->itemText(i).compare(oculta, Qt::CaseInsensitive) == 0) {
            ComboBox1->removeItem(i);
            break;
        }
}

db::Field* PesquisaDialogo::campoEscolhidoEm(db::ClientDataSet* ds) const
{
    // With no items, or a name the dataset lacks, this throws, and protege shows the message.
    db::Field* campo = ds->FindField(ComboBox1->currentText());
    if (!campo)
        throw Error(QStringLiteral("Escolha a coluna da pesquisa."));
    return campo;
}

PesquisaSql::Condicao PesquisaDialogo::condicaoPara(const db::Field& campo) const
{
    return PesquisaSql::condicao(
        campo.Def().sourceName, campo.DataType(), caixa(), ComboBox2->currentText(), Word_Search->text());
}

void PesquisaDialogo::ordenaPor(QStringList& linhas, const QString& campo)
{
    // A blank or whitespace-only column adds nothing; " NOME " gives "ORDER BY " followed by
    // identificador("NOME").
    if (!campo.trimmed().isEmpty())
        linhas << QStringLiteral("ORDER BY ") + PesquisaSql::identificador(campo.trimmed());
}

void PesquisaDialogo::focaInicio(bool busca)
{
    if (busca) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else if (grade_) {
        grade_->setFocus();
    }
}

void PesquisaDialogo::mostraBarraPesquisa(bool visible)
{
    B_Localiza->setVisible(visible);
    Panel1->setVisible(visible);
    // With the bar hidden, Pesquisar1 is disabled, so F3 is swallowed by eventFilter and nothing
    // runs.
    Pesquisar1->setEnabled(visible);
}

void PesquisaDialogo::selecionaOperador(int position)
{
    // Position 1 selects index 0; position 0 gives -1 and leaves no operator chosen.
    ComboBox2->setCurrentIndex(position - 1);
}

void PesquisaDialogo::protege(const std::function<void()>& handler)
{
    ui::guarded(this, handler);
}

void PesquisaDialogo::mostraColunas(
    ui::DataSetModel* model, QAbstractItemView* grade, db::Field* marca, db::Field* oculto)
{
    db::ClientDataSet* ds = model->dataSet();
    QList<ui::ModelColumn> cols;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        db::Field* f = ds->Fields(i);
        ui::ModelColumn c;
        c.field = f->FieldName();
        // Only the tick field becomes an editable check box; every other column is read only.
        if (f == marca) {
            c.checkBox = true;
            c.caption = QStringLiteral(" ");
        } else {
            c.readOnly = true;
        }
        cols << c;
    }
    model->setColumns(cols);
    // Columns are hidden only on a table view, and column i matches field i because the list above
    // was built in field order.
    if (auto* table = qobject_cast<QTableView*>(grade))
        for (int i = 0; i < ds->FieldCount(); ++i) {
            db::Field* f = ds->Fields(i);
            table->setColumnHidden(
                i, f == oculto || f->FieldName().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0);
        }
}

void PesquisaDialogo::marcaTodos(db::ClientDataSet* ds, db::Field* marca, int modo)
{
    // Does nothing without a tick field, or on a closed or empty dataset.
    if (!marca || !ds->Active() || ds->IsEmpty())
        return;
    ds->CheckBrowseMode();
    const db::Bookmark atual = ds->GetBookmark();
    // Views are not refreshed row by row; controls are enabled again on both the normal and the
    // failing path.
    ds->DisableControls();
    try {
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const qint64 v = marca->AsInteger();
            ds->Edit();
            // The old value is read before Edit. Mode 1 writes 1 and mode 0 writes 0; any other
            // mode inverts, so 0 becomes 1 and any nonzero value becomes 0.
            marca->SetAsInteger(modo == 1 ? 1 : modo == 0 ? 0 : (v == 0 ? 1 : 0));
            ds->Post();
        }
        // On failure the cursor is not returned to the bookmark; the error is rethrown after
        // controls are enabled.
        ds->GotoBookmark(atual);
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void PesquisaDialogo::instalaTeclas()
{
    installEventFilter(this);
    // Controls created after this call are not filtered and keep their own keys.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool PesquisaDialogo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Keypad Enter carries KeypadModifier, so it counts as Enter; any other modifier lets the key
    // pass.
    const bool ours = k->modifiers() == Qt::NoModifier || k->modifiers() == Qt::KeypadModifier;
    if (!ours || !(enter || k->key() == Qt::Key_Escape || k->key() == Qt::Key_F3))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        // An accepted override keeps any shortcut from taking the key, so it arrives again as a
        // key press.
        event->accept(); // the key comes to us as a key press
        return true;
    }
    // The control that is watching decides: Enter in the search box searches, and Enter anywhere
    // else confirms.
    if (enter && watched == Word_Search)
        Localizar1->trigger();
    else if (enter)
        OK1->trigger();
    else if (k->key() == Qt::Key_Escape)
        Cancela1->trigger();
    else if (Pesquisar1->isEnabled())
        Pesquisar1->trigger();
    // Each of these keys is consumed, including F3 while Pesquisar1 is disabled.
    return true;
}

} // namespace pistagem::framework
