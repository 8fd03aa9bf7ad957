#pragma once
// The host's window: the connection it gave the module, the company box
// (SetEmpresa), the module's form entries and a button to open one,
// modally or not. Whatever the module throws is shown in a message box.
#include <QMainWindow>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace pistagem::host {

class Module;

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    HostWindow(Module& module, const QString& connectionText, const QString& company, QWidget* parent = nullptr);

    // Opens an entry; false when the module raised (its message was shown).
    bool openEntry(const QString& entry, bool modal);
    bool changeCompany(const QString& text);
    // The connection line says what holds: `connectedText` while `answers`
    // says the database server answers (asked now and every few seconds),
    // `downText` while it does not.
    void watchServer(std::function<bool()> answers, const QString& connectedText, const QString& downText);
    void checkServer();

private:
    void filterEntries(const QString& text);
    void openSelected();
    void showError(const QString& message);

    Module& module_;
    QLabel* connection_;
    QLineEdit* company_;
    QLineEdit* filter_;
    QListWidget* entries_;
    QCheckBox* modal_;
    std::function<bool()> answers_;
    QString connectedText_, downText_;
};

// A name's value in a settings text, as the module reads it (first line
// whose part before its first '=' matches without regard to case).
QString settingValue(const QByteArray& settingsText, const QString& name);

} // namespace pistagem::host
