#pragma once
// A one-line input box (caption, prompt, text), run through the prompter so
// tests answer it by filling its edit ("Edit") and accepting. The dialog's
// objectName is "InputBox".
#include <QString>
#include <optional>

class QWidget;

namespace pistagem::ui {

// The typed text on OK; nullopt on Cancel.
std::optional<QString> InputBox(
    QWidget* parent, const QString& caption, const QString& prompt, const QString& text = QString());

} // namespace pistagem::ui
