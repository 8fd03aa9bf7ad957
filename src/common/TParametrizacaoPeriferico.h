#pragma once
// The peripheral settings of one workstation, as its row of
// VANTO_PCP.PARAMETRO_BALANCA holds them. A value: screens read it when
// they are created or shown and keep their own copy.
#include <QString>

namespace pistagem::common {

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// The column texts, upper-cased with the module locale's rules: "NENHUM",
// "PAR", "ÍMPAR", "MARCA"; anything else (an empty or null column too) is
// ppEspaco, the parity bit always clear.
TParidadePeriferico ParidadeDoTexto(const QString& texto);
// "NENHUM", "HARDWARE", "SOFTWARE"; anything else is cfNenhum.
TControleFluxo ControleFluxoDoTexto(const QString& texto);

struct TParametrizacaoPeriferico {
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;
    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;
    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 terminalDIF = 0;
};

} // namespace pistagem::common
