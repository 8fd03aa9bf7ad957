/*
 * Builds the shared SELECT that loads a slaughter record with its lot, purchase order, age band,
 * document, breed, anomaly counts, head counts and origin columns. `copiaRegistro` copies one
 * result row of it into a `RegistroPistagem`. Callers fill a `ConsultaRegistro` with their tag,
 * extra columns, joins and condition. They bind :CODIGO_EMPRESA plus their own parameters and pass
 * the positioned query on. Every alias in the statement must match a name read back in
 * `copiaRegistro`.
 */
#include "stations/kit/RegistroPistagem.h"

#include "platform/db/Query.h"

namespace pistagem::stations::kit {

QString sqlRegistroPistagem(const ConsultaRegistro& c)
{
    const QString procedencia = QString::fromLatin1(c.procedencia);
    QString colunas;
    // For each origin column, the record's destination DR wins over the lot's D. For SIGLA this
    // appends ",\n       NVL(DR.SIGLA, D.SIGLA) SIGLA". The aliases come out exactly as listed,
    // including MES_MININO_CRONOLOGIA, which `copiaRegistro` reads under the same spelling.
    for (const char* coluna : { "EXIGENCIA_CRONOLOGIA", "MES_MININO_CRONOLOGIA", "MES_MAXIMO_CRONOLOGIA",
             "MOTIVO_DESCLASS_CRONOLOGIA", "SIGLA", "ID_DESTINO_ABATE" })
        colunas += QStringLiteral(",\n       NVL(DR.%1, D.%1) %1").arg(QString::fromLatin1(coluna));
    // The placeholders are filled as follows: %1 is the tag right after SELECT, %2 the optional
    // no-badge filter on the date count, %3 the NVL columns, %4 extra columns, %5 the record's
    // origin column, %6 extra joins and %7 the condition. The multi-argument `arg` substitutes all
    // of them in one pass, so a `%` inside an argument is never read as a later placeholder.
    return QStringLiteral(
        "SELECT %1 L.ID_LOTE_ABATE, L.SEQUENCIA SEQUENCIA_LOTE, L.NUMERO_LOTE, OC.ID_ORDEM_COMPRA_GADO,\n"
        "       RA.ID_DIA, RA.CRACHA, RA.NUMERO_BRINCO, RA.SEQUENCIA_ABATE, RA.ID_REGISTRO_ABATE, RA.SEXO,\n"
        "       RA.ID_IDADE, I.CODIGO_IDADE, I.MESES_INICIO, I.MESES_FIM,\n"
        "       COALESCE(DIA.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE(), DIA.DATA_NASCIMENTO))) IDADE_MESES,\n"
        "       RA.ID_RACA, RC.CODIGO_RACA, RC.DESCRICAO DESCRICAO_RACA,\n"
        "       (SELECT COUNT(*) FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
        "         WHERE H.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE\n"
        "           AND H.MOTIVO_DESCLASSIFICACAO = 'S#D.I.A.') EXISTE_DESCLASSIFICACAO_SEXO,\n"
        "       (SELECT COUNT(*) FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
        "         WHERE H.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE\n"
        "           AND H.MOTIVO_DESCLASSIFICACAO = 'I#D.I.A.') EXISTE_DESCLASSIFICACAO_IDADE,\n"
        "       (SELECT COUNT(*) FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
        "         WHERE H.ID_REGISTRO_ABATE = RA.ID_REGISTRO_ABATE\n"
        "           AND H.MOTIVO_DESCLASSIFICACAO = 'R#D.I.A.') EXISTE_DESCLASSIFICACAO_RACA,\n"
        "       (SELECT SUM(LC.QUANTIDADE) FROM VANTO_PEC.RECEBIMENTO_GADO R\n"
        "          JOIN VANTO_PEC.ITEM_RECEBIMENTO_GADO IR ON IR.ID_RECEBIMENTO_GADO = R.ID_RECEBIMENTO_GADO\n"
        "          JOIN VANTO_PEC.LOTE_ABATE_CURRAL LC\n"
        "            ON LC.ID_ITEM_RECEBIMENTO_GADO = IR.ID_ITEM_RECEBIMENTO_GADO\n"
        "         WHERE R.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO\n"
        "           AND LC.ID_LOTE_ABATE = L.ID_LOTE_ABATE) QUANTIDADE_CABECAS,\n"
        "       (SELECT COUNT(*) FROM VANTO_PEC.REGISTRO_ABATE X\n"
        "         WHERE X.ID_LOTE_ABATE = L.ID_LOTE_ABATE AND X.DATA_ABATE = RA.DATA_ABATE%2)"
        " QUANTIDADE_CABECAS_CRACHA%3%4\n"
        "  FROM VANTO_PEC.REGISTRO_ABATE RA\n"
        "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = RA.ID_LOTE_ABATE\n"
        "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO\n"
        "   AND OC.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "  LEFT JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = RA.ID_IDADE\n"
        "  LEFT JOIN VANTO_PEC.DIA DIA ON DIA.ID_DIA = RA.ID_DIA\n"
        "  LEFT JOIN VANTO_PEC.RACA RC ON RC.ID_RACA = RA.ID_RACA\n"
        "  LEFT JOIN VANTO_PEC.DESTINO_ABATE DR ON DR.ID_DESTINO_ABATE = RA.%5\n"
        "  LEFT JOIN VANTO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = L.ID_DESTINO_ABATE%6\n"
        " WHERE %7")
        .arg(c.tag, c.soSemCracha ? QStringLiteral(" AND X.CRACHA IS NULL") : QString(), colunas,
            c.colunas.isEmpty() ? QString() : QStringLiteral(",\n       ") + c.colunas, procedencia,
            c.de.isEmpty() ? QString() : QStringLiteral("\n") + c.de, c.onde);
}

// Fills each field from the alias the statement gives it. IDADE_MESES is the document's stored
// months, or else the whole months from its birth date to the server's current date.
void copiaRegistro(const db::Query& q, RegistroPistagem& r)
{
    auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    r.idLoteAbate = v("ID_LOTE_ABATE");
    r.sequenciaLote = v("SEQUENCIA_LOTE");
    r.numeroLoteAbate = v("NUMERO_LOTE");
    r.idOrdemCompraGado = v("ID_ORDEM_COMPRA_GADO");
    r.idDIA = v("ID_DIA");
    r.numeroCracha = v("CRACHA");
    r.numeroBrinco = v("NUMERO_BRINCO");
    r.sequenciaAbate = v("SEQUENCIA_ABATE");
    r.idRegistroAbate = v("ID_REGISTRO_ABATE");
    r.sexo.value = v("SEXO");
    r.idade.idFaixa = v("ID_IDADE");
    r.idade.codigoFaixa = v("CODIGO_IDADE");
    r.idade.faixaInicial = v("MESES_INICIO");
    r.idade.faixaFinal = v("MESES_FIM");
    r.idade.meses = v("IDADE_MESES");
    r.raca.idRaca = v("ID_RACA");
    r.raca.descricao = v("DESCRICAO_RACA");
    // Each anomaly field is a count of history rows with that motive. Any count above 0, for
    // example 2 repeated findings, sets the flag.
    r.sexo.existeAnomalia = v("EXISTE_DESCLASSIFICACAO_SEXO").toLongLong() > 0;
    r.idade.existeAnomalia = v("EXISTE_DESCLASSIFICACAO_IDADE").toLongLong() > 0;
    r.raca.existeAnomalia = v("EXISTE_DESCLASSIFICACAO_RACA").toLongLong() > 0;
    // QUANTIDADE_CABECAS sums the lot's corral quantities over the receipts of the record's order.
    // QUANTIDADE_CABECAS_CRACHA counts the lot's records on the same slaughter date, only
    // badge-less ones when `soSemCracha` is set.
    r.quantidadeCbLote = v("QUANTIDADE_CABECAS");
    r.quantidadeCbCrachaLote = v("QUANTIDADE_CABECAS_CRACHA");
    r.destino.exigenciaCronologia = v("EXIGENCIA_CRONOLOGIA");
    r.destino.mesMinimoCronologia = v("MES_MININO_CRONOLOGIA");
    r.destino.mesMaximoCronologia = v("MES_MAXIMO_CRONOLOGIA");
    r.destino.motivoDesclassCronologia = v("MOTIVO_DESCLASS_CRONOLOGIA");
    r.destino.siglaDestinoAbate = v("SIGLA");
    r.destino.idDestinoAbate = v("ID_DESTINO_ABATE");
}

} // namespace pistagem::stations::kit
