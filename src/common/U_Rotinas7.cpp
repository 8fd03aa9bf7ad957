/*
 * Reads a workstation's peripheral settings row and uses it to open, configure and close the
 * serial readers. RetornaParametrizacaoPeriferico fills a TParametrizacaoPeriferico once.
 * AbrePortaLeitor and AbrePortaLeitor2 first pass through preparaPorta, which closes the port,
 * storing its settings, and loads the stored settings when there is no row; the row's values, when
 * present, are then applied through configura before the open. FechaPorta, GravaConfiguracaoPorta
 * and CarregaConfiguracaoPorta share one ini file, resolved by ArquivoConfiguracaoPorta inside the
 * folder DiretorioTemporario creates, so the settings stored on a close are the ones loaded on the
 * next open without a row.
 */
#include "common/U_Rotinas7.h"

#include "common/PortFile.h"
#include "platform/base/Error.h"
#include "platform/base/Locale.h"
#include "platform/base/UserFolders.h"
#include "platform/db/Query.h"
#include "platform/serial/DataPacket.h"
#include "platform/serial/SerialPort.h"
#include "platform/serial/SerialSetupDialog.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pistagem::common {
namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

void avisa(const QString& texto)
{
    // Shown as a warning with no parent widget, under the same title for every message in this
    // file.
    ui::Prompter::message(nullptr, kAdvertencia, texto, ui::MessageKind::Warning);
}

void avisaPortaIndisponivel(const QString& porta)
{
    // The port name is quoted as received; for the second reader without a row it is empty.
    avisa(QStringLiteral("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta));
}

QString upper(const QString& s)
{
    return ModuleLocale::get().toUpper(s);
}

// Only exactly 1 and 1.5 are recognised; any other value, 0 included, means two stop bits.
serial::StopBits stopBitsOf(double bits)
{
    if (bits == 1)
        return serial::StopBits::One;
    if (bits == 1.5)
        return serial::StopBits::OneAndHalf;
    return serial::StopBits::Two;
}

serial::Parity parityOf(TParidadePeriferico p)
{
    switch (p) {
    case ppNenhum:
        return serial::Parity::None;
    case ppPar:
        return serial::Parity::Even;
    case ppImpar:
        return serial::Parity::Odd;
    case ppMarca:
        return serial::Parity::Mark;
    case ppEspaco:
        return serial::Parity::Space;
    }
    // Reached only for a value outside the enum; it gives the same Space parity that
    // ParidadeDoTexto falls back to.
    return serial::Parity::Space;
}

serial::FlowControl flowOf(TControleFluxo f)
{
    switch (f) {
    case cfNenhum:
        return serial::FlowControl::None;
    case cfHardware:
        return serial::FlowControl::Hardware;
    case cfSoftware:
        return serial::FlowControl::Software;
    }
    return serial::FlowControl::None;
}

// One reader's serial settings, taken from the row's fields for the first or the second reader, so
// configura serves both.
struct Leitor {
    QString porta;
    qint32 bitsSegundos;
    qint32 bitsDados;
    double bitsParada;
    TParidadePeriferico paridade;
    TControleFluxo controleFluxo;
};

// The record's settings on the port: rates and data bits outside the lists
// leave the port's own.
void configura(serial::SerialPort& porta, const Leitor& l)
{
    // Starts from the port's current settings so that rejected values keep what the port had: a
    // rate of 115200 or 0 keeps the current rate, and 7 data bits replace it while 9 do not.
    serial::SerialSettings s = porta.settings();
    s.port = l.porta;
    static const qint32 rates[] = { 2400, 4800, 9600, 14400, 19200, 38400 };
    if (std::find(std::begin(rates), std::end(rates), l.bitsSegundos) != std::end(rates))
        s.baudRate = l.bitsSegundos;
    if (l.bitsDados >= 5 && l.bitsDados <= 8)
        s.dataBits = l.bitsDados;
    // Stop bits, parity and flow control are always overwritten, even when the row's text matched
    // none of the known words.
    s.stopBits = stopBitsOf(l.bitsParada);
    s.parity = parityOf(l.paridade);
    s.flowControl = flowOf(l.controleFluxo);
    porta.setSettings(s);
}

// Without a row: the settings the workstation stored for this reader (the
// defaults when there are none).
void carregaDaEstacao(serial::SerialPort& porta)
{
    try {
        // An empty folder means the workstation folder. A missing file or section leaves the
        // port's settings as they were, and exceptions are swallowed, so the open goes on with
        // whatever the port holds.
        CarregaConfiguracaoPorta(&porta, QString(), QStringLiteral("PORT.INI"));
    } catch (const std::exception&) {
    }
}

// Before a reader's port opens: closes it and, without a row, takes the
// workstation's stored settings. No port at all is told to the user.
bool preparaPorta(serial::SerialPort* Porta, const TParametrizacaoPeriferico& Parametros)
{
    // Closing first stores an open port's settings and releases it before new ones are applied;
    // FechaPorta accepts a null port, which is why it comes before the null check.
    FechaPorta(Porta);
    if (!Porta) {
        avisa(QStringLiteral("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
        return false;
    }
    // With a row, the stored settings are not loaded at all; configura replaces them afterwards.
    if (!Parametros.Parametrizado)
        carregaDaEstacao(*Porta);
    return true;
}

} // namespace

TParametrizacaoPeriferico RetornaParametrizacaoPeriferico(int CodigoEmpresa, const QString& NomeEstacao)
{
    return RetornaParametrizacaoPeriferico(CodigoEmpresa, NomeEstacao, shell::mainConnection());
}

TParametrizacaoPeriferico RetornaParametrizacaoPeriferico(
    int CodigoEmpresa, const QString& NomeEstacao, db::Connection& Conexao)
{
    // Returned untouched when there is no row, so Parametrizado stays false and the open functions
    // fall back to the stored settings.
    TParametrizacaoPeriferico r;
    db::Query q(&Conexao);
    q.setSql(QStringLiteral("SELECT /*RotinasBalanca*/ *\n"
                            "  FROM vanto_pcp.parametro_balanca\n"
                            " WHERE estacao = :nomeEstacao\n"
                            "   AND codigo_empresa = :codigoEmpresa"));
    q.param(QStringLiteral("nomeEstacao")).setAsString(NomeEstacao);
    q.param(QStringLiteral("codigoEmpresa")).setAsInteger(CodigoEmpresa);
    q.open();
    if (q.isEmpty())
        return r;
    q.first();
    // Each lambda reads one column of the current row by name, with the given conversion; the
    // two-byte and ASCII names are passed as Latin-1.
    auto txt = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asString(); };
    auto num = [&](const char* c) { return static_cast<qint32>(q.fieldByName(QLatin1String(c)).asInteger()); };
    auto flt = [&](const char* c) { return q.fieldByName(QLatin1String(c)).asFloat(); };

    r.Parametrizado = true;
    // Numeric flags: only the value 1 sets the bool, and any other value leaves it false.
    r.ArmazenaBuffer = num("ARMAZENA_BUFFER") == 1;
    // Port and scale names are upper-cased with the module locale, so "com3" becomes "COM3" before
    // any port check sees it.
    r.Balanca = upper(txt("BALANCA"));
    r.PortaComunicacao = upper(txt("PORTA"));
    r.TempoEspera = num("SLEEP");
    // Only the first character of each marker column is kept; an empty column gives an empty
    // string.
    r.CaracterEstab = txt("CARACTER_ESTAB").left(1);
    r.CaracterOsc = txt("CARACTER_ZERADA").left(1);
    r.MascaraStringPeso = txt("MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = num("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = num("UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoString = num("TAMANHO_STRING");
    r.NumeroDecimais = num("NUMERO_DECIMAIS");
    r.CaracterInicio = num("INICIO_STRING");
    r.CaracterFim = num("FIM_STRING");
    r.PosicoesInicioPeso = num("POSICOES_PESO");
    r.PosicoesInicioEstab = num("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = num("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = num("VARIACAO_VERIFICACAO_PESO");
    r.BitsSegundos = num("BITS_SEGUNDOS");
    r.BitsDados = num("BITS_DADOS");
    r.BitsParada = flt("BITS_PARADA");
    r.Paridade = ParidadeDoTexto(txt("Paridade"));
    r.ControleFluxo = ControleFluxoDoTexto(txt("Controle_Fluxo"));
    r.PortaComunicacaoLeitor = upper(txt("PORTA_LEITOR"));
    r.TipoLeitor = txt("TIPO_LEITOR");
    r.StringInicioLeitor = txt("STRING_INICIO_LEITOR");
    r.StringFimLeitor = txt("STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = num("BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = num("BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = flt("BITS_PARADA_LEITOR");
    r.ParidadeLeitor = ParidadeDoTexto(txt("Paridade_Leitor"));
    r.ControleFluxoLeitor = ControleFluxoDoTexto(txt("Controle_Fluxo_Leitor"));
    r.EnviarFeedBackLeitorSerial = num("ENVIAR_FEEDBACK_LEITOR_SERIAL");
    r.AtivaLeitor2 = num("ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = upper(txt("PORTA_LEITOR_2"));
    r.TipoLeitor2 = txt("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = txt("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = txt("STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = num("BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = num("BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = flt("BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = ParidadeDoTexto(txt("Paridade_Leitor_2"));
    r.ControleFluxoLeitor2 = ControleFluxoDoTexto(txt("Controle_Fluxo_Leitor_2"));
    r.EnviarFeedBackLeitorSerial2 = num("ENV_FEEDBACK_LEITOR_SERIAL_2");
    r.PortaComunicacaoLeitorPH = upper(txt("PORTA_LEITOR_PH"));
    r.TipoLeitorPH = txt("TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = num("BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = num("BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = flt("BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = ParidadeDoTexto(txt("Paridade_Leitor_PH"));
    r.ControleFluxoLeitorPH = ControleFluxoDoTexto(txt("Controle_Fluxo_Leitor_PH"));
    r.TerminalPossuiLeitorPH = num("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = txt("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = txt("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = num("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = num("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = num("NUMERO_DECIMAIS_MEDICAO_PH");
    r.UsaSpoolImpressaoEtiqueta = num("USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    r.TerminalSemPortaSerial = num("TERMINAL_SEM_PORTA_SERIAL");
    r.terminalDIF = num("TERMINAL_DIF");
    return r;
}

bool AbrePortaLeitor(serial::SerialPort* Porta, serial::DataPacket* Pacote, const TParametrizacaoPeriferico& Parametros)
{
    if (!preparaPorta(Porta, Parametros))
        return false;
    // The port about to be opened is the one tested: the record's when the
    // workstation has a row, the stored one otherwise.
    const QString nome = Parametros.Parametrizado ? Parametros.PortaComunicacaoLeitor : Porta->portName();
    // A port that is missing or held elsewhere is reported, and nothing is configured or opened.
    if (!PortaExiste(nome)) {
        avisaPortaIndisponivel(nome);
        return false;
    }
    try {
        // A row's settings are applied only when there is a row; otherwise the port keeps what
        // preparaPorta loaded.
        if (Parametros.Parametrizado)
            configura(*Porta,
                { Parametros.PortaComunicacaoLeitor, Parametros.BitsSegundosLeitor, Parametros.BitsDadosLeitor,
                    Parametros.BitsParadaLeitor, Parametros.ParidadeLeitor, Parametros.ControleFluxoLeitor });
        // The framer is bound to this port and given the row's start and stop strings even when
        // they are empty, unlike AbrePortaLeitor2; without a row both are the record's empty
        // defaults.
        if (Pacote) {
            Pacote->setPort(Porta);
            Pacote->setStartString(Parametros.StringInicioLeitor);
            Pacote->setStopString(Parametros.StringFimLeitor);
        }
        // A failed open returns false without a message; exceptions from configuring or opening
        // are caught below with the same result.
        if (!Porta->open())
            return false;
        // Clearing after the open drops anything the port already held before the first reading is
        // framed.
        Porta->clearBuffers();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool AbrePortaLeitor2(
    serial::SerialPort* Porta, serial::DataPacket* Pacote, const TParametrizacaoPeriferico& Parametros)
{
    if (!preparaPorta(Porta, Parametros))
        return false;
    // There is no existence check here: the open itself is the test, and any failure, thrown or
    // returned, leads to the same message.
    bool aberta = false;
    try {
        if (Parametros.Parametrizado)
            configura(*Porta,
                { Parametros.PortaComunicacaoLeitor2, Parametros.BitsSegundosLeitor2, Parametros.BitsDadosLeitor2,
                    Parametros.BitsParadaLeitor2, Parametros.ParidadeLeitor2, Parametros.ControleFluxoLeitor2 });
        if (Pacote) {
            Pacote->setPort(Porta);
            // Empty strings are skipped, so the framer keeps the start and stop strings it already
            // had.
            if (!Parametros.StringInicioLeitor2.isEmpty())
                Pacote->setStartString(Parametros.StringInicioLeitor2);
            if (!Parametros.StringFimLeitor2.isEmpty())
                Pacote->setStopString(Parametros.StringFimLeitor2);
        }
        aberta = Porta->open();
        if (aberta)
            Porta->clearBuffers();
    } catch (const std::exception&) {
        aberta = false;
    }
    if (!aberta) {
        avisaPortaIndisponivel(Parametros.PortaComunicacaoLeitor2);
        return false;
    }
    return true;
}

void FechaPorta(serial::SerialPort* Porta)
{
    // A null or closed port is left alone; settings are stored only for an open port, before its
    // buffers are emptied and it closes.
    if (!Porta || !Porta->isOpen())
        return;
    GravaConfiguracaoPorta(Porta, QString(), QStringLiteral("PORT.INI"));
    Porta->clearBuffers();
    Porta->close();
}

QString ArquivoConfiguracaoPorta(const QString& Pasta, const QString& Arquivo)
{
    // A blank folder, spaces only included, means the workstation folder; an absolute Arquivo is
    // kept as it is by absoluteFilePath.
    const QString pasta = Pasta.trimmed().isEmpty() ? DiretorioTemporario() : Pasta;
    const QString caminho = QDir(pasta).absoluteFilePath(Arquivo);
    // The current folder's PORT.INI is the label printer's port file; the
    // readers' settings would wipe it (and it them), so they go to the
    // workstation folder's file of the same name.
    if (QFileInfo(caminho).absoluteFilePath() == QFileInfo(PortFile::path()).absoluteFilePath())
        return QDir(DiretorioTemporario()).absoluteFilePath(Arquivo);
    return caminho;
}

void GravaConfiguracaoPorta(serial::SerialPort* Porta, const QString& Pasta, const QString& Arquivo)
{
    if (!Porta)
        return;
    try {
        // Exceptions derived from std::exception are swallowed, so storing settings never stops a
        // close or a reconfiguration.
        Porta->storeSettings(ArquivoConfiguracaoPorta(Pasta, Arquivo));
    } catch (const std::exception&) {
    }
}

bool CarregaConfiguracaoPorta(serial::SerialPort* Porta, const QString& Pasta, const QString& Arquivo)
{
    if (!Porta)
        return false;
    try {
        // loadSettings' result is returned as it is; an exception counts as not loaded.
        return Porta->loadSettings(ArquivoConfiguracaoPorta(Pasta, Arquivo));
    } catch (const std::exception&) {
        return false;
    }
}

bool ConfiguraPortaLeitor(serial::SerialPort* Porta, QWidget* Dono)
{
    if (!Porta)
        return false;
    try {
        // An open port is closed directly rather than through FechaPorta, so its settings are
        // stored only once, after the dialog.
        if (Porta->isOpen()) {
            Porta->clearBuffers();
            Porta->close();
        }
        serial::SerialSetupDialog::configure(*Porta, Dono);
        // Stored before reopening, so the user's choice is kept even when the open fails.
        GravaConfiguracaoPorta(Porta, QString(), QStringLiteral("PORT.INI"));
        if (!Porta->open())
            return false;
        Porta->clearBuffers();
        return true;
    } catch (...) {
        return false;
    }
}

bool PortaExiste(const QString& NomePorta)
{
    return serial::SerialPort::available(NomePorta);
}

QString DiretorioTemporario()
{
    // A folder under the user's data folder, ending with a slash so callers can append a file name
    // directly.
    const QString pasta = UserFolders::dataFolder() + QStringLiteral("estacao/");
    if (!QDir().mkpath(pasta))
        throw Error(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    // Owner read, write and execute are set on every call, whether or not the folder was just
    // created.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return pasta;
}

} // namespace pistagem::common
