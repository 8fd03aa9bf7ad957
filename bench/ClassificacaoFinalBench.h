// The day and the screen the final classification benchmarks share.
#pragma once

#include "BenchCommon.h"
#include "platform/base/Environment.h"
#include "platform/base/UserFolders.h"
#include "platform/ui/Prompter.h"
#include "shell/Exports.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "testkit/SlaughterDay.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

extern "C" void Ex_F_ClassificacaoFinal(void*, bool);

namespace pistagem::bench {

// A database of its own with the demo slaughter day, today's records of
// company 1 replaced by the station's demo rows, then the benchmark's `sql`
// (as the administrator) and the saves' marks PISTAGEM_BENCH_MARCAS asks
// for; the workstation `estacao` with its folders in a temporary home. A
// program makes it once and keeps it for its benchmarks.
class DiaClassificacaoFinal {
public:
    explicit DiaClassificacaoFinal(const QString& estacao, const QString& sql = {})
    {
        UserFolders::setRoot(home.path());
        Environment::set(QStringLiteral("ClientName"), estacao);
        testkit::loadSlaughterDay(db);
        db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_abate WHERE codigo_empresa = 1"
                                " AND data_abate = current_date"));
        QFile demo(
            qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/550_classificacao_final.sql"));
        if (!demo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the final classification demo rows");
        db.admin(QString::fromUtf8(demo.readAll()));
        if (!sql.isEmpty())
            db.admin(sql);
        marcasAntigas(db);
    }

    // Opens the module's session and the screen through its entry; prompts
    // go to `responde`, by default answered OK (and shown with BENCH_DEBUG).
    stations::classificacaofinal::TF_ClassificacaoFinal* abre(std::function<int(const ui::Prompt&)> responde = {})
    {
        if (!responde)
            responde = [](const ui::Prompt& p) {
                if (qEnvironmentVariableIsSet("BENCH_DEBUG"))
                    qWarning() << "prompt" << p.dialog << p.text;
                return int(ui::mrOk);
            };
        ui::Prompter::setAnswerer(std::move(responde));
        DBSyncXE(nullptr, nullptr, db.settingsText().toLocal8Bit().constData());
        Ex_F_ClassificacaoFinal(nullptr, false);
        auto* f = stations::classificacaofinal::F_ClassificacaoFinal.data();
        if (!f)
            throw std::runtime_error("the final classification screen did not open");
        f->activateWindow();
        QApplication::processEvents();
        return f;
    }

    // Closes the screen and the module's session.
    static void fecha(stations::classificacaofinal::TF_ClassificacaoFinal* f)
    {
        f->close();
        delete f;
        LibExit();
        ui::Prompter::setAnswerer({});
    }

    QTemporaryDir home;
    testkit::TestDatabase db;
};

} // namespace pistagem::bench
