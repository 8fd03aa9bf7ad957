#pragma once
// What a read of a carcass station holds, decided on the text as it
// arrived (a reader packet or a keyboard read), before anything is looked
// up: a command ("X" + keyword), a code of the command sheets or a code
// card ("F9", "900000", "3 0007"), a carcass identification label, a
// badge, or nothing the station may act on.
//
// A label is the day's slaughter sequence in four digits, the slaughter
// date as ddmmyyyy and an optional band letter ("000512082025B"); a read of
// eleven characters has lost its leading zero and gets it back. A badge
// is the whole text (letters and digits). Control characters a reader adds
// (STX, ETX, line ends) are dropped; anything else is read as it stands,
// so a command never becomes a badge and a text that is no label is
// refused instead of searched.
#include <QDate>
#include <QString>
#include <optional>

namespace pistagem::stations::kit {

// The identification label printed for a carcass (characters 1 to 4 the
// sequence, 5 to 12 the date, 13 the band).
struct EtiquetaCarcaca {
    QString sequencia; // "0005"
    QString dataTexto; // "12/08/2025"
    QDate data; // invalid when the date text is no date
    QString banda; // "A", "B" or "AB"
};
// The badge of a printed identification label: the sequence with at least
// four digits (7 -> "0007", 12345 -> "12345").
QString crachaDaSequencia(qint64 sequencia);
// The identification label's barcode: characters 1-4 of the badge (the
// day's sequence), then day, month and year of slaughter ("0007" on
// 12/08/2025 -> "000712082025"); interpretaEtiquetaCarcaca reads it back.
QString CodigoBarrasEtiqueta(const QString& cracha, const QDate& dataAbate);

// A label read (twelve or thirteen characters, the first twelve digits;
// eleven digits get a leading zero); nothing for any other text.
std::optional<EtiquetaCarcaca> interpretaEtiquetaCarcaca(const QString& texto);

struct LeituraCarcaca {
    enum class Tipo {
        Nada, // empty once the control characters are gone
        Comando, // texto: the command, "X" + keyword, upper case
        Grava, // the save code "900000"
        Cartao, // a code card: cartao 1 species, 2 typification, 3 quality, 4 carcass typification; id
        Etiqueta, // etiqueta
        Cracha, // texto: the whole badge
        Recusada, // none of these
    };
    Tipo tipo = Tipo::Nada;
    QString texto;
    int cartao = 0;
    qint64 id = 0;
    EtiquetaCarcaca etiqueta;
};
// `modoCracha`: carcasses are identified by a physical badge instead of
// the printed label. Codes of the command sheets that select a function
// key ("F9") become the command of that key ("XF9"); sheet codes that
// carry no meaning at a carcass station (sex, age, breed, reasons) are
// refused.
LeituraCarcaca interpretaLeituraCarcaca(const QString& lido, bool modoCracha);

} // namespace pistagem::stations::kit
