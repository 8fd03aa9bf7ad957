/*
 * Builds the option records for the filter fields these reports share, each with its picker
 * statement and a callback that supplies the statement's bound values. The callbacks are layered:
 * datePickerParams gives the slaughter date and the line's company, withKey adds CHAVE_PESQUISA,
 * and chamberMemo adds SOMENTE_ATIVAS on top. Each callback is evaluated when it is called, so it
 * reads the filters' current values at that moment. slaughterDateGiven is a separate guard that
 * warns when no slaughter date is set.
 */
#include "reports/common/ChamberPickers.h"

#include "platform/ui/Prompter.h"

namespace pistagem::reports {

namespace {
// The picker's key joins the values it binds.
PickerParams withKey(PickerParams params, int key)
{
    // An empty params gives a map holding only the key. Example: with the date and company from
    // datePickerParams and key 7, the picker gets DATA_ABATE, CODIGO_EMPRESA and CHAVE_PESQUISA =
    // 7.
    return [params, key] {
        QVariantMap m = params ? params() : QVariantMap();
        m.insert(QStringLiteral("CHAVE_PESQUISA"), key);
        return m;
    };
}
} // namespace

PickerParams datePickerParams(const DateFilter* date, const LineLookup* line)
{
    // The filters are captured as raw pointers and read on each call, so both must outlive the
    // returned callback.
    return [date, line] {
        return QVariantMap { { QStringLiteral("DATA_ABATE"), QVariant(date->date()) },
            { QStringLiteral("CODIGO_EMPRESA"), line->company() } };
    };
}

MemoOptions habilitationMemo(int key)
{
    // Origins already stored under the key in CLAUSULA_IN are left out of the picker; the stored
    // column is Caracter because the value is the SIGLA text.
    return { .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Habilitação"),
        .buttonName = QStringLiteral("b_pesquisaDestino"),
        .labelName = QStringLiteral("lblDestinos"),
        .allText = QStringLiteral("<Todas>"),
        .key = key,
        .column = KeyColumn::Caracter,
        .pickerSql = "SELECT 0 SEL, D.SIGLA \"Destino\", D.DESCRICAO \"Descrição\", D.ATIVO \"ativo\"\n"
                     "  FROM VANTO_PEC.DESTINO_ABATE D\n"
                     " WHERE D.TIPO_DESTINO = 'P'\n"
                     "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C\n"
                     "                    WHERE C.CHAVE = :CHAVE_PESQUISA AND C.CARACTER = D.SIGLA)\n"
                     " ORDER BY D.PRIORIDADE",
        .pickerParams = withKey({}, key) };
}

CodeOptions habilitationCode()
{
    // A single-code field: its picker binds nothing, and an id that lookupSql cannot find shows
    // the not-found message as an error.
    return { .name = QStringLiteral("edtHabilitacao"),
        .caption = QStringLiteral("Habilitação"),
        .buttonName = QStringLiteral("btnHabiitacao"),
        .labelName = QStringLiteral("lblHabilitacao"),
        .allText = QStringLiteral("<Todas>"),
        .pickerSql = "SELECT 0 \"Código\", '< Todos >' \"Descrição\", 1 \"ATIVO\"\n"
                     "UNION ALL\n"
                     "SELECT D.ID_DESTINO_ABATE, concat(D.SIGLA, ' - ', D.DESCRICAO), D.ATIVO\n"
                     "  FROM VANTO_PEC.DESTINO_ABATE D\n"
                     " ORDER BY 1",
        .lookupSql = "SELECT DESCRICAO FROM VANTO_PEC.DESTINO_ABATE WHERE ID_DESTINO_ABATE = :CODIGO",
        .notFoundMessage = QStringLiteral("Habilitação não encontrada!"),
        .notFoundIsError = true };
}

MemoOptions lotMemo(int key, PickerParams params, const QString& allText)
{
    // The statement needs CODIGO_EMPRESA and DATA_ABATE, so params must supply them, as
    // datePickerParams does; sequences already under the key are excluded.
    return { .name = QStringLiteral("edtLote"),
        .caption = QStringLiteral("Lote"),
        .buttonName = QStringLiteral("btnLote"),
        .labelName = QStringLiteral("txtLote"),
        .allText = allText,
        .key = key,
        .column = KeyColumn::Numero,
        .pickerSql
        = "SELECT 0 SEL, L.SEQUENCIA \"Sequência\",\n"
          "       concat('( ', L.SEQUENCIA, ' )', VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),\n"
          "              ' - ', VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE))"
          " \"Propriedade Rural\"\n"
          "  FROM VANTO_PEC.LOTE_ABATE L\n"
          "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
          " WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
          "   AND L.DATA = :DATA_ABATE\n"
          "   AND L.SEQUENCIA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE_PESQUISA)\n"
          " ORDER BY L.SEQUENCIA",
        .pickerParams = withKey(std::move(params), key) };
}

MemoOptions chamberMemo(int key, PickerParams params, int pickerKey, bool activeOnly)
{
    // A pickerKey of 0 means the filter's own key. With key 12 and pickerKey 30, the filter keeps
    // its values under 12 while the picker excludes the chambers stored under 30.
    const int chave = pickerKey != 0 ? pickerKey : key;
    PickerParams p = withKey(std::move(params), chave);
    return { .name = QStringLiteral("edtCamara"),
        .caption = QStringLiteral("Câmara"),
        .buttonName = QStringLiteral("btnCamara"),
        .labelName = QStringLiteral("txtCamara"),
        .allText = QStringLiteral("<Todas>"),
        .key = key,
        .column = KeyColumn::Numero,
        .pickerSql
        = "SELECT 0 SEL, C.CODIGO_CAMARA \"Código\", C.DESCRICAO \"Descrição\", C.ATIVO \"ATIVO\"\n"
          "  FROM VANTO_MAT.CAMARA C\n"
          " WHERE C.TIPO_CAMARA = 'C'\n"
          "   AND (:SOMENTE_ATIVAS = 0 OR C.ATIVO = 1)\n"
          "   AND C.CODIGO_CAMARA NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = :CHAVE_PESQUISA)\n"
          "   AND EXISTS (SELECT 1 FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E\n"
          "                 JOIN VANTO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
          "                WHERE E.ID_CAMARA = C.ID_CAMARA AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA)\n"
          "   AND EXISTS (SELECT 1 FROM VANTO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
          "                WHERE H.ID_CAMARA = C.ID_CAMARA AND H.DATA_ABATE = :DATA_ABATE)\n"
          " ORDER BY C.CODIGO_CAMARA",
        .pickerParams =
            [p, activeOnly] {
                QVariantMap m = p();
                // Bound as 1 or 0 because the statement compares SOMENTE_ATIVAS with 0.
                m.insert(QStringLiteral("SOMENTE_ATIVAS"), activeOnly ? 1 : 0);
                return m;
            },
        .pickerKey = chave };
}

bool slaughterDateGiven(QWidget* form, const QDate& date, const QString& message)
{
    // A null or invalid date fails, and so does any date not after the one in the check; in either
    // case the user is warned with message.
    if (date.isValid() && date > QDate(1899, 12, 30))
        return true;
    ui::Prompter::warning(form, message);
    return false;
}

} // namespace pistagem::reports
