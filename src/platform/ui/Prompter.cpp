/*
 * Every message box and modal window goes through these static functions. Each call first appends
 * a Prompt to one process-wide history. If a test answerer is installed, the call returns that
 * answer and shows nothing. Otherwise message builds a QMessageBox with one button per
 * ModalResult, exec runs the dialog, and execWindow runs a plain window in a local event loop,
 * application-modal. The Prompt's widget and window pointers are set only while the answerer runs
 * and are cleared before return, so the history never keeps them.
 */
#include "platform/ui/Prompter.h"

#include <QAbstractButton>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace pistagem::ui {
namespace {
// Grows with every prompt until clearHistory.
QList<Prompt> g_history;
Prompter::Answerer g_answerer;

// Caption for each result; mrNone and any other value get an empty text.
QString buttonText(ModalResult r)
{
    switch (r) {
    case mrOk:
        return QStringLiteral("OK");
    case mrCancel:
        return QStringLiteral("Cancelar");
    case mrAbort:
        return QStringLiteral("Abortar");
    case mrRetry:
        return QStringLiteral("Repetir");
    case mrIgnore:
        return QStringLiteral("Ignorar");
    case mrYes:
        return QStringLiteral("Sim");
    case mrNo:
        return QStringLiteral("Não");
    default:
        return QString();
    }
}

// The role tells QMessageBox how to place and treat the button; results not listed get ActionRole.
QMessageBox::ButtonRole roleOf(ModalResult r)
{
    switch (r) {
    case mrOk:
    case mrYes:
        return QMessageBox::AcceptRole;
    case mrNo:
        return QMessageBox::NoRole;
    case mrCancel:
    case mrAbort:
        return QMessageBox::RejectRole;
    default:
        return QMessageBox::ActionRole;
    }
}
} // namespace

int Prompter::message(QWidget* parent, const QString& title, const QString& text, MessageKind kind, Buttons buttons)
{
    // An empty list becomes just OK, so map.first() below always has an entry.
    if (buttons.isEmpty())
        buttons = { mrOk };
    Prompt p { QStringLiteral("MessageBox"), title, text, kind, buttons, nullptr };
    g_history.append(p);
    // The answerer's number is returned as is; it is not checked against the buttons offered.
    if (g_answerer)
        return g_answerer(p);

    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case MessageKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MessageKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageKind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    }
    QList<QPair<QAbstractButton*, ModalResult>> map;
    for (ModalResult r : buttons)
        map.append({ box.addButton(buttonText(r), roleOf(r)), r });
    // The first button listed is the default, e.g. Sim for confirm.
    box.setDefaultButton(static_cast<QPushButton*>(map.first().first));
    box.exec();
    for (const auto& m : map)
        if (box.clickedButton() == m.first)
            return m.second;
    // Closed without a click: Cancel if offered, else No, else the first button. For {mrYes, mrNo}
    // this gives mrNo, so confirm returns false.
    return buttons.contains(mrCancel) ? mrCancel : (buttons.contains(mrNo) ? mrNo : buttons.first());
}

void Prompter::information(QWidget* parent, const QString& text, const QString& title)
{
    message(parent, title.isEmpty() ? QStringLiteral("Informação") : title, text, MessageKind::Information);
}

void Prompter::warning(QWidget* parent, const QString& text, const QString& title)
{
    message(parent, title.isEmpty() ? QStringLiteral("Aviso") : title, text, MessageKind::Warning);
}

void Prompter::error(QWidget* parent, const QString& text, const QString& title)
{
    message(parent, title.isEmpty() ? QStringLiteral("Erro") : title, text, MessageKind::Error);
}

bool Prompter::confirm(QWidget* parent, const QString& text, const QString& title)
{
    return message(parent, title.isEmpty() ? QStringLiteral("Confirmação") : title, text, MessageKind::Confirmation,
               { mrYes, mrNo })
        == mrYes;
}

int Prompter::exec(QDialog& dialog)
{
    // Both pointers name the dialog, so an answerer can read and drive its widgets.
    Prompt p { dialog.objectName(), dialog.windowTitle(), QString(), MessageKind::Information, {}, &dialog, &dialog };
    g_history.append(p);
    if (g_answerer) {
        const int r = g_answerer(p);
        g_history.last().widget = nullptr; // the dialog may be gone after this call
        g_history.last().window = nullptr;
        return r;
    }
    // Cleared before running too, so the history holds no pointer once the dialog is freed.
    g_history.last().widget = nullptr;
    g_history.last().window = nullptr;
    return dialog.exec();
}

namespace {
// Ends a local event loop when the watched window hides or goes away.
class ModalWatcher : public QObject {
public:
    ModalWatcher(QWidget& w, QEventLoop& loop)
        : loop_(loop)
    {
        w.installEventFilter(this);
    }
    // The quit is queued, so the loop ends after the hide event has been handled.
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Hidden by the program (closed, hide()); a minimised window is
        // hidden by the window system and stays modal.
        if (e->type() == QEvent::Hide && !e->spontaneous())
            QMetaObject::invokeMethod(&loop_, "quit", Qt::QueuedConnection);
        // False lets the window handle the event as usual.
        return false;
    }

private:
    QEventLoop& loop_;
};
} // namespace

int Prompter::execWindow(QWidget& window)
{
    // Dialogs go through exec so that their result is returned.
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        return exec(*dialog);
    Prompt p { window.objectName(), window.windowTitle(), QString(), MessageKind::Information, {}, nullptr, &window };
    g_history.append(p);
    if (g_answerer) {
        const int r = g_answerer(p);
        g_history.last().window = nullptr;
        return r;
    }
    g_history.last().window = nullptr;
    // Becomes null if the window is destroyed during the loop, so the cleanup below skips it.
    QPointer<QWidget> guard(&window);
    QEventLoop loop;
    ModalWatcher watcher(window, loop);
    // Destruction also ends the loop, since no hide may come.
    QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // The old modality is put back afterwards.
    const Qt::WindowModality before = window.windowModality();
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // The loop is entered only when the window became visible, because only a later hide or
    // destroy ends it.
    if (window.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard) {
        guard->removeEventFilter(&watcher);
        guard->setWindowModality(before);
    }
    return mrNone;
}

const QList<Prompt>& Prompter::history()
{
    return g_history;
}
void Prompter::clearHistory()
{
    g_history.clear();
}
void Prompter::setAnswerer(Answerer answerer)
{
    // An empty function puts prompts back on screen, and hasAnswerer becomes false.
    g_answerer = std::move(answerer);
}
bool Prompter::hasAnswerer()
{
    return static_cast<bool>(g_answerer);
}

} // namespace pistagem::ui
