/*
 * Builds and reads the deboning map's filter controls on a ReportForm's filter panel. The
 * constructor adds, in order, the line, family, habilitation, slaughter range, deboning period,
 * production-order memo and seizure-chamber box. show() resets the controls to the server's
 * current date, checkPeriod() validates the deboning bounds, and values() gathers everything as
 * named parameters. deboningText() and slaughterText() render the two periods as text.
 * DeboningFilterOptions decides whether the deboning bounds carry a time and whether the order
 * picker is limited to the chosen line.
 */
#include "reports/postslaughter/deboning_map/DeboningFilters.h"

#include "common/U_VANTO7.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TNumEdit.h"
#include "reports/common/ChamberPickers.h"
#include "reports/common/ReportForm.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>

namespace pistagem::reports::deboning_map {

namespace {

// Production orders of deboning lines of the companies the user may see
// with a piece weighed in the period (whole days).
constexpr char kOrdensProducao[] = R"SQL(SELECT 0 AS "sel", P.ID_TABELA_PCP AS "Ordem Produção",
       P.DESCRICAO AS "Descrição", P.DATA_ABERTURA AS "Data Abertura"
  FROM VANTO_PCP.TABELA_PCP P
  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = P.ID_LINHA_PRODUCAO
 WHERE LP.TIPO_PROCESSO = 'D' AND VANTO.PERMISSAO_EMPRESA(LP.CODIGO_EMPRESA) = 1
   AND EXISTS (SELECT 1
                 FROM VANTO_PCP.ORDEM_PRODUCAO O
                 JOIN VANTO_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO
                WHERE O.ID_TABELA_PCP = P.ID_TABELA_PCP
                  AND PD.DATA_MOVIMENTO >= :DATA_INICIAL
                  AND PD.DATA_MOVIMENTO < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day')
 ORDER BY P.ID_TABELA_PCP)SQL";

// The same, of the chosen line only, each order once.
constexpr char kOrdensProducaoDaLinha[] = R"SQL(SELECT DISTINCT 0 AS "sel", P.ID_TABELA_PCP AS "Ordem Produção",
       P.DESCRICAO AS "Descrição", P.DATA_ABERTURA AS "Data Abertura"
  FROM VANTO_PCP.TABELA_PCP P
  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = P.ID_LINHA_PRODUCAO
  JOIN VANTO_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = P.ID_TABELA_PCP
  JOIN VANTO_PEC.PESAGEM_DESOSSA PD ON PD.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO
 WHERE LP.TIPO_PROCESSO = 'D' AND VANTO.PERMISSAO_EMPRESA(LP.CODIGO_EMPRESA) = 1
   AND P.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO
   AND PD.DATA_MOVIMENTO >= :DATA_INICIAL
   AND PD.DATA_MOVIMENTO < CAST(:DATA_FINAL AS TIMESTAMP) + INTERVAL '1 day'
 ORDER BY 2)SQL";

// Creates an unparented date edit with a calendar popup. With moments the format adds time to the
// second; otherwise only the day is shown and edited.
QDateTimeEdit* dateTimeBox(const QString& name, bool moments)
{
    auto* e = new QDateTimeEdit;
    e->setObjectName(name);
    e->setDisplayFormat(moments ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

// Parents itself to the form, so Qt deletes it with the form. form_ is kept for the warning and
// the palette colour.
DeboningFilters::DeboningFilters(ReportForm* form, const DeboningFilterOptions& options)
    : QObject(form)
    , form_(form)
    , options_(options)
{
    FilterPanel* f = form->filters();
    // Offers lines of both slaughter and deboning processes.
    DBLookupComboBoxLinha = f->lineLookup({ .types = ProcessTypes::SlaughterAndDeboning });
    // Code 0 is the <Todas> row of the picker's union, and referenciaPistagem() treats 0 as no
    // family.
    edtFamilia = f->codeEdit({ .name = QStringLiteral("edtFamilia"),
        .caption = QStringLiteral("Familia"),
        .buttonName = QStringLiteral("btnFamília"),
        .labelName = QStringLiteral("lblFamilia"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = "SELECT 0 \"Código\", '<Todas>' \"Descrição\"\n"
                     "UNION ALL\n"
                     "SELECT F.CODIGO_FAMILIA, F.DESCRICAO\n"
                     "  FROM VANTO_PCP.FAMILIA F\n"
                     " WHERE F.REFERENCIA_PISTAGEM IN (1, 2, 3)\n"
                     " ORDER BY 1",
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PCP.FAMILIA WHERE CODIGO_FAMILIA = :CODIGO",
        .notFoundMessage = QStringLiteral("Família de Rendimento não encontrada no Sistema!") });
    edtHabilitacao = f->codeEdit(habilitationCode());
    // values() and slaughterText() read flag(), first(), last() and enabled() from this shared
    // range control.
    cbFiltrarDataAbate = f->dateRange(QStringLiteral("cbFiltrarDataAbate"), QStringLiteral("Data do Abate"),
        QStringLiteral("cxDateEditDataAbate"), QStringLiteral("cxDateEditDataAbateFinal"), DateSource::Server, true);

    // The deboning period is built here with dateTimeBox, so its format follows
    // options_.deboningMoments.
    cbFiltrarDataDesossa = new QCheckBox(QStringLiteral("Entrada Desossa"));
    cbFiltrarDataDesossa->setObjectName(QStringLiteral("cbFiltrarDataDesossa"));
    cxDateEditDataDesossaInicial
        = dateTimeBox(QStringLiteral("cxDateEditDataDesossaInicial"), options_.deboningMoments);
    cxDateEditDataDesossaFinal = dateTimeBox(QStringLiteral("cxDateEditDataDesossaFinal"), options_.deboningMoments);
    auto* desossa = new QWidget(f);
    auto* linha = new QHBoxLayout(desossa);
    // Zero margins keep the row's widgets flush with the panel's own layout.
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(cbFiltrarDataDesossa);
    linha->addWidget(cxDateEditDataDesossaInicial);
    linha->addWidget(new QLabel(QStringLiteral("à"), desossa));
    linha->addWidget(cxDateEditDataDesossaFinal);
    f->addRow(QString(), desossa);
    // toggled fires only on a change, so show() calls the same handler directly to apply the
    // initial state.
    connect(cbFiltrarDataDesossa, &QCheckBox::toggled, this, [this] { cbFiltrarDataDesossaClick(); });

    // the search's period: the deboning period when that filter is on, else
    // the last five years; the bounds and the line are bound, never written
    // into the text
    MemoOptions memo { .name = QStringLiteral("edtOrdemProducao"),
        .caption = QStringLiteral("Ordem Produção"),
        .buttonName = QStringLiteral("btnOrdemProducao"),
        .labelName = QStringLiteral("txtOrdemProducao"),
        .allText = QStringLiteral("<Todas>"),
        .key = 1,
        .column = KeyColumn::Numero,
        .pickerSql = options_.ordersOfLine ? FixedSql(kOrdensProducaoDaLinha) : FixedSql(kOrdensProducao),
        .pickerParams =
            [this] {
                // Evaluated on each call, so hoje and the check state are current whenever the
                // picker asks for its parameters.
                const QDate hoje = common::RetornaDataHoraServidor().date();
                const bool periodo = cbFiltrarDataDesossa->isChecked();
                // Dates go as QDate, and both queries add one day to DATA_FINAL, so a range from
                // day 1 to day 1 takes every weighing made on day 1.
                QVariantMap v {
                    { QStringLiteral("DATA_INICIAL"),
                        periodo ? cxDateEditDataDesossaInicial->date() : hoje.addMonths(-60) },
                    { QStringLiteral("DATA_FINAL"), periodo ? cxDateEditDataDesossaFinal->date() : hoje },
                };
                // Only the line-limited query has :ID_LINHA_PRODUCAO, so the key is added only in
                // that case.
                if (options_.ordersOfLine)
                    v.insert(QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId());
                return v;
            },
        .ownDialog = true };
    edtOrdemProducao = f->memo(memo);
    cbCamarasSequestro = f->checkBox(QStringLiteral("cbCamarasSequestro"),
        QStringLiteral("Imprimir Carcaças contidas em Câmaras de Sequestro"), true);
}

// Sets both deboning bounds to the server's current moment, reapplies their enabled state, sets
// the family to 0, and then calls exitEdit or exitMemo on the family, habilitation and order
// controls.
void DeboningFilters::show()
{
    // Days only: the day itself, never its 00:00 (a day whose clocks jump at
    // midnight has none, and the edit would refuse it and keep another day).
    const QDateTime agora = common::RetornaDataHoraServidor();
    // Both bounds start equal, so an untouched period covers a single day, or a single instant
    // when moments are on; checkPeriod() accepts that.
    for (QDateTimeEdit* e : { cxDateEditDataDesossaInicial, cxDateEditDataDesossaFinal }) {
        if (options_.deboningMoments)
            e->setDateTime(agora);
        else
            e->setDate(agora.date());
    }
    // Setting the dates does not touch the check box, so the enabled state and colour are applied
    // here explicitly.
    cbFiltrarDataDesossaClick();
    // 0 selects the family picker's <Todas> row.
    edtFamilia->edit()->setValue(0);
    edtFamilia->exitEdit();
    edtHabilitacao->exitEdit();
    edtOrdemProducao->exitMemo();
}

// Enables both deboning bounds only while the box is checked, and paints a disabled edit's base
// with the form's button colour so it reads as inactive.
void DeboningFilters::cbFiltrarDataDesossaClick()
{
    const bool on = cbFiltrarDataDesossa->isChecked();
    for (QDateTimeEdit* e : { cxDateEditDataDesossaInicial, cxDateEditDataDesossaFinal }) {
        e->setEnabled(on);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, on ? QColor(Qt::white) : form_->palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// Warns and returns false only when the deboning filter is on and the start is after the end;
// equal bounds pass. With moments the comparison uses date and time; otherwise it uses days only,
// so a start of 14:00 and an end of 09:00 on the same day pass.
bool DeboningFilters::checkPeriod()
{
    const bool depois = options_.deboningMoments
        ? cxDateEditDataDesossaInicial->dateTime() > cxDateEditDataDesossaFinal->dateTime()
        : cxDateEditDataDesossaInicial->date() > cxDateEditDataDesossaFinal->date();
    if (!cbFiltrarDataDesossa->isChecked() || !depois)
        return true;
    ui::Prompter::warning(form_, QStringLiteral("Data Final maior do que a data Inicial !"));
    // Focus goes to the start bound so the user corrects it first.
    cxDateEditDataDesossaInicial->setFocus();
    return false;
}

// Returns 0 for code 0 (no family) and also when the family's referencia_pistagem is null;
// otherwise it returns that column of vanto_pcp.familia as an int.
int DeboningFilters::referenciaPistagem() const
{
    if (edtFamilia->value() == 0)
        return 0;
    const QVariant ref = common::BuscaValorCampo(QStringLiteral("vanto_pcp.familia"),
        QStringLiteral("referencia_pistagem"), QStringLiteral("codigo_familia"), edtFamilia->value());
    return ref.isNull() ? 0 : ref.toInt();
}

// Joins the chosen order numbers with ", ", so orders 12 and 15 give "12, 15"; when none is chosen
// the result is <Todas>.
QString DeboningFilters::listaOPFiltro() const
{
    const QStringList ops = edtOrdemProducao->values();
    return ops.isEmpty() ? QStringLiteral("<Todas>") : ops.join(QStringLiteral(", "));
}

// Collects every filter as a named parameter; referencia is passed in by the caller, not looked up
// here. The deboning bounds are sent even when their filter is off, next to FILTRAR_DATA_DESOSSA
// as 1 or 0.
QVariantMap DeboningFilters::values(int referencia) const
{
    const bool momentos = options_.deboningMoments;
    // With moments each bound is sent as its QDateTime; otherwise only as its QDate.
    const auto limite
        = [momentos](const QDateTimeEdit* e) { return momentos ? QVariant(e->dateTime()) : QVariant(e->date()); };
    return {
        { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("REFERENCIA_PISTAGEM"), referencia },
        { QStringLiteral("ID_DESTINO_ABATE"), edtHabilitacao->value() },
        { QStringLiteral("IMPRIME_CARCACA_SEQUESTRO"), cbCamarasSequestro->isChecked() ? 1 : 0 },
        { QStringLiteral("FILTRAROP"), edtOrdemProducao->flag() },
        { QStringLiteral("FILTRAR_DATA_ABATE"), cbFiltrarDataAbate->flag() },
        { QStringLiteral("DATA_ABATE"), QVariant(cbFiltrarDataAbate->first()) },
        { QStringLiteral("DATA_ABATE_FINAL"), QVariant(cbFiltrarDataAbate->last()) },
        { QStringLiteral("FILTRAR_DATA_DESOSSA"), cbFiltrarDataDesossa->isChecked() ? 1 : 0 },
        { QStringLiteral("DATA_INICIAL"), limite(cxDateEditDataDesossaInicial) },
        { QStringLiteral("DATA_FINAL"), limite(cxDateEditDataDesossaFinal) },
    };
}

// Empty when the deboning filter is off; otherwise both bounds joined by separator.
QString DeboningFilters::deboningText(const QString& separator) const
{
    if (!cbFiltrarDataDesossa->isChecked())
        return QString();
    // The moments mask stops at minutes, so the seconds that the edit shows are dropped from the
    // text.
    const QString mask = options_.deboningMoments ? QStringLiteral("dd/MM/yyyy HH:mm") : QStringLiteral("dd/MM/yyyy");
    // Without moments the day-only mask ignores whatever time the edits hold.
    return cxDateEditDataDesossaInicial->dateTime().toString(mask) + separator
        + cxDateEditDataDesossaFinal->dateTime().toString(mask);
}

// Tests enabled() rather than a check state. The result is empty when the slaughter range is off;
// otherwise it holds both bounds as days, joined by separator.
QString DeboningFilters::slaughterText(const QString& separator) const
{
    if (!cbFiltrarDataAbate->enabled())
        return QString();
    const QString mask = QStringLiteral("dd/MM/yyyy");
    return cbFiltrarDataAbate->first().toString(mask) + separator + cbFiltrarDataAbate->last().toString(mask);
}

} // namespace pistagem::reports::deboning_map
