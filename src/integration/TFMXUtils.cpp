#include "integration/TFMXUtils.h"

#include "platform/base/Error.h"

namespace pistagem::integration {

QString TFMXUtils::StringToHex(const QString& S)
{
    QString out;
    for (const QChar c : S)
        out += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString TFMXUtils::HexToString(const QString& H)
{
    QString out;
    // An odd trailing digit is ignored because i + 1 < size stops before it, so "414" decodes only
    // the pair "41".
    for (int i = 0; i + 1 < H.size(); i += 2) {
        bool ok = false;
        const uint code = H.mid(i, 2).toUInt(&ok, 16);
        if (!ok)
            throw Error(QStringLiteral("'%1' não é um valor hexadecimal válido").arg(H.mid(i, 2)));
        out += QChar(ushort(code));
    }
    return out.mid(1, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString& H)
{
    QString text = H;
    // Searches again from the start after each replacement, because the text's length has changed.
    // replace() swaps every copy of the same escape at once.
    for (int at = text.indexOf(QLatin1String("\\u")); at >= 0; at = text.indexOf(QLatin1String("\\u"))) {
        const QString escape = text.mid(at, 6);
        text.replace(escape, HexToString(text.mid(at + 2, 4)));
    }
    return text;
}

QString TFMXUtils::ReplaceCommaText(const QString& ALista)
{
    QString t = ALista;
    t.remove(QLatin1Char('"'));
    return t;
}

QString TFMXUtils::RemoveAcento(const QString& AInputString)
{
    // Form D splits an accented letter into its base letter and a combining mark, for example 'é'
    // into 'e' plus U+0301. The loop then drops the mark.
    const QString decomposed = AInputString.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c.unicode() < 128 ? c : QLatin1Char('?');
    }
    return out;
}

} // namespace pistagem::integration
