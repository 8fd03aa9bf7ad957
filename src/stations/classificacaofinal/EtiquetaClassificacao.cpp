#include "stations/classificacaofinal/EtiquetaClassificacao.h"

#include "common/U_EtiquetaZPLD7.h"
#include "platform/base/Dates.h"
#include "stations/kit/Nulavel.h"

namespace pistagem::stations::classificacaofinal {

QString pecasImpressora(const kit::LinhaParametros& p, int impressora)
{
    const QString prefixo = QStringLiteral("IMPRIMIR_P%1_").arg(impressora);
    QStringList pecas;
    const std::pair<const char*, const char*> colunas[]
        = { { "TRASEIRO", "1" }, { "PONTA_AGULHA", "2" }, { "DIANTEIRO", "3" } };
    for (const auto& [coluna, codigo] : colunas)
        if (kit::numero(p.valor((prefixo + QLatin1String(coluna)).toLatin1().constData())) > 0)
            pecas << QLatin1String(codigo);
    return pecas.join(QLatin1Char(','));
}

void ConfiguraImpressaoEtiqueta(common::TImprimeEtqClass& etq, const kit::LinhaParametros& p, const QDate& dataAbate,
    const QString& porta1, const QString& porta2, bool registra)
{
    etq.ExecLayoutImpressaoDataUtilizacao = true;
    etq.ExecRegistraImpressao = registra;
    etq.IDLayout = p.inteiro("LAYOUT_ETIQUETA_CLASSIFICACAO");
    etq.DataAbate = midnight(dataAbate);
    etq.QtdeEtiqueta = p.inteiro("QUANTIDADE_ETIQUETAS", 1);
    etq.Config.resize(2);
    etq.Config[0] = { porta1, QString() };
    etq.Config[1] = { porta2, QString() };
    etq.ImpressaoSimultanea = p.ligado("UTILIZA_ETIQUETAS_SIMULTANEAS") && !porta2.isEmpty();
    if (etq.ImpressaoSimultanea) {
        etq.Config[0].Pecas = pecasImpressora(p, 1);
        etq.Config[1].Pecas = pecasImpressora(p, 2);
    } else
        etq.Config[0].Pecas = QStringLiteral("1,2,3");
}

std::optional<AvisoLayout> ValidaLayoutEtiqueta(const kit::LinhaParametros& p)
{
    const QVariant layout = p.valor("LAYOUT_ETIQUETA_CLASSIFICACAO");
    if (kit::nulo(layout))
        return AvisoLayout { QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa "
                                            "no programa \"Parâmetros Compra de Gado\" !"),
            18 };
    // A layout that no longer exists reads as not active.
    if (!kit::nulo(p.valor("LAYOUT_ATIVO")) && !p.ligado("LAYOUT_ATIVO", 0))
        return std::nullopt;
    return AvisoLayout { QStringLiteral("O Layout (") + common::TextoIdLayout(kit::numero(layout))
            + QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!"),
        10 };
}

} // namespace pistagem::stations::classificacaofinal
