#pragma once
// The pure rules of a confirmation at control point 1: the record's result,
// the badge text of a printed label, the label's barcode text and the list
// of anomaly rows a confirmed animal gets. The database answers they need
// (which reasons the lot's destination lists or disqualifies) come in as a
// lookup, so the rules are tested without a database.
#include "stations/kit/LeituraCarcaca.h"
#include "stations/pontocontrole1/Registros.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace pistagem::stations::pontocontrole1 {

// The animal on screen may be confirmed: no refused RFID tag, a lot chosen
// and not exhausted, the ear tag accepted, and the badge accepted when it is
// read here (badge method at the point that produces it). The one rule for
// the "Confirma" button and the indicators that light with it.
bool prontoParaConfirmar(const TOperacao& operacao, const TParametros& parametros, bool loteDisponivel);

// An ear tag that is none of the lot's special values.
bool brincoComum(const QString& brinco, const TSiglaPistagem& siglas);

// "NR" for the lot's SB or NR value, "EX" for SB_EX; otherwise "NE" when a
// finding counts among the pre-slaughter disqualification, the D.I.A., sex,
// age, breed and chronology findings, else "EX". The reception-count finding
// and the manual reasons do not take part.
QString resultadoClassificacao(const QString& brinco, const TAnomalia& anomalias, const TSiglaPistagem& siglas);

// The badge of a printed identification label and its barcode (the kit's).
using kit::CodigoBarrasEtiqueta;
using kit::crachaDaSequencia;

// What the lot's destination says of a reason: whether it lists it and
// whether it disqualifies with it.
struct RegraMotivo {
    bool lista = false;
    bool desclassifica = false;
};
using ConsultaMotivo = std::function<RegraMotivo(const QString& motivo)>;

struct LinhaAnomalia {
    QString resultado, motivo, ponto;
    bool operator==(const LinhaAnomalia&) const = default;
};

// The anomaly rows of a confirmed animal, in the order they are written.
// The chronology row carries "NE": the finding counts only when the
// destination disqualifies by it, and the other points store "NE" on theirs.
QVector<LinhaAnomalia> linhasAnomalia(const TRegistroAbate& registro, const QString& resultado,
    const TSiglaPistagem& siglas, const QStringList& motivosManuais, const ConsultaMotivo& consulta);

} // namespace pistagem::stations::pontocontrole1
