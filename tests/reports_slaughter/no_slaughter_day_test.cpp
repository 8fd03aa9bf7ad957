// On a day without slaughter the reports that still print echo their
// filters in the header: the line (and R01's company) come from the chosen
// filters, not from rows the day does not have.
#include "testkit/reports/PlantReportTest.h"

#include "reports/common/FilterPanel.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaV6.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV8.h"
#include "reports/slaughter/schedule/TF_REscalaAbateV6.h"
#include "testkit/PlantDays.h"

#include <QToolButton>

using namespace pistagem;
using namespace pistagem::reports;
using pistagem::reports::daily_monitoring::TF_RMonitoramentoDiarioPistagemV8;
using pistagem::reports::schedule::TF_REscalaAbateV6;

namespace {

class DiaSemAbate : public PlantReportTest {
protected:
    // the day after the plant days: nothing slaughtered
    const QDate dia = testkit::kPlantDaysBase.addDays(1);

    // The header line that starts with the caption, as printed on page 1.
    QString echo(ReportForm& f, const QString& caption)
    {
        previewDump(f);
        const QStringList linhas = linhasCom(linhasImpressas(f.lastDocument()), { caption });
        return linhas.isEmpty() ? QStringLiteral("(no line)") : linhas.first();
    }
};

TEST_F(DiaSemAbate, HeaderEchoesTheChosenLineAndCompany)
{
    const QString empresa = db.adminValue(QStringLiteral(
        "SELECT codigo_empresa || ' - ' || razao_social FROM vanto_fis.empresa WHERE codigo_empresa = 1"));
    ASSERT_FALSE(empresa.isEmpty());

    auto r01 = openReport<TF_RMonitoramentoDiarioPistagemV8>(dia, 7501);
    EXPECT_EQ(echo(*r01, "Empresa:"), "p1: Empresa: | " + empresa);
    EXPECT_EQ(echo(*r01, "Linha Produção:"), "p1: Linha Produção: | 7501 - ABATE BOVINOS");

    auto r02 = openReport<TF_REscalaAbateV6>(dia);
    auto* empresas = r02->findChild<CompanyLookup*>(QStringLiteral("DBLookupComboBoxEmpresa"));
    ASSERT_TRUE(empresas->selectCompany(1));
    empresas->closeUp();
    ASSERT_TRUE(r02->findChild<LineLookup*>(QStringLiteral("DBLookupComboBoxLinha"))->selectLine(7501));
    EXPECT_EQ(echo(*r02, "Linha Produção:"), "p1: Linha Produção: | ABATE BOVINOS");

    auto r03 = openReport<TF_RPistagem_CalhaSangriaV6>(dia, 7501);
    EXPECT_EQ(echo(*r03, "Linha Produção:"), "p1: Linha Produção: | ABATE BOVINOS");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    // and the line's inspection text, read for the chosen line
    const QString sif = QStringLiteral("Serviço de Inspeção Federal - 1234 - CAMPO GRANDE - MS");
    for (ReportForm* f : std::initializer_list<ReportForm*> { r01.get(), r02.get(), r03.get() })
        EXPECT_TRUE(echo(*f, sif).endsWith(sif)) << f->objectName().toStdString();
}

} // namespace
