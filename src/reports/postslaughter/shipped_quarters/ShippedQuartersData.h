#pragma once
// The rows of the shipped-quarters map for one request: the quarters and,
// when the legend is asked for, its pieces and weights per habilitation.
#include "reports/common/ReportSql.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <optional>

namespace pistagem::db {
class Connection;
}

namespace pistagem::reports::shipped_quarters {

struct Request {
    int line = 0; // ID_LINHA_PRODUCAO
    qint64 familia = 0; // the family's code (0: every quarter family)
    int referencia = 0; // the family's reference (1, 2, 3; 0: none)
    qint64 destino = 0; // ID_DESTINO_ABATE (0: all)
    qint64 pedido = 0; // SEQUENCIAL_PEDIDO (0: all)
    qint64 romaneio = 0; // SEQUENCIAL_ROMANEIO (0: no filter)
    std::optional<qint64> sif = 0; // origin inspection number (0: all; none: no row)
    int ordem = 0; // 0 slaughter sequence, 1 loading moment
    bool quebraPedido = true;
    bool pesoFinal = false; // weigh with the weight allocated to the order
    bool filtraAbate = false;
    QDate abateInicial, abateFinal;
    bool filtraCarregamento = false;
    QDateTime carregaInicial, carregaFinal;
    bool legenda = true;
    // The statement's own parameters: V7 has neither the ordering nor the
    // break by order.
    bool temOrdem = true;
    bool temQuebra = true;
};

class ShippedQuartersData {
public:
    // The version's main and legend statements.
    explicit ShippedQuartersData(FixedSql relatorio, FixedSql legenda);

    ReportQuery Q_Relatorio;
    ReportQuery Q_Legenda;

    // Completes both statements from their design texts (restored by the
    // caller) with the request's fixed conditions and binds its values.
    void complete(const Request& request);
    // The quarters, then the legend when asked for; false when no quarter.
    bool open(db::Connection& connection, const Request& request) { return open(connection, request.legenda); }
    bool open(db::Connection& connection, bool legenda);
    // A value of the first quarter (the line and the inspection text are
    // the same in every row), for the page header of every page.
    QVariant header(const QString& field) const { return header_.value(field.toUpper()); }

private:
    QHash<QString, QVariant> header_;
};

} // namespace pistagem::reports::shipped_quarters
