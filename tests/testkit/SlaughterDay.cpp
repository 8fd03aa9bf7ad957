#include "SlaughterDay.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace testkit {

namespace {

void load(const TestDatabase& db, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.fileName().toStdString());
    db.admin(QString::fromUtf8(file.readAll()));
}

} // namespace

void loadSlaughterDay(const TestDatabase& db)
{
    const QString root = qEnvironmentVariable("PISTAGEM_SOURCE_DIR");
    const QStringList files { "db/demo/010_plant.sql", "db/demo/300_codigos_pistagem.sql",
        "tests/fixtures/ponto_controle1/codigos.sql", "db/demo/400_dia_abate.sql" };
    for (const QString& f : files)
        load(db, root + '/' + f);
}

void loadDemo(const TestDatabase& db)
{
    const QDir demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo"));
    for (const QString& f : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        if (!f.contains(QLatin1String("dias_planta")))
            load(db, demo.filePath(f));
}

} // namespace testkit
