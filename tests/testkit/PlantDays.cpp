#include "PlantDays.h"

#include <QFile>
#include <stdexcept>

namespace testkit {

void loadPlantDays(const TestDatabase& db, int seed, const QDate& base, int scale)
{
    // the generator and the lots it plants for single reports
    for (const char* name : { "500_dias_planta.sql", "505_dias_planta_curral.sql" }) {
        QFile file(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/demo/" + name);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        db.admin(QString::fromUtf8(file.readAll()));
    }
    db.admin(
        QStringLiteral("SELECT dias_planta.gerar(%1, '%2', %3)").arg(seed).arg(base.toString(Qt::ISODate)).arg(scale));
}

} // namespace testkit
