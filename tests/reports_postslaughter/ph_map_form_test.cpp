// The half-carcass pH map on the plant days, driven as its user does: the
// line, the date, the situation and the memos by their names, "&Visualiza"
// to the preview's page model and "&Imprime" to a PDF read back as text.
#include "testkit/reports/PlantReportTest.h"

#include "platform/db/Query.h"
#include "reports/common/ReportSql.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV11.h"
#include "shell/TGlobal_Library.h"
#include "testkit/PlantDays.h"

#include <QAbstractItemView>
#include <QDateEdit>
#include <QFile>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia2;

class MapaPhForm : public PlantReportTest {
protected:
    std::unique_ptr<TF_RMapaRegistroPHV11> openForm(int linha, const QDate& dia)
    {
        return openReport<TF_RMapaRegistroPHV11>(dia, linha);
    }
    QStringList preview(TF_RMapaRegistroPHV11& f, const QString& name) { return previewDump(f, "r10-" + name); }
    QString print(TF_RMapaRegistroPHV11& f, const QString& name) { return printPdf(f, "r10-" + name); }
    int total(const QDate& dia, int linha, const QString& item) { return int(plannedTotalLike(dia, linha, item)); }
};

// A text of the page model: "p3 T 121.35,97.85 R \"68\"".
struct Cell {
    int page = 0;
    double x = 0, y = 0;
    QString align, text;
};

QList<Cell> cells(const QStringList& dump)
{
    static const QRegularExpression re(QStringLiteral("^p(\\d+) T ([\\d.]+),([\\d.]+) (\\w) \"(.*)\"( clip.*)?$"));
    QList<Cell> out;
    for (const QString& l : dump) {
        const auto m = re.match(l);
        if (m.hasMatch())
            out << Cell { m.captured(1).toInt(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4),
                m.captured(5) };
    }
    return out;
}

// The lines of the pages that open a chamber: its header stands again on
// each page its openings run over, the chamber named anew where it starts.
QStringList chamberStarts(const QStringList& dump)
{
    static const QRegularExpression camara(QStringLiteral("^p(\\d+) T 24.35,51.15 L \"(.*)\"$"));
    static const QRegularExpression pagina(QStringLiteral("^p(\\d+) "));
    QSet<int> inicios;
    QString anterior;
    for (const QString& l : dump)
        if (const auto m = camara.match(l); m.hasMatch() && m.captured(2) != anterior) {
            inicios << m.captured(1).toInt();
            anterior = m.captured(2);
        }
    QStringList out;
    for (const QString& l : dump)
        if (const auto m = pagina.match(l); m.hasMatch() && inicios.contains(m.captured(1).toInt()))
            out << l;
    return out;
}

// The status tables of the map, in print order: under each "Status"
// heading, its rows (status text and quantity on one line) and the sum
// printed under them (the chamber's "Total" line, or the overall total
// alone on its line).
struct StatusTable {
    int page = 0;
    QList<QPair<QString, int>> rows;
    int total = -1;
    int sum() const
    {
        int s = 0;
        for (const auto& r : rows)
            s += r.second;
        return s;
    }
};

QList<StatusTable> statusTables(const QStringList& dump)
{
    const QList<Cell> all = cells(dump);
    QList<StatusTable> out;
    for (const Cell& h : all) {
        if (h.text != "Status" || h.x != 6.35)
            continue;
        StatusTable t;
        t.page = h.page;
        QList<Cell> values;
        for (const Cell& c : all)
            if (c.page == h.page && c.x == 121.35 && c.align == "R" && c.y > h.y + 0.1)
                values << c;
        std::sort(values.begin(), values.end(), [](const Cell& a, const Cell& b) { return a.y < b.y; });
        for (const Cell& v : values) {
            QString text;
            bool found = false;
            for (const Cell& c : all)
                if (c.page == v.page && c.x == 6.35 && c.align == "L" && qAbs(c.y - v.y) < 0.01) {
                    text = c.text;
                    found = true;
                }
            if (!found || text == "Total") {
                t.total = QString(v.text).remove('.').toInt();
                break;
            }
            t.rows << qMakePair(text, QString(v.text).remove('.').toInt());
        }
        out << t;
    }
    return out;
}

// Selects a situation by its caption.
void situacao(QWidget& form, const QString& caption)
{
    for (QRadioButton* b : form.findChild<QWidget*>(QStringLiteral("rgSituacao"))->findChildren<QRadioButton*>())
        if (b->text() == caption)
            b->setChecked(true);
}

TEST_F(MapaPhForm, TotaisPorCamaraETotalGeralDoPlano)
{
    auto f = openForm(7501, kDia2);
    const QStringList dump = preview(*f, "dia2-todas");
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    // the pH right-aligned in its column, the destinations left-aligned in the next
    expectApart(f->lastDocument(), { { "^pH$", "^Conforme Para$" }, { "^\\d,\\d\\d$", "^[A-Z]" } });
    const QList<StatusTable> tabelas = statusTables(dump);
    ASSERT_EQ(tabelas.size(), 4); // three chambers and the last page
    QMap<QString, int> porStatus;
    int meias = 0;
    for (int n = 1; n <= 3; ++n) {
        const StatusTable& t = tabelas[n - 1];
        const int planejado = total(kDia2, 7501, QStringLiteral("MEIAS\\_CARCACAS\\_CAMARA\\_%1").arg(n));
        EXPECT_GT(planejado, 0);
        EXPECT_EQ(t.sum(), planejado) << n;
        EXPECT_EQ(t.total, planejado) << n;
        EXPECT_EQ(planejado,
            total(kDia2, 7501, QStringLiteral("R10\\_CONFORME\\_CAMARA\\_%1").arg(n))
                + total(kDia2, 7501, QStringLiteral("R10\\_NAO\\_CONFORME\\_CAMARA\\_%1").arg(n)));
        for (const auto& r : t.rows)
            porStatus[r.first] += r.second;
        meias += planejado;
    }
    // each chamber's status texts are those of its lines, asked for the
    // same band (a half with a finding of its own band only has a text of
    // its own)
    const QList<Cell> todas = cells(dump);
    double colunaStatus = -1;
    for (const Cell& c : todas)
        if (c.text == "Conforme Para")
            colunaStatus = c.x;
    ASSERT_GT(colunaStatus, 0);
    for (int n = 0; n < 3; ++n) {
        QSet<QString> linhas;
        for (const Cell& c : todas)
            if (c.x == colunaStatus && c.text != "Conforme Para" && c.page <= tabelas[n].page
                && (n == 0 || c.page > tabelas[n - 1].page))
                linhas << c.text;
        for (const auto& r : tabelas[n].rows)
            EXPECT_TRUE(linhas.contains(r.first)) << r.first.toStdString();
    }
    // the last page: one row per status with the chambers' sum, and the
    // overall total equal to every chamber's half carcasses
    const StatusTable& geral = tabelas[3];
    EXPECT_EQ(geral.page, f->lastDocument().pages.size());
    QMap<QString, int> impresso;
    for (const auto& r : geral.rows) {
        EXPECT_FALSE(impresso.contains(r.first)) << r.first.toStdString();
        impresso[r.first] = r.second;
    }
    EXPECT_EQ(impresso, porStatus);
    EXPECT_EQ(geral.sum(), meias);
    EXPECT_EQ(geral.total, meias);
    EXPECT_EQ(grep(dump, "L \"Total Geral\"$").size(), 1);

    // a page per chamber, "12:30" for the chilling chambers opened 12 h 30
    // after closing, the chamber's heads; its header again on every page
    // but the last (the day's totals)
    const QStringList inicios = chamberStarts(dump);
    EXPECT_EQ(grep(inicios, "T 8.35,51.15 L \"Câmara:\"$").size(), 3);
    EXPECT_EQ(grep(inicios, "L \"12:30\"$").size(), 2);
    EXPECT_EQ(grep(inicios, "L \"60:30\"$").size(), 1);
    EXPECT_EQ(grep(inicios, QStringLiteral("T 200.35,62.35 L \"%1\"$").arg(tabelas[1].total / 2.0, 0, 'f', 0)).size(),
        tabelas[1].total % 2 == 0 ? 1 : 0);
    EXPECT_EQ(grep(dump, "T 8.35,51.15 L \"Câmara:\"$").size(), f->lastDocument().pages.size() - 1);

    const QString pdf = print(*f, "dia2");
    for (const char* t : { "Registro de pH em Meias Carcaças", "R10", "7501 - ABATE BOVINOS", "01/03/2026",
             "Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS", "Responsável Monitoramento",
             "Responsável Verifcação Documental", "Identificação dos Lotes:", "Conforme Para", "Emissão:" })
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

// Every half printed, counted per lot as the plan counts it: its halves
// per chamber (the chamber of the last "Câmara:" heading), per
// habilitation, the sum of its pH values, the halves whose "Conforme Para"
// is painted white on red (a finding at the pH point) and those whose
// "Conforme Para" is their typification's reason for rendering ("GRAX").
QMap<QString, QString> celulasPorLote(const report::Document& doc)
{
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    static const QRegularExpression banda(QStringLiteral("^[AB]$"));
    static const QRegularExpression ph(QStringLiteral("^\\d,\\d\\d$"));
    static const QRegularExpression camaraRe(QStringLiteral("^(\\d+) - "));
    QMap<QString, double> soma;
    QString camara;
    for (const report::Page& p : doc.pages) {
        QMap<long, QMap<double, const report::PageItem*>> porAltura;
        for (const report::PageItem& it : p.items)
            if (it.kind == report::PageItem::Text && !it.text.trimmed().isEmpty())
                porAltura[std::lround(it.rect.top() * 2)][it.rect.left()] = &it;
        for (const auto& linha : porAltura) {
            const QList<const report::PageItem*> c = linha.values();
            for (qsizetype i = 0; i + 1 < c.size(); ++i)
                if (c[i]->text == QStringLiteral("Câmara:") && camaraRe.match(c[i + 1]->text).hasMatch())
                    camara = camaraRe.match(c[i + 1]->text).captured(1);
            if (c.size() < 6 || !numero.match(c[0]->text).hasMatch() || !numero.match(c[1]->text).hasMatch()
                || !banda.match(c[2]->text).hasMatch() || !ph.match(c[5]->text).hasMatch())
                continue;
            const QString lote = c[0]->text;
            soma[QStringLiteral("R10_MEIAS_%1_%2").arg(lote, camara)] += 1;
            soma[QStringLiteral("R10_HAB_%1_%2").arg(lote, c[3]->text)] += 1;
            soma[QStringLiteral("R10_PH_") + lote] += QString(c[5]->text).replace(',', '.').toDouble();
            bool vermelha = false, graxaria = false;
            for (qsizetype i = 6; i < c.size(); ++i) {
                vermelha = vermelha || c[i]->color == QColor(Qt::white);
                graxaria = graxaria || c[i]->text == QStringLiteral("GRAX");
            }
            soma[QStringLiteral("R10_MOTIVO_") + lote] += vermelha ? 1 : 0;
            soma[QStringLiteral("R10_GRAX_") + lote] += graxaria ? 1 : 0;
        }
    }
    QMap<QString, QString> out;
    for (auto it = soma.begin(); it != soma.end(); ++it)
        if (it.value() != 0)
            out.insert(it.key(), QString::number(it.value(), 'f', 2));
    return out;
}

TEST_F(MapaPhForm, CadaMeiaDeCadaLoteComoOPlano)
{
    for (int linha : { 7501, 7502 })
        for (const QDate& dia : { kDia0, kDia2 }) {
            auto f = openForm(linha, dia);
            preview(*f, QStringLiteral("lotes-%1-%2").arg(linha).arg(dia.toString(Qt::ISODate)));
            QMap<QString, QString> planejadas;
            const QMap<QString, double> itens
                = plannedItems(dia, linha, QStringLiteral("^R10_(MEIAS|HAB|PH|MOTIVO|GRAX)_"));
            for (auto it = itens.begin(); it != itens.end(); ++it)
                planejadas.insert(it.key(), QString::number(it.value(), 'f', 2));
            ASSERT_GT(planejadas.size(), 10) << linha;
            EXPECT_EQ(celulasPorLote(f->lastDocument()), planejadas) << linha << ' ' << dia.toString().toStdString();
        }
}

// One record without result, one half whose own result differs from its
// record's: the situation follows the record.
TEST_F(MapaPhForm, SituacaoSegueOResultadoDoRegistro)
{
    const QString semResultado = db.adminValue(
        QStringLiteral("SELECT min(i.id_registro_abate) FROM vanto_pec.historico_abertura_camara_item i"
                       "  JOIN vanto_pec.historico_abertura_camara h USING (id_historico_abertura_camara)"
                       " WHERE h.data_abate = '2026-03-01' AND h.id_linha_producao = 7501 AND h.id_camara = 7002"));
    const QString eraConforme = db.adminValue(QStringLiteral(
        "SELECT resultado_classificacao = 'EX' FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                                                  .arg(semResultado));
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET resultado_classificacao = NULL"
                            " WHERE id_registro_abate = %1")
                 .arg(semResultado));
    // an 'EX' record whose half B was not conforming at the chamber
    const QString meiaNe = db.adminValue(
        QStringLiteral("SELECT min(i.id_registro_abate) FROM vanto_pec.historico_abertura_camara_item i"
                       "  JOIN vanto_pec.historico_abertura_camara h USING (id_historico_abertura_camara)"
                       "  JOIN vanto_pec.registro_abate r USING (id_registro_abate)"
                       " WHERE h.data_abate = '2026-03-01' AND h.id_linha_producao = 7501 AND h.id_camara = 7003"
                       "   AND r.resultado_classificacao = 'EX'"));
    db.admin(QStringLiteral("UPDATE vanto_pec.historico_abertura_camara_item SET resultado_classificacao = 'NE'"
                            " WHERE id_registro_abate = %1 AND banda = 2")
                 .arg(meiaNe));
    const QString sisbovSem = QStringLiteral("105%1").arg(semResultado.toLongLong() - 7000000, 12, 10, QChar('0'));
    const QString sisbovNe = QStringLiteral("105%1").arg(meiaNe.toLongLong() - 7000000, 12, 10, QChar('0'));

    auto f = openForm(7501, kDia2);
    const int conforme2 = total(kDia2, 7501, "R10\\_CONFORME\\_CAMARA\\_2");
    const int naoConforme2 = total(kDia2, 7501, "R10\\_NAO\\_CONFORME\\_CAMARA\\_2");
    const int conforme3 = total(kDia2, 7501, "R10\\_CONFORME\\_CAMARA\\_3");
    const bool ex = eraConforme == "t";
    struct Caso {
        const char* situacao;
        int camara2, camara3;
        bool comSemResultado;
    };
    const Caso casos[] = {
        { "Conforme", conforme2 - (ex ? 2 : 0), conforme3, false },
        { "Não Conforme", naoConforme2 - (ex ? 0 : 2), -1, false },
        { "Todas", conforme2 + naoConforme2, -1, true },
    };
    for (const Caso& c : casos) {
        situacao(*f, QString::fromUtf8(c.situacao));
        const QStringList dump = preview(*f, QString::fromUtf8(c.situacao));
        QMap<QString, int> porCamara;
        const QList<StatusTable> tabelas = statusTables(dump);
        // the chamber of each table: the last "Câmara:" heading before it
        for (const StatusTable& t : tabelas.mid(0, tabelas.size() - 1)) {
            QString camara;
            for (const Cell& cell : cells(dump))
                if (cell.page <= t.page && cell.x == 24.35 && cell.y == 51.15)
                    camara = cell.text;
            porCamara[camara.left(1)] = t.total;
        }
        EXPECT_EQ(porCamara.value("2"), c.camara2) << c.situacao;
        if (c.camara3 >= 0) {
            EXPECT_EQ(porCamara.value("3"), c.camara3) << c.situacao;
        }
        EXPECT_EQ(grep(dump, "\"Situação:\"").size() > 0, true);
        EXPECT_EQ(grep(dump, QStringLiteral("L \"%1\"$").arg(QString::fromUtf8(c.situacao))).size() > 0, true);
        EXPECT_EQ(grep(dump, QStringLiteral("\"%1\"").arg(sisbovSem)).size(), c.comSemResultado ? 2 : 0) << c.situacao;
        // the 'EX' record's half with its own 'NE' prints with its record
        EXPECT_EQ(grep(dump, QStringLiteral("\"%1\"").arg(sisbovNe)).size(),
            QString::fromUtf8(c.situacao) == "Não Conforme" ? 0 : 2)
            << c.situacao;
    }
}

// The maturation rows of one habilitation, the codes of a long anomaly
// list all counted, the pH reasons' cells white on red.
TEST_F(MapaPhForm, LegendasEMotivosDoDia)
{
    // a record of a chilling chamber without pH findings gets sixteen more
    // reasons at the pH point: a list far longer than 40 characters
    const QString registro = db.adminValue(QStringLiteral(
        "SELECT min(i.id_registro_abate) FROM vanto_pec.historico_abertura_camara_item i"
        "  JOIN vanto_pec.historico_abertura_camara h USING (id_historico_abertura_camara)"
        " WHERE h.data_abate = '2026-03-01' AND h.id_linha_producao = 7501 AND h.id_camara = 7001"
        "   AND NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a"
        "                    WHERE a.id_registro_abate = i.id_registro_abate AND a.ponto_controle = 'PH')"));
    db.admin(QStringLiteral(
        "INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo)"
        " SELECT 'Z' || n, 'MOTIVO DE TESTE ' || n, 1, 59 + n FROM generate_series(1, 16) n;"
        "INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        "  motivo_desclassificacao, ponto_controle, banda, manual)"
        " SELECT 8000000 + n, %1, 'EX', 'Z' || n, 'PH', 'AB', 0 FROM generate_series(1, 16) n;")
                 .arg(registro));
    // a record whose halves are both typed for rendering: its typing's
    // reason is their "Conforme Para", counted under that text
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET id_tipificacao = 7002, id_tipificacao_b = 7002 WHERE id_registro_abate ="
        " (SELECT min(i.id_registro_abate) FROM vanto_pec.historico_abertura_camara_item i"
        "    JOIN vanto_pec.historico_abertura_camara h USING (id_historico_abertura_camara)"
        "   WHERE h.data_abate = '2026-03-01' AND h.id_linha_producao = 7501 AND h.id_camara = 7003"
        "     AND NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia a"
        "                      WHERE a.id_registro_abate = i.id_registro_abate AND a.ponto_controle = 'PH'))"));
    auto f = openForm(7501, kDia2);
    const QStringList dump = preview(*f, "legendas");
    // two lines, the chamber's total row and the overall row
    EXPECT_EQ(grep(dump, "L \"CONDENADO GRAXARIA\"$").size(), 4);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(grep(dump, "L \"UE - UNIÃO EUROPEIA com Maturação\"$").size(), 1);
    EXPECT_EQ(grep(dump, "L \"UE - UNIÃO EUROPEIA sem Maturação\"$").size(), 1);
    EXPECT_EQ(grep(dump, "L \"pH Aceito Maturacao\"$").size(), 1);
    EXPECT_EQ(grep(dump, "L \"pH Aceito\"$").size(), 2);
    // the accepted ranges in the session's number format, as the halves'
    // pH values are printed
    EXPECT_GT(grep(dump, "\">= 5,40 E <= 6,00\"$").size(), 0);
    EXPECT_GT(grep(dump, "\">= 5,40 E <= 6,10\"$").size(), 0);
    EXPECT_EQ(grep(dump, "\"[<>]= [0-9]+\\.").size(), 0);
    EXPECT_GT(grep(dump, "\"[0-9],[0-9]{2}\"$").size(), 0);
    // every code of the list, the last one too, counted for both halves
    const int ultima = f->lastDocument().pages.size();
    const QList<Cell> c = cells(dump);
    QMap<QString, int> motivos;
    for (const Cell& codigo : c) {
        if (codigo.page != ultima || codigo.x != 6.35 || !QRegularExpression("^\\d\\d$").match(codigo.text).hasMatch())
            continue;
        for (const Cell& q : c)
            if (q.page == ultima && q.x == 121.35 && qAbs(q.y - codigo.y) < 0.01)
                motivos[codigo.text] = q.text.toInt();
    }
    for (int n = 60; n <= 75; ++n)
        EXPECT_EQ(motivos.value(QString::number(n)), 2) << n;
    EXPECT_EQ(grep(dump, "L \"MOTIVO DE TESTE 16\"$").size(), 1);
    // the halves with pH reasons: as many red cells with white text
    int vermelhos = 0, brancos = 0;
    for (const report::Page& p : f->lastDocument().pages)
        for (const report::PageItem& it : p.items) {
            if (it.kind == report::PageItem::Rect && it.fill == QColor(Qt::red))
                ++vermelhos;
            if (it.kind == report::PageItem::Text && it.color == QColor(Qt::white) && it.text != "MATURAÇÃO"
                && it.text != "SEM MATURAÇÃO")
                ++brancos;
        }
    EXPECT_EQ(vermelhos, motivos.value("30") + 2);
    EXPECT_EQ(brancos, vermelhos);
}

TEST_F(MapaPhForm, CadaMeiaComSuaTipificacao)
{
    // record 7010008: half B typed for rendering (its typification's reason
    // "GRAX"), half A not; each half prints its own, as the chamber map
    // does, and is counted under it in the chamber's totals
    auto f = openForm(7501, kDia0);
    preview(*f, "tipificacao-por-banda");
    const QStringList linhas = linhasCom(linhasImpressas(f->lastDocument()), { "105000000010008" });
    ASSERT_EQ(linhas.size(), 2) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhas[0].contains(" | A | ")) << linhas[0].toStdString();
    EXPECT_FALSE(linhas[0].contains("GRAX")) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].contains(" | B | ")) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(" | GRAX")) << linhas[1].toStdString();
    bool contada = false;
    for (const StatusTable& t : statusTables(f->lastDocument().dump()))
        for (const auto& r : t.rows)
            contada = contada || r.first == "GRAX";
    EXPECT_TRUE(contada);
}

TEST_F(MapaPhForm, OutraDataSoSuasAberturasEUmaLeituraDeItens)
{
    auto f = openForm(7501, kDia2);
    takeTrace();
    preview(*f, "pedido1");
    auto itens = [](const QStringList& trace) { return trace.filter("M.ID_CAMARA = ANY(").size(); };
    EXPECT_EQ(itens(takeTrace()), 1);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia0);
    const QStringList dump = preview(*f, "pedido2");
    EXPECT_EQ(itens(takeTrace()), 1);
    EXPECT_EQ(previews, 2);
    // SISBOV numbers of day 0 only (day 2's read 1050000002...)
    EXPECT_GT(grep(dump, "L \"1050000000").size(), 0);
    EXPECT_EQ(grep(dump, "L \"1050000002").size(), 0);
    EXPECT_EQ(grep(dump, QStringLiteral("L \"%1\"$").arg(kDia0.toString("dd/MM/yyyy"))).size(),
        f->lastDocument().pages.size());
    // a chamber with openings of both lines shows only the chosen line's
    EXPECT_EQ(grep(chamberStarts(dump), "T 8.35,51.15 L \"Câmara:\"$").size(), 3);
}

TEST_F(MapaPhForm, FiltrosEDiaSemMapeamento)
{
    auto f = openForm(7501, kDia2);
    setFilter(*f, QStringLiteral("edtCamara"), "72");
    setFilter(*f, QStringLiteral("edtDestinos"), "MI");
    const QStringList dump = preview(*f, "filtros");
    EXPECT_EQ(grep(chamberStarts(dump), "T 8.35,51.15 L \"Câmara:\"$").size(), 1);
    EXPECT_EQ(grep(chamberStarts(dump), "L \"2 - CÂMARA 02\"$").size(), 1);
    EXPECT_EQ(grep(dump, "T 73.35,40.35 L \"72\"$").size(), f->lastDocument().pages.size());
    // only MI halves
    EXPECT_EQ(grep(dump, "C \"UE\"$").size() + grep(dump, "C \"CHN\"$").size(), 0);
    EXPECT_GT(grep(dump, "C \"MI\"$").size(), 0);

    setFilter(*f, QStringLiteral("edtLote"), "x");
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, 1);
    setFilter(*f, QStringLiteral("edtLote"), QString());
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia2.addDays(10));
    button(*f, QStringLiteral("&Visualiza"))->click();
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(messages.last(), "Nenhum Mapeamento Encontrado Nesta Data!");
}

// The chamber search offers the chambers of the date not yet in the memo
// (its own key 1); the filter's key 2 is written by the request only. F3
// opens no search in the chamber memo.
TEST_F(MapaPhForm, PesquisaDeCamaraComChavePropria)
{
    auto f = openForm(7501, kDia2);
    auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("edtCamara"));
    memo->setPlainText("72");
    int abertas = 0;
    QStringList oferecidas;
    drive({ [&](QDialog& d) {
        ++abertas;
        for (QAbstractItemView* v : d.findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = v->model();
            if (!m || !oferecidas.isEmpty())
                continue;
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Código"))
                    for (int r = 0; r < m->rowCount(); ++r)
                        oferecidas << m->index(r, c).data().toString();
        }
        d.done(0);
    } });
    QTest::keyClick(memo, Qt::Key_F3);
    settle();
    EXPECT_EQ(abertas, 0);
    f->findChild<QToolButton*>(QStringLiteral("btnCamara"))->click();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(oferecidas, (QStringList { "71", "73" }));
    db::Query q(&shell::mainConnection());
    q.setSql(QStringLiteral("SELECT CHAVE, NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE IN (1, 2) ORDER BY 1, 2"));
    q.open();
    report::MemoryRows rows = readRows(q);
    ASSERT_EQ(rows.rowCount(), 1);
    rows.first();
    EXPECT_EQ(rows.value(0).toInt(), 1);
    EXPECT_EQ(rows.value(1).toInt(), 72);
}

} // namespace
