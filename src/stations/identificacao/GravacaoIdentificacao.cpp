/*
 * Writes the slaughter record through kit::emTransacao in a fixed order. The day's sequence lock
 * is taken first, and the already-read and head-count checks run again under it. Only after they
 * pass are the sequence and the record id taken and the row inserted. A refused check rolls back
 * inside the transaction and is reported through RegistroGravado::situacao rather than as an
 * exception. A kit::GravacaoIncerta from the transaction goes to the DesfechoIncerto in use, which
 * looks up the outcome and may leave the read pending. classificaCanaleta is a separate later
 * update, outside that transaction.
 */
#include "stations/identificacao/GravacaoIdentificacao.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "stations/identificacao/ConsultasIdentificacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/SequenciaAbate.h"
#include "stations/kit/Transacao.h"

#include <QDateTime>

namespace pistagem::stations::identificacao {

namespace {

const QString kSqlInsere = QStringLiteral(
    "INSERT /*PRG#7413*/ INTO VANTO_PEC.REGISTRO_ABATE\n"
    "  (ID_REGISTRO_ABATE, DATA_ABATE, CODIGO_EMPRESA, SEQUENCIA_ABATE, ID_DIA, ID_LOTE_ABATE, NUMERO_BRINCO, MANUAL)\n"
    "VALUES\n"
    "  (:ID_REGISTRO_ABATE, :DATA_ABATE, :CODIGO_EMPRESA, :SEQUENCIA_ABATE, :ID_DIA, :ID_LOTE_ABATE, :NUMERO_BRINCO,\n"
    "   :MANUAL)");

const QString kSqlCanaleta = QStringLiteral(
    "UPDATE /*PRG#7413*/ VANTO_PEC.REGISTRO_ABATE\n"
    "   SET RESULTADO_CLASSIFICACAO = :RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO = :MOTIVO_DESCLASSIFICACAO,\n"
    "       CLASSIFICOU_CANALETA = 1\n"
    " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE");

} // namespace

// proprio_ is declared before incerto_, so it is already built when incerto_ is bound to it
// because no holder was passed.
GravacaoIdentificacao::GravacaoIdentificacao(
    db::Connection& conexao, const ParametrosIdentificacao& parametros, kit::DesfechoIncerto* incerto)
    : conn_(conexao)
    , p_(parametros)
    , proprio_(kEstacaoIdentificacao)
    , incerto_(incerto ? *incerto : proprio_)
{
}

// With the day's next sequence at 120, a typed 118 falls through to the lot rule and a typed 125
// is kept; without Permite_alterar_seq a typed value is never kept.
qint64 GravacaoIdentificacao::sequencia(const QDate& dataAbate, const QVariant& idLoteAbate, qint64 informada)
{
    // A typed sequence holds only while no record took it or a later one.
    const qint64 proximaDoDia = kit::proximaSequenciaAbate(conn_, p_.regraDoDia(), dataAbate, {});
    if (p_.Permite_alterar_seq && informada > 0 && informada >= proximaDoDia)
        return informada;
    const qint64 s = kit::proximaSequenciaAbate(conn_, p_.regraSequencia(), dataAbate, idLoteAbate);
    // a lot without a block of the day counts on from the day's highest
    return s > 0 ? s : proximaDoDia;
}

// Same computation as the write, but without the lock or a transaction, so another station may
// take that number before the record is written.
qint64 GravacaoIdentificacao::sequenciaPrevista(const QDate& dataAbate, const QVariant& idLoteAbate, qint64 informada)
{
    return sequencia(dataAbate, idLoteAbate, informada);
}

RegistroGravado GravacaoIdentificacao::grava(const NovoRegistro& n)
{
    RegistroGravado r;
    try {
        kit::emTransacao(conn_, incerto_.estacao(), [&] {
            // The lock comes first so the checks, the sequence and the insert all see the same
            // state until commit.
            kit::bloqueiaSequenciaDia(conn_, p_.regraSequencia(), n.dataAbate);
            // checked again under the lock: another station may have recorded
            // the animal since the screen looked
            const ConsultasIdentificacao consultas(conn_);
            // With a document, the document is checked. Without one, the ear tag is checked only
            // when brincoUnico is set; otherwise this test is false and the ear tag may repeat.
            if (!kit::nulo(n.idDia) ? consultas.documentoLido(n.idDia, n.dataAbate)
                                    : n.brincoUnico && consultas.brincoRegistrado(n.numeroBrinco, n.dataAbate))
                r.situacao = RegistroGravado::JaLido;
            else if (n.limiteCabecas > 0 && consultas.registrosDoLote(n.idLoteAbate, n.dataAbate) >= n.limiteCabecas)
                r.situacao = RegistroGravado::LoteEsgotado;
            if (r.situacao != RegistroGravado::Gravado) {
                conn_.rollback(); // stores nothing, and emTransacao has nothing to commit
                return;
            }
            // Taken only after both checks pass, so a refused read consumes no sequence.
            r.sequencia = sequencia(n.dataAbate, n.idLoteAbate, n.sequenciaInformada);
            db::Query q(&conn_);
            // The record id comes from the database sequence before the insert, so it can be
            // returned to the caller.
            q.setSql(QStringLiteral("SELECT nextval('vanto_pec.sq_registro_abate')"));
            q.open();
            r.idRegistroAbate = q.field(0).value().toLongLong();

            q.setSql(kSqlInsere);
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(r.idRegistroAbate);
            q.param(QStringLiteral("DATA_ABATE")).setValue(n.dataAbate);
            q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(p_.empresa);
            q.param(QStringLiteral("SEQUENCIA_ABATE")).setAsInteger(r.sequencia);
            // A null document or lot is written as an empty QVariant, that is SQL null.
            q.param(QStringLiteral("ID_DIA")).setValue(kit::nulo(n.idDia) ? QVariant() : n.idDia);
            q.param(QStringLiteral("ID_LOTE_ABATE")).setValue(kit::nulo(n.idLoteAbate) ? QVariant() : n.idLoteAbate);
            q.param(QStringLiteral("NUMERO_BRINCO")).setValue(kit::textoOuNulo(n.numeroBrinco));
            q.param(QStringLiteral("MANUAL")).setAsInteger(n.manual);
            q.execSql();
        });
    } catch (const kit::GravacaoIncerta& e) {
        // "SB" and "NR" skip the already-read check: read again without
        // knowing, the animal would be recorded twice
        kit::Pendencia p;
        p.descricao = QStringLiteral("do animal %1").arg(kit::nulo(n.idDia) ? n.numeroBrinco : kit::texto(n.idDia));
        // r.sequencia is the value set inside the lambda before the failed commit, which is the
        // sequence a found record would hold.
        p.achado = QStringLiteral("o registro foi procurado depois e está gravado na sequência %1.").arg(r.sequencia);
        p.ausente
            = QStringLiteral("o registro foi procurado depois e não foi gravado: o animal pode ser lido de novo.");
        const kit::Apuracao a = incerto_.apura(conn_, e, std::move(p));
        r.apurado = a.mensagem;
        // When the look-up settled the outcome, situacao stays as the lambda left it; only an
        // unsettled outcome becomes Incerto.
        if (!a.feita())
            r.situacao = RegistroGravado::Incerto;
    }
    return r;
}

// Runs straight on the connection, outside emTransacao, so it succeeds or fails on its own; the
// reason is written as null for 'EX'.
void GravacaoIdentificacao::classificaCanaleta(const QVariant& idRegistroAbate, bool desclassifica)
{
    db::Query q(&conn_);
    q.setSql(kSqlCanaleta);
    q.param(QStringLiteral("RESULTADO_CLASSIFICACAO"))
        .setAsString(desclassifica ? QStringLiteral("NR") : QStringLiteral("EX"));
    q.param(QStringLiteral("MOTIVO_DESCLASSIFICACAO"))
        .setValue(desclassifica ? QVariant(QStringLiteral("DC")) : QVariant());
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
    q.execSql();
}

} // namespace pistagem::stations::identificacao
