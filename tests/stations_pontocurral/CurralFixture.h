#pragma once
// The corral reading point on the demo day in a test database of its own:
// the slaughter day and the corral's lot 103 of yesterday (the screen's
// reading date), the workstation PISTAGEM01 with its barcode reader (COM7)
// on a pseudo-terminal, and the screen opened through its entry.
#include "stations/kit/CaixaPesquisa.h"
#include "stations/pontocurral/TF_PontoControleCurral.h"
#include "testkit/EstacaoFixture.h"
#include "testkit/SlaughterDay.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

extern "C" void Ex_F_PontoControleCurral(void*, bool);

namespace curral {

using pistagem::stations::pontocurral::TF_PontoControleCurral;
namespace ui = pistagem::ui;

// The demo's corral lot (db/demo/560_ponto_curral.sql) in a test database.
inline void carregaLoteCurral(const testkit::TestDatabase& db)
{
    testkit::loadSlaughterDay(db);
    QFile f(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + QStringLiteral("/db/demo/560_ponto_curral.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the corral demo lot");
    db.admin(QString::fromUtf8(f.readAll()));
    // the slaughter day's own corral reading is of today's lot: gone, so
    // the date's sequence starts with this test's readings
    db.admin(QStringLiteral("DELETE FROM vanto_pec.registro_curral"));
    // other fixtures' lots dated on a fixed day would join the reading
    // date's lot blocks on the day after it: only the demo's lots keep
    // their dates
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.lote_abate SET data = data - 1000 WHERE id_lote_abate NOT IN (4001, 4002, 4004);"
        "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 1000"
        " WHERE id_ordem_compra_gado NOT IN (4001, 4002, 4004)"));
}

class Curral : public testkit::EstacaoFixture {
protected:
    void SetUp() override
    {
        preparaEstacao();
        carregaLoteCurral(db);
        cadastraLeitores();
    }

    TF_PontoControleCurral* abre()
    {
        f = EstacaoFixture::abre(&Ex_F_PontoControleCurral, pistagem::stations::pontocurral::F_PontoControleCurral);
        return f;
    }

    // The lot picker takes `lote` (the lot number in its grid), or is
    // cancelled when no row shows it; message boxes are kept and get OK.
    int responde(const ui::Prompt& p) override
    {
        if (p.dialog == QLatin1String("F_PontoControleCurralPesquisaLote"))
            return respondeSeletorLote(p);
        caixas << p.text;
        if (naCaixa)
            naCaixa();
        return ui::mrOk;
    }

    bool confirmavel() const { return w("btnConfirma")->isEnabled(); }
    int leituras() const { return valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_curral")).toInt(); }

    QStringList caixas;
    std::function<void()> naCaixa; // runs while a message box is open
    TF_PontoControleCurral* f = nullptr;
};

} // namespace curral
