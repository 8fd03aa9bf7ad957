/*
 * Computes the next slaughter sequence for a date from a source table. It works either per lot
 * block or as the day's highest plus one. It can also take the day's sequence lock through a
 * database package function. Both run on the caller's connection, so a confirmation calls
 * `bloqueiaSequenciaDia` in its transaction before `proximaSequenciaAbate` reads.
 */
#include "stations/kit/SequenciaAbate.h"

#include "platform/db/Query.h"

#include <QDateTime>

namespace pistagem::stations::kit {

namespace {

// A running sum of heads, in the %1 order, gives each lot's last block number; that minus the
// lot's heads plus 1 gives its first. For example, lots of 10 and 15 heads get blocks 1–10 and
// 11–25. The outer WHERE applies after the window, so the blocks count every lot of the date. A
// lot without corral rows has no row at all.
const char* const kSqlSeqLote
    = ("SELECT /*PRG #8445*/ T.MAXIMA_SEQ_LOTE - T.QUANTIDADE + 1 AS MINIMA_SEQ, T.MAXIMA_SEQ_LOTE, T.SEQ_LIDA_LOTE\n"
       "  FROM (SELECT L.ID_LOTE_ABATE, H.QUANTIDADE,\n"
       "               SUM(H.QUANTIDADE) OVER (ORDER BY %1) AS MAXIMA_SEQ_LOTE,\n"
       "               (SELECT COALESCE(MAX(R.%2),0) FROM %3 R\n"
       "                 WHERE R.ID_LOTE_ABATE = L.ID_LOTE_ABATE) AS SEQ_LIDA_LOTE\n"
       "          FROM VANTO_PEC.LOTE_ABATE L\n"
       "          JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
       "          JOIN (SELECT C.ID_LOTE_ABATE, SUM(C.QUANTIDADE) QUANTIDADE\n"
       "                  FROM VANTO_PEC.LOTE_ABATE_CURRAL C GROUP BY C.ID_LOTE_ABATE) H\n"
       "            ON H.ID_LOTE_ABATE = L.ID_LOTE_ABATE\n"
       "         WHERE O.CODIGO_EMPRESA = :CODIGO_EMPRESA AND O.DATA_ABATE = :DATA_ABATE) T\n"
       " WHERE T.ID_LOTE_ABATE = :ID_LOTE_ABATE");

const char* const kSqlSeqDia = ("SELECT /*PRG #8445*/ COALESCE(MAX(RA.%1),0) SEQUENCIAL_ABATE\n"
                                "  FROM %2 RA\n"
                                " WHERE RA.%3 = :DATA_ABATE");
// When :CODIGO_EMPRESA is 0, the column is compared with itself and every row with a company set
// matches.
const char* const kSqlSeqDiaEmpresa
    = ("\n   AND RA.%1 = CASE WHEN :CODIGO_EMPRESA = 0 THEN RA.%1 ELSE :CODIGO_EMPRESA END");

} // namespace

qint64 proximaSequenciaAbate(
    db::Connection& conexao, const RegraSequencia& regra, const QDate& dataAbate, const QVariant& idLoteAbate)
{
    db::Query q(&conexao);
    const FonteSequencia& f = regra.fonte;
    if (regra.porBlocoDoLote && regra.porEmpresa) {
        q.setSql(QString::fromLatin1(kSqlSeqLote)
                     .arg(QLatin1String(kOrdemBlocos), QLatin1String(f.sequencia), QLatin1String(f.tabela)));
        q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(regra.empresa);
        q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
        // A null lot id is sent as 0, which matches no lot, so the result is 0.
        q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate.isNull() ? QVariant(0) : idLoteAbate);
        q.open();
        if (q.isEmpty())
            return 0;
        const qint64 lida = q.value(QStringLiteral("SEQ_LIDA_LOTE")).toLongLong();
        // For a lot in block 11–25, nothing recorded yet gives 11, and 13 recorded gives 14.
        return lida != 0 ? lida + 1 : q.value(QStringLiteral("MINIMA_SEQ")).toLongLong();
    }
    QString sql = QString::fromLatin1(kSqlSeqDia)
                      .arg(QLatin1String(f.sequencia), QLatin1String(f.tabela), QLatin1String(f.data));
    // Sources without a company column, such as the corral readings, always count the whole day.
    if (f.empresa)
        sql += QString::fromLatin1(kSqlSeqDiaEmpresa).arg(QLatin1String(f.empresa));
    q.setSql(sql);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    if (f.empresa)
        q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(regra.porEmpresa ? regra.empresa : QVariant(0));
    q.open();
    // MAX returns one row even when there are no records, and COALESCE makes it 0, so a day's
    // first sequence is 1.
    return q.value(QStringLiteral("SEQUENCIAL_ABATE")).toLongLong() + 1;
}

void bloqueiaSequenciaDia(db::Connection& conexao, const RegraSequencia& regra, const QDate& dataAbate)
{
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.bloqueia_sequencia_dia(:EMPRESA, :DATA_ABATE)"));
    // The company goes as an integer, 0 when the sequence is not per company.
    q.param(QStringLiteral("EMPRESA")).setAsInteger(regra.porEmpresa ? regra.empresa.toLongLong() : 0);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
}

} // namespace pistagem::stations::kit
