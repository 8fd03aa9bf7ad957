/*
 * Builds the filter rows of the classification and quality reports and reads them back as named
 * query values. make creates the line, date, classification and quality filters, addOccurrences
 * appends the occurrence type and place, and useReportSearch redirects each code's search to the
 * global report search dialog. The two occurrence pointers stay null unless addOccurrences ran.
 * Both useReportSearch and values test edtTipoOcorrencia before touching them, so addOccurrences
 * must come first for its filters to be searched and read.
 */
#include "reports/postslaughter/traced_stock/ClassificationPanel.h"

#include "framework/search/TF_PesquisaGlobal7Report.h"
#include "platform/base/Error.h"
#include "platform/ui/OnClick.h"
#include "platform/ui/TNumEdit.h"

#include <QToolButton>

namespace pistagem::reports::traced_stock {

namespace {

// The searches' lists: code and description, by description.
constexpr FixedSql kClassificacoes = "SELECT LA.CODIGO_LINHA_ABATE \"Código\", LA.DESCRICAO \"Descrição\"\n"
                                     "  FROM VANTO_PEC.LINHA_ABATE LA\n"
                                     " ORDER BY LA.DESCRICAO";
constexpr FixedSql kQualidades = "SELECT QC.ID_QUALIDADE_CARCACA \"Código\", QC.DESCRICAO \"Descrição\"\n"
                                 "  FROM VANTO_PEC.QUALIDADE_CARCACA QC\n"
                                 " ORDER BY QC.DESCRICAO";
constexpr FixedSql kTiposOcorrencia = "SELECT TQ.ID_TIPO_OCORRENCIA_QUALIDADE \"Código\", TQ.DESCRICAO \"Descrição\"\n"
                                      "  FROM VANTO_PEC.TIPO_OCORRENCIA_QUALIDADE TQ\n"
                                      " ORDER BY TQ.DESCRICAO";
constexpr FixedSql kLocaisOcorrencia = "SELECT LO.ID_LOCAL_OCORRENCIA \"Código\", LO.DESCRICAO \"Descrição\"\n"
                                       "  FROM VANTO_PEC.LOCAL_OCORRENCIA LO\n"
                                       " ORDER BY LO.DESCRICAO";

// The code's search in the report search dialog, single selection: the
// first value returned goes into the edit, which then checks it as on exit.
void searchInReportDialog(CodeFilter* filter, const FixedSql& sql)
{
    // This replaces the button's click handler. The lambda holds the filter pointer and its own
    // copy of the FixedSql.
    ui::setOnClick(filter->button(), [filter, sql](QObject*) {
        auto* dialog = framework::F_PesquisaGlobal7Report.data();
        // The dialog is a shared global instance; when none exists the click throws an Error
        // instead of searching.
        if (!dialog)
            throw Error(QStringLiteral("Pesquisa não disponível."));
        dialog->parametrosPesquisa.Sql = sql.text();
        // With single selection, at most one row's values come back.
        dialog->parametrosPesquisa.utilizaMultiplasSelecao = false;
        const std::optional<QStringList> chosen = dialog->Open();
        // A cancelled dialog (no value) or an empty list leaves the edit and its description
        // unchanged.
        if (!chosen || chosen->isEmpty())
            return;
        filter->edit()->setValue(chosen->first().toDouble());
        filter->exitEdit();
    });
}

} // namespace

// Only the four common filters are made here. The occurrence pointers stay null, which values and
// useReportSearch treat as a panel without occurrences.
ClassificationPanel ClassificationPanel::make(FilterPanel* f)
{
    ClassificationPanel p;
    p.DBLookupComboBoxLinha = f->lineLookup({});
    p.cxDateEditDataAbate = f->dateEdit(QStringLiteral("cxDateEditDataAbate"), QStringLiteral("Data do Abate"));
    p.edtClassificacao = f->codeEdit({ .name = QStringLiteral("edtClassificacao"),
        .caption = QStringLiteral("Classificação Abate"),
        .buttonName = QStringLiteral("btnClassificacao"),
        .labelName = QStringLiteral("lblClassificacao"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = kClassificacoes,
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.LINHA_ABATE WHERE CODIGO_LINHA_ABATE = :CODIGO",
        .notFoundMessage = QStringLiteral("Classificação Abate não cadastrada no Sistema!"),
        .keepUnknown = true });
    p.edtQualidade = f->codeEdit({ .name = QStringLiteral("edtQualidade"),
        .caption = QStringLiteral("Qualidade Carcaça"),
        .buttonName = QStringLiteral("btnQualidade"),
        .labelName = QStringLiteral("lblQualidade"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = kQualidades,
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.QUALIDADE_CARCACA WHERE ID_QUALIDADE_CARCACA = :CODIGO",
        .notFoundMessage = QStringLiteral("Qualidade Carcaça não cadastrada no Sistema!"),
        .keepUnknown = true });
    return p;
}

// Both occurrence pointers are set together, which is why the callers test only edtTipoOcorrencia.
void ClassificationPanel::addOccurrences(FilterPanel* f)
{
    edtTipoOcorrencia = f->codeEdit({ .name = QStringLiteral("edtTipoOcorrencia"),
        .caption = QStringLiteral("Tipo Ocorrência"),
        .buttonName = QStringLiteral("btnOcorrencia"),
        .labelName = QStringLiteral("lblTipoOcorrencia"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = kTiposOcorrencia,
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.TIPO_OCORRENCIA_QUALIDADE"
                     " WHERE ID_TIPO_OCORRENCIA_QUALIDADE = :CODIGO",
        .notFoundMessage = QStringLiteral("Tipo de Ocorrência não cadastrada no Sistema!"),
        .keepUnknown = true });
    edtLocalOcorrencia = f->codeEdit({ .name = QStringLiteral("edtLocalOcorrencia"),
        .caption = QStringLiteral("Local Ocorrência"),
        .buttonName = QStringLiteral("btnLocalOcorrencia"),
        .labelName = QStringLiteral("lblLocalOcorrencia"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = kLocaisOcorrencia,
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.LOCAL_OCORRENCIA WHERE ID_LOCAL_OCORRENCIA = :CODIGO",
        .notFoundMessage = QStringLiteral("Local de Ocorrência não cadastrada no Sistema!"),
        .keepUnknown = true });
}

// Called before addOccurrences, this redirects only the classification and quality searches; the
// occurrence searches keep their original behaviour.
void ClassificationPanel::useReportSearch()
{
    searchInReportDialog(edtClassificacao, kClassificacoes);
    searchInReportDialog(edtQualidade, kQualidades);
    if (edtTipoOcorrencia) {
        searchInReportDialog(edtTipoOcorrencia, kTiposOcorrencia);
        searchInReportDialog(edtLocalOcorrencia, kLocaisOcorrencia);
    }
}

QVariantMap ClassificationPanel::values() const
{
    // The keys are the statements' parameter names, and each code filter gives its current numeric
    // value.
    QVariantMap m { { QStringLiteral("ID_LINHA_PRODUCAO"), DBLookupComboBoxLinha->lineId() },
        { QStringLiteral("DATA_ABATE"), QVariant(cxDateEditDataAbate->date()) },
        { QStringLiteral("CODIGO_LINHA_ABATE"), edtClassificacao->value() },
        { QStringLiteral("ID_QUALIDADE_CARCACA"), edtQualidade->value() } };
    // Without occurrence filters these two keys are absent from the map rather than set to 0.
    if (edtTipoOcorrencia) {
        m.insert(QStringLiteral("ID_TIPO_OCORRENCIA_QUALIDADE"), edtTipoOcorrencia->value());
        m.insert(QStringLiteral("ID_LOCAL_OCORRENCIA"), edtLocalOcorrencia->value());
    }
    return m;
}

} // namespace pistagem::reports::traced_stock
