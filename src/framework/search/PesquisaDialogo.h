#pragma once
// What the search dialogs share: the tool strip (B_OK, B_Cancela,
// B_Localiza, the hidden B_Tabela), the search bar (ComboBox1 with the
// result's columns, ComboBox2 with the operators, the search box
// Word_Search and the letter-case buttons), the popup menus and their keys:
//   Enter in the search box   Localizar1: search, then focus to the list
//   Enter elsewhere           OK1: confirm
//   Esc                       Cancela1: cancel
//   F3                        Pesquisar1: search (only with the search bar)
// The menu keys are seen before the focused control, so Enter in a list
// confirms and Enter in the search box searches.
#include "framework/search/PesquisaSql.h"
#include "framework/search/pgStyle.h"

#include <QDialog>
#include <QVariantMap>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace pistagem::db {
class ClientDataSet;
class DataSetProvider;
class Field;
class Query;
} // namespace pistagem::db
namespace pistagem::ui {
class DataSetModel;
}

namespace pistagem::framework {

class PesquisaDialogo : public QDialog {
    Q_OBJECT
public:
    explicit PesquisaDialogo(QWidget* parent = nullptr);

    // Tool strip
    QWidget* ToolBar = nullptr;
    QPushButton* B_OK = nullptr;
    QPushButton* B_Cancela = nullptr;
    QPushButton* B_Localiza = nullptr;
    QPushButton* B_Tabela = nullptr;
    // Search bar
    QWidget* Panel1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    // Menus
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

    // The letter case the user chose.
    CaixaPesquisa caixa() const;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    // The search; a list of two or more rows ends it with pistagem::Abort.
    virtual void B_LocalizaClick() = 0;
    void Localizar1Click();
    void Word_SearchChange();

protected:
    // Places the list below the search bar and gives it the popup menu.
    void setGrade(QAbstractItemView* grade);
    QAbstractItemView* grade() const { return grade_; }
    // The list of the grid dialogs: the table view cxGrid1DBTableView1 over
    // the model (whole rows, one at a time, read only) in its frame cxGrid1,
    // filling the dialog below the search bar; the frame is the view's parent.
    QTableView* criaGradeCx(QAbstractItemModel* model);
    // The tick buttons of a multiple selection, children of the parent, not
    // yet placed in a layout.
    struct BotoesMarca {
        QToolButton* todos;
        QToolButton* nenhum;
        QToolButton* inverte;
    };
    BotoesMarca criaBotoesMarca(QWidget* parent);
    // The list's data of the plain search dialogs: the query, the provider
    // dspMain over it, the client data set cdsMain and the model DataSource1,
    // the last three owned by the dialog (the query by the caller).
    void criaDadosPrincipais(
        db::Query*& query, db::DataSetProvider*& dspMain, db::ClientDataSet*& cdsMain, ui::DataSetModel*& DataSource1);
    // Opens the list's data on the main connection: the caller's statement
    // wrapped as the search reads it (PesquisaSql::envolve), ordered by the
    // caller's column when it gives one, with the caller's parameters bound.
    static void abreDadosPrincipais(db::Query* query, db::ClientDataSet* cdsMain, const QString& sql,
        const QString& ordem, const QVariantMap& parametros);
    // Offers the names in ComboBox1 with the one at `atual` (0-based)
    // chosen, then takes out the first entry named `oculta` (any letter
    // case): the caller's position counts the hidden column too.
    void ofereceColunas(const QStringList& nomes, int atual, const QString& oculta);
    // The field ComboBox1 names in the data set; a failure when there is none.
    db::Field* campoEscolhidoEm(db::ClientDataSet* ds) const;
    // The search bar's condition on the field (placed in a query by
    // PesquisaSql::aplica).
    PesquisaSql::Condicao condicaoPara(const db::Field& campo) const;
    // Adds "ORDER BY" with the caller's column, when it gives one.
    static void ordenaPor(QStringList& linhas, const QString& campo);
    // The focus on show: the search box with its text selected, or the list.
    void focaInicio(bool busca);
    // Shows or hides the search bar with B_Localiza and F3.
    void mostraBarraPesquisa(bool visible);
    // Selects the operator offered first (1-based, as callers give it).
    void selecionaOperador(int position);
    // Shows every field of the list, the tick column (when given) as a
    // check box without a title; hides the columns named ROWID and the
    // hidden field (when given).
    static void mostraColunas(
        ui::DataSetModel* model, QAbstractItemView* grade, db::Field* marca, db::Field* oculto = nullptr);
    // Ticks (1), unticks (0) or inverts (-1) every row shown, in the order
    // shown, each by edit and post, and goes back to the row it was on.
    static void marcaTodos(db::ClientDataSet* ds, db::Field* marca, int modo);
    // The keys (textoChave of `chave`) of the ticked rows, in the order shown.
    static QStringList chavesMarcadas(db::ClientDataSet* ds, db::Field* marca, const db::Field* chave);
    // Runs a handler as an event does: a pistagem::Abort ends it silently,
    // any other failure is shown as an error message and the dialog stays.
    void protege(const std::function<void()>& handler);
    // Sees every key of the dialog's controls before they do (menu keys).
    void instalaTeclas();
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVBoxLayout* layoutPrincipal_ = nullptr;
    QHBoxLayout* layoutBarra_ = nullptr;

private:
    QAbstractItemView* grade_ = nullptr;
};

// The text a key of a search list is returned as: integers in decimal,
// fractions with the module's decimal separator and no grouping, dates as
// dd/mm/yyyy, text as stored.
QString textoChave(const db::Field* field);

// The hourglass cursor for the lifetime of the object.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

} // namespace pistagem::framework
