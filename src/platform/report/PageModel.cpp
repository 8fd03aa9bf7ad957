/*
 * Writes the page model to a report archive and reads it back, dumps it as text lines, and keeps
 * each item's font in a process-wide table shared by every item. ItemFont turns a QFont into a
 * number under a mutex, and get() turns the number back into the stored font. save() writes a
 * header, then each page's size and item count, then each item's fields in a fixed order. load()
 * checks the header, reads the fields back in the same order, and makes fresh font numbers in this
 * process.
 */
#include "platform/report/PageModel.h"

#include "platform/base/Error.h"

#include <QDataStream>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <deque>

namespace pistagem::report {
namespace {
constexpr quint32 kArchiveMagic = 0x50524146; // "PRAF"
constexpr quint32 kArchiveVersion = 2; // 2: texts cut at their rectangle

QString num(double v)
{
    // Fixed two decimals, so 150 prints as "150.00" and dump lines compare as text.
    return QString::number(v, 'f', 2);
}

// Right wins over centre; any other alignment prints as L.
QChar alignLetter(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QLatin1Char('R');
    if (a & Qt::AlignHCenter)
        return QLatin1Char('C');
    return QLatin1Char('L');
}
} // namespace

namespace {
struct FontTable {
    QMutex mutex;
    // A deque keeps existing elements in place on push_back, so references from get() stay valid.
    // Entry 0 is the font that a default-built ItemFont (id 0) stands for.
    std::deque<QFont> fonts { QFont(QStringLiteral("Arial"), 10) };
    QHash<QString, int> ids;
};
FontTable& fontTable()
{
    static FontTable t;
    return t;
}
} // namespace

ItemFont::ItemFont(const QFont& font)
{
    FontTable& t = fontTable();
    // The underline and strike-out flags are appended so fonts that differ only in them get
    // separate numbers.
    const QString key
        = font.key() + QLatin1Char('|') + QString::number(font.underline()) + QString::number(font.strikeOut());
    // Lookup and insert happen under one lock, so two threads cannot give the same font two
    // numbers.
    QMutexLocker lock(&t.mutex);
    auto it = t.ids.constFind(key);
    if (it != t.ids.constEnd()) {
        id_ = *it;
        return;
    }
    // Numbers follow insertion order and are never reused, because no entry is ever removed.
    id_ = int(t.fonts.size());
    t.fonts.push_back(font);
    t.ids.insert(key, id_);
}

const QFont& ItemFont::get() const
{
    FontTable& t = fontTable();
    QMutexLocker lock(&t.mutex);
    // The reference outlives the lock; it stays valid because fonts are only appended.
    return t.fonts[size_t(id_)];
}

QString Document::dumpItem(int pageNo, const PageItem& it)
{
    const QString pos
        = QStringLiteral("p%1 %2 %3,%4").arg(pageNo).arg(QChar(it.kind)).arg(num(it.rect.left()), num(it.rect.top()));
    const QString size = num(it.rect.width()) + QLatin1Char(',') + num(it.rect.height());
    switch (it.kind) {
    case PageItem::Text: {
        QString line
            = pos + QLatin1Char(' ') + alignLetter(it.align) + QStringLiteral(" \"") + it.text + QLatin1Char('"');
        if (it.clip)
            line += QStringLiteral(" clip ") + num(it.rect.right());
        return line;
    }
    case PageItem::Barcode:
        return pos + QLatin1Char(' ') + size + QStringLiteral(" \"") + it.text + QLatin1Char('"');
    case PageItem::Check:
        return pos + (it.checked ? QStringLiteral(" X") : QStringLiteral(" -"));
    default:
        return pos + QLatin1Char(' ') + size;
    }
}

QStringList Document::dump() const
{
    QStringList out;
    for (int p = 0; p < pages.size(); ++p)
        for (const PageItem& it : pages[p].items)
            out << dumpItem(p + 1, it);
    return out;
}

void Document::save(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, f.errorString()));
    QDataStream s(&f);
    // The stream version is pinned so the encoding is the same whichever Qt version reads it back.
    s.setVersion(QDataStream::Qt_6_4);
    s << kArchiveMagic << kArchiveVersion << title << qint32(pages.size());
    for (const Page& p : pages) {
        s << p.size << qint32(p.items.size());
        // The order must match load() exactly; clip comes last because archives of version 1 end
        // each item before it.
        for (const PageItem& it : p.items)
            s << qint8(it.kind) << it.rect << it.text << it.font.get() << it.color << it.fill << it.penWidth
              << qint32(it.align) << (it.image ? *it.image : QImage()) << it.checked << it.showText << it.module
              << it.ratio << it.clip;
    }
    // Stream errors build up silently, so a failed write is reported only here, after everything
    // has been written.
    if (s.status() != QDataStream::Ok)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo %1").arg(path));
}

Document Document::load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(path, f.errorString()));
    QDataStream s(&f);
    s.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0;
    s >> magic >> version;
    if (magic != kArchiveMagic || version < 1 || version > kArchiveVersion)
        throw Error(QStringLiteral("O arquivo %1 não é um arquivo de relatório.").arg(path));
    Document d;
    qint32 n = 0;
    s >> d.title >> n;
    // The loops also stop on a stream error; the status check after them then throws.
    for (qint32 i = 0; i < n && s.status() == QDataStream::Ok; ++i) {
        Page p;
        qint32 m = 0;
        s >> p.size >> m;
        p.items.reserve(m);
        for (qint32 j = 0; j < m && s.status() == QDataStream::Ok; ++j) {
            PageItem it;
            qint8 kind = 0;
            qint32 align = 0;
            QFont font;
            QImage image;
            s >> kind >> it.rect >> it.text >> font >> it.color >> it.fill >> it.penWidth >> align >> image
                >> it.checked >> it.showText >> it.module >> it.ratio;
            // Version 1 archives have no clip flag, so it keeps its default of false.
            if (version >= 2)
                s >> it.clip;
            it.kind = PageItem::Kind(kind);
            // Font numbers are not stored in the file, so each font is registered again in this
            // process's table.
            it.font = ItemFont(font);
            // save() writes a null image for an item with none, so a null image read back leaves
            // the pointer empty.
            if (!image.isNull())
                it.image = std::make_shared<const QImage>(image);
            it.align = Qt::Alignment(align);
            p.items.append(it);
        }
        d.pages.append(p);
    }
    if (s.status() != QDataStream::Ok)
        throw Error(QStringLiteral("O arquivo %1 está corrompido.").arg(path));
    return d;
}

} // namespace pistagem::report
