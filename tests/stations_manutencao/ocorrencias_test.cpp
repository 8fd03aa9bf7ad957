// The detail's quality occurrences: copies to the ticked records that skip
// the same occurrence on the same band, removal from them by code and
// band, and the editing right checked when a change is written.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QTabWidget>
#include <QToolButton>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

// Fixture that turns on occurrence recording for company 1 and adds the HEM and CON codes. It
// seeds HEM on record 4102 band A, record 4105 band B and record 4106 band A.
class Ocorrencias : public TelaManutencaoTest {
protected:
    void SetUp() override
    {
        TelaManutencaoTest::SetUp();
        // Only the code rows use ON CONFLICT DO NOTHING, so the three occurrence rows must not
        // already exist.
        database.admin(
            "UPDATE vanto_pec.parametros SET utiliza_apontamento_ocorrencia = 1 WHERE codigo_empresa = 1;"
            "INSERT INTO vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade, codigo, descricao)"
            " VALUES (9501, 'HEM', 'HEMATOMA'), (9502, 'CON', 'CONTUSÃO') ON CONFLICT DO NOTHING;"
            "INSERT INTO vanto_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate,"
            " id_ocorrencia_qualidade, banda) VALUES (9601, 4102, 9501, 'A'), (9602, 4105, 9501, 'B'),"
            " (9603, 4106, 9501, 'A')");
    }
    void detalhe(std::function<void(TF_ManutencaoBrincosDetalhe&)> passos)
    {
        // Lot 4001's detail opens with the occurrences tab current, and the test's steps run
        // inside the dialog before it returns 0.
        abreDetalhe(4001, [&](QDialog& w) {
            auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
            d.PageControl1->setCurrentWidget(d.tsOcorrencias);
            passos(d);
            return 0;
        });
    }
    static void marca(TF_ManutencaoBrincosDetalhe& d, QList<int> registros)
    {
        // Each record is ticked by posting ETIQUETA = 1. An ASSERT failure here only leaves this
        // helper, not the test.
        db::ClientDataSet& ds = *d.cds_Brincos;
        for (int r : registros) {
            ASSERT_TRUE(ds.Locate(QStringLiteral("ID_REGISTRO_ABATE"), r));
            ds.Edit();
            ds.FieldByName("ETIQUETA")->SetValue(1);
            ds.Post();
        }
    }
    static void inclui(TF_ManutencaoBrincosDetalhe& d, int ocorrencia, const QString& banda)
    {
        child<QToolButton>(&d, "btnInserirOcorrencias")->click();
        db::ClientDataSet& ds = *d.cds_OcorrenciaQualidade;
        // When the insert button does not put the dataset into edit, as happens when the right is
        // refused, nothing is filled in or saved.
        if (!ds.isEditing())
            return;
        ds.FieldByName("ID_OCORRENCIA_QUALIDADE")->SetValue(ocorrencia);
        ds.FieldByName("BANDA")->SetValue(banda);
        child<QToolButton>(&d, "btnSalvarOcorrencia")->click();
    }
    // "record:code/band,..." of the lot's records that have occurrences.
    QString ocorrencias() const
    {
        // Occurrences are grouped per record and sorted. For example, "4105:HEM/A,HEM/B" means
        // record 4105 has HEM on both bands.
        return valor("SELECT string_agg(x, ' ' ORDER BY x) FROM (SELECT r.id_registro_abate || ':' || "
                     "string_agg(o.codigo || '/' || r.banda, ',' ORDER BY o.codigo, r.banda) x"
                     "  FROM vanto_pec.registro_abate_ocorrencia r JOIN vanto_pec.ocorrencia_qualidade o"
                     "    ON o.id_ocorrencia_qualidade = r.id_ocorrencia_qualidade GROUP BY r.id_registro_abate) y");
    }
};

TEST_F(Ocorrencias, CopiesSkipTheSameOccurrenceAndBandAndRemovalMatchesCodeAndBand)
{
    detalhe([&](TF_ManutencaoBrincosDetalhe& d) {
        EXPECT_TRUE(d.PageControl1->isTabVisible(d.PageControl1->indexOf(d.tsOcorrencias)));
        marca(d, { 4101, 4102, 4105 });
        ASSERT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4101));
        script.answers = { ui::mrYes };
        // With 4101, 4102 and 4105 ticked, 4101 gains HEM/A, and 4102 already has HEM/A, so it
        // gets no duplicate. 4105 gains HEM/A beside its HEM/B, and 4106 is untouched.
        inclui(d, 9501, "A");
        EXPECT_EQ(
            script.texts(), QStringList { "Deseja gerar esta ocorrência para todos os resgistros selecionados ?" });
        EXPECT_EQ(ocorrencias(), "4101:HEM/A 4102:HEM/A 4105:HEM/A,HEM/B 4106:HEM/A");
        // Only the current record 4101's own occurrence is shown in the detail.
        EXPECT_EQ(d.cds_OcorrenciaQualidade->RecordCount(), 1);

        // a row without an occurrence is refused
        script.messages.clear();
        script.answers = { ui::mrYes };
        child<QToolButton>(&d, "btnInserirOcorrencias")->click();
        d.cds_OcorrenciaQualidade->FieldByName("BANDA")->SetValue("AB");
        child<QToolButton>(&d, "btnSalvarOcorrencia")->click();
        EXPECT_EQ(script.texts().last(), "Informe a Ocorrência!");
        // Cancel takes the refused row out of edit so the deletion below can locate a saved row.
        d.cds_OcorrenciaQualidade->Cancel();

        script.messages.clear();
        script.answers = { ui::mrYes };
        // Deleting HEM/A removes it from the three ticked records, leaving 4105's band B and the
        // unticked 4106.
        ASSERT_TRUE(d.cds_OcorrenciaQualidade->Locate(QStringLiteral("BANDA"), "A"));
        child<QToolButton>(&d, "btnExcluirOcorrencias")->click();
        EXPECT_EQ(
            script.texts(), QStringList { "Deseja excluir esta Ocorrência para todos os resgistros selecionados?" });
    });
    EXPECT_EQ(ocorrencias(), "4105:HEM/B 4106:HEM/A") << "the unticked record and the other band stay";
}

TEST_F(Ocorrencias, EveryChangeNeedsTheEditingRight)
{
    detalhe([&](TF_ManutencaoBrincosDetalhe& d) {
        ASSERT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4102));
        // The first right is revoked after the detail has opened, so the refusal can only come
        // from a check made at write time.
        direitos(0, 1, 1);
        inclui(d, 9502, "B");
        EXPECT_FALSE(d.cds_OcorrenciaQualidade->isEditing());
        script.answers = { ui::mrYes };
        ASSERT_TRUE(d.cds_OcorrenciaQualidade->Locate(QStringLiteral("BANDA"), "A"));
        child<QToolButton>(&d, "btnExcluirOcorrencias")->click();
        // There is one permission message for the insert and one for the delete.
        EXPECT_EQ(script.texts().filter("permissão").size(), 2) << script.texts().join('|').toStdString();
    });
    // The seeded occurrences remain exactly as SetUp wrote them.
    EXPECT_EQ(ocorrencias(), "4102:HEM/A 4105:HEM/B 4106:HEM/A");
}

} // namespace
