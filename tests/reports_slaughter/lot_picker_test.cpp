// The lot list of the slaughter reports that have one (R05, the R03 forms,
// R21 and R214): it holds every lot of the company's day across its lines,
// two lines numbering their lots alike; the lot chosen is the lot the report
// reads. On the plant days' second day line 7501 and line 7120 of company 1
// both have a lot 2.
#include "testkit/reports/PlantReportTest.h"

#include "reports/common/FilterPanel.h"
#include "reports/slaughter/analytic/TF_RPistagemAbateAnaliticoV6.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCaracterisitcasAbate.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangria.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaClassificacao.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaV6.h"

#include <functional>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia1;
constexpr int kLinha = 7501;

class SeletorLote : public PlantReportTest {
protected:
    // The slaughter sequences of a lot's records.
    QStringList sequencias(qint64 lote)
    {
        return db
            .adminValue(QStringLiteral("SELECT string_agg(sequencia_abate::text, ',' ORDER BY sequencia_abate)"
                                       "  FROM vanto_pec.registro_abate WHERE id_lote_abate = %1")
                            .arg(lote))
            .split(',');
    }
    // The sequences of the list that print as a record's row: its first
    // cell, on a line of six cells at least (a legend's or a summary's
    // lines are shorter).
    static QStringList impressas(const QStringList& linhas, const QStringList& seqs)
    {
        QStringList out;
        for (const QString& s : seqs)
            for (const QString& l : grep(linhas, QStringLiteral("^p\\d+: %1 \\| ").arg(s)))
                if (l.count(QStringLiteral(" | ")) >= 5) {
                    out << s;
                    break;
                }
        return out;
    }
    // "&Visualiza": the printed lines, or none when the form said it has
    // nothing to print.
    QStringList linhasOuNada(ReportForm& f)
    {
        const int antes = previews;
        messages.clear();
        button(f, QStringLiteral("&Visualiza"))->click();
        settle();
        if (previews == antes) {
            EXPECT_FALSE(messages.isEmpty());
            return {};
        }
        return linhasImpressas(f.lastDocument());
    }
};

// In each form: a lot of the chosen line prints its own records and no
// other lot's; the lot of another line that has the same number of the day
// prints none of the chosen line's records (the line filter keeps out the
// lot's own), never the chosen line's lot of that number.
TEST_F(SeletorLote, OLoteEscolhidoEOLoteQueOFormularioLe)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<ReportForm>()> abre;
        const char* lista;
    };
    const Caso casos[] = {
        { "R05",
            [this] { return std::unique_ptr<ReportForm>(openReport<TF_RPistagemAbateAnaliticoV6>(kDia1, kLinha)); },
            "cmdLole" },
        { "R03 V6",
            [this] { return std::unique_ptr<ReportForm>(openReport<TF_RPistagem_CalhaSangriaV6>(kDia1, kLinha)); },
            "DBLookupComboBoxLote" },
        { "R03", [this] { return std::unique_ptr<ReportForm>(openReport<TF_RPistagem_CalhaSangria>(kDia1, kLinha)); },
            "DBLookupComboBoxLote" },
        { "R21",
            [this] {
                return std::unique_ptr<ReportForm>(openReport<TF_RPistagem_CalhaSangriaClassificacao>(kDia1, kLinha));
            },
            "DBLookupComboBoxLote" },
        { "R214",
            [this] { return std::unique_ptr<ReportForm>(openReport<TF_RPistagemCaracterisitcasAbate>(kDia1, kLinha)); },
            "DBLookupComboBoxLote" },
    };
    const QStringList lote2 = sequencias(7011002), lote3 = sequencias(7011003), outraLinha = sequencias(7810002);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto f = c.abre();
        setFilter(*f, QStringLiteral("cxDateEditDataAbate"), kDia1);
        auto* lista = f->findChild<LotLookup*>(QString::fromLatin1(c.lista));
        ASSERT_NE(lista, nullptr);
        // every lot of the company's day, lot 2 of both lines among them
        EXPECT_GE(lista->findData(qint64(7011002)), 0);
        EXPECT_GE(lista->findData(qint64(7810002)), 0);

        setFilter(*f, QString::fromLatin1(c.lista), 7011003);
        QStringList l = visualiza(*f);
        EXPECT_FALSE(impressas(l, lote3).isEmpty()) << l.join('\n').toStdString();
        EXPECT_TRUE(impressas(l, lote2).isEmpty()) << l.join('\n').toStdString();

        setFilter(*f, QString::fromLatin1(c.lista), 7810002);
        EXPECT_EQ(lista->sequence(), 2);
        l = linhasOuNada(*f);
        EXPECT_TRUE(impressas(l, lote2).isEmpty()) << l.join('\n').toStdString();
        EXPECT_TRUE(impressas(l, lote3).isEmpty());
        EXPECT_TRUE(impressas(l, outraLinha).isEmpty());
    }
}

} // namespace
