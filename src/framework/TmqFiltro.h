#pragma once
// A panel holding a screen's filter fields with a search button and a
// clear button. The search lets the screen copy the filter values into its
// main dataset's parameters (OnParam) and reopens the dataset; the clear
// button empties the fields and closes the dataset. The base forms bind
// their Localizar (F9) and Limpar Filtro (F10) items to the two buttons.
//
// Filter fields are direct children of the panel (addField()).
#include <QFrame>
#include <functional>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
}

namespace pistagem::framework {

class TmqFiltro : public QFrame {
    Q_OBJECT
public:
    class Tmelquior {
    public:
        explicit Tmelquior(TmqFiltro* owner)
            : owner_(owner)
        {
        }
        db::ClientDataSet* MainTable = nullptr; // the dataset the search reopens (required)
        QString MsgNotFound = QStringLiteral("<...>");
        bool ShowMessage = false; // an empty result is an error
        bool SearchChace = false; // kept; no effect
        const QString& HintButton() const { return hint_; }
        void setHintButton(const QString& hint);

    private:
        TmqFiltro* owner_;
        QString hint_;
    };

    explicit TmqFiltro(QWidget* parent = nullptr);

    Tmelquior MelquiorOptions { this };
    // Runs before every search: the screen copies its filter fields into
    // the main dataset's parameters.
    std::function<void(TmqFiltro*)> OnParam;

    // The search (descendants may override it; the button calls it virtually).
    virtual void Param(QObject* sender);
    // Closes the main dataset and empties the filter fields.
    void Clear(QObject* sender);

    // Places a filter field on the panel (its parent becomes the panel).
    void addField(QWidget* field);

    // Binds the items to the first filter panel of the form (in creation
    // order); returns it, or null when the form has none.
    static TmqFiltro* LocalizaFiltro(QWidget* form, QAction* localizar, QAction* limparFiltro);

    QToolButton* Button = nullptr; // search
    QToolButton* BtnClear = nullptr; // clear
    QFrame* Panel = nullptr; // holds the two buttons

private:
    QHBoxLayout* layout_ = nullptr;
};

} // namespace pistagem::framework
