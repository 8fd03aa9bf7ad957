#pragma once
// What a read means at control point 1 (reader packets, keyboard-wedge
// codes, the manual barcode box and typed values all come here), and the
// normalisation of ear tags and RFID tags. Pure functions; the screen
// applies the effects.
//
// Commands, tested in this order on the trimmed text T:
//   "900000"                 confirmation (F12)
//   "F1".."F9", "F11"        that function key ("F10" and "F12" are values)
//   'S' not followed by 'B'  sex: the rest as a number, 1 male, 2 female
//   'I', 'R', 'T', 'Q', 'G'  age band code, breed code, typification,
//                            quality, genus: the rest as a number
//   "DM" or "MD"             a manual reason: the rest, trimmed (the reason
//                            sheets print "MD" + code)
//   "BC"                     an ear tag: the rest
// Anything else is a value (an ear tag or a badge, by the active field).
// A rest that is not a number leaves the number empty.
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

// The special ear-tag values of the lot's origin.
struct SiglasPistagem {
    QString NR = QStringLiteral("NR");
    QString SB_EX = QStringLiteral("SB-EX");
    QString SB = QStringLiteral("SB");
    bool especial(const QString& brinco) const { return brinco == NR || brinco == SB || brinco == SB_EX; }
};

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
// The last step, also applied to a number found by the lookup.
QString removeZeroInicial(const QString& brinco);

// RFID tags: trimmed; 34 characters or more give the 15 from the 8th;
// otherwise more than 15 give the first 15.
QString normalizaIdentificadorRFID(const QString& lido);

} // namespace pistagem::stations::pontocontrole1
