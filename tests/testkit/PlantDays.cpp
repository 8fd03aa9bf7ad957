#include "PlantDays.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

namespace testkit {

namespace {

// The generator and the lots it plants for single reports (each family's
// file beside it), in name order; not the demo's own run of the generator.
QStringList generatorFiles()
{
    const QDir demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo"));
    const QStringList names = demo.entryList({ QStringLiteral("5??_dias_planta*.sql") }, QDir::Files, QDir::Name);
    QStringList out;
    for (const QString& name : names) {
        QFile file(demo.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        const QString sql = QString::fromUtf8(file.readAll());
        static const QRegularExpression runs(
            QStringLiteral("^SELECT dias_planta\\.gerar\\("), QRegularExpression::MultilineOption);
        if (!sql.contains(runs))
            out << sql;
    }
    if (!names.contains(QStringLiteral("500_dias_planta.sql")))
        throw std::runtime_error("cannot read " + demo.filePath(QStringLiteral("500_dias_planta.sql")).toStdString());
    return out;
}

void generate(const TestDatabase& db, const QStringList& files, int seed, const QDate& base, int scale)
{
    for (const QString& sql : files)
        db.admin(sql);
    db.admin(
        QStringLiteral("SELECT dias_planta.gerar(%1, '%2', %3)").arg(seed).arg(base.toString(Qt::ISODate)).arg(scale));
}

} // namespace

void loadPlantDays(const TestDatabase& db, int seed, const QDate& base, int scale)
{
    const QStringList files = generatorFiles();
    // one generation per run for each seed, day and scale, and for each
    // version of the generator
    const QString key
        = QStringLiteral("dias_planta_%1_%2_%3_%4")
              .arg(seed)
              .arg(base.toString(QStringLiteral("yyyyMMdd")))
              .arg(scale)
              .arg(QString::fromLatin1(
                  QCryptographicHash::hash(files.join('\n').toUtf8(), QCryptographicHash::Md5).toHex().left(12)));
    db.loadShared(key, [&](const TestDatabase& into) { generate(into, files, seed, base, scale); });
}

void generatePlantDays(const TestDatabase& db, int seed, const QDate& base, int scale)
{
    generate(db, generatorFiles(), seed, base, scale);
}

} // namespace testkit
