// A record saved, or given an anomaly, under the second version of the
// traceability logic: the ear tag and sex against the animal's document or
// the lot's transit documents, and a document another record of the day
// already carries.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QToolButton>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

class Dia : public TelaManutencaoTest {
protected:
    void SetUp() override
    {
        TelaManutencaoTest::SetUp();
        database.admin("UPDATE vanto.config_vanto SET versao_pistagem = 2");
    }
    // Opens lot `lote`'s detail on `registro`, sets `campo` and saves.
    void altera(int lote, int registro, const char* campo, const QVariant& valor)
    {
        abreDetalhe(lote, [&](QDialog& w) {
            auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
            EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), registro));
            d.CarregaListasRegistro();
            manutencao::altera(d, campo, valor);
            emEdicao = d.cds_Brincos->isEditing();
            if (emEdicao)
                d.cds_Brincos->Cancel();
            return 0;
        });
        delete F_ManutencaoBrincos.data();
    }
    QString registro(int id) const
    {
        return valor(QStringLiteral("SELECT coalesce(r.motivo_desclassificacao, '-') || ':' || coalesce((SELECT "
                                    "string_agg(h.motivo_desclassificacao, ',' ORDER BY h.motivo_desclassificacao) "
                                    "FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = "
                                    "r.id_registro_abate), '') FROM vanto_pec.registro_abate r WHERE "
                                    "r.id_registro_abate = %1")
                         .arg(id));
    }
    bool emEdicao = false;
};

TEST_F(Dia, TheEarTagAgainstTheDocument)
{
    altera(4001, 4101, "NUMERO_BRINCO", "SB-EX");
    EXPECT_EQ(registro(4101), "-:") << "the lot's no-tag-but-exportable value is no fault";
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    altera(4001, 4101, "NUMERO_BRINCO", "BR-7788");
    EXPECT_EQ(registro(4101), "B#D.I.A.:B#D.I.A.");
    EXPECT_EQ(valor("SELECT ponto_controle || banda || resultado_classificacao FROM vanto_pec.historico_anomalia "
                    "WHERE id_registro_abate = 4101"),
        "CALABNE");
    // the tag back to the document's number takes the anomaly off
    altera(4001, 4101, "NUMERO_BRINCO", "105500001100101");
    EXPECT_EQ(registro(4101), "-:");
}

TEST_F(Dia, WithoutTheDocumentRuleTheSexIsCountedAgainstTheTransitDocuments)
{
    // lot 102's destination checks the sex but not the document: its two
    // males are all its transit document has
    database.admin("INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate, motivo_desclassificacao,"
                   " desclassifica, resultado_classificacao) VALUES (4002, 'S#D.I.A.', 1, 'NE');"
                   "UPDATE vanto_pec.registro_abate SET sexo = 'F' WHERE id_registro_abate = 4113;"
                   "UPDATE vanto_pec.gta SET qtd_macho = 3 WHERE id_gta = 4002");
    altera(4002, 4113, "SEXO", "M");
    EXPECT_EQ(registro(4113), "-:") << "a third male within the documents' three";
    database.admin("UPDATE vanto_pec.registro_abate SET sexo = 'F' WHERE id_registro_abate = 4113;"
                   "UPDATE vanto_pec.gta SET qtd_macho = 2 WHERE id_gta = 4002");
    altera(4002, 4113, "SEXO", "M");
    EXPECT_EQ(registro(4113), "S#D.I.A.:S#D.I.A.");
    EXPECT_EQ(valor("SELECT sexo FROM vanto_pec.registro_abate WHERE id_registro_abate = 4113"), "M");
}

TEST_F(Dia, ADocumentAnotherRecordOfTheDayCarriesIsRefused)
{
    // a record of the other lot carries document 100107 of lot 101
    database.admin("UPDATE vanto_pec.registro_abate SET id_dia = 4007 WHERE id_registro_abate = 4111");
    altera(4001, 4105, "NUMERO_DIA", "105500001100107");
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].title, ".:: Advertência ::.");
    EXPECT_EQ(script.messages[0].text, "O DIA \"105500001100107\" já existe!");
    EXPECT_TRUE(emEdicao) << "the record stays in edit";
    EXPECT_EQ(valor("SELECT id_dia FROM vanto_pec.registro_abate WHERE id_registro_abate = 4105"), "4006");
    EXPECT_EQ(registro(4105), "-:");
}

// The ear tag another record of the day carries is refused after the
// save's transaction has ended: while the box waits for the user, another
// connection takes the company's day lock (a control point recording the
// next animal) and the record's row at once.
TEST_F(Dia, AnEarTagRefusalWaitsWithoutTheDaysLock)
{
    QStringList outraConexao;
    script.whileShown = [&](const ui::Prompt& p) {
        if (!p.text.endsWith("já existe!"))
            return; // the list's own warning about the open lot
        auto c = database.connect();
        c->startTransaction();
        db::Query q(c.get());
        q.setSql("SET LOCAL lock_timeout = '2s'");
        q.execSql();
        for (const char* sql : { "SELECT vanto_pec_pkg_registro_abate.bloqueia_sequencia_empresa(1, current_date)",
                 "SELECT 1 FROM vanto_pec.registro_abate WHERE id_registro_abate = 4105 FOR UPDATE" }) {
            q.setSql(QString::fromLatin1(sql));
            try {
                q.open();
                q.close();
                outraConexao << "livre";
            } catch (const std::exception& e) {
                outraConexao << QString::fromUtf8(e.what());
            }
        }
        c->rollback();
    };
    altera(4001, 4105, "NUMERO_BRINCO", "105500001100101");
    script.whileShown = {};
    EXPECT_EQ(script.texts(), QStringList { "O Brinco \"105500001100101\" já existe!" });
    EXPECT_EQ(outraConexao, (QStringList { "livre", "livre" }));
    EXPECT_TRUE(emEdicao) << "the record stays in edit";
    EXPECT_EQ(
        valor("SELECT numero_brinco FROM vanto_pec.registro_abate WHERE id_registro_abate = 4105"), "105500001100106");
    EXPECT_EQ(registro(4105), "-:");
}

// An anomaly stored on a record checks it against its document again, as
// a save does. Nothing counts as changed then but a missing document
// number: a record without document gets the ear-tag anomaly (its tag is
// not the lot's no-tag-but-exportable value) and loses the sex, age and
// breed ones it cannot have; a record with its document is left alone.
TEST_F(Dia, AnAnomalyPostChecksTheRecordAgainstItsDocument)
{
    database.admin("UPDATE vanto_pec.registro_abate SET id_dia = NULL WHERE id_registro_abate IN (4105, 4106);"
                   "UPDATE vanto_pec.registro_abate SET numero_brinco = 'SB-EX' WHERE id_registro_abate = 4106;"
                   "DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 4106;"
                   "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                   " SELECT nextval('vanto_pec.sq_historico_anomalia'), r, 'NE', 'S#D.I.A.', 'CAL', 'AB'"
                   "   FROM unnest(ARRAY[4101, 4105, 4106]) r");
    const struct {
        int registro;
        const char* depois;
    } casos[] = {
        { 4105, "B#D.I.A.:B#D.I.A.,LS" }, { 4106, "LS:LS" }, // the lot's SB-EX value is no ear-tag fault
        { 4101, "LS:LS,S#D.I.A." }, // its document's number is there: nothing changed
    };
    abreDetalhe(4001, [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        for (const auto& c : casos) {
            EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), c.registro));
            child<QToolButton>(&d, "b_adicionaAnomalia")->click();
            d.cds_HistoricoAnomalia->FieldByName("MOTIVO_DESCLASSIFICACAO")->SetValue("LS");
            child<QToolButton>(&d, "SpeedButton1")->click();
            EXPECT_EQ(registro(c.registro), c.depois) << c.registro;
        }
        return 0;
    });
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(valor("SELECT resultado_classificacao || ponto_controle || banda FROM vanto_pec.historico_anomalia"
                    " WHERE id_registro_abate = 4105 AND motivo_desclassificacao = 'B#D.I.A.'"),
        "NECALAB");

    // the first version leaves the document alone
    database.admin("UPDATE vanto.config_vanto SET versao_pistagem = 1;"
                   "DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 4105;"
                   "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                   " resultado_classificacao, motivo_desclassificacao, ponto_controle, banda)"
                   " VALUES (nextval('vanto_pec.sq_historico_anomalia'), 4105, 'NE', 'S#D.I.A.', 'CAL', 'AB')");
    delete F_ManutencaoBrincos.data();
    abreDetalhe(4001, [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4105));
        child<QToolButton>(&d, "b_adicionaAnomalia")->click();
        d.cds_HistoricoAnomalia->FieldByName("MOTIVO_DESCLASSIFICACAO")->SetValue("LS");
        child<QToolButton>(&d, "SpeedButton1")->click();
        return 0;
    });
    EXPECT_EQ(registro(4105), "LS:LS,S#D.I.A.");
}

} // namespace
