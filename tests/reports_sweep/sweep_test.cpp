// Every report form of the table of entries, opened through its export as
// the host opens it, its filters set from its family's recipe to print rows
// of the plant days (and once more on a day without slaughter), previewed
// and read page by page by the page rules, then printed to PDF (every form,
// every run) and read back for texts printed as one word. Once more as a login
// that may see company 2 only: no page prints a line, order, lot or box of
// company 1, and "<Todas>" means the companies the login may see.
#include "testkit/reports/Entries.h"
#include "testkit/reports/FrameFixture.h"
#include "testkit/reports/PageRules.h"

#include "platform/report/PdfWriter.h"
#include "reports/common/FilterPanel.h"
#include "testkit/PlantDays.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <dlfcn.h>
#include <iostream>
#include <vector>

using namespace pistagem;
using namespace pistagem::reports;
using namespace framekit;

namespace {

using testkit::kDia0;
using testkit::kDia1;
using testkit::kDia2;

// A filter by its objectName and the value it is set to (see
// FrameTest::setFilter); a name starting with "?" is set only on the forms
// of the family that have it.
struct Filter {
    QString name;
    QVariant value;
};
struct Pass {
    QString name;
    QList<Filter> filters;
};
// One family: its forms (their classes), the runs that print its rows on
// the plant days, or why the plant days cannot fill it (it then runs on a
// day without slaughter).
struct Recipe {
    const char* family;
    QStringList forms;
    QList<Pass> runs;
    QString why {};
};

const QDate kEmptyDay(2001, 1, 1);
const QDate kBase = testkit::kPlantDaysBase;

QDateTime at(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

QList<Filter> lineDay(int line, const QDate& day)
{
    return { { "?DBLookupComboBoxEmpresa", 1 }, { "DBLookupComboBoxLinha", line }, { "cxDateEditDataAbate", day } };
}

QList<Filter> period(int line, const QDate& from, const QDate& to)
{
    return { { "dblLinhaProducao", line }, { "dtDataInicio", from }, { "dtDataFim", to } };
}

// The data fields whose width, as the form lays them out, cuts them.
// The older pH maps print their items in two columns per page and "lines
// have a fixed height (no stretching "Conforme Para")": a long list of
// destinations ends at its column's edge (version 7, one line) or at its
// line's height (versions 8 and 9, word-wrapped).
constexpr char kDestinos[] = "[A-Z0-9]+(, [A-Z0-9]+)*,?";
constexpr char kLinhaFixa[] = "the items' lines have a fixed height (no stretching \"Conforme Para\")";
const QList<pagerules::Cut> kCuts {
    { "TF_RMapaRegistroPHV7", kDestinos, kLinhaFixa },
    { "TF_RMapaRegistroPHV8", kDestinos, kLinhaFixa },
    { "TF_RMapaRegistroPHV9", kDestinos, kLinhaFixa },
};

// Forms whose Part lays out a page without the frame's header.
struct Frameless {
    const char* form;
    const char* why;
};
const QList<Frameless> kFrameless {
    { "TF_RCodigoNaoConforme",
        "Code sheet: a report without data, one A4 portrait page (layout format of an older engine version), whose"
        " detail band holds: [the three barcodes]" },
};

// Forms whose every page prints its number with the page count ("Pag.: n de
// m", or the form's own "Página n de m"); their siblings print the number
// alone.
const QStringList kCountedPages {
    "TF_REstoqueRastreado", "TF_REstoqueRastreadoV2", "TF_REstoqueRastreadoV6", // R06
    "TF_REstoqueAbateClassificacaoQualidade", // R106
    "TF_RConferenciaEstoqueRastreado", // R16
    "TF_RMapeamentoMiudos", "TF_RMapeamentoMiudosV2", "TF_RMapeamentoMiudosV3", // offal maps
    "TF_RPistagemEstoqueFisicoProduto", // R200
    "TF_RPistagemDesossaPecuarista", // the producer's deboning trace
};

bool framed(const QString& form)
{
    for (const Frameless& f : kFrameless)
        if (form == QLatin1String(f.form))
            return false;
    return true;
}

const QList<Recipe>& recipes()
{
    static const QList<Recipe> all {
        { "BareMonitoring", { "TF_RelMonitoramentoDiarioPistagem" }, {},
            "a print form of the frame alone: it has no report of its own to preview" },
        { "DailyMonitoring",
            { "TF_RMonitoramentoDiarioPistagem", "TF_RMonitoramentoDiarioPistagemV2",
                "TF_RMonitoramentoDiarioPistagemV6", "TF_RMonitoramentoDiarioPistagemV7",
                "TF_RMonitoramentoDiarioPistagemV8" },
            { { "line 7504", { { "?DBLookupComboBoxLinha", 7504 }, { "?cxDateEditDataAbate", kDia1 } } } } },
        { "ScheduleCompanions",
            { "TF_RRegistroAbate", "TF_RCodigoNaoConforme", "TF_RComunicacaoEscalaAbate", "TF_RConferenciaDocumentacao",
                "TF_RSustentabilidade" },
            { { "line 7930",
                { { "?DBLookupComboBoxEmpresa", 1 }, { "?DBLookupComboBoxLinha", 7930 },
                    { "?cxDateEditDataAbate", kDia1 }, { "?cxDateEditDataAbateInicial", kDia1 },
                    { "?cxDateEditDataAbateFinal", kDia1 } } } } },
        { "OlderSchedule", { "TF_REscalaAbate", "TF_REscalaAbateEspecies", "TF_REscalaAbateV2" },
            { { "line 7930", lineDay(7930, kDia1) }, { "line 7504", lineDay(7504, kDia1) } } },
        { "Schedule", { "TF_REscalaAbateV6", "TF_REscalaAbateV7" }, { { "line 7504", lineDay(7504, kDia1) } } },
        { "DisqualifiedCarcasses",
            { "TF_RCarcacasHabilitadasDesclassificadas", "TF_RCarcacasHabilitadasDesclassificadasV2",
                "TF_RCarcacasHabilitadasDesclassificadasV6" },
            { { "line 7501", lineDay(7501, kDia1) }, { "line 7502", lineDay(7502, kDia0) } } },
        { "FinalInspection", { "TF_RDesclassificacoesDIFV6", "TF_RConferenciaHabilitacaoRebaixada" },
            { { "line 7425", lineDay(7425, kDia1) } } },
        { "DisqualificationSummary", { "TF_RResumoDesclassificacoesPistagem" },
            { { "line 7501", lineDay(7501, kDia1) } } },
        { "PhDisqualified",
            { "TF_RCarcacasDesclassificadasPH", "TF_RCarcacasDesclassificadasPHV2",
                "TF_RCarcacasDesclassificadasPHV6" },
            { { "line 7501", lineDay(7501, kDia2) }, { "line 7502", lineDay(7502, kDia2) } } },
        { "PhCheck", { "TF_RMapaRegistroPH", "TF_RMapaRegistroPHNerapo", "TF_RMapaRegistroPHV2" },
            { { "line 7620", lineDay(7620, kDia1) } } },
        { "PhMap",
            { "TF_RMapaRegistroPHV6", "TF_RMapaRegistroPHV7", "TF_RMapaRegistroPHV8", "TF_RMapaRegistroPHV9",
                "TF_RMapaRegistroPHV10", "TF_RMapaRegistroPHV11" },
            { { "line 7620", lineDay(7620, kDia1) }, { "line 7501", lineDay(7501, kDia2) },
                { "line 7501 with \"Conforme Para\"",
                    lineDay(7501, kDia2) + QList<Filter> { { "?ChkBxConformePara", true } } } } },
        { "BleedingRailFamily",
            { "TF_RPistagemCalhaSangria", "TF_RPistagemCaracterisitcasAbate", "TF_RPistagemCronologiaPonto2",
                "TF_RPistagemCurral", "TF_RPistagem_CalhaSangria", "TF_RPistagem_CalhaSangriaClassificacao" },
            { { "line 7920", lineDay(7920, kDia1) } } },
        { "BleedingRail", { "TF_RPistagem_CalhaSangriaV6" },
            { { "line 7501", lineDay(7501, kDia0) }, { "line 7502", lineDay(7502, kDia0) } } },
        { "Analytic",
            { "TF_RPistagemAbateAnalitico", "TF_RPistagemAbateAnalitico2", "TF_RPistagemAbateAnaliticoV2",
                "TF_RPistagemAbateAnaliticoV6" },
            { { "line 7940", lineDay(7940, kDia1) } } },
        { "OccurrenceSynthesis",
            { "TF_RSinteseOcorrenciaAbate", "TF_RSinteseOcorrenciaAbate2", "TF_RSinteseOcorrenciaAbate3",
                "TF_RSinteseOcorrenciaAbateV6", "TF_RInspecao" },
            { { "line 7940", lineDay(7940, kDia1) } } },
        { "HangingRail",
            { "TF_RPistagemSequencialTendal", "TF_RPistagemSequencialTendal_V2", "TF_RPistagemSequencialTendal_V3" },
            { { "analytic",
                  { { "?DBLookupComboBoxEmpresa", 7420 }, { "?cxDataAbateInicial", kDia0 },
                      { "?cxDataAbateFinal", kDia0 }, { "edtRomaneio", "7840001" }, { "rbAnalitico", true } } },
                { "synthetic",
                    { { "?DBLookupComboBoxEmpresa", 7420 }, { "?cxDataAbateInicial", kDia0 },
                        { "?cxDataAbateFinal", kDia0 }, { "edtRomaneio", "7840001" }, { "rbSintetico", true } } } } },
        { "ProductionSynthesis", { "TF_RPistagemSinteseAbateV6" },
            { { "line 7322", period(7322, kDia1, kDia1) }, { "every line", period(0, kDia0, kBase) } } },
        { "CondemnationSynthesis", { "TF_RPistagemSinteseCondenacao" },
            { { "line 7610", period(7610, kDia1, kDia2) }, { "every line", period(0, kDia1, kDia1) } } },
        { "Recall", { "TF_RPistagemRecallAbate" },
            { { "company 1",
                { { "comboEmpresa", 1 }, { "edtDataInicial", kDia0 }, { "edtDataFinal", kBase },
                    { "edtDataBase", kBase } } } } },
        { "TracedStock",
            { "TF_REstoqueRastreado", "TF_REstoqueRastreadoV2", "TF_REstoqueRastreadoV6",
                "TF_REstoqueAbateClassificacaoQualidade", "TF_RPistagemClassificacaoAbate" },
            { { "line 7120", lineDay(7120, kDia1) } } },
        { "OccurrenceAnalysis", { "TF_RAnaliseOcorrenciaAbateClassificacaoQualidade" },
            { { "line 7610", lineDay(7610, kDia1) } } },
        { "TracedStockCheck", { "TF_RConferenciaEstoqueRastreado" }, { { "line 7970", lineDay(7970, kDia1) } } },
        { "Expedition", { "TF_RPistagemExpedicao" },
            { { "company 1", { { "cmbEmpresa", 1 }, { "edtDataInicial", kDia0 }, { "edtDataFinal", kDia2 } } } } },
        { "PreShipment", { "TF_RControlePreEmbarque", "TF_RControlePreEmbarqueV2" },
            { { "company 1",
                { { "DBLookupComboBoxEmpresa", 1 }, { "cxDateEditData", kDia2 }, { "DBLookupComboBox1", 7950 } } } } },
        { "QuartersAvailability", { "TF_RDisponibilidadeQuartos" },
            { { "line 7321", lineDay(7321, kDia1) + QList<Filter> { { "edtDataBase", kDia2 } } } } },
        { "ChamberMap",
            { "TF_RMapeamentoCamaraResfriamento", "TF_RMapeamentoCamaraResfriamento2",
                "TF_RMapeamentoCamaraResfriamento3", "TF_RMapeamentoCamaraResfriamento4",
                "TF_RMapeamentoCamaraResfriamentoSuinos", "TF_RMapeamentoCamaraResfriamentoV2",
                "TF_RMapeamentoCamaraResfriamentoV5", "TF_RMapeamentoCamaraResfriamentoV6",
                "TF_RMapeamentoCamaraResfriamentoV7", "TF_RMapeamentoCamaraResfriamentoV8",
                "TF_RMapeamentoCamaraResfriamentoPesoAbate" },
            { { "line 7720", lineDay(7720, kDia1) }, { "line 7501", lineDay(7501, kDia0) } } },
        { "DeboningMapEarly",
            { "TF_RMapeamentoDesossa", "TF_RMapeamentoDesossa2", "TF_RMapeamentoDesossaSuinos",
                "TF_RMapeamentoDesossaV2" },
            { { "line 7220", lineDay(7220, kDia0) } } },
        { "DeboningMap", { "TF_RMapeamentoDesossaV6", "TF_RMapeamentoDesossaV7" },
            { { "line 7220", lineDay(7220, kDia0) + QList<Filter> { { "cxDateEditDataAbateFinal", kBase } } } } },
        { "DeboningTrace", { "TF_RPistagemDesossa", "TF_RPistagemDesossaPecuarista" },
            { { "line 7220", { { "DBLookupComboBoxLinha", 7220 }, { "?edtDataAbateInicial", kDia0 } } } } },
        { "DeboningEntry", { "TF_RPistagemEntradaDesossa" },
            { { "line 7503", lineDay(7503, kDia0) + QList<Filter> { { "cxDateEditDataAbateFinal", kBase } } },
                { "line 7220", lineDay(7220, kDia0) + QList<Filter> { { "cxDateEditDataAbateFinal", kBase } } } } },
        { "ShippedQuartersEarly",
            { "TF_RMapeamentoExpedicaoQuatos", "TF_RMapeamentoExpedicaoQuatos2", "TF_RMapeamentoExpedicaoQuatosV2" },
            { { "line 7502", lineDay(7502, kDia1) + QList<Filter> { { "?cxDateEditDataAbateFinal", kDia1 } } },
                { "line 7501", lineDay(7501, kDia0) + QList<Filter> { { "?cxDateEditDataAbateFinal", kDia0 } } } } },
        { "ShippedQuarters",
            { "TF_RMapeamentoExpedicaoQuatosV6", "TF_RMapeamentoExpedicaoQuartosV7",
                "TF_RMapeamentoExpedicaoQuartosV8" },
            { { "line 7501",
                  lineDay(7501, kDia0.addDays(-1))
                      + QList<Filter> { { "cxDateEditDataAbateFinal", kBase }, { "cxDtCarregamentoInicial", at(kDia0) },
                          { "cxDtCarregamentoFinal", at(kBase.addDays(2)) } } },
                { "line 7502",
                    lineDay(7502, kDia0.addDays(-1))
                        + QList<Filter> { { "cxDateEditDataAbateFinal", kBase },
                            { "cxDtCarregamentoInicial", at(kDia0) },
                            { "cxDtCarregamentoFinal", at(kBase.addDays(2)) } } } } },
        { "OffalMap", { "TF_RMapeamentoMiudos", "TF_RMapeamentoMiudosV2", "TF_RMapeamentoMiudosV3" },
            { { "line 7630", lineDay(7630, kDia1) } } },
        { "PhDropMap", { "TF_RMapeamentoRebaixamentoPHMaturacaoCamara" }, { { "line 7320", lineDay(7320, kDia1) } } },
        { "PreLabels", { "TF_RPreEtiqueta", "TF_RProducaoAutomatizada" },
            { { "synthetic",
                  { { "DBLookupComboBoxEmpresa", 1 }, { "edtDataInicial", kDia1 }, { "edtDataFinal", kDia1 } } },
                { "analytic",
                    { { "DBLookupComboBoxEmpresa", 1 }, { "edtDataInicial", kDia1 }, { "edtDataFinal", kDia1 },
                        { "?rbAnalitico", true } } } } },
        { "ExportableSummary",
            { "TF_RResumoExportaveisPosAbate", "TF_RResumoExportaveisPosAbateV6", "TF_RResumoExportaveisPosMaturacao",
                "TF_RResumoExportaveisPosMaturacao2" },
            { { "line 7822", lineDay(7822, kDia1) }, { "line 7823", lineDay(7823, kDia1) } } },
        { "MaturationSynthesis", { "TF_RSinteseMaturacaoV6" },
            { { "line 7820", lineDay(7820, kDia1) }, { "line 7821", lineDay(7821, kDia1) } } },
        { "PhysicalStock", { "TF_RPistagemEstoqueFisicoProduto" },
            { { "analytic", { { "rgOpcaoRelatorio", QStringLiteral("Analítico") } } },
                { "synthetic", { { "rgOpcaoRelatorio", QStringLiteral("Sintético") } } },
                { "by sequence", { { "rgOpcaoRelatorio", QStringLiteral("Sintético por Seq. Abate") } } } } },
        { "DeboningSynthesisProcess", { "TF_RPistagemSinteseDesossa", "TF_RPistagemSinteseDesossaV3" },
            { { "line 7686", period(7686, kDia0, kDia2) },
                { "line 7686 without DIPOA/SIF",
                    period(7686, kDia0, kDia2) + QList<Filter> { { "?cbExibirDipoaSif", false } } } } },
        { "DeboningSynthesisV2", { "TF_RPistagemSinteseDesossa2" }, { { "line 7690", period(7690, kDia0, kDia2) } } },
        { "DeboningSynthesis", { "TF_RPistagemSinteseDesossaV6", "TF_RPistagemSinteseDesossaV7" },
            { { "line 7650", period(7650, kDia0, kDia2) },
                { "line 7650 inputs by habilitation",
                    period(7650, kDia0, kDia2)
                        + QList<Filter> { { "cbAgruparHabilitacao", true }, { "?cbQuebraLoteEua", true } } } } },
    };
    return all;
}

// The family's first run on a day without slaughter: each of its dates set
// to that day, so that the request finds no row (named as the run itself
// when it has no date).
Pass emptyDay(const Pass& run)
{
    Pass out { run.name, {} };
    for (const Filter& f : run.filters) {
        const bool date = f.value.typeId() == QMetaType::QDate || f.value.typeId() == QMetaType::QDateTime;
        if (date)
            out.name = QStringLiteral("empty day");
        out.filters << Filter { f.name,
            !date                                      ? f.value
                : f.value.typeId() == QMetaType::QDate ? QVariant(kEmptyDay)
                                                       : QVariant(at(kEmptyDay)) };
    }
    return out;
}

// Forms whose faults are being mended: their pages are read and their faults
// listed, but they do not fail the sweep. Each says what is being mended and
// by which work. None today.
struct Pending {
    const char* why;
    QStringList forms;
};
const std::vector<Pending> kPending {};

// What a form waits for, each mend by the work that makes it.
QString pendingWhy(const QString& form)
{
    QStringList why;
    for (const Pending& p : kPending)
        if (p.forms.contains(form))
            why << QString::fromUtf8(p.why);
    return why.join(QStringLiteral("; "));
}

const ReportEntry* entryOf(const QString& form)
{
    for (const ReportEntry& e : reportEntries())
        if (form == QLatin1String(e.className))
            return &e;
    return nullptr;
}

class Sweep : public FrameTest, public ::testing::WithParamInterface<int> {
protected:
    void loadData() override { testkit::loadPlantDays(db); }
    QString company() const override { return QStringLiteral("1"); }

    const Recipe& recipe() const { return recipes()[GetParam()]; }

    // A filter set as its user sets it; as the company-2 login, a line or
    // company filter is left on "<Todas>" (or on company 2's own).
    void put(QWidget& form, const Filter& f, bool ownCompanyOnly)
    {
        QString name = f.name;
        const bool optional = name.startsWith('?');
        if (optional)
            name.remove(0, 1);
        QWidget* w = form.findChild<QWidget*>(name);
        if (!w) {
            if (!optional)
                ADD_FAILURE() << form.metaObject()->className() << " has no filter " << name.toStdString();
            return;
        }
        if (auto* line = qobject_cast<LineLookup*>(w)) {
            if (!ownCompanyOnly)
                EXPECT_TRUE(line->selectLine(f.value.toInt())) << name.toStdString() << " " << f.value.toInt();
            else if (!line->selectLine(0) && !line->selectLine(7502))
                line->selectFirst();
        } else if (auto* company = qobject_cast<CompanyLookup*>(w)) {
            if (!ownCompanyOnly)
                EXPECT_TRUE(company->selectCompany(f.value.toInt())) << name.toStdString();
            else if (!company->selectCompany(0))
                company->selectCompany(2);
            company->closeUp();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setCurrentIndex(combo->findData(f.value));
            EXPECT_GE(combo->currentIndex(), 0) << name.toStdString();
        } else {
            setFilter(form, name, f.value);
            return;
        }
        settle();
    }

    // The texts that name a line, order, lot or box of company 1 alone.
    void readCompanyOneMarks()
    {
        const auto list = [&](const QString& sql) {
            return db
                .adminValue(
                    QStringLiteral("SELECT string_agg(DISTINCT x::text, '|') FROM (") + sql + QStringLiteral(") t(x)"))
                .split('|', Qt::SkipEmptyParts);
        };
        const QString kinds
            = QStringLiteral("SELECT id_ordem_compra_gado, codigo_empresa FROM vanto_pec.ordem_compra_gado"
                             " UNION ALL SELECT l.id_lote_abate, o.codigo_empresa FROM vanto_pec.lote_abate l"
                             " JOIN vanto_pec.ordem_compra_gado o USING (id_ordem_compra_gado)"
                             " UNION ALL SELECT o.id_ordem_producao, t.codigo_empresa FROM vanto_pcp.ordem_producao o"
                             " JOIN vanto_pcp.tabela_pcp t USING (id_tabela_pcp)"
                             " UNION ALL SELECT numero_caixa, codigo_empresa FROM vanto_pcp.lote_entrada");
        // numbers of company 1 alone: none that names anything of another
        // company or a sales order of any
        const QStringList numbers = list(QStringLiteral("SELECT n FROM (") + kinds
            + QStringLiteral(") k(n, e) WHERE e = 1 AND n >= 100000 EXCEPT SELECT n FROM (") + kinds
            + QStringLiteral(") k(n, e) WHERE e <> 1 EXCEPT SELECT sequencial_pedido FROM vanto_ven.pedido"));
        numbers_ = QSet<QString>(numbers.begin(), numbers.end());
        const QStringList names
            = list(QStringLiteral("SELECT descricao FROM vanto_pcp.linha_producao WHERE codigo_empresa"
                                  " = 1 EXCEPT SELECT descricao FROM vanto_pcp.linha_producao"
                                  " WHERE codigo_empresa <> 1"));
        names_ = QSet<QString>(names.begin(), names.end());
    }

    QStringList companyOneTexts(const report::Document& doc) const
    {
        static const QRegularExpression digits(QStringLiteral("\\d+"));
        QStringList out;
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const report::PageItem& it : doc.pages[p].items) {
                if (it.kind != report::PageItem::Text)
                    continue;
                bool found = names_.contains(it.text.trimmed());
                for (auto m = digits.globalMatch(it.text); !found && m.hasNext();)
                    found = numbers_.contains(m.next().captured());
                if (found)
                    out << QStringLiteral("p%1: \"%2\"").arg(p + 1).arg(it.text);
            }
        return out;
    }

    void sweep(bool ownCompanyOnly)
    {
        const Recipe& r = recipe();
        QList<Pass> runs = r.runs;
        if (!r.why.isEmpty())
            runs = { { "empty day", { { "?cxDateEditDataAbate", kEmptyDay } } } };
        qsizetype empty = -1;
        if (r.why.isEmpty() && !ownCompanyOnly && emptyDay(r.runs.first()).name == QLatin1String("empty day")) {
            runs << emptyDay(r.runs.first());
            empty = runs.size() - 1;
        }
        for (const QString& name : r.forms) {
            const ReportEntry* e = entryOf(name);
            ASSERT_NE(e, nullptr) << name.toStdString() << " is not in the table of entries";
            auto entry = reinterpret_cast<void (*)(void*, bool)>(dlsym(RTLD_DEFAULT, e->exportName));
            ASSERT_NE(entry, nullptr) << e->exportName;
            entry(nullptr, false);
            std::unique_ptr<QWidget> shown(shownForm(e->className));
            ASSERT_NE(shown, nullptr) << e->exportName;
            auto* form = dynamic_cast<ReportForm*>(shown.get());
            if (!form) {
                EXPECT_FALSE(r.why.isEmpty()) << e->exportName << " has no report to preview";
                continue;
            }
            const pagerules::Check check { name, kCuts, kCountedPages.contains(name), framed(name) };
            const QString pending = pendingWhy(name);
            for (int n = 0; n < runs.size(); ++n) {
                const Pass& run = runs[n];
                SCOPED_TRACE((name + QStringLiteral(", ") + run.name).toStdString());
                for (const Filter& f : run.filters)
                    put(*form, f, ownCompanyOnly);
                messages.clear();
                const int before = previews;
                button(*form, QStringLiteral("&Visualiza"))->click();
                if (previews == before) {
                    // nothing to print: only where the recipe says why, on the
                    // empty day (the form says so), or as company 2
                    EXPECT_TRUE(ownCompanyOnly || !r.why.isEmpty() || (n == empty && !messages.isEmpty()))
                        << messages.join('\n').toStdString();
                    continue;
                }
                const report::Document& doc = form->lastDocument();
                QStringList faults = pagerules::pageFaults(doc, check);
                if (ownCompanyOnly) {
                    faults += companyOneTexts(doc);
                } else {
                    // printed as its user prints it, and read back: no two
                    // texts of a line printed as one word
                    const QString pdf = QStringLiteral("sweep-%1-%2").arg(name).arg(n + 1);
                    QString text;
                    if (form->report().output.allowPrintToFile) {
                        text = printPdf(*form, pdf);
                    } else {
                        // its print dialog offers no file: the page model as the printer paints it
                        report::writePdf(form->lastDocument(), outputDir() + '/' + pdf + QStringLiteral(".pdf"));
                        text = pdfText(outputDir() + '/' + pdf + QStringLiteral(".pdf"));
                    }
                    EXPECT_FALSE(text.isEmpty());
                    faults += pagerules::runTogether(form->lastDocument(), text);
                    printFile.clear();
                    ++pdfs;
                }
                if (!ownCompanyOnly) {
                    // beside the PDF, for its reader
                    QFile list(outputDir() + QStringLiteral("/sweep-%1-%2.faults.txt").arg(name).arg(n + 1));
                    if (list.open(QIODevice::WriteOnly | QIODevice::Truncate))
                        list.write(faults.join('\n').toUtf8());
                }
                if (pending.isEmpty())
                    EXPECT_EQ(faults, QStringList {});
                else if (!faults.isEmpty())
                    std::cout << "pending " << name.toStdString() << ", " << run.name.toStdString() << " ("
                              << pending.toStdString() << "): " << faults.first().toStdString() << " and "
                              << faults.size() - 1 << " more\n";
            }
        }
    }

    QSet<QString> names_, numbers_;
    int pdfs = 0; // printed to PDF and read back
};

TEST_P(Sweep, EveryPageKeepsTheRules)
{
    sweep(false);
    std::cout << recipe().family << ": " << pdfs << " PDFs printed and read back\n";
}

// The login may see company 2 alone, and opens its session there.
class SweepCompanyTwo : public Sweep {
protected:
    void loadData() override
    {
        Sweep::loadData();
        db.admin(
            QStringLiteral("INSERT INTO vanto.usuario_empresa VALUES ('%1', 2)").arg(testkit::TestDatabase::appUser()));
    }
    QString company() const override { return QStringLiteral("2"); }
};

TEST_P(SweepCompanyTwo, NoPagePrintsWhatIsCompanyOnes)
{
    readCompanyOneMarks();
    ASSERT_FALSE(numbers_.isEmpty());
    sweep(true);
}

const auto kFamilyName = [](const ::testing::TestParamInfo<int>& i) { return std::string(recipes()[i.param].family); };
INSTANTIATE_TEST_SUITE_P(Forms, Sweep, ::testing::Range(0, int(recipes().size())), kFamilyName);
INSTANTIATE_TEST_SUITE_P(Forms, SweepCompanyTwo, ::testing::Range(0, int(recipes().size())), kFamilyName);

// Every form of the table of entries has its family's recipe.
TEST(SweepRecipes, CoverEveryEntry)
{
    QSet<QString> covered;
    for (const Recipe& r : recipes()) {
        for (const QString& f : r.forms)
            covered << f;
        EXPECT_TRUE(!r.runs.isEmpty() || !r.why.isEmpty()) << r.family;
    }
    for (const ReportEntry& e : reportEntries())
        EXPECT_TRUE(covered.contains(QString::fromLatin1(e.className))) << e.className;
}

} // namespace
