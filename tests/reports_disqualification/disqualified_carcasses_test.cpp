// The disqualified-carcasses report (R07) and its first versions on the
// plant days, driven as its user does: the line, the date and the lot memo
// by their names, "&Visualiza" to the page model, "&Imprime" to a PDF.
#include "testkit/reports/PlantReportTest.h"

#include "framework/search/TF_PesquisaMultiplaSelecao7.h"
#include "platform/ui/Prompter.h"
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadas.h"
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV2.h"
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV6.h"
#include "testkit/PlantDays.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;

// A text of the page model with its place.
struct Texto {
    int page;
    double x, y;
    QString text;
};

// The texts of the dump in reading order (page, then top, then left).
QList<Texto> textos(const QStringList& dump)
{
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([0-9.]+),([0-9.]+) \\w \"(.*)\""));
    QList<Texto> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (m.hasMatch())
            out << Texto { m.captured(1).toInt(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4) };
    }
    std::stable_sort(out.begin(), out.end(), [](const Texto& a, const Texto& b) {
        return a.page != b.page ? a.page < b.page : (qAbs(a.y - b.y) > 0.01 ? a.y < b.y : a.x < b.x);
    });
    return out;
}

QString decimal(double v)
{
    return QString::number(v, 'f', 1).replace('.', ',');
}

const QHash<QString, QString> kPontos { { "Desclassificados CURRAL", "CUR" },
    { "Desclassificados CALHA DE SANGRIA", "CAL" }, { "Desclassificados CRONOLOGIA", "CRO" },
    { "Desclassificados DIF", "DIF" }, { "Desclassificados CLASSIFICAÇÃO FINAL", "FIN" } };

class CarcacasDesclassificadas : public FrameTest {
protected:
    void loadData() override { testkit::loadPlantDays(db); }
    QString company() const override { return QStringLiteral("1"); }

    template <class Form> std::unique_ptr<Form> openForm(int linha, const QDate& dia)
    {
        return openReport<Form>(dia, linha);
    }
    QString print(ReportForm& f, const QString& name) { return printPdf(f, "r07-" + name); }
    double total(const QDate& dia, int linha, const QString& item) { return plannedTotalLike(dia, linha, item); }
    static void save(const QStringList& dump, const QString& name)
    {
        QFile out(outputDir() + QStringLiteral("/r07-%1.txt").arg(name));
        out.open(QIODevice::WriteOnly);
        out.write(dump.join('\n').toUtf8());
    }
};

// Walks the page model: the lot and point each SISBOV is listed under, and
// every printed figure as the plan names it: the footers' totals per lot
// and point ("R07_LOTE_<lot id>_<point>"), each lot's legends per
// habilitation and per reason code ("R07_HAB_<lot id>_<code>",
// "R07_MOT_<lot id>_<code>") and the general summary per habilitation
// ("R07_RESUMO_<code>"), as printed.
struct Leitura {
    QMultiHash<QString, QString> pontosDe; // SISBOV -> point
    QHash<QString, QString> bandaDe; // SISBOV/point -> band
    QMap<QString, QString> totalPorLote; // "lot/point" -> printed total
    QMap<QString, QString> totalHabilitacoes; // lot -> legend total
    QMap<QString, QString> celulas; // plan item -> printed figure
    QString resumoGeral;
};

Leitura ler(const QStringList& dump, int empresa)
{
    const QList<Texto> ts = textos(dump);
    // the texts of each printed line, left to right
    QList<QStringList> linhas;
    for (int i = 0; i < ts.size(); ++i) {
        if (i == 0 || ts[i].page != ts[i - 1].page || qAbs(ts[i].y - ts[i - 1].y) > 0.01)
            linhas << QStringList();
        linhas.last() << ts[i].text;
    }
    const auto idLote = [empresa](const QString& lote) { return 7000000 + empresa * 1000 + lote.toInt(); };
    Leitura l;
    QString lote, ponto, legenda;
    int i = 0;
    for (const QStringList& linha : linhas) {
        for (int k = 0; k < linha.size(); ++k) {
            const QString& t = linha[k];
            const QString direita = k + 1 < linha.size() ? linha[k + 1] : QString();
            if (t == "Lote:" && ts[i + k].x < 10) {
                lote = direita;
                legenda.clear();
            } else if (kPontos.contains(t)) {
                ponto = kPontos.value(t);
            } else if (t == "Total por Lote:") {
                l.totalPorLote.insert(lote + '/' + ponto, direita);
                l.celulas.insert(QStringLiteral("R07_LOTE_%1_%2").arg(idLote(lote)).arg(ponto), direita);
            } else if (t.startsWith("105") && t.size() == 15) {
                l.pontosDe.insert(t, ponto);
                // the band is printed left of the SISBOV on its line
                for (int j = k - 1; j >= 0; --j)
                    if (linha[j] == "A" || linha[j] == "B" || linha[j] == "AB")
                        l.bandaDe.insert(t + '/' + ponto,
                            (l.bandaDe.value(t + '/' + ponto).split(',', Qt::SkipEmptyParts) << linha[j]).join(','));
            }
        }
        const QString primeiro = linha.value(0);
        if (primeiro == "Habilitações") {
            legenda = QStringLiteral("R07_HAB_%1_").arg(idLote(lote));
        } else if (primeiro == "Motivos Desclassificação") {
            legenda = QStringLiteral("R07_MOT_%1_").arg(idLote(lote));
        } else if (primeiro == "Resumo Geral") {
            legenda = QStringLiteral("R07_RESUMO_");
        } else if (!legenda.isEmpty() && (primeiro == "Total" || primeiro == "TOTAL")) {
            if (legenda.startsWith("R07_HAB_"))
                l.totalHabilitacoes.insert(lote, linha.value(1));
            if (legenda == "R07_RESUMO_")
                l.resumoGeral = linha.value(1);
            legenda.clear();
        } else if (!legenda.isEmpty() && primeiro != "Código" && primeiro != "Habilitação" && linha.size() >= 2) {
            // a legend's line: its code first, its quantity last
            l.celulas.insert(legenda + primeiro, linha.last());
        }
        i += linha.size();
    }
    return l;
}

// Every figure the plan holds for R07 on the day and line, as R07
// prints it (one decimal).
QMap<QString, QString> planejadas(const testkit::TestDatabase& db, const QDate& dia, int linha)
{
    QMap<QString, QString> out;
    const QString lista = db.adminValue(
        QStringLiteral("SELECT string_agg(item || '=' || valor, ';' ORDER BY item) FROM dias_planta.totais"
                       " WHERE data = '%1' AND id_linha_producao = %2 AND item ~ '^R07_(LOTE|HAB|MOT|RESUMO)_'")
            .arg(dia.toString(Qt::ISODate))
            .arg(linha));
    for (const QString& par : lista.split(';', Qt::SkipEmptyParts))
        out.insert(par.section('=', 0, 0), decimal(par.section('=', 1).toDouble()));
    return out;
}

TEST_F(CarcacasDesclassificadas, PorPontoComMeiasCarcacasETotaisDoPlano)
{
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadasV6>(7501, kDia0);
    button(*f, QStringLiteral("&Visualiza"))->click();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    const QStringList dump = f->lastDocument().dump();
    save(dump, "empresa1");
    const Leitura l = ler(dump, 1);

    // the carcass found at the corral and again at DIF is listed under both
    // points, both halves each time
    const QStringList pontos = l.pontosDe.values("105000000010017");
    EXPECT_EQ(QSet<QString>(pontos.begin(), pontos.end()), (QSet<QString> { "CUR", "DIF" }));
    EXPECT_EQ(l.bandaDe.value("105000000010017/CUR"), "A,B");
    EXPECT_EQ(l.bandaDe.value("105000000010017/DIF"), "A,B");
    EXPECT_EQ(l.pontosDe.values("105000000010017").size(), 4);
    // the fracture of half A only: one line, band A; half B has no reason
    EXPECT_EQ(l.pontosDe.values("105000000010001"), (QStringList { "DIF" }));
    EXPECT_EQ(l.bandaDe.value("105000000010001/DIF"), "A");

    // every figure printed is the plan's, and every planned one is printed:
    // the points' totals, the lots' legends and the general summary
    EXPECT_EQ(l.celulas, planejadas(db, kDia0, 7501));
    ASSERT_FALSE(l.totalPorLote.isEmpty());
    // each lot's legend adds up its points' lines
    QMap<QString, double> porLote;
    for (auto it = l.totalPorLote.constBegin(); it != l.totalPorLote.constEnd(); ++it)
        porLote[it.key().section('/', 0, 0)] += QString(it.value()).replace(',', '.').toDouble();
    double soma = 0;
    for (auto it = porLote.constBegin(); it != porLote.constEnd(); ++it) {
        EXPECT_EQ(l.totalHabilitacoes.value(it.key()), decimal(it.value())) << it.key().toStdString();
        soma += it.value();
    }
    // the general summary adds every line: the carcass found at the corral
    // and again at DIF counts at both points, so the summary is the sum of
    // the lots' legends
    EXPECT_EQ(l.resumoGeral, decimal(soma));
    EXPECT_EQ(l.resumoGeral, decimal(total(kDia0, 7501, "R07\\_LOTE\\_%")));

    const QString pdf = print(*f, "empresa1");
    for (const char* texto : { "Desclassificações Abate", "R07", "Linha Produção:", "7501 - ABATE BOVINOS",
             "Data do Abate:", "Lote:", "<Todas>", "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS",
             "Habilitações", "Motivos Desclassificação", "Resumo Geral", "Total Abatido", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(CarcacasDesclassificadas, MotivosAlemDeQuarentaCaracteresChegamALegenda)
{
    // sixteen reasons at the bleeding rail for one carcass: their text runs
    // past 40 characters, and the last code still reaches the legend
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo)"
        " SELECT 'T' || k, 'MOTIVO DE TESTE ' || k, 1, 59 + k FROM generate_series(1, 16) k;"
        "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        "                                          motivo_desclassificacao, ponto_controle, banda)"
        " SELECT 7900000 + k, 7010003, 'EX', 'T' || k, 'CAL', 'AB' FROM generate_series(1, 16) k;"));
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadasV6>(7501, kDia0);
    button(*f, QStringLiteral("&Visualiza"))->click();
    const QStringList dump = f->lastDocument().dump();
    for (const char* t : { "\"75\"", "\"MOTIVO DE TESTE 16\"", "\"60\"" })
        EXPECT_EQ(dump.filter(QString::fromUtf8(t)).size(), 1) << t;
}

TEST_F(CarcacasDesclassificadas, EmpresaSemBandaContaCarcacasInteiras)
{
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadasV6>(7502, kDia0);
    button(*f, QStringLiteral("&Visualiza"))->click();
    const QStringList dump = f->lastDocument().dump();
    save(dump, "empresa2");
    const Leitura l = ler(dump, 2);
    EXPECT_EQ(l.pontosDe.values("105000000020001"), (QStringList { "DIF" }));
    EXPECT_EQ(l.bandaDe.value("105000000020001/DIF"), "AB");
    EXPECT_TRUE(dump.filter(QRegularExpression(" \"[AB]\"$")).isEmpty());
    EXPECT_EQ(l.celulas, planejadas(db, kDia0, 7502));
    EXPECT_FALSE(print(*f, "empresa2").contains("Emissão:"));
}

TEST_F(CarcacasDesclassificadas, FiltroDeLotes)
{
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadasV6>(7501, kDia0);
    auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("edtLote"));
    // the lots chosen: echoed in the header, only theirs listed
    memo->setPlainText("1\n\n 2 ");
    button(*f, QStringLiteral("&Visualiza"))->click();
    const QStringList dump = f->lastDocument().dump();
    EXPECT_FALSE(dump.filter(QRegularExpression("L \"1, 2\"$")).isEmpty());
    const Leitura l = ler(dump, 1);
    QSet<QString> lotes;
    for (const QString& k : l.totalPorLote.keys())
        lotes << k.section('/', 0, 0);
    EXPECT_EQ(lotes, (QSet<QString> { "1", "2" }));

    // a line that is not a number stops the request before any key is
    // written
    memo->setPlainText("1\nX2");
    takeTrace();
    button(*f, QStringLiteral("&Visualiza"))->click();
    const QStringList trace = takeTrace();
    EXPECT_EQ(previews, 1);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().contains("X2")) << messages.last().toStdString();
    EXPECT_TRUE(trace.filter(QRegularExpression("CLAUSULA_IN")).isEmpty()) << trace.join('\n').toStdString();

    // the lot search without a date warns and does nothing else
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), QDate(1899, 12, 30));
    takeTrace();
    f->findChild<QToolButton*>(QStringLiteral("btnLote"))->click();
    EXPECT_EQ(messages.last(), "Atenção! Informe a Data do Abate antes de informar o Lote. ");
    EXPECT_TRUE(takeTrace().isEmpty());
}

TEST_F(CarcacasDesclassificadas, PesquisaDeLotesDoDia)
{
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadasV6>(7501, kDia0);
    auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("edtLote"));
    memo->setPlainText("2");
    QStringList listados;
    drive({ [&](QDialog& d) {
        // the lots of the day and the line's company not yet chosen
        auto* grid = static_cast<framework::TF_PesquisaMultiplaSelecao7&>(d).cxGrid1DBTableView1;
        auto* model = grid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            listados << model->index(r, 1).data().toString();
        model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        d.done(ui::mrOk);
    } });
    f->findChild<QToolButton*>(QStringLiteral("btnLote"))->click();
    EXPECT_EQ(listados, (QStringList { "1", "3", "4", "5" }));
    EXPECT_EQ(memo->toPlainText(), "2\n1");
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("txtLote"))->text(), "");
}

TEST_F(CarcacasDesclassificadas, PrimeiraVersaoAbatidoEGrupos)
{
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadas>(7501, kDia0);
    const QString pdf = print(*f, "v1");
    const QStringList linhas = pdf.split('\n');
    const auto valor = [&](const QString& rotulo) {
        for (const QString& l : linhas)
            if (l.contains(rotulo))
                return l.section(rotulo, 1).trimmed();
        return QString();
    };
    EXPECT_EQ(valor("Abatido:"), QString::number(total(kDia0, 7501, "ANIMAIS\\_RASTREADOS")));
    EXPECT_EQ(valor("Desclassificado do DIF:"), QString::number(total(kDia0, 7501, "R07V1\\_DIF")));
    EXPECT_EQ(valor("Desclassificados Calha de Sangria:"), QString::number(total(kDia0, 7501, "R07V1\\_CALHA")));
    EXPECT_GT(total(kDia0, 7501, "R07V1\\_DIF"), 0);
    for (const char* texto : { "Carcaças Desclassificadas", "Desclassificados no DIF",
             "Desclassificados Calha de Sangria", "Total por Lote:", "Motivo Desclassificação",
             "Total Geral de Carcaças Desclassificadas", "Total Abatido para Mercado Interno (Exceto o DIF):" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
}

TEST_F(CarcacasDesclassificadas, SegundaVersaoUmaListaEMotivos)
{
    auto f = openForm<TF_RCarcacasHabilitadasDesclassificadasV2>(7502, kDia0);
    const QString pdf = print(*f, "v2");
    for (const char* texto : { "Carcaças Rastreadas Desclassificadas", "Cam.", "Pecuarista", "Procedência",
             "Motivo Desclassificação", "Quantidade", "Vanto - Sistemas Corporativos", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(texto))) << texto;
    // the reasons' total is the number of records listed (the lines of the
    // seven columns under their headings, not the headings nor the footer)
    int registros = 0;
    for (const QString& l : linhasImpressas(f->lastDocument()))
        if (l.count(QStringLiteral(" | ")) >= 5 && !l.contains(QStringLiteral("Cam."))
            && !l.contains(QStringLiteral("Usuário:")))
            ++registros;
    EXPECT_GT(registros, 0);
    const QStringList dump = f->lastDocument().dump();
    EXPECT_FALSE(dump.filter(QRegularExpression(QStringLiteral(" \"%1\"$").arg(registros))).isEmpty());
}

} // namespace
