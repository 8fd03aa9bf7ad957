/*
 * Tests the host program around the module library: reading the library's exported symbols
 * straight from its file, reading settings text the way the module does, loading the module
 * through Module and calling its entry points, starting the host executable offscreen, the
 * connection dialog, the messages given when the database is down, and the window's list of
 * entries. The paths of the built module and host come from the PISTAGEM_MODULE_PATH and
 * PISTAGEM_HOST_PATH macros. The tests that touch the database each build their own
 * testkit::TestDatabase.
 */
#include "ConnectDialog.h"
#include "ElfSymbols.h"
#include "HostWindow.h"
#include "Module.h"
#include "ServerProbe.h"
#include "testkit/QtPrint.h"
#include "testkit/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistagem::host;

TEST(ElfSymbols, ReadsTheModulesExports)
{
    // exportedSymbols reads the names from the library file itself, without loading it; these
    // three entry points must be among them.
    const QStringList names = exportedSymbols(QStringLiteral(PISTAGEM_MODULE_PATH));
    for (const char* name : { "DBSyncXE", "SetEmpresa", "LibExit" })
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    // Hidden code stays hidden.
    for (const QString& n : names)
        EXPECT_FALSE(n.contains(QLatin1String("pistagem"))) << n.toStdString();
    // formEntries lists the form entry points in the same file, and every one of them must carry
    // the Ex_F_ prefix.
    for (const QString& e : formEntries(QStringLiteral(PISTAGEM_MODULE_PATH)))
        EXPECT_TRUE(e.startsWith(QLatin1String("Ex_F_"))) << e.toStdString();
}

TEST(ElfSymbols, RefusesWhatIsNoSharedLibrary)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("texto.so"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an ELF file at all");
    f.close();
    // Both a file that is not ELF and a path where no file exists must end in std::runtime_error,
    // not in an empty list.
    EXPECT_THROW(exportedSymbols(text), std::runtime_error);
    EXPECT_THROW(exportedSymbols(dir.filePath(QStringLiteral("nenhum.so"))), std::runtime_error);
    // A cut-off copy of a real library
    QFile module(QStringLiteral(PISTAGEM_MODULE_PATH));
    ASSERT_TRUE(module.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("cortado.so"));
    QFile out(cut);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Only the first 200 bytes of the real library are kept, so the copy starts like a real
    // library but whatever its header points to further on is gone; reading it must still throw.
    out.write(module.read(200));
    out.close();
    EXPECT_THROW(exportedSymbols(cut), std::runtime_error);
}

TEST(HostSettings, ValuesAsTheModuleReadsThem)
{
    // Names match without regard to case, lines may end in "\r\n" or "\n", and the value is
    // everything after the first '=' with its spaces kept: " u " and "x=y". A name with no line
    // gives "".
    const QByteArray text = "server name=a:1/b\r\nUSER NAME= u \nPASSWORD=x=y";
    EXPECT_EQ(settingValue(text, QStringLiteral("SERVER NAME")), "a:1/b");
    EXPECT_EQ(settingValue(text, QStringLiteral("user name")), " u ");
    EXPECT_EQ(settingValue(text, QStringLiteral("PASSWORD")), "x=y");
    EXPECT_EQ(settingValue(text, QStringLiteral("DEFAULT COMPANY")), "");
}

// The module loaded as the host loads it: its exceptions come back as
// messages, and LibExit runs before it is unloaded.
TEST(HostModule, LoadsConnectsAndReportsTheModulesErrors)
{
    testkit::TestDatabase db;
    Module module;
    ASSERT_TRUE(module.load(QStringLiteral(PISTAGEM_MODULE_PATH))) << module.error().toStdString();
    // The entries Module reports once the library is loaded must be exactly those formEntries
    // reads from the file.
    EXPECT_EQ(module.entries(), formEntries(QStringLiteral(PISTAGEM_MODULE_PATH)));

    const QByteArray wrong = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=errada\r\n")
                                 .arg(db.database(), testkit::TestDatabase::appUser())
                                 .toLocal8Bit();
    // dbSync gives back a message only when it fails, so has_value() means refused; with a wrong
    // password the message mentions "password".
    const auto refused = module.dbSync(wrong);
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QLatin1String("password"))) << refused->toStdString();

    EXPECT_FALSE(module.dbSync(db.settingsText(QStringLiteral("1")).toLocal8Bit()).has_value());
    EXPECT_FALSE(module.setEmpresa(2).has_value());
    // Opening an entry the library does not export gives a message instead of a crash.
    const auto missing = module.open(QStringLiteral("Ex_F_NaoExiste"), false);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(*missing, "O módulo não exporta Ex_F_NaoExiste.");
    module.unload();
    EXPECT_FALSE(module.isLoaded());
    // Loaded again after LibExit and dlclose, it starts afresh.
    ASSERT_TRUE(module.load(QStringLiteral(PISTAGEM_MODULE_PATH)));
    // After unload, a second load must accept dbSync again with other settings, so no state from
    // the first session blocks it.
    EXPECT_FALSE(module.dbSync(db.settingsText(QStringLiteral("2")).toLocal8Bit()).has_value());
    module.unload();
}

TEST(HostModule, MissingLibraryIsAnError)
{
    Module module;
    EXPECT_FALSE(module.load(QStringLiteral("/nonexistent/libpistagem.so")));
    EXPECT_FALSE(module.error().isEmpty());
    // The default path goes one directory up from the host's own path and into module:
    // "/opt/x/host" gives "/opt/x/module/libpistagem.so".
    EXPECT_EQ(defaultModulePath(QStringLiteral("/opt/x/host")), "/opt/x/module/libpistagem.so");
}

// The program as the run command starts it: settings from a file, the
// window shown connected, a picture of it taken, and a clean exit.
TEST(HostProgram, ConnectsFromASettingsFileAndShowsItsWindow)
{
    testkit::TestDatabase db;
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("settings.txt"));
    QFile f(settings);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(db.settingsText(QStringLiteral("1")).toLocal8Bit());
    f.close();
    const QString shot = dir.filePath(QStringLiteral("host.png"));
    QProcess host;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window be built and grabbed without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    host.setProcessEnvironment(env);
    // stderr is merged into the output, so the password check below covers both channels.
    host.setProcessChannelMode(QProcess::MergedChannels);
    host.start(QStringLiteral(PISTAGEM_HOST_PATH),
        { QStringLiteral("--module"), QStringLiteral(PISTAGEM_MODULE_PATH), QStringLiteral("--settings"), settings,
            QStringLiteral("--grab"), shot });
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    const QByteArray output = host.readAll();
    EXPECT_EQ(host.exitCode(), 0) << output.toStdString();
    // The --grab argument must have left a readable image at the given path.
    const QImage image(shot);
    EXPECT_FALSE(image.isNull());
    // The password went nowhere but the module.
    EXPECT_FALSE(output.contains(testkit::TestDatabase::appPassword().toLatin1()));
}

TEST(HostConnectDialog, BuildsTheSettingsTextOneValuePerLine)
{
    ConnectDialog dialog;
    dialog.findChild<QLineEdit*>(QStringLiteral("edtServidor"))->setText(QStringLiteral("127.0.0.1:5432/demo"));
    dialog.findChild<QLineEdit*>(QStringLiteral("edtUsuario"))->setText(QStringLiteral("ana"));
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("edtSenha"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // A password with a line break and a second "USER NAME=" line: settingsText drops the "\r\n",
    // so the password stays on its own line and USER NAME still reads "ana".
    password->setText(QStringLiteral("s=1\r\nUSER NAME=outro"));
    dialog.findChild<QLineEdit*>(QStringLiteral("edtEmpresa"))->setText(QStringLiteral("2"));
    const QByteArray text = dialog.settingsText();
    EXPECT_EQ(text,
        "SERVER NAME=127.0.0.1:5432/demo\r\nUSER NAME=ana\r\nPASSWORD=s=1USER NAME=outro\r\n"
        "DEFAULT COMPANY=2\r\n");
    EXPECT_EQ(settingValue(text, QStringLiteral("USER NAME")), "ana");
    // setError clears the password field along with showing the message.
    dialog.setError(QStringLiteral("senha errada"));
    EXPECT_TRUE(password->text().isEmpty());
}

// The database down: the module says so in the user's words, where it looked
// and what to do (the demo's database: its script); the host's connection
// line says what holds.
TEST(HostDatabaseDown, TheModuleAndTheHostSayTheDatabaseDoesNotAnswer)
{
    // (port 9 of this machine: nothing listens there)
    const QString endereco = QStringLiteral("127.0.0.1:9");
    Module module;
    ASSERT_TRUE(module.load(QStringLiteral(PISTAGEM_MODULE_PATH))) << module.error().toStdString();
    // Only the demo database's message points to its script; both must start with the address that
    // did not answer.
    for (const char* banco : { "pistagem_demo", "producao" }) {
        const QByteArray settings = QStringLiteral("SERVER NAME=%1/%2\r\nUSER NAME=u\r\nPASSWORD=p\r\n")
                                        .arg(endereco, QLatin1String(banco))
                                        .toLocal8Bit();
        const auto erro = module.dbSync(settings);
        ASSERT_TRUE(erro.has_value());
        EXPECT_TRUE(erro->startsWith(QStringLiteral("O banco de dados não responde em ") + endereco))
            << erro->toStdString();
        EXPECT_EQ(erro->contains(QLatin1String("./scripts/demo-db.sh")), QLatin1String(banco) == "pistagem_demo")
            << erro->toStdString();
        // The driver's own wording must not reach the user.
        EXPECT_FALSE(erro->contains(QLatin1String("Connection refused"))) << erro->toStdString();
    }
    module.unload();

    EXPECT_FALSE(serverAnswers(endereco + QStringLiteral("/pistagem_demo")));
    testkit::TestDatabase db;
    EXPECT_TRUE(serverAnswers(db.database()));
    // For the bare name "demo", serverAddress gives "localhost:5432".
    EXPECT_EQ(serverAddress(QStringLiteral("demo")), "localhost:5432");

    // This module is never loaded; the window is built from it only to test the connection line.
    Module semUso;
    HostWindow window(semUso, QStringLiteral("Conectado a x como y"), QStringLiteral("1"));
    bool responde = false;
    // watchServer sets the line at once from the probe, so with responde false it already shows
    // the offline text; checkServer asks the probe again.
    window.watchServer([&responde] { return responde; }, QStringLiteral("Conectado a x como y"),
        QStringLiteral("Sem conexão: o banco de dados não responde em ") + endereco);
    auto* linha = window.findChild<QLabel*>(QStringLiteral("lblConexao"));
    EXPECT_EQ(linha->text(), QStringLiteral("Sem conexão: o banco de dados não responde em ") + endereco);
    responde = true;
    window.checkServer();
    EXPECT_EQ(linha->text(), QStringLiteral("Conectado a x como y"));
}

// The list shows each entry's caption beside its name; the entry opened is
// still the one named.
TEST(HostWindowList, ShowsEachEntrysCaption)
{
    testkit::TestDatabase db;
    Module module;
    ASSERT_TRUE(module.load(QStringLiteral(PISTAGEM_MODULE_PATH))) << module.error().toStdString();
    ASSERT_FALSE(module.dbSync(db.settingsText(QStringLiteral("1")).toLocal8Bit()).has_value());
    EXPECT_EQ(module.caption(QStringLiteral("Ex_F_PontoControlePistagem1")), "Ponto de Controle da Pistagem #1");
    EXPECT_EQ(module.caption(QStringLiteral("Ex_F_NaoExiste")), "");
    {
        // The window lives in its own block so that it is destroyed before the module is unloaded.
        HostWindow window(module, QStringLiteral("Conectado"), QStringLiteral("1"));
        auto* lista = window.findChild<QListWidget*>(QStringLiteral("lstEntradas"));
        // The test waits up to 20 seconds for the last item to gain its " — " caption, since the
        // list is not complete when the window is built.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return lista->item(lista->count() - 1)->text().contains(QStringLiteral(" \u2014 ")); }, 20000));
        int semLegenda = 0;
        for (int i = 0; i < lista->count(); ++i) {
            // Each item keeps the entry's name in Qt::UserRole, and its shown text must begin with
            // that name.
            const QString nome = lista->item(i)->data(Qt::UserRole).toString();
            EXPECT_TRUE(lista->item(i)->text().startsWith(nome));
            semLegenda += !lista->item(i)->text().contains(QStringLiteral(" \u2014 "));
        }
        EXPECT_EQ(semLegenda, 0);
        // MatchStartsWith is needed because the item's text goes on with the caption after the
        // name.
        const auto items = lista->findItems(QStringLiteral("Ex_F_ClassificacaoCronologia"), Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0]->text(), "Ex_F_ClassificacaoCronologia \u2014 Ponto de Classificação de Cronologia");
    }
    module.unload();
}
