/*
 * Builds the station's two serial readers and their lamps, routes their packets to the station's
 * handlers, and opens, closes and reconfigures the ports from the workstation's peripheral
 * settings. aoLer attaches the handlers and abre reads the settings and opens the ports. fecha,
 * also run by the destructor, closes them, and a flag keeps them from being closed twice.
 */
#include "stations/kit/LeitoresEstacao.h"

#include "common/U_Rotinas7.h"
#include "common/U_VANTO7.h"
#include "framework/TCF_Global_Form7.h"
#include "platform/http/BusyGuard.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialLamp.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialSetupDialog.h"
#include "platform/ui/ExceptionDisplay.h"

#include <QLayout>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace pistagem::stations::kit {

namespace {

// Sets the objectName and returns the same pointer, so each member is created and named in one
// expression.
template <class T> T* nomeado(T* o, const char* nome)
{
    o->setObjectName(QString::fromLatin1(nome));
    return o;
}

void liga(serial::DataPacket* pacote, QWidget* tela, LeitoresEstacao::Tratador tratador)
{
    // The screen is the connection's context, so the connection ends when the screen is destroyed.
    QObject::connect(pacote, &serial::DataPacket::packet, tela, [tela, tratador](const QString& texto) {
        // The handler runs later, when BusyGuard allows it; the QPointer skips it if the screen
        // was destroyed in the meantime.
        QPointer<QWidget> viva(tela);
        http::BusyGuard::whenIdle([viva, tratador, texto] {
            if (viva && tratador)
                ui::guarded(viva, [&] { tratador(texto); });
        });
    });
}

} // namespace

LeitoresEstacao::LeitoresEstacao(QWidget* tela, QWidget* barra)
    : QObject(tela)
    , tela_(tela)
{
    // Ports and packets are children of the screen and the lamps are children of the tool bar, so
    // Qt deletes them with their parents.
    ComPort = nomeado(new serial::SerialPort(tela), "ComPort");
    ComDataPacket = nomeado(new serial::DataPacket(tela), "ComDataPacket");
    ComDataPacket->setPort(ComPort);
    ComPortRFID = nomeado(new serial::SerialPort(tela), "ComPortRFID");
    ComDataPacketRFID = nomeado(new serial::DataPacket(tela), "ComDataPacketRFID");
    ComDataPacketRFID->setPort(ComPortRFID);
    ComLed1 = nomeado(new serial::SerialLamp(barra), "ComLed1");
    ComLed2 = nomeado(new serial::SerialLamp(barra), "ComLed2");
    ComLed1->setPort(ComPort);
    ComLed2->setPort(ComPortRFID);
    if (auto* l = barra->layout()) {
        l->addWidget(ComLed1);
        l->addWidget(ComLed2);
    }
}

LeitoresEstacao::~LeitoresEstacao()
{
    fecha();
}

void LeitoresEstacao::aoLer(Tratador codigoBarras, Tratador rfid)
{
    liga(ComDataPacket, tela_, std::move(codigoBarras));
    liga(ComDataPacketRFID, tela_, std::move(rfid));
}

void LeitoresEstacao::abre(int empresa, db::Connection& conexao)
{
    try {
        parametros_ = common::RetornaParametrizacaoPeriferico(empresa, common::NomeEstacaoZPL(), conexao);
    } catch (const std::exception&) {
        parametros_ = {};
    }
    // This is marked open before the early return, so a later fecha checks the settings instead of
    // returning at once.
    fechadas_ = false;
    if (parametros_.TerminalSemPortaSerial != 0)
        return;
    if (parametros_.TipoLeitor == QLatin1String("S")) {
        // fimPacote changes only a copy, so parametros_ keeps the stored end of packet.
        common::TParametrizacaoPeriferico p = parametros_;
        if (!fimPacote.isEmpty())
            p.StringFimLeitor = fimPacote;
        common::AbrePortaLeitor(ComPort, ComDataPacket, p);
    }
    if (parametros_.TipoLeitor2 == QLatin1String("S") && rfidAtivo())
        common::AbrePortaLeitor2(ComPortRFID, ComDataPacketRFID, parametros_);
}

void LeitoresEstacao::fecha()
{
    // The flag starts true, so fecha before abre does nothing; after the first close, the
    // destructor's call returns here.
    if (fechadas_)
        return;
    fechadas_ = true;
    if (parametros_.TipoLeitor == QLatin1String("S") && ComPort->isOpen())
        common::FechaPorta(ComPort);
    if (parametros_.TipoLeitor2 == QLatin1String("S") && rfidAtivo() && ComPortRFID->isOpen())
        common::FechaPorta(ComPortRFID);
}

void LeitoresEstacao::configura(serial::SerialPort* porta)
{
    try {
        if (porta->isOpen())
            porta->close();
        {
            auto* form = qobject_cast<framework::TCF_Global_Form7*>(tela_);
            // A BoxOpen exists only while the dialog is shown, and only when the screen is a
            // TCF_Global_Form7.
            std::optional<framework::TCF_Global_Form7::BoxOpen> aberta;
            if (form)
                aberta.emplace(form);
            serial::SerialSetupDialog::configure(*porta, tela_);
        }
        common::GravaConfiguracaoPorta(porta, common::DiretorioTemporario(), QStringLiteral("PORT.INI"));
        porta->open();
    } catch (const std::exception&) {
        // a port that cannot be set up is shown by its lamp
    }
}

} // namespace pistagem::stations::kit
