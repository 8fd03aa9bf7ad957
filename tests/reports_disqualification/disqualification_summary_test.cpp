// The disqualification summary matrix (R101) on the plant days: its columns
// from the day's data, each lot's cells, the summary and the legend, read
// from the page model; the planted carcasses each moved into a lot of its
// own, so that their cells show alone.
#include "testkit/reports/FrameFixture.h"
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/disqualification_summary/DisqualificationSummaryColumns.h"
#include "reports/slaughter/disqualification_summary/TF_RResumoDesclassificacoesPistagem.h"
#include "testkit/PlantDays.h"

#include <QDateEdit>
#include <QFile>
#include <QRegularExpression>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace pistagem::reports::disqualification_summary;
using namespace framekit;

namespace {

using testkit::kDia0;
constexpr double kMargem = 4;

struct Item {
    double x, y;
    QString text;
};

// The first page's texts.
QList<Item> itens(const QStringList& dump, int page = 1)
{
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([0-9.]+),([0-9.]+) \\w \"(.*)\""));
    QList<Item> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (m.hasMatch() && m.captured(1).toInt() == page)
            out << Item { m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4) };
    }
    return out;
}

// Whether a text's box starts at a column's left edge (x, from the body's
// left), inset inside the column's box.
bool naColuna(const Item& i, double x)
{
    return i.x > kMargem + x && i.x < kMargem + x + 1.2;
}

// The text whose box starts at the slot's left, within the rows from y0 to
// y1 (the lines of a wrapped heading joined by blanks).
QString emSlot(const QList<Item>& is, int slot, double y0, double y1)
{
    QMap<double, QString> linhas;
    for (const Item& i : is)
        if (naColuna(i, slotLeft(slot)) && i.y >= y0 && i.y < y1)
            linhas.insert(i.y, i.text);
    return QStringList(linhas.values()).join(' ');
}

double numero(const QString& t)
{
    return QString(t).remove('.').replace(',', '.').toDouble();
}

// A printed line of the matrix: lot, received, habilitation and its cells by slot.
struct Linha {
    QString lote, recebidos, habilitacao;
    QStringList celulas;
};

QList<Linha> linhas(const QList<Item>& is, int slots)
{
    QMap<double, Linha> porY;
    for (const Item& i : is) {
        if (naColuna(i, 0) && QRegularExpression("^\\d+$").match(i.text).hasMatch())
            porY[i.y].lote = i.text;
    }
    QList<Linha> out;
    for (auto it = porY.begin(); it != porY.end(); ++it) {
        Linha l = it.value();
        for (const Item& i : is) {
            if (qAbs(i.y - it.key()) > 0.01)
                continue;
            if (naColuna(i, 12))
                l.recebidos = i.text;
            if (naColuna(i, 28))
                l.habilitacao = i.text;
        }
        for (int s = 1; s <= slots; ++s)
            l.celulas << emSlot(is, s, it.key(), it.key() + 0.01);
        out << l;
    }
    return out;
}

class ResumoDesclassificacoes : public FrameTest {
protected:
    void loadData() override
    {
        testkit::loadPlantDays(db);
        // the planted carcasses of the first day, each in a lot of its own
        // (sequences 91 to 95) of one animal received
        db.admin(QStringLiteral(
            "INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data,"
            "                                  rastreado, id_destino_abate)"
            " SELECT 7001900 + k, 7001001, 90 + k, 900 + k, l.data, 1, l.id_destino_abate"
            "   FROM vanto_pec.lote_abate l, generate_series(1, 5) k WHERE l.id_lote_abate = 7001001;"
            "UPDATE vanto_pec.registro_abate r SET id_lote_abate = 7001900 + x.k"
            "   FROM (VALUES (7010001, 1), (7010017, 2), (7010018, 3), (7010019, 4), (7010002, 5)) x (id, k)"
            "  WHERE r.id_registro_abate = x.id;"
            "UPDATE vanto_pec.lote_abate_curral SET quantidade = quantidade - 1 WHERE id_lote_abate_curral = ("
            "  SELECT min(id_lote_abate_curral) FROM vanto_pec.lote_abate_curral WHERE id_lote_abate = 7001001"
            "   AND quantidade >= 5);"
            "UPDATE vanto_pec.lote_abate_curral SET quantidade = quantidade - 4 WHERE id_lote_abate_curral = ("
            "  SELECT max(id_lote_abate_curral) FROM vanto_pec.lote_abate_curral WHERE id_lote_abate = 7001001"
            "   AND quantidade >= 5);"
            "INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado,"
            "                                         curral, quantidade, rastreado)"
            " SELECT 7001900 + k, 7001900 + k, (SELECT min(c.id_item_recebimento_gado)"
            "                                     FROM vanto_pec.lote_abate_curral c WHERE c.id_lote_abate = 7001001),"
            "        'C9' || k, 1, 1 FROM generate_series(1, 5) k;"));
    }
    QString company() const override { return QStringLiteral("1"); }

    std::unique_ptr<TF_RResumoDesclassificacoesPistagem> openForm(int linha, const QDate& dia)
    {
        return openReport<TF_RResumoDesclassificacoesPistagem>(dia, linha);
    }
    double total(const QDate& dia, int linha, const QString& item) { return plannedTotal(dia, linha, item); }
    static void save(const QStringList& dump, const QString& name)
    {
        QFile out(outputDir() + QStringLiteral("/r101-%1.txt").arg(name));
        out.open(QIODevice::WriteOnly);
        out.write(dump.join('\n').toUtf8());
    }
};

TEST_F(ResumoDesclassificacoes, ColunasCelulasETotaisDoDia)
{
    auto f = openForm(7501, kDia0);
    takeTrace();
    button(*f, QStringLiteral("&Visualiza"))->click();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList statements = takeTrace();
    const QStringList dump = f->lastDocument().dump();
    save(dump, "empresa1");
    ASSERT_EQ(f->lastDocument().pages.size(), 1u);
    const QList<Item> is = itens(dump);

    // headings: the points, the final inspection's three kinds, the
    // habilitations by priority, "TOTAL"
    const QStringList esperados { "CURRAL", "CALHA DE SANGRIA", "CRONOLOGIA", "DIF Sequestro", "Não Apreendidas",
        "Condenações", "CLASSIFICAÇÃO FINAL", "CÂMARA", "MI", "CHN", "UE", "TOTAL" };
    QStringList cabecalhos;
    for (int s = 1; s <= int(esperados.size()) + 1; ++s)
        cabecalhos << emSlot(is, s, 20, 46.5);
    EXPECT_EQ(cabecalhos, esperados + QStringList { QString() });
    EXPECT_FALSE(dump.filter("\"Sequestro\"").isEmpty());
    EXPECT_FALSE(dump.filter("\"Total por Habilitação\"").isEmpty());
    // every boxed text clear of its box's rules: the headings, the lot's
    // cells and the matrix's figures
    const report::Document& doc = f->lastDocument();
    expectClearOfRules(doc, { "^CURRAL$", "^Habilitação$", "^(MI|CHN|UE)$", "^\\d+,\\d$" });
    // "DIF" centred in its box, which spans the three final-inspection columns
    const report::PageItem* dif = textOf(printedLine(doc, QStringLiteral("\\| DIF \\|")), QStringLiteral("DIF"));
    const QList<const report::PageItem*> tipos = printedLine(doc, QStringLiteral("Sequestro"));
    ASSERT_NE(dif, nullptr);
    ASSERT_EQ(tipos.size(), 3);
    const report::PageItem* caixa = nullptr;
    for (const report::PageItem& it : doc.pages[0].items)
        if (it.kind == report::PageItem::Rect && it.rect.contains(dif->rect.center())
            && (!caixa || it.rect.width() < caixa->rect.width()))
            caixa = &it;
    ASSERT_NE(caixa, nullptr);
    EXPECT_LE(caixa->rect.left(), tipos.first()->rect.left());
    EXPECT_GE(caixa->rect.right(), tipos.last()->rect.right());
    const auto [esquerda, direita] = drawnExtent(*dif);
    EXPECT_NEAR((esquerda + direita) / 2, caixa->rect.center().x(), 0.5);

    const int slots = int(esperados.size());
    const QList<Linha> ls = linhas(is, slots);
    ASSERT_EQ(ls.size(), 10); // five lots of the plan and the five planted
    double recebidos = 0;
    for (const Linha& l : ls) {
        // "TOTAL" counts the lot's animals, its habilitations add up to it
        EXPECT_EQ(l.celulas.last(), QString::number(numero(l.recebidos), 'f', 1).replace('.', ','))
            << l.lote.toStdString();
        double soma = 0;
        for (int s = 9; s < slots; ++s)
            soma += numero(l.celulas[s - 1]);
        EXPECT_DOUBLE_EQ(soma, numero(l.celulas.last())) << l.lote.toStdString();
        recebidos += numero(l.recebidos);
    }
    EXPECT_DOUBLE_EQ(recebidos, total(kDia0, 7501, "ANIMAIS"));

    QHash<QString, Linha> lote;
    for (const Linha& l : ls)
        lote.insert(l.lote, l);
    const auto celulas = [&](const QString& l) {
        QStringList c;
        for (const QString& v : lote.value(l).celulas)
            c << (v == "0,0" ? QString() : v);
        return c;
    };
    //                 CUR    CAL  CRO  DIF    NA     COND   FIN    CAM  MI     CHN  UE     TOTAL
    // the halves that went apart: half A off at DIF, half B kept
    EXPECT_EQ(celulas("91"), (QStringList { "", "", "", "", "", "", "", "", "0,5", "", "0,5", "1,0" }));
    // off at the corral, its DIF finding came late: not in the DIF columns
    EXPECT_EQ(celulas("92"), (QStringList { "1,0", "", "", "", "", "", "", "", "1,0", "", "", "1,0" }));
    // seized, condemned not seized, condemned to rendering (no chamber: the
    // lot's habilitation)
    EXPECT_EQ(celulas("93"), (QStringList { "", "", "", "1,0", "", "", "", "", "1,0", "", "", "1,0" }));
    EXPECT_EQ(celulas("94"), (QStringList { "", "", "", "", "1,0", "", "", "", "1,0", "", "", "1,0" }));
    EXPECT_EQ(celulas("95"), (QStringList { "", "", "", "", "", "1,0", "", "", "", "", "1,0", "1,0" }));

    // the demoted lot: its animals were slaughtered under its demoted
    // habilitation from the corral on, so the corral took none off it, as
    // the disqualified-carcasses report lists no corral line for it
    EXPECT_EQ(numero(lote.value("02").celulas.value(0)), total(kDia0, 7501, "R07_LOTE_7001002_CUR"));
    EXPECT_EQ(lote.value("02").celulas.value(0), "0,0");
    EXPECT_EQ(lote.value("02").celulas.value(8), lote.value("02").celulas.last()); // all of it MI

    // the summary adds every column; the legend names the habilitations
    const QStringList totais = dump.filter(QRegularExpression(" \"TOTAL\"$"));
    EXPECT_EQ(totais.size(), 2);
    double somaTotal = 0;
    for (const Linha& l : ls)
        somaTotal += numero(l.celulas.last());
    EXPECT_FALSE(
        dump.filter(QStringLiteral("\"%1\"").arg(QString::number(somaTotal, 'f', 1).replace('.', ','))).isEmpty());
    EXPECT_DOUBLE_EQ(somaTotal, total(kDia0, 7501, "ANIMAIS"));
    for (const char* t : { "\"Legenda\"", "\"MERCADO INTERNO\"", "\"UNIÃO EUROPEIA\"", "\"CHINA\"" })
        EXPECT_FALSE(dump.filter(QString::fromUtf8(t)).isEmpty()) << t;

    // one statement per query, whatever the lots and columns
    EXPECT_EQ(statements.filter(QRegularExpression("R101 Q_")).size(), 4) << statements.join("\n").toStdString();

    const QString pdf = printPdf(*f, QStringLiteral("r101-empresa1"));
    for (const char* t : { "Resumo Desclassificações Pistagem", "R101", "Linha Produção:", "7501 - ABATE BOVINOS",
             "Data do Abate:", "Animais", "Desclassificações", "Total por Habilitação", "Recebidos", "Sequestro",
             "Não Apreendidas", "Condenações", "Legenda", "Sigla", "Descrição", "0,5" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

TEST_F(ResumoDesclassificacoes, QuatorzeHabilitacoesTotalNoUltimoSlot)
{
    // eleven more habilitations for the halves of company 2's last day
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo)"
        " SELECT 7100 + k, 'H' || lpad(k::text, 2, '0'), 'HABILITAÇÃO ' || k, 'P', 10 + k, 1"
        "   FROM generate_series(1, 11) k;"
        "UPDATE vanto_pec.registro_abate SET procedencia_camara = 7101 + sequencia_abate % 11"
        " WHERE codigo_empresa = 2 AND data_abate = '%1' AND sequencia_abate % 2 = 0;")
                 .arg(testkit::kPlantDaysBase.toString(Qt::ISODate)));
    auto f = openForm(7502, testkit::kPlantDaysBase);
    takeTrace();
    button(*f, QStringLiteral("&Visualiza"))->click();
    const QStringList statements = takeTrace();
    const QStringList dump = f->lastDocument().dump();
    save(dump, "quatorze");
    const QList<Item> is = itens(dump);
    QStringList cabecalhos;
    for (int s = 1; s <= kSlots; ++s)
        cabecalhos << emSlot(is, s, 20, 46.5);
    EXPECT_EQ(cabecalhos.mid(8, 3), (QStringList { "MI", "CHN", "UE" }));
    EXPECT_EQ(cabecalhos.mid(11, 5), (QStringList { "H01", "H02", "H03", "H04", "H05" }));
    EXPECT_EQ(cabecalhos.mid(16), (QStringList { "OUTRAS", "TOTAL" }));
    for (const Linha& l : linhas(is, kSlots)) {
        double soma = 0;
        for (int s = 9; s < kSlots; ++s)
            soma += numero(l.celulas[s - 1]);
        EXPECT_DOUBLE_EQ(soma, numero(l.celulas.last())) << l.lote.toStdString();
        EXPECT_DOUBLE_EQ(numero(l.celulas.last()), numero(l.recebidos)) << l.lote.toStdString();
    }
    // the six habilitations left over are in "OUTRAS" and in the legend
    for (const char* t : { "\"H06\"", "\"H11\"", "\"HABILITAÇÃO 11\"" })
        EXPECT_FALSE(dump.filter(QString::fromUtf8(t)).isEmpty()) << t;
    EXPECT_EQ(statements.filter(QRegularExpression("R101 Q_")).size(), 4);
}

TEST(MatrixColumnsPlan, TotalLastAndTheRestAddedUp)
{
    QList<MatrixColumn> lista;
    for (int i = 1; i <= 8; ++i)
        lista << MatrixColumn { .heading = QString::number(i), .sigla = QString::number(i), .group = "M" };
    for (int i = 1; i <= 12; ++i)
        lista << MatrixColumn {
            .heading = QStringLiteral("P%1").arg(i), .sigla = QStringLiteral("P%1").arg(i), .group = "P"
        };
    lista << MatrixColumn { .heading = "TOTAL", .sigla = "TOTAL", .group = "P" };
    struct Caso {
        int habilitacoes;
        int colunas;
        QString penultima;
    };
    for (const Caso& c :
        { Caso { 0, 9, "8" }, Caso { 9, 18, "P9" }, Caso { 10, 18, "OUTRAS" }, Caso { 12, 18, "OUTRAS" } }) {
        QList<MatrixColumn> l = lista.mid(0, 8 + c.habilitacoes);
        l << lista.last();
        const QList<MatrixColumn> plano = planColumns(l);
        ASSERT_EQ(plano.size(), c.colunas) << c.habilitacoes;
        EXPECT_TRUE(plano.last().isTotal());
        EXPECT_EQ(plano[plano.size() - 2].heading, c.penultima) << c.habilitacoes;
        if (c.penultima == "OUTRAS") {
            EXPECT_EQ(plano[plano.size() - 2].siglas.size(), c.habilitacoes - 8);
        }
    }
}

} // namespace
