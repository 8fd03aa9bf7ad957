// The chamber map's form on the plant days, driven as its user does: the
// line, the date and the memos by their names, "&Visualiza" to the
// preview's page model and "&Imprime" to a PDF read back as text.
#include "testkit/reports/PlantReportTest.h"

#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"
#include "testkit/PlantDays.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;

class MapaCamarasForm : public PlantReportTest {
protected:
    std::unique_ptr<TF_RMapeamentoCamaraResfriamentoV8> openForm(int linha, const QDate& dia)
    {
        return openReport<TF_RMapeamentoCamaraResfriamentoV8>(dia, linha);
    }
    QString print(TF_RMapeamentoCamaraResfriamentoV8& f, const QString& name) { return printPdf(f, "r08-" + name); }
    int total(const QDate& dia, int linha, const QString& item) { return int(plannedTotalLike(dia, linha, item)); }
};

TEST_F(MapaCamarasForm, UmaPaginaPorCamaraComTotaisDoPlanoEResumo)
{
    const QDate dia = kDia0.addDays(1);
    auto f = openForm(7501, dia);
    f->B_Visualiza->click();
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    // a chamber whose lines run over a page names itself again on the next
    // one; counted here once
    EXPECT_GT(grep(f->lastDocument().dump(), "T 8.35,[0-9.]+ L \"Câmara:\"$").size(), 3);
    const QStringList dump = withoutRepeatedHeaders(f->lastDocument()).dump();
    {
        QFile out(outputDir() + "/r08-dump.txt");
        out.open(QIODevice::WriteOnly);
        out.write(dump.join('\n').toUtf8());
    }
    // the frame's own on every page: "Usuário:" with the session's login
    // (the report's handler once took the frame's place, and no page
    // printed the user)
    EXPECT_GT(grep(dump, " L \"Usuário:\"$").size(), 0);
    EXPECT_EQ(grep(dump, " L \"pistagem_app\"$").size(), grep(dump, " L \"Usuário:\"$").size());
    // a chamber per page group: its heading, its count of halves (the
    // plan's), its not conforming and conforming lines in the summary
    EXPECT_EQ(grep(dump, "^p1 T 26.35,[0-9.]+ L \"1 - CÂMARA 01 MATURAÇÃO\"$").size(), 1);
    EXPECT_EQ(grep(dump, "T 8.35,[0-9.]+ L \"Câmara:\"$").size(), 3);
    EXPECT_EQ(grep(dump, "\"Total de Meias Carcaças na Câmara:\"").size(), 3);
    QStringList esperados, impressos;
    for (int n = 1; n <= 3; ++n) {
        const int meias = total(dia, 7501, QStringLiteral("R08\\_%CAMARA\\_%1").arg(n));
        EXPECT_EQ(meias, total(dia, 7501, QStringLiteral("MEIAS\\_CARCACAS\\_CAMARA\\_%1").arg(n)));
        esperados << QString::number(meias);
    }
    for (const QString& l : grep(dump, "T 151.35,[0-9.]+ L \""))
        impressos << l.section('"', 1, 1);
    EXPECT_EQ(impressos, esperados);
    // each chamber starts a page
    for (const QString& l : grep(dump, "T 8.35,[0-9.]+ L \"Câmara:\"$"))
        EXPECT_TRUE(l.contains(" 8.35,46.")) << l.toStdString();
    // the summary's "Total": every line, the not conforming, the conforming
    const int todas = total(dia, 7501, "R08\\_%CONFORME\\_CAMARA\\_%");
    const int naoConformes = total(dia, 7501, "R08\\_NAO\\_CONFORME%");
    const QStringList rotulo = grep(dump, "T 6.35,[0-9.]+ L \"Total\"$");
    ASSERT_EQ(rotulo.size(), 1);
    // "p11 T 6.35,110.35 ...": the values on the same page and line
    const QString pagina = rotulo[0].section(' ', 0, 0) + ' ';
    const QString linha = ',' + rotulo[0].section(',', 1).section(' ', 0, 0) + " R ";
    QStringList valores;
    for (const QString& l : dump)
        if (l.startsWith(pagina) && l.contains(linha))
            valores << l.section('"', 1, 1);
    EXPECT_EQ(valores,
        (QStringList { QString::number(todas), QString::number(naoConformes), QString::number(todas - naoConformes) }));
    // header echoes and the emission date of company 1
    const QString pdf = print(*f, "empresa1");
    EXPECT_TRUE(pdf.contains("Mapeamento de Câmaras de Resfriamento"));
    EXPECT_TRUE(pdf.contains("7501 - ABATE BOVINOS"));
    EXPECT_TRUE(pdf.contains(dia.toString("dd/MM/yyyy")));
    EXPECT_TRUE(pdf.contains("R08"));
    EXPECT_TRUE(pdf.contains("Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS"));
    EXPECT_TRUE(pdf.contains("Emissão:"));
    EXPECT_TRUE(pdf.contains("Legenda Habilitações"));
    EXPECT_TRUE(pdf.contains("Habilitadas p/"));
    EXPECT_FALSE(pdf.contains("Inspetor da Pistagem"));
}

// Every line printed, counted per lot and chamber (the chamber of the last
// "Câmara:" heading) as the plan counts them: the lot's lines, per
// habilitation, those with a "Motivo Desclassificação", those whose
// "Conforme Para" is white on red (rendering); and what the page says of
// each lot besides: its "TOTAL:" and its place in the chamber's
// "Identificação dos Lotes:".
struct MapaImpresso {
    QMap<QString, QString> celulas;
    QMap<QString, QString> totais; // "<lot>_<chamber>" -> the lot's "TOTAL:"
    QMap<QString, QStringList> lotes; // chamber -> its lot list
};

MapaImpresso mapaPorLote(const report::Document& doc)
{
    static const QRegularExpression numero(QStringLiteral("^\\d+$"));
    static const QRegularExpression banda(QStringLiteral("^(A|B|AB)$"));
    static const QRegularExpression camaraRe(QStringLiteral("^(\\d+) - "));
    MapaImpresso out;
    QMap<QString, double> soma;
    QString camara, celula;
    // the columns "Motivo Desclassificação" and "Conforme Para" start where
    // their headings do, on the headings' line (the one with "Banda"), on
    // the page that starts a lot
    double motivo = -1, conformePara = -1;
    for (const report::Page& p : doc.pages) {
        QMap<long, QMap<double, const report::PageItem*>> porAltura;
        for (const report::PageItem& it : p.items)
            if (it.kind == report::PageItem::Text && !it.text.trimmed().isEmpty())
                porAltura[std::lround(it.rect.top() * 2)][it.rect.left()] = &it;
        bool listaDeLotes = false;
        for (const auto& linha : porAltura) {
            const QList<const report::PageItem*> c = linha.values();
            QStringList textos;
            for (const report::PageItem* i : c)
                textos << i->text;
            if (textos.contains(QStringLiteral("Banda"))) {
                for (const report::PageItem* i : c) {
                    if (i->text == QStringLiteral("Motivo Desclassificação"))
                        motivo = i->rect.left();
                    if (i->text == QStringLiteral("Conforme Para"))
                        conformePara = i->rect.left();
                }
            }
            for (qsizetype i = 0; i + 1 < c.size(); ++i)
                if (c[i]->text == QStringLiteral("Câmara:") && camaraRe.match(c[i + 1]->text).hasMatch())
                    camara = camaraRe.match(c[i + 1]->text).captured(1);
            // the lot list: on its caption's line and the lines of numbers
            // under it
            const qsizetype rotulo = textos.indexOf(QStringLiteral("Identificação dos Lotes:"));
            if (rotulo >= 0 || listaDeLotes) {
                const QStringList numeros = textos.mid(rotulo + 1).filter(numero);
                listaDeLotes = !numeros.isEmpty() && numeros.size() == textos.size() - (rotulo + 1);
                if (rotulo >= 0 || listaDeLotes)
                    out.lotes[camara] << numeros;
                if (rotulo >= 0)
                    continue;
            }
            if (textos.size() == 2 && textos[0] == QStringLiteral("TOTAL:") && numero.match(textos[1]).hasMatch()) {
                out.totais.insert(celula, textos[1]);
                continue;
            }
            if (c.size() < 4 || !numero.match(textos[0]).hasMatch() || !numero.match(textos[1]).hasMatch()
                || !banda.match(textos[2]).hasMatch())
                continue;
            celula = textos[0] + '_' + camara;
            soma[QStringLiteral("R08_LINHAS_") + celula] += 1;
            soma[QStringLiteral("R08_HAB_%1_%2").arg(celula, textos[3])] += 1;
            bool comMotivo = false, vermelha = false;
            for (const report::PageItem* i : c) {
                comMotivo = comMotivo || (motivo >= 0 && i->rect.left() >= motivo && i->rect.left() < conformePara);
                vermelha = vermelha || (i->rect.left() >= conformePara && i->color == QColor(Qt::white));
            }
            soma[QStringLiteral("R08_MOTIVO_") + celula] += comMotivo ? 1 : 0;
            soma[QStringLiteral("R08_GRAX_") + celula] += vermelha ? 1 : 0;
        }
    }
    // as the plan, which holds no cell of 0
    for (auto it = soma.begin(); it != soma.end(); ++it)
        if (it.value() != 0)
            out.celulas.insert(it.key(), QString::number(it.value()));
    return out;
}

QString texto(const QString& s)
{
    return s;
}
QString texto(const QStringList& l)
{
    return l.join(QLatin1Char(','));
}

// The cells where two maps differ: "item: printed / planned".
template <class V> QStringList diferencas(const QMap<QString, V>& impresso, const QMap<QString, V>& plano)
{
    QStringList out;
    QStringList chaves = impresso.keys() + plano.keys();
    chaves.removeDuplicates();
    chaves.sort();
    for (const QString& k : chaves)
        if (impresso.value(k) != plano.value(k) || impresso.contains(k) != plano.contains(k))
            out << QStringLiteral("%1: %2 / %3")
                       .arg(k, impresso.contains(k) ? texto(impresso.value(k)) : QStringLiteral("-"),
                           plano.contains(k) ? texto(plano.value(k)) : QStringLiteral("-"));
    return out;
}

TEST_F(MapaCamarasForm, CadaLoteDeCadaCamaraComoOPlano)
{
    // by half (7501) and by whole carcass (7502); day 0 holds the planted
    // half sent to rendering (7010008 B) and the finding at the chamber on
    // one half (its band A none)
    for (int linha : { 7501, 7502 }) {
        auto f = openForm(linha, kDia0);
        previewDump(*f, QStringLiteral("r08-lotes-%1").arg(linha));
        const MapaImpresso impresso = mapaPorLote(withoutRepeatedHeaders(f->lastDocument()));
        QMap<QString, QString> planejadas;
        const QMap<QString, double> itens
            = plannedItems(kDia0, linha, QStringLiteral("^R08_(LINHAS|HAB|MOTIVO|GRAX)_"));
        for (auto it = itens.begin(); it != itens.end(); ++it)
            planejadas.insert(it.key(), QString::number(it.value()));
        ASSERT_GT(planejadas.size(), 20) << linha;
        EXPECT_EQ(diferencas(impresso.celulas, planejadas), QStringList {}) << linha;
        // each lot's "TOTAL:" is its planned lines, and the chamber's lot
        // list names the lots it holds, in order
        QMap<QString, QString> totais;
        QMap<QString, QStringList> lotes;
        for (auto it = itens.begin(); it != itens.end(); ++it)
            if (it.key().startsWith(QStringLiteral("R08_LINHAS_"))) {
                const QString celula = it.key().mid(11);
                totais.insert(celula, QString::number(it.value()));
                lotes[celula.section('_', 1, 1)] << celula.section('_', 0, 0);
            }
        for (QStringList& l : lotes)
            std::sort(l.begin(), l.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(diferencas(impresso.totais, totais), QStringList {}) << linha;
        EXPECT_EQ(diferencas(impresso.lotes, lotes), QStringList {}) << linha;
        if (linha == 7501) {
            EXPECT_GT(total(kDia0, linha, "R08\\_GRAX\\_%"), 0);
            EXPECT_GT(total(kDia0, linha, "R08\\_MOTIVO\\_%"), 0);
        }
    }
}

TEST_F(MapaCamarasForm, PlantadosLegendasEGraxaria)
{
    auto f = openForm(7501, kDia0);
    f->findChild<QCheckBox*>(QStringLiteral("chkExibirAssinatura"))->setChecked(true);
    const QString pdf = print(*f, "plantados");
    EXPECT_TRUE(pdf.contains("GRAX - GRAXARIA")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("ES - ESCORIAÇÃO NA CÂMARA"));
    EXPECT_TRUE(pdf.contains("Inspetor da Pistagem"));
    EXPECT_TRUE(pdf.contains("Supervisor da Pistagem"));
    EXPECT_TRUE(pdf.contains("TOTAL:"));
    // chamber 2, opened twice, has one chamber bar, closed at 21:00
    const QStringList dump = withoutRepeatedHeaders(f->lastDocument()).dump();
    EXPECT_EQ(grep(dump, "T 26.35,[0-9.]+ L \"2 - CÂMARA 02\"").size(), 1);
    EXPECT_EQ(grep(dump, QStringLiteral("L \"%1 21:00\"").arg(kDia0.toString("dd/MM/yyyy"))).size(), 1);
    // the rendering half: white text on a red cell
    bool branco = false, vermelho = false;
    for (const report::Page& p : f->lastDocument().pages)
        for (const report::PageItem& it : p.items) {
            if (it.kind == report::PageItem::Text && it.text == "GRAX" && it.color == QColor(Qt::white))
                branco = true;
            if (it.kind == report::PageItem::Rect && it.fill == QColor(Qt::red))
                vermelho = true;
        }
    EXPECT_TRUE(branco);
    EXPECT_TRUE(vermelho);

    // "Exibir Conforme Para" off: no "Conforme Para" text, no per-lot total
    f->findChild<QCheckBox*>(QStringLiteral("chkExibirConformePara"))->setChecked(false);
    const QString sem = print(*f, "sem-conforme");
    EXPECT_FALSE(sem.contains("Conforme Para")) << sem.toStdString();
    EXPECT_FALSE(sem.contains("TOTAL:"));
    EXPECT_FALSE(sem.contains("GRAX - GRAXARIA"));
}

TEST_F(MapaCamarasForm, EmpresaSemBandaDepoisDaEmpresaComBanda)
{
    auto f = openForm(7501, kDia0);
    f->B_Visualiza->click();
    EXPECT_EQ(
        grep(withoutRepeatedHeaders(f->lastDocument()).dump(), "\"Total de Meias Carcaças na Câmara:\"").size(), 3);
    ASSERT_TRUE(f->findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(7502));
    f->B_Visualiza->click();
    const QStringList dump = withoutRepeatedHeaders(f->lastDocument()).dump();
    EXPECT_EQ(grep(dump, "\"Total de Carcaças na Câmara:\"").size(), 3);
    EXPECT_EQ(grep(dump, "\"Total de Meias Carcaças").size(), 0);
    EXPECT_GT(grep(dump, "C \"AB\"$").size(), 0);
    EXPECT_EQ(grep(dump, "C \"[AB]\"$").size(), 0);
    const QString pdf = print(*f, "empresa2");
    EXPECT_FALSE(pdf.contains("Emissão:"));
}

TEST_F(MapaCamarasForm, FiltrosNoCabecalhoECamaraDesconhecida)
{
    auto f = openForm(7501, kDia0);
    f->findChild<QPlainTextEdit*>(QStringLiteral("edtDestinos"))->setPlainText("UE\n\nCHN");
    f->findChild<QPlainTextEdit*>(QStringLiteral("edtCamara"))->setPlainText("72");
    const QString pdf = print(*f, "filtros");
    EXPECT_TRUE(pdf.contains("UE, CHN")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("<Todas>"));
    EXPECT_TRUE(pdf.contains("72"));
    const QStringList umaCamara = withoutRepeatedHeaders(f->lastDocument()).dump();
    EXPECT_EQ(grep(umaCamara, "T 8.35,[0-9.]+ L \"Câmara:\"$").size(), 1);
    EXPECT_EQ(grep(umaCamara, "T 26.35,[0-9.]+ L \"2 - CÂMARA 02\"").size(), 1);

    f->findChild<QPlainTextEdit*>(QStringLiteral("edtCamara"))->setPlainText("999");
    const int antes = previews;
    f->B_Visualiza->click();
    EXPECT_EQ(previews, antes);
    EXPECT_EQ(messages.last(), "Nenhum Mapeamento Encontrado Nesta Data! ");
}

TEST_F(MapaCamarasForm, PesquisaDeLoteSemData)
{
    auto f = openForm(7501, kDia0);
    f->findChild<QDateEdit*>(QStringLiteral("cxDateEditDataAbate"))->setDate(QDate(1899, 12, 30));
    f->findChild<QToolButton*>(QStringLiteral("btnLote"))->click();
    EXPECT_EQ(messages.last(), "Atenção! Informe a Data do Abate antes de informar o Lote. ");
}

} // namespace
