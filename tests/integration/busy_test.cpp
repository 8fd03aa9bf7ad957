// What happens to a station's input while a service call blocks it: a
// reader packet (real pseudo-terminal) and a key press arrive in the middle
// of the call; nothing runs during the call, and afterwards the guard's
// policy holds them (delivered in order) or drops them.
#include "ServicoFixture.h"
#include "platform/http/BusyGuard.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialPort.h"
#include "testkit/Pty.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

using namespace pistagem::integration;
using fakes::Reply;
using pistagem::http::BusyGuard;
using namespace servico;

namespace {

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

class BusyTest : public ServicoFixture, public ::testing::WithParamInterface<BusyGuard::Input> {
protected:
    testkit::Pty pty;
    pistagem::serial::SerialPort port;
    pistagem::serial::DataPacket reader;
    QLineEdit edit;
    QStringList packets;

    void SetUp() override
    {
        ServicoFixture::SetUp();
        port.setPortName(pty.slavePath());
        ASSERT_TRUE(port.open());
        reader.setStopString(QStringLiteral("\r"));
        reader.setPort(&port);
        // the station's reader handler: packets wait for the call to end
        QObject::connect(&reader, &pistagem::serial::DataPacket::packet, &edit,
            [this](const QString& text) { BusyGuard::whenIdle([this, text] { packets << text; }); });
        edit.setObjectName(QStringLiteral("edtLeitura"));
        edit.show();
        // the service answers late; while the station waits, the reader and the keyboard deliver
        fake.script("GET", "/grading/sequence", { Reply::json(200, R"({"data":{"gradingId":3}})", 300) });
        fake.setOnRequest([this](const fakes::RecordedRequest& r) {
            if (r.path != "/grading/sequence")
                return;
            pty.send("0057\r");
            QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x"));
        });
    }
};

TEST_P(BusyTest, InputArrivingDuringACall)
{
    const int droppedBefore = BusyGuard::droppedCount();
    QString resposta;
    {
        BusyGuard guard(GetParam());
        EXPECT_TRUE(BusyGuard::active());
        EXPECT_TRUE(cliente(kIdGrading)
                        ->ConsultaSequencialMETODO_IA(
                            QDateTime(QDate(2025, 8, 12), QTime()), QStringLiteral("0057"), 1, resposta));
        // nothing of the station ran while the call blocked
        EXPECT_TRUE(edit.text().isEmpty());
        EXPECT_TRUE(packets.isEmpty());
    }
    EXPECT_FALSE(BusyGuard::active());
    settle(300);
    if (GetParam() == BusyGuard::Input::Hold) {
        EXPECT_EQ(edit.text(), QStringLiteral("x"));
        EXPECT_EQ(packets, QStringList { QStringLiteral("0057") });
    } else {
        EXPECT_TRUE(edit.text().isEmpty());
        EXPECT_TRUE(packets.isEmpty());
        EXPECT_GE(BusyGuard::droppedCount() - droppedBefore, 2);
    }
    // once the call is over the station reads again
    pty.send("0058\r");
    QTest::keyClick(&edit, Qt::Key_Y);
    settle(200);
    EXPECT_TRUE(packets.contains(QStringLiteral("0058")));
    EXPECT_TRUE(edit.text().endsWith(QLatin1Char('y')));
}

INSTANTIATE_TEST_SUITE_P(Politicas, BusyTest, ::testing::Values(BusyGuard::Input::Hold, BusyGuard::Input::Drop),
    [](const auto& info) { return info.param == BusyGuard::Input::Hold ? std::string("Hold") : std::string("Drop"); });

TEST(BusyGuardTest, NestedGuardsKeepTheOutermostPolicy)
{
    QStringList ran;
    {
        BusyGuard outer(BusyGuard::Input::Hold);
        {
            BusyGuard inner(BusyGuard::Input::Drop);
            BusyGuard::whenIdle([&] { ran << "a"; });
        }
        EXPECT_TRUE(BusyGuard::active());
        BusyGuard::whenIdle([&] { ran << "b"; });
        EXPECT_TRUE(ran.isEmpty());
    }
    settle(50);
    EXPECT_EQ(ran, (QStringList { "a", "b" }));
    BusyGuard::whenIdle([&] { ran << "c"; });
    EXPECT_EQ(ran.last(), QStringLiteral("c")); // no call in progress: at once
}
