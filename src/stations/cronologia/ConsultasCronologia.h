#pragma once
// The reads of the dentition-age point: its parameters, the record of a
// badge or a label, its document, its place in the lot, and the chronology
// reason down the downgrade chain. Widget-free; every value is bound.
#include "stations/cronologia/RegistrosCronologia.h"
#include "stations/kit/ConsultasEstacao.h"

#include <QDate>
#include <optional>

namespace pistagem::stations::cronologia {

// The company's parameters; a failing read leaves the defaults.
TParametros leParametrosCronologia(db::Connection& conexao);

class ConsultasCronologia : public kit::ConsultasEstacao {
public:
    using ConsultasEstacao::ConsultasEstacao;

    // The company's record of the date with the sequence (a label read) or
    // the badge; the origin of the record's chute wins over its lot's.
    // QUANTIDADE_CABECAS_CRACHA counts every record of the lot on the date.
    std::optional<TRegistroAbate> carregaRegistro(bool porEtiqueta, const QDate& dataAbate, const QString& sequencia,
        const QString& cracha, const QVariant& empresa) const;
    // The document, its months and the band that holds them.
    TDia carregaDIA(const QVariant& idDia) const;
    // The record's place among its lot's records by id: 1 for a lot without
    // records, 0 when the record is not among them.
    qint64 retornaOrdemNoLote(const QVariant& idLote, const QVariant& idRegistro) const;

    // The chronology reason to write for a band failing its origin: from
    // the origin down its downgrade chain, each next origin that requires a
    // chronology, is active and that the band's last month fails too gives
    // its reason; the search ends at an origin without a next one, without
    // reason, with the same reason or a reason already met (a chain that
    // comes back).
    QString motivoProximaProcedencia(
        const QString& motivo, const QVariant& origem, const QVariant& idRegistro, const QVariant& faixaFinal) const;
};

} // namespace pistagem::stations::cronologia
