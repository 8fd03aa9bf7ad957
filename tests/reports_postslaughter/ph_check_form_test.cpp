// The pH check maps on the plant days' line 7620: two openings of chamber
// 7002 on one day, the first with ten half carcasses (one disqualified by
// pH on a record found not conforming, one without pH), the second with
// the first opening's half A measured again.
#include "testkit/reports/PlantReportTest.h"

#include "reports/slaughter/ph_map/TF_RMapaRegistroPH.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV2.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSet>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;

constexpr int kLinha = 7620;

class ChecagemPh : public PlantReportTest {
protected:
    // The "Total" under each opening's totals.
    static QStringList totais(const QStringList& linhas)
    {
        QStringList out;
        for (const QString& l : linhas)
            if (l.contains(QStringLiteral(": Total | ")))
                out << l.section(QStringLiteral(" | "), -1);
        return out;
    }
    // A status row of the totals: "status | quantity" first on its line.
    static QStringList linhaDeStatus(const QStringList& linhas, const QString& status)
    {
        return linhas.filter(QRegularExpression(
            QStringLiteral("^p\\d+: %1 \\| [\\d,]+( \\| .*)?$").arg(QRegularExpression::escape(status))));
    }
};

// The status of each half as its item has it, then as its pH stands for an
// export destination (the database's judgement); half carcasses counted.
TEST_F(ChecagemPh, PrimeiraVersaoProcedenciaEDestino)
{
    db.admin("UPDATE vanto_pec.destino_abate SET minimo_ph = 5.50, limite_ph = 5.80 WHERE id_destino_abate = 7001");
    auto f = openReport<TF_RMapaRegistroPH>(kDia1, kLinha);
    EXPECT_EQ(f->windowTitle(), "Mapa Registro de pH");
    EXPECT_FALSE(f->findChild<QComboBox*>(QStringLiteral("cmbDestino"))->isVisible());
    takeTrace();
    QStringList linhas = visualiza(*f);
    ASSERT_EQ(previews, 1) << messages.join('\n').toStdString();
    EXPECT_EQ(takeTrace().filter(QStringLiteral("M.ID_HISTORICO_ABERTURA_CAMARA = ANY(")).size(), 2);
    EXPECT_EQ(totais(linhas), (QStringList { "10", "1" })) << linhas.join('\n').toStdString();
    EXPECT_EQ(linhaDeStatus(linhas, "NE").size(), 1);
    EXPECT_FALSE(linhasCom(linhas, { "Status apurado conforme as procedências das carcaças" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "Número de Meias Carcaças na Câmara: | 11" }).isEmpty())
        << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhasCom(linhas, { "H6 CHECAGEM CONFORME PROCEDIMENTO" }).isEmpty());
    // the range in the session's number format, as the halves' pH are
    EXPECT_FALSE(linhasCom(linhas, { "UE - UNIÃO EUROPEIA", ">= 5,40 E <= 6,00" }).isEmpty());
    EXPECT_TRUE(linhasCom(linhas, { ">= 5.40" }).isEmpty());
    EXPECT_TRUE(linhasCom(linhas, { "Supervisor da Pistagem" }).isEmpty());

    f->findChild<QRadioButton*>(QStringLiteral("rbDestino"))->setChecked(true);
    EXPECT_TRUE(f->findChild<QComboBox*>(QStringLiteral("cmbDestino"))->isVisible());
    auto* destino = f->findChild<QComboBox*>(QStringLiteral("cmbDestino"));
    ASSERT_GE(destino->findText(QStringLiteral("ESTADOS UNIDOS")), 0);
    destino->setCurrentIndex(destino->findText(QStringLiteral("ESTADOS UNIDOS")));
    linhas = visualiza(*f);
    EXPECT_FALSE(linhasCom(linhas, { "Status apurado para o destino exportação: ESTADOS UNIDOS" }).isEmpty());
    // 5.85, 5.90 and 6.45 over the destination's 5.80; the half without pH
    // keeps its own result
    EXPECT_EQ(linhaDeStatus(linhas, "NE").value(0).section(" | ", 1, 1), "3") << linhas.join('\n').toStdString();
    EXPECT_EQ(linhaDeStatus(linhas, "EX").value(0).section(" | ", 1, 1), "7");
    // conforming only: the halves not conforming for the destination go
    setFilter(*f, QStringLiteral("rgSituacao"), QStringLiteral("Conforme"));
    linhas = visualiza(*f);
    EXPECT_EQ(linhasCom(linhas, { "5,85" }).size(), 0);
    EXPECT_EQ(linhasCom(linhas, { "5,75" }).size(), 1);
}

// The customer variant and version 2 count carcasses; the customer's
// status of a record found not conforming is its destinations alone, not
// painted red.
TEST_F(ChecagemPh, ClienteEVersao2ContamCarcacas)
{
    auto cliente = openReport<TF_RMapaRegistroPHNerapo>(kDia1, kLinha);
    takeTrace();
    QStringList linhas = visualiza(*cliente);
    EXPECT_EQ(takeTrace().filter(QStringLiteral("M.ID_HISTORICO_ABERTURA_CAMARA = ANY(")).size(), 2);
    EXPECT_EQ(totais(linhas), (QStringList { "5", "0,5" })) << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhasCom(linhas, { "Número de Carcaças na Câmara: | 5,5" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "Data Início Coleta:" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "Vanto - Sistemas Corporativos" }).isEmpty());
    // record 7860004: its half B disqualified by pH, its record 'NE'
    const QStringList ne = linhasCom(linhas, { "H67860004" });
    ASSERT_FALSE(ne.isEmpty());
    for (const QString& l : ne)
        EXPECT_FALSE(l.contains("NE_")) << l.toStdString();
    int vermelhos = 0;
    for (const report::Page& p : cliente->lastDocument().pages)
        for (const report::PageItem& it : p.items)
            vermelhos += it.kind == report::PageItem::Rect && it.fill == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(vermelhos, 0);

    // each half's status printed whole, down its row: the same text as the
    // chamber totals' row it counts under
    QSet<QString> doTotal;
    QStringList daMeia;
    for (const report::Page& p : cliente->lastDocument().pages) {
        QList<double> status, sisbov; // the columns' left edges, by their headings
        for (const report::PageItem& it : p.items) {
            if (it.text == QStringLiteral("Status"))
                status << it.rect.left();
            else if (it.text == QStringLiteral("SISBOV"))
                sisbov << it.rect.left();
            else if (it.text.contains('_') && it.rect.left() < 10)
                doTotal << it.text;
        }
        for (int c = 0; c < status.size() && c < sisbov.size(); ++c) {
            QMap<double, QString> linhas; // the status cell's lines, by their top
            QList<double> meias; // the tops of the column's rows
            for (const report::PageItem& it : p.items) {
                if (qAbs(it.rect.left() - status[c]) < 0.01 && it.text != QStringLiteral("Status"))
                    linhas[it.rect.top()] = it.text;
                if (qAbs(it.rect.left() - sisbov[c]) < 0.01 && it.text != QStringLiteral("SISBOV"))
                    meias << it.rect.top();
            }
            std::sort(meias.begin(), meias.end());
            for (int m = 0; m < meias.size(); ++m) {
                QStringList texto;
                for (auto l = linhas.lowerBound(meias[m] - 0.01);
                     l != linhas.end() && (m + 1 == meias.size() || l.key() < meias[m + 1] - 0.01); ++l)
                    texto << l.value();
                daMeia << texto.join(' ');
            }
        }
    }
    EXPECT_EQ(daMeia.size(), 11);
    for (const QString& s : daMeia)
        EXPECT_TRUE(doTotal.contains(s)) << s.toStdString() << " | "
                                         << QStringList(doTotal.values()).join(" | ").toStdString();

    auto v2 = openReport<TF_RMapaRegistroPHV2>(kDia1, kLinha);
    linhas = visualiza(*v2);
    EXPECT_EQ(totais(linhas), (QStringList { "5", "0,5" })) << linhas.join('\n').toStdString();
    EXPECT_FALSE(linhasCom(linhas, { "Setor: Quarteio" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "Data:", "01/03/2026" }).isEmpty()) << linhas.join('\n').toStdString();
    EXPECT_TRUE(linhasCom(linhas, { "Situação:" }).isEmpty());
    EXPECT_TRUE(linhasCom(linhas, { "Legenda" }).isEmpty());
    EXPECT_FALSE(linhasCom(linhas, { "Emissão:" }).isEmpty());
    int vermelhosV2 = 0;
    for (const report::Page& p : v2->lastDocument().pages)
        for (const report::PageItem& it : p.items)
            vermelhosV2 += it.kind == report::PageItem::Rect && it.fill == QColor(Qt::red) ? 1 : 0;
    EXPECT_EQ(vermelhosV2, 1);
}

} // namespace
