#pragma once
// The demo slaughter day with the maintenance demo's records (lots 101 and
// 102 interleaved in the day's sequence, the closed lot 103, anomaly rows,
// a weighed carcass), the test login's rights, and the prompter script
// that answers the screens' boxes and dialogs.
#include "platform/db/ClientDataSet.h"
#include "platform/ui/ExceptionDisplay.h"
#include "platform/ui/Prompter.h"
#include "shell/Startup.h"
#include "shell/TGlobal_Library.h"
#include "testkit/PromptScript.h"
#include "testkit/QtPrint.h"
#include "testkit/SlaughterDay.h"
#include "testkit/TestDatabase.h"

#include <QDialog>
#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace manutencao {

using namespace pistagem;

template <class T> T* named(QObject* parent, const char* name)
{
    T* c = parent->findChild<T*>(QString::fromLatin1(name));
    if (!c)
        throw std::runtime_error(std::string("no child named ") + name);
    return c;
}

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
        shell::ensureStarted();
        db::Connection* c = shell::Global_Library->DBXConnection;
        c->close();
        c->setDatabase(database.database());
        c->setUserName(testkit::TestDatabase::appUser());
        c->setPassword(testkit::TestDatabase::appPassword());
        c->setParam(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
        c->open();
        script.install();
    }
    void TearDown() override
    {
        ui::Prompter::setAnswerer({});
        shell::Global_Library->DBXConnection->close();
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

} // namespace manutencao
