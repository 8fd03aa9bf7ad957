// Editing a record of a lot: the D.I.A. and ear-tag choices and the
// document a chosen number stands for, the age band's refusals, and a
// record another station changed since it was read.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/ExceptionDisplay.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QToolButton>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

class Edicao : public TelaManutencaoTest {
protected:
    void detalhe(int lote, std::function<void(TF_ManutencaoBrincosDetalhe&)> passos)
    {
        abreDetalhe(lote, [&](QDialog& w) {
            passos(dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w));
            return 0;
        });
    }
    static void posiciona(TF_ManutencaoBrincosDetalhe& d, int registro)
    {
        ASSERT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), registro));
        // the lists are read again when a drop-down opens
        d.CarregaListasRegistro();
    }
    static QStringList opcoes(db::ClientDataSet* lista)
    {
        QStringList r;
        for (lista->First(); !lista->Eof(); lista->Next())
            r << lista->FieldByName("NUMERO_DIA")->AsString().right(6);
        return r;
    }
    QString registro(const char* colunas, int id) const
    {
        return valor(QStringLiteral("SELECT %1 FROM vanto_pec.registro_abate WHERE id_registro_abate = %2")
                         .arg(colunas)
                         .arg(id));
    }
};

TEST_F(Edicao, OffersTheLotsFreeDocumentsAndTagsAndSavesTheChosenDocument)
{
    // another document carries the same number, on another transit document
    database.admin("INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses) VALUES"
                   " (4099, 4002, '105500001100107', 'F', 20)");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4105);
        // its own document, the lot's unused ones and "Sem DIA"
        EXPECT_EQ(
            opcoes(d.cds_Dia), QStringList({ "100110", "100109", "100108", "100107", "100106", "100105", "em DIA" }));
        // the lot's documents not used as a tag, its own tag, the special values
        EXPECT_EQ(opcoes(d.cds_NumeroBrinco),
            QStringList({ "100110", "100109", "100108", "100107", "100105", "100106", "SB", "SB-EX", "NR" }));

        altera(d, "NUMERO_DIA", "105500001100107");
        EXPECT_EQ(registro("id_dia", 4105), "4007");
        posiciona(d, 4105);
        EXPECT_TRUE(opcoes(d.cds_Dia).contains("100106")) << "the document it left is free again";
        altera(d, "NUMERO_DIA", "Sem DIA");
        EXPECT_EQ(registro("coalesce(id_dia::text, 'null')", 4105), "null");
        // a document another record of the lot carries is not offered
        posiciona(d, 4105);
        EXPECT_FALSE(opcoes(d.cds_Dia).contains("100101"));
    });
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
}

TEST_F(Edicao, AnAgeBandIsRefusedOnAClosedLotWithAgeAdjustmentAndOutsideTheGenus)
{
    database.admin("UPDATE vanto_pec.parametro_ordem_compra_gado SET acerto_por_idade_animal = 1;"
                   "INSERT INTO vanto_pec.genero_idade (id_genero, id_idade) VALUES (1, 1), (1, 2)");
    detalhe(4003, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4121);
        altera(d, "ID_IDADE", 2);
        EXPECT_EQ(
            script.texts(), QStringList { "Atenção! Não é possível alterar a Idade em Lotes com Abate Encerrado!" });
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Edit);
        d.cds_Brincos->Cancel();
    });
    EXPECT_EQ(registro("id_idade", 4121), "3");

    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        altera(d, "ID_IDADE", 3);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].title, ".:: Erro ::.");
        EXPECT_EQ(script.messages[0].text, "Idade não permitida para o gênero informado");
        d.cds_Brincos->Cancel();
        script.messages.clear();
        altera(d, "ID_IDADE", 1);
        EXPECT_TRUE(script.messages.isEmpty());
    });
    EXPECT_EQ(registro("id_idade", 4101), "1");
}

// A station changed the record after the screen read it: the save is
// refused with the database's word, nothing is written, the edit stays.
TEST_F(Edicao, ARecordChangedSinceItWasReadIsRefusedAndNothingIsWritten)
{
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4104);
        database.admin("UPDATE vanto_pec.registro_abate SET id_raca = 3 WHERE id_registro_abate = 4104");
        d.cds_Brincos->Edit();
        d.cds_Brincos->FieldByName("ID_RACA")->SetValue(2);
        d.cds_Brincos->FieldByName("ID_TIPIFICACAO")->SetValue(4001);
        try {
            d.cds_Brincos->Post();
        } catch (...) {
            ui::showException(&d, std::current_exception());
        }
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_TRUE(script.messages[0].text.startsWith("O registro não foi gravado."))
            << script.messages[0].text.toStdString();
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Edit);
        EXPECT_EQ(d.cds_Brincos->FieldByName("ID_RACA")->AsInteger(), 2);
        d.cds_Brincos->Cancel();
    });
    EXPECT_EQ(registro("id_raca || ':' || id_tipificacao", 4104), "3:1");
    EXPECT_EQ(valor("SELECT id_tipificacao_gado FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 4101"), "1");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.historico_anomalia WHERE id_registro_abate = 4104"), "0");
}

// Closing with an unsaved change asks: Cancel stays, No drops the change,
// Yes saves it.
TEST_F(Edicao, ClosingWithAnUnsavedChangeAsksWhetherToSave)
{
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        d.cds_Brincos->Edit();
        d.cds_Brincos->FieldByName("SEXO")->SetValue("F");
        script.answers << ui::mrCancel;
        d.close();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.cds_Brincos->State(), db::DataSetState::Edit);
        ASSERT_EQ(script.messages.size(), 1);
        EXPECT_EQ(script.messages[0].title, ".:: Confirmação ::.");
        EXPECT_EQ(script.messages[0].text, "Dados não salvos!\nDeseja salvar os dados?");
        script.answers << ui::mrYes;
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(registro("sexo", 4101), "F");
    detalhe(4001, [&](TF_ManutencaoBrincosDetalhe& d) {
        posiciona(d, 4101);
        d.cds_Brincos->Edit();
        d.cds_Brincos->FieldByName("SEXO")->SetValue("M");
        script.answers << ui::mrNo;
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(registro("sexo", 4101), "F");
}

} // namespace
