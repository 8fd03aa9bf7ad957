#include "testkit/reports/SampleReport.h"

using namespace pistagem;
using namespace pistagem::reports;

namespace sample {

// In the query, DECODE with a zero line or company keeps every line or company, and a zero flag or
// zero destination drops its condition. Rows sort by line description and then lot number, so
// equal line names come together for suppressRepeated to hide. QUANTIDADE is five times the lot's
// sequence, so sequence 3 prints 15 under "Animais" with the "#,0" mask. Lote counts its rows and
// Animais sums its values, which addTotals prints.
TF_RTesteMoldura::TF_RTesteMoldura(QWidget* owner)
    : ReportForm(owner)
    , Q_Relatorio(QStringLiteral("Q_Relatorio"),
          "SELECT /*PRG# 9001*/ LP.CODIGO_EMPRESA, LP.ID_LINHA_PRODUCAO, LP.DESCRICAO P_LINHA,\n"
          "       L.ID_LOTE_ABATE, L.NUMERO_LOTE, D.SIGLA, L.RASTREADO, L.SEQUENCIA * 5 QUANTIDADE,\n"
          "       TRIM(SESSION_USER) USUARIO\n"
          "  FROM VANTO_PEC.LOTE_ABATE L\n"
          "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
          "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
          "  LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
          " WHERE O.DATA_ABATE = :DATA_ABATE\n"
          "   AND LP.ID_LINHA_PRODUCAO = DECODE(:ID_LINHA_PRODUCAO, 0, LP.ID_LINHA_PRODUCAO, :ID_LINHA_PRODUCAO)\n"
          "   AND LP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, LP.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
          "   AND (:FILTRAR_DESTINO = 0 OR D.SIGLA IN (SELECT CARACTER FROM VANTO.CLAUSULA_IN WHERE CHAVE = 3))\n"
          "   AND (:FILTRAR_LOTE = 0 OR L.NUMERO_LOTE IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 4))\n"
          "   AND (:ID_DESTINO_ABATE = 0 OR L.ID_DESTINO_ABATE = :ID_DESTINO_ABATE)\n"
          "   /*AND*/\n"
          " ORDER BY LP.DESCRICAO, L.NUMERO_LOTE")
    , colunas({
          { .caption = QStringLiteral("Linha"),
              .field = QStringLiteral("P_LINHA"),
              .width = 40,
              .suppressRepeated = true },
          { .caption = QStringLiteral("Lote"),
              .field = QStringLiteral("NUMERO_LOTE"),
              .width = 15,
              .align = Qt::AlignRight,
              .count = true },
          { .caption = QStringLiteral("Habili-\ntação"), .field = QStringLiteral("SIGLA"), .width = 20 },
          { .caption = QStringLiteral("Rastreado"),
              .field = QStringLiteral("RASTREADO"),
              .width = 0,
              .visible = false },
          { .caption = QStringLiteral("Animais"),
              .field = QStringLiteral("QUANTIDADE"),
              .width = 0,
              .mask = QStringLiteral("#,0"),
              .align = Qt::AlignRight,
              .sum = true },
      })
{
    setObjectName(QStringLiteral("F_RTesteMoldura"));
    setWindowTitle(QStringLiteral("R99 - Teste da Moldura"));
    registerQuery(Q_Relatorio);

    FilterPanel* f = filters();
    empresa = f->companyLookup({ .style = CompanyStyle::Schedule, .todas = true });
    linha = f->lineLookup({ .list = LineList::ByCompany });
    data = f->dateEdit(QStringLiteral("cxDataAbate"), QStringLiteral("Data Abate"));
    // Both pickers share these binds, built each time the lambda runs from the date, line and
    // company as they stand then.
    auto params = [this] {
        return QVariantMap { { QStringLiteral("DATA_ABATE"), QVariant(data->date()) },
            { QStringLiteral("ID_LINHA_PRODUCAO"), linha->lineId() },
            { QStringLiteral("CODIGO_EMPRESA"), empresa->company() } };
    };
    // The picker leaves out every destination already stored under key 3, so a picked SIGLA is not
    // offered again.
    destinos = f->memo({ .name = QStringLiteral("edtDestinos"),
        .caption = QStringLiteral("Habilitação"),
        .buttonName = QStringLiteral("b_Destinos"),
        .labelName = QStringLiteral("lblDestinos"),
        .key = 3,
        .column = KeyColumn::Caracter,
        .pickerSql = "SELECT DISTINCT 0 SEL, D.SIGLA \"Sigla\", D.DESCRICAO \"Descrição\"\n"
                     "  FROM VANTO_PEC.DESTINO_ABATE D\n"
                     "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE\n"
                     "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                     "  JOIN VANTO_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = O.ID_LINHA_PRODUCAO\n"
                     " WHERE O.DATA_ABATE = :DATA_ABATE\n"
                     "   AND LP.ID_LINHA_PRODUCAO = DECODE(:ID_LINHA_PRODUCAO, 0, LP.ID_LINHA_PRODUCAO, "
                     ":ID_LINHA_PRODUCAO)\n"
                     "   AND LP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, LP.CODIGO_EMPRESA, :CODIGO_EMPRESA)\n"
                     "   AND NOT EXISTS (SELECT 1 FROM VANTO.CLAUSULA_IN C WHERE C.CHAVE = 3 AND C.CARACTER = "
                     "D.SIGLA)",
        .pickerParams = params });
    // This picker filters by the order's line and not by company, and leaves out the lot numbers
    // already stored under key 4.
    lotes = f->memo({ .name = QStringLiteral("edtLote"),
        .caption = QStringLiteral("Lotes"),
        .buttonName = QStringLiteral("b_Lote"),
        .labelName = QStringLiteral("lblLote"),
        .key = 4,
        .column = KeyColumn::Numero,
        .pickerSql = "SELECT 0 SEL, L.NUMERO_LOTE \"Lote\", L.SEQUENCIA \"Sequência\"\n"
                     "  FROM VANTO_PEC.LOTE_ABATE L\n"
                     "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
                     " WHERE O.DATA_ABATE = :DATA_ABATE\n"
                     "   AND O.ID_LINHA_PRODUCAO = DECODE(:ID_LINHA_PRODUCAO, 0, O.ID_LINHA_PRODUCAO, "
                     ":ID_LINHA_PRODUCAO)\n"
                     "   AND L.NUMERO_LOTE NOT IN (SELECT NUMERO FROM VANTO.CLAUSULA_IN WHERE CHAVE = 4)",
        .pickerParams = params });
    // The code is looked up by its ID for its SIGLA; when the lookup finds nothing the form shows
    // notFoundMessage.
    destino = f->codeEdit({ .name = QStringLiteral("edtDestino"),
        .caption = QStringLiteral("Destino"),
        .buttonName = QStringLiteral("b_Destino"),
        .labelName = QStringLiteral("lblDestino"),
        .pickerSql = "SELECT D.ID_DESTINO_ABATE \"Código\", D.SIGLA \"Sigla\" FROM VANTO_PEC.DESTINO_ABATE D",
        .lookupSql = "SELECT D.SIGLA FROM VANTO_PEC.DESTINO_ABATE D WHERE D.ID_DESTINO_ABATE = :CODIGO",
        .notFoundMessage = QStringLiteral("Destino não encontrado!") });
    situacao = f->situation(QStringLiteral("rgSituacao"), QStringLiteral("Situação"));
}

void TF_RTesteMoldura::completeSql()
{
    // Index 0 keeps only traced lots and index 1 only untraced ones. Any other index leaves the
    // marker in place, and since it is an SQL comment the query then keeps both.
    if (situacao->itemIndex() == 0)
        Q_Relatorio.replace(QStringLiteral("/*AND*/"), "AND L.RASTREADO = 1");
    else if (situacao->itemIndex() == 1)
        Q_Relatorio.replace(QStringLiteral("/*AND*/"), "AND L.RASTREADO = 0");
}

void TF_RTesteMoldura::openData()
{
    // The date, line and company are bound as the pickers bind them. The memos' flags switch their
    // key 3 and 4 conditions on, and a destination value of 0 drops its condition.
    Q_Relatorio.bind({ { QStringLiteral("DATA_ABATE"), QVariant(data->date()) },
        { QStringLiteral("ID_LINHA_PRODUCAO"), linha->lineId() },
        { QStringLiteral("CODIGO_EMPRESA"), empresa->company() },
        { QStringLiteral("FILTRAR_DESTINO"), destinos->flag() }, { QStringLiteral("FILTRAR_LOTE"), lotes->flag() },
        { QStringLiteral("ID_DESTINO_ABATE"), QVariant(destino->value()) } });
    Q_Relatorio.open();
    // afterOpen is an optional hook; it is called only when one is set, after the rows are open.
    if (afterOpen)
        afterOpen();
}

void TF_RTesteMoldura::buildReport(report::Report& r)
{
    r.name = QStringLiteral("ppRelatorio");
    // The report reads the query's rows through this pointer and takes no copy of them.
    r.data = &Q_Relatorio.rows();
    // frame() returns the height its header ends at, and the column headings go 1 mm below it. The
    // echo lambdas read each filter's header text only when they are called, not at build time.
    const double top = frame(r, *this,
        { .title = QStringLiteral("Teste da Moldura"),
            .code = QStringLiteral("R99"),
            .sifLine = [this] { return linha->lineId(); },
            .sifLineField = QStringLiteral("ID_LINHA_PRODUCAO"),
            .echoes = { { .caption = QStringLiteral("Linha:"), .text = [this] { return linha->headerText(); } },
                { .caption = QStringLiteral("Data:"), .text = [this] { return data->headerText(); } },
                { .caption = QStringLiteral("Habilitação:"), .text = [this] { return destinos->headerText(); } },
                { .caption = QStringLiteral("Situação:"), .text = [this] { return situacao->headerText(); } } } });
    colunas.build(r.pageHeader, top + 1, r.detail);
    // The summary gets one totals line for the counted and summed columns.
    colunas.addTotals(r.summary, 1, QStringLiteral("tot"));
    colunas.layout(r);
}

report::GenerateOptions TF_RTesteMoldura::generateOptions()
{
    report::GenerateOptions o;
    // Apart from the defaults, only printTime comes from the form.
    o.printTime = printTime;
    return o;
}

} // namespace sample
