// The office and a weighing station on one record: the station links the
// record to its weighing after the detail loaded it. A destination change
// saved then follows onto that weighing, and a delete is refused with the
// weighing's message, the row staying.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "stations/classificacaopesagem/GravacaoPesagem.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

#include <QTest>

using namespace pistagem;
using namespace manutencao;
using stations::classificacaopesagem::GravacaoPesagem;
using stations::classificacaopesagem::ResultadoGravacao;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

class EstacaoEEscritorio : public TelaManutencaoTest {
protected:
    void SetUp() override
    {
        TelaManutencaoTest::SetUp();
        // a scale of lot 101 and the weighing station of its group; the
        // scale's one complete weighing, of destination 1
        database.admin("INSERT INTO vanto_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
                       " terminal_dif) VALUES (4191, 1, 'BALANCA-ESC', 0), (4192, 1, 'PESAGEM-ESC', 0);"
                       "UPDATE vanto_pec.especie_gado SET pesagem = 'D' WHERE id_especie_gado = 1;"
                       "INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_especie_gado,"
                       " id_tipificacao_gado, id_qualidade_carcaca, peso1, peso2, data_pesagem, nome_terminal)"
                       " VALUES (4190, 4001, 1, 1, 1, 130, 128, current_date + 0.4, 'BALANCA-ESC')");
    }
    // The weighing station saves `registro` on a connection of its own.
    void estacaoPesa(int registro)
    {
        auto c = database.connect();
        GravacaoPesagem g(*c, QDate::currentDate(), 1, QStringLiteral("PESAGEM-ESC"));
        const ResultadoGravacao r = g.grava(registro, false, {});
        ASSERT_EQ(r.situacao, ResultadoGravacao::Situacao::Gravado) << r.aviso.toStdString();
        ASSERT_EQ(r.idCarcacaPesagem.toInt(), 4190);
    }
    // Record and weighing: "record's weighing:record's destination:weighing's destination".
    QString vinculo(int registro) const
    {
        return valor(QStringLiteral("SELECT r.id_carcaca_pesagem || ':' || r.id_tipificacao || ':'"
                                    " || coalesce(c.id_tipificacao_gado::text, '-')"
                                    "  FROM vanto_pec.registro_abate r"
                                    "  LEFT JOIN vanto_pec.carcaca_pesagem c ON c.id_carcaca_pesagem = 4190"
                                    " WHERE r.id_registro_abate = %1")
                         .arg(registro));
    }
};

TEST_F(EstacaoEEscritorio, ADestinationChangedAfterTheStationLinkedTheRecordFollowsOntoItsWeighing)
{
    abreDetalhe(4001, [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4102));
        EXPECT_EQ(d.cds_Brincos->FieldByName("ID_CARCACA_PESAGEM")->AsInteger(), 0);
        estacaoPesa(4102);
        EXPECT_EQ(vinculo(4102), "4190:1:1");
        manutencao::altera(d, "ID_TIPIFICACAO", 2);
        EXPECT_FALSE(d.cds_Brincos->isEditing());
        return 0;
    });
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(vinculo(4102), "4190:2:2") << "the weighing takes the record's new destination";
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_carcaca_pesagem = 4190"), "1");
}

TEST_F(EstacaoEEscritorio, ADeleteRefusedAfterTheStationLinkedTheRecordKeepsTheRow)
{
    abreDetalhe(4001, [&](QDialog& w) {
        auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4105));
        estacaoPesa(4105);
        script.answers << ui::mrYes; // the grid's own question
        d.DTVGta->setFocus();
        QTest::keyClick(d.DTVGta, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(d.cds_Brincos->RecordCount(), 6) << "the row stays";
        EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), 4105));
        return 0;
    });
    EXPECT_EQ(script.texts(),
        (QStringList { "Excluir registro?",
            "Atenção! Esta etiqueta possui uma pesagem relacionada. Efetue o estorno pelo programa de pesagem!" }));
    EXPECT_EQ(vinculo(4105), "4190:1:1");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001"), "6");
}

} // namespace
