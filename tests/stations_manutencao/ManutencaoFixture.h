#pragma once
// The demo slaughter day with the maintenance demo's records (lots 101 and
// 102 interleaved in the day's sequence, the closed lot 103, anomaly rows,
// a weighed carcass), the test login's rights, and the prompter script
// that answers the screens' boxes and dialogs.
#include "platform/db/ClientDataSet.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "shell/TGlobal_Library.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "testkit/MainConnection.h"
#include "testkit/PromptScript.h"
#include "testkit/QtPrint.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TestDatabase.h"
#include "testkit/WidgetTest.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

extern "C" void Ex_F_ManutencaoBrincos(void*, bool);

namespace manutencao {

using namespace pistagem;

using testkit::child;

// Edits one column of the detail's current record and saves it, as the
// grid does (what leaves the post is shown as the grid shows it).
template <class Detalhe> void altera(Detalhe& d, const char* campo, const QVariant& valor)
{
    db::ClientDataSet& ds = *d.cds_Brincos;
    ds.Edit();
    ds.FieldByName(QString::fromLatin1(campo))->SetValue(valor);
    try {
        ds.Post();
    } catch (...) {
        ui::showException(&d, std::current_exception());
    }
}

class ManutencaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testkit::loadSlaughterDay(database);
        QFile demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/demo/540_manutencao_brincos.sql");
        if (!demo.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read the maintenance demo");
        database.admin(QString::fromUtf8(demo.readAll()));
        // the other fixtures' lots and records of today go to another day
        database.admin("UPDATE vanto_pec.registro_abate SET data_abate = data_abate - 400"
                       " WHERE data_abate = current_date AND id_lote_abate NOT IN (4001, 4002, 4003)"
                       "    OR id_lote_abate IS NULL AND data_abate = current_date;"
                       "UPDATE vanto_pec.lote_abate SET data = data - 400"
                       " WHERE data = current_date AND id_lote_abate NOT IN (4001, 4002, 4003);"
                       "UPDATE vanto_pec.ordem_compra_gado SET data_abate = data_abate - 400"
                       " WHERE data_abate = current_date AND id_ordem_compra_gado NOT IN (4001, 4002, 4003)");
        direitos(1, 1, 1);
        testkit::openMainConnection(database);
        script.install();
    }
    void TearDown() override
    {
        ui::Prompter::setAnswerer({});
        testkit::closeMainConnection();
    }
    // The test login's row (login written in another case than the
    // session's): -1 removes it.
    void direitos(int visualiza, int reimprime, int reorganiza) const
    {
        database.admin("DELETE FROM vanto_rh.funcionario WHERE upper(username) = 'PISTAGEM_APP'");
        if (visualiza >= 0)
            database.admin(QStringLiteral("INSERT INTO vanto_rh.funcionario (id_funcionario, username, "
                                          "visualiza_pistagem, permite_imp_etq_man_brinco, "
                                          "permite_reorganizar_seq_abate) VALUES (9, 'Pistagem_App', %1, %2, %3)")
                               .arg(visualiza)
                               .arg(reimprime)
                               .arg(reorganiza));
    }
    // Closes the traced lot 101, so that the day may be reorganised.
    void encerraLote101() const
    {
        database.admin("UPDATE vanto_pec.lote_abate SET data_encerramento = current_date + 0.5, "
                       "usuario_encerramento = 'SUPERVISOR' WHERE id_lote_abate = 4001");
    }
    QString valor(const QString& sql) const { return database.adminValue(sql); }
    // "record:sequence" of the company's day, by sequence.
    QString sequencias() const
    {
        return valor("SELECT string_agg(id_registro_abate || ':' || sequencia_abate, ',' ORDER BY sequencia_abate)"
                     "  FROM vanto_pec.registro_abate WHERE codigo_empresa = 1 AND data_abate = current_date");
    }

    testkit::TestDatabase database;
    testkit::PromptScript script;
};

// The screen opened through its entry; its windows closed after the test.
class TelaManutencaoTest : public ManutencaoTest {
protected:
    void TearDown() override
    {
        fechaTelas();
        ManutencaoTest::TearDown();
    }
    static void fechaTelas()
    {
        while (stations::manutencao::F_ManutencaoBrincos)
            delete stations::manutencao::F_ManutencaoBrincos.data();
    }
    // Opens the screen, moves to lot `lote` and presses "Altera": the boxes
    // shown so far are forgotten and the lot's detail goes to `dialogo`.
    void abreDetalhe(int lote, std::function<int(QDialog&)> dialogo)
    {
        Ex_F_ManutencaoBrincos(nullptr, false);
        auto* f = stations::manutencao::F_ManutencaoBrincos.data();
        ASSERT_TRUE(f->Main_CDS->Locate(QStringLiteral("ID_LOTE_ABATE"), lote));
        script.messages.clear();
        script.dialog = std::move(dialogo);
        child<QToolButton>(f, "B_Altera")->click();
        script.dialog = {};
    }
};

} // namespace manutencao
