// The chronology the office's save checks again (first version of the
// traceability logic, on a destination that uses it, the company deciding
// it at point CRO): the record saved, its age band as the line judged it,
// and the finding a line point wrote left as it is. Lot 101's destination takes 0 to 30 months, the company
// tolerates 2 more; band 2 ends at 24 months, band 3 at 36.
#include "ManutencaoFixture.h"
#include "platform/db/ClientDataSet.h"
#include "platform/ui/DataGrid.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

class CronologiaEscritorio : public TelaManutencaoTest {
protected:
    void SetUp() override
    {
        TelaManutencaoTest::SetUp();
        database.admin("UPDATE vanto.config_vanto SET versao_pistagem = 1;"
                       "UPDATE vanto_pec.destino_abate SET utiliza_cronologia = 1 WHERE id_destino_abate = 4001;"
                       "UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO' WHERE codigo_empresa = 1");
    }
    // Control point 2's finding on the record, as the point writes it.
    void achadoDoPonto2(int registro) const
    {
        database.admin(QStringLiteral("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, "
                                      "id_registro_abate, resultado_classificacao, motivo_desclassificacao, "
                                      "ponto_controle) VALUES (nextval('vanto_pec.sq_historico_anomalia'), %1, "
                                      "'NE', 'CRON', 'CRO')")
                           .arg(registro));
    }
    // "id:point" of the record's CRON rows.
    QString achados(int registro) const
    {
        return valor(QStringLiteral("SELECT coalesce(string_agg(id_historico_anomalia || ':' || ponto_controle, ','),"
                                    " '') FROM vanto_pec.historico_anomalia WHERE id_registro_abate = %1"
                                    " AND motivo_desclassificacao = 'CRON'")
                         .arg(registro));
    }
    // Types `valor` into the record's cell of the column `campo` of the
    // record grid and leaves the row, as the user saves a record.
    static void editaNaGrade(TF_ManutencaoBrincosDetalhe& d, int registro, const char* campo, const QVariant& valor)
    {
        auto* grade = child<ui::DataGrid>(&d, "DTVGta");
        QAbstractItemModel* m = grade->model();
        const int idCol = grade->columnIndex(QStringLiteral("ID_REGISTRO_ABATE"));
        int linha = -1;
        for (int r = 0; r < m->rowCount() && linha < 0; ++r)
            if (m->index(r, idCol).data(Qt::EditRole).toInt() == registro)
                linha = r;
        ASSERT_GE(linha, 0) << registro;
        grade->setCurrentIndex(m->index(linha, grade->columnIndex(QString::fromLatin1(campo))));
        ASSERT_TRUE(m->setData(m->index(linha, grade->columnIndex(QString::fromLatin1(campo))), valor, Qt::EditRole));
        grade->setCurrentIndex(m->index(linha == 0 ? 1 : 0, grade->columnIndex(QString::fromLatin1(campo))));
        ASSERT_FALSE(d.cds_Brincos->isEditing()) << "the row was saved on leaving it";
    }
    void detalhe(std::function<void(TF_ManutencaoBrincosDetalhe&)> passos)
    {
        abreDetalhe(4001, [&](QDialog& w) {
            passos(dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w));
            return 0;
        });
    }
};

// Record 4104 (band 3, 36 months: beyond 30 + 2) got control point 2's
// finding; its document's 28 months are within the destination's months.
// A breed-only edit keeps the finding, the same row.
TEST_F(CronologiaEscritorio, ABreedOnlyEditKeepsControlPoint2sFinding)
{
    achadoDoPonto2(4104);
    const QString antes = achados(4104);
    detalhe([&](TF_ManutencaoBrincosDetalhe& d) { editaNaGrade(d, 4104, "ID_RACA", 2); });
    EXPECT_EQ(valor("SELECT id_raca FROM vanto_pec.registro_abate WHERE id_registro_abate = 4104"), "2");
    EXPECT_EQ(achados(4104), antes);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
}

// Two records of the lot without document carry the no-tag-but-exportable
// value: saving the second one touches its own chronology, not the first
// one's finding.
TEST_F(CronologiaEscritorio, SavingARecordWithoutDocumentKeepsAnotherRecordsFinding)
{
    database.admin("UPDATE vanto_pec.registro_abate SET numero_brinco = 'SB-EX', id_dia = NULL"
                   " WHERE id_registro_abate IN (4105, 4106)");
    achadoDoPonto2(4105);
    const QString antes = achados(4105);
    detalhe([&](TF_ManutencaoBrincosDetalhe& d) { editaNaGrade(d, 4106, "ID_RACA", 2); });
    EXPECT_EQ(achados(4105), antes);
    EXPECT_EQ(achados(4106), "") << "band 2 is within the months";
}

// The check still follows the office's own changes of the age band: into
// the months the finding goes, beyond them (and the tolerance) it comes,
// within the tolerance only the line's decision stays.
TEST_F(CronologiaEscritorio, TheOfficesAgeBandChangeIsJudgedLikeTheLine)
{
    achadoDoPonto2(4104);
    database.admin("INSERT INTO vanto_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim)"
                   " VALUES (4031, 31, '25 A 31 MESES', 25, 31)");
    detalhe([&](TF_ManutencaoBrincosDetalhe& d) {
        editaNaGrade(d, 4104, "ID_IDADE", 4031);
        EXPECT_EQ(achados(4104).count(':'), 1) << "31 months: within the tolerance, the line's finding stays";
        editaNaGrade(d, 4104, "ID_IDADE", 2);
        EXPECT_EQ(achados(4104), "") << "24 months: within the months";
        editaNaGrade(d, 4104, "ID_IDADE", 4031);
        EXPECT_EQ(achados(4104), "") << "31 months: within the tolerance, nothing new";
        editaNaGrade(d, 4104, "ID_IDADE", 3);
        EXPECT_TRUE(achados(4104).endsWith(":CRO")) << achados(4104).toStdString();
    });
    // where control point 1 decides the chronology, the save leaves it
    database.admin("UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CAL' WHERE codigo_empresa = 1");
    const QString antes = achados(4104);
    delete stations::manutencao::F_ManutencaoBrincos.data();
    detalhe([&](TF_ManutencaoBrincosDetalhe& d) { editaNaGrade(d, 4104, "ID_IDADE", 2); });
    EXPECT_EQ(achados(4104), antes);
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
}

} // namespace
