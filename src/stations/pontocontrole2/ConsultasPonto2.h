#pragma once
// The reads of control point 2: its parameters and the day's next record
// without badge. Widget-free; every value is bound.
#include "stations/kit/ConsultasEstacao.h"
#include "stations/pontocontrole2/RegistrosPonto2.h"

#include <QDate>
#include <optional>

namespace pistagem::stations::pontocontrole2 {

// The company's parameters; a failing read leaves the defaults (port
// "TSPRN").
TParametros leParametrosPonto2(db::Connection& conexao);

class ConsultasPonto2 : public kit::ConsultasEstacao {
public:
    using ConsultasEstacao::ConsultasEstacao;

    // The company's record of the date without badge of the lowest
    // sequence, whatever its lot, with its lot, band, breed, findings of
    // the document and its origin's chronology (the record's final origin
    // before the lot's); nullopt when none is left. Only that record's
    // counts are read.
    std::optional<TRegistroAbate> proximoRegistro(const QDate& dataAbate, const QVariant& empresa) const;
};

} // namespace pistagem::stations::pontocontrole2
