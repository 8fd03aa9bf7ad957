#pragma once
// What a read means at control point 2 (reader packets, keyboard-wedge
// codes, Ctrl+Shift+B and the text typed in the badge box), on the trimmed
// text T, first rule that matches:
//   "900000"                 confirmation (F12)
//   "F4", "F5", "F6"         that function key
//   'S' not followed by 'B'  sex: the rest, trimmed, as a number
//   'I'                      age band code: the rest as a number
//   any other printed code of the command sheets ("R 0002", "MD" + reason,
//   "F7", the code cards) is not taken here: refused
//   anything else            a badge ("SB..." included)
// A rest that is no number leaves the number empty. Pure function.
#include <QString>
#include <optional>

namespace pistagem::stations::pontocontrole2 {

struct LeituraPonto2 {
    enum class Tipo { Confirma, Atalho, Sexo, Idade, Recusada, Cracha };
    Tipo tipo = Tipo::Cracha;
    int atalho = 0; // Atalho: the key's state (115 .. 117)
    std::optional<double> numero; // Sexo, Idade
    QString texto; // T
    bool operator==(const LeituraPonto2&) const = default;
};

LeituraPonto2 interpretaLeituraPonto2(const QString& lido);

} // namespace pistagem::stations::pontocontrole2
