#pragma once
// Root of every form of the module: the white tool-bar strip at the top,
// the Enter key moving on, the form's key preview, and the helpers that set
// the provider flags of a dataset's fields.
//
// A form's constructor builds its widgets; formCreate() is its creation
// code, run by whoever creates the form once the object is complete (the
// form entries do it), so that the virtual calls reach the descendant.
#include "platform/db/DataSetTypes.h"

#include <QDialog>
#include <QStringList>
#include <QVBoxLayout>

class QAction;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QToolButton;

namespace pistagem::db {
class ClientDataSet;
}

namespace pistagem::framework {

class TCF_Global_Form7 : public QDialog {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QWidget* parent = nullptr);
    ~TCF_Global_Form7() override;

    // The form's creation code; descendants that override it call the base.
    virtual void formCreate() { }

    // Key preview: the form sees every key before the focused control.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Switches the key preview off while a box opened by the form is up, so
    // that the keys typed in the box reach the box.
    class BoxOpen {
    public:
        explicit BoxOpen(TCF_Global_Form7* form);
        ~BoxOpen();
        BoxOpen(const BoxOpen&) = delete;
        BoxOpen& operator=(const BoxOpen&) = delete;

    private:
        TCF_Global_Form7* form_;
        bool was_;
    };

    // Previewed keys. FormKeyDown sees every key (set key to 0 to swallow
    // it); FormKeyPress sees characters (Enter as '\r'; set key to a null
    // character to swallow it, or change it). Descendants that override
    // FormKeyPress call the base for the Enter handling.
    virtual void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void FormKeyPress(QObject* sender, QChar& key);

    // Provider flags, called from a query's after-open handler. Each named
    // field gets exactly Flags and stops being required (an unknown name
    // throws).
    static void SetFlagField(db::ClientDataSet& dataSet, const QStringList& fields, db::ProviderFlags flags);
    // The named fields become the key (in update, in where, in key); every
    // other field leaves the where clause and keeps its other flags.
    static void SetFlagKey(db::ClientDataSet& dataSet, const QStringList& keys);

    // The form's show handler, run each time the form is shown.
    virtual void FormShow(QObject* sender) { }

    QWidget* Panel_ToolBar = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;

protected:
    // The area below the tool bar where a form lays out its own widgets.
    QVBoxLayout* formLayout() const { return formLayout_; }
    // A flat tool-bar button (navy bold caption under the glyph, with a hint).
    QToolButton* addToolButton(const QString& name, const QString& caption, const QString& hint);
    QFrame* addToolDivider();
    // An entry of a popup menu, named, with its shortcut.
    static QAction* menuItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The form's popup menu (right click), when it has one.
    QMenu* popupMenu_ = nullptr;

private:
    bool previewKey(QWidget* target, QKeyEvent* event);

    QVBoxLayout* formLayout_ = nullptr;
    QHBoxLayout* toolLayout_ = nullptr;
    bool keyPreview_ = true;
    bool resending_ = false;
    bool centred_ = false;
};

} // namespace pistagem::framework
