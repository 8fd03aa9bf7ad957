/*
 * Gives the corral reading point its lot picker. The constructor hands the kit's PesquisaLote a
 * form name, a cancel caption and the grid's caption-to-column pairs. abre then runs the point's
 * lots-of-the-day statement, with the company and the reading date as its parameters.
 */
#include "stations/pontocurral/TF_PontoControleCurralPesquisaLote.h"

#include "stations/pontocurral/ConsultasCurral.h"

#include <QDateTime>

namespace pistagem::stations::pontocurral {

TF_PontoControleCurralPesquisaLote::TF_PontoControleCurralPesquisaLote(QWidget* owner)
    : PesquisaLote(owner, QStringLiteral("F_PontoControleCurralPesquisaLote"), QStringLiteral("<F11>&Cancela"),
        {
            { "Seq", "SEQUENCIA_LOTE" },
            { "Lote", "NUMERO_LOTE" },
            { "Curral", "CURRAL" },
            { "O.C.", "ID_ORDEM_COMPRA_GADO" },
            { "Pecuarista", "PECUARISTA" },
            { "Procedência", "PROCEDENCIA" },
            { "Quantidade", "QUANTIDADE_CABECAS" },
            { "", "DESCRICAO_RASTREADO" },
            { "Destino", "SIGLA_DESTINO" },
        })
{
}

void TF_PontoControleCurralPesquisaLote::abre(const QVariant& empresa, const QDate& dataLeitura)
{
    // The date is wrapped in a QVariant so it is passed as a date value beside the company.
    PesquisaLote::abre(sqlLotesCurralDoDia(),
        { { QStringLiteral("EMPRESA"), empresa }, { QStringLiteral("DATA_LEITURA"), QVariant(dataLeitura) } });
}

} // namespace pistagem::stations::pontocurral
