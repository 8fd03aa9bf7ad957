/*
 * Sets up the shared label printer from the classification parameters and two ports, checks that
 * the configured layout can print, reads a saved record's slaughter date, and moves the printer's
 * date for the length of one print. DiaDaImpressao copies the printer's current DataAbate when it
 * is constructed and writes it back in its destructor, so it must be created before the print it
 * wraps and outlive it.
 */
#include "stations/classificacaofinal/EtiquetaClassificacao.h"

#include "common/U_EtiquetaZPLD7.h"
#include "platform/base/Dates.h"
#include "platform/base/Error.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/Nulavel.h"

namespace pistagem::stations::classificacaofinal {

void ConfiguraImpressaoEtiqueta(common::TImprimeEtqClass& etq, const ParametrosClassificacao& p, const QDate& dataAbate,
    const QString& porta1, const QString& porta2, bool registra)
{
    etq.ExecLayoutImpressaoDataUtilizacao = true;
    etq.ExecRegistraImpressao = registra;
    // A null layout parameter becomes layout id 0.
    etq.IDLayout = kit::nulo(p.layoutEtiqueta) ? 0 : static_cast<int>(kit::numero(p.layoutEtiqueta));
    etq.DataAbate = midnight(dataAbate);
    etq.QtdeEtiqueta = p.quantidadeEtiquetas;
    // Both entries are replaced with an empty piece list, so no piece list from an earlier call
    // survives.
    etq.Config.resize(2);
    etq.Config[0] = { porta1, QString() };
    etq.Config[1] = { porta2, QString() };
    // Example: the parameter set but porta2 empty gives no simultaneous printing, so printer 1
    // gets "1,2,3" and printer 2 keeps its empty list.
    etq.ImpressaoSimultanea = p.etiquetasSimultaneas && !porta2.isEmpty();
    if (etq.ImpressaoSimultanea) {
        etq.Config[0].Pecas = p.pecasImpressora1;
        etq.Config[1].Pecas = p.pecasImpressora2;
    } else
        etq.Config[0].Pecas = QStringLiteral("1,2,3");
}

std::optional<AvisoLayout> ValidaLayoutEtiqueta(const ParametrosClassificacao& p)
{
    const QVariant& layout = p.layoutEtiqueta;
    // A missing layout is reported with font size 18.
    if (kit::nulo(layout))
        return AvisoLayout { QStringLiteral("É necessário informar o layout e quantidade de etiquetas\r a ser impressa "
                                            "no programa \"Parâmetros Compra de Gado\" !"),
            18 };
    // A layout that no longer exists reads as not active.
    if (!kit::nulo(p.layoutAtivo) && !kit::igual(p.layoutAtivo, 0))
        return std::nullopt;
    // The layout is set but layoutAtivo is null or 0, so the warning uses font size 10.
    return AvisoLayout { QStringLiteral("O Layout (") + common::TextoIdLayout(kit::numero(layout))
            + QStringLiteral(") parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!"),
        10 };
}

QDate dataDaCarcacaGravada(db::Connection& conexao, const QVariant& idRegistro, const QString& codigo)
{
    // An empty answer means the record is gone, so the function throws instead of returning a
    // date.
    if (const auto data = kit::ConsultasEstacao(conexao).dataAbateDoRegistro(idRegistro))
        return *data;
    throw Error(QStringLiteral("Atenção! O registro da carcaça %1 não existe mais: nenhuma etiqueta foi impressa.")
                    .arg(codigo));
}

DiaDaImpressao::DiaDaImpressao(common::TImprimeEtqClass& etq, const QDate& dia)
    : etq_(etq)
    , dia_(etq.DataAbate)
{
    if (dia.isValid())
        etq.DataAbate = midnight(dia);
}

DiaDaImpressao::~DiaDaImpressao()
{
    // This also runs during stack unwinding, so a print that throws still leaves the printer on
    // its earlier day.
    etq_.DataAbate = dia_;
}

} // namespace pistagem::stations::classificacaofinal
