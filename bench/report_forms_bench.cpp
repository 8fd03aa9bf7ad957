// The report forms, each request from the click on "&Imprime" to the
// finished page model (the print dialog is then cancelled), on the plant
// days at ten times their size, beside the floor: the same statements with
// the same values sent straight through libpq and their rows read.
//
// Needs the test cluster (PISTAGEM_TEST_PGHOST / PISTAGEM_TEST_PGPORT), as
// bench/run.sh starts it. Counters (per request):
//   form_ms    the form's request
//   floor_ms   the statements bare
//   ratio      form_ms / floor_ms
//   pages      pages of the page model
//   statements statements the request sends
//
// The floor is the form's own request: every statement it sent to the
// server, recorded on the way out (db::setStatementRecorder: text, types
// and values in their wire form), sent again bare through libpq
// (bench::FloorReplay) on the form's own server session, so that both run
// in one server process. Each report form built adds its case to kForms:
// the form and how to set its filters, by their names.
#include "LibpqFloor.h"
#include "platform/ui/Prompter.h"
#include "reports/common/FilterPanel.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento2.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento3.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamento4.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoPesoAbate.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoSuinos.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV2.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV5.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV6.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV7.h"
#include "reports/postslaughter/chamber_map/TF_RMapeamentoCamaraResfriamentoV8.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossa.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossa2.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaSuinos.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV2.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV6.h"
#include "reports/postslaughter/deboning_map/TF_RMapeamentoDesossaV7.h"
#include "reports/postslaughter/deboning_map/TF_RPistagemDesossa.h"
#include "reports/postslaughter/deboning_map/TF_RPistagemDesossaPecuarista.h"
#include "reports/postslaughter/deboning_map/TF_RPistagemEntradaDesossa.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossa2.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV3.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV6.h"
#include "reports/postslaughter/deboning_synthesis/TF_RPistagemSinteseDesossaV7.h"
#include "reports/postslaughter/expedition/TF_RControlePreEmbarque.h"
#include "reports/postslaughter/expedition/TF_RControlePreEmbarqueV2.h"
#include "reports/postslaughter/expedition/TF_RPistagemExpedicao.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosAbate.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosAbateV6.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosMaturacao.h"
#include "reports/postslaughter/exportable_summary/TF_RResumoExportaveisPosMaturacao2.h"
#include "reports/postslaughter/maturation_synthesis/TF_RSinteseMaturacaoV6.h"
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudos.h"
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudosV2.h"
#include "reports/postslaughter/offal_map/TF_RMapeamentoMiudosV3.h"
#include "reports/postslaughter/ph_drop_map/TF_RMapeamentoRebaixamentoPHMaturacaoCamara.h"
#include "reports/postslaughter/physical_stock/TF_RPistagemEstoqueFisicoProduto.h"
#include "reports/postslaughter/pre_labels/TF_RPreEtiqueta.h"
#include "reports/postslaughter/pre_labels/TF_RProducaoAutomatizada.h"
#include "reports/postslaughter/quarters_availability/TF_RDisponibilidadeQuartos.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV7.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuartosV8.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatos.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatos2.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV2.h"
#include "reports/postslaughter/shipped_quarters/TF_RMapeamentoExpedicaoQuatosV6.h"
#include "reports/postslaughter/traced_stock/TF_RAnaliseOcorrenciaAbateClassificacaoQualidade.h"
#include "reports/postslaughter/traced_stock/TF_RConferenciaEstoqueRastreado.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueAbateClassificacaoQualidade.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreado.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreadoV2.h"
#include "reports/postslaughter/traced_stock/TF_REstoqueRastreadoV6.h"
#include "reports/postslaughter/traced_stock/TF_RPistagemClassificacaoAbate.h"
#include "reports/slaughter/analytic/TF_RPistagemAbateAnaliticoV6.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCalhaSangria.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCaracterisitcasAbate.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCronologiaPonto2.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagemCurral.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangria.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaClassificacao.h"
#include "reports/slaughter/bleeding_rail/TF_RPistagem_CalhaSangriaV6.h"
#include "reports/slaughter/daily_monitoring/TF_RMonitoramentoDiarioPistagemV8.h"
#include "reports/slaughter/disqualification_summary/TF_RResumoDesclassificacoesPistagem.h"
#include "reports/slaughter/disqualified_carcasses/TF_RCarcacasHabilitadasDesclassificadasV6.h"
#include "reports/slaughter/disqualified_carcasses/TF_RConferenciaHabilitacaoRebaixada.h"
#include "reports/slaughter/disqualified_carcasses/TF_RDesclassificacoesDIFV6.h"
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal.h"
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal_V2.h"
#include "reports/slaughter/hanging_rail/TF_RPistagemSequencialTendal_V3.h"
#include "reports/slaughter/occurrence_synthesis/TF_RInspecao.h"
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbate3.h"
#include "reports/slaughter/occurrence_synthesis/TF_RSinteseOcorrenciaAbateV6.h"
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV6.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPH.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV10.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV11.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV2.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV6.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV7.h"
#include "reports/slaughter/ph_map/TF_RMapaRegistroPHV8.h"
#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseAbateV6.h"
#include "reports/slaughter/production_synthesis/TF_RPistagemSinteseCondenacao.h"
#include "reports/slaughter/recall/TF_RPistagemRecallAbate.h"
#include "reports/slaughter/schedule/TF_REscalaAbate.h"
#include "reports/slaughter/schedule/TF_REscalaAbateEspecies.h"
#include "reports/slaughter/schedule/TF_REscalaAbateV2.h"
#include "reports/slaughter/schedule/TF_REscalaAbateV7.h"
#include "reports/slaughter/schedule_companions/TF_RComunicacaoEscalaAbate.h"
#include "reports/slaughter/schedule_companions/TF_RConferenciaDocumentacao.h"
#include "reports/slaughter/schedule_companions/TF_RRegistroAbate.h"
#include "reports/slaughter/schedule_companions/TF_RSustentabilidade.h"
#include "shell/Exports.h"
#include "shell/TGlobal_Library.h"
#include "testkit/PlantDays.h"
#include "testkit/reports/SampleReport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <functional>
#include <libpq-fe.h>
#include <memory>
#include <vector>

using namespace pistagem;
namespace bench = pistagem::bench;

namespace {

// The plant's second-to-last day, where every stage has run.
const QDate kDia = testkit::kPlantDaysBase.addDays(-1);

struct Ambiente {
    testkit::TestDatabase db;
    Ambiente()
    {
        testkit::loadPlantDays(db, 1, testkit::kPlantDaysBase, 10);
        DBSyncXE(nullptr, nullptr, db.settingsText(QStringLiteral("1")).toLocal8Bit().constData());
        ui::Prompter::setAnswerer([](const ui::Prompt& p) {
            return qobject_cast<QPrintDialog*>(p.widget) ? int(QDialog::Rejected) : int(ui::mrOk);
        });
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

// A widget of the form by its objectName, as the user finds it.
template <class W> W* named(QWidget& form, const char* name)
{
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no ") + name);
    return w;
}

// A tool-bar button of the form by its text.
QAbstractButton* pressed(QWidget& form, const QString& text)
{
    for (QAbstractButton* b : form.findChildren<QAbstractButton*>())
        if (b->text() == text)
            return b;
    throw std::runtime_error("no button " + text.toStdString());
}

void chooseLine(QWidget& f, int line)
{
    named<reports::LineLookup>(f, "DBLookupComboBoxLinha")->selectLine(line);
}

void chooseCompany(QWidget& f, const char* name, int company)
{
    auto* c = named<reports::CompanyLookup>(f, name);
    c->selectCompany(company);
    c->closeUp();
}

void setDate(QWidget& f, const char* name, const QDate& date)
{
    named<QDateEdit>(f, name)->setDate(date);
}

// The line of the plant's day and the day.
void onTheLine(QWidget& f)
{
    chooseLine(f, 7501);
    setDate(f, "cxDateEditDataAbate", kDia);
}

// The offal and condemnations the plant days put on a line of their own.
void offalLine(QWidget& f)
{
    chooseLine(f, 7630);
    setDate(f, "cxDateEditDataAbate", kDia);
}

// Every slaughter day of the plant days on the plant's line.
void everySlaughterDay(QWidget& f)
{
    chooseLine(f, 7501);
    setDate(f, "cxDateEditDataAbate", kDia.addDays(-2));
    setDate(f, "cxDateEditDataAbateFinal", testkit::kPlantDaysBase);
}

// Every shipped quarter of the plant days on the plant's line.
void everyShippedQuarter(QWidget& f)
{
    everySlaughterDay(f);
    named<QDateTimeEdit>(f, "cxDtCarregamentoInicial")->setDateTime(QDateTime(kDia.addDays(-1), QTime(0, 0)));
    named<QDateTimeEdit>(f, "cxDtCarregamentoFinal")
        ->setDateTime(QDateTime(testkit::kPlantDaysBase.addDays(2), QTime(0, 0)));
}

// The plant's deboning line, slaughter dates over the plant days.
void deboningLine(QWidget& f)
{
    chooseLine(f, 7503);
    setDate(f, "cxDateEditDataAbate", kDia.addDays(-1));
    setDate(f, "cxDateEditDataAbateFinal", kDia.addDays(1));
}

// The plant's deboning orders of the three days, every piece type (the
// boxes of cuts belong to a family of none).
void deboningOrders(QWidget& f)
{
    named<reports::LineLookup>(f, "dblLinhaProducao")->selectLine(7503);
    setDate(f, "dtDataInicio", kDia.addDays(-1));
    setDate(f, "dtDataFim", kDia.addDays(1));
    for (const char* n : { "cbTraseiro", "cbPontaAgulha", "cbDianteiro" })
        named<QCheckBox>(f, n)->setChecked(false);
}

// The plant's deboning line and the slaughter day before the plant's day
// (the early deboning maps take one slaughter date).
void earlyDeboningLine(QWidget& f)
{
    chooseLine(f, 7503);
    setDate(f, "cxDateEditDataAbate", kDia.addDays(-1));
}

// The hanging-rail sequence of every shipment of the company's slaughter
// on the plant's days (shipping list 0), of the chosen type.
void everyShipment(QWidget& f, bool synthetic)
{
    if (f.findChild<reports::CompanyLookup*>(QStringLiteral("DBLookupComboBoxEmpresa"))) {
        chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
        setDate(f, "cxDataAbateInicial", kDia.addDays(-1));
        setDate(f, "cxDataAbateFinal", kDia);
    }
    named<QRadioButton>(f, synthetic ? "rbSintetico" : "rbAnalitico")->setChecked(true);
}

// The planted offal shipment of the last day (company 1) to its destination.
void plantedOffalShipment(QWidget& f)
{
    chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
    setDate(f, "cxDateEditData", testkit::kPlantDaysBase);
    auto* destino = named<QComboBox>(f, "DBLookupComboBox1");
    destino->setCurrentIndex(destino->findData(7950));
}

// Every deboned piece of the plant's deboning line; the producer version on
// the benchmark's slaughter day.
void deboningTrace(QWidget& f)
{
    chooseLine(f, 7503);
    if (f.findChild<QDateEdit*>(QStringLiteral("edtDataAbateInicial")))
        setDate(f, "edtDataAbateInicial", kDia);
}

struct FormCase {
    const char* name;
    std::function<std::unique_ptr<reports::ReportForm>()> make;
    // Its filters, set by their names.
    std::function<void(QWidget&)> filters;
};

// Every company, the day's pre-labels (created or used on it).
void preLabelDay(QWidget& f)
{
    chooseCompany(f, "DBLookupComboBoxEmpresa", 0);
    setDate(f, "edtDataInicial", kDia);
    setDate(f, "edtDataFinal", kDia);
}

template <class F> std::unique_ptr<reports::ReportForm> form()
{
    return std::make_unique<F>();
}

const FormCase kForms[] = {
    { "RTesteMoldura", form<sample::TF_RTesteMoldura>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 0);
            setDate(f, "cxDataAbate", kDia);
        } },
    { "RMapeamentoCamaraResfriamentoV8", form<reports::TF_RMapeamentoCamaraResfriamentoV8>, onTheLine },
    { "RMapeamentoCamaraResfriamentoV7", form<reports::TF_RMapeamentoCamaraResfriamentoV7>, onTheLine },
    { "RMapeamentoCamaraResfriamentoV6", form<reports::TF_RMapeamentoCamaraResfriamentoV6>, onTheLine },
    { "RMapeamentoCamaraResfriamentoPesoAbate", form<reports::TF_RMapeamentoCamaraResfriamentoPesoAbate>, onTheLine },
    { "RMapeamentoCamaraResfriamento4", form<reports::TF_RMapeamentoCamaraResfriamento4>, onTheLine },
    { "RMapeamentoCamaraResfriamentoV5", form<reports::TF_RMapeamentoCamaraResfriamentoV5>, onTheLine },
    { "RMapeamentoCamaraResfriamento", form<reports::TF_RMapeamentoCamaraResfriamento>, onTheLine },
    { "RMapeamentoCamaraResfriamento3", form<reports::TF_RMapeamentoCamaraResfriamento3>, onTheLine },
    { "RMapeamentoCamaraResfriamento2", form<reports::TF_RMapeamentoCamaraResfriamento2>, onTheLine },
    { "RMapeamentoCamaraResfriamentoSuinos", form<reports::TF_RMapeamentoCamaraResfriamentoSuinos>, onTheLine },
    { "RMapeamentoCamaraResfriamentoV2", form<reports::TF_RMapeamentoCamaraResfriamentoV2>, onTheLine },
    { "RPistagem_CalhaSangriaV6", form<reports::TF_RPistagem_CalhaSangriaV6>,
        [](QWidget& f) {
            onTheLine(f);
            named<reports::LotLookup>(f, "DBLookupComboBoxLote")->reload();
        } },
    { "RPistagem_CalhaSangria", form<reports::TF_RPistagem_CalhaSangria>, onTheLine },
    { "RPistagem_CalhaSangriaClassificacao", form<reports::TF_RPistagem_CalhaSangriaClassificacao>, onTheLine },
    { "RPistagemCalhaSangria", form<reports::TF_RPistagemCalhaSangria>, onTheLine },
    { "RPistagemCaracterisitcasAbate", form<reports::TF_RPistagemCaracterisitcasAbate>, onTheLine },
    { "RPistagemCurral", form<reports::TF_RPistagemCurral>, onTheLine },
    { "RPistagemCronologiaPonto2", form<reports::TF_RPistagemCronologiaPonto2>, onTheLine },
    { "RPistagemRecallAbate", form<reports::TF_RPistagemRecallAbate>,
        [](QWidget& f) {
            chooseCompany(f, "comboEmpresa", 0);
            setDate(f, "edtDataInicial", kDia.addDays(-1));
            setDate(f, "edtDataFinal", kDia.addDays(1));
            setDate(f, "edtDataBase", kDia.addDays(1));
        } },
    { "RMapaRegistroPHV11", form<reports::TF_RMapaRegistroPHV11>, onTheLine },
    { "RMapaRegistroPHV10", form<reports::TF_RMapaRegistroPHV10>, onTheLine },
    { "RMapaRegistroPHV9", form<reports::TF_RMapaRegistroPHV9>, onTheLine },
    { "RMapaRegistroPHV8", form<reports::TF_RMapaRegistroPHV8>, onTheLine },
    { "RMapaRegistroPHV7", form<reports::TF_RMapaRegistroPHV7>, onTheLine },
    { "RMapaRegistroPHV6", form<reports::TF_RMapaRegistroPHV6>, onTheLine },
    { "RMapaRegistroPH", form<reports::TF_RMapaRegistroPH>, onTheLine },
    { "RMapaRegistroPHNerapo", form<reports::TF_RMapaRegistroPHNerapo>, onTheLine },
    { "RMapaRegistroPHV2", form<reports::TF_RMapaRegistroPHV2>, onTheLine },
    { "RCarcacasDesclassificadasPHV6", form<reports::TF_RCarcacasDesclassificadasPHV6>, onTheLine },
    { "RCarcacasHabilitadasDesclassificadasV6", form<reports::TF_RCarcacasHabilitadasDesclassificadasV6>, onTheLine },
    { "RResumoDesclassificacoesPistagem", form<reports::TF_RResumoDesclassificacoesPistagem>, onTheLine },
    { "REscalaAbateV7", form<reports::schedule::TF_REscalaAbateV7>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
            onTheLine(f);
        } },
    { "REscalaAbate", form<reports::schedule::TF_REscalaAbate>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
            onTheLine(f);
        } },
    { "REscalaAbateV2", form<reports::schedule::TF_REscalaAbateV2>, onTheLine },
    { "REscalaAbateEspecies", form<reports::schedule::TF_REscalaAbateEspecies>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
            onTheLine(f);
        } },
    // the code sheet sends no statement: nothing to set its time against
    { "RRegistroAbate", form<reports::companions::TF_RRegistroAbate>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
            setDate(f, "cxDateEditDataAbate", kDia);
        } },
    { "RComunicacaoEscalaAbate", form<reports::companions::TF_RComunicacaoEscalaAbate>, onTheLine },
    { "RConferenciaDocumentacao", form<reports::companions::TF_RConferenciaDocumentacao>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
            onTheLine(f);
        } },
    { "RSustentabilidade", form<reports::companions::TF_RSustentabilidade>,
        [](QWidget& f) {
            chooseCompany(f, "DBLookupComboBoxEmpresa", 1);
            chooseLine(f, 0);
            setDate(f, "cxDateEditDataAbateInicial", kDia.addDays(-1));
            setDate(f, "cxDateEditDataAbateFinal", kDia.addDays(1));
        } },
    { "RMonitoramentoDiarioPistagemV8", form<reports::daily_monitoring::TF_RMonitoramentoDiarioPistagemV8>, onTheLine },
    { "RMapeamentoRebaixamentoPHMaturacaoCamara", form<reports::TF_RMapeamentoRebaixamentoPHMaturacaoCamara>,
        onTheLine },
    { "RDisponibilidadeQuartos", form<reports::TF_RDisponibilidadeQuartos>,
        [](QWidget& f) {
            onTheLine(f);
            setDate(f, "edtDataBase", kDia.addDays(1));
        } },
    { "RPistagemSinteseAbateV6", form<reports::TF_RPistagemSinteseAbateV6>,
        [](QWidget& f) {
            // the plant days' production orders (line 7322), by species
            named<reports::LineLookup>(f, "dblLinhaProducao")->selectLine(7322);
            setDate(f, "dtDataInicio", kDia);
            setDate(f, "dtDataFim", kDia);
        } },
    { "RPistagemSinteseCondenacao", form<reports::TF_RPistagemSinteseCondenacao>,
        [](QWidget& f) {
            // the plant days' condemnation movements (line 7610)
            named<reports::LineLookup>(f, "dblLinhaProducao")->selectLine(7610);
            setDate(f, "dtDataInicio", kDia);
            setDate(f, "dtDataFim", kDia);
        } },
    { "RMapeamentoMiudosV3", form<reports::TF_RMapeamentoMiudosV3>, offalLine },
    { "RMapeamentoMiudos", form<reports::TF_RMapeamentoMiudos>, offalLine },
    { "RMapeamentoMiudosV2", form<reports::TF_RMapeamentoMiudosV2>, offalLine },
    { "RMapeamentoExpedicaoQuartosV8", form<reports::TF_RMapeamentoExpedicaoQuartosV8>, everyShippedQuarter },
    { "RMapeamentoExpedicaoQuatosV6", form<reports::TF_RMapeamentoExpedicaoQuatosV6>, everyShippedQuarter },
    { "RMapeamentoExpedicaoQuartosV7", form<reports::TF_RMapeamentoExpedicaoQuartosV7>, everyShippedQuarter },
    { "RMapeamentoExpedicaoQuatos", form<reports::TF_RMapeamentoExpedicaoQuatos>, everySlaughterDay },
    { "RMapeamentoExpedicaoQuatosV2", form<reports::TF_RMapeamentoExpedicaoQuatosV2>, onTheLine },
    { "RMapeamentoExpedicaoQuatos2", form<reports::TF_RMapeamentoExpedicaoQuatos2>, onTheLine },
    // every piece deboned on the plant's deboning line
    { "RMapeamentoDesossaV7", form<reports::deboning_map::TF_RMapeamentoDesossaV7>, deboningLine },
    { "RMapeamentoDesossaV6", form<reports::deboning_map::TF_RMapeamentoDesossaV6>, deboningLine },
    { "RMapeamentoDesossa", form<reports::deboning_map::TF_RMapeamentoDesossa>, earlyDeboningLine },
    { "RMapeamentoDesossa2", form<reports::deboning_map::TF_RMapeamentoDesossa2>, earlyDeboningLine },
    { "RMapeamentoDesossaSuinos", form<reports::deboning_map::TF_RMapeamentoDesossaSuinos>, earlyDeboningLine },
    { "RMapeamentoDesossaV2", form<reports::deboning_map::TF_RMapeamentoDesossaV2>, earlyDeboningLine },
    { "RPistagemSinteseDesossaV7", form<reports::deboning_synthesis::TF_RPistagemSinteseDesossaV7>, deboningOrders },
    { "RPistagemSinteseDesossaV6", form<reports::deboning_synthesis::TF_RPistagemSinteseDesossaV6>,
        [](QWidget& f) {
            deboningOrders(f);
            named<QCheckBox>(f, "cbQuebraLoteEua")->setChecked(true);
        } },
    { "RPistagemSinteseDesossaV3", form<reports::deboning_synthesis::TF_RPistagemSinteseDesossaV3>, deboningOrders },
    { "RPistagemSinteseDesossa", form<reports::deboning_synthesis::TF_RPistagemSinteseDesossa>, deboningOrders },
    { "RPistagemSinteseDesossa2", form<reports::deboning_synthesis::TF_RPistagemSinteseDesossa2>,
        [](QWidget& f) {
            // the orders programmed on the plant's deboning line over the three days
            named<reports::LineLookup>(f, "dblLinhaProducao")->selectLine(7503);
            setDate(f, "dtDataInicio", kDia.addDays(-1));
            setDate(f, "dtDataFim", kDia.addDays(1));
        } },
    { "RPistagemEntradaDesossa", form<reports::deboning_map::TF_RPistagemEntradaDesossa>, deboningLine },
    { "RPistagemDesossa", form<reports::deboning_map::TF_RPistagemDesossa>, deboningTrace },
    { "RPistagemDesossaPecuarista", form<reports::deboning_map::TF_RPistagemDesossaPecuarista>, deboningTrace },
    { "RSinteseMaturacaoV6", form<reports::TF_RSinteseMaturacaoV6>, onTheLine },
    { "RResumoExportaveisPosAbateV6", form<reports::TF_RResumoExportaveisPosAbateV6>, onTheLine },
    { "RResumoExportaveisPosAbate", form<reports::TF_RResumoExportaveisPosAbate>, onTheLine },
    { "RResumoExportaveisPosMaturacao2", form<reports::TF_RResumoExportaveisPosMaturacao2>, onTheLine },
    { "RResumoExportaveisPosMaturacao", form<reports::TF_RResumoExportaveisPosMaturacao>, onTheLine },
    { "RPistagemClassificacaoAbate", form<reports::TF_RPistagemClassificacaoAbate>, onTheLine },
    { "RAnaliseOcorrenciaAbateClassificacaoQualidade", form<reports::TF_RAnaliseOcorrenciaAbateClassificacaoQualidade>,
        onTheLine },
    { "REstoqueAbateClassificacaoQualidade", form<reports::TF_REstoqueAbateClassificacaoQualidade>, onTheLine },
    { "REstoqueRastreadoV6", form<reports::TF_REstoqueRastreadoV6>,
        [](QWidget& f) {
            onTheLine(f);
            named<QCheckBox>(f, "cbQuebraClassificadasDesclassificadas")->setChecked(true);
        } },
    { "REstoqueRastreado", form<reports::TF_REstoqueRastreado>, onTheLine },
    { "REstoqueRastreadoV2", form<reports::TF_REstoqueRastreadoV2>, onTheLine },
    { "RConferenciaEstoqueRastreado", form<reports::TF_RConferenciaEstoqueRastreado>, onTheLine },
    { "RDesclassificacoesDIFV6", form<reports::TF_RDesclassificacoesDIFV6>, onTheLine },
    { "RConferenciaHabilitacaoRebaixada", form<reports::TF_RConferenciaHabilitacaoRebaixada>, onTheLine },
    { "RPistagemSequencialTendal_V3", form<reports::TF_RPistagemSequencialTendal_V3>,
        [](QWidget& f) { everyShipment(f, false); } },
    { "RPistagemSequencialTendal_V3_Sintetico", form<reports::TF_RPistagemSequencialTendal_V3>,
        [](QWidget& f) { everyShipment(f, true); } },
    { "RPistagemSequencialTendal_V2", form<reports::TF_RPistagemSequencialTendal_V2>,
        [](QWidget& f) { everyShipment(f, false); } },
    { "RPistagemSequencialTendal_V2_Sintetico", form<reports::TF_RPistagemSequencialTendal_V2>,
        [](QWidget& f) { everyShipment(f, true); } },
    { "RPistagemSequencialTendal", form<reports::TF_RPistagemSequencialTendal>,
        [](QWidget& f) { everyShipment(f, false); } },
    { "RPistagemEstoqueFisicoProduto_Sintetico", form<reports::TF_RPistagemEstoqueFisicoProduto>, [](QWidget&) {} },
    { "RPistagemEstoqueFisicoProduto_Analitico", form<reports::TF_RPistagemEstoqueFisicoProduto>,
        [](QWidget& f) { named<reports::SituationFilter>(f, "rgOpcaoRelatorio")->setItemIndex(0); } },
    // the pre-labels of the benchmark's day, every company the user may see
    { "RPreEtiqueta", form<reports::TF_RPreEtiqueta>, preLabelDay },
    { "RProducaoAutomatizada", form<reports::TF_RProducaoAutomatizada>, preLabelDay },
    // every order of company 1 billed over the plant days
    { "RPistagemExpedicao", form<reports::TF_RPistagemExpedicao>,
        [](QWidget& f) {
            chooseCompany(f, "cmbEmpresa", 1);
            setDate(f, "edtDataInicial", testkit::kDia0);
            setDate(f, "edtDataFinal", testkit::kPlantDaysBase);
        } },
    // the last day's shipment of the planted offal to its destination
    { "RControlePreEmbarqueV2", form<reports::TF_RControlePreEmbarqueV2>, plantedOffalShipment },
    { "RControlePreEmbarque", form<reports::TF_RControlePreEmbarque>, plantedOffalShipment },
    { "RPistagemAbateAnaliticoV6", form<reports::TF_RPistagemAbateAnaliticoV6>,
        [](QWidget& f) {
            onTheLine(f);
            named<reports::LotLookup>(f, "cmdLole")->reload();
        } },
    { "RSinteseOcorrenciaAbateV6", form<reports::TF_RSinteseOcorrenciaAbateV6>, onTheLine },
    { "RSinteseOcorrenciaAbate3", form<reports::TF_RSinteseOcorrenciaAbate3>, onTheLine },
    { "RInspecao", form<reports::TF_RInspecao>, onTheLine },
};

void BM_ReportForm(benchmark::State& state, const FormCase* form)
{
    ambiente();
    std::unique_ptr<reports::ReportForm> f = form->make();
    f->formCreate();
    f->show();
    QApplication::processEvents();
    form->filters(*f);
    QAbstractButton* imprime = pressed(*f, QStringLiteral("&Imprime"));
    // one request first: the logo is read, and the printer and the print
    // dialog made, once per form; the timed requests are a form's later
    // ones, as a user's second request is
    imprime->click();
    // the floor: what the next request sends, recorded as it goes out and
    // sent again bare on the form's own server session. A second session
    // would compare two server processes (one fresh, one long-lived, each
    // with its own caches and its own place on a busy machine), not the
    // form's work with its statements'.
    const bench::FloorReplay bareRequest(
        shell::mainConnection().handle(), bench::recordStatements(shell::mainConnection(), [&] { imprime->click(); }));
    if (bareRequest.size() == 0)
        throw std::runtime_error(std::string(form->name) + " sent nothing");
    double formMs = 0, floorMs = 0;
    int pages = 0;
    for (auto _ : state) {
        const auto t0 = bench::Clock::now();
        imprime->click();
        formMs += bench::msSince(t0);
        pages = int(f->lastDocument().pages.size());
        const auto f0 = bench::Clock::now();
        bareRequest.run();
        floorMs += bench::msSince(f0);
    }
    bench::setMeans(state, { { "form_ms", formMs }, { "floor_ms", floorMs } });
    state.counters["ratio"] = floorMs > 0 ? formMs / floorMs : 0;
    state.counters["pages"] = pages;
    state.counters["statements"] = double(bareRequest.size());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (const FormCase& f : kForms)
        benchmark::RegisterBenchmark(f.name, BM_ReportForm, &f)->Unit(benchmark::kMillisecond)->Iterations(20);
    return bench::runBenchmarks(argc, argv);
}
