#pragma once
// The one seam every message box and modal dialog of the module goes
// through. Production shows them; a test installs an answerer that reads
// what was asked (and may drive the dialog's widgets) and gives the answer.
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace pistagem::ui {

// Modal results, with the numbers the stations store and compare.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

enum class MessageKind { Information, Warning, Error, Confirmation };

// Buttons of a message box, as a set of modal results.
using Buttons = QList<ModalResult>;

struct Prompt {
    QString dialog; // the dialog's objectName; "MessageBox" for message boxes
    QString title;
    QString text;
    MessageKind kind = MessageKind::Information;
    Buttons buttons;
    QDialog* widget = nullptr; // the dialog being run (null for message boxes)
    QWidget* window = nullptr; // the window run modally by execWindow (a dialog too)
};

class Prompter {
public:
    // A message box; returns the chosen button.
    static int message(
        QWidget* parent, const QString& title, const QString& text, MessageKind kind, Buttons buttons = { mrOk });
    static void information(QWidget* parent, const QString& text, const QString& title = QString());
    static void warning(QWidget* parent, const QString& text, const QString& title = QString());
    static void error(QWidget* parent, const QString& text, const QString& title = QString());
    static bool confirm(QWidget* parent, const QString& text, const QString& title = QString());

    // Runs a modal dialog; returns its result (QDialog::Accepted / Rejected
    // or a modal result the dialog set with done()).
    static int exec(QDialog& dialog);
    // Runs any window modally (application-modal) until it is hidden or
    // destroyed; a QDialog goes through exec(). Returns the dialog's result,
    // or mrNone for a plain window. The window is not freed.
    static int execWindow(QWidget& window);

    // The prompts shown so far (tests read them).
    static const QList<Prompt>& history();
    static void clearHistory();

    // Tests: every prompt goes to the answerer instead of the screen.
    using Answerer = std::function<int(const Prompt&)>;
    static void setAnswerer(Answerer answerer);
    static bool hasAnswerer();
};

} // namespace pistagem::ui
