/*
 * Loads slaughter lots and the data the stations need about them. One SQL text built by sqlLotes
 * feeds the day's list, the lot of a scheduled sequence and a single lot, and copiaLote turns its
 * row into DadosLote. Other queries read a lot's identification siglas, the summed quantities of
 * its GTA documents, and the DIA document whose national number matches a read. Each function runs
 * its own query on the caller's connection and returns empty or default values when nothing
 * matches.
 */
#include "stations/kit/LoteAbate.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QDateTime>

namespace pistagem::stations::kit {

namespace {

// Binds 0 in place of a null lot, so the DO_LOTE subquery gets a number.
QVariant idOuZero(const QVariant& id)
{
    return nulo(id) ? QVariant(0) : id;
}

// heads of the lot by the sex of their species ('' = all)
QString cabecas(const QString& sexo)
{
    // The species join is LEFT, so with no sex every pen counts. A sex filter drops pens of no
    // species, because a null SEXO never equals it. A SUM over no pens becomes 0.
    return QStringLiteral(
        "(SELECT COALESCE(SUM(C.QUANTIDADE), 0) FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
        "   JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
        "   LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO\n"
        "  WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE%1)")
        .arg(sexo.isEmpty() ? QString() : QStringLiteral(" AND E.SEXO = '%1'").arg(sexo));
}

// Each sigla of the lot's slaughter destination, with its identification text.
const QString kSqlSiglas = QStringLiteral(
    "SELECT V.SIGLA, V.IDENTIFICACAO_SIGLA FROM VANTO_PEC.V_SIGLA_IDENT_PISTAGEM V, VANTO_PEC.LOTE_ABATE LO "
    "WHERE V.ID_DESTINO_PROCEDENCIA = LO.ID_DESTINO_ABATE AND LO.ID_LOTE_ABATE = :ID_LOTE_ABATE");

// Sums over the lot's distinct GTAs. The male and female totals become 0 when absent, while the
// band sums stay null. QUANTIDADE_DIA counts the DIA rows of those GTAs.
const QString kSqlQuantidadesGta = QStringLiteral(
    "SELECT COALESCE(SUM(G.QTD_MACHO), 0) QTD_MACHO, COALESCE(SUM(G.QTD_FEMEA), 0) QTD_FEMEA,\n"
    "       SUM(G.FAIXA1_M) FAIXA1_M, SUM(G.FAIXA1_F) FAIXA1_F, SUM(G.FAIXA2_M) FAIXA2_M, SUM(G.FAIXA2_F) FAIXA2_F,\n"
    "       SUM(G.FAIXA3_M) FAIXA3_M, SUM(G.FAIXA3_F) FAIXA3_F, SUM(G.FAIXA4_M) FAIXA4_M, SUM(G.FAIXA4_F) FAIXA4_F,\n"
    "       SUM(G.FAIXA5_M) FAIXA5_M, SUM(G.FAIXA5_F) FAIXA5_F,\n"
    "       (SELECT COUNT(*) FROM VANTO_PEC.DIA D WHERE D.ID_GTA IN (SELECT G2.ID_GTA FROM VANTO_PEC.GTA G2\n"
    "         WHERE G2.ID_GTA IN (SELECT I.ID_GTA FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
    "           JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "          WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE))) QUANTIDADE_DIA\n"
    "  FROM VANTO_PEC.GTA G\n"
    " WHERE G.ID_GTA IN (SELECT DISTINCT I.ID_GTA FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
    "         JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
    "        WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE)");

// Selects DIA rows of any company and date that have no slaughter record yet and whose national
// number matches. QTDE_DATA counts the matches sharing each slaughter date, and only one row is
// returned: the latest date, lowest ID_DIA. A NUMERO_DIA of any length other than 14 or 16 never
// matches.
const QString kSqlNacionalUltimaData
    = QStringLiteral("SELECT X.NUMERO_DIA, X.QTDE_DATA FROM (\n"
                     "  SELECT D.NUMERO_DIA, O.DATA_ABATE, D.ID_DIA,\n"
                     "         COUNT(*) OVER (PARTITION BY O.DATA_ABATE) QTDE_DATA\n"
                     "    FROM VANTO_PEC.DIA D\n"
                     "    JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
                     "    JOIN VANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
                     "    JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
                     "   WHERE NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA)\n"
                     "     AND CASE LENGTH(D.NUMERO_DIA) WHEN 14 THEN SUBSTR(D.NUMERO_DIA, 8, 6)\n"
                     "                                   WHEN 16 THEN SUBSTR(D.NUMERO_DIA, 10, 6) END = :BRINCO\n"
                     ") X ORDER BY X.DATA_ABATE DESC, X.ID_DIA LIMIT 1");

// The company's documents of the date not used yet at the stage (%1) whose
// national number (%2) is the one read; DO_LOTE marks those of the lot's
// receipts that have no slaughter record.
const char* const kSqlNacionalDoDia
    = ("SELECT D.NUMERO_DIA, COUNT(*) OVER () QUANTIDADE,\n"
       "       CASE WHEN D.ID_GTA IN (SELECT I.ID_GTA FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
       "              JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = "
       "C.ID_ITEM_RECEBIMENTO_GADO\n"
       "             WHERE C.ID_LOTE_ABATE = :ID_LOTE_ABATE)\n"
       "             AND NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_DIA = D.ID_DIA)\n"
       "            THEN 1 ELSE 0 END DO_LOTE\n"
       "  FROM VANTO_PEC.DIA D\n"
       "  JOIN VANTO_PEC.GTA G ON G.ID_GTA = D.ID_GTA\n"
       "  JOIN VANTO_PEC.RECEBIMENTO_GADO R ON R.ID_RECEBIMENTO_GADO = G.ID_RECEBIMENTO_GADO\n"
       "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = R.ID_ORDEM_COMPRA_GADO\n"
       " WHERE O.CODIGO_EMPRESA = :EMPRESA AND O.DATA_ABATE = :DATA_ABATE\n"
       "   AND NOT EXISTS (SELECT 1 FROM %1 X WHERE X.ID_DIA = D.ID_DIA)\n"
       "   AND %2 = :BRINCO\n"
       " ORDER BY D.ID_DIA");
// Positions 10-15 (15 and 16 characters); also position 8 of 14 characters.
const char* const kNacional10 = "SUBSTR(D.NUMERO_DIA, 10, 6)";
// Used at the pen stage. NacionalDoDia uses kNacional10 at the other stages, so there a
// 14-character number is read from position 10.
const char* const kNacional8ou10 = "CASE WHEN LENGTH(D.NUMERO_DIA) = 14 THEN SUBSTR(D.NUMERO_DIA, 8, 6)\n"
                                   "            ELSE SUBSTR(D.NUMERO_DIA, 10, 6) END";

} // namespace

// %1 to %3 are the lot's heads in all, male and female; %4 narrows the slaughtered count and %5 is
// the WHERE condition. The multi-argument arg fills all five in one pass, so text inserted for one
// marker is never scanned for the next.
QString sqlLotes(const QString& onde, const QString& abatidos)
{
    // The destination is the one RETORNA_PROXIMA_PROCEDENCIA gives for the lot, or else the lot's
    // own. IMPRIMIR_ETIQUETA_COURO is 1 only when both the company parameter and the order ask for
    // it.
    return QStringLiteral(
        "SELECT L.ID_LOTE_ABATE, L.SEQUENCIA SEQUENCIA_LOTE, L.NUMERO_LOTE,\n"
        "       SUBSTR(VANTO_PEC_PKG_LOTE_ABATE.CURRAIS(L.ID_LOTE_ABATE), 1, 40) CURRAL,\n"
        "       O.ID_ORDEM_COMPRA_GADO,\n"
        "       CASE WHEN O.ID_ENTIDADE_PROPRIETARIO IS NULL THEN A.NOME\n"
        "            ELSE COALESCE(VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA_LOTE(L.ID_LOTE_ABATE),\n"
        "                          VANTO_PEC_PKG_LOTE_ABATE.NOME_PECUARISTA(O.ID_ORDEM_COMPRA_GADO)) END PECUARISTA,\n"
        "       SUBSTR(COALESCE(VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL_LOTE(L.ID_LOTE_ABATE),\n"
        "                       VANTO_PEC_PKG_LOTE_ABATE.PROPRIEDADE_RURAL(O.ID_ORDEM_COMPRA_GADO)), 1, 200) "
        "PROCEDENCIA,\n"
        "       %1 QUANTIDADE_CABECAS, %2 QTDE_MACHO, %3 QTDE_FEMEA,\n"
        "       (SELECT COUNT(*) FROM VANTO_PEC.REGISTRO_ABATE RA WHERE RA.ID_LOTE_ABATE = L.ID_LOTE_ABATE%4)\n"
        "         QUANTIDADE_CABECAS_ABATIDAS,\n"
        "       CASE WHEN L.RASTREADO = 1 THEN 'RASTR.' END DESCRICAO_RASTREADO,\n"
        "       D.SIGLA SIGLA_DESTINO_REBAIXADA,\n"
        "       VANTO_PEC_PKG_ESPECIE_GADO.ESPECIE_GADO(O.ID_ORDEM_COMPRA_GADO, NULL, L.ID_LOTE_ABATE) ESPECIE,\n"
        "       (SELECT COUNT(DISTINCT I.ID_ESPECIE_GADO) FROM VANTO_PEC.LOTE_ABATE_CURRAL C\n"
        "          JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO I ON I.ID_ITEM_RECEBIMENTO_GADO = C.ID_ITEM_RECEBIMENTO_GADO\n"
        "         WHERE C.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE_ESPECIE,\n"
        "       D.EXIGENCIA_CRONOLOGIA, D.MES_MININO_CRONOLOGIA, D.MES_MAXIMO_CRONOLOGIA,\n"
        "       D.MOTIVO_DESCLASS_CRONOLOGIA,\n"
        "       CASE WHEN COALESCE(PA.IMPRIMIR_ETIQUETA_COURO_P1, 0) <> 0\n"
        "             AND COALESCE(O.IMPRIMIR_ETIQUETA_COURO, 0) = 1 THEN 1 ELSE 0 END IMPRIMIR_ETIQUETA_COURO\n"
        "  FROM VANTO_PEC.LOTE_ABATE L\n"
        "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "  JOIN VANTO_PEC.PARAMETROS PA ON PA.CODIGO_EMPRESA = O.CODIGO_EMPRESA\n"
        "  LEFT JOIN VANTO_VEN.ENTIDADE A ON A.ID_ENTIDADE = O.ID_ENTIDADE_ACESSOR\n"
        "  LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE =\n"
        "       COALESCE(VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(0, 0, L.ID_LOTE_ABATE),\n"
        "                L.ID_DESTINO_ABATE)\n"
        " WHERE %5")
        .arg(cabecas({}), QStringLiteral("COALESCE(") + cabecas("M") + QStringLiteral(", 0)"),
            QStringLiteral("COALESCE(") + cabecas("F") + QStringLiteral(", 0)"), abatidos, onde);
}

// Lots of the date and company, with the slaughtered count limited to that date, in the same order
// in which loteDaEscala sums them.
QString sqlLotesDoDia()
{
    return QStringLiteral("SELECT /*PRG #8447*/ X.* FROM (")
        + sqlLotes(QStringLiteral("L.DATA = :DATA_ABATE AND O.CODIGO_EMPRESA = :EMPRESA"),
            QStringLiteral(" AND RA.DATA_ABATE = :DATA_ABATE"))
        + QStringLiteral(") X ORDER BY X.SEQUENCIA_LOTE, X.NUMERO_LOTE, X.ID_LOTE_ABATE");
}

// Reads the query's current row; imprimirEtiquetaCouro is true only for 1 and rastreado only for
// the 'RASTR.' label.
DadosLote copiaLote(const db::Query& q)
{
    auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    DadosLote l;
    l.idOrdemCompraGado = v("ID_ORDEM_COMPRA_GADO");
    l.idLoteAbate = v("ID_LOTE_ABATE");
    l.numeroLote = v("NUMERO_LOTE");
    l.quantidadeCabecas = v("QUANTIDADE_CABECAS");
    l.quantidadeCabecasAbatidas = v("QUANTIDADE_CABECAS_ABATIDAS");
    l.sequenciaLote = v("SEQUENCIA_LOTE");
    l.siglaDestinoRebaixada = v("SIGLA_DESTINO_REBAIXADA");
    l.exigenciaCronologia = v("EXIGENCIA_CRONOLOGIA");
    l.mesMinimoCronologia = v("MES_MININO_CRONOLOGIA");
    l.mesMaximoCronologia = v("MES_MAXIMO_CRONOLOGIA");
    l.motivoDesclassCronologia = v("MOTIVO_DESCLASS_CRONOLOGIA");
    l.qtdeMacho = v("QTDE_MACHO");
    l.qtdeFemea = v("QTDE_FEMEA");
    l.imprimirEtiquetaCouro = v("IMPRIMIR_ETIQUETA_COURO").toInt() == 1;
    l.rastreado = v("DESCRICAO_RASTREADO").toString() == QLatin1String("RASTR.");
    return l;
}

// Finds the lot whose block of the day's sequences holds the next sequence. Heads are summed in
// lot order; a lot's block ends at the running total and starts heads − 1 before it. Lots of 10
// and 5 heads hold 1-10 and 11-15, so a next sequence of 12 gives the second lot, and 16 or more
// gives nothing.
std::optional<DadosLote> loteDaEscala(
    db::Connection& conexao, const QVariant& empresa, const QDate& dataAbate, const RegraSequencia& regra)
{
    // The schedule follows the day's sequence, never a lot's own block.
    RegraSequencia doDia = regra;
    // A copy, so the caller's rule keeps its flag.
    doDia.porBlocoDoLote = false;
    const qint64 proxima = proximaSequenciaAbate(conexao, doDia, dataAbate, {});
    // Blocks in the day's order (kOrdemBlocos, over the lot columns).
    static const QString sql = QStringLiteral("SELECT /*PRG #8445*/ E.* FROM (\n"
                                              " SELECT B.*, B.MAXIMA_SEQ_LOTE - B.QUANTIDADE_CABECAS + 1 MINIMA_SEQ\n"
                                              "   FROM (SELECT X.*, SUM(X.QUANTIDADE_CABECAS) OVER (ORDER BY\n"
                                              "                X.SEQUENCIA_LOTE, X.NUMERO_LOTE, X.ID_LOTE_ABATE)\n"
                                              "                MAXIMA_SEQ_LOTE FROM (")
        + sqlLotes(QStringLiteral("L.DATA = :DATA_ABATE AND O.CODIGO_EMPRESA = :EMPRESA"),
            QStringLiteral(" AND RA.DATA_ABATE = :DATA_ABATE"))
        + QStringLiteral(") X) B\n"
                         ") E WHERE :SEQUENCIA_LIDA BETWEEN E.MINIMA_SEQ AND E.MAXIMA_SEQ_LOTE");
    db::Query q(&conexao);
    q.setSql(sql);
    q.param(QStringLiteral("EMPRESA")).setValue(empresa);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.param(QStringLiteral("SEQUENCIA_LIDA")).setAsInteger(proxima);
    q.open();
    // A lot of 0 heads has an empty block, with its first sequence past its last, and never
    // matches.
    if (q.isEmpty())
        return std::nullopt;
    return copiaLote(q);
}

std::optional<DadosLote> leLote(db::Connection& conexao, const QVariant& idLoteAbate)
{
    // No date limit on the slaughtered count here, so it spans every date.
    static const QString sql = QStringLiteral("SELECT /*PRG #8445*/ X.* FROM (")
        + sqlLotes(QStringLiteral("L.ID_LOTE_ABATE = :ID_LOTE_ABATE"), QString()) + QStringLiteral(") X");
    db::Query q(&conexao);
    q.setSql(sql);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return copiaLote(q);
}

// Only NR, SB and SB-EX are kept; any other sigla is skipped, and a repeated one keeps the last
// row's text.
SiglasPistagem carregaSiglasPistagem(db::Connection& conexao, const QVariant& idLoteAbate)
{
    SiglasPistagem s;
    db::Query q(&conexao);
    q.setSql(kSqlSiglas);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        const QString sigla = q.value(QStringLiteral("SIGLA")).toString();
        const QString valor = q.value(QStringLiteral("IDENTIFICACAO_SIGLA")).toString();
        if (sigla == QLatin1String("NR"))
            s.NR = valor;
        else if (sigla == QLatin1String("SB"))
            s.SB = valor;
        else if (sigla == QLatin1String("SB-EX"))
            s.SB_EX = valor;
    }
    return s;
}

// Band sums stay QVariant, so a null is kept apart from zero. A null lot returns the defaults
// without running a query.
QuantidadesGta carregaQuantidadesGta(db::Connection& conexao, const QVariant& idLoteAbate)
{
    QuantidadesGta g;
    if (nulo(idLoteAbate))
        return g;
    db::Query q(&conexao);
    q.setSql(kSqlQuantidadesGta);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLoteAbate);
    q.open();
    if (q.isEmpty())
        return g;
    auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    g.qtdMacho = v("QTD_MACHO").toInt();
    g.qtdFemea = v("QTD_FEMEA").toInt();
    g.faixa1_m = v("FAIXA1_M");
    g.faixa1_f = v("FAIXA1_F");
    g.faixa2_m = v("FAIXA2_M");
    g.faixa2_f = v("FAIXA2_F");
    g.faixa3_m = v("FAIXA3_M");
    g.faixa3_f = v("FAIXA3_F");
    g.faixa4_m = v("FAIXA4_M");
    g.faixa4_f = v("FAIXA4_F");
    g.faixa5_m = v("FAIXA5_M");
    g.faixa5_f = v("FAIXA5_F");
    g.qtdDIAGTA = v("QUANTIDADE_DIA").toDouble();
    return g;
}

// Finds the DIA document of a read national number. Outside the pen stage, it first tries the
// unused document of the latest slaughter date across every company. At the pen stage, or when
// that finds nothing, it searches the company's documents of the given date not yet used at this
// stage.
NumeroNacional NacionalDoDia(db::Connection& conexao, const QString& numero, const QVariant& empresa,
    const QDate& dataAbate, const QVariant& idLoteAbate, EtapaNacional etapa)
{
    NumeroNacional r;
    db::Query q(&conexao);
    const bool curral = etapa == EtapaNacional::Curral;
    if (!curral) {
        q.setSql(kSqlNacionalUltimaData);
        q.param(QStringLiteral("BRINCO")).setValue(numero);
        q.open();
        if (!q.isEmpty()) {
            // Several documents on that latest date make the result ambiguous and leave numeroDia
            // unset; the day's search is not tried.
            r.ambiguo = q.value(QStringLiteral("QTDE_DATA")).toLongLong() > 1;
            if (!r.ambiguo)
                r.numeroDia = q.value(QStringLiteral("NUMERO_DIA")).toString();
            return r;
        }
    }
    // The stage picks the table that marks a document as used, and how the national number is cut
    // from NUMERO_DIA.
    q.setSql(QString::fromLatin1(kSqlNacionalDoDia)
                 .arg(QLatin1String(curral ? "VANTO_PEC.REGISTRO_CURRAL" : "VANTO_PEC.REGISTRO_ABATE"),
                     QLatin1String(curral ? kNacional8ou10 : kNacional10)));
    q.param(QStringLiteral("BRINCO")).setValue(numero);
    q.param(QStringLiteral("EMPRESA")).setValue(empresa);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(idOuZero(idLoteAbate));
    q.open();
    if (q.isEmpty())
        return r;
    // The first row has the lowest ID_DIA. With several matches, the loop rewinds and the first
    // row marked DO_LOTE (of this lot and unrecorded) replaces it; if none is marked, the first
    // row stays.
    r.numeroDia = q.value(QStringLiteral("NUMERO_DIA")).toString();
    if (q.value(QStringLiteral("QUANTIDADE")).toLongLong() > 1)
        for (q.first(); !q.eof(); q.next())
            if (q.value(QStringLiteral("DO_LOTE")).toInt() == 1) {
                r.numeroDia = q.value(QStringLiteral("NUMERO_DIA")).toString();
                break;
            }
    return r;
}

} // namespace pistagem::stations::kit
