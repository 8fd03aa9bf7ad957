// The unified recall report on the plant days: the filters by their names,
// the lot and sequence edits left as the user leaves them, "&Visualiza" to
// the page model.
#include "testkit/reports/PlantReportTest.h"

#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/slaughter/recall/TF_RPistagemRecallAbate.h"
#include "testkit/PlantDays.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

const QDate kBase = testkit::kPlantDaysBase;
using testkit::kDia0;
// Subtracted from every printed x before comparing, so the column edges in kColunas and the left
// edges given to rodapes are measured from the margin rather than from the page edge.
constexpr double kMargemRecall = 6.35;

// Left edges of the measure columns (mm from the margin) and the planned
// total each date footer must show there.
const struct {
    // Left edge in mm after the margin is removed. It is matched exactly as a map key, so it must
    // carry at most one decimal, as linha rounds to.
    double x;
    // The dias_planta.totais item whose sum for a date and company the footer cell must equal.
    const char* item;
} kColunas[] = { { 52, "R210_CABECAS" }, { 66, "R210_CARCACAS" }, { 102, "R210_MEIAS_NAO_QUARTEADAS" },
    { 138, "R210_MEIAS_QUARTEADAS" }, { 174, "R210_QUARTOS_DESOSSADOS" }, { 210, "R210_QUARTOS_EXPEDIDOS" },
    { 246, "R210_SALDO" } };

// The texts of one printed line (page and top), by their left edge.
QMap<double, QString> linha(const QStringList& dump, int page, double y)
{
    // Matches a text entry of the dump, p<page> T <x>,<y> <alignment> "<text>". It captures the
    // page, x, y and the text.
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([0-9.]+),([0-9.]+) [LCR] \"(.*)\"$"));
    QMap<double, QString> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        // Only texts within 0.05 of the requested y count. Keys are x minus the margin, rounded to
        // 0.1; for example 58.35 gives (52.0 * 10 = 520) / 10 = 52.0, which equals the kColunas
        // entry. A second text at the same key replaces the first.
        if (m.hasMatch() && m.captured(1).toInt() == page && qAbs(m.captured(3).toDouble() - y) < 0.05)
            out.insert(qRound((m.captured(2).toDouble() - kMargemRecall) * 10) / 10.0, m.captured(4));
    }
    return out;
}

// The footers whose rule starts at `left` with `width`: their lines.
QList<QMap<double, QString>> rodapes(const QStringList& dump, double left, double width)
{
    // Matches a line entry with zero height, p<page> L <x>,<y> <width>,0.00, that is, a horizontal
    // rule. It captures the page, x, y and width.
    static const QRegularExpression re(QStringLiteral("^p(\\d+) L ([0-9.]+),([0-9.]+) ([0-9.]+),0.00$"));
    QList<QMap<double, QString>> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        // A footer kind is recognised by its rule's left edge and width together, both within
        // 0.05. The tests use 52/232.3 for date footers and 26/258.3 for lot footers.
        if (m.hasMatch() && qAbs(m.captured(2).toDouble() - kMargemRecall - left) < 0.05
            && qAbs(m.captured(4).toDouble() - width) < 0.05)
            out << linha(dump, m.captured(1).toInt(), m.captured(3).toDouble() + 0.3);
    }
    return out;
}

class Recall : public PlantReportTest {
protected:
    // The form must be created, shown and settled before any filter is set. The company is set
    // before the dates, and the dates are typed last.
    std::unique_ptr<TF_RPistagemRecallAbate> openForm(int empresa, const QDate& de, const QDate& ate, const QDate& base)
    {
        auto f = std::make_unique<TF_RPistagemRecallAbate>();
        f->formCreate();
        f->show();
        settle();
        setFilter(*f, QStringLiteral("comboEmpresa"), empresa);
        digitaDatas(*f, de, ate, base);
        return f;
    }
    // The three dates typed in, none left (leaving the final date searches
    // the lots).
    static void digitaDatas(QWidget& f, const QDate& de, const QDate& ate, const QDate& base)
    {
        // The dates are set directly, without focus leaving the edits, so the lot search tied to
        // leaving the final date is not triggered.
        f.findChild<QDateEdit*>(QStringLiteral("edtDataInicial"))->setDate(de);
        f.findChild<QDateEdit*>(QStringLiteral("edtDataFinal"))->setDate(ate);
        f.findChild<QDateEdit*>(QStringLiteral("edtDataBase"))->setDate(base);
    }
    static void agrupamento(QWidget& f, const QString& caption)
    {
        // Checks every radio button whose caption matches exactly. A caption that matches none
        // leaves the grouping unchanged.
        for (QRadioButton* b : f.findChild<QWidget*>(QStringLiteral("rgAgrupamento"))->findChildren<QRadioButton*>())
            if (b->text() == caption)
                b->setChecked(true);
    }
    static QString rotulo(QWidget& f, const char* nome)
    {
        return f.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    }
    // Sums every row for that date, company and item, coalescing to 0 when none exist. The cast to
    // int makes the string comparable with printed cells once their '.' separators are removed.
    QString total(const QDate& dia, int empresa, const QString& item)
    {
        return db.adminValue(
            QStringLiteral("SELECT coalesce(sum(valor), 0)::int FROM dias_planta.totais WHERE data = '%1'"
                           " AND codigo_empresa = %2 AND item = '%3'")
                .arg(dia.toString(Qt::ISODate))
                .arg(empresa)
                .arg(item));
    }
    QStringList visualiza(TF_RPistagemRecallAbate& f) { return previewDump(f); }
};

TEST_F(Recall, RodapeDeCadaDataSaoOsTotaisDoPlano)
{
    // Company 1 from kDia0 to kBase with the base at kBase. This spans three dates, since the
    // footers below are read for kDia0 plus 0, 1 and 2.
    auto f = openForm(1, kDia0, kBase, kBase);
    const QStringList dump = visualiza(*f);
    {
        // The raw dump is kept in the output directory to inspect failures.
        QFile out(outputDir() + "/r210-dump.txt");
        out.open(QIODevice::WriteOnly);
        out.write(dump.join('\n').toUtf8());
    }
    const QList<QMap<double, QString>> datas = rodapes(dump, 52, 232.3);
    ASSERT_EQ(datas.size(), 3);
    // A cell not printed counts as "0". Removing '.' turns "1.234" into "1234" to match the
    // integer total.
    for (int d = 0; d < 3; ++d)
        for (const auto& c : kColunas)
            EXPECT_EQ(datas[d].value(c.x, "0").remove('.'), total(kDia0.addDays(d), 1, c.item)) << d << " " << c.item;
    // "Por Lote": no lot footers
    EXPECT_EQ(rodapes(dump, 26, 258.3).size(), 0);

    // every line's cells, by lot number and species, are the plan's
    QHash<QString, QString> especies;
    // Builds a map from description to species id from one aggregated string. Each pair is split
    // at its first '='.
    for (const QString& par :
        db.adminValue("SELECT string_agg(descricao || '=' || id_especie_gado, ';') FROM vanto_pec.especie_gado")
            .split(';'))
        especies.insert(par.section('=', 0, 0), par.section('=', 1));
    // Unlike linha's pattern, the text must be all digits; these are candidate lot numbers.
    static const QRegularExpression loteRe(QStringLiteral("^p(\\d+) T ([0-9.]+),([0-9.]+) [LCR] \"(\\d+)\"$"));
    QMap<QString, QString> impressas;
    int linhasDeLote = 0;
    for (const QString& l : dump) {
        const auto m = loteRe.match(l);
        // Only numbers starting within 3 mm of the margin, the first column, are taken as lot
        // numbers.
        if (!m.hasMatch() || qAbs(m.captured(2).toDouble() - kMargemRecall) > 3)
            continue;
        const QMap<double, QString> celulas = linha(dump, m.captured(1).toInt(), m.captured(3).toDouble());
        // The cell at 26 must be a known species description. Lines where it is not, such as
        // footers or headers, are skipped.
        const QString especie = especies.value(celulas.value(26));
        if (especie.isEmpty())
            continue;
        ++linhasDeLote;
        for (const auto& c : kColunas) {
            // Zero cells are not recorded, so the plan's keys only need its nonzero values. The
            // lot number goes through toInt, so leading zeros in print do not change the key.
            const QString v = celulas.value(c.x, "0").remove('.');
            if (v != "0")
                impressas.insert(
                    QStringLiteral("%1_L%2_E%3").arg(c.item, QString::number(m.captured(4).toInt()), especie), v);
        }
    }
    // Guards against a parse that found almost nothing and would make the map comparison below
    // trivially pass.
    EXPECT_GT(linhasDeLote, 15);
    QMap<QString, QString> planejadas;
    // The escaped underscores make LIKE match a literal '_'. Only keys built as
    // R210_<item>_L<lot>_E<species> are selected.
    for (const QString& par : db.adminValue("SELECT string_agg(item || '=' || valor::int, ';') FROM dias_planta.totais"
                                            " WHERE codigo_empresa = 1 AND item LIKE 'R210\\_%\\_L%'")
                                  .split(';'))
        planejadas.insert(par.section('=', 0, 0), par.section('=', 1));
    // Map equality fails on a missing cell, an extra cell or a differing value.
    EXPECT_EQ(impressas, planejadas);

    printFile = outputDir() + "/r210.pdf";
    // The old file is removed so pdfText reads only what this click prints.
    QFile::remove(printFile);
    button(*f, QStringLiteral("&Imprime"))->click();
    const QString pdf = pdfText(printFile);
    for (const char* texto : { "Relatório Recall", "R210", "Saldo Carcaças", "Produzidos", "Desossados", "Expedidos",
             "Data Base Produção:", "Pistagem:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
    // the emission date always, with its seconds
    EXPECT_TRUE(pdf.contains(QRegularExpression("Emissão:\\s+\\d{2}/\\d{2}/\\d{4} \\d{1,2}:\\d{2}:\\d{2}")))
        << pdf.toStdString();
}

TEST_F(Recall, DataBaseAntesDoQuarteioDeixaAMeiaNoSaldoDeCarcacas)
{
    // 7010006 (lot 7001001) was quartered the day after the base date
    const int seq = db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                  " WHERE id_registro_abate = 7010006")
                        .toInt();
    const int quartos
        = db.adminValue("SELECT count(*) FROM vanto_pcp.quarteio WHERE id_registro_abate = 7010006").toInt();
    // Needs several quarter rows so the counts below show that halves are counted once each, not
    // once per quarter.
    ASSERT_GT(quartos, 1);
    auto f = openForm(1, kDia0, kDia0, kBase);
    agrupamento(*f, QStringLiteral("Por Sequência de Abate"));
    setFilter(*f, QStringLiteral("edtLote"), 7001001);
    EXPECT_EQ(rotulo(*f, "lblLote").isEmpty(), false);
    setFilter(*f, QStringLiteral("edtSequencia"), seq);
    // The sequence label shows the slaughter date of that sequence in the lot.
    EXPECT_EQ(rotulo(*f, "lblSequencia"), kDia0.toString("dd/MM/yyyy"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    QStringList dump = visualiza(*f);
    QList<QMap<double, QString>> lote = rodapes(dump, 26, 258.3);
    ASSERT_EQ(lote.size(), 1); // "Por Sequência de Abate": the lot's footer
    // With the base before the quartering, column 102 counts both halves as not yet quartered, and
    // column 138 shows none as quartered.
    EXPECT_EQ(lote[0].value(102), "2");
    EXPECT_EQ(lote[0].value(138, "0"), "0");

    // quartered: its two halves count once each under "Produzidos", however
    // many quarters they gave, and stay in the balance (kept in stock)
    digitaDatas(*f, kDia0, kDia0, kBase.addDays(1));
    // Moving the base one day later reaches the quartering day. Both halves move to column 138,
    // and the balance at 246 keeps them.
    dump = visualiza(*f);
    lote = rodapes(dump, 26, 258.3);
    ASSERT_EQ(lote.size(), 1);
    EXPECT_EQ(lote[0].value(102, "0"), "0");
    EXPECT_EQ(lote[0].value(138), "2");
    EXPECT_EQ(lote[0].value(246), "2");
}

TEST_F(Recall, MeiaQuarteadaContaUmaVezEmProduzidos)
{
    // 7010003: half A quartered into two or three quarters, half B kept
    // whole: 1 under "Produzidos", 1 under "Saldo Carcaças"
    const QString lote = db.adminValue("SELECT id_lote_abate FROM vanto_pec.registro_abate"
                                       " WHERE id_registro_abate = 7010003");
    const int seq = db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                  " WHERE id_registro_abate = 7010003")
                        .toInt();
    // Precondition: half 1 yielded more than one quarter, so a count of 1 at 138 proves per-half
    // counting.
    ASSERT_GT(db.adminValue("SELECT count(*) FROM vanto_pcp.quarteio WHERE id_registro_abate = 7010003 AND banda = 1")
                  .toInt(),
        1);
    auto f = openForm(1, kDia0, kDia0, kBase);
    agrupamento(*f, QStringLiteral("Por Sequência de Abate"));
    setFilter(*f, QStringLiteral("edtLote"), lote.toInt());
    setFilter(*f, QStringLiteral("edtSequencia"), seq);
    const QList<QMap<double, QString>> rodape = rodapes(visualiza(*f), 26, 258.3);
    ASSERT_EQ(rodape.size(), 1);
    EXPECT_EQ(rodape[0].value(102), "1");
    EXPECT_EQ(rodape[0].value(138), "1");
}

TEST_F(Recall, LoteSequenciaEDatasConferidos)
{
    auto f = openForm(0, kDia0, kBase, kBase);
    // Company 0 selects the all-companies entry.
    ASSERT_EQ(f->findChild<CompanyLookup*>(QStringLiteral("comboEmpresa"))->currentText(), "<Todas>");
    // "<Todas>" finds the lots of every company
    setFilter(*f, QStringLiteral("edtLote"), 7002001);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(rotulo(*f, "lblLote").contains(" - ")) << rotulo(*f, "lblLote").toStdString();
    setFilter(*f, QStringLiteral("edtLote"), 123);
    // An unknown lot produces exactly one message, with the warning title.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(), QStringLiteral("Lote não encontrado!"));
    EXPECT_EQ(ui::Prompter::history().last().title, QStringLiteral(".:: Advertência ::."));
    // A valid lot is restored first, so the failure comes from the sequence alone.
    setFilter(*f, QStringLiteral("edtLote"), 7002001);
    setFilter(*f, QStringLiteral("edtSequencia"), 9999);
    EXPECT_EQ(messages.last(), QStringLiteral("Lote/Sequência não encontrados!"));
    EXPECT_EQ(ui::Prompter::history().last().title, QStringLiteral(".:: Advertência ::."));
    // a sequence needs its lot first, typed or searched
    setFilter(*f, QStringLiteral("edtLote"), 0);
    EXPECT_EQ(rotulo(*f, "lblLote"), "<Todos>");
    setFilter(*f, QStringLiteral("edtSequencia"), 3);
    EXPECT_EQ(messages.last(), QStringLiteral("ATENÇÃO! É necessário informar o Lote primeiro."));
    f->findChild<QToolButton*>(QStringLiteral("btnSequencia"))->click();
    EXPECT_EQ(messages.last(), QStringLiteral("ATENÇÃO! É necessário informar o Lote primeiro."));
    // The sequence is cleared so it cannot interfere with the date checks.
    f->findChild<ui::TNumEdit*>(QStringLiteral("edtSequencia"))->setValue(0);

    // the date checks, each in turn, end the request before anything is read
    const QDate vazia(1899, 12, 30);
    // Each case is valid up to the one check it fails. The third case also leaves the base empty
    // but expects the order message, so the order check runs before the base check.
    const struct {
        QDate de, ate, base;
        const char* mensagem;
    } casos[] = {
        { vazia, kBase, kBase, "ATENÇÃO! É necessário informar a Data inicial. Por favor verifique." },
        { kDia0, vazia, vazia, "ATENÇÃO! É necessário informar a Data final. Por favor verifique." },
        { kBase, kDia0, vazia, "ATENÇÃO! A Data Inicial deverá ser menor ou igual a Data Final. Por favor verifique." },
        { kDia0, kBase, vazia, "ATENÇÃO! É necessário informar a Data Base Produção. Por favor verifique." },
    };
    for (const auto& c : casos) {
        digitaDatas(*f, c.de, c.ate, c.base);
        // An unchanged preview count proves the request stopped before producing a document.
        const int antes = previews;
        button(*f, QStringLiteral("&Visualiza"))->click();
        EXPECT_EQ(previews, antes);
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.mensagem));
    }
}

} // namespace
