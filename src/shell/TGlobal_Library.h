#pragma once
// The module's one session data module. It owns the main connection
// DBXConnection, which every statement of the module runs on, and puts the
// session into the state the suite's packages expect on every connect:
//   1. SET ROLE vanto_user            (the login is a member; no password)
//   2. SELECT vanto.set_nls_parameters()
//   3. SELECT vanto_pkg_vanto.set_empresa(:empresa)
//      with the connection parameter "DEFAULT COMPANY" read as a number in
//      the module's locale ("1,5" is 1.5 in pt-BR), 0 when it is missing,
//      empty or not a number.
// A failing statement stops the set-up and reaches whoever opened the
// connection. It also holds the grid style sheets Default and Default2.
#include "platform/db/Connection.h"
#include "shell/GridStyleSheet.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

namespace pistagem::shell {

class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject* owner = nullptr);
    ~TGlobal_Library() override;

    db::Connection* DBXConnection;

    // Switches the session's company (the package call); the connection
    // must be open.
    void SetEmpresa(double codigo);

    // Appends one line to LogPDV/<Nome>yymmdd.txt (Notificacoes_yymmdd.txt
    // when Nome is empty) in the folder of the host executable, creating
    // the folder when needed; writes nothing when it cannot. A message with
    // "INICIO" goes unchanged, one with "FIM" is followed by an empty line,
    // any other is prefixed with "dd/mm/yyyy hh:mm:ss - ".
    void SaveLog(const QString& msg, const QString& nome);
    // The folder SaveLog writes into (tests point it elsewhere).
    static QString logFolder();
    static void setLogFolder(const QString& folder);

    const GridStyleSheet Default;
    const GridStyleSheet Default2;

    // "DEFAULT COMPANY" as the set-up reads it.
    static double companyFromSetting(const QString& text);
    // The after-connect set-up, on any connection.
    static void sessionSetUp(db::Connection& connection);
};

extern QPointer<TGlobal_Library> Global_Library;

// *Global_Library->DBXConnection; throws pistagem::Error when there is none.
db::Connection& mainConnection();

// The database server's date and time (the session's sysdate).
QDateTime serverDateTime();

} // namespace pistagem::shell
