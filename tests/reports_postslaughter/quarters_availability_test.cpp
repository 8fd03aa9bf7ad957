// The quarters' availability on the plant days' own line 7321 (slaughtered
// on the second day, quartered on the last, the base date), driven as its
// user does: each chamber's and lot's printed pieces compared with the
// pieces the plan has on hand at the end of the base date.
#include "testkit/reports/PlantReportTest.h"

#include "platform/db/Query.h"
#include "reports/common/ReportSql.h"
#include "reports/postslaughter/quarters_availability/TF_RDisponibilidadeQuartos.h"
#include "shell/TGlobal_Library.h"
#include "testkit/PlantDays.h"

#include <QRegularExpression>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;
using testkit::kDia2;

constexpr int kLinhaDisponibilidade = 7321;

// The printed lines of the chambers' pages: per chamber number and lot, the
// pieces of each type summed over the lines, the lines, and what the lot's
// "TOTAL:" says; the box numbers printed; the chambers with a page.
struct Impresso {
    QMap<QString, double> celulas; // "R120_22_93_TRASEIRO" ... as the plan names them
    QMap<QString, QString> totais; // "22_93" -> "count|traseiro|dianteiro|pa"
    QStringList textos;
    QStringList camaras;
};

Impresso impresso(const pistagem::report::Document& doc)
{
    // the columns' left edges (body 6.35 mm in)
    static const QList<QPair<double, QString>> colunas { { 6.35, "LOTE" }, { 20.35, "SEQ" }, { 34.35, "BANDA" },
        { 94.35, "TRASEIRO" }, { 110.35, "DIANTEIRO" }, { 126.35, "PA" } };
    static const QRegularExpression camaraRe(QStringLiteral("^(\\d+) - "));
    Impresso out;
    QString camara;
    for (const report::Page& p : doc.pages) {
        QMap<long, QMap<QString, QString>> porAltura;
        QMap<long, QStringList> linhas;
        for (const report::PageItem& it : p.items) {
            if (it.kind != report::PageItem::Text || it.text.trimmed().isEmpty())
                continue;
            const long y = std::lround(it.rect.top() * 2);
            linhas[y] << it.text;
            out.textos << it.text;
            for (const auto& [x, nome] : colunas)
                if (qAbs(it.rect.left() - x) < 0.01)
                    porAltura[y].insert(nome, it.text);
        }
        for (auto it = linhas.constBegin(); it != linhas.constEnd(); ++it) {
            const QStringList& t = it.value();
            for (qsizetype i = 0; i + 1 < t.size(); ++i)
                if (t[i] == QStringLiteral("Câmara:") && camaraRe.match(t[i + 1]).hasMatch()) {
                    camara = camaraRe.match(t[i + 1]).captured(1);
                    out.camaras << camara;
                }
            const QMap<QString, QString> c = porAltura.value(it.key());
            static const QRegularExpression banda(QStringLiteral("^(A|B|AB)$"));
            if (banda.match(c.value("BANDA")).hasMatch()) {
                const QString chave = QStringLiteral("R120_%1_%2_").arg(camara, c.value("LOTE"));
                out.celulas[chave + "LINHAS"] += 1;
                for (const char* peca : { "TRASEIRO", "DIANTEIRO", "PA" })
                    out.celulas[chave + peca] += c.value(peca).toDouble();
            } else if (c.value("LOTE") == QLatin1String("TOTAL:")) {
                out.totais.insert(camara + "_lote",
                    c.value("SEQ") + '|' + c.value("TRASEIRO") + '|' + c.value("DIANTEIRO") + '|' + c.value("PA"));
            }
        }
    }
    // as the plan, which holds no cell of 0
    for (auto it = out.celulas.begin(); it != out.celulas.end();)
        it = it.value() == 0 ? out.celulas.erase(it) : std::next(it);
    return out;
}

class DisponibilidadeQuartos : public PlantReportTest {
protected:
    std::unique_ptr<TF_RDisponibilidadeQuartos> openForm()
    {
        auto f = openReport<TF_RDisponibilidadeQuartos>(kDia1, kLinhaDisponibilidade);
        setFilter(*f, QStringLiteral("edtDataBase"), kDia2);
        return f;
    }
    QMap<QString, double> plano() { return plannedItems(kDia1, kLinhaDisponibilidade, QStringLiteral("^R120_")); }
};

// Per chamber and lot the pieces printed are the plan's pieces on hand at
// the end of the base date: the quarters that left at 10:00 and at
// 23:59:59.5 of that date are out, the one leaving the day after is in; a
// quarter of no band counts once; a chamber opened twice prints one page
// (its latest closing); a chamber emptied before the base date still has
// its page, bare.
TEST_F(DisponibilidadeQuartos, PecasPorCamaraELoteConferemComOPlano)
{
    auto f = openForm();
    previewDump(*f, QStringLiteral("r120-pecas"));
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const Impresso p = impresso(f->lastDocument());
    EXPECT_EQ(p.celulas, plano());
    EXPECT_EQ(p.camaras, (QStringList { "22", "23", "24" }));
    EXPECT_TRUE(p.textos.contains(kDia1.toString("dd/MM/yyyy") + " 21:00:00"));
    EXPECT_FALSE(p.textos.contains(kDia1.toString("dd/MM/yyyy") + " 18:00:00"));
    // the lot's "TOTAL:": its lines, then its pieces
    EXPECT_EQ(p.totais.value("22_lote"), "3|3|3|1");
    // the summary adds up every piece on hand, per chamber
    double pecas = 0;
    const QMap<QString, double> plan = plano();
    for (auto it = plan.constBegin(); it != plan.constEnd(); ++it)
        if (!it.key().endsWith(QLatin1String("_LINHAS")))
            pecas += it.value();
    const QStringList linhas = linhasImpressas(f->lastDocument());
    const QStringList total = linhasCom(linhas, { "Total" });
    ASSERT_FALSE(total.isEmpty());
    EXPECT_TRUE(total.last().contains(QStringLiteral("| %1 |").arg(pecas))) << total.last().toStdString();
    EXPECT_EQ(linhasCom(linhas, { "7322 - CÂMARA H3 22" }).size(), 2) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "7324 - CÂMARA H3 24" }).size(), 0);

    // box numbers instead of pieces; "TOTAL:" still counts pieces
    setFilter(*f, QStringLiteral("chkImprimirNumeroEtiqueta"), true);
    previewDump(*f, QStringLiteral("r120-etiquetas"));
    const Impresso e = impresso(f->lastDocument());
    for (const char* caixa : { "7831101", "7831105", "7831203", "7831204", "7831301" })
        EXPECT_TRUE(e.textos.contains(caixa)) << caixa;
    for (const char* caixa : { "7831201", "7831202", "7831106", "7831501" })
        EXPECT_FALSE(e.textos.contains(caixa)) << caixa;
    EXPECT_EQ(e.totais.value("22_lote"), "3|3|3|1");
}

// "Traseiro" and "Dianteiro": the header names them, key 6 holds 1 and 3,
// no "ponta de agulha" is counted; the filter with no piece ticked stops
// with its message; the summary keeps to the chosen chambers.
TEST_F(DisponibilidadeQuartos, FiltroTipoPecaECamaras)
{
    auto f = openForm();
    setFilter(*f, QStringLiteral("cbFiltroTipoPeca"), true);
    setFilter(*f, QStringLiteral("cbTraseiro"), true);
    setFilter(*f, QStringLiteral("cbDianteiro"), true);
    takeTrace();
    const QStringList dump = previewDump(*f, QStringLiteral("r120-tipo-peca"));
    const QStringList trace = takeTrace();
    // on every page's header
    const qsizetype paginas = f->lastDocument().pages.size();
    EXPECT_EQ(grep(dump, " L \"Tipo Peça:\"$").size(), paginas);
    EXPECT_EQ(grep(dump, " L \" Traseiro /  Dianteiro\"$").size(), paginas);
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 6 ORDER BY 1"));
    q.open();
    report::MemoryRows chave6 = readRows(q);
    QStringList numeros;
    for (chave6.first(); !chave6.eof(); chave6.next())
        numeros << chave6.value(0).toString();
    EXPECT_EQ(numeros, (QStringList { "1", "3" }));
    const Impresso p = impresso(f->lastDocument());
    QMap<QString, double> semPa = plano();
    semPa.remove("R120_22_93_PA");
    EXPECT_EQ(p.celulas, semPa);
    // values bound, never pasted
    EXPECT_EQ(trace.filter(QString::number(kLinhaDisponibilidade)).size(), 0);
    EXPECT_EQ(trace.filter(kDia1.toString(Qt::ISODate)).size(), 0);
    EXPECT_EQ(trace.filter(kDia2.addDays(1).toString(Qt::ISODate)).size(), 0);

    // "Filtrar Tipo Peça" ticked again unticks the three
    setFilter(*f, QStringLiteral("cbFiltroTipoPeca"), false);
    setFilter(*f, QStringLiteral("cbFiltroTipoPeca"), true);
    button(*f, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.last(),
        QStringLiteral("Ao marcar \"Filtrar Tipo Peça\", é obrigatório marcarao menos uma das opções: Traseiro, "
                       "Ponta de Agulha ou Dianteiro."));

    setFilter(*f, QStringLiteral("cbFiltroTipoPeca"), false);
    setFilter(*f, QStringLiteral("edtCamara"), QStringLiteral("7322"));
    previewDump(*f, QStringLiteral("r120-camara"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_GT(linhasCom(linhas, { "7322 - CÂMARA H3 22" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "7323 - CÂMARA H3 23" }).size(), 0);
    EXPECT_EQ(impresso(f->lastDocument()).camaras, QStringList { "22" });
}

} // namespace
