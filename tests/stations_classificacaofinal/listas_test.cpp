// The day's lists of the final classification station, read for a company,
// date and kind of workstation on the demo day's records.
#include "ClassificacaoFixture.h"

#include "platform/db/Connection.h"
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"

#include <QTableView>

namespace classif {

using pistagem::stations::classificacaofinal::CarcacaClassificada;
using pistagem::stations::classificacaofinal::ListasClassificacaoFinal;

// Builds on the station fixture with helpers that write classifications and weighings straight
// into the demo records, plus a connection opened in SetUp that every ListasClassificacaoFinal
// built by `listas` reads through; record n is always id 5400000 + n.
class Listas : public Classificacao {
protected:
    // Classifies band "A" or "B" of demo record n at hh:mm of today.
    void classifica(int n, const QString& banda, const QString& hora, int dif = 0)
    {
        // Band "A" writes the record's plain columns and any other band writes the `_banda_b`
        // ones, so "AB" would be treated as band B here.
        const bool a = banda == QLatin1String("A");
        // The first arg fills %1 to %5 in order, so the time lands in %3; then %6 takes dif, %7
        // the band and %8 the id. For example, classifica(3, "B", "10:02") sets
        // classificado_banda_b = 1, data_class_banda_b to today at 10:02 and
        // ultima_banda_classificada = 'B' on record 5400003.
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET %1 = 1, %2 = current_date + time '%3',"
                                " %4 = 'PISTAGEM_DEMO', %5 = %6, ultima_banda_classificada = '%7'"
                                " WHERE id_registro_abate = %8")
                     .arg(a ? "classificado" : "classificado_banda_b", a ? "data_classificacao" : "data_class_banda_b",
                         hora, a ? "usuario_classificacao" : "usuario_class_banda_b",
                         a ? "classificado_dif" : "classificado_dif_banda_b")
                     .arg(dif)
                     .arg(banda)
                     .arg(5400000 + n));
    }
    // Pairs demo record n with a weighing of its lot.
    void pesa(int n, const QString& peso1, const QString& peso2)
    {
        // Inserts weighing 5490000 + n on the record's own lot and then points the record at it,
        // so both statements must run together. The weights are pasted in as raw SQL, which is how
        // "NULL" becomes a missing half.
        db.admin(QStringLiteral("INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate,"
                                " id_registro_abate, peso1, peso2) SELECT 5490000 + %1, id_lote_abate,"
                                " id_registro_abate, %2, %3 FROM vanto_pec.registro_abate WHERE id_registro_abate = %4;"
                                " UPDATE vanto_pec.registro_abate SET id_carcaca_pesagem = 5490000 + %1"
                                " WHERE id_registro_abate = %4")
                     .arg(n)
                     .arg(peso1, peso2)
                     .arg(5400000 + n));
    }
    // A day: 1 (the demo's, whole carcass at midnight), 2 A 10:00, 3 A
    // 10:01 and B 10:02, 4 weighed: A 10:03 and B 10:04 (only its first half
    // weighed), 5 A 10:05 on a DIF terminal.
    void dia()
    {
        // Gives record 1's band B the same timestamp as its band A, so the lists must order two
        // halves that share a second.
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET data_class_banda_b = data_classificacao"
                                " WHERE id_registro_abate = 5400001"));
        classifica(2, QStringLiteral("A"), QStringLiteral("10:00"));
        classifica(3, QStringLiteral("A"), QStringLiteral("10:01"));
        classifica(3, QStringLiteral("B"), QStringLiteral("10:02"));
        classifica(4, QStringLiteral("A"), QStringLiteral("10:03"));
        classifica(4, QStringLiteral("B"), QStringLiteral("10:04"));
        // peso2 is NULL, so only the first half of record 4 counts as weighed.
        pesa(4, QStringLiteral("120.5"), QStringLiteral("NULL"));
        // dif = 1 is what makes record 5 visible only to the DIF terminal's lists.
        classifica(5, QStringLiteral("A"), QStringLiteral("10:05"), 1);
    }
    // "record-band@time" of each row.
    static QStringList linhas(const std::vector<CarcacaClassificada>& l)
    {
        // Turns each row into "n-band@time" for readable expectations. For example, id 5400004,
        // band "B" at 10:04:00 gives "4-B@10:04:00".
        QStringList r;
        for (const auto& c : l)
            r << QStringLiteral("%1-%2@%3")
                     .arg(c.idRegistroAbate.toLongLong() - 5400000)
                     .arg(c.banda, c.horaClassificacao);
        return r;
    }
    ListasClassificacaoFinal listas(bool dif)
    {
        // Reads company 1 and today through `conexao`. The result is used at once as a temporary,
        // so the connection outlives it.
        return ListasClassificacaoFinal(*conexao, 1, QDate::currentDate(), dif);
    }
    QVariant sequencia(int n)
    {
        // Reads the record's slaughter sequence, so expectations compare with the database instead
        // of fixed numbers.
        return db.adminValue(
            QStringLiteral("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                .arg(5400000 + n));
    }

    void SetUp() override
    {
        // The base fixture must prepare the database before the connection is opened.
        Classificacao::SetUp();
        conexao = db.connect();
    }
    // Owned here and only borrowed by each list object, so it must stay alive for the whole test.
    std::unique_ptr<pistagem::db::Connection> conexao;
};

TEST_F(Listas, BandModeListsEachHalfUntilItIsWeighedNewestFirst)
{
    // Turns on band mode, where each half is listed on its own.
    parametro(QStringLiteral("utiliza_desclassificacao_banda = 1"));
    dia();
    // the demo record's two halves in the same second: band B first
    EXPECT_EQ(linhas(listas(false).carcacasClassificadas()),
        QStringList(
            { "4-B@10:04:00", "3-B@10:02:00", "3-A@10:01:00", "2-A@10:00:00", "1-B@00:01:00", "1-A@00:01:00" }));
    // Record 4's band B is the newest classification whose weighing row exists, even though only
    // its first half is weighed.
    const auto pesada = listas(false).ultimaCarcacaPesada();
    ASSERT_TRUE(pesada.has_value());
    EXPECT_EQ(pesada->idRegistroAbate.toLongLong(), 5400004);
    EXPECT_EQ(pesada->banda, "B");
    EXPECT_EQ(pesada->sequenciaAbate.toString(), sequencia(4));
    // The last classification's sequence is record 4's, the newest row in the list above.
    EXPECT_EQ(listas(false).ultimaClassificacao().toString(), sequencia(4));

    // the DIF terminal sees only its own
    EXPECT_EQ(linhas(listas(true).carcacasClassificadas()), QStringList({ "5-A@10:05:00" }));
    // The DIF terminal's only record, 5, has no weighing, so there is no last weighed carcass.
    EXPECT_FALSE(listas(true).ultimaCarcacaPesada().has_value());
    EXPECT_EQ(listas(true).ultimaClassificacao().toString(), sequencia(5));

    // the second half weighed: it leaves the list
    db.admin(QStringLiteral("UPDATE vanto_pec.carcaca_pesagem SET peso2 = 118 WHERE id_carcaca_pesagem = 5490004"));
    // Once peso2 is filled, 4-B drops out as 4-A already had, and 3-B heads the list.
    EXPECT_EQ(linhas(listas(false).carcacasClassificadas()).first(), "3-B@10:02:00");
}

TEST_F(Listas, WholeCarcassesListUnweighedCarcassesAsAB)
{
    parametro(QStringLiteral("utiliza_desclassificacao_banda = 0"));
    dia();
    // Without band mode, each record appears once as "AB" at its band A time. Record 4 is gone
    // because it is weighed, and record 5 because it is DIF.
    const auto l = listas(false).carcacasClassificadas();
    EXPECT_EQ(linhas(l), QStringList({ "3-AB@10:01:00", "2-AB@10:00:00", "1-AB@00:01:00" }));
    // the destination: the record's final one, else its lot's
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET procedencia_final = 4003 WHERE id_registro_abate = 5400002"));
    // Read again after giving record 2 a final destination. Newest first, d[0] is record 3, which
    // keeps its lot's, and d[1] is record 2, which takes the final one.
    const auto d = listas(false).carcacasClassificadas();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].sigla, "UE");
    EXPECT_EQ(d[1].sigla, "CHN");
    // a weighed carcass without a final destination still counts
    const auto pesada = listas(false).ultimaCarcacaPesada();
    ASSERT_TRUE(pesada.has_value());
    EXPECT_EQ(pesada->idRegistroAbate.toLongLong(), 5400004);
    EXPECT_EQ(pesada->banda, "AB");
}

TEST_F(Listas, AnotherDayOrCompanyListsNothing)
{
    dia();
    // The same day's records, read for yesterday or for company 2, give empty lists and a null
    // last classification.
    EXPECT_TRUE(
        ListasClassificacaoFinal(*conexao, 1, QDate::currentDate().addDays(-1), false).carcacasClassificadas().empty());
    EXPECT_TRUE(ListasClassificacaoFinal(*conexao, 2, QDate::currentDate(), false).carcacasClassificadas().empty());
    EXPECT_TRUE(ListasClassificacaoFinal(*conexao, 2, QDate::currentDate(), false).ultimaClassificacao().isNull());
}

} // namespace classif

namespace classif {

// The screen's lists and "Estornar", driven as the operator does.
class ListasTela : public Listas {
protected:
    // Order matters here. The station is set up before the answerer is installed, and record 1 is
    // reset last, so the screen opened by each test lists only what the test classifies.
    void SetUp() override
    {
        Listas::SetUp();
        estacaoDeTeste();
        // Questions are answered by `responde` (and may run `aoPerguntar`
        // first); every other box as the station's fixture does.
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) {
            // Only a TF_Mensagem7 with a visible cancel button counts as a question. Any other box
            // goes to the fixture's `answer`.
            auto* m = qobject_cast<pistagem::framework::TF_Mensagem7*>(p.widget);
            if (!m || m->btnCancelar->isHidden())
                return answer(p);
            // Keeps the question's second line, which names the sequence and band, for the tests
            // to check.
            perguntas << m->lblMensagem2->text();
            if (aoPerguntar)
                aoPerguntar();
            (responde ? m->SpeedButton1 : m->btnCancelar)->click();
            // Hands back the dialog's own result after the click, as the caller of the box
            // expects.
            return m->result();
        });
        // the demo's classified carcass back to unclassified
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado = 0, classificado_banda_b = 0,"
                                " data_classificacao = NULL WHERE id_registro_abate = 5400001"));
    }
    // The rows a grid shows: its cells joined by "|".
    QStringList grade(const QString& nome)
    {
        QStringList r;
        // If no grid has that name, the loop does not run and the result is empty.
        auto* g = w<QTableView>(nome);
        for (int i = 0; g && i < g->model()->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < g->model()->columnCount(); ++j)
                c << g->model()->index(i, j).data().toString();
            r << c.join('|');
        }
        return r;
    }
    QString seq(int n) { return sequencia(n).toString(); }
    // `coluna` is pasted in as SQL, so tests can pass whole expressions. The coalesce shows NULL
    // as "-".
    QString campoDe(int n, const QString& coluna)
    {
        return db.adminValue(
            QStringLiteral("SELECT coalesce(%1::text, '-') FROM vanto_pec.registro_abate WHERE id_registro_abate = %2")
                .arg(coluna)
                .arg(5400000 + n));
    }

    // true clicks SpeedButton1 (yes); false clicks btnCancelar.
    bool responde = true;
    std::function<void()> aoPerguntar;
    QStringList perguntas;
};

TEST_F(ListasTela, ShowListsTheClassifiedCarcassesAndTheLastSequence)
{
    classifica(2, QStringLiteral("A"), QStringLiteral("10:00"));
    classifica(3, QStringLiteral("A"), QStringLiteral("10:01"));
    classifica(4, QStringLiteral("A"), QStringLiteral("10:03"));
    pesa(4, QStringLiteral("120"), QStringLiteral("121"));
    abre();
    // Records 3 and 2 are listed newest first, while record 4 is left out because it is weighed.
    // The last column shows "UE" in this mode.
    EXPECT_EQ(grade(QStringLiteral("grdCarcacasClassificadas")),
        QStringList({ seq(3) + "|AB|10:01:00|UE", seq(2) + "|AB|10:00:00|UE" }));
    EXPECT_FALSE(w("grdCarcacasClassificadas")->isEnabled());
    // The last sequence label shows record 4, the newest classification, even though record 4 is
    // weighed and absent from the grid.
    EXPECT_EQ(texto("lblUltimaSequencia"), seq(4));
    EXPECT_TRUE(w("bEstorno")->isVisible());
    // another country: no grids of classified and pending carcasses
    EXPECT_FALSE(w("pnlClassificados")->isVisible());
    EXPECT_TRUE(grade(QStringLiteral("grdClassificados")).isEmpty());
}

TEST_F(ListasTela, CountryGridsCountPairedAndPendingRecordsPerLot)
{
    // This country code is what shows the panel with the per-lot grids.
    db.admin(QStringLiteral("UPDATE vanto.config_vanto SET codigo_pais_empresa = '5860'"));
    pesa(4, QStringLiteral("120"), QStringLiteral("121"));
    pesa(8, QStringLiteral("NULL"), QStringLiteral("NULL"));
    abre();
    EXPECT_TRUE(w("pnlClassificados")->isVisible());
    const QString especie1
        = db.adminValue(QStringLiteral("SELECT descricao FROM vanto_pec.especie_gado WHERE id_especie_gado = 1"));
    const QString especie2
        = db.adminValue(QStringLiteral("SELECT descricao FROM vanto_pec.especie_gado WHERE id_especie_gado = 2"));
    // Counts the paired records per lot: record 4 in lot 4001 and record 8 in lot 4002. Record 8's
    // weighing has no weights but is still counted.
    EXPECT_EQ(grade(QStringLiteral("grdClassificados")),
        QStringList({ "4001|" + especie1 + "|1", "4002|" + especie1 + "|1" }));
    // lot 4001: records 1 to 6 (2 and 5 of species 2), 4 weighed; lot
    // 4002: 7 to 10, 8 weighed; besides them the demo day's own records
    const QStringList pendentes = grade(QStringLiteral("grdAClassificar"));
    ASSERT_FALSE(pendentes.isEmpty());
    // The expected pending count is worked out from the database, because the demo day adds
    // records of its own.
    const QString lote4002 = db.adminValue(QStringLiteral(
        "SELECT count(*) FROM vanto_pec.registro_abate WHERE id_lote_abate = 4002 AND data_abate = current_date"
        " AND codigo_empresa = 1 AND id_carcaca_pesagem IS NULL"));
    EXPECT_TRUE(pendentes.contains("4002|" + lote4002)) << pendentes.join(' ').toStdString();
    Q_UNUSED(especie2);
}

TEST_F(ListasTela, EstornarAsksNamingTheSequenceAndUndoesTheNewestBand)
{
    parametro(QStringLiteral("utiliza_desclassificacao_banda = 1"));
    classifica(2, QStringLiteral("A"), QStringLiteral("10:00"));
    classifica(3, QStringLiteral("A"), QStringLiteral("10:01"));
    classifica(3, QStringLiteral("B"), QStringLiteral("10:02"));
    // Gives record 3 a band B storage address, one occurrence per band, and anomaly rows for FIN
    // on both bands plus CAL on band B, so the test can see which of them undoing band B removes.
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET id_endereco_almoxarifado_b = 5401 WHERE id_registro_abate = 5400003;"
        " INSERT INTO vanto_pec.registro_abate_ocorrencia (id_registro_abate_ocorrencia, id_registro_abate,"
        " id_ocorrencia_qualidade, banda) VALUES (5409001, 5400003, 5401, 'A'), (5409002, 5400003, 5402, 'B');"
        " INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        " motivo_desclassificacao, ponto_controle, banda) VALUES (5409001, 5400003, 'NE', 'I#D.I.A.', 'FIN', 'B'),"
        " (5409002, 5400003, 'NE', 'I#D.I.A.', 'FIN', 'A'), (5409003, 5400003, 'NE', 'CT', 'CAL', 'B')"));
    abre();
    ASSERT_EQ(grade(QStringLiteral("grdCarcacasClassificadas")).size(), 3);

    // "No": nothing changes
    responde = false;
    tela.clica(QStringLiteral("bEstorno"));
    ASSERT_EQ(perguntas.size(), 1);
    EXPECT_EQ(perguntas.first(),
        "Confirma o Estorno da Última Classificação realizada ?\nSequência " + seq(3) + " Banda \"B\"");
    EXPECT_EQ(campoDe(3, QStringLiteral("classificado_banda_b")), "1");

    // "Yes": band B of 3 goes back to unclassified with its rows; band A stays
    responde = true;
    tela.clica(QStringLiteral("bEstorno"));
    // Band B is back to unclassified and its date, user and address are cleared. The last band
    // falls back to A, and band A stays classified: "0/-/-/-/A/1".
    EXPECT_EQ(campoDe(3,
                  QStringLiteral("classificado_banda_b || '/' || coalesce(data_class_banda_b::text, '-') || '/'"
                                 " || coalesce(usuario_class_banda_b, '-') || '/' ||"
                                 " coalesce(id_endereco_almoxarifado_b::text, '-') || '/' ||"
                                 " ultima_banda_classificada || '/' || classificado")),
        "0/-/-/-/A/1");
    // Only band B's occurrence is deleted.
    EXPECT_EQ(db.adminValue(QStringLiteral("SELECT string_agg(banda, ',' ORDER BY banda) FROM"
                                           " vanto_pec.registro_abate_ocorrencia WHERE id_registro_abate = 5400003")),
        "A");
    // Only the FIN row of band B goes. CAL of band B and FIN of band A stay.
    EXPECT_EQ(
        db.adminValue(QStringLiteral("SELECT string_agg(ponto_controle || banda, ',' ORDER BY ponto_controle) FROM"
                                     " vanto_pec.historico_anomalia WHERE id_registro_abate = 5400003")),
        "CALB,FINA");
    // the lists read again: the next newest band is first
    EXPECT_EQ(grade(QStringLiteral("grdCarcacasClassificadas")),
        QStringList({ seq(3) + "|A|10:01:00|", seq(2) + "|A|10:00:00|" }));
    EXPECT_EQ(texto("lblUltimaSequencia"), seq(3));

    // the next one named is band A of 3
    tela.clica(QStringLiteral("bEstorno"));
    EXPECT_EQ(perguntas.last(),
        "Confirma o Estorno da Última Classificação realizada ?\nSequência " + seq(3) + " Banda \"A\"");
    EXPECT_EQ(campoDe(3, QStringLiteral("classificado || '/' || coalesce(data_classificacao::text, '-')")), "0/-");
    EXPECT_EQ(texto("lblUltimaSequencia"), seq(2));
}

TEST_F(ListasTela, EstornarWithNothingListedOnlySaysSo)
{
    // Record 1 was reset in SetUp and nothing else is classified, so nothing is listed.
    abre();
    mensagens.clear();
    tela.clica(QStringLiteral("bEstorno"));
    EXPECT_TRUE(perguntas.isEmpty());
    // With an empty list only the warning appears and no question is asked.
    EXPECT_EQ(mensagens, QStringList({ "Atenção! Não existem classificações a serem estornadas!" }));
}

TEST_F(ListasTela, ABandWeighedWhileTheQuestionWaitsIsNotUndone)
{
    classifica(2, QStringLiteral("A"), QStringLiteral("10:00"));
    abre();
    // Weighs record 2 after the question is shown but before it is answered, so the station has to
    // check again at confirm time.
    aoPerguntar = [this] { pesa(2, QStringLiteral("120"), QStringLiteral("121")); };
    mensagens.clear();
    tela.clica(QStringLiteral("bEstorno"));
    // The band stays classified and a message explains that it was weighed.
    EXPECT_EQ(campoDe(2, QStringLiteral("classificado")), "1");
    ASSERT_FALSE(mensagens.isEmpty());
    EXPECT_TRUE(mensagens.last().contains("já foi pesada e não pode ser estornada")) << mensagens.last().toStdString();
    // the lists were read again all the same
    EXPECT_TRUE(grade(QStringLiteral("grdCarcacasClassificadas")).isEmpty());
}

TEST_F(ListasTela, TheRefreshKeepsTheRowTheOperatorWasOn)
{
    classifica(2, QStringLiteral("A"), QStringLiteral("10:00"));
    abre();
    auto* timer = w<QTimer>("TimerClassificados");
    // The refresh runs every 5000 ms. Setting it to 1 ms below lets the test wait up to 3000 ms
    // instead.
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5000);
    auto* g = w<QTableView>("grdCarcacasClassificadas");
    classifica(3, QStringLiteral("A"), QStringLiteral("10:01"));
    timer->setInterval(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->rowCount() == 2; }, 3000));
    // the new row is listed first, the current one is still sequence 2
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), seq(3));
    // Record 3 is inserted above, so the current row follows sequence 2 from row 0 to row 1.
    EXPECT_EQ(g->currentIndex().row(), 1);
}

} // namespace classif
