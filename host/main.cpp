// pistagem-host: our stand-in for the suite's host program. It loads the
// module, hands it the connection settings, lists the module's form
// entries and opens them.
//
//   pistagem-host [--module PATH] [--settings FILE] [--open Ex_F_X [--modal]]
//   pistagem-host --list [--module PATH]    print the form entries and exit
//   pistagem-host ... --grab FILE.png       save a picture of the screen
//                                           a moment after start (1.5 s, or
//                                           --grab-after SECONDS), then quit
//
// The settings file holds NAME=VALUE lines (SERVER NAME, USER NAME,
// PASSWORD, DEFAULT COMPANY); without one a dialog asks for them. The
// password is never taken from the command line nor written anywhere.
#include "ConnectDialog.h"
#include "HostWindow.h"
#include "Module.h"
#include "ServerProbe.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>

using namespace pistagem::host;

namespace {

// Either value is empty when the settings lack that line.
QString connectionText(const QByteArray& settings)
{
    return QStringLiteral("Conectado a %1 como %2")
        .arg(
            settingValue(settings, QStringLiteral("SERVER NAME")), settingValue(settings, QStringLiteral("USER NAME")));
}

// Captures the whole primary screen, so windows the module opened appear too; the window alone is
// grabbed when no screen image comes back or on the offscreen platform.
void grabScreen(QWidget& window, const QString& file)
{
    QPixmap shot;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0);
    if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        shot = window.grab();
    if (!shot.save(file))
        fprintf(stderr, "pistagem-host: could not save %s\n", qPrintable(file));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pistagem-host"));
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Loads the Pistagem module and opens its screens."));
    cli.addHelpOption();
    const QCommandLineOption moduleOpt(
        QStringLiteral("module"), QStringLiteral("The module to load."), QStringLiteral("PATH"));
    const QCommandLineOption settingsOpt(QStringLiteral("settings"),
        QStringLiteral("File with the connection settings (NAME=VALUE lines)."), QStringLiteral("FILE"));
    const QCommandLineOption openOpt(
        QStringLiteral("open"), QStringLiteral("Open this entry at once."), QStringLiteral("Ex_F_X"));
    const QCommandLineOption modalOpt(QStringLiteral("modal"), QStringLiteral("Open --open's entry modally."));
    const QCommandLineOption listOpt(
        QStringLiteral("list"), QStringLiteral("Print the module's form entries and exit."));
    const QCommandLineOption grabOpt(QStringLiteral("grab"),
        QStringLiteral("Save a picture of the screen shortly after start, then quit."), QStringLiteral("FILE"));
    const QCommandLineOption grabAfterOpt(QStringLiteral("grab-after"),
        QStringLiteral("Seconds from start to --grab's picture (1.5 by default)."), QStringLiteral("SECONDS"),
        QStringLiteral("1.5"));
    cli.addOptions({ moduleOpt, settingsOpt, openOpt, modalOpt, listOpt, grabOpt, grabAfterOpt });
    cli.process(app);

    const QString modulePath
        = cli.isSet(moduleOpt) ? cli.value(moduleOpt) : defaultModulePath(QCoreApplication::applicationDirPath());
    Module module;
    if (!module.load(modulePath)) {
        const QString msg = QStringLiteral("Não foi possível carregar %1: %2").arg(modulePath, module.error());
        // With --list the failure goes to stderr, otherwise to a message box; both exit with 1.
        if (cli.isSet(listOpt)) {
            fprintf(stderr, "%s\n", qPrintable(msg));
            return 1;
        }
        QMessageBox::critical(nullptr, QStringLiteral("Pistagem"), msg);
        return 1;
    }
    // Listing needs no connection, so no settings are read, and unload() still runs LibExit before
    // the exit.
    if (cli.isSet(listOpt)) {
        for (const QString& e : module.entries())
            printf("%s\n", qPrintable(e));
        module.unload();
        return 0;
    }

    QByteArray settings;
    if (cli.isSet(settingsOpt)) {
        QFile file(cli.value(settingsOpt));
        if (!file.open(QIODevice::ReadOnly)) {
            QMessageBox::critical(nullptr, QStringLiteral("Pistagem"),
                QStringLiteral("Não foi possível ler %1: %2").arg(file.fileName(), file.errorString()));
            return 1;
        }
        settings = file.readAll();
        // A module error exits with 2 and an unreadable file with 1; the file is passed to the
        // module unchanged.
        if (const auto error = module.dbSync(settings)) {
            QMessageBox::critical(nullptr, QStringLiteral("Pistagem"), *error);
            return 2;
        }
    } else {
        ConnectDialog dialog;
        // Repeats until the module accepts the settings or the dialog is cancelled. Each failure
        // is shown in the dialog, which then empties its password box.
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return 1;
            settings = dialog.settingsText();
            const auto error = module.dbSync(settings);
            if (!error)
                break;
            dialog.setError(*error);
        }
    }

    int rc = 0;
    {
        // The window lives in this block so it is destroyed before module.unload() below.
        HostWindow window(module, connectionText(settings), settingValue(settings, QStringLiteral("DEFAULT COMPANY")));
        const QString server = settingValue(settings, QStringLiteral("SERVER NAME"));
        // The probe keeps only the server name, not the rest of the settings.
        window.watchServer([server] { return serverAnswers(server); }, connectionText(settings),
            QStringLiteral("Sem conexão: o banco de dados não responde em %1").arg(serverAddress(server)));
        // The settings hold the password, so the bytes are zeroed before the buffer is released;
        // every value needed later was already copied out above.
        settings.fill('\0');
        settings.clear();
        window.show();
        if (cli.isSet(openOpt)) {
            const QString entry = cli.value(openOpt);
            const bool modal = cli.isSet(modalOpt);
            // Deferred to the event loop so the window is already shown and a modal entry does not
            // block before app.exec() starts.
            QTimer::singleShot(0, &window, [&window, entry, modal] { window.openEntry(entry, modal); });
        }
        if (cli.isSet(grabOpt)) {
            const QString file = cli.value(grabOpt);
            // Converts seconds to milliseconds: "1.5" gives 1500, and a negative or unreadable
            // value gives 0.
            const int after = qMax(0, int(cli.value(grabAfterOpt).toDouble() * 1000));
            QTimer::singleShot(after, &window, [&window, file] {
                grabScreen(window, file);
                // Closing the windows and quitting makes app.exec() return, so unloading proceeds
                // as on a normal exit.
                QApplication::closeAllWindows();
                QApplication::quit();
            });
        }
        rc = app.exec();
    }
    // The module frees its forms (LibExit) before it is unloaded.
    module.unload();
    return rc;
}
