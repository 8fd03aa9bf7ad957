#include "SlaughterDay.h"

#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace testkit {

void loadSlaughterDay(const TestDatabase& db)
{
    const QString root = qEnvironmentVariable("PISTAGEM_SOURCE_DIR");
    const QStringList files { "db/demo/010_plant.sql", "db/demo/300_codigos_pistagem.sql",
        "tests/fixtures/ponto_controle1/codigos.sql", "db/demo/400_dia_abate.sql" };
    for (const QString& f : files) {
        QFile file(root + '/' + f);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        db.admin(QString::fromUtf8(file.readAll()));
    }
}

} // namespace testkit
