/*
 * Answers the identification station's lookups with parameterised SQL on one connection; each
 * method builds its own db::Query and reads either the first row or the single COUNT value.
 * documento tries the lot's documents first and, only when that finds nothing and a purchase order
 * is given, the documents of the order's lots. Both of those queries use kColunasDocumento, so
 * both must bind :DATA_ABATE for the LIDOS count. The other counts back the checks that
 * GravacaoIdentificacao repeats under its lock, and sqlDocumentosLivres only hands out text for
 * the form's grid to bind and open itself.
 */
#include "stations/identificacao/ConsultasIdentificacao.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QDateTime>

namespace pistagem::stations::identificacao {

namespace {

// The document's columns: the ones the station shows and the records of
// the slaughter date that use it.
const char* kColunasDocumento = "D.ID_DIA,\n"
                                "       CASE WHEN G.DESCLASSIFICADO = 1 THEN 'AB'\n"
                                "            WHEN D.DESCLASSIFICADO = 1 THEN D.MOTIVO_DESCLASSIFICACAO END MOTIVO,\n"
                                "       (SELECT COUNT(*) FROM VANTO_PEC.REGISTRO_ABATE R\n"
                                "         WHERE R.ID_DIA = D.ID_DIA AND R.DATA_ABATE = :DATA_ABATE) LIDOS";

// The code is matched against the whole NUMERO_DIA or against its characters 10 to 15. The ORDER
// BY puts a whole-number match first and then the lowest ID_DIA. So when a code is one document's
// full number and another's characters 10 to 15, LIMIT 1 keeps the full match. :CODIGO appears
// three times and is bound once by name.
const QString kSqlDocumentoLote = QStringLiteral(
    "SELECT /*PRG#7413*/ %1\n"
    "  FROM VANTO_PEC.DIA D\n"
    "  JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
    " WHERE EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "                 JOIN VANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO\n"
    "                WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND C.ID_LOTE_ABATE = :ID_LOTE_ABATE)\n"
    "   AND (D.NUMERO_DIA = :CODIGO OR SUBSTR(D.NUMERO_DIA, 10, 6) = :CODIGO)\n"
    " ORDER BY CASE WHEN D.NUMERO_DIA = :CODIGO THEN 0 ELSE 1 END, D.ID_DIA\n"
    " LIMIT 1")
                                      .arg(QLatin1String(kColunasDocumento));

// The order's lot of the document: the lot whose corral holds the item of
// its own transit document first.
const QString kSqlDocumentoOrdem
    = QStringLiteral("SELECT /*PRG#7413*/ %1, C.ID_LOTE_ABATE\n"
                     "  FROM VANTO_PEC.DIA D\n"
                     "  JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
                     "  JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
                     "  JOIN VANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO\n"
                     "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = C.ID_LOTE_ABATE\n"
                     " WHERE L.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO\n"
                     "   AND D.NUMERO_DIA = :CODIGO\n"
                     " ORDER BY CASE WHEN I.ID_GTA = D.ID_GTA THEN 0 ELSE 1 END, C.ID_LOTE_ABATE\n"
                     " LIMIT 1")
          .arg(QLatin1String(kColunasDocumento));

// Same count as the LIDOS column, asked on its own for a known ID_DIA.
const QString kSqlDocumentoLido = QStringLiteral("SELECT /*PRG#7413*/ COUNT(*) FROM VANTO_PEC.REGISTRO_ABATE R\n"
                                                 " WHERE R.ID_DIA = :ID_DIA AND R.DATA_ABATE = :DATA_ABATE");

// Counts by ear tag alone, with no lot or document, so an ear tag recorded in any lot on that date
// counts.
const QString kSqlBrincoRegistrado = QStringLiteral("SELECT /*PRG#7413*/ COUNT(*) FROM VANTO_PEC.REGISTRO_ABATE R\n"
                                                    " WHERE R.NUMERO_BRINCO = :CODIGO AND R.DATA_ABATE = :DATA_ABATE");

const QString kSqlRegistrosLote
    = QStringLiteral("SELECT /*PRG#7413*/ COUNT(*) FROM VANTO_PEC.REGISTRO_ABATE R\n"
                     " WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE AND R.DATA_ABATE = :DATA_ABATE");

// Unlike LIDOS, the NOT EXISTS looks at the lot's records of every date, not only one slaughter
// date.
const QString kSqlDocumentosLivres = QStringLiteral(
    "SELECT /*PRG#7413*/ D.NUMERO_DIA\n"
    "  FROM VANTO_PEC.DIA D\n"
    "  JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
    " WHERE EXISTS (SELECT 1 FROM VANTO_PEC.ITEM_RECEBIMENTO_GADO I\n"
    "                 JOIN VANTO_PEC.LOTE_ABATE_CURRAL C ON C.ID_ITEM_RECEBIMENTO_GADO = I.ID_ITEM_RECEBIMENTO_GADO\n"
    "                WHERE I.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO AND C.ID_LOTE_ABATE = :ID_LOTE_ABATE)\n"
    "   AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
    "                    WHERE R.ID_DIA = D.ID_DIA AND R.ID_LOTE_ABATE = :ID_LOTE_ABATE)\n"
    " ORDER BY D.NUMERO_DIA");

// Reads the query's current row; the lot comes from the caller because the lot query does not
// select ID_LOTE_ABATE.
DocumentoLido copiaDocumento(const db::Query& q, const QVariant& idLote)
{
    DocumentoLido d;
    d.idDia = q.value(QStringLiteral("ID_DIA"));
    d.idLoteAbate = idLote;
    d.jaLido = q.value(QStringLiteral("LIDOS")).toLongLong() > 0;
    d.motivoDesclassificacao = kit::texto(q.value(QStringLiteral("MOTIVO")));
    return d;
}

} // namespace

ConsultasIdentificacao::ConsultasIdentificacao(db::Connection& conexao)
    : conn_(conexao)
{
}

std::optional<DocumentoLido> ConsultasIdentificacao::documento(
    const QString& codigo, const QVariant& idLoteAbate, const QVariant& idOrdemCompra, const QDate& dataAbate) const
{
    db::Query q(&conn_);
    q.setSql(kSqlDocumentoLote);
    // A null lot is bound as the number 0 rather than null, so the lot query still runs and
    // compares corrals against 0.
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(kit::nulo(idLoteAbate) ? QVariant(0) : idLoteAbate);
    q.param(QStringLiteral("CODIGO")).setAsString(codigo);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
    // A hit here keeps the caller's lot, the one the station has chosen.
    if (!q.isEmpty())
        return copiaDocumento(q, idLoteAbate);
    if (kit::nulo(idOrdemCompra))
        return std::nullopt;
    // The same Query is reused: setSql replaces the text, and each parameter of the new text is
    // bound again.
    q.setSql(kSqlDocumentoOrdem);
    q.param(QStringLiteral("ID_ORDEM_COMPRA_GADO")).setValue(idOrdemCompra);
    q.param(QStringLiteral("CODIGO")).setAsString(codigo);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Here the record goes to the order's lot that the row names, which can differ from the
    // caller's lot.
    return copiaDocumento(q, q.value(QStringLiteral("ID_LOTE_ABATE")));
}

bool ConsultasIdentificacao::documentoLido(const QVariant& idDia, const QDate& dataAbate) const
{
    db::Query q(&conn_);
    q.setSql(kSqlDocumentoLido);
    q.param(QStringLiteral("ID_DIA")).setValue(idDia);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
    // COUNT(*) gives one row even when nothing matches, so field 0 is read without checking for an
    // empty result.
    return q.field(0).value().toLongLong() > 0;
}

bool ConsultasIdentificacao::brincoRegistrado(const QString& codigo, const QDate& dataAbate) const
{
    db::Query q(&conn_);
    q.setSql(kSqlBrincoRegistrado);
    q.param(QStringLiteral("CODIGO")).setAsString(codigo);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
    return q.field(0).value().toLongLong() > 0;
}

qint64 ConsultasIdentificacao::registrosDoLote(const QVariant& idLoteAbate, const QDate& dataAbate) const
{
    db::Query q(&conn_);
    q.setSql(kSqlRegistrosLote);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(kit::nulo(idLoteAbate) ? QVariant(0) : idLoteAbate);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
    return q.field(0).value().toLongLong();
}

QString ConsultasIdentificacao::sqlDocumentosLivres()
{
    return kSqlDocumentosLivres;
}

} // namespace pistagem::stations::identificacao
