/*
 * Registers the current version, which adds chamber and lot filters to the base's line and date.
 * writeKeys turns each memo into a flag and a caption for the header. extraParams sends the flags
 * as FILTRARLOTE and FILTRARCAMARA, which kRelatorio tests against the lists under keys 4 and 3.
 * After the main rows are open, beforeLegend writes their habilitations into key 5, which kLegenda
 * reads. The layout starts a new page per lot, counts per chamber inside it, and closes with a
 * legend keyed by SIGLA.
 */
#include "reports/slaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV6.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "reports/common/ChamberPickers.h"
#include "reports/slaughter/ph_disqualified/PhDisqualifiedSql.h"
#include "shell/TGlobal_Library.h"

#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RCarcacasDesclassificadasPHV6)

namespace {
PhDisqualifiedVersion atual()
{
    const QString mask = masks::weight;
    return { .code = QStringLiteral("R11"),
        .columns = { { .caption = QStringLiteral("Câmara"), .field = QStringLiteral("CAMARA"), .width = 14 },
            { .caption = QStringLiteral("Descrição Câmara"), .field = QStringLiteral("DESCRICAO"), .width = 0 },
            { .caption = QStringLiteral("Seq."),
                .field = QStringLiteral("SEQUENCIA_ABATE"),
                .width = 12,
                .align = Qt::AlignRight },
            { .caption = QStringLiteral("Banda"),
                .field = QStringLiteral("BANDA"),
                .width = 12,
                .align = Qt::AlignHCenter },
            { .caption = QStringLiteral("SISBOV"), .field = QStringLiteral("PISTAGEM"), .width = 32 },
            { .caption = QStringLiteral("Habilitação"),
                .field = QStringLiteral("SIGLA"),
                .width = 20,
                .align = Qt::AlignHCenter },
            { .caption = QStringLiteral("Data Verificação"),
                .field = QStringLiteral("DATA_ABERTURA_CAMARA"),
                .width = 26,
                .mask = QStringLiteral("dd/mm/yyyy"),
                .align = Qt::AlignHCenter },
            { .caption = QStringLiteral("pH"),
                .field = QStringLiteral("VALOR_PH"),
                .width = 14,
                .mask = mask,
                .align = Qt::AlignRight } },
        .lotGroup = true,
        .lotNewPage = true,
        .chamberGroup = true,
        .chamberCount = QStringLiteral("Total de Carcaças por Câmara"),
        .lotCount = QStringLiteral("Total de Carcaças por Lote"),
        .totalCount = QStringLiteral("Total de Carcaças Desclassificadas por PH"),
        .legendCode = QStringLiteral("SIGLA") };
}
} // namespace

TF_RCarcacasDesclassificadasPHV6::TF_RCarcacasDesclassificadasPHV6(QWidget* owner)
    : PhDisqualifiedForm(owner, ph_disqualified::sql::kRelatorio, ph_disqualified::sql::kLegenda, atual())
{
    setObjectName(QStringLiteral("F_RCarcacasDesclassificadasPHV6"));
    setWindowTitle(QStringLiteral("R11 - Carcaças Desclassificadas - pH"));
    FilterPanel* f = filters();
    // The pickers take the chosen date and line, and each memo uses the key its statement reads: 3
    // for chambers and 4 for lots.
    const PickerParams params = datePickerParams(cxDateEditDataAbate, DBLookupComboBoxLinha);
    edtCamara = f->memo(chamberMemo(3, params, 0, true));
    edtLote = f->memo(lotMemo(4, params));
    // The lot button goes through btnLoteClick, which checks the date before searching.
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void TF_RCarcacasDesclassificadasPHV6::btnLoteClick()
{
    // The search opens only when slaughterDateGiven accepts the date; otherwise nothing is
    // searched.
    if (slaughterDateGiven(this, cxDateEditDataAbate->date()))
        edtLote->search();
}

void TF_RCarcacasDesclassificadasPHV6::writeKeys()
{
    // The base keys are written first, then this form's flags and captions.
    PhDisqualifiedForm::writeKeys();
    // A zero flag makes the statement's :FILTRARCAMARA = 0 branch list every chamber, and the echo
    // shows "<Todas>". A set flag shows the chosen values joined with ", ".
    filtrarCamara = qint16(edtCamara->flag());
    listaCamaraFiltro = filtrarCamara ? edtCamara->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarLote = qint16(edtLote->flag());
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todos>");
}

QVariantMap TF_RCarcacasDesclassificadasPHV6::extraParams() const
{
    return { { QStringLiteral("FILTRARLOTE"), filtrarLote }, { QStringLiteral("FILTRARCAMARA"), filtrarCamara } };
}

// Key 5: the habilitation of every listed half carcass.
void TF_RCarcacasDesclassificadasPHV6::beforeLegend()
{
    // Collects SIGLA from every row, repeats included, then rewinds so the report starts on the
    // first record. kLegenda tests CI.CARACTER with IN, so repeated codes list once in the legend.
    siglas_.clear();
    report::MemoryRows& rows = Q_Relatorio.rows();
    const int sigla = rows.fieldIndex(QStringLiteral("SIGLA"));
    for (rows.first(); !rows.eof(); rows.next())
        siglas_ << rows.value(sigla).toString();
    rows.first();
    writeKey(shell::mainConnection(), 5, siglas_, KeyColumn::Caracter);
}

// Appends the lot and chamber captions that writeKeys prepared to the base's line and date echoes.
QList<FilterEcho> TF_RCarcacasDesclassificadasPHV6::echoes()
{
    QList<FilterEcho> e = PhDisqualifiedForm::echoes();
    e << FilterEcho { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } }
      << FilterEcho { .caption = QStringLiteral("Câmara:"), .text = [this] { return listaCamaraFiltro; } };
    return e;
}

} // namespace pistagem::reports
