/*
 * Runs the stations' shared reads on the connection given at construction. Each method builds its
 * query through abre, binds its values and opens it. It then either hands the open query to the
 * caller (racas, generos) or reduces it to text, a flag, a list or an optional.
 * carregaGenerosIdade is the one writer: it refills temporary key 10, which kGeneros reads, so
 * generos reflects the band last loaded there.
 */
#include "stations/kit/ConsultasEstacao.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

#include <QDateTime>
#include <QStringList>

namespace pistagem::stations::kit {

// :MES picks the branch; the unused parameters still get values, as faixaDoCodigo binds MESES to 0
// alongside MES 0.
const QString sqlFaixaIdade
    = QStringLiteral("SELECT ID_IDADE, CODIGO_IDADE, MESES_INICIO, MESES_FIM FROM VANTO_PEC.IDADE\n"
                     " WHERE (:MES = 1 AND :MESES >= MESES_INICIO AND (MESES_FIM IS NULL OR :MESES <= MESES_FIM))\n"
                     "    OR (:MES = 0 AND CODIGO_IDADE = :CODIGO)\n"
                     " ORDER BY MESES_INICIO");

namespace {

const QString kRacas = QStringLiteral("SELECT ID_RACA, CODIGO_RACA, DESCRICAO FROM VANTO_PEC.RACA ORDER BY DESCRICAO");

const QString kLegendaIdade
    = QStringLiteral("SELECT CODIGO_IDADE, DESCRICAO FROM VANTO_PEC.IDADE ORDER BY MESES_INICIO, CODIGO_IDADE");

const QString kExisteIdade = QStringLiteral("SELECT 1 FROM VANTO_PEC.IDADE WHERE CODIGO_IDADE = :CODIGO");

// A genus is admitted when GENERO_IDADE links it to the band, or when it has no GENERO_IDADE row
// at all.
const QString kGenerosIdade = QStringLiteral(
    "SELECT DISTINCT G.ID_GENERO FROM VANTO_PEC.GENERO G\n"
    " WHERE G.ID_GENERO IN (SELECT GI.ID_GENERO FROM VANTO_PEC.GENERO_IDADE GI WHERE GI.ID_IDADE = :ID_IDADE)\n"
    "    OR NOT EXISTS (SELECT 1 FROM VANTO_PEC.GENERO_IDADE GI WHERE GI.ID_GENERO = G.ID_GENERO)");

// :ID_IDADE 0 (a null band, through ouZero) admits any genus; otherwise the species' genus must
// have no band rows, or one for that band.
const QString kGeneroAdmiteIdade = QStringLiteral(
    "SELECT DISTINCT G.ID_GENERO FROM VANTO_PEC.GENERO G\n"
    "  JOIN VANTO_PEC.ESPECIE_GADO E ON E.ID_GENERO = G.ID_GENERO\n"
    " WHERE E.ID_ESPECIE_GADO = :ID_ESPECIE_GADO\n"
    "   AND (:ID_IDADE = 0\n"
    "        OR NOT EXISTS (SELECT 1 FROM VANTO_PEC.GENERO_IDADE GI WHERE GI.ID_GENERO = G.ID_GENERO)\n"
    "        OR EXISTS (SELECT 1 FROM VANTO_PEC.GENERO_IDADE GI JOIN VANTO_PEC.IDADE I ON I.ID_IDADE = GI.ID_IDADE\n"
    "                    WHERE GI.ID_GENERO = G.ID_GENERO AND GI.ID_IDADE = :ID_IDADE))");

// :SEXO 'X' turns off the sex test, and a species with a null SEXO matches any sex through
// COALESCE. The lot filter applies unless the company's ABATE_GENERO_NAO_NEGOCIADO is 1; a missing
// parameter row counts as 0.
const QString kGeneros = QStringLiteral(
    "SELECT E.ID_ESPECIE_GADO, E.DESCRICAO FROM VANTO_PEC.ESPECIE_GADO E\n"
    " WHERE E.ATIVO = 1\n"
    "   AND E.ID_GENERO IN (SELECT CI.NUMERO FROM VANTO.CLAUSULA_IN CI WHERE CI.CHAVE = 10)\n"
    "   AND (:SEXO = 'X' OR COALESCE(E.SEXO, :SEXO) = :SEXO)\n"
    "   AND (COALESCE((SELECT P.ABATE_GENERO_NAO_NEGOCIADO FROM VANTO_PEC.PARAMETROS P\n"
    "                   WHERE P.CODIGO_EMPRESA = :EMPRESA), 0) = 1\n"
    "        OR E.ID_ESPECIE_GADO IN (SELECT IO.ID_ESPECIE_GADO FROM VANTO_PEC.ITEM_ORDEM_COMPRA_GADO IO\n"
    "                                   JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_ORDEM_COMPRA_GADO = "
    "IO.ID_ORDEM_COMPRA_GADO\n"
    "                                  WHERE L.ID_LOTE_ABATE = :ID_LOTE_ABATE))\n"
    " ORDER BY E.DESCRICAO");

const QString kCracha
    = QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.CRACHA = :BRINCO AND R.DATA_ABATE = :DATA");
const QString kCrachaEmpresa = QStringLiteral("SELECT 1 FROM VANTO_PEC.REGISTRO_ABATE R\n"
                                              " WHERE R.CRACHA = :BRINCO AND R.DATA_ABATE = :DATA\n"
                                              "   AND R.CODIGO_EMPRESA = :EMPRESA");

const QString kMotivoDestino
    = QStringLiteral("SELECT dm.desclassifica FROM vanto_pec.destino_abate_motivo dm, vanto_pec.destino_abate d,\n"
                     "       vanto_pec.motivo_desclassificacao m\n"
                     " WHERE dm.id_destino_abate = d.id_destino_abate AND dm.motivo_desclassificacao = m.sigla\n"
                     "   AND m.sigla = :sigla_motivo AND d.sigla = :sigla_destino AND d.tipo_destino = 'P'\n"
                     "   AND COALESCE(m.ATIVO, 1) = 1");

// Null becomes 0 so the SQL compares against 0: a NULL parameter would make ":ID_IDADE = 0"
// unknown rather than true.
QVariant ouZero(const QVariant& v)
{
    return nulo(v) ? QVariant(0) : v;
}

} // namespace

// The caller owns the query; it is not opened here so that parameters can be bound first.
std::unique_ptr<db::Query> ConsultasEstacao::abre(const QString& sql) const
{
    auto q = std::make_unique<db::Query>(&conn_);
    q->setSql(sql);
    return q;
}

std::unique_ptr<db::Query> ConsultasEstacao::racas() const
{
    auto q = abre(kRacas);
    q->open();
    return q;
}

std::unique_ptr<db::Query> ConsultasEstacao::generos(
    const QString& sexo, const QVariant& empresa, const QVariant& idLote) const
{
    auto q = abre(kGeneros);
    // A sex that is blank after trimming becomes 'X', meaning any sex.
    q->param(QStringLiteral("SEXO")).setValue(sexo.trimmed().isEmpty() ? QStringLiteral("X") : sexo.trimmed());
    q->param(QStringLiteral("EMPRESA")).setValue(empresa);
    q->param(QStringLiteral("ID_LOTE_ABATE")).setValue(ouZero(idLote));
    q->open();
    return q;
}

QString ConsultasEstacao::legendaIdade(int limite) const
{
    auto q = abre(kLegendaIdade);
    q->open();
    QStringList linhas;
    // With limite 3, the loop stops after the third line. Lines are joined with newlines, with
    // none after the last; an empty table gives an empty string.
    for (q->first(); !q->eof() && (limite <= 0 || linhas.size() < limite); q->next())
        linhas << q->value(QStringLiteral("CODIGO_IDADE")).toString() + QStringLiteral(" - ")
                + q->value(QStringLiteral("DESCRICAO")).toString();
    return linhas.join('\n');
}

std::optional<ConsultasEstacao::Faixa> ConsultasEstacao::faixaDoCodigo(qint64 codigo) const
{
    auto q = abre(sqlFaixaIdade);
    // MES 0 selects the code branch; MESES is bound only because the text names it.
    q->param(QStringLiteral("MES")).setValue(0);
    q->param(QStringLiteral("MESES")).setValue(0);
    q->param(QStringLiteral("CODIGO")).setValue(codigo);
    q->open();
    if (q->isEmpty())
        return std::nullopt;
    // Only the first row is read, and ORDER BY MESES_INICIO makes it the earliest band with that
    // code.
    return Faixa { q->value(QStringLiteral("ID_IDADE")), q->value(QStringLiteral("MESES_INICIO")),
        q->value(QStringLiteral("MESES_FIM")) };
}

bool ConsultasEstacao::existeIdade(const QString& codigo) const
{
    bool ok = false;
    // Text that is not a whole number, such as "12a", returns false without a query; " 12 " is
    // trimmed to 12.
    const qint64 c = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    auto q = abre(kExisteIdade);
    q->param(QStringLiteral("CODIGO")).setValue(c);
    q->open();
    return !q->isEmpty();
}

QVector<double> ConsultasEstacao::generosDaIdade(const QVariant& idIdade) const
{
    auto q = abre(kGenerosIdade);
    q->param(QStringLiteral("ID_IDADE")).setValue(idIdade);
    q->open();
    QVector<double> r;
    // Kept as doubles, the type carregaGenerosIdade passes to InsereClausulaIn.
    for (q->first(); !q->eof(); q->next())
        r.append(q->value(QStringLiteral("ID_GENERO")).toDouble());
    return r;
}

void ConsultasEstacao::carregaGenerosIdade(const QVariant& idIdade) const
{
    // Key 10 is emptied first, so a null band leaves it empty instead of holding the previous
    // band's genera.
    common::LimpaClausulaIn(10);
    if (nulo(idIdade))
        return;
    for (const double genero : generosDaIdade(idIdade))
        common::InsereClausulaIn(10, genero);
}

bool ConsultasEstacao::generoAdmiteIdade(const QVariant& idEspecieGado, const QVariant& idIdade) const
{
    auto q = abre(kGeneroAdmiteIdade);
    q->param(QStringLiteral("ID_ESPECIE_GADO")).setValue(idEspecieGado);
    q->param(QStringLiteral("ID_IDADE")).setValue(ouZero(idIdade));
    q->open();
    return !q->isEmpty();
}

bool ConsultasEstacao::crachaLido(const QString& cracha, const QDate& dataAbate, const QVariant& empresa) const
{
    // The company test is added only when empresa is not null, and numero converts it before
    // binding.
    auto q = abre(nulo(empresa) ? kCracha : kCrachaEmpresa);
    q->param(QStringLiteral("BRINCO")).setValue(cracha);
    q->param(QStringLiteral("DATA")).setValue(dataAbate);
    if (!nulo(empresa))
        q->param(QStringLiteral("EMPRESA")).setValue(numero(empresa));
    q->open();
    return !q->isEmpty();
}

std::optional<QDate> ConsultasEstacao::dataAbateDoRegistro(const QVariant& idRegistro) const
{
    if (nulo(idRegistro))
        return std::nullopt;
    auto q = abre(QStringLiteral("SELECT DATA_ABATE FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :ID"));
    q->param(QStringLiteral("ID")).setValue(idRegistro);
    q->open();
    // No row and a null date both give no date.
    if (q->isEmpty() || q->field(0).isNull())
        return std::nullopt;
    return q->field(0).asDateTime().date();
}

bool ConsultasEstacao::paisSequenciaComoBrinco() const
{
    auto q = abre(QStringLiteral("SELECT CODIGO_PAIS_EMPRESA FROM VANTO.CONFIG_VANTO"));
    q->open();
    // A missing config row gives false; otherwise the first column, as text, must equal "5860".
    return !q->isEmpty() && texto(q->field(0).value()) == QLatin1String("5860");
}

bool ConsultasEstacao::motivoDesclassifica(const QString& motivo, const QString& siglaDestino, bool* regra) const
{
    auto q = abre(kMotivoDestino);
    q->param(QStringLiteral("sigla_motivo")).setValue(motivo);
    q->param(QStringLiteral("sigla_destino")).setValue(siglaDestino);
    q->open();
    // regra reports whether any active rule row exists; the return value also needs DESCLASSIFICA
    // on the first row to equal 1.
    if (regra)
        *regra = !q->isEmpty();
    return !q->isEmpty() && igual(q->value(QStringLiteral("DESCLASSIFICA")), 1);
}

} // namespace pistagem::stations::kit
