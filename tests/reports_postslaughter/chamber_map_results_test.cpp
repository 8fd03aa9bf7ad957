// The chamber maps that count by the record's result (versions 4, 5, 3 and
// the unnumbered one) on the plant days' line of their own: each chamber's
// carcasses conforming ('EX') and not are the plan's, the record without a
// result in none; version 5 counts halves; the summary puts a condemned
// 'EX' with the disqualified; version 3's legend stands under each chamber
// only when asked.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento2.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento3.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento4.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoSuinos.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV2.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV5.h"

#include "framework/search/TF_PesquisaMultiplaSelecao7.h"
#include "platform/ui/Prompter.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;

namespace {

using testkit::kDia1;

constexpr int kLinhaResultados = 7720;

// What a result-based map printed per chamber code: its header's count,
// its lines per conformity (when grouped by it) or all, the records' numbers
// listed, and its summary's three sums.
struct MapaPorResultado {
    QMap<QString, QString> itens; // "EX_3", "NAO_3", "LINHAS_3", "TOTAL_3", "HAB_3", "DESC_3"
    QStringList numeros; // every animal number printed in the lines
    QMap<QString, QString> tipoDe; // number -> "EX_<code>", "NAO_<code>" or "LINHAS_<code>"
};

QString codigo(const QString& numeroCamara)
{
    static const QMap<QString, QString> codigos { { "23", "3" }, { "27", "7" }, { "29", "79" } };
    return codigos.value(numeroCamara, numeroCamara);
}

MapaPorResultado mapa(const QStringList& linhas)
{
    static const QRegularExpression camaraRe(QStringLiteral("Câmara: \\| (\\d+) - "));
    static const QRegularExpression totalRe(QStringLiteral("na Câmara: \\| (\\d+)"));
    static const QRegularExpression numeroRe(QStringLiteral("(?:^|\\| )(10578\\d+)(?= \\||$)"));
    static const QRegularExpression resumoRe(QStringLiteral("^p\\d+: (\\d+) - .* \\| (\\d+) \\| (\\d+) \\| (\\d+)$"));
    MapaPorResultado out;
    QMap<QString, int> soma;
    QString camara, tipo = QStringLiteral("LINHAS");
    for (const QString& l : linhas) {
        if (const auto m = camaraRe.match(l); m.hasMatch()) {
            camara = codigo(m.captured(1));
            tipo = QStringLiteral("LINHAS");
        }
        if (const auto m = totalRe.match(l); m.hasMatch())
            out.itens.insert("TOTAL_" + camara, m.captured(1));
        if (l.endsWith(QStringLiteral(": Carcaças Conforme")))
            tipo = QStringLiteral("EX");
        if (l.endsWith(QStringLiteral(": Carcaças não Conforme")))
            tipo = QStringLiteral("NAO");
        for (auto it = numeroRe.globalMatch(l); it.hasNext();) {
            const QString numero = it.next().captured(1);
            out.numeros << numero;
            out.tipoDe.insert(numero, tipo + '_' + camara);
            soma[tipo + '_' + camara] += 1;
        }
        if (const auto m = resumoRe.match(l); m.hasMatch() && !l.contains("Câmara:")) {
            const QString c = codigo(m.captured(1));
            soma["DESC_" + c] += m.captured(3).toInt();
            soma["HAB_" + c] += m.captured(4).toInt();
        }
    }
    for (auto it = soma.begin(); it != soma.end(); ++it)
        if (it.value() != 0)
            out.itens.insert(it.key(), QString::number(it.value()));
    return out;
}

class MapaCamarasResultado : public PlantReportTest {
protected:
    // The plan's items R08R_<item>_<code>, as "<item>_<code>" -> count.
    QMap<QString, QString> plano(const QStringList& itens)
    {
        QMap<QString, QString> out;
        const QMap<QString, double> p = plannedItems(kDia1, kLinhaResultados, QStringLiteral("^R08R_"));
        for (auto it = p.begin(); it != p.end(); ++it)
            if (itens.contains(it.key().section('_', 1, 1)))
                out.insert(it.key().mid(5), QString::number(it.value()));
        return out;
    }
    // The printed items of those kinds.
    static QMap<QString, QString> so(const MapaPorResultado& m, const QStringList& itens)
    {
        QMap<QString, QString> out;
        for (auto it = m.itens.begin(); it != m.itens.end(); ++it)
            if (itens.contains(it.key().section('_', 0, 0)))
                out.insert(it.key(), it.value());
        return out;
    }
};

TEST_F(MapaCamarasResultado, Versao4ContaPorResultadoEOCondenadoComOsDesclassificados)
{
    auto f = openReport<TF_RMapeamentoCamaraResfriamento4>(kDia1, kLinhaResultados);
    previewDump(*f, QStringLiteral("r08-4"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    const MapaPorResultado m = mapa(linhas);
    const QString texto = linhas.join('\n');
    // the lines of each chamber: its conforming and not
    const QMap<QString, QString> p = plano({ "EX", "NAO" });
    QMap<QString, int> porCamara;
    for (auto it = p.begin(); it != p.end(); ++it)
        porCamara[it.key().section('_', 1)] += it.value().toInt();
    for (auto it = porCamara.begin(); it != porCamara.end(); ++it) {
        EXPECT_EQ(m.itens.value("LINHAS_" + it.key()), QString::number(it.value())) << texto.toStdString();
        EXPECT_EQ(m.itens.value("TOTAL_" + it.key()), QString::number(it.value())) << it.key().toStdString();
    }
    // the summary: a condemned 'EX' (7870031) with the disqualified
    EXPECT_EQ(so(m, { "HAB", "DESC" }), plano({ "HAB", "DESC" })) << texto.toStdString();
    EXPECT_EQ(m.itens.value("DESC_7"), QStringLiteral("3"));
    // no result: not listed; the untraced lot has no traceability class
    EXPECT_FALSE(m.numeros.contains("1057814"));
    EXPECT_FALSE(m.numeros.contains("1057821"));
    EXPECT_TRUE(m.numeros.contains("1057831"));
    // chambers 3 and 7 (79 holds only the untraced lot's record)
    EXPECT_EQ(grep(f->lastDocument().dump(), "\"Número de Carcaças na Câmara:\"").size(), 2);
    const QString pdf = printPdf(*f, "r08-4");
    EXPECT_TRUE(pdf.contains("Mapeamento de Câmaras de Resfriamento"));
    EXPECT_TRUE(pdf.contains("Vanto - Sistemas Corporativos"));
    EXPECT_TRUE(pdf.contains("UE - UNIÃO EUROPEIA"));
    EXPECT_TRUE(pdf.contains("Habilitadas p/"));
}

// Versions 5, the unnumbered and 3: the lines under their conformity, each
// as the plan counts; version 5 and the unnumbered count halves in the
// chamber's header.
TEST_F(MapaCamarasResultado, VersoesPorConformidade)
{
    struct Caso {
        std::function<std::unique_ptr<ReportForm>()> abre;
        const char* nome;
        int fator; // the header's count per record
        const char* legenda;
    };
    const Caso casos[] = {
        { [this] { return openReport<TF_RMapeamentoCamaraResfriamentoV5>(kDia1, kLinhaResultados); }, "r08-v5", 2,
            "Número de Meias Carcaças na Câmara:" },
        { [this] { return openReport<TF_RMapeamentoCamaraResfriamento>(kDia1, kLinhaResultados); }, "r08-sem-numero", 2,
            "Número de Meias Carcaças na Câmara:" },
        { [this] { return openReport<TF_RMapeamentoCamaraResfriamento3>(kDia1, kLinhaResultados); }, "r08-3", 1,
            "Número de Carcaças na Câmara:" },
    };
    const QMap<QString, QString> p = plano({ "EX", "NAO" });
    for (const Caso& c : casos) {
        auto f = c.abre();
        previewDump(*f, QString::fromLatin1(c.nome));
        const QStringList linhas = linhasImpressas(f->lastDocument());
        const MapaPorResultado m = mapa(linhas);
        EXPECT_EQ(so(m, { "EX", "NAO" }), p) << c.nome << '\n' << linhas.join('\n').toStdString();
        QMap<QString, int> porCamara;
        for (auto it = p.begin(); it != p.end(); ++it)
            porCamara[it.key().section('_', 1)] += it.value().toInt();
        for (auto it = porCamara.begin(); it != porCamara.end(); ++it)
            EXPECT_EQ(m.itens.value("TOTAL_" + it.key()), QString::number(c.fator * it.value())) << c.nome;
        EXPECT_EQ(grep(f->lastDocument().dump(), QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.legenda))).size(),
            porCamara.size())
            << c.nome;
        EXPECT_FALSE(m.numeros.contains("1057814")) << c.nome;
        EXPECT_EQ(so(m, { "HAB", "DESC" }), plano({ "HAB", "DESC" })) << c.nome;
    }
}

TEST_F(MapaCamarasResultado, Versao3LegendaPorCamaraSoQuandoMarcada)
{
    auto f = openReport<TF_RMapeamentoCamaraResfriamento3>(kDia1, kLinhaResultados);
    const auto legendas = [&] { return grep(previewDump(*f), "L \"Legenda\"$").size(); };
    const qsizetype so = legendas();
    EXPECT_EQ(so, 1);
    setFilter(*f, QStringLiteral("chkExibirLegendaPorCamara"), true);
    const qsizetype camaras = grep(f->lastDocument().dump(), "T 8.35,[0-9.]+ L \"Câmara:\"$").size();
    EXPECT_EQ(legendas(), 1 + camaras);
    EXPECT_TRUE(printPdf(*f, "r08-3-legenda").contains("Exibir Legenda por Câmara:"));
}

// The origin filter: only the chosen origins' records, only the chosen
// chambers, both echoed in the header.
TEST_F(MapaCamarasResultado, ProcedenciaECamaraFiltram)
{
    auto f = openReport<TF_RMapeamentoCamaraResfriamento2>(kDia1, kLinhaResultados);
    const auto numeros = [&] {
        previewDump(*f);
        QStringList n = mapa(linhasImpressas(f->lastDocument())).numeros;
        n.sort();
        return n;
    };
    EXPECT_EQ(numeros(), (QStringList { "1057811", "1057812", "1057813", "1057831", "1057832", "1057833" }));
    setFilter(*f, QStringLiteral("edtDestinos"), QStringLiteral("CHN"));
    EXPECT_EQ(numeros(), (QStringList { "1057831", "1057832", "1057833" }));
    setFilter(*f, QStringLiteral("edtCamara"), QStringLiteral("7"));
    EXPECT_EQ(numeros(), (QStringList { "1057831", "1057832" }));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_EQ(linhasCom(linhas, { "Câmara: | 23 - " }).size(), 0);
    const QString pdf = printPdf(*f, "r08-2-filtros");
    EXPECT_TRUE(pdf.contains("Procedência:")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("CHN"));
    EXPECT_TRUE(pdf.contains("Mapeamento de Câmaras de Resfriamento"));
    // a summary of chamber 7 only, its two records disqualified (one
    // condemned 'EX')
    EXPECT_EQ(so(mapa(linhas), { "HAB", "DESC" }), (QMap<QString, QString> { { "DESC_7", "2" } }));
}

// The origin form's two pickers, opened as the user opens them (F3 in the
// memo, or its search button): each offers what is not chosen yet (the
// origins by sigla; the active chilling chambers of the line's company,
// the one never opened among them), the ticked codes land in the memo, a
// cancelled search leaves it as it was, and the report filters by them.
TEST_F(MapaCamarasResultado, PesquisasDeProcedenciaECamara)
{
    auto f = openReport<TF_RMapeamentoCamaraResfriamento2>(kDia1, kLinhaResultados);
    auto* procedencia = f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"));
    auto* camara = f->findChild<QPlainTextEdit*>(QStringLiteral("edtCamara"));
    ASSERT_TRUE(procedencia && camara);
    // A picker's answer: the codes it offered, then the rows of `marcar`
    // ticked and OK (or cancel when `marcar` is empty).
    QStringList oferecidos;
    const auto responde = [&](const QStringList& marcar) -> Driver {
        return [&oferecidos, marcar](QDialog& d) {
            QAbstractItemModel* m
                = static_cast<framework::TF_PesquisaMultiplaSelecao7&>(d).cxGrid1DBTableView1->model();
            oferecidos.clear();
            for (int r = 0; r < m->rowCount(); ++r) {
                oferecidos << m->index(r, 1).data().toString();
                if (marcar.contains(oferecidos.last()))
                    m->setData(m->index(r, 0), Qt::Checked, Qt::CheckStateRole);
            }
            d.done(marcar.isEmpty() ? ui::mrCancel : ui::mrOk);
        };
    };
    const QStringList origens = db.adminValue("SELECT string_agg(sigla, ',' ORDER BY sigla)"
                                              "  FROM vanto_pec.destino_abate WHERE tipo_destino = 'P'")
                                    .split(',');
    ASSERT_TRUE(origens.contains(QStringLiteral("CHN")));

    drive({ responde({ QStringLiteral("CHN") }) });
    procedencia->setFocus();
    QTest::keyClick(procedencia, Qt::Key_F3);
    settle();
    EXPECT_EQ(oferecidos, origens);
    EXPECT_EQ(procedencia->toPlainText(), QStringLiteral("CHN"));

    // chosen already: not offered again; cancelled: the memo unchanged
    drive({ responde({}) });
    f->findChild<QToolButton*>(QStringLiteral("b_pesquisaDestino"))->click();
    settle();
    QStringList semChn = origens;
    semChn.removeAll(QStringLiteral("CHN"));
    EXPECT_EQ(oferecidos, semChn);
    EXPECT_EQ(procedencia->toPlainText(), QStringLiteral("CHN"));

    drive({ responde({ QStringLiteral("7") }) });
    f->findChild<QToolButton*>(QStringLiteral("btnCamara"))->click();
    settle();
    EXPECT_EQ(oferecidos, (QStringList { "3", "7", "79" }));
    EXPECT_EQ(camara->toPlainText(), QStringLiteral("7"));

    previewDump(*f, QStringLiteral("r08-2-pesquisas"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    QStringList numeros = mapa(linhas).numeros;
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList { "1057831", "1057832" })) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "Câmara: | 23 - " }).size(), 0);
    EXPECT_FALSE(linhasCom(linhas, { "Procedência:", "CHN" }).isEmpty()) << linhas.join('\n').toStdString();

    // F3 in the chamber memo: chamber 7 no longer offered; a second code
    // ticked goes on a line of its own and widens the filter
    drive({ responde({ QStringLiteral("3") }) });
    camara->setFocus();
    QTest::keyClick(camara, Qt::Key_F3);
    settle();
    EXPECT_EQ(oferecidos, (QStringList { "3", "79" }));
    EXPECT_EQ(camara->toPlainText(), QStringLiteral("7\n3"));
    numeros = mapa(visualiza(*f)).numeros;
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList { "1057831", "1057832", "1057833" }));
}

// The pork map by lot and destination: record 7870013, not conforming,
// whose half B went to rendering (MEIA GRAXARIA), stands under that
// typification in its lot's lines and in the summary alike; "por Lote"
// prints the lots with their "TOTAL:".
TEST_F(MapaCamarasResultado, SuinosPorLoteEDestino)
{
    auto f = openReport<TF_RMapeamentoCamaraResfriamentoSuinos>(kDia1, kLinhaResultados);
    const QString seq = db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate"
                                      " WHERE id_registro_abate = 7870013");
    previewDump(*f, QStringLiteral("r08-suinos"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    const QString texto = linhas.join('\n');
    // the line under its typification's title
    QString destino;
    QStringList porDestino;
    static const QRegularExpression linha(QStringLiteral("^p\\d+: \\d+ \\| (\\d+) \\|"));
    for (const QString& l : linhas) {
        if (l.contains(QStringLiteral("Destino: | ")))
            destino = l.section(QStringLiteral("Destino: | "), 1).section(QStringLiteral(" |"), 0, 0);
        for (auto it = QRegularExpression(QStringLiteral("(?:^p\\d+: |\\| )\\d+ \\| (\\d+) \\| UE\\b")).globalMatch(l);
             it.hasNext();)
            if (it.next().captured(1) == seq)
                porDestino << destino;
    }
    EXPECT_EQ(porDestino, QStringList { QStringLiteral("MEIA GRAXARIA") }) << texto.toStdString();
    EXPECT_GT(linhasCom(linhas, { "Total Lote:" }).size(), 0);
    EXPECT_GT(linhasCom(linhas, { "Total Destino:" }).size(), 0);
    // the summary: chamber 7's UE row under MEIA GRAXARIA, disqualified
    const QStringList resumo = linhasCom(linhas, { "27 - H7 CÂMARA SETE | MEIA GRAXARIA | UE" });
    ASSERT_EQ(resumo.size(), 1) << texto.toStdString();
    EXPECT_TRUE(resumo[0].endsWith(QStringLiteral("| 1 | 1 | 0"))) << resumo[0].toStdString();

    setFilter(*f, QStringLiteral("rbPorLote"), true);
    previewDump(*f, QStringLiteral("r08-suinos-lote"));
    const QStringList porLote = linhasImpressas(f->lastDocument());
    EXPECT_GT(linhasCom(porLote, { "TOTAL:" }).size(), 0);
    EXPECT_EQ(linhasCom(porLote, { "Destino:" }).size(), 0);
    EXPECT_EQ(linhasCom(porLote, { "MEIA GRAXARIA" }).size(), 0);
}

// The untraced-lot version: the opened chambers only; an untraced lot's 'NR'
// conforms, its status white; the summary's three counts are the plan's.
TEST_F(MapaCamarasResultado, LotesNaoRastreados)
{
    auto f = openReport<TF_RMapeamentoCamaraResfriamentoV2>(kDia1, kLinhaResultados);
    const QStringList dump = previewDump(*f, QStringLiteral("r08-v2"));
    const QStringList linhas = linhasImpressas(f->lastDocument());
    EXPECT_EQ(grep(dump, "SEM ABERTURA").size(), 0);
    EXPECT_EQ(grep(dump, "\"R08\"").size(), 0);
    const MapaPorResultado m = mapa(linhas);
    EXPECT_EQ(m.tipoDe.value("1057821"), QStringLiteral("EX_7")) << linhas.join('\n').toStdString();
    EXPECT_EQ(m.tipoDe.value("1057831"), QStringLiteral("EX_7"));
    EXPECT_EQ(m.tipoDe.value("1057813"), QStringLiteral("NAO_7"));
    EXPECT_FALSE(m.numeros.contains("1057814"));
    for (const report::Page& p : f->lastDocument().pages)
        for (const report::PageItem& it : p.items)
            if (it.kind == report::PageItem::Text && it.text == QStringLiteral("NR")) {
                EXPECT_NE(it.color, QColor(Qt::white));
            }
    // "Total", "Não Rastreados", "Não Exportável", "Rastreados" per chamber
    static const QRegularExpression resumoRe(
        QStringLiteral("^p\\d+: (\\d+) - [^|]* \\| (\\d+) \\| (\\d+) \\| (\\d+) \\| (\\d+)$"));
    QMap<QString, QString> impresso;
    for (const QString& l : linhas)
        if (const auto r = resumoRe.match(l); r.hasMatch()) {
            const QString c = codigo(r.captured(1));
            for (const auto& [item, n] : { std::pair { "NAO_RASTREADOS_", 3 }, std::pair { "NAO_EXPORTAVEL_", 4 },
                     std::pair { "RASTREADOS_", 5 } })
                if (r.captured(n) != QStringLiteral("0"))
                    impresso.insert(QString::fromLatin1(item) + c, r.captured(n));
        }
    QMap<QString, QString> planejado;
    const QMap<QString, double> p = plannedItems(kDia1, kLinhaResultados, QStringLiteral("^R08U_"));
    for (auto it = p.begin(); it != p.end(); ++it)
        planejado.insert(it.key().mid(5), QString::number(it.value()));
    EXPECT_EQ(impresso, planejado) << linhas.join('\n').toStdString();
    const QString pdf = printPdf(*f, "r08-v2");
    EXPECT_TRUE(pdf.contains("Não Rastreados"));
    EXPECT_TRUE(pdf.contains("Emissão:"));
}

} // namespace
