/*
 * Classifies a station read in a fixed order. Control characters are dropped first; then the text
 * is tried as a command, then as a printed sheet or card code, then as a badge in badge mode, and
 * otherwise as a carcass label. The label helpers build and parse the same twelve-digit layout, so
 * the output of CodigoBarrasEtiqueta reads back through interpretaEtiquetaCarcaca.
 */
#include "stations/kit/LeituraCarcaca.h"

#include "stations/comandos/CommandCode.h"

#include <QRegularExpression>

namespace pistagem::stations::kit {

QString crachaDaSequencia(qint64 sequencia)
{
    // Width 4 padded with '0'; longer numbers are kept whole.
    return QStringLiteral("%1").arg(sequencia, 4, 10, QLatin1Char('0'));
}

QString CodigoBarrasEtiqueta(const QString& cracha, const QDate& dataAbate)
{
    // A badge shorter than four characters gives fewer characters before the date.
    return cracha.left(4) + dataAbate.toString(QStringLiteral("ddMMyyyy"));
}

std::optional<EtiquetaCarcaca> interpretaEtiquetaCarcaca(const QString& lido)
{
    QString t = lido.trimmed();
    static const QRegularExpression onze(QStringLiteral("^[0-9]{11}$"));
    if (onze.match(t).hasMatch())
        t.prepend(QLatin1Char('0'));
    static const QRegularExpression etiqueta(QStringLiteral("^[0-9]{12}[0-9A-Z]?$"));
    if (!etiqueta.match(t).hasMatch())
        return std::nullopt;
    EtiquetaCarcaca e;
    e.sequencia = t.left(4);
    // "000512082025B" gives sequence "0005", date text "12/08/2025" and band "B".
    e.dataTexto = t.mid(4, 2) + QLatin1Char('/') + t.mid(6, 2) + QLatin1Char('/') + t.mid(8, 4);
    // The date may be invalid ("31/02/2025"); the label is still returned with it.
    e.data = QDate::fromString(e.dataTexto, QStringLiteral("dd/MM/yyyy"));
    const QString letra = t.mid(12, 1);
    e.banda = letra == QLatin1String("A") || letra == QLatin1String("B") ? letra : QStringLiteral("AB");
    return e;
}

LeituraCarcaca interpretaLeituraCarcaca(const QString& lido, bool modoCracha)
{
    QString t;
    t.reserve(lido.size());
    // Drops every character below 0x20 and DEL wherever it appears, not only at the ends.
    for (QChar c : lido)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            t.append(c);
    t = t.trimmed().toUpper();
    LeituraCarcaca r;
    if (t.isEmpty())
        return r;
    // Checked before the codes, so "XF9" stays a command and never reaches parseCommandCode.
    if (t.startsWith(QLatin1Char('X'))) {
        r.tipo = LeituraCarcaca::Tipo::Comando;
        r.texto = t;
        return r;
    }
    // Only the printed forms are codes: "900000", "F" + key, "MD" + reason,
    // or a letter or digit, a blank and the number ("3 0007"). A badge or
    // a label that merely starts with a card's digit ("1001") is not one.
    static const QRegularExpression impresso(QStringLiteral("^(900000|F[0-9]{1,2}|MD.+|[0-9A-Z] [0-9]+)$"));
    // Text outside the printed forms skips parseCommandCode and goes on to be tried as a badge or
    // a label.
    const auto codigo = impresso.match(t).hasMatch() ? parseCommandCode(t) : std::nullopt;
    if (codigo) {
        switch (codigo->kind) {
        case CommandKind::Confirm:
            r.tipo = LeituraCarcaca::Tipo::Grava;
            return r;
        case CommandKind::FunctionKey:
            r.tipo = LeituraCarcaca::Tipo::Comando;
            // "F9" becomes "XF9", the same command a reader's X text gives.
            r.texto = QStringLiteral("XF%1").arg(codigo->number);
            return r;
        case CommandKind::Species:
        case CommandKind::Typification:
        case CommandKind::Quality:
        case CommandKind::CarcassTypification:
            r.tipo = LeituraCarcaca::Tipo::Cartao;
            r.cartao = codigo->kind == CommandKind::Species ? 1
                : codigo->kind == CommandKind::Typification ? 2
                : codigo->kind == CommandKind::Quality      ? 3
                                                            : 4;
            r.id = codigo->number;
            return r;
        // Recognised kinds without a case here are refused rather than read as a badge or a label.
        default:
            r.tipo = LeituraCarcaca::Tipo::Recusada;
            return r;
        }
    }
    if (modoCracha) {
        static const QRegularExpression cracha(QStringLiteral("^[0-9A-Z]+$"));
        // In badge mode a label is never tried, and text with a blank or a symbol is refused.
        r.tipo = cracha.match(t).hasMatch() ? LeituraCarcaca::Tipo::Cracha : LeituraCarcaca::Tipo::Recusada;
        r.texto = t;
        return r;
    }
    if (const auto e = interpretaEtiquetaCarcaca(t)) {
        r.tipo = LeituraCarcaca::Tipo::Etiqueta;
        r.etiqueta = *e;
        return r;
    }
    r.tipo = LeituraCarcaca::Tipo::Recusada;
    return r;
}

} // namespace pistagem::stations::kit
