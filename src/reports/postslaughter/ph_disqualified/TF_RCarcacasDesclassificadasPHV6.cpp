/*
 * The R11 form for carcasses disqualified by pH, built on the shared pH form with its column list
 * and its groups by lot and chamber. It adds chamber and lot memos on keys 3 and 4, and their
 * flags reach the statements as extra values. Before the legend, it collects the listed
 * habilitations into key 5. The lot search needs a slaughter date first. Both filters are echoed
 * in the header.
 */
#include "reports/postslaughter/ph_disqualified/TF_RCarcacasDesclassificadasPHV6.h"

#include "platform/ui/OnClick.h"
#include "platform/ui/Prompter.h"
#include "reports/postslaughter/ph_disqualified/DisqualifiedPhSql.h"
#include "shell/TGlobal_Library.h"

#include <QToolButton>

namespace pistagem::reports {

PISTAGEM_FORM_ENTRY(RCarcacasDesclassificadasPHV6)

namespace {
// Describes this version. Lots start on a new page, each lot is grouped by chamber, and count
// captions are given for chamber, lot and whole report. The legend is keyed by SIGLA.
DisqualifiedPhVersion atual()
{
    // The pH value is shown with two decimals, with a minus sign for negative values.
    const QString mask = QStringLiteral("#,0.00;-#,0.00");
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
    : DisqualifiedPhForm(owner, ph_disqualified::sql::kRelatorio, ph_disqualified::sql::kLegenda, atual())
{
    setObjectName(QStringLiteral("F_RCarcacasDesclassificadasPHV6"));
    setWindowTitle(QStringLiteral("R11 - Carcaças Desclassificadas - pH"));
    FilterPanel* f = filters();
    // The values are read when a picker opens, not when the form is built. So the pickers use the
    // date and company chosen at that moment.
    auto params = [this] {
        return QVariantMap { { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
            { QStringLiteral("CODIGO_EMPRESA"), DBLookupComboBoxLinha->company() } };
    };
    // Only active chilling chambers of the line's company are offered, and only those that have a
    // chamber history on the chosen slaughter day. Codes already on key 3 are left out.
    edtCamara = f->memo({ .name = QStringLiteral("edtCamara"),
        .caption = QStringLiteral("Câmara"),
        .buttonName = QStringLiteral("btnCamara"),
        .labelName = QStringLiteral("txtCamara"),
        .allText = QStringLiteral("<Todas>"),
        .key = 3,
        .column = KeyColumn::Numero,
        .pickerSql = "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO \"ATIVO\"\n"
                     "  FROM VANTO_MAT.CAMARA C\n"
                     " WHERE C.ATIVO = 1 AND C.TIPO_CAMARA = 'C'\n"
                     "   AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 3)\n"
                     "   AND EXISTS (SELECT 1 FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E\n"
                     "                 JOIN VANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
                     "                WHERE E.ID_CAMARA = C.ID_CAMARA AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
                     "   AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
                     "                WHERE H.ID_CAMARA = C.ID_CAMARA AND H.DATA_ABATE = :DATA_ABATE)\n"
                     " ORDER BY C.CODIGO_CAMARA",
        .pickerParams = params });
    // Only lots of the company from the chosen day are offered, leaving out sequences already on
    // key 4.
    edtLote = f->memo({ .name = QStringLiteral("edtLote"),
        .caption = QStringLiteral("Lote"),
        .buttonName = QStringLiteral("btnLote"),
        .labelName = QStringLiteral("txtLote"),
        .allText = QStringLiteral("<Todos>"),
        .key = 4,
        .column = KeyColumn::Numero,
        .pickerSql
        = "SELECT 0 SEL, L.SEQUENCIA \"Sequência\",\n"
          "       '( ' || L.SEQUENCIA || ' )' || VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE)\n"
          "       || ' - ' || VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE)"
          " \"Propriedade Rural\"\n"
          "  FROM VANTO_PEC.LOTE_ABATE L\n"
          "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
          " WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
          "   AND L.DATA = :DATA_ABATE\n"
          "   AND L.SEQUENCIA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 4)\n"
          " ORDER BY L.SEQUENCIA",
        .pickerParams = params });
    // Only the lot button is replaced. The chamber memo keeps its own search.
    ui::setOnClick(edtLote->button(), [this](QObject*) { btnLoteClick(); });
}

void TF_RCarcacasDesclassificadasPHV6::btnLoteClick()
{
    const QDate d = cxDateEditDataAbate->date();
    // An invalid date, or one not later than the fixed lowest date, counts as not given. In that
    // case the warning is shown and no search runs.
    if (!d.isValid() || d <= QDate(1899, 12, 30)) {
        ui::Prompter::warning(this, QStringLiteral("Atenção! Informe a Data do Abate antes de informar o Lote."));
        return;
    }
    edtLote->search();
}

void TF_RCarcacasDesclassificadasPHV6::writeKeys()
{
    DisqualifiedPhForm::writeKeys();
    filtrarCamara = qint16(edtCamara->flag());
    listaCamaraFiltro = filtrarCamara ? edtCamara->values().join(QStringLiteral(", ")) : QStringLiteral("<Todas>");
    filtrarLote = qint16(edtLote->flag());
    listaLoteFiltro = filtrarLote ? edtLote->values().join(QStringLiteral(", ")) : QStringLiteral("<Todos>");
}

QVariantMap TF_RCarcacasDesclassificadasPHV6::extraParams() const
{
    // These are the filter flags the statements get in addition to the base form's values.
    return { { QStringLiteral("FILTRARLOTE"), filtrarLote }, { QStringLiteral("FILTRARCAMARA"), filtrarCamara } };
}

// Key 5: the habilitation of every listed half carcass.
void TF_RCarcacasDesclassificadasPHV6::beforeLegend()
{
    // The list is cleared so a second run does not keep the previous run's siglas. Repeated siglas
    // are kept.
    siglas_.clear();
    report::MemoryRows& rows = Q_Relatorio.rows();
    const int sigla = rows.fieldIndex(QStringLiteral("SIGLA"));
    for (rows.first(); !rows.eof(); rows.next())
        siglas_ << rows.value(sigla).toString();
    // The loop leaves the rows at their end, so they are rewound before the report prints them.
    rows.first();
    writeKey(shell::mainConnection(), 5, siglas_, KeyColumn::Caracter);
}

QList<FilterEcho> TF_RCarcacasDesclassificadasPHV6::echoes()
{
    // The lot and chamber lines are printed after the base form's echoes, lot first.
    QList<FilterEcho> e = DisqualifiedPhForm::echoes();
    e << FilterEcho { .caption = QStringLiteral("Lote:"), .text = [this] { return listaLoteFiltro; } }
      << FilterEcho { .caption = QStringLiteral("Câmara:"), .text = [this] { return listaCamaraFiltro; } };
    return e;
}

} // namespace pistagem::reports
