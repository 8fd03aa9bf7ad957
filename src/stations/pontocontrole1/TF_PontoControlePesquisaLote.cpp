/*
 * Sets up the kit's lot picker for control point 1. The constructor gives the form name, the
 * cancel caption and the grid columns, each a caption paired with a result column. abre runs the
 * kit's lots-of-the-day statement for one company and slaughter date.
 */
#include "stations/pontocontrole1/TF_PontoControlePesquisaLote.h"

#include "stations/kit/LoteAbate.h"

#include <QDateTime>

namespace pistagem::stations::pontocontrole1 {

TF_PontoControlePesquisaLote::TF_PontoControlePesquisaLote(QWidget* owner)
    : PesquisaLote(owner, QStringLiteral("F_PontoControlePesquisaLote"), QStringLiteral("<F11> &Cancela"),
        {
            { "Seq", "SEQUENCIA_LOTE" },
            { "Lote", "NUMERO_LOTE" },
            { "Curral", "CURRAL" },
            { "O.C.", "ID_ORDEM_COMPRA_GADO" },
            { "Pecuarista", "PECUARISTA" },
            { "Cidade", "PROCEDENCIA" },
            { "Quantidade", "QUANTIDADE_CABECAS" },
            { "", "DESCRICAO_RASTREADO" },
            { "Procedência", "SIGLA_DESTINO_REBAIXADA" },
            { "Espécie", "ESPECIE" },
        })
{
}

void TF_PontoControlePesquisaLote::abre(const QVariant& empresa, const QDate& dataAbate)
{
    // The company and date are bound by name to the statement kit::sqlLotesDoDia returns.
    PesquisaLote::abre(kit::sqlLotesDoDia(),
        { { QStringLiteral("EMPRESA"), empresa }, { QStringLiteral("DATA_ABATE"), QVariant(dataAbate) } });
}

} // namespace pistagem::stations::pontocontrole1
