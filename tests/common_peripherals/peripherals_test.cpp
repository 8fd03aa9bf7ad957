// Workstation peripherals: the settings row, and readers opened with it on
// real pseudo-terminals (or with the settings the workstation stored).
#include "common/PortFile.h"
#include "common/U_Rotinas7.h"
#include "platform/base/UserFolders.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/PortMap.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialSetupDialog.h"
#include "platform/ui/Prompter.h"
#include "testkit/Files.h"
#include "testkit/Pty.h"
#include "testkit/TestDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pistagem;
using namespace pistagem::common;
using pistagem::ui::Prompter;

namespace {

// Each test gets a private home folder and a private current folder. Two pseudo-terminals stand
// behind COM7 and COM8, and COM9 is mapped to a path that does not exist. Every prompt is answered
// Ok and kept in the history. Each framed packet from the reader port is collected.
class Peripherals : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DiretorioTemporario resolves under this root, so workstation files such as PORT.INI land
        // in the temporary home.
        UserFolders::setRoot(home.path());
        previous = QDir::currentPath();
        // PortFile uses the current folder, so tests that write the printer file touch only this
        // temporary folder.
        QDir::setCurrent(cwd.path());
        Prompter::clearHistory();
        Prompter::setAnswerer([](const ui::Prompt&) { return int(ui::mrOk); });
        serial::PortMap::set(QStringLiteral("COM7"), pty.slavePath());
        serial::PortMap::set(QStringLiteral("COM8"), pty2.slavePath());
        serial::PortMap::set(QStringLiteral("COM9"), QStringLiteral("/dev/pistagem-absent"));
        // The object name is the section the reader's settings are stored under and loaded from in
        // PORT.INI, as "ComPortLeitor" shows in the tests below.
        port.setObjectName(QStringLiteral("ComPortLeitor"));
        // The framer reads from this port. Its packet signal feeds `packets`, which waitPackets
        // polls.
        packet.setPort(&port);
        QObject::connect(&packet, &serial::DataPacket::packet, [this](const QString& p) { packets << p; });
    }
    void TearDown() override
    {
        // The port is closed before the COM mapping is reset, so the device it holds is still the
        // mapped pty while it closes.
        port.close();
        serial::PortMap::reset();
        Prompter::setAnswerer({});
        QDir::setCurrent(previous);
        UserFolders::reset();
    }
    // Only MessageBox prompts count, each joined as "title | text". That is the form the warning
    // texts are compared in.
    QStringList messages() const
    {
        QStringList out;
        for (const auto& p : Prompter::history())
            if (p.dialog == QStringLiteral("MessageBox"))
                out << p.title + QStringLiteral(" | ") + p.text;
        return out;
    }
    bool waitPackets(int n)
    {
        // The wait processes events while it polls, so the port's reads and the framer's timers
        // run. It gives up after 3000 ms and returns false.
        return QTest::qWaitFor([&] { return packets.size() >= n; }, 3000);
    }

    QTemporaryDir home, cwd;
    QString previous;
    testkit::Pty pty, pty2;
    serial::SerialPort port;
    serial::DataPacket packet;
    QStringList packets;
};

// The connection is built from `db` in its member initializer. It must be declared after `db`,
// because members are initialized in declaration order.
class PeripheralRow : public Peripherals {
protected:
    testkit::TestDatabase db;
    std::unique_ptr<db::Connection> conn = db.connect();
};

TEST_F(PeripheralRow, NoRowLeavesTheDefaults)
{
    // With no row for the station, the record stays default-constructed: not parametrized, both
    // stabilization flags 1, an empty reader port, no parity, and a rate of 0.
    const TParametrizacaoPeriferico p = RetornaParametrizacaoPeriferico(1, QStringLiteral("SEMLINHA"), *conn);
    const TParametrizacaoPeriferico d;
    EXPECT_FALSE(p.Parametrizado);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(p.BitsSegundosLeitor, 0);
    EXPECT_EQ(p.PortaComunicacaoLeitor, QString());
    EXPECT_EQ(p.ParidadeLeitor, ppNenhum);
    EXPECT_EQ(p.TerminalSemPortaSerial, 0);
    EXPECT_EQ(d.Parametrizado, p.Parametrizado);
}

TEST_F(PeripheralRow, RowOfTheStationAndCompanyFillsTheRecord)
{
    // The two rows share a station but differ in company, so the lookup must filter on both. The
    // first row mixes lower case, multi-character and null values to show how each column is read.
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, armazena_buffer, balanca, porta, sleep, "
        " caracter_estab, caracter_zerada, variacao_verificacao_peso, bits_parada, paridade, controle_fluxo, "
        " porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, "
        " bits_parada_leitor, paridade_leitor, controle_fluxo_leitor, ativa_leitor_2, porta_leitor_2, "
        "paridade_leitor_2, "
        " controle_fluxo_leitor_2, utiliza_estabilizacao_balanca, usa_spool_impressao_etiqueta, terminal_dif) "
        "VALUES (1, 'CLASSIF01', 1, 'toledo', 'com4', 250, 'SX', 'ZY', 2.6, 1.5, 'ímpar', 'software', "
        " 'com7', 'S', chr(2), chr(13), 19200, 7, 2, 'marca', 'Hardware', 1, 'com8', NULL, 'XON', NULL, 1, 3), "
        " (2, 'CLASSIF01', 0, 'OUTRA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        " 'COM1', 'L', NULL, NULL, 9600, 8, 1, 'PAR', 'NENHUM', 0, NULL, NULL, NULL, 0, 0, 0)"));
    // Texts such as the scale and port names are upper-cased. Only the first character of the
    // stability and oscillation columns is kept ("SX" gives "S", "ZY" gives "Z"). 2.6 is rounded
    // to 3.0, while stop bits keep 1.5. Parity and flow texts go through ParidadeDoTexto and
    // ControleFluxoDoTexto.
    const TParametrizacaoPeriferico p = RetornaParametrizacaoPeriferico(1, QStringLiteral("CLASSIF01"), *conn);
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_TRUE(p.ArmazenaBuffer);
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM4"));
    EXPECT_EQ(p.TempoEspera, 250);
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("S"));
    EXPECT_EQ(p.CaracterOsc, QStringLiteral("Z"));
    EXPECT_EQ(p.VariacaoVerificacaoPeso, 3.0); // read as a whole number
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.Paridade, ppImpar);
    EXPECT_EQ(p.ControleFluxo, cfSoftware);
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM7"));
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("S"));
    EXPECT_EQ(p.StringInicioLeitor, QStringLiteral("\x02"));
    EXPECT_EQ(p.StringFimLeitor, QStringLiteral("\r"));
    EXPECT_EQ(p.BitsSegundosLeitor, 19200);
    EXPECT_EQ(p.BitsDadosLeitor, 7);
    EXPECT_EQ(p.BitsParadaLeitor, 2.0);
    EXPECT_EQ(p.ParidadeLeitor, ppMarca);
    EXPECT_EQ(p.ControleFluxoLeitor, cfHardware);
    EXPECT_EQ(p.AtivaLeitor2, 1);
    EXPECT_EQ(p.PortaComunicacaoLeitor2, QStringLiteral("COM8"));
    EXPECT_EQ(p.ParidadeLeitor2, ppEspaco); // null column: bit always clear
    EXPECT_EQ(p.ControleFluxoLeitor2, cfNenhum);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0); // a null number reads as 0
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    EXPECT_EQ(p.terminalDIF, 3);

    // The second company's row is read separately, and company 3 has no row at all.
    const TParametrizacaoPeriferico outra = RetornaParametrizacaoPeriferico(2, QStringLiteral("CLASSIF01"), *conn);
    EXPECT_EQ(outra.TipoLeitor, QStringLiteral("L"));
    EXPECT_FALSE(RetornaParametrizacaoPeriferico(3, QStringLiteral("CLASSIF01"), *conn).Parametrizado);
    // the name is compared as it is given
    EXPECT_FALSE(RetornaParametrizacaoPeriferico(1, QStringLiteral("classif01"), *conn).Parametrizado);
}

TEST(PeripheralTexts, ParityAndFlowControl)
{
    // Matching ignores case but not accents or spaces. "ímpar" and "Ímpar" give ppImpar, while
    // "IMPAR", the empty text and " PAR" all fall to ppEspaco. For flow control, any unmatched
    // text, "XON" included, gives cfNenhum.
    const std::pair<const char*, TParidadePeriferico> parities[] = { { "NENHUM", ppNenhum }, { "nenhum", ppNenhum },
        { "PAR", ppPar }, { "Ímpar", ppImpar }, { "ímpar", ppImpar }, { "IMPAR", ppEspaco }, { "MARCA", ppMarca },
        { "ESPAÇO", ppEspaco }, { "", ppEspaco }, { " PAR", ppEspaco } };
    for (const auto& [text, p] : parities)
        EXPECT_EQ(ParidadeDoTexto(QString::fromUtf8(text)), p) << text;
    const std::pair<const char*, TControleFluxo> flows[] = { { "NENHUM", cfNenhum }, { "hardware", cfHardware },
        { "Software", cfSoftware }, { "XON", cfNenhum }, { "", cfNenhum } };
    for (const auto& [text, f] : flows)
        EXPECT_EQ(ControleFluxoDoTexto(QString::fromUtf8(text)), f) << text;
}

// This builds a parametrized reader record: 19200 baud, 8 data bits, 1 stop bit, no parity and no
// flow control. Packets end at CR and there is no start string.
TParametrizacaoPeriferico leitor(const QString& porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.PortaComunicacaoLeitor = porta;
    p.BitsSegundosLeitor = 19200;
    p.BitsDadosLeitor = 8;
    p.BitsParadaLeitor = 1;
    p.ParidadeLeitor = ppNenhum;
    p.ControleFluxoLeitor = cfNenhum;
    p.StringFimLeitor = QStringLiteral("\r");
    return p;
}

TEST_F(PeripheralRow, ReaderOpenedFromTheRowDeliversPackets)
{
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, tipo_leitor, "
        " string_inicio_leitor, string_fim_leitor, bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, "
        " paridade_leitor, controle_fluxo_leitor) "
        "VALUES (1, 'PISTAGEM01', 'com7', 'S', NULL, chr(13), 4800, 8, 1, 'NENHUM', 'NENHUM')"));
    const auto p = RetornaParametrizacaoPeriferico(1, QStringLiteral("PISTAGEM01"), *conn);
    // The row names lower-case "com7" and 4800 baud. The port ends up on COM7 at that rate with no
    // parity.
    ASSERT_TRUE(AbrePortaLeitor(&port, &packet, p));
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.settings().port, QStringLiteral("COM7"));
    EXPECT_EQ(port.settings().baudRate, 4800);
    EXPECT_EQ(port.settings().parity, serial::Parity::None);
    pty.send("0012");
    QTest::qWait(20);
    // Bytes gather across separate writes until CR, and the CR itself is dropped. "0012", then
    // after a pause "0812\r0013\r", yields "00120812" and "0013".
    pty.send("0812\r0013\r");
    ASSERT_TRUE(waitPackets(2));
    EXPECT_EQ(packets, (QStringList { "00120812", "0013" }));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Peripherals, RecordSettingsReachThePort)
{
    struct Case {
        qint32 rate;
        int dataBits;
        double stop;
        TParidadePeriferico parity;
        TControleFluxo flow;
        qint32 expRate;
        int expData;
        serial::StopBits expStop;
        serial::Parity expParity;
        serial::FlowControl expFlow;
    } cases[] = {
        { 2400, 7, 1, ppPar, cfHardware, 2400, 7, serial::StopBits::One, serial::Parity::Even,
            serial::FlowControl::Hardware },
        { 14400, 5, 1.5, ppImpar, cfSoftware, 14400, 5, serial::StopBits::OneAndHalf, serial::Parity::Odd,
            serial::FlowControl::Software },
        // 115200 is not in the list: the port keeps its rate; 9 data bits likewise
        { 115200, 9, 2, ppMarca, cfNenhum, 14400, 5, serial::StopBits::Two, serial::Parity::Mark,
            serial::FlowControl::None },
        { 38400, 6, 0, ppEspaco, cfNenhum, 38400, 6, serial::StopBits::Two, serial::Parity::Space,
            serial::FlowControl::None },
    };
    // The same port object is reused for every case, so an unsupported rate or data-bit count
    // leaves the value from the case before. In the third case that is 14400 and 5. A stop value
    // of 0, like 2, gives two stop bits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        TParametrizacaoPeriferico p = leitor(QStringLiteral("COM7"));
        p.BitsSegundosLeitor = c.rate;
        p.BitsDadosLeitor = c.dataBits;
        p.BitsParadaLeitor = c.stop;
        p.ParidadeLeitor = c.parity;
        p.ControleFluxoLeitor = c.flow;
        ASSERT_TRUE(AbrePortaLeitor(&port, &packet, p)) << port.errorString().toStdString();
        const serial::SerialSettings& s = port.settings();
        EXPECT_EQ(s.baudRate, c.expRate);
        EXPECT_EQ(s.dataBits, c.expData);
        EXPECT_EQ(s.stopBits, c.expStop);
        EXPECT_EQ(s.parity, c.expParity);
        EXPECT_EQ(s.flowControl, c.expFlow);
        // The opened device runs at the expected rate too, not just the stored settings.
        EXPECT_EQ(port.device().baudRate(), c.expRate);
    }
}

TEST_F(Peripherals, WithoutARowTheStoredSettingsAreUsedAndClosingStoresThem)
{
    // the workstation's file names the port and its framing comes from the record (empty)
    serial::SerialSettings stored;
    stored.port = QStringLiteral("COM7");
    stored.baudRate = 2400;
    stored.parity = serial::Parity::Space;
    ASSERT_TRUE(stored.store(DiretorioTemporario() + QStringLiteral("PORT.INI"), QStringLiteral("ComPortLeitor")));
    TParametrizacaoPeriferico semLinha;
    // The record's stop string is empty, so "E1234" has no terminator. It ends up as a packet
    // after 100 ms with no new bytes.
    packet.setIdleMilliseconds(100);
    // An unparametrized record makes the open read the workstation's PORT.INI, in the
    // ComPortLeitor section, and the port's settings then equal the stored ones.
    ASSERT_TRUE(AbrePortaLeitor(&port, &packet, semLinha));
    EXPECT_EQ(port.settings(), stored);
    pty.send("E1234");
    ASSERT_TRUE(waitPackets(1));
    EXPECT_EQ(packets, QStringList { "E1234" });

    port.setBaudRate(9600);
    // Closing writes the port's current settings back to the same file, so the 9600 set while it
    // was open is kept along with the port name.
    FechaPorta(&port);
    EXPECT_FALSE(port.isOpen());
    serial::SerialSettings back;
    ASSERT_TRUE(back.load(DiretorioTemporario() + QStringLiteral("PORT.INI"), QStringLiteral("ComPortLeitor")));
    EXPECT_EQ(back.baudRate, 9600);
    EXPECT_EQ(back.port, QStringLiteral("COM7"));
}

TEST_F(Peripherals, WithoutARowOrFileTheDefaultsAreTried)
{
    // the defaults name COM1, which is not a device here (or not ours)
    serial::PortMap::set(QStringLiteral("COM1"), QStringLiteral("/dev/pistagem-absent"));
    // With no row and no stored file the defaults name COM1. It is mapped here to an absent
    // device, so the open fails with a single warning naming COM1.
    EXPECT_FALSE(AbrePortaLeitor(&port, &packet, TParametrizacaoPeriferico()));
    EXPECT_EQ(messages(),
        QStringList {
            QStringLiteral(".:: Advertência ::. | Porta de Comunicação parametrizada \"COM1\" não existe ou está "
                           "indisponível.") });
}

TEST_F(Peripherals, BusyOrAbsentPortIsReportedBeforeTheOpen)
{
    serial::SerialPort other;
    other.setPortName(QStringLiteral("COM7"));
    ASSERT_TRUE(other.open());
    // A port already held by another SerialPort counts as missing, just like a mapped path that
    // does not exist. COM8 is free.
    EXPECT_FALSE(PortaExiste(QStringLiteral("COM7")));
    EXPECT_FALSE(PortaExiste(QStringLiteral("COM9")));
    EXPECT_TRUE(PortaExiste(QStringLiteral("COM8")));

    int opensTried = 0;
    QObject::connect(&port, &serial::SerialPort::beforeOpen, [&] { ++opensTried; });
    EXPECT_FALSE(AbrePortaLeitor(&port, &packet, leitor(QStringLiteral("COM7"))));
    EXPECT_FALSE(AbrePortaLeitor(&port, &packet, leitor(QStringLiteral("COM9"))));
    // Both failures are found before any open is tried, because beforeOpen never fires. Each
    // failure produces one warning with the port name.
    EXPECT_EQ(opensTried, 0);
    EXPECT_EQ(messages(),
        (QStringList { QStringLiteral(".:: Advertência ::. | Porta de Comunicação parametrizada \"COM7\" não existe "
                                      "ou está indisponível."),
            QStringLiteral(".:: Advertência ::. | Porta de Comunicação parametrizada \"COM9\" não existe "
                           "ou está indisponível.") }));
    EXPECT_FALSE(port.isOpen());
}

TEST_F(Peripherals, SecondReaderReportsAFailedOpenAfterTryingAndKeepsFramerStrings)
{
    TParametrizacaoPeriferico p = leitor(QString());
    p.PortaComunicacaoLeitor2 = QStringLiteral("COM9");
    int opensTried = 0;
    QObject::connect(&port, &serial::SerialPort::beforeOpen, [&] { ++opensTried; });
    // The second reader uses the *Leitor2 fields. Unlike the first reader, it tries the open (one
    // beforeOpen) and warns only after that open fails.
    EXPECT_FALSE(AbrePortaLeitor2(&port, &packet, p));
    EXPECT_EQ(opensTried, 1);
    EXPECT_EQ(messages(),
        QStringList { QStringLiteral(".:: Advertência ::. | Porta de Comunicação parametrizada "
                                     "\"COM9\" não existe ou está indisponível.") });

    // empty strings leave the framer's own; a given one replaces it
    packet.setStartString(QStringLiteral("<"));
    packet.setStopString(QStringLiteral(">"));
    p.PortaComunicacaoLeitor2 = QStringLiteral("COM8");
    p.BitsSegundosLeitor2 = 9600;
    ASSERT_TRUE(AbrePortaLeitor2(&port, &packet, p));
    EXPECT_EQ(packet.startString(), QStringLiteral("<"));
    EXPECT_EQ(packet.stopString(), QStringLiteral(">"));
    // Start and stop strings the framer already has are kept when the record's are empty. The
    // bytes before "<" are dropped, and the packet is what lies between "<" and ">".
    pty2.send("x<982000111>");
    ASSERT_TRUE(waitPackets(1));
    EXPECT_EQ(packets, QStringList { "982000111" });
    p.StringFimLeitor2 = QStringLiteral("\r");
    // A non-empty StringFimLeitor2 replaces the framer's stop string when the reader is opened
    // again.
    ASSERT_TRUE(AbrePortaLeitor2(&port, &packet, p));
    EXPECT_EQ(packet.stopString(), QStringLiteral("\r"));
}

TEST_F(Peripherals, NoPortComponentIsAnUnknownDevice)
{
    // A null port gives the unknown-device warning instead of a port-name warning. FechaPorta also
    // accepts null without effect.
    EXPECT_FALSE(AbrePortaLeitor(nullptr, &packet, leitor(QStringLiteral("COM7"))));
    EXPECT_EQ(messages(),
        QStringList { QStringLiteral(".:: Advertência ::. | Dispositivo desconhecido.\rEntre em contato "
                                     "com o suporte técnico!") });
    FechaPorta(nullptr);
}

TEST_F(Peripherals, ReaderSettingsNeverTouchThePrinterPortFile)
{
    PortFile::write(QStringLiteral("LPT1"));
    port.setPortName(QStringLiteral("COM8"));
    // a station that names the current folder's PORT.INI gets the workstation's
    GravaConfiguracaoPorta(&port, QDir::currentPath(), QStringLiteral("PORT.INI"));
    GravaConfiguracaoPorta(&port, QStringLiteral("."), QStringLiteral("PORT.INI"));
    EXPECT_EQ(testkit::fileBytes(PortFile::path()), QByteArray("[PORTA] LPT1"));
    EXPECT_EQ(ArquivoConfiguracaoPorta(QStringLiteral("."), QStringLiteral("PORT.INI")),
        DiretorioTemporario() + QStringLiteral("PORT.INI"));
    serial::SerialPort again;
    again.setObjectName(QStringLiteral("ComPortLeitor"));
    // A fresh port with the same object name loads COM8 back from the workstation file, because
    // that file is keyed by the "ComPortLeitor" section.
    ASSERT_TRUE(CarregaConfiguracaoPorta(&again, QStringLiteral("."), QStringLiteral("PORT.INI")));
    EXPECT_EQ(again.portName(), QStringLiteral("COM8"));
    // and the port dialog's rewrite leaves the readers' settings alone
    PortFile::write(QStringLiteral("LPT2"));
    serial::SerialPort third;
    third.setObjectName(QStringLiteral("ComPortLeitor"));
    // An empty folder also resolves to the workstation file. Rewriting the printer's PORT.INI in
    // between does not change what the readers load.
    EXPECT_TRUE(CarregaConfiguracaoPorta(&third, QString(), QStringLiteral("PORT.INI")));
    EXPECT_EQ(third.portName(), QStringLiteral("COM8"));
}

TEST_F(Peripherals, WorkstationFolderIsPrivateToTheUser)
{
    const QString d = DiretorioTemporario();
    // The folder sits under the user root and ends with a slash, so callers can append file names
    // directly. It exists, and neither group nor others may read or write it.
    EXPECT_TRUE(d.startsWith(home.path()));
    EXPECT_TRUE(d.endsWith(QLatin1Char('/')));
    EXPECT_TRUE(QDir(d).exists());
    EXPECT_EQ(QFile::permissions(d) & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
        QFile::Permissions());
}

} // namespace

namespace {

TEST_F(Peripherals, ConfigureButtonReopensTheReaderWithTheChosenSettings)
{
    // The reader is opened first, so the dialog path has an open port to close.
    ASSERT_TRUE(AbrePortaLeitor(&port, &packet, leitor(QStringLiteral("COM7"))));
    bool wasOpenDuringDialog = true;
    Prompter::setAnswerer([&](const ui::Prompt& p) {
        if (p.dialog != QStringLiteral("SerialSetupDialog"))
            return int(ui::mrOk);
        // The answerer runs while the setup dialog is showing. It records whether the port was
        // still open, then chooses COM8 and 2400 in the dialog's combos.
        wasOpenDuringDialog = port.isOpen();
        p.widget->findChild<QComboBox*>(QStringLiteral("cbPorta"))->setCurrentText(QStringLiteral("COM8"));
        auto* rate = p.widget->findChild<QComboBox*>(QStringLiteral("cbVelocidade"));
        rate->setCurrentIndex(rate->findText(QStringLiteral("2400")));
        return int(QDialog::Accepted);
    });
    // On accept, the port reopens with the chosen settings, and those settings are stored in the
    // workstation's PORT.INI. The new device then delivers packets.
    EXPECT_TRUE(ConfiguraPortaLeitor(&port));
    EXPECT_FALSE(wasOpenDuringDialog);
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.settings().port, QStringLiteral("COM8"));
    EXPECT_EQ(port.device().baudRate(), 2400);
    serial::SerialSettings stored;
    ASSERT_TRUE(stored.load(DiretorioTemporario() + QStringLiteral("PORT.INI"), QStringLiteral("ComPortLeitor")));
    EXPECT_EQ(stored, port.settings());
    pty2.send("0099\r");
    ASSERT_TRUE(waitPackets(1));
    EXPECT_EQ(packets, QStringList { "0099" });

    // a cancelled dialog opens the reader again as it was
    Prompter::setAnswerer([](const ui::Prompt&) { return int(QDialog::Rejected); });
    // A cancelled dialog still returns true and reopens the port with its previous settings. A
    // null port returns false.
    EXPECT_TRUE(ConfiguraPortaLeitor(&port));
    EXPECT_EQ(port.settings().port, QStringLiteral("COM8"));
    EXPECT_FALSE(ConfiguraPortaLeitor(nullptr));
}

} // namespace
