#pragma once
// Workstation peripherals: the settings row, opening and closing the serial
// readers with it (or with the settings the workstation stored when it has
// no row), and the workstation's folder for local files.
#include "common/TParametrizacaoPeriferico.h"

#include <QString>

class QWidget;

namespace pistagem::db {
class Connection;
}
namespace pistagem::serial {
class DataPacket;
class SerialPort;
} // namespace pistagem::serial

namespace pistagem::common {

// The row of VANTO_PCP.PARAMETRO_BALANCA for the workstation and company
// (the first, if several); every field keeps its default when there is no
// row. Database errors (a missing column too) reach the caller. Runs on
// the main connection unless one is given. Callers pass NomeEstacao() or
// NomeEstacaoZPL() (U_VANTO7) and RetornaEmpresaAtual().
TParametrizacaoPeriferico RetornaParametrizacaoPeriferico(int CodigoEmpresa, const QString& NomeEstacao);
TParametrizacaoPeriferico RetornaParametrizacaoPeriferico(
    int CodigoEmpresa, const QString& NomeEstacao, db::Connection& Conexao);

// Opens the first reader (barcode) with the record's settings; without a
// row, with the settings stored in the workstation's PORT.INI. A port that
// does not exist or is busy shows "Porta de Comunicação parametrizada "X"
// não existe ou está indisponível." before the open; any other failure
// gives false without a message. Never raises for a missing or busy port.
bool AbrePortaLeitor(
    serial::SerialPort* Porta, serial::DataPacket* Pacote, const TParametrizacaoPeriferico& Parametros);
// The second reader (RFID): its own fields; the message comes after a
// failed open; empty start or stop strings leave the framer's own.
bool AbrePortaLeitor2(
    serial::SerialPort* Porta, serial::DataPacket* Pacote, const TParametrizacaoPeriferico& Parametros);
// Stores the settings of an open port (GravaConfiguracaoPorta), empties its
// buffers and closes it.
void FechaPorta(serial::SerialPort* Porta);
// The port's settings as its section of the ini file Pasta + Arquivo (Pasta
// empty: the workstation folder). The printer-port file of the current
// folder is never used for them: that name leads to the workstation
// folder's file. Failures are ignored.
void GravaConfiguracaoPorta(serial::SerialPort* Porta, const QString& Pasta, const QString& Arquivo);
// The counterpart: loads the port's settings from the same file; false when
// the file or the port's section is missing (the port keeps its settings).
bool CarregaConfiguracaoPorta(serial::SerialPort* Porta, const QString& Pasta, const QString& Arquivo);
// The path both use for Pasta and Arquivo.
QString ArquivoConfiguracaoPorta(const QString& Pasta, const QString& Arquivo);

// The stations' "Configurar" button: closes the reader when open, shows the
// port's set-up dialog (through the prompter), stores its settings in the
// workstation's PORT.INI and opens it again; true when it is open again.
// Failures are not raised.
bool ConfiguraPortaLeitor(serial::SerialPort* Porta, QWidget* Dono = nullptr);

// True when the port exists and no one (another program or another reader
// of this module) holds it open.
bool PortaExiste(const QString& NomePorta);

// The workstation folder: a folder private to the user (mode 0700),
// created when missing, ending with '/'. Raises pistagem::Error when it
// cannot be created.
QString DiretorioTemporario();
// The same folder, by the name the classification and dentition screens use.
inline QString CaminhoTemporario()
{
    return DiretorioTemporario();
}

} // namespace pistagem::common
