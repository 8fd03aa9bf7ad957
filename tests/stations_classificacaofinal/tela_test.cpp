// Opening the station: the workstation's printer row, the suite's
// configuration and the company's parameters.
#include "ClassificacaoFixture.h"

#include "stations/kit/CaixaPesquisa.h"

namespace classif {

TEST_F(Classificacao, WorkstationWithoutRowOpensWithTheMessageAndNoPrinterRow)
{
    estacao = QStringLiteral("SEMCADASTRO");
    pistagem::Environment::set(QStringLiteral("ClientName"), estacao);
    abre();
    // The expected text ends with the workstation name set at 113 and 114, so both must name the
    // same station before abre() runs.
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Estação de trabalho não cadastrada. SEMCADASTRO")));
    EXPECT_FALSE(w("cmbPorta2")->isVisible());
    EXPECT_TRUE(f->isVisible());
    // the rest of the show ran: the parameters are there
    EXPECT_TRUE(w("pnlIdade")->isVisible());
    EXPECT_EQ(texto("lblEstacaoTrabalhoDIF"), "Classificação Final");
}

TEST_F(Classificacao, WorkstationWithoutPrinterPortStoresTheChosenOne)
{
    estacaoDeTeste(QStringLiteral("S"), QString());
    // With an empty first port and no printer count, the read-back at 133 checks that opening
    // writes both columns.
    db.admin(QStringLiteral(
        "UPDATE vanto_pcp.parametro_balanca SET qtde_impressoras_estacao = NULL WHERE id_parametro_balanca = 5499"));
    // portaEscolhida answers the port prompt; LPT2 must come back from both the table and
    // cmbPorta1.
    portaEscolhida = QStringLiteral("LPT2");
    abre();
    ASSERT_FALSE(mensagens.isEmpty());
    // The trailing spaces are part of the prompt text and the comparison is exact.
    EXPECT_EQ(mensagens.first(), "Selecione a porta da Impressora                 ");
    // Both columns are joined into one value, so "LPT2/1" means port LPT2 and a count of one
    // printer.
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT porta_impressora_1 || '/' || qtde_impressoras_estacao"
                                           " FROM vanto_pcp.parametro_balanca WHERE id_parametro_balanca = 5499")),
        "LPT2/1");
    EXPECT_EQ(texto("cmbPorta1"), "LPT2");
    // With a count of one, the second port picker stays hidden.
    EXPECT_FALSE(w("cmbPorta2")->isVisible());
}

TEST_F(Classificacao, StoredPortsAreShownAsTheyAre)
{
    // A file path as the first port must be shown unchanged.
    estacaoDeTeste(QStringLiteral("S"), QStringLiteral("/tmp/etiquetas-1.prn"));
    db.admin(QStringLiteral(
        "UPDATE vanto_pcp.parametro_balanca SET porta_impressora_2 = 'LPT3' WHERE id_parametro_balanca = 5499"));
    abre();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(texto("cmbPorta1"), "/tmp/etiquetas-1.prn");
    EXPECT_EQ(texto("cmbPorta2"), "LPT3");
    // A stored second port is what makes cmbPorta2 visible.
    EXPECT_TRUE(w("cmbPorta2")->isVisible());
}

TEST_F(Classificacao, WithoutTheSequenceKindTheShowStopsAfterItsMessage)
{
    estacaoDeTeste();
    // This update has no WHERE clause, so it clears the sequence kind in every config_vanto row.
    db.admin(QStringLiteral("UPDATE vanto.config_vanto SET tipo_sequencia_abate = NULL"));
    abre();
    // Exactly one message proves the opening stopped right after it.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_EQ(mensagens.first(),
        "Atenção! Parâmetro \"Tipo Sequência Abate\" não informado nas configurações globais do sistema");
    // no parameters: no age panel, no occurrence codes
    EXPECT_TRUE(f->parametros().layoutEtiqueta.isNull());
    EXPECT_FALSE(w("pnlIdade")->isVisible());
    EXPECT_EQ(w<QComboBox>("cmbOcorrencia")->count(), 0);
}

TEST_F(Classificacao, ParametersLoadWithoutAClassificationLabelLayout)
{
    estacaoDeTeste();
    parametro(QStringLiteral("layout_etiqueta_classificacao = 987654"));
    abre();
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_TRUE(f->parametros().enderecamento);
    // layoutAtivo stays null while the other parameters load.
    EXPECT_TRUE(f->parametros().layoutAtivo.isNull());
    EXPECT_TRUE(w("pnlIdade")->isVisible());
    EXPECT_TRUE(w("pnlEnderecamento")->isVisible());
    EXPECT_TRUE(w("pnlOcorrencias")->isVisible());
    // The count is exact, so occurrence rows added to the fixture's data change it.
    EXPECT_EQ(w<QComboBox>("cmbOcorrencia")->count(), 3);
    // the last classification of the day sits in the pickers
    EXPECT_EQ(texto("DBEditQualidade"), "PADRAO");
    EXPECT_EQ(texto("DBEdiTipificacaoCarcaca"), "MAGRA");
}

} // namespace classif
