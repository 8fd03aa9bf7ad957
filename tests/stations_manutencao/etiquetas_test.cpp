// Reprinting the ticked records' classification labels: the reprint right,
// the port dialog's pieces and bands, each record's own data, the print
// registered on exactly the records printed, and a cancelled dialog.
#include "ManutencaoFixture.h"
#include "framework/TF_Mensagem7.h"
#include "platform/db/ClientDataSet.h"
#include "platform/print/PortMap.h"
#include "stations/manutencao/TF_ManutencaoBrincos.h"
#include "stations/manutencao/TF_ManutencaoBrincosDetalhe.h"
#include "testkit/Pty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace manutencao;
using stations::manutencao::F_ManutencaoBrincos;
using stations::manutencao::TF_ManutencaoBrincosDetalhe;

namespace {

// Fixture that loads the demo dataset and adds label layout 9201 as the classification label. It
// routes port LPT2 to a pseudo-terminal, so every byte the program prints can be read back and
// checked.
class Etiquetas : public TelaManutencaoTest {
protected:
    void SetUp() override
    {
        TelaManutencaoTest::SetUp();
        // The path comes from the PISTAGEM_SOURCE_DIR environment variable, and the ASSERT stops
        // SetUp if the file cannot be opened. The layout query below gives six rows per record,
        // bands A and B crossed with pieces 1 to 3, ordered A1 to B3. It returns rows only when
        // BANDA is bound as 'AB'. The B1/B3-only output expected by the tests therefore shows the
        // chosen band and pieces are picked from those rows, not filtered by the query.
        QFile demo(qEnvironmentVariable("PISTAGEM_SOURCE_DIR") + "/db/demo/560_manutencao_anomalias.sql");
        ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
        database.admin(QString::fromUtf8(demo.readAll()));
        // one label per band and piece of the record, with its own data
        database.admin(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql, layout_etiqueta,"
            " layout_etiqueta_300dpi, layout_etiqueta_600dpi) VALUES (9201, 'Classificação', 1, 1,"
            " 'SELECT R.SEQUENCIA_ABATE, NVL(R.CRACHA, ''-'') CRACHA, NVL(R.ID_CARCACA_PESAGEM, 0) PESAGEM,"
            " B.BANDA, P.ORIGEM FROM VANTO_PEC.REGISTRO_ABATE R"
            " CROSS JOIN (SELECT ''A'' BANDA UNION ALL SELECT ''B'') B"
            " CROSS JOIN (SELECT 1 ORIGEM UNION ALL SELECT 2 UNION ALL SELECT 3) P"
            " WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND R.DATA_ABATE = :DATA_ABATE AND :BANDA = ''AB''"
            " ORDER BY B.BANDA, P.ORIGEM',"
            " '^XA^FD<<SEQUENCIA_ABATE>> <<CRACHA>> <<PESAGEM>> <<BANDA>><<ORIGEM>>^FS^XZ',"
            " '^XA^FD<<SEQUENCIA_ABATE>> <<CRACHA>> <<PESAGEM>> <<BANDA>><<ORIGEM>>^FS^XZ',"
            " '^XA^FD<<SEQUENCIA_ABATE>> <<CRACHA>> <<PESAGEM>> <<BANDA>><<ORIGEM>>^FS^XZ') ON CONFLICT DO NOTHING;"
            "UPDATE vanto_pec.parametros SET layout_etiqueta_classificacao = 9201 WHERE codigo_empresa = 1");
        // Layout 3 exists only if the demo script ran, so this checks that the demo loaded before
        // any test relies on it.
        ASSERT_EQ(valor("SELECT count(*) FROM vanto_ven.layout_exp WHERE id_layout_exp = 3"), "1")
            << "the demo's label";
        // the printer: every label written to it is kept
        print::PortMap::setDevice("LPT2", impressora.slavePath());
    }
    void TearDown() override
    {
        // The port mapping is reset before the base teardown so that LPT2 no longer points at this
        // test's pseudo-terminal.
        print::PortMap::reset();
        TelaManutencaoTest::TearDown();
    }
    // Ticks `registros` in lot 101's detail and presses "Imprime Etiquetas.";
    // the port dialog gets `porta`, pieces 1 and 3 and band B, then OK or Cancel.
    void reimprime(QList<int> registros, bool confirma)
    {
        // The callback receives every dialog lot 4001's detail opens: the port dialog when it
        // appears, and otherwise the detail itself.
        abreDetalhe(4001, [&](QDialog& w) {
            if (auto* m = qobject_cast<framework::TF_Mensagem7*>(&w)) {
                // The panel text is recorded so tests can check whether the port dialog appeared
                // and how often.
                dialogos << m->Panel1->text();
                EXPECT_FALSE(m->btnCancelar->isHidden());
                // The three checkbox settings that follow choose pieces 1 and 3, and the two after
                // them choose band B alone.
                m->ComboBox1->setCurrentText("LPT2");
                m->chkTraserio->setChecked(true);
                m->chkPontaAgulha->setChecked(false);
                m->chkDianteiro->setChecked(true);
                m->chkBandaA->setChecked(false);
                m->chkBandaB->setChecked(true);
                (confirma ? static_cast<QPushButton*>(m->SpeedButton1) : m->btnCancelar)->click();
                // The button clicked above sets this result, which then becomes the port dialog's
                // return value.
                return m->result();
            }
            // Any dialog other than the port dialog must be the detail, because a reference
            // dynamic_cast throws std::bad_cast on a mismatch.
            auto& d = dynamic_cast<TF_ManutencaoBrincosDetalhe&>(w);
            for (int r : registros) {
                // This uses EXPECT, so a record that cannot be found still lets the remaining
                // records be ticked.
                EXPECT_TRUE(d.cds_Brincos->Locate(QStringLiteral("ID_REGISTRO_ABATE"), r));
                altera(d, "ETIQUETA", 1);
            }
            // The yes answer goes to the confirmation question that b_Imprime asks before
            // printing.
            script.answers = { ui::mrYes };
            child<QToolButton>(&d, "b_Imprime")->click();
            return 0;
        });
    }
    QByteArray impresso() { return impressora.received(); }
    QString marcas() const
    {
        // Each entry reads "id:XY", where X is imprimiu and Y is segunda_via, with null shown as
        // 0. For example, "4101:10" means printed once with no second copy. The query covers the
        // records of lots 4001 to 4003, ordered by id.
        return valor(
            "SELECT string_agg(id_registro_abate || ':' || nvl(imprimiu, 0) || nvl(segunda_via, 0), ','"
            " ORDER BY id_registro_abate) FROM vanto_pec.registro_abate WHERE id_lote_abate IN (4001, 4002, 4003)");
    }
    testkit::Pty impressora;
    QStringList dialogos;
};

TEST_F(Etiquetas, OnlyTheChosenPiecesAndBandOfEachTickedRecordAndOnlyThoseRecordsMarked)
{
    // This snapshot of the marks before printing is the baseline the final comparison edits.
    const QString antes = marcas();
    reimprime({ 4101, 4105 }, true);
    // The trailing spaces belong to the port dialog's panel text.
    EXPECT_EQ(dialogos, QStringList { "Selecione a porta da Impressora                 " });
    EXPECT_EQ(script.texts(), QStringList { "Deseja imprimir a(s) etiqueta(s) do(s) registro(s) selecionado(s)?" });
    const QByteArray zpl = impresso();
    QStringList rotulos;
    // The lazy match takes each ^FD…^FS field separately, which gives one entry per printed label.
    const QRegularExpression campo(QStringLiteral("\\^FD(.*?)\\^FS"));
    for (auto it = campo.globalMatch(QString::fromLatin1(zpl)); it.hasNext();)
        rotulos << it.next().captured(1);
    // 4105 has no badge and no weighing; 4101 its own badge
    EXPECT_EQ(rotulos, (QStringList { "901 7/1 0 B1", "901 7/1 0 B3", "907 - 0 B1", "907 - 0 B3" }))
        << zpl.toStdString();
    // 4101 was printed (a second copy now), 4105 never; 7/10, 7/11 and 7/13
    // share 4101's first badge characters and stay as they were
    QString esperado = antes;
    // Record 4101 goes from printed to printed with a second copy, and 4105 goes from never
    // printed to printed once. Every other entry must equal the baseline.
    esperado.replace("4101:10", "4101:11").replace("4105:00", "4105:10");
    EXPECT_EQ(marcas(), esperado);
}

TEST_F(Etiquetas, ACancelledDialogAndAMissingRightPrintNothing)
{
    const QString antes = marcas();
    // The cancelled dialog is shown once, and nothing may reach the printer.
    reimprime({ 4101 }, false);
    EXPECT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(impresso().isEmpty());

    // The second argument is the reprint right; passing 0 revokes it while keeping the other two
    // rights.
    direitos(1, 0, 1);
    // The list is cleared so the check below sees only the second attempt.
    dialogos.clear();
    reimprime({ 4101 }, true);
    EXPECT_TRUE(dialogos.isEmpty()) << "no port dialog";
    ASSERT_EQ(script.messages.size(), 1);
    EXPECT_EQ(script.messages[0].title, "Atenção");
    EXPECT_TRUE(script.messages[0].text.startsWith(
        "Atenção! Usuário sem permissão para imprimir Etiquetas através deste programa!"));
    EXPECT_TRUE(impresso().isEmpty());
    // Neither the cancelled attempt nor the refused one may leave a print mark.
    EXPECT_EQ(marcas(), antes);
}

} // namespace
