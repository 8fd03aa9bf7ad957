/*
 * Maps the Windows family names the layouts use to free families, comparing names trimmed and
 * without regard to case. mappedFont builds a QFont from the mapped family with the given point
 * size, weight and slant.
 */
#include "platform/report/FontMap.h"

namespace pistagem::report {

QString freeFontFamily(const QString& family)
{
    const QString f = family.trimmed().toLower();
    if (f == QLatin1String("arial") || f == QLatin1String("ms sans serif") || f == QLatin1String("helvetica")
        || f == QLatin1String("microsoft sans serif"))
        return QStringLiteral("Liberation Sans");
    if (f == QLatin1String("times new roman") || f == QLatin1String("times"))
        return QStringLiteral("Liberation Serif");
    if (f == QLatin1String("courier new") || f == QLatin1String("courier"))
        return QStringLiteral("Liberation Mono");
    if (f == QLatin1String("verdana") || f == QLatin1String("tahoma"))
        return QStringLiteral("DejaVu Sans");
    // An unknown name comes back exactly as given, untrimmed.
    return family;
}

QFont mappedFont(const QString& family, qreal pointSize, bool bold, bool italic)
{
    QFont font(freeFontFamily(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace pistagem::report
