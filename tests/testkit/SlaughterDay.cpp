#include "SlaughterDay.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace testkit {

namespace {

// The files' texts, in turn.
QStringList read(const QStringList& paths)
{
    QStringList out;
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        out << QString::fromUtf8(file.readAll());
    }
    return out;
}

// The files loaded once per run (and for each version of them) into a
// database the test has not used yet, or loaded here. The demo's day is
// the day it is loaded: a run that goes past midnight loads them again.
void loadFiles(const TestDatabase& db, const QString& name, const QStringList& paths)
{
    const QStringList texts = read(paths);
    const QString key = name + '_' + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + '_'
        + QString::fromLatin1(
            QCryptographicHash::hash(texts.join('\n').toUtf8(), QCryptographicHash::Md5).toHex().left(12));
    db.loadShared(key, [&](const TestDatabase& into) {
        for (const QString& sql : texts)
            into.admin(sql);
    });
}

} // namespace

void loadSlaughterDay(const TestDatabase& db)
{
    const QString root = qEnvironmentVariable("PISTAGEM_SOURCE_DIR");
    QStringList paths;
    for (const char* f : { "db/demo/010_plant.sql", "db/demo/300_codigos_pistagem.sql",
             "tests/fixtures/ponto_controle1/codigos.sql", "db/demo/400_dia_abate.sql" })
        paths << root + '/' + QLatin1String(f);
    loadFiles(db, QStringLiteral("dia_abate"), paths);
}

void loadDemo(const TestDatabase& db)
{
    const QDir demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo"));
    QStringList paths;
    for (const QString& f : demo.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name))
        if (!f.contains(QLatin1String("dias_planta")))
            paths << demo.filePath(f);
    loadFiles(db, QStringLiteral("demo"), paths);
}

} // namespace testkit
