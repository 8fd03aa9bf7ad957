// The older pH maps and the slaughter report by typing on the plant days:
// line 7620 holds a half measured in two openings of one chamber, a
// record measured but not weighed, a final habilitation outside the pH
// one, a half disqualified by pH and one without pH; it has no opening on
// the other days.
#include "testkit/reports/PlantReportTest.h"

#include "common/U_VANTO7.h"

#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV10.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV6.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV7.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV8.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;

constexpr int kLinhaVersoes = 7620;

class MapaPhVersoes : public PlantReportTest {
protected:
    // The statements of the items a request sent.
    int leiturasDeItens() { return int(takeTrace().filter(QStringLiteral("M.ID_CAMARA = ANY(")).size()); }
    // The printed half carcasses (a lot number, a sequence, a
    // band), one or two to a printed line.
    static QStringList meias(const QStringList& linhas)
    {
        static const QRegularExpression re(QStringLiteral(
            "(?:^p\\d+: | \\| )(62 \\| 62\\d\\d \\| [AB] \\| .*?)(?= \\| 62 \\| 62\\d\\d \\| [AB] \\| |$)"));
        QStringList out;
        for (const QString& l : linhas)
            for (auto it = re.globalMatch(l); it.hasNext();)
                out << it.next().captured(1);
        return out;
    }
    // The sum printed under a table's heading ("Total de Meias Carcaças"):
    // the number on the "Total" line after it.
    static QList<int> totais(const QStringList& linhas)
    {
        QList<int> out;
        for (const QString& l : linhas)
            if (l.contains(QStringLiteral(": Total | ")))
                out << l.section(QStringLiteral(" | "), -1).toInt();
        return out;
    }
};

// One line per weighed half, once however many openings list it; the
// status rows sum to the lines; the reasons follow the age filter.
TEST_F(MapaPhVersoes, TipificacaoUmaLinhaPorMeiaPesada)
{
    auto f = openReport<TF_RMapaRegistroPHV10>(kDia1, kLinhaVersoes);
    takeTrace();
    const QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(takeTrace().filter(QStringLiteral("CARCACA_PESAGEM")).size(), 1);
    const QStringList m = meias(linhas);
    EXPECT_EQ(m.size(), total("R10T_MEIAS_PESADAS", kDia1, kLinhaVersoes)) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(linhas, { "H67860002" }).isEmpty());
    // the half A of two openings: once, its own weight and the carcass's
    const QStringList a = linhasCom(m, { "6201 | A | " });
    ASSERT_EQ(a.size(), 1);
    EXPECT_TRUE(a[0].contains(" | 301,500 | 601,000 | ")) << a[0].toStdString();
    EXPECT_TRUE(a[0].contains(" | MACHO | ")) << a[0].toStdString();
    for (const char* meia : { "6203 | B | ", "6204 | A | ", "6205 | B | " }) {
        const QString chave = QStringLiteral("R10T_PESO_786000%1_%2")
                                  .arg(QString::fromLatin1(meia).left(4).right(1), QString::fromLatin1(meia).mid(7, 1));
        const QString peso
            = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(plannedTotal(kDia1, kLinhaVersoes, chave), 'f', 3);
        EXPECT_EQ(linhasCom(m, { meia, peso }).size(), 1) << meia;
    }
    // the totals count the lines
    EXPECT_EQ(totais(linhas).value(0), m.size()) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "PH FORA DA FAIXA" }).size(), 1);
    for (const char* t : { "Relatório de Abate por Tipificação", "D.I.A.", "Peso Banda", "Peso Total", "Acabamento",
             "Inspetor de Qualidade", "Garantia de Qualidade" })
        EXPECT_FALSE(linhasCom(linhas, { QString::fromUtf8(t) }).isEmpty()) << t;

    // ages 13 to 24 months: the disqualified half stays; 25 to 36 only:
    // no reason counted
    setFilter(*f, QStringLiteral("edtIdade"), "7002");
    QStringList l2 = visualiza(*f);
    EXPECT_EQ(meias(l2).size(), 4);
    EXPECT_EQ(linhasCom(l2, { "PH FORA DA FAIXA" }).size(), 1);
    setFilter(*f, QStringLiteral("edtIdade"), "7003");
    l2 = visualiza(*f);
    EXPECT_EQ(meias(l2).size(), 2);
    EXPECT_TRUE(linhasCom(l2, { "PH FORA DA FAIXA" }).isEmpty());
    EXPECT_TRUE(linhasCom(l2, { "Motivo Desclassificações" }).isEmpty());
    EXPECT_EQ(totais(l2).value(0), 2);
}

// The unweighed record of the generated days prints on the map, not on the
// typing report; every line of that report is weighed.
TEST_F(MapaPhVersoes, TipificacaoSemRegistroNaoPesado)
{
    auto f = openReport<TF_RMapaRegistroPHV10>(kDia0, 7501);
    const QStringList linhas = visualiza(*f);
    EXPECT_TRUE(linhasCom(linhas, { "105000000010004" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "105000000010005" }).isEmpty());
}

// Version 8 says there is nothing on a day without openings, version 9
// shows an empty report; filtered by habilitation, their chamber totals
// count the halves they list (the final habilitation MI of two records is
// not what the filter tests).
TEST_F(MapaPhVersoes, Versoes8E9DiaVazioETotaisDasLinhas)
{
    auto v8 = openReport<TF_RMapaRegistroPHV8>(kDia0, kLinhaVersoes);
    EXPECT_EQ(v8->windowTitle(), "R10 - Registro de pH em Meias Carcaças V(8)");
    button(*v8, QStringLiteral("&Visualiza"))->click();
    settle();
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(messages.value(0), "Atenção! Não foi encontrado dados para a impressão do relatório!.");
    auto v9 = openReport<TF_RMapaRegistroPHV9>(kDia0, kLinhaVersoes);
    visualiza(*v9);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(messages.size(), 1) << messages.join('\n').toStdString();

    const int itens
        = total("R10M_ITENS_7860001", kDia1, kLinhaVersoes) + total("R10M_ITENS_7860002", kDia1, kLinhaVersoes);
    for (ReportForm* f : { static_cast<ReportForm*>(v8.get()), static_cast<ReportForm*>(v9.get()) }) {
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
        setFilter(*f, QStringLiteral("edtDestinos"), "UE");
        takeTrace();
        const QStringList linhas = visualiza(*f);
        EXPECT_EQ(leiturasDeItens(), 1);
        EXPECT_EQ(meias(linhas).size(), itens) << linhas.join('\n').toStdString();
        EXPECT_EQ(totais(linhas).value(0), itens);
        // band B under band A's habilitation, destinations of the record
        EXPECT_EQ(linhasCom(meias(linhas), { " | B | UE | " }).size(), 5);
        EXPECT_FALSE(linhasCom(linhas, { "Inspetor de Qualidade" }).isEmpty());
        EXPECT_TRUE(linhasCom(linhas, { "Total Geral" }).isEmpty());
        // the day's reasons once, closing the last chamber on its page
        const QStringList d = f->lastDocument().dump();
        const QStringList motivos = grep(d, "\"Motivo Desclassificações\"$");
        const QStringList camaras = grep(d, "\"Total de Meias Carcaças\"$");
        ASSERT_EQ(motivos.size(), 1) << d.join('\n').toStdString();
        ASSERT_FALSE(camaras.isEmpty());
        EXPECT_EQ(motivos[0].section(' ', 0, 0), camaras.last().section(' ', 0, 0));
    }
    // the items in two columns: the second column's headings at 142.748 mm
    EXPECT_FALSE(grep(v9->lastDocument().dump(), "T 142.75,[0-9.]+ C \"Lote\"$").isEmpty())
        << v9->lastDocument().dump().join('\n').toStdString();
    EXPECT_TRUE(grep(v8->lastDocument().dump(), "\"SEM MATURAÇÃO\"").isEmpty());
    EXPECT_FALSE(grep(v9->lastDocument().dump(), "\"SEM MATURAÇÃO\"").isEmpty());
}

// The day's totals hold both openings of the chamber; the signatures on
// the last page only when asked, the middle one as chosen.
TEST_F(MapaPhVersoes, Versao6TotalGeralEAssinaturas)
{
    auto f = openReport<TF_RMapaRegistroPHV6>(kDia1, kLinhaVersoes);
    takeTrace();
    QStringList linhas = visualiza(*f);
    EXPECT_EQ(leiturasDeItens(), 1);
    const int itens
        = total("R10M_ITENS_7860001", kDia1, kLinhaVersoes) + total("R10M_ITENS_7860002", kDia1, kLinhaVersoes);
    const QList<int> t = totais(linhas);
    ASSERT_EQ(t.size(), 2) << linhas.join('\n').toStdString();
    EXPECT_EQ(t[0], itens);
    const int paginas = f->lastDocument().pages.size();
    const QStringList geral = linhasCom(linhas, { QStringLiteral("p%1: ").arg(paginas) });
    EXPECT_FALSE(linhasCom(geral, { "Total Geral" }).isEmpty());
    EXPECT_TRUE(geral.contains(QStringLiteral("p%1: %2").arg(paginas).arg(itens))) << geral.join('\n').toStdString();
    EXPECT_EQ(linhasCom(linhas, { "Supervisor de Qualidade" }).size(), paginas);
    EXPECT_EQ(linhasCom(linhas, { "Data Início Coleta:" }).size(), 1);

    f->findChild<QRadioButton*>(QStringLiteral("rbResponsavelSetor"))->setChecked(true);
    f->findChild<QCheckBox*>(QStringLiteral("ckbImprimirAssinatura"))->setChecked(true);
    f->findChild<QCheckBox*>(QStringLiteral("ckbImprimirData"))->setChecked(false);
    linhas = visualiza(*f);
    const QStringList assinadas = linhasCom(linhas, { "Inspetor de Qualidade" });
    ASSERT_EQ(assinadas.size(), 1);
    EXPECT_TRUE(assinadas[0].startsWith(QStringLiteral("p%1: ").arg(f->lastDocument().pages.size())));
    EXPECT_TRUE(assinadas[0].contains("Responsável do Setor"));
    EXPECT_TRUE(linhasCom(linhas, { "Data Início Coleta:" }).isEmpty());
    EXPECT_TRUE(linhasCom(linhas, { "Total Horas:" }).isEmpty());
}

// The observation belongs to the session's current company: shown at show,
// saved by one bound statement for that company whichever line is chosen
// (a line of another company neither reads nor writes that company's
// text), shown again at the next opening; "Conforme Para" only with the
// option.
TEST_F(MapaPhVersoes, Versao7ObservacaoEConformePara)
{
    auto f = openReport<TF_RMapaRegistroPHV7>(kDia1);
    const int atual = common::RetornaEmpresaAtual().toInt();
    ASSERT_NE(atual, 2);
    for (int empresa : { atual, 1, 2 })
        db.admin(QStringLiteral("INSERT INTO vanto_pcp.parametros (codigo_empresa, observacao_r10)"
                                " VALUES (%1, 'H6 DA EMPRESA %1') ON CONFLICT (codigo_empresa)"
                                " DO UPDATE SET observacao_r10 = excluded.observacao_r10")
                     .arg(empresa));
    f = openReport<TF_RMapaRegistroPHV7>(kDia1);
    auto* memo = f->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("H6 DA EMPRESA %1").arg(atual));
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), kLinhaVersoes);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("H6 DA EMPRESA %1").arg(atual));
    const QString texto = QStringLiteral("H6 medido às 8h; 'aspas' e ; ponto e vírgula");
    memo->setPlainText(texto);
    takeTrace();
    QStringList linhas = visualiza(*f);
    const QStringList trace = takeTrace();
    const QStringList grava = trace.filter(QStringLiteral("vanto_pcp.parametros"));
    ASSERT_EQ(grava.size(), 1) << trace.join('\n').toStdString();
    EXPECT_FALSE(grava[0].contains(QStringLiteral("aspas")));
    EXPECT_EQ(trace.filter(QStringLiteral("M.ID_CAMARA = ANY(")).size(), 1);
    EXPECT_FALSE(linhasCom(linhas, { "H6 medido às 8h" }).isEmpty());
    EXPECT_TRUE(linhasCom(linhas, { "Conforme Para" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "Pistagem" }).isEmpty());
    // totals per habilitation
    EXPECT_FALSE(linhasCom(linhas, { "Habilitação | Quantidade" }).isEmpty()) << linhas.join('\n').toStdString();
    const QString guardada
        = QStringLiteral("SELECT observacao_r10 FROM vanto_pcp.parametros WHERE codigo_empresa = %1").arg(atual);
    EXPECT_EQ(db.adminValue(guardada), texto);

    // a line of company 2: the memo still holds the current company's text,
    // and the request saves it as that company's, never as company 2's
    setFilter(*f, QStringLiteral("DBLookupComboBoxLinha"), 7502);
    setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia0);
    EXPECT_EQ(memo->toPlainText(), texto);
    memo->setPlainText("H6 GUARDADA");
    f->findChild<QCheckBox*>(QStringLiteral("ChkBxConformePara"))->setChecked(true);
    linhas = visualiza(*f);
    EXPECT_FALSE(linhasCom(linhas, { "Conforme Para" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "H6 GUARDADA" }).isEmpty());
    EXPECT_EQ(db.adminValue(guardada), "H6 GUARDADA");
    EXPECT_EQ(
        db.adminValue("SELECT observacao_r10 FROM vanto_pcp.parametros WHERE codigo_empresa = 2"), "H6 DA EMPRESA 2");
    auto outro = openReport<TF_RMapaRegistroPHV7>(kDia1);
    EXPECT_EQ(outro->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText(), "H6 GUARDADA");
}

} // namespace
