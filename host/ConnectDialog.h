#pragma once
// Asks for the connection settings when the host was given no settings
// file. The password is typed here and goes only to the module.
#include <QDialog>

class QLabel;
class QLineEdit;

namespace pistagem::host {

class ConnectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConnectDialog(QWidget* parent = nullptr);
    // The settings text for DBSyncXE (NAME=VALUE lines, CR LF).
    QByteArray settingsText() const;
    void setError(const QString& message);

private:
    QLineEdit *server_, *user_, *password_, *company_;
    QLabel* error_;
};

} // namespace pistagem::host
