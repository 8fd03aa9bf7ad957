/*
 * Shows a modal dialog with the prompt, a one-line edit holding text, and OK and Cancel buttons,
 * run through Prompter::exec. It returns the edit's text when the dialog is accepted and nullopt
 * otherwise. The object names let the dialog and its parts be found by name.
 */
#include "platform/ui/InputBox.h"

#include "platform/ui/Prompter.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pistagem::ui {

std::optional<QString> InputBox(QWidget* parent, const QString& caption, const QString& prompt, const QString& text)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("InputBox"));
    d.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&d);
    auto* label = new QLabel(prompt, &d);
    label->setObjectName(QStringLiteral("Prompt"));
    auto* edit = new QLineEdit(text, &d);
    edit->setObjectName(QStringLiteral("Edit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (Prompter::exec(d) != QDialog::Accepted)
        return std::nullopt;
    // The text is read before returning, while the dialog on the stack still owns the edit.
    return edit->text();
}

} // namespace pistagem::ui
