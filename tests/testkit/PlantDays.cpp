/*
 * Reads the plant-day generator's SQL scripts from the source tree, runs them as the administrator
 * on a test database, and then calls dias_planta.gerar with a seed, a base day and a scale.
 * loadPlantDays passes that work to the database's loadShared under a key built from those three
 * values and a hash of the scripts' text, while generatePlantDays runs it straight on the database
 * it is given. Both read the files again on every call, and a file that cannot be read throws
 * before any SQL runs.
 */
#include "PlantDays.h"

#include <QCryptographicHash>
#include <QFile>
#include <stdexcept>

namespace testkit {

namespace {

// The generator and the lots it plants for single reports.
QStringList generatorFiles()
{
    QStringList out;
    for (const char* name : { "500_dias_planta.sql", "505_dias_planta_curral.sql", "506_dias_planta_expedicao.sql",
             "507_dias_planta_inspecao_dif.sql", "508_dias_planta_tendal.sql" }) {
        QFile file(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/demo/" + name);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        out << QString::fromUtf8(file.readAll());
    }
    return out;
}

void generate(const TestDatabase& db, const QStringList& files, int seed, const QDate& base, int scale)
{
    // Each script's whole text goes to the server as one admin call, in the listed order, and all
    // of them run before gerar is called.
    for (const QString& sql : files)
        db.admin(sql);
    // For example, seed 7, base 2024-03-01 and scale 2 give "SELECT dias_planta.gerar(7,
    // '2024-03-01', 2)".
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
