/*
 * Builds and runs the SQL reads of the chronology station: the company's parameter row, one
 * slaughter record found by date and either sequence or badge, the document's months with their
 * age band, the record's ordinal in its lot, and a walk along the chain of next origins. Each
 * query text is a file-local constant. The member methods open it through abre and bind every
 * value by name before open. leParametrosCronologia stands apart: it takes a connection directly
 * and catches any exception, so the caller always gets a TParametros.
 */
#include "stations/cronologia/ConsultasCronologia.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QDateTime>
#include <QSet>

namespace pistagem::stations::cronologia {

using namespace kit;

namespace {

// One row of the company's parameters; NVL turns a missing tolerance into 0, so TOLERANCIA_MES
// always converts to a number.
const QString kParametros
    = QStringLiteral("SELECT /*PRG #8445*/ P.METODO_IDENTIFICA_ANIMAL_ABATE, P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE,\n"
                     "       P.MODO_DESCLASSIFICACAO_PISTAGEM, P.UTILIZA_TOLERANCIA_DESCL_IDADE,\n"
                     "       NVL(P.TOLERANCIA_MES, 0) TOLERANCIA_MES, P.PONTO_DESCLASS_CRONOLOGIA\n"
                     "  FROM VANTO_PEC.PARAMETROS P\n"
                     " WHERE P.CODIGO_EMPRESA = :EMPRESA");

// The record query is assembled by sqlRegistroPistagem from extra columns, a join and a filter.
// The :TIPO switch in the filter lets one text serve both look-ups: 'E' tests SEQUENCIA_ABATE and
// 'C' tests CRACHA, while the other branch's parameter is still bound but ignored. The LEFT JOIN
// keeps records that have no species row, with a null description.
const QString kRegistroAbate = sqlRegistroPistagem({ {}, "PROCEDENCIA_CALHA", false,
    QStringLiteral("RA.DATA_ABATE, E.DESCRICAO DESCRICAO_ESPECIE, RA.PROCEDENCIA_CALHA, RA.ID_ESPECIE"),
    QStringLiteral("  LEFT JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = RA.ID_ESPECIE"),
    QStringLiteral("RA.DATA_ABATE = :DATA_ABATE\n"
                   "   AND ((:TIPO = 'E' AND RA.SEQUENCIA_ABATE = :SEQUENCIA_ABATE)\n"
                   "        OR (:TIPO = 'C' AND RA.CRACHA = :CRACHA))") });

// The inner select gives the document's months, either stored or counted in whole months from
// birth to now. The subquery picks the band whose range holds them (open above when MESES_FIM is
// null), taking the lowest MESES_INICIO if ranges overlap. For example, 30 months with bands 24–35
// and 36–open gives the 24–35 band. If no band matches, ID_IDADE is null.
const QString kDia = QStringLiteral(
    "SELECT X.ID_DIA, X.IDADE_MESES,\n"
    "       (SELECT I.ID_IDADE FROM VANTO_PEC.IDADE I\n"
    "         WHERE X.IDADE_MESES >= I.MESES_INICIO AND (I.MESES_FIM IS NULL OR X.IDADE_MESES <= I.MESES_FIM)\n"
    "         ORDER BY I.MESES_INICIO LIMIT 1) ID_IDADE\n"
    "  FROM (SELECT D.ID_DIA,\n"
    "               COALESCE(D.IDADE_MESES, TRUNC(MONTHS_BETWEEN(SYSDATE(), D.DATA_NASCIMENTO))) IDADE_MESES\n"
    "          FROM VANTO_PEC.DIA D WHERE D.ID_DIA = :ID_DIA) X");

// Ordinal of the record among its lot's records ordered by ID_REGISTRO_ABATE. With ids 7, 9 and 12
// in the lot, record 9 gives 2 and record 5 gives 0 through the COALESCE. A lot with no records
// gives 1 whatever the id.
const QString kOrdemNoLote = QStringLiteral(
    "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_LOTE_ABATE = :ID_LOTE_ABATE)\n"
    "            THEN 1\n"
    "            ELSE COALESCE((SELECT O.N FROM (SELECT R.ID_REGISTRO_ABATE,\n"
    "                                                   ROW_NUMBER() OVER (ORDER BY R.ID_REGISTRO_ABATE) N\n"
    "                                              FROM VANTO_PEC.REGISTRO_ABATE R\n"
    "                                             WHERE R.ID_LOTE_ABATE = :ID_LOTE_ABATE) O\n"
    "                           WHERE O.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE), 0) END ORDEM");

// The package function names the next origin after :MOTIVO from :ORIGEM. That origin is returned
// only if it is active, requires a chronology, and its month range excludes :MESES_FIM.
const QString kValidaMotivoCronologia = QStringLiteral(
    "SELECT D.ID_DESTINO_ABATE, D.MOTIVO_DESCLASS_CRONOLOGIA, D.MES_MININO_CRONOLOGIA, D.MES_MAXIMO_CRONOLOGIA\n"
    "  FROM VANTO_PEC.DESTINO_ABATE D\n"
    " WHERE D.ID_DESTINO_ABATE = VANTO_PEC_PKG_HISTORICO_ANOMALIA.RETORNA_PROXIMA_PROCEDENCIA(\n"
    "         :ID_REGISTRO_ABATE, 'CRO', :MOTIVO, 0, 'AB', :ORIGEM)\n"
    "   AND D.EXIGENCIA_CRONOLOGIA = 1 AND D.ATIVO = 1\n"
    "   AND CAST(:MESES_FIM AS numeric) NOT BETWEEN D.MES_MININO_CRONOLOGIA AND D.MES_MAXIMO_CRONOLOGIA");

} // namespace

// The company is assigned first, so once RetornaEmpresaAtual has returned, a failing query or
// conversion still leaves defaultCompany set. Fields assigned before the throw keep their values
// and the rest keep their defaults.
TParametros leParametrosCronologia(db::Connection& conexao)
{
    TParametros p;
    try {
        p.defaultCompany = common::RetornaEmpresaAtual();
        db::Query q(&conexao);
        q.setSql(kParametros);
        q.param(QStringLiteral("EMPRESA")).setValue(p.defaultCompany);
        const LinhaParametros l = LinhaParametros::le(q);
        p.metodoIdentificaAnimalAbate = l.metodoIdentificacao();
        p.idLayoutEtqIdentificaAbate = l.valor("ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
        p.modoDesclassificacaoPistagem = l.ligado("MODO_DESCLASSIFICACAO_PISTAGEM", 2);
        p.utiliza_tolerancia_descl_idade = l.naoZero("UTILIZA_TOLERANCIA_DESCL_IDADE");
        p.tolerancia_mes = l.inteiro("TOLERANCIA_MES");
        // Trimmed so that a padded 'CRO' still passes the exact comparison in AvaliaIdade.
        p.ponto_desclass_cronologia = l.texto("PONTO_DESCLASS_CRONOLOGIA").trimmed();
    } catch (const std::exception&) {
        // the reset values stay
    }
    return p;
}

// Both look-up keys are bound on every call and the SQL's :TIPO flag picks the one tested. Returns
// nullopt when no row comes back. Otherwise copiaRegistro fills the shared fields, and the species
// columns of this query are added here.
std::optional<TRegistroAbate> ConsultasCronologia::carregaRegistro(bool porEtiqueta, const QDate& dataAbate,
    const QString& sequencia, const QString& cracha, const QVariant& empresa) const
{
    auto q = abre(kRegistroAbate);
    q->param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q->param(QStringLiteral("TIPO")).setAsString(porEtiqueta ? QStringLiteral("E") : QStringLiteral("C"));
    bool ok = false;
    // A sequence that is not a whole number, including the empty one passed for a badge read, is
    // bound as -1 rather than the 0 a failed toLongLong returns.
    const qint64 s = sequencia.toLongLong(&ok);
    q->param(QStringLiteral("SEQUENCIA_ABATE")).setValue(ok ? QVariant(s) : QVariant(-1));
    q->param(QStringLiteral("CRACHA")).setAsString(cracha);
    q->param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    if (q->isEmpty())
        return std::nullopt;
    TRegistroAbate r;
    copiaRegistro(*q, r);
    r.especie.idEspecieGado = q->value(QStringLiteral("ID_ESPECIE"));
    r.especie.descricao = q->value(QStringLiteral("DESCRICAO_ESPECIE"));
    return r;
}

// A null id returns an empty TDia without querying. A missing DIA row also leaves it empty, and
// months that fall in no band set meses but leave idFaixa null.
TDia ConsultasCronologia::carregaDIA(const QVariant& idDia) const
{
    TDia d;
    if (nulo(idDia))
        return d;
    auto q = abre(kDia);
    q->param(QStringLiteral("ID_DIA")).setValue(idDia);
    q->open();
    if (!q->isEmpty()) {
        d.idDIA = q->value(QStringLiteral("ID_DIA"));
        d.idade.idFaixa = q->value(QStringLiteral("ID_IDADE"));
        d.idade.meses = q->value(QStringLiteral("IDADE_MESES"));
    }
    return d;
}

// No emptiness check is made here: the query selects one CASE expression, which is read as the
// ordinal.
qint64 ConsultasCronologia::retornaOrdemNoLote(const QVariant& idLote, const QVariant& idRegistro) const
{
    auto q = abre(kOrdemNoLote);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(idLote);
    q->param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistro);
    q->open();
    return q->value(QStringLiteral("ORDEM")).toLongLong();
}

// Follows the chain one link per query. Each row found makes its reason the current one and its
// destination the next origin, while idRegistro and faixaFinal stay the same on every pass. vistos
// is seeded with the starting reason, so a chain A→B→A stops at the second A and returns B. When
// the first query finds nothing, the starting reason comes back unchanged.
QString ConsultasCronologia::motivoProximaProcedencia(
    const QString& motivo, const QVariant& origem, const QVariant& idRegistro, const QVariant& faixaFinal) const
{
    QString atual = motivo;
    QVariant de = origem;
    QSet<QString> vistos { motivo };
    // One query object is reused: its parameters are rebound and it is reopened on each pass.
    auto q = abre(kValidaMotivoCronologia);
    for (;;) {
        q->param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistro);
        q->param(QStringLiteral("MOTIVO")).setAsString(atual);
        q->param(QStringLiteral("ORIGEM")).setValue(de);
        // the band's last month as a whole number, compared by the server
        // (a null month or limit finds no origin there)
        q->param(QStringLiteral("MESES_FIM")).setValue(nulo(faixaFinal) ? QVariant() : QVariant(inteiro(faixaFinal)));
        q->open();
        if (q->isEmpty())
            return atual;
        const QString proximo = texto(q->value(QStringLiteral("MOTIVO_DESCLASS_CRONOLOGIA"))).trimmed();
        if (proximo.isEmpty() || proximo == atual || vistos.contains(proximo))
            return atual;
        vistos.insert(proximo);
        atual = proximo;
        // The destination of the row just found is the origin from which the next link is asked.
        de = q->value(QStringLiteral("ID_DESTINO_ABATE"));
    }
}

} // namespace pistagem::stations::cronologia
