/*
 * Implements the session data module. The constructor makes the main connection a child of the
 * module and hooks sessionSetUp to run after each connect. The destructor closes that connection.
 * SaveLog writes dated text files into logFolder(), which a file-scope string can redirect.
 * mainConnection and serverDateTime reach the connection only through Global_Library, so both need
 * the module to exist.
 */
#include "shell/TGlobal_Library.h"

#include "platform/base/Clock.h"
#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace pistagem::shell {

// As a QPointer it turns null when the module is deleted, so mainConnection throws instead of
// touching a freed object.
QPointer<TGlobal_Library> Global_Library;

namespace {
// Empty means the default folder beside the host executable; only setLogFolder changes it.
QString g_logFolder;
}

TGlobal_Library::TGlobal_Library(QObject* owner)
    : QObject(owner)
    , DBXConnection(new db::Connection(this))
    , Default(defaultGridStyleSheet())
    , Default2(bandedGridStyleSheet())
{
    setObjectName(QStringLiteral("Global_Library"));
    DBXConnection->setObjectName(QStringLiteral("DBXConnection"));
    // A static function taking the connection as an argument, so the same set-up can also be run
    // on a connection other than DBXConnection.
    DBXConnection->setAfterConnect(&TGlobal_Library::sessionSetUp);
}

TGlobal_Library::~TGlobal_Library()
{
    // The connection is closed here, while the module is still whole; the QObject base deletes the
    // child connection only after this body.
    DBXConnection->close();
}

double TGlobal_Library::companyFromSetting(const QString& text)
{
    if (text.isEmpty())
        return 0;
    // Whole text as one number in the module's locale; group separators
    // are not part of a company code.
    QLocale locale = ModuleLocale::get();
    // Example: in pt-BR, "1.234" contains a group separator, so the parse fails and the result is
    // 0 rather than 1234.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    // A failed parse gives 0, the same value as empty text.
    return ok ? value : 0;
}

void TGlobal_Library::sessionSetUp(db::Connection& connection)
{
    db::Query q(&connection);
    q.setSql(QStringLiteral("SET ROLE vanto_user"));
    q.execSql();
    q.setSql(QStringLiteral("SELECT vanto.set_nls_parameters()"));
    q.execSql();
    q.setSql(QStringLiteral("SELECT vanto_pkg_vanto.set_empresa(:empresa)"));
    // When the parameter is absent, the empty string reaches companyFromSetting and binds company
    // 0.
    const QString company = connection.hasParam(QStringLiteral("DEFAULT COMPANY"))
        ? connection.param(QStringLiteral("DEFAULT COMPANY"))
        : QString();
    q.param(QStringLiteral("empresa")).setAsFloat(companyFromSetting(company));
    q.execSql();
}

void TGlobal_Library::SetEmpresa(double codigo)
{
    // Unlike sessionSetUp, this always uses DBXConnection.
    db::Query q(DBXConnection);
    q.setSql(QStringLiteral("SELECT vanto_pkg_vanto.set_empresa(:empresa)"));
    q.param(QStringLiteral("empresa")).setAsFloat(codigo);
    q.execSql();
}

QString TGlobal_Library::logFolder()
{
    if (!g_logFolder.isEmpty())
        return g_logFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/LogPDV");
}

void TGlobal_Library::setLogFolder(const QString& folder)
{
    g_logFolder = folder;
}

void TGlobal_Library::SaveLog(const QString& msg, const QString& nome)
{
    const QString folder = logFolder();
    // mkpath also succeeds when the folder already exists; it fails only when the folder cannot be
    // made.
    if (!QDir().mkpath(folder))
        return;
    const QDateTime now = Clock::now();
    const QString day = now.toString(QStringLiteral("yyMMdd"));
    // The name is a file name, never a path out of the log folder.
    const QString base = nome.isEmpty() ? QStringLiteral("Notificacoes_") : QFileInfo(nome).fileName();
    // A name ending in a slash leaves an empty base; "." and ".." are refused as well.
    if (base.isEmpty() || base == QLatin1String("..") || base == QLatin1String("."))
        return;
    QFile file(folder + QLatin1Char('/') + base + day + QStringLiteral(".txt"));
    // Append keeps the earlier lines, so each name gets one file per day that grows over the day.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    // "INICIO" is tested first, so a message containing both markers is written as a start line.
    if (msg.contains(QLatin1String("INICIO")))
        out << msg << '\n';
    else if (msg.contains(QLatin1String("FIM")))
        out << msg << '\n' << '\n';
    else
        out << now.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) << " - " << msg << '\n';
}

db::Connection& mainConnection()
{
    // Throws when the module is gone or its connection pointer is null.
    if (!Global_Library || !Global_Library->DBXConnection)
        throw Error(QStringLiteral("A sessão do módulo não foi iniciada."));
    return *Global_Library->DBXConnection;
}

QDateTime serverDateTime()
{
    db::Query q(&mainConnection());
    q.setSql(QStringLiteral("SELECT sysdate() \"Data\" FROM dual"));
    // Runs on mainConnection(), so it throws when there is no session.
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

} // namespace pistagem::shell
