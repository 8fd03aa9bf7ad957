// The carcasses disqualified by pH on the plant days: the current version
// counted per chamber, lot and day against the generator's plan, a record
// with pH findings on both halves, a company that does not count by half;
// the first versions' selection and their differences.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPH.h"
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV2.h"
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV6.h"
#include "testkit/PlantDays.h"

#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia2;

// Fixture for the pH-disqualified reports on kDia2; each helper adapts a fixture call so the tests
// can name the production line first and tag every dump and PDF with the report's code.
class DesclassificadasPh : public PlantReportTest {
protected:
    // Swaps the argument order: the tests pass (line, day) while openReport takes (day, line).
    template <class F> std::unique_ptr<F> openForm(int linha, const QDate& dia) { return openReport<F>(dia, linha); }
    // The "r11-" prefix keeps every preview dump of this report under one name family, e.g.
    // "r11-v6-empresa1".
    QStringList preview(ReportForm& f, const QString& name) { return previewDump(f, "r11-" + name); }
    QString print(ReportForm& f, const QString& name) { return printPdf(f, "r11-" + name); }
    int total(int linha, const QString& item) { return int(plannedTotalLike(kDia2, linha, item)); }
};

// The counts printed beside a caption, in print order.
QList<int> counts(const QStringList& dump, const QString& caption)
{
    // Matches one text of the page dump: group 1 the page, 2 and 3 the x and y in mm, then a
    // one-letter alignment, 4 the quoted text.
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([\\d.]+),([\\d.]+) \\w \"(.*)\"$"));
    QList<int> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (!m.hasMatch() || m.captured(4) != caption)
            continue;
        // A count sits on the caption's own page and row, right-aligned at x 76.35; e.g. caption
        // "p1 T 6.35,120.5 L" gives the prefix "p1 T 76.35,120.5 R \"".
        const QString prefix = QStringLiteral("p%1 T 76.35,%2 R \"").arg(m.captured(1), m.captured(3));
        // The whole dump is scanned again for each caption found, so a caption repeated per lot
        // yields one count per occurrence, in dump order.
        for (const QString& v : dump)
            if (v.startsWith(prefix))
                out << v.section('"', 1, 1).remove('.').toInt();
    }
    // Empty when the caption never appears.
    return out;
}

// Zero for an empty list.
int sum(const QList<int>& v)
{
    int s = 0;
    for (int x : v)
        s += x;
    return s;
}

QString sisbov(const QString& registro)
{
    // Subtracts 7000000 and zero-pads to 12 digits after "105": record 7860004 gives 860004,
    // printed "105000000860004".
    return QStringLiteral("105%1").arg(registro.toLongLong() - 7000000, 12, 10, QChar('0'));
}

TEST_F(DesclassificadasPh, AtualContaPorCamaraLoteEDiaComoOPlano)
{
    // a record of a chilling chamber without pH findings gets one on each
    // half: each half is listed once
    const QString registro = db.adminValue(QStringLiteral(
        "SELECT min(i.id_registro_abate) FROM vanto_pec.historico_abertura_camara_item i"
        "  JOIN vanto_pec.historico_abertura_camara h USING (id_historico_abertura_camara)"
        " WHERE h.data_abate = '2026-03-01' AND h.id_linha_producao = 7501 AND h.id_camara = 7002"
        "   AND NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a"
        "                    WHERE a.id_registro_abate = i.id_registro_abate AND a.motivo_desclassificacao = 'PH')"));
    // The lot sequence of the chosen record, so the plan's lot and cell counts can be raised by
    // the two halves added next.
    const int lote = db.adminValue(QStringLiteral("SELECT l.sequencia FROM vanto_pec.registro_abate r"
                                                  "  JOIN vanto_pec.lote_abate l USING (id_lote_abate)"
                                                  " WHERE r.id_registro_abate = %1")
                                       .arg(registro))
                         .toInt();
    // Two pH findings, one per band, on a record that had none; the plan in dias_planta.totais
    // does not know of them, hence every "+ 2" below.
    db.admin(QStringLiteral("INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate,"
                            "  resultado_classificacao, motivo_desclassificacao, ponto_controle, banda, manual)"
                            " VALUES (8100001, %1, 'NE', 'PH', 'PH', 'A', 0), (8100002, %1, 'NE', 'PH', 'PH', 'B', 0)")
                 .arg(registro));

    auto f = openForm<TF_RCarcacasDesclassificadasPHV6>(7501, kDia2);
    const QStringList dump = preview(*f, "v6-empresa1");
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    // Left-aligned text ending the dump line: exactly the record's two half rows, not the totals.
    EXPECT_EQ(grep(dump, QStringLiteral("L \"%1\"$").arg(sisbov(registro))).size(), 2);
    // a record whose half B alone was disqualified by pH: both halves are
    // listed, also half A, which was not
    const QString soB = db.adminValue(QStringLiteral(
        "SELECT min(a.id_registro_abate) FROM vanto_pec.historico_anomalia a"
        "  JOIN vanto_pec.registro_abate r USING (id_registro_abate)"
        " WHERE r.data_abate = '2026-03-01' AND r.codigo_empresa = 1 AND a.motivo_desclassificacao = 'PH'"
        "   AND a.banda = 'B'"
        "   AND NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia x"
        "                    WHERE x.id_registro_abate = a.id_registro_abate AND x.motivo_desclassificacao = 'PH'"
        "                      AND x.banda IN ('A', 'AB'))"));
    ASSERT_FALSE(soB.isEmpty());
    const QStringList linhasSoB = linhasCom(linhasImpressas(f->lastDocument()), { sisbov(soB) });
    // Half A is listed even though only B was disqualified: the report lists the record's halves,
    // not its findings.
    ASSERT_EQ(linhasSoB.size(), 2) << linhasSoB.join('\n').toStdString();
    // Rows come in band order, A before B.
    EXPECT_TRUE(linhasSoB[0].contains(" | A | ") && linhasSoB[1].contains(" | B | "))
        << linhasSoB.join('\n').toStdString();

    // the lines of each chamber, lot by lot, and the day's
    for (int n = 1; n <= 4; ++n) {
        // Chamber codes print as "001" to "004" at x 6.35; chamber 2 is where the record picked
        // above holds its two added halves.
        const int planejado = total(7501, QStringLiteral("R11\\_CAMARA\\_%1").arg(n)) + (n == 2 ? 2 : 0);
        EXPECT_EQ(grep(dump, QStringLiteral("T 6.35,[0-9.]+ L \"00%1\"$").arg(n)).size(), planejado) << n;
    }
    const QList<int> porLote = counts(dump, "Total de Carcaças por Lote");
    QList<int> planoLotes;
    // substr from 10 drops "R11_LOTE_" and orders numerically, so "R11_LOTE_12" sorts after
    // "R11_LOTE_3".
    const QStringList lotes
        = db.adminValue(QStringLiteral("SELECT string_agg(substr(item, 10), ',' ORDER BY substr(item, 10)::int)"
                                       "  FROM dias_planta.totais WHERE data = '%1' AND id_linha_producao = 7501"
                                       "   AND item LIKE 'R11\\_LOTE\\_%'")
                            .arg(kDia2.toString(Qt::ISODate)))
              .split(',');
    for (const QString& l : lotes)
        planoLotes << total(7501, "R11\\_LOTE\\_" + l) + (l.toInt() == lote ? 2 : 0);
    EXPECT_EQ(porLote, planoLotes);
    // each lot's count per chamber, in print order (lot, then chamber)
    QMap<QPair<int, int>, int> planoCelulas;
    // substr from 12 drops "R11_CELULA_", leaving "lot_chamber=value", e.g. "3_2=14".
    const QStringList celulas
        = db.adminValue(QStringLiteral("SELECT string_agg(substr(item, 12) || '=' || valor, ',')"
                                       "  FROM dias_planta.totais WHERE data = '%1' AND id_linha_producao = 7501"
                                       "   AND item LIKE 'R11\\_CELULA\\_%'")
                            .arg(kDia2.toString(Qt::ISODate)))
              .split(',');
    // "3_2=14" becomes key (3, 2) with count 14.
    for (const QString& c : celulas)
        planoCelulas[{ c.section('_', 0, 0).toInt(), c.section('_', 1).section('=', 0, 0).toInt() }]
            = int(c.section('=', 1).toDouble());
    planoCelulas[{ lote, 2 }] += 2;
    // QMap keys sort by lot, then chamber, which is the print order, so values() lines up with the
    // counts.
    EXPECT_EQ(counts(dump, "Total de Carcaças por Câmara"), planoCelulas.values());
    const int dia = total(7501, "R11\\_CAMARA\\_%") + 2;
    // The per-chamber counts add up to the day's plan plus the two added halves.
    EXPECT_EQ(sum(counts(dump, "Total de Carcaças por Câmara")), dia);
    EXPECT_EQ(counts(dump, "Total de Carcaças Desclassificadas por PH"), QList<int> { dia });
    // a page per lot, halves per band, the legend of the habilitations
    EXPECT_EQ(grep(dump, "T 6.35,[0-9.]+ L \"Lote:\"$").size(), porLote.size());
    // One page per lot, as many as the lot totals printed.
    EXPECT_EQ(f->lastDocument().pages.size(), porLote.size());
    // the lot's owner and property, from its purchase order
    EXPECT_EQ(grep(dump, "T 36.35,[0-9.]+ L \"PECUARISTA \\d\"$").size(), porLote.size());
    EXPECT_EQ(grep(dump, "T 36.35,[0-9.]+ L \"FAZENDA [^\"]+/M[ST]\"$").size(), porLote.size());
    // Company 1 counts by half, so no half is printed with band "AB".
    EXPECT_EQ(grep(dump, "C \"AB\"$").size(), 0);
    // At least one habilitation shows up in the legend column.
    EXPECT_GT(grep(dump, "L \"MI\"$").size() + grep(dump, "L \"UNIÃO EUROPEIA\"$").size(), 0);

    const QString pdf = print(*f, "v6-empresa1");
    for (const char* t : { "Carcaças Desclassificadas - pH", "R11", "7501 - ABATE BOVINOS", "01/03/2026",
             "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS",
             "Pecuarista:", "Propriedade Rural:", "Data Verificação", "Legenda", "Emissão:", "<Todos>", "<Todas>" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

TEST_F(DesclassificadasPh, AtualEmpresaSemBandaEFiltros)
{
    auto f = openForm<TF_RCarcacasDesclassificadasPHV6>(7502, kDia2);
    const QStringList dump = preview(*f, "v6-empresa2");
    const int dia = total(7502, "R11\\_CAMARA\\_%");
    ASSERT_GT(dia, 0);
    // Each disqualified carcass prints once with band "AB", never as a lone A or B.
    EXPECT_EQ(grep(dump, "C \"AB\"$").size(), dia);
    EXPECT_EQ(grep(dump, "C \"[AB]\"$").size(), 0);
    EXPECT_EQ(counts(dump, "Total de Carcaças Desclassificadas por PH"), QList<int> { dia });
    // Company 2 prints no issue footer.
    EXPECT_FALSE(print(*f, "v6-empresa2").contains("Emissão:"));

    // the chamber filter: chamber 73 only
    setFilter(*f, QStringLiteral("edtCamara"), "73");
    // The chamber filter "73" keeps only the rows coded "003".
    const QStringList filtrado = preview(*f, "v6-camara73");
    EXPECT_EQ(grep(filtrado, "T 6.35,[0-9.]+ L \"00[124]\"$").size(), 0);
    EXPECT_EQ(grep(filtrado, "T 6.35,[0-9.]+ L \"003\"$").size(), total(7502, "R11\\_CAMARA\\_3"));
    // no half: the title and the summary, no message
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia2.addDays(5));
    // Five days after kDia2 the plant has no halves at all.
    const QStringList vazio = preview(*f, "v6-vazio");
    // An empty day still prints the summary, with a zero total and no warning message.
    EXPECT_EQ(counts(vazio, "Total de Carcaças Desclassificadas por PH"), QList<int> { 0 });
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(DesclassificadasPh, PrimeirasVersoesDeixamOItemConforme)
{
    // an item disqualified by pH whose own result is conforming
    const QString registro = db.adminValue(QStringLiteral(
        "SELECT min(i.id_registro_abate) FROM vanto_pec.historico_abertura_camara_item i"
        "  JOIN vanto_pec.historico_abertura_camara h USING (id_historico_abertura_camara)"
        " WHERE h.data_abate = '2026-03-01' AND h.id_linha_producao = 7502 AND i.desclassificado_ph = 0"));
    // Marks an item disqualified by pH while its own result stays 'EX'; the first versions must
    // leave it out.
    db.admin(QStringLiteral("UPDATE vanto_pec.historico_abertura_camara_item SET desclassificado_ph = 1,"
                            " resultado_classificacao = 'EX' WHERE id_registro_abate = %1")
                 .arg(registro));
    const int planejado = total(7502, "MEIAS\\_CARCACAS\\_DESCLASSIFICADAS\\_PH");
    ASSERT_GT(planejado, 0);

    auto v1 = openForm<TF_RCarcacasDesclassificadasPH>(7502, kDia2);
    const QStringList dump = preview(*v1, "v1");
    // The marked record's SISBOV appears nowhere in the dump.
    EXPECT_EQ(grep(dump, QStringLiteral("\"%1\"").arg(sisbov(registro))).size(), 0);
    EXPECT_EQ(counts(dump, "Total Desclassificados por PH"), QList<int> { planejado });
    EXPECT_EQ(sum(counts(dump, "Desclassificados por PH")), planejado);
    // Each listed half prints its reason "PH", centred, once.
    EXPECT_EQ(grep(dump, "C \"PH\"$").size(), planejado);
    EXPECT_EQ(grep(dump, "C \"AB\"$").size(), 0);
    const QString pdf1 = print(*v1, "v1");
    for (const char* t : { "CL.", "Motivo", "Vanto - Sistemas Corporativos", "Legenda", "UE" })
        EXPECT_TRUE(pdf1.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(pdf1.contains("Emissão:")); // company 2's flag

    auto v2 = openForm<TF_RCarcacasDesclassificadasPHV2>(7502, kDia2);
    const QStringList dump2 = preview(*v2, "v2");
    // the lot right-aligned in its column apart from the rancher's name
    // ("2 PECUARISTA 5")
    expectApart(v2->lastDocument(), { { "^Lote$", "^Pecuarista$" }, { "^\\d+$", "^PECUARISTA \\d+$" } });
    EXPECT_EQ(grep(dump2, QStringLiteral("\"%1\"").arg(sisbov(registro))).size(), 0);
    // Version 2 prints one "Desclassificados por PH" count for the whole day.
    EXPECT_EQ(counts(dump2, "Desclassificados por PH"), QList<int> { planejado });
    const QString pdf2 = print(*v2, "v2");
    for (const char* t : { "Procedência", "Pecuarista", "Emissão:", "Página:", "MELQUIOR Software" })
        EXPECT_TRUE(pdf2.contains(QString::fromUtf8(t))) << t;
    // Unlike version 1, version 2 prints no legend.
    EXPECT_FALSE(pdf2.contains("Legenda"));
}

} // namespace
