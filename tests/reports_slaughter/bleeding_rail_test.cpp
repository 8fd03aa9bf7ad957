// The bleeding-rail report on the plant days, driven as its user does:
// line, date, situation and options by their names, "&Visualiza" to the
// page model, "&Imprime" to a PDF read back as text.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaV6.h"
#include "testkit/PlantDays.h"

#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
constexpr double kMargem = 6.35;

struct Item {
    int page = 0;
    double x = 0, y = 0;
    QString text;
};

// The text items of a dump, in page order.
QList<Item> textos(const QStringList& dump)
{
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([0-9.]+),([0-9.]+) [LCR] \"(.*)\"( clip .*)?$"));
    QList<Item> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (m.hasMatch())
            out << Item { m.captured(1).toInt(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4) };
    }
    return out;
}

// The text on the same line as `at`, starting dx mm to its right.
QString ao_lado(const QList<Item>& items, const Item& at, double dx)
{
    for (const Item& i : items)
        if (i.page == at.page && qAbs(i.y - at.y) < 0.05 && qAbs(i.x - (at.x + dx)) < 0.05)
            return i.text;
    return QStringLiteral("<nada>");
}

// What each lot prints: its totals and its legends ({code: quantity}).
struct Lote {
    QString conforme, naoConforme;
    QMap<QString, int> habilitacoes, motivos;
    bool temMotivos = false;
};

QMap<int, Lote> lotes(const QStringList& dump)
{
    const QList<Item> items = textos(dump);
    QMap<int, Lote> out;
    int lote = -1;
    QMap<QString, int>* legenda = nullptr;
    for (const Item& i : items) {
        if (qAbs(i.x - kMargem) < 0.05 && i.text == QStringLiteral("Lote:")) {
            lote = ao_lado(items, i, 12).toInt();
            legenda = nullptr;
        } else if (i.text == QStringLiteral("Total Conforme:")) {
            out[lote].conforme = ao_lado(items, i, 32);
        } else if (i.text == QStringLiteral("Total Não Conforme:")) {
            out[lote].naoConforme = ao_lado(items, i, 38);
        } else if (qAbs(i.x - kMargem) < 0.05 && i.text == QStringLiteral("Habilitações")) {
            legenda = &out[lote].habilitacoes;
        } else if (qAbs(i.x - kMargem) < 0.05 && i.text == QStringLiteral("Motivo Desclassificação")) {
            legenda = &out[lote].motivos;
            out[lote].temMotivos = true;
        } else if (legenda && qAbs(i.x - kMargem) < 0.05 && i.text != QStringLiteral("Código")) {
            (*legenda)[i.text] = ao_lado(items, i, 102).toInt();
        } else if (i.text == QStringLiteral("Total")) {
            legenda = nullptr;
        }
    }
    return out;
}

class CalhaSangria : public PlantReportTest {
protected:
    std::unique_ptr<TF_RPistagem_CalhaSangriaV6> openForm(int linha, const QDate& dia)
    {
        auto f = openReport<TF_RPistagem_CalhaSangriaV6>(dia, linha);
        // the date left: the lots of the line's company on that day
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), dia);
        return f;
    }
    void situacao(TF_RPistagem_CalhaSangriaV6& f, const QString& texto)
    {
        setFilter(f, QStringLiteral("rgSituacao"), texto);
    }
    QStringList visualiza(TF_RPistagem_CalhaSangriaV6& f) { return previewDump(f); }
    QString total(const QDate& dia, int linha, const QString& item)
    {
        return QString::number(plannedTotal(dia, linha, item), 'f', 0);
    }
    // What the plan holds for each lot of a line and day under a prefix
    // ("R03_HAB_LOTE_", "R03_MOT_LOTE_"): {lot: {code: quantity}}.
    QMap<int, QMap<QString, int>> planejado(const QDate& dia, int linha, const QString& prefixo)
    {
        const QString sql = QStringLiteral("SELECT string_agg(substr(item, %1) || '|' || valor, ';')"
                                           "  FROM dias_planta.totais"
                                           " WHERE data = '%2' AND id_linha_producao = %3 AND item LIKE '%4%'")
                                .arg(prefixo.size() + 1)
                                .arg(dia.toString(Qt::ISODate))
                                .arg(linha)
                                .arg(QString(prefixo).replace('_', QStringLiteral("\\_")));
        QMap<int, QMap<QString, int>> out;
        for (const QString& par : db.adminValue(sql).split(';', Qt::SkipEmptyParts)) {
            const QString lote = par.section('|', 0, 0);
            out[lote.section('_', 0, 0).toInt()][lote.section('_', 1)] = par.section('|', 1).toInt();
        }
        return out;
    }
};

TEST_F(CalhaSangria, TotaisDosLotesEResumoSaoOsDoPlano)
{
    auto f = openForm(7501, kDia0);
    const QStringList dump = previewDump(*f, QStringLiteral("r03-dump"));
    const QMap<int, Lote> impressos = lotes(dump);
    const int nLotes = db.adminValue(QStringLiteral("SELECT count(*) FROM dias_planta.totais WHERE data = '%1'"
                                                    " AND id_linha_producao = 7501 AND item LIKE 'R03%LOTE%'")
                                         .arg(kDia0.toString(Qt::ISODate)))
                           .toInt();
    ASSERT_GT(nLotes, 0);
    // every planned lot printed, each with its planned totals and legends
    const QMap<int, QMap<QString, int>> habilitacoes = planejado(kDia0, 7501, "R03_HAB_LOTE_");
    const QMap<int, QMap<QString, int>> motivos = planejado(kDia0, 7501, "R03_MOT_LOTE_");
    EXPECT_EQ(impressos.keys(), habilitacoes.keys());
    for (auto it = impressos.constBegin(); it != impressos.constEnd(); ++it) {
        const QString lote = QString::number(it.key());
        SCOPED_TRACE(lote.toStdString());
        EXPECT_EQ(it->conforme, total(kDia0, 7501, "R03_CONFORME_LOTE_" + lote));
        EXPECT_EQ(it->naoConforme, total(kDia0, 7501, "R03_NAO_CONFORME_LOTE_" + lote));
        EXPECT_EQ(it->habilitacoes, habilitacoes.value(it.key()));
        EXPECT_EQ(it->motivos, motivos.value(it.key()));
    }
    // lot 1's order came in two receptions: its animals count once
    EXPECT_TRUE(impressos.contains(1));
    const QList<Item> items = textos(dump);
    QString conforme, naoConforme, geral;
    for (const Item& i : items) {
        if (i.text == QStringLiteral("Conforme") && qAbs(i.x - kMargem) < 0.05)
            conforme = ao_lado(items, i, 25);
        if (i.text == QStringLiteral("Não Conforme") && qAbs(i.x - kMargem - 50) < 0.05)
            naoConforme = ao_lado(items, i, 25);
        if (i.text == QStringLiteral("Total") && qAbs(i.x - kMargem - 100) < 0.05)
            geral = ao_lado(items, i, 25);
    }
    EXPECT_EQ(conforme, total(kDia0, 7501, "R03_CONFORME"));
    EXPECT_EQ(naoConforme, total(kDia0, 7501, "R03_NAO_CONFORME"));
    EXPECT_EQ(geral.toInt(), conforme.toInt() + naoConforme.toInt());

    // "Conforme": only the conforming animals are counted, the other total
    // prints 0
    situacao(*f, "Conforme");
    const QMap<int, Lote> conformes = lotes(visualiza(*f));
    for (auto it = conformes.constBegin(); it != conformes.constEnd(); ++it) {
        EXPECT_EQ(it->conforme, total(kDia0, 7501, "R03_CONFORME_LOTE_" + QString::number(it.key())));
        EXPECT_EQ(it->naoConforme, "0");
        EXPECT_FALSE(it->temMotivos);
    }
    const QList<Item> resumo = textos(f->lastDocument().dump());
    for (const Item& i : resumo)
        if (i.text == QStringLiteral("Não Conforme") && qAbs(i.x - kMargem - 50) < 0.05) {
            EXPECT_EQ(ao_lado(resumo, i, 25), "0");
        }

    // header, code, signatures on request; company 1 prints the emission date
    setFilter(*f, QStringLiteral("chkExibirAssinatura"), true);
    situacao(*f, "Todas");
    const QString pdf = printPdf(*f, QStringLiteral("r03-empresa1"));
    for (const char* texto : { "Monitoramento - Calha de Sangria", "R03", "ABATE BOVINOS",
             "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS", "Total Não Conforme:", "Inspetor da Pistagem",
             "Supervisor da Pistagem", "Emissão:", "< Todas >", "< Todos >" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(CalhaSangria, LegendaDeMotivosDeCadaLoteSaoSuasLinhasDaCalha)
{
    // company 2 reads every band: its planted animal has seven reasons
    // whose text passes 40 characters
    auto f = openForm(7502, kDia0);
    QMap<int, Lote> impressos = lotes(visualiza(*f));
    QMap<int, QMap<QString, int>> esperados = planejado(kDia0, 7502, "R03_MOT_LOTE_");
    ASSERT_TRUE(esperados.value(1).contains("100006"));
    for (auto it = impressos.constBegin(); it != impressos.constEnd(); ++it) {
        EXPECT_EQ(it->motivos, esperados.value(it.key())) << it.key();
        EXPECT_EQ(it->habilitacoes, planejado(kDia0, 7502, "R03_HAB_LOTE_").value(it.key())) << it.key();
        // a lot with no reason at the rail prints no reasons legend, its
        // habilitations all the same
        EXPECT_EQ(it->temMotivos, esperados.contains(it.key())) << it.key();
        EXPECT_FALSE(it->habilitacoes.isEmpty());
    }
    EXPECT_FALSE(impressos.value(1).motivos.contains("10")); // no code cut in half
    int semMotivos = 0;
    for (const Lote& l : impressos)
        semMotivos += l.temMotivos ? 0 : 1;
    EXPECT_GT(semMotivos, 0); // the day has an all-conforming lot

    // company 1 reads half A and the whole carcass: 7010009's reason on
    // half B only counts nowhere
    f = openForm(7501, kDia0);
    impressos = lotes(visualiza(*f));
    esperados = planejado(kDia0, 7501, "R03_MOT_LOTE_");
    for (auto it = impressos.constBegin(); it != impressos.constEnd(); ++it)
        EXPECT_EQ(it->motivos, esperados.value(it.key())) << it.key();
    const QString semB = db.adminValue("SELECT count(*) FROM vanto_pec.historico_anomalia"
                                       " WHERE id_registro_abate = 7010009 AND ponto_controle = 'CAL'");
    EXPECT_EQ(semB, "1");
}

TEST_F(CalhaSangria, SemRacaAsColunasAndamUmaCaixa)
{
    auto f = openForm(7501, kDia0);
    auto posicao = [](const QStringList& dump, const QString& texto) {
        for (const Item& i : textos(dump))
            if (i.text == texto && i.x > kMargem + 100)
                return i.x - kMargem;
        return -1.0;
    };
    QStringList dump = visualiza(*f);
    EXPECT_NEAR(posicao(dump, "Raça"), 138.6, 0.1);
    EXPECT_NEAR(posicao(dump, "Habilitação"), 165.9, 0.1);
    EXPECT_NEAR(posicao(dump, "Motivo Desclassificação"), 193.1, 0.1);

    setFilter(*f, QStringLiteral("chkExibeRaca"), false);
    dump = visualiza(*f);
    EXPECT_EQ(posicao(dump, "Raça"), -1.0);
    EXPECT_EQ(dump.filter("\"NELORE\"").size(), 0);
    EXPECT_NEAR(posicao(dump, "Habilitação"), 138.6, 0.1);
    EXPECT_NEAR(posicao(dump, "Motivo Desclassificação"), 165.9, 0.1);
    // the reasons' box runs to the last rule
    static const QRegularExpression caixa(QStringLiteral("^p1 R ([0-9.]+),[0-9.]+ ([0-9.]+),[0-9.]+$"));
    bool achou = false;
    for (const QString& l : dump) {
        const auto m = caixa.match(l);
        if (m.hasMatch() && qAbs(m.captured(1).toDouble() - kMargem - 165.87) < 0.1) {
            EXPECT_NEAR(m.captured(1).toDouble() - kMargem + m.captured(2).toDouble(), 283.9 + 0.2667, 0.1);
            achou = true;
        }
    }
    EXPECT_TRUE(achou);
}

} // namespace
