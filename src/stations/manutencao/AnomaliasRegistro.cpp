/*
 * Builds and runs the parameterised SQL behind each anomaly operation on the connection passed in.
 * Reads open a query and test for rows or read the first row. Writes go through execSql, and the
 * server-side routines are called as SELECTs of a function. Record, document and history ids
 * arrive as QVariant and are bound as floats. The two anonymous-namespace helpers keep the
 * optional band filter of the delete and the manual flag in step with its binding.
 */
#include "stations/manutencao/AnomaliasRegistro.h"

#include "platform/db/Query.h"

namespace pistagem::stations::manutencao {

namespace {

// Must follow setSql with the same band as condicaoBanda got: the band is bound only when that
// clause added :banda, since with kTodasBandas the statement has no such placeholder to fill.
void motivoBandaRegistro(db::Query& q, const QString& motivo, const QString& banda, const QVariant& id)
{
    q.param(QStringLiteral("id_registro_abate")).setAsFloat(id.toDouble());
    q.param(QStringLiteral("motivo_desclassificacao")).setAsString(motivo);
    if (banda != kTodasBandas)
        q.param(QStringLiteral("banda")).setAsString(banda);
}

// Band "A" adds " and banda = :banda"; kTodasBandas adds nothing, so the statement then reaches
// the reason's rows of every band.
QString condicaoBanda(const QString& banda)
{
    return banda == kTodasBandas ? QString() : QStringLiteral(" and banda = :banda");
}

} // namespace

bool ExisteAnomalia(db::Connection& c, const QString& motivo, const QString& banda, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    // The CASE compares a row whose point is CUR, CAL or CRO (a null point reads as CAL through
    // nvl) with its own band, so it matches whatever band is asked; rows of any other point must
    // carry the band given.
    q.setSql(
        QStringLiteral(" SELECT /*PRG# 7570*/ 1 existe FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate ="
                       " :id_registro_abate AND h.motivo_desclassificacao = :motivo AND h.banda = case when"
                       " nvl(h.ponto_controle,'CAL') in ('CUR', 'CAL', 'CRO' ) then h.banda else :banda end"));
    q.param(QStringLiteral("id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.param(QStringLiteral("motivo")).setAsString(motivo);
    q.param(QStringLiteral("banda")).setAsString(banda);
    q.open();
    return !q.isEmpty();
}

void ExcluiAnomalia(db::Connection& c, const QString& motivo, const QString& banda, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("delete from VANTO_PEC.HISTORICO_ANOMALIA where id_registro_abate = :id_registro_abate"
                            " and motivo_desclassificacao = :motivo_desclassificacao")
        + condicaoBanda(banda));
    motivoBandaRegistro(q, motivo, banda, idRegistroAbate);
    q.execSql();
}

void MarcaAnomaliaManual(
    db::Connection& c, const QString& motivo, const QString& banda, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("UPDATE VANTO_PEC.HISTORICO_ANOMALIA SET MANUAL = 1 where id_registro_abate ="
                            " :id_registro_abate and motivo_desclassificacao = :motivo_desclassificacao")
        + condicaoBanda(banda));
    motivoBandaRegistro(q, motivo, banda, idRegistroAbate);
    q.execSql();
}

void AtualizaRegistroAbate(db::Connection& c, const QString& motivo, const QString& sexo, const QString& resultado,
    const QVariant& idRaca, const QVariant& idIdade, const QVariant& idRegistroAbate)
{
    // An id of 0 counts as not given, like null: with idIdade 0 the id_idade column is left as it
    // was, not set to 0.
    const bool comIdade = !idIdade.isNull() && idIdade.toDouble() != 0;
    const bool comRaca = !idRaca.isNull() && idRaca.toDouble() != 0;
    // The SET list grows one column per given value, and each parameter below is bound under the
    // same test, so no placeholder is left unbound. Only the reason is written on every call.
    QString sql
        = QStringLiteral("update vanto_pec.registro_abate set motivo_desclassificacao = :motivo_desclassificacao");
    if (!sexo.isEmpty())
        sql += QStringLiteral(", sexo = :sexo");
    if (comIdade)
        sql += QStringLiteral(", id_idade = :idade");
    if (comRaca)
        sql += QStringLiteral(", id_raca = :id_raca");
    if (!resultado.isEmpty())
        sql += QStringLiteral(", resultado_classificacao = :resultado");
    sql += QStringLiteral(" where id_registro_abate = :id_registro_abate");
    db::Query q(&c);
    q.setSql(sql);
    // An empty reason clears the parameter instead of binding an empty string.
    if (motivo.isEmpty())
        q.param(QStringLiteral("motivo_desclassificacao")).clear();
    else
        q.param(QStringLiteral("motivo_desclassificacao")).setAsString(motivo);
    if (!sexo.isEmpty())
        q.param(QStringLiteral("sexo")).setAsString(sexo);
    if (comIdade)
        q.param(QStringLiteral("idade")).setAsFloat(idIdade.toDouble());
    if (comRaca)
        q.param(QStringLiteral("id_raca")).setAsFloat(idRaca.toDouble());
    if (!resultado.isEmpty())
        q.param(QStringLiteral("resultado")).setAsString(resultado);
    q.param(QStringLiteral("id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.execSql();
}

void InsereAnomalia(db::Connection& c, const QVariant& idRegistroAbate, const QString& resultado, const QString& motivo,
    const QString& pontoControle, const QString& banda, const QVariant& idHistoricoAnomalia)
{
    db::Query q(&c);
    // The CASTs give a type to parameters that may carry no value. A null id falls back to the
    // next value of sq_historico_anomalia and a null band to 'AB'; manual is always 1.
    q.setSql(QStringLiteral(
        "insert into vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,"
        " motivo_desclassificacao, ponto_controle, banda, manual)"
        " values (coalesce(CAST(:id_historico_anomalia AS numeric), nextval('vanto_pec.sq_historico_anomalia')),"
        " :id_registro_abate, :resultado_classificacao, :motivo_desclassificacao, :ponto_controle,"
        " nvl(CAST(:banda AS varchar), 'AB' ), 1)"));
    // The id is bound as it comes, the default empty QVariant included; its float type is set
    // afterwards, so the placeholder is typed even without a value.
    q.param(QStringLiteral("id_historico_anomalia")).setValue(idHistoricoAnomalia);
    q.param(QStringLiteral("id_historico_anomalia")).setDataType(db::FieldType::Float);
    q.param(QStringLiteral("id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.param(QStringLiteral("resultado_classificacao")).setAsString(resultado);
    q.param(QStringLiteral("motivo_desclassificacao")).setAsString(motivo);
    q.param(QStringLiteral("ponto_controle")).setAsString(pontoControle);
    // An empty band clears the parameter so the statement's nvl supplies 'AB'.
    if (banda.isEmpty())
        q.param(QStringLiteral("banda")).clear();
    else
        q.param(QStringLiteral("banda")).setAsString(banda);
    q.param(QStringLiteral("banda")).setDataType(db::FieldType::String);
    q.execSql();
}

void InseriAnomaliaDIA(db::Connection& c, const QVariant& idDia, const QString& motivo, const QString& resultado)
{
    db::Query q(&c);
    // The CTE inserts only when the document has no row of this reason, and the update touches
    // only the id the insert returned. A second call with the same reason therefore adds no row
    // and leaves the document's flag and reason as they are.
    q.setSql(QStringLiteral(
        "WITH novo AS (\n"
        "  INSERT INTO vanto_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, motivo_desclassificacao,\n"
        "                                                resultado_classificacao)\n"
        "  SELECT nextval('vanto_pec.sq_historico_anomalia_dia'), CAST(:ID_DIA AS numeric), CAST(:MOTIVO AS varchar),\n"
        "         CAST(:RESULTADO_CLASSIFICACAO AS varchar)\n"
        "   WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia_dia h\n"
        "                      WHERE h.id_dia = CAST(:ID_DIA AS numeric)\n"
        "                        AND h.motivo_desclassificacao = CAST(:MOTIVO AS varchar))\n"
        "  RETURNING id_dia)\n"
        "UPDATE vanto_pec.dia d SET desclassificado = 1, motivo_desclassificacao = CAST(:MOTIVO AS varchar)\n"
        " WHERE d.id_dia IN (SELECT id_dia FROM novo)"));
    q.param(QStringLiteral("ID_DIA")).setAsFloat(idDia.toDouble());
    q.param(QStringLiteral("MOTIVO")).setAsString(motivo);
    q.param(QStringLiteral("RESULTADO_CLASSIFICACAO")).setAsString(resultado);
    q.execSql();
}

void ExcluiAnomaliaDIA(db::Connection& c, const QVariant& idDia, const QString& motivo)
{
    // The history row goes first so that the update below recomputes the document from the rows
    // that remain.
    db::Query q(&c);
    q.setSql(QStringLiteral("DELETE FROM vanto_pec.historico_anomalia_dia\n"
                            " WHERE id_dia = :ID_DIA AND motivo_desclassificacao = :MOTIVO_DESCLASSIFICACAO"));
    q.param(QStringLiteral("ID_DIA")).setAsFloat(idDia.toDouble());
    q.param(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).setAsString(motivo);
    q.execSql();
    db::Query d(&c);
    // The remaining reason is the lowest code (min), so rows X and Y minus X leave reason Y with
    // flag 1. With no rows left, min gives null and the flag becomes 0.
    d.setSql(
        QStringLiteral("UPDATE vanto_pec.dia d\n"
                       "   SET motivo_desclassificacao = (SELECT min(h.motivo_desclassificacao) FROM "
                       "vanto_pec.historico_anomalia_dia h\n"
                       "                                   WHERE h.id_dia = d.id_dia),\n"
                       "       desclassificado = CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia_dia h\n"
                       "                                            WHERE h.id_dia = d.id_dia) THEN 1 ELSE 0 END\n"
                       " WHERE d.id_dia = :ID_DIA"));
    d.param(QStringLiteral("ID_DIA")).setAsFloat(idDia.toDouble());
    d.execSql();
}

void GuardaResultadoLinha(db::Connection& c, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    // The function is run through a SELECT so that open executes it; its returned value is never
    // read.
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_historico_anomalia.guarda_resultado_linha(:p_id_registro_abate)"));
    q.param(QStringLiteral("p_id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.open();
}

void ReprocessaPontosControle(db::Connection& c, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_historico_anomalia.reprocessa_anomalias(:p_id_registro_abate)"));
    q.param(QStringLiteral("p_id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.open();
}

void ClassificaPH(db::Connection& c, const QVariant& idRegistroAbate, const QString& banda)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.classifica_ph(:p_id_registro_abate, :banda)"));
    q.param(QStringLiteral("p_id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    // The function takes the band as a number: "A" is 1, "B" is 2, and any other text is 0,
    // kTodasBandas included.
    q.param(QStringLiteral("banda"))
        .setAsInteger(banda == QLatin1String("A") ? 1
                : banda == QLatin1String("B")     ? 2
                                                  : 0);
    q.open();
}

void ClassificaCronologia(db::Connection& c, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.classifica_cronologia(:id_registro_abate)"));
    q.param(QStringLiteral("id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.open();
}

QString VerificaDesclassificacao(db::Connection& c, const QVariant& idRegistroAbate)
{
    db::Query q(&c);
    // Each distinct reason gets a rank: 1 when tipificacao_gado has it, 2 for 'B#D.I.A.', 3
    // otherwise. Sorting by rank then code puts the reason wanted in the first row, the only one
    // read.
    q.setSql(QStringLiteral(
        "SELECT g.grupo, g.motivo_desclassificacao FROM (\n"
        "  SELECT DISTINCT CASE WHEN EXISTS (SELECT 1 FROM vanto_pec.tipificacao_gado t\n"
        "                                     WHERE t.motivo_desclassificacao = h.motivo_desclassificacao) THEN 1\n"
        "                       WHEN h.motivo_desclassificacao = 'B#D.I.A.' THEN 2 ELSE 3 END grupo,\n"
        "         h.motivo_desclassificacao\n"
        "    FROM vanto_pec.historico_anomalia h WHERE h.id_registro_abate = :id_registro_abate) g\n"
        " ORDER BY g.grupo, g.motivo_desclassificacao"));
    q.param(QStringLiteral("id_registro_abate")).setAsFloat(idRegistroAbate.toDouble());
    q.open();
    return q.isEmpty() ? QString() : q.value(QStringLiteral("motivo_desclassificacao")).toString();
}

} // namespace pistagem::stations::manutencao
