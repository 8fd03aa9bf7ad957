#pragma once
// What a read means at the corral reading point (reader packets, the
// manual barcode box and a typed ear tag all come here), and the rules of
// a reading's result and findings. Pure functions; the screen applies the
// effects.
//
// By the trimmed text T (letters in any case), first match:
//   "900000"                 confirmation (F12)
//   "F2", "F3", "F5".."F7"   that function key
//   'S' not followed by 'B'  sex: the rest as a number, 1 male, 2 female
//   'I', 'R'                 age band code, breed code: the rest as a number
//   any other printed command code of the sheets ("F4", "F8", "F12", "MD"
//   + reason, "1 0012" ...): refused, it is no ear tag
//   anything else            an ear tag
// A rest that is not a number leaves the number empty (the field opens).
#include "stations/pontocurral/RegistrosCurral.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pistagem::stations::pontocurral {

enum class TipoLeituraCurral { Confirma, Atalho, Sexo, Idade, Raca, Brinco, Recusada };

struct LeituraCurral {
    TipoLeituraCurral tipo = TipoLeituraCurral::Brinco;
    int atalho = 0; // Confirma, Atalho, Sexo, Idade, Raca: the state
    std::optional<qint64> numero; // Sexo, Idade, Raca
    QString texto; // Brinco: the ear tag
    bool operator==(const LeituraCurral&) const = default;
};

LeituraCurral interpretaLeituraCurral(const QString& lido);

// The sex a sex code selects ("M" for 1, "F" for 2), else empty.
QString sexoDoCodigo(const std::optional<qint64>& numero);

// The result stored: "NC" when the sex, age or breed differs from the
// document, else the result the read left.
QString resultadoConfirmado(const TAnomaliaCurral& a, const QString& resultado);
// The findings stored, in order: D.I.A., sex, age, breed (the
// pre-slaughter item writes none).
QStringList motivosConfirmados(const TAnomaliaCurral& a);

} // namespace pistagem::stations::pontocurral
