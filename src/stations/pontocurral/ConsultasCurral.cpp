/*
 * Holds the corral point's read statements and the code that runs them: the station parameters
 * from the common configuration, a lot-statement builder shared by the picker and the
 * confirmation, and the `ConsultasCurral` look-ups. Each look-up opens one bound `db::Query` on
 * the connection it was given. It turns an empty result into nullopt, an empty string or false,
 * and otherwise maps the current row. `documento` maps the rows of both document statements into
 * `DocumentoLido`. `lote` and `jaLido` also run inside the confirmation's transaction, so their
 * answers there are read under the date's lock.
 */
#include "stations/pontocurral/ConsultasCurral.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QDateTime>

namespace pistagem::stations::pontocurral {

using kit::nulo;

namespace {

// Inactive reasons are skipped, with a null ATIVO counting as active; when several rules match,
// the one with the lowest id is taken.
const QString kSqlRegraDestino
    = QStringLiteral("SELECT DM.DESCLASSIFICA FROM VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
                     "  JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE\n"
                     "  JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = DM.MOTIVO_DESCLASSIFICACAO\n"
                     " WHERE M.SIGLA = :SIGLA_MOTIVO AND D.SIGLA = :SIGLA_DESTINO AND COALESCE(M.ATIVO, 1) = 1\n"
                     " ORDER BY DM.ID_DESTINO_ABATE_MOTIVO LIMIT 1");

// The age is the stored months or, when null, the whole months from birth to now, truncated: a
// birth 30.6 months back gives 30.
const QString kColunasDocumento = QStringLiteral(
    "SELECT D.ID_DIA, D.SEXO,\n"
    "       COALESCE(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE(), D.DATA_NASCIMENTO))) IDADE_MESES,\n"
    "       D.ID_RACA, RA.DESCRICAO");

// The ear tag matches the whole document number or its 6 characters from position 10. The search
// is limited to the transit documents of the receipts whose items feed the lot's corrals, and the
// lowest document id wins.
const QString kSqlDocumentoLote = kColunasDocumento
    + QStringLiteral("\n  FROM VANTO_PEC.DIA D\n"
                     "  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = D.ID_RACA\n"
                     " WHERE (D.NUMERO_DIA = :BRINCO OR SUBSTR(D.NUMERO_DIA, 10, 6) = :BRINCO)\n"
                     "   AND D.ID_GTA IN (SELECT G.ID_GTA FROM VANTO_PEC.GTA G\n"
                     "        WHERE G.ID_RECEBIMENTO_GADO IN (SELECT I.ID_RECEBIMENTO_GADO\n"
                     "                FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
                     "                JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
                     "                  ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
                     "               WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE))\n"
                     " ORDER BY D.ID_DIA LIMIT 1");

// The subquery picks the lot whose receipt item carries the document's own transit document first,
// then the earliest corral row. It yields null when no corral row of the receipt exists.
const QString kSqlDocumentoOrdem = kColunasDocumento
    + QStringLiteral(",\n       (SELECT C.ID_LOTE_ABATE FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
                     "          JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
                     "            ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
                     "         WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
                     "         ORDER BY CASE WHEN I.ID_GTA = D.ID_GTA THEN 0 ELSE 1 END, C.ID_LOTE_ABATE_CURRAL\n"
                     "         LIMIT 1) ID_LOTE_ABATE\n"
                     "  FROM VANTO_PEC.DIA D\n"
                     "  JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
                     "  JOIN VANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
                     "  LEFT JOIN VANTO_PEC.RACA RA ON RA.ID_RACA = D.ID_RACA\n"
                     " WHERE R.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO AND D.NUMERO_DIA = :BRINCO\n"
                     " ORDER BY D.ID_DIA LIMIT 1");

// There are two sources: a disqualified transit document gives "AB", checked against its finding's
// reason, and a disqualified document gives its own reason. A row is kept only when the
// destination has an active rule with DESCLASSIFICA = 1 for that reason. Transit-document rows
// sort first, so "AB" wins over the document's own reason.
const QString kSqlPreAbate = QStringLiteral(
    "SELECT X.MOTIVO FROM (\n"
    "  SELECT 'AB' MOTIVO, HG.MOTIVO_DESCLASSIFICACAO REGRA, 1 ORIGEM, HG.ID_HISTORICO_ANOMALIA_GTA ID\n"
    "    FROM VANTO_PEC.HISTORICO_ANOMALIA_GTA HG\n"
    "    JOIN VANTO_PEC.GTA G ON G.ID_GTA = HG.ID_GTA\n"
    "    JOIN VANTO_PEC.DIA D ON D.ID_GTA = G.ID_GTA\n"
    "   WHERE D.ID_DIA = :ID_DIA AND G.DESCLASSIFICADO = 1\n"
    "  UNION ALL\n"
    "  SELECT HD.MOTIVO_DESCLASSIFICACAO, HD.MOTIVO_DESCLASSIFICACAO, 2, HD.ID_HISTORICO_ANOMALIA_DIA\n"
    "    FROM VANTO_PEC.HISTORICO_ANOMALIA_DIA HD\n"
    "    JOIN VANTO_PEC.DIA D ON D.ID_DIA = HD.ID_DIA\n"
    "   WHERE D.ID_DIA = :ID_DIA AND D.DESCLASSIFICADO = 1\n"
    ") X\n"
    " WHERE EXISTS (SELECT 1 FROM VANTO_PEC.DESTINO_ABATE_MOTIVO DM\n"
    "                 JOIN VANTO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = DM.ID_DESTINO_ABATE\n"
    "                 JOIN VANTO_PEC.MOTIVO_DESCLASSIFICACAO M ON M.SIGLA = DM.MOTIVO_DESCLASSIFICACAO\n"
    "                WHERE DA.SIGLA = :SIGLA_DESTINO AND DM.MOTIVO_DESCLASSIFICACAO = X.REGRA\n"
    "                  AND DM.DESCLASSIFICA = 1 AND COALESCE(M.ATIVO, 1) = 1)\n"
    " ORDER BY X.ORIGEM, X.ID LIMIT 1");

// ID_LOTE_ABATE exists only in the order statement. The `fieldIndex` test avoids reading a missing
// column, so after a lot search `idLoteAbate` stays null.
DocumentoLido documento(const db::Query& q)
{
    DocumentoLido d;
    d.dia.idDIA = q.value(QStringLiteral("ID_DIA"));
    d.dia.sexo = q.value(QStringLiteral("SEXO"));
    d.dia.idade.meses = q.value(QStringLiteral("IDADE_MESES"));
    d.dia.Raca.idRaca = q.value(QStringLiteral("ID_RACA"));
    d.dia.Raca.descricao = q.value(QStringLiteral("DESCRICAO"));
    if (q.fieldIndex(QStringLiteral("ID_LOTE_ABATE")) >= 0)
        d.idLoteAbate = q.value(QStringLiteral("ID_LOTE_ABATE"));
    return d;
}

// A reading of the date: of the document, or (no document) of the same
// ear tag when it is no special value.
const QString kSqlJaLido
    = QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM VANTO_PEC.REGISTRO_CURRAL RC\n"
                     " WHERE RC.DATA_LEITURA = :DATA_LEITURA\n"
                     "   AND (RC.ID_DIA = :ID_DIA OR (:ID_DIA = 0 AND :ESPECIAL = 0 AND RC.NUMERO_BRINCO = :BRINCO))");

} // namespace

// A null setting, or one that reads as 0, gives false; any other number gives true.
TParametrosCurral leParametrosCurral()
{
    TParametrosCurral p;
    p.defaultCompany = common::RetornaEmpresaAtual();
    const QVariant busca = common::RetornaConfiguracao(QStringLiteral("BUSCAR_SEQ_PISTAGEM"));
    p.buscaSequenciaPistagem = !nulo(busca) && kit::numero(busca) != 0;
    return p;
}

// `onde` is spliced in as text, not bound, so callers pass fixed SQL with named parameters. The
// heads are summed over the lot's corral rows (0 when there are none), and the readings are
// counted across every date.
QString sqlLotesCurral(const QString& onde)
{
    return QStringLiteral(
        "SELECT L.SEQUENCIA SEQUENCIA_LOTE, L.NUMERO_LOTE, L.RASTREADO,\n"
        "       CASE WHEN L.RASTREADO = 1 THEN 'RASTR.' END DESCRICAO_RASTREADO,\n"
        "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,\n"
        "       (SELECT COALESCE(SUM(C.QUANTIDADE), 0) FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
        "         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE_CABECAS,\n"
        "       (SELECT COUNT(*) FROM VANTO_PEC.REGISTRO_CURRAL RC\n"
        "         WHERE RC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE_CABECAS_ABATIDAS,\n"
        "       L.ID_LOTE_ABATE, O.ID_ORDEM_COMPRA_GADO,\n"
        "       SUBSTR(CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN A.NOME\n"
        "            ELSE COALESCE(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),\n"
        "                          VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO)) END, 1, 200)\n"
        "         PECUARISTA,\n"
        "       SUBSTR(COALESCE(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),\n"
        "                       VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)), 1, 200)\n"
        "         PROCEDENCIA,\n"
        "       P.DESCRICAO PROPRIEDADE_RURAL,\n"
        "       D.SIGLA SIGLA_DESTINO, D.UTILIZA_CRONOLOGIA DESTINO_UTILIZA_CRONOLOGIA,\n"
        "       D.FORMA_CLASSIFICACAO_CRONOLOGIA\n"
        "  FROM VANTO_PEC.LOTE_ABATE L\n"
        "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  LEFT JOIN VANTO_VEN.ENTIDADE A ON A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
        "  LEFT JOIN VANTO_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL\n"
        "  LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE\n"
        " WHERE %1")
        .arg(onde);
}

// The wrapping derived table lets ORDER BY use the column aliases.
QString sqlLotesCurralDoDia()
{
    return QStringLiteral("SELECT /*PRG#8483*/ X.* FROM (")
        + sqlLotesCurral(QStringLiteral("O.DATA_ABATE = :DATA_LEITURA AND O.CODIGO_EMPRESA = :EMPRESA"))
        + QStringLiteral(") X ORDER BY X.SEQUENCIA_LOTE, X.NUMERO_LOTE");
}

LoteCurral leLoteCurral(const db::Query& q)
{
    LoteCurral l;
    l.idOrdemCompraGado = q.value(QStringLiteral("ID_ORDEM_COMPRA_GADO"));
    l.idLoteAbate = q.value(QStringLiteral("ID_LOTE_ABATE"));
    l.numeroLote = q.value(QStringLiteral("NUMERO_LOTE"));
    l.quantidadeCabecas = q.value(QStringLiteral("QUANTIDADE_CABECAS"));
    l.quantidadeCabecasAbatidas = q.value(QStringLiteral("QUANTIDADE_CABECAS_ABATIDAS"));
    l.sequenciaLote = q.value(QStringLiteral("SEQUENCIA_LOTE"));
    l.siglaDestino = q.value(QStringLiteral("SIGLA_DESTINO"));
    return l;
}

// The statement is built once, on the first call, and kept in the function-local static.
std::optional<LoteCurral> ConsultasCurral::lote(const QVariant& idLoteAbate) const
{
    static const QString sql = QStringLiteral("SELECT /*PRG# 8482*/ X.* FROM (")
        + sqlLotesCurral(QStringLiteral("L.ID_LOTE_ABATE = :ID_LOTE_ABATE")) + QStringLiteral(") X");
    db::Query q(&conn_);
    q.setSql(sql);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return leLoteCurral(q);
}

std::optional<int> ConsultasCurral::regraDestino(const QString& siglaDestino, const QString& motivo) const
{
    db::Query q(&conn_);
    q.setSql(kSqlRegraDestino);
    q.param(QStringLiteral("SIGLA_MOTIVO")).setAsString(motivo);
    q.param(QStringLiteral("SIGLA_DESTINO")).setAsString(siglaDestino);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const QVariant d = q.value(QStringLiteral("DESCLASSIFICA"));
    // A null DESCLASSIFICA reads as 0. This keeps a rule that does not disqualify (0) apart from
    // no rule at all (nullopt).
    return nulo(d) ? 0 : int(kit::inteiro(d));
}

std::optional<DocumentoLido> ConsultasCurral::documentoDoLote(const QString& brinco, const QVariant& idLoteAbate) const
{
    db::Query q(&conn_);
    q.setSql(kSqlDocumentoLote);
    q.param(QStringLiteral("BRINCO")).setAsString(brinco);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return documento(q);
}

std::optional<DocumentoLido> ConsultasCurral::documentoDaOrdem(
    const QString& brinco, const QVariant& idOrdemCompraGado) const
{
    // Without an order there is nothing to search, so no query runs.
    if (nulo(idOrdemCompraGado))
        return std::nullopt;
    db::Query q(&conn_);
    q.setSql(kSqlDocumentoOrdem);
    q.param(QStringLiteral("BRINCO")).setAsString(brinco);
    q.param(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompraGado);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return documento(q);
}

bool ConsultasCurral::jaLido(
    const QDate& dataLeitura, const QVariant& idDia, const QString& brinco, bool especial) const
{
    db::Query q(&conn_);
    q.setSql(kSqlJaLido);
    q.param(QStringLiteral("DATA_LEITURA")).setValue(dataLeitura);
    // A null document is bound as 0, which switches the SQL to its ear-tag branch, and that branch
    // applies only when `ESPECIAL` is 0. For example, no document, a non-special tag and one
    // reading of that tag on the date give a count of 1, so the answer is true.
    q.param(QStringLiteral("ID_DIA")).setValue(nulo(idDia) ? QVariant(0) : idDia);
    q.param(QStringLiteral("BRINCO")).setAsString(brinco);
    q.param(QStringLiteral("ESPECIAL")).setAsInteger(especial ? 1 : 0);
    q.open();
    // COUNT always returns exactly one row, so no empty check is needed.
    return q.value(QStringLiteral("QUANTIDADE")).toLongLong() > 0;
}

QString ConsultasCurral::desclassificacaoPreAbate(const QVariant& idDia, const QString& siglaDestino) const
{
    // Without a document there is nothing to check, so the result is empty.
    if (nulo(idDia))
        return {};
    db::Query q(&conn_);
    q.setSql(kSqlPreAbate);
    q.param(QStringLiteral("ID_DIA")).setValue(idDia);
    q.param(QStringLiteral("SIGLA_DESTINO")).setAsString(siglaDestino);
    q.open();
    return q.isEmpty() ? QString() : kit::texto(q.value(QStringLiteral("MOTIVO")));
}

} // namespace pistagem::stations::pontocurral
