#pragma once
// What a read means at control point 1 (reader packets, keyboard-wedge
// codes, the manual barcode box and typed values all come here), and the
// normalisation of ear tags and RFID tags. Pure functions; the screen
// applies the effects.
//
// Commands: first the printed command codes (stations/comandos/CommandCode.h):
//   "900000"                 confirmation (F12)
//   "F1".."F9", "F11"        that function key ("F10" and "F12" are values)
//   "S 0001", "S 0002"       sex 1 male, 2 female
//   "I nnnn", "R nnnn"       age band code, breed code
//   "MD" + code              a manual reason (as the reason sheets print it)
// The classification codes ("1 nnnn" .. "4 nnnn") are not taken here: a
// read of digits is a value whatever it looks like. Then this station's
// own codes, by the first letter of the trimmed text T (letters in any
// case):
//   'S' not followed by 'B'  sex: the rest as a number ("S3" opens the field)
//   'I', 'R', 'T', 'Q', 'G'  age band code, breed code, typification,
//                            quality, genus: the rest as a number
//   "DM"                     a manual reason: the rest, trimmed
//   "BC"                     an ear tag: the rest
// Anything else is a value (an ear tag or a badge, by the active field).
// A rest that is not a number leaves the number empty.
#include "stations/kit/LoteAbate.h"

#include <QString>
#include <optional>

namespace pistagem::stations::pontocontrole1 {

// Function keys as the screen's states (virtual-key codes).
inline constexpr int VK_F1 = 112;
inline int vkDaTecla(int n)
{
    return VK_F1 + n - 1;
}

enum class TipoLeitura { Confirma, Atalho, Sexo, Idade, Raca, Tipificacao, Qualidade, Genero, Motivo, Brinco, Valor };

struct Leitura {
    TipoLeitura tipo = TipoLeitura::Valor;
    int atalho = 0; // Atalho, Confirma: the state (112 .. 123)
    std::optional<qint64> numero; // Sexo .. Genero
    QString texto; // Motivo: the reason code; Brinco: the ear tag; Valor: T
    bool operator==(const Leitura&) const = default;
};

Leitura interpretaLeitura(const QString& lido);

using kit::SiglasPistagem;

// The ear-tag read in the ear-tag field, before the national-number
// lookup: "SB " + anything gives the SB value; the first five characters
// equal to SB_EX give SB_EX; the first two equal to NR give NR (these end
// the normalisation). A text of exactly six characters is a national number
// to look up (`nacional`). A 16-character result starting with '0' loses
// that character. `especial`: the result is one of the special values.
struct BrincoNormalizado {
    QString texto;
    bool especial = false;
    bool nacional = false;
    bool operator==(const BrincoNormalizado&) const = default;
};
BrincoNormalizado normalizaBrinco(const QString& lido, const SiglasPistagem& siglas);
// The last step, also applied to a number found by the lookup: the
// kit's one normalisation of a D.I.A. number.
using kit::removeZeroInicial;

// RFID tags: trimmed; 34 characters or more give the 15 from the 8th;
// otherwise more than 15 give the first 15.
QString normalizaIdentificadorRFID(const QString& lido);

} // namespace pistagem::stations::pontocontrole1
