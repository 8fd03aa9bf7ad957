/*
 * Runs a report request from the filter panel through data reading to preview or print, and holds
 * the per-request state the shared frame reads when it prints: the emission flag, the logo, the
 * inspection text and the session user. The filter panel and the Report are made lazily, at the
 * first call that needs them.
 */
#include "reports/common/ReportForm.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "platform/ui/ReportPrinter.h"
#include "platform/ui/TCF_Preview7.h"
#include "reports/common/FilterPanel.h"
#include "reports/common/InspectionSql.h"
#include "reports/common/ReportSql.h"
#include "shell/TGlobal_Library.h"

#include <QToolButton>

namespace pistagem::reports {

// The band column is selected, and field 1 read, only when withBand is set. A NULL flag and any
// value other than 1 read as false.
ReportParameters readReportParameters(db::Connection& connection, int company, bool withBand)
{
    db::Query q(&connection);
    q.sql() << (withBand ? QStringLiteral("select data_emissao_relatorio, utiliza_desclassificacao_banda")
                         : QStringLiteral("select data_emissao_relatorio"))
            << QStringLiteral("  from vanto_pec.parametros")
            << QStringLiteral("  where codigo_empresa = :codigo_empresa");
    q.param(QStringLiteral("codigo_empresa")).setAsInteger(company);
    q.open();
    ReportParameters p;
    if (q.isEmpty())
        return p;
    p.imprimeDataEmissao = !q.field(0).isNull() && q.field(0).asInteger() == 1;
    if (withBand)
        p.utilizaDesclassificacaoBanda = q.field(1).isNull() ? 0 : int(q.field(1).asInteger());
    return p;
}

ReportForm::ReportForm(QWidget* owner)
    : TCF_Print_Form7(owner)
{
}

ReportForm::~ReportForm() = default;

FilterPanel* ReportForm::filters()
{
    // The panel is made once and added to the form's layout at that moment.
    if (!filters_) {
        filters_ = new FilterPanel(this);
        formLayout()->addWidget(filters_);
    }
    return filters_;
}

void ReportForm::FormShow(QObject* sender)
{
    TCF_Print_Form7::FormShow(sender);
    if (filters_)
        filters_->applyDefaults();
}

void ReportForm::registerQuery(ReportQuery& query)
{
    // Only the pointer is kept, so the query must live as long as the form.
    queries_.push_back(&query);
}

const QImage& ReportForm::logo()
{
    // logoTag 0 means the logo has not been read yet. It is set before the read, so the company
    // logo is read at most once in the life of the form.
    if (logoTag == 0) {
        logoTag = 1;
        logoImage = common::RetornaLogotipoEmpresa();
    }
    return logoImage;
}

QString ReportForm::inspectionText(int line) const
{
    if (line == 0)
        return QString();
    db::Query q(&shell::mainConnection());
    q.sql() << QString::fromUtf8(kInspectionTextSql);
    q.param(QStringLiteral("ID_LINHA_PRODUCAO")).setAsInteger(line);
    q.open();
    return q.isEmpty() ? QString() : q.field(0).value().toString();
}

QString ReportForm::sessionUser() const
{
    return shell::mainConnection().userName();
}

report::Report& ReportForm::report()
{
    // buildReport runs once, and report_ is set only after it returns.
    if (!report_) {
        auto r = std::make_unique<report::Report>();
        buildReport(*r);
        report_ = std::move(r);
    }
    return *report_;
}

void ReportForm::writeKeys()
{
    if (filters_)
        filters_->writeKeys();
}

void ReportForm::readEmissionFlag()
{
    // Always with no band parameter skips the database. With the band parameter asked for, the
    // read still runs, but the date stays on.
    if (emissionDate == EmissionDate::Always && !readsBandParameter) {
        ImprimiDataEmissao = true;
        return;
    }
    // The chosen line's company is used only for ByLineCompany and only when the panel has a line;
    // otherwise the current company is used.
    const bool byLine = emissionDate == EmissionDate::ByLineCompany && filters_ && filters_->line();
    const int company = byLine ? filters_->line()->company() : common::RetornaEmpresaAtual().toInt();
    const ReportParameters p = readReportParameters(shell::mainConnection(), company, readsBandParameter);
    ImprimiDataEmissao = emissionDate == EmissionDate::Always ? true : p.imprimeDataEmissao;
    UtilizaDesclassificacaoBanda = p.utilizaDesclassificacaoBanda;
}

void ReportForm::B_VisualizaClick(QObject* sender)
{
    TCF_Print_Form7::B_VisualizaClick(sender);
    // a code left with no row (its exit told the user) abandons the request
    if (filters_ && filters_->holdsUnknownCode())
        return;
    // B_ImprimeClick forwards here, so the sender alone tells print from preview.
    const bool toPrinter = sender == B_Imprime;
    writeKeys();
    // Each query's text is restored before completeSql, so replacements from the previous request
    // do not pile up.
    for (ReportQuery* q : queries_) {
        q->setConnection(&shell::mainConnection());
        q->restore();
    }
    completeSql();
    openData();
    if (!checkData())
        return;
    // The flag is read after the checks and before generation, so the footer handler sees this
    // request's value.
    readEmissionFlag();
    report::Report& r = requestReport();
    if (toPrinter) {
        lastDocument_ = report::generate(r, generateOptions());
        ui::printDocument(lastDocument_, this, r.output);
        return;
    }
    // The preview lives only in this call; its document is kept once it closes.
    ui::TCF_Preview7 CF_Preview7(this);
    CF_Preview7.Execute(r, generateOptions());
    lastDocument_ = CF_Preview7.document();
}

} // namespace pistagem::reports
