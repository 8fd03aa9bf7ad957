/*
 * Reads a weighing station's slaughter records and saves a badge's record. The save links the
 * record to a scale weighing, copies the weighing's classification into it and stores its quality
 * occurrences. Every query binds the connection, slaughter date, company and workstation given at
 * construction. grava runs vincula inside a single kit::emTransacao. vincula reports refusals by
 * throwing the local Recusa, which grava turns into a result after the rollback. A lost answer to
 * the COMMIT is settled through DesfechoIncerto. marcaImpresso is a separate statement, not part
 * of grava's transaction.
 */
#include "stations/classificacaopesagem/GravacaoPesagem.h"
#include "stations/classificacaopesagem/GravacaoPesagemSql.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/Transacao.h"

namespace pistagem::stations::classificacaopesagem {

using kit::nulo;

namespace {

// A number column of the weighing: an empty value is 0.
QVariant numeroOuZero(const QVariant& v)
{
    // This writes destination and quality as 0 rather than NULL when the weighing leaves them
    // empty.
    return nulo(v) ? QVariant(0) : v;
}

// A save that links nothing: thrown inside the transaction, which rolls it
// back, and answered once it has ended.
struct Recusa {
    // Carries the outcome and station message out of the transaction so grava can return them
    // after the rollback.
    ResultadoGravacao::Situacao situacao;
    QString aviso;
};

} // namespace

// With ultima 10: x 9 says a later sequence was printed, x 10 says it was already printed, x 11
// asks nothing, and x 13 says an earlier one is unprinted. With ultima 0 (none printed), x 1 is
// silent and x 2 warns.
std::optional<QString> perguntaSequencia(qint64 x, qint64 ultima)
{
    const QString continuar = QStringLiteral("\rDeseja realmente continuar?");
    if (x < ultima)
        return QStringLiteral("Existe a sequência %1 posterior já impressa.").arg(ultima) + continuar;
    if (x == ultima)
        return QStringLiteral("A sequência %1 já foi impressa.").arg(x) + continuar;
    if (x > ultima + 1)
        return QStringLiteral("Existe sequência anterior a %1 não impressa.").arg(x) + continuar;
    return std::nullopt;
}

GravacaoPesagem::GravacaoPesagem(
    db::Connection& conexao, const QDate& dataAbate, const QVariant& empresa, const QString& estacao)
    : conexao_(conexao)
    , data_(dataAbate)
    , empresa_(empresa)
    , estacao_(estacao)
{
}

// Also finds nothing for a record already classified, since kRegistro requires DATA_CLASSIFICACAO
// to be null.
std::optional<RegistroPesagem> GravacaoPesagem::registro(const QString& cracha) const
{
    db::Query q(&conexao_);
    q.setSql(sql::kRegistro);
    q.param(QStringLiteral("DATA_ABATE")).setValue(data_);
    q.param(QStringLiteral("CRACHA")).setValue(cracha);
    q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa_);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    RegistroPesagem r;
    // Keys are upper-cased so that RegistroPesagem::valor finds a column by its upper-case name
    // whatever case the driver reports.
    for (int i = 0; i < q.fieldCount(); ++i)
        r.campos.insert(q.fieldDefs()[i].name.toUpper(), q.field(i).value());
    return r;
}

qint64 GravacaoPesagem::ultimaSequenciaImpressa(bool porEmpresa) const
{
    db::Query q(&conexao_);
    q.setSql(sql::kUltimaSequenciaImpressa);
    // Binding 0 makes kUltimaSequenciaImpressa's DECODE match every company.
    q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(porEmpresa ? empresa_ : QVariant(0));
    q.param(QStringLiteral("DATA_ABATE")).setValue(data_);
    q.open();
    // MAX over no rows gives a single null row, so both an empty result and a null map to 0.
    return q.isEmpty() || nulo(q.value(QStringLiteral("SEQUENCIA_ABATE")))
        ? 0
        : kit::inteiro(q.value(QStringLiteral("SEQUENCIA_ABATE")));
}

GravacaoPesagem::Ultimo GravacaoPesagem::ultimoCracha(bool porEmpresa) const
{
    // The company filter goes into both the outer query and the subquery, so the highest sequence
    // and the row returned come from the same companies.
    const QString e = porEmpresa ? QStringLiteral(" AND R.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    const QString e1 = porEmpresa ? QStringLiteral(" AND R1.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    db::Query q(&conexao_);
    // The REPLACE strips "/<sequence>": badge "X12/37" at sequence 37 gives "X12". Only sequences
    // with a classification date and user count as classified.
    q.setSql(
        QStringLiteral("SELECT REPLACE(R.CRACHA,concat('/', R.SEQUENCIA_ABATE),'') ULTIMO_CRACHA, R.ID_REGISTRO_ABATE"
                       " FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA_ABATE")
        + e
        + QStringLiteral(" AND R.SEQUENCIA_ABATE = (SELECT MAX(R1.SEQUENCIA_ABATE) FROM VANTO_PEC.REGISTRO_ABATE R1"
                         " WHERE R1.DATA_ABATE = :DATA_ABATE")
        + e1 + QStringLiteral(" AND R1.DATA_CLASSIFICACAO IS NOT NULL AND R1.USUARIO_CLASSIFICACAO IS NOT NULL)"));
    q.param(QStringLiteral("DATA_ABATE")).setValue(data_);
    if (porEmpresa)
        q.param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa_);
    q.open();
    // An empty Ultimo means nothing was classified that day.
    if (q.isEmpty())
        return {};
    return { kit::texto(q.value(QStringLiteral("ULTIMO_CRACHA"))), q.value(QStringLiteral("ID_REGISTRO_ABATE")) };
}

ResultadoGravacao GravacaoPesagem::grava(const QVariant& idRegistroAbate, bool manterEspecie,
    const QVector<kit::PainelOcorrencias::Ocorrencia>& ocorrencias, kit::DesfechoIncerto* incerto,
    kit::Pendencia pendente) const
{
    ResultadoGravacao r;
    try {
        // vincula fills r in place, so r.idCarcacaPesagem is known even when the COMMIT answer is
        // lost.
        kit::emTransacao(conexao_, kEstacaoPesagem, [&] { vincula(idRegistroAbate, manterEspecie, ocorrencias, r); });
    } catch (const Recusa& x) {
        r.situacao = x.situacao;
        r.aviso = x.aviso;
        return r;
    } catch (const kit::GravacaoIncerta& perda) {
        // Without an incerto to ask, the lost COMMIT answer propagates to the caller.
        if (!incerto)
            throw;
        // What became of this save's own transaction: another station's
        // link of the same carcass is never taken for it.
        pendente.achado = QStringLiteral("a carcaça foi procurada depois e está gravada com a pesagem %1.")
                              .arg(kit::inteiro(r.idCarcacaPesagem));
        pendente.ausente = QStringLiteral("a carcaça foi procurada depois e não foi gravada: leia o crachá de novo.");
        // apura takes ownership of pendente and asks the server what became of this save.
        const kit::Apuracao a = incerto->apura(conexao_, perda, std::move(pendente));
        if (a.desfecho == kit::Apuracao::GravadoEmOutraTela) {
            // linked, and finished by the screen that took it: this one is
            // done with the carcass
            r.situacao = ResultadoGravacao::Situacao::JaLido;
            r.aviso = a.mensagem;
            return r;
        }
        // Every other outcome than Gravado and GravadoEmOutraTela leaves the save unconfirmed, so
        // nothing prints.
        if (a.desfecho != kit::Apuracao::Gravado) {
            r.situacao = ResultadoGravacao::Situacao::Incerto;
            r.aviso = a.mensagem;
            return r;
        }
        // Confirmed on the server, so the code falls through as a normal save and keeps what the
        // look-up found.
        r.apurado = a.mensagem;
    }
    r.situacao = ResultadoGravacao::Situacao::Gravado;
    return r;
}

void GravacaoPesagem::vincula(const QVariant& idRegistroAbate, bool manterEspecie,
    const QVector<kit::PainelOcorrencias::Ocorrencia>& ocorrencias, ResultadoGravacao& r) const
{
    db::Query q(&conexao_);
    q.setSql(sql::kTravaRegistro);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
    q.open();
    // The record vanished or was classified since it was read. Nothing has been written yet, and
    // the throw rolls the transaction back.
    if (q.isEmpty())
        throw Recusa { ResultadoGravacao::Situacao::JaLido, kJaLido };
    const QVariant lote = q.value(QStringLiteral("ID_LOTE_ABATE"));
    const QVariant especie = q.value(QStringLiteral("ID_ESPECIE"));
    // A record that holds a weighing (its band B classified at the final
    // station) keeps it: linking the next one would leave that weighing
    // classified and linked to no record.
    const QVariant propria = q.value(QStringLiteral("ID_CARCACA_PESAGEM"));
    // An id of 0 counts as no weighing, matching the "ID_CARCACA_PESAGEM <> 0" in kPesagem.
    const bool temPropria = !nulo(propria) && kit::numero(propria) != 0;
    // Two saves may both have seen a weighing free just before one of
    // them committed its link: the unique link index refuses the second,
    // which looks for the next weighing.
    for (int tentativa = 0;; ++tentativa) {
        db::Query p(&conexao_);
        if (temPropria) {
            p.setSql(sql::kPesagemPropria);
            p.param(QStringLiteral("ID_CARCACA_PESAGEM")).setValue(propria);
        } else {
            p.setSql(sql::kPesagem);
            p.param(QStringLiteral("ID_LOTE_ABATE")).setValue(lote);
            p.param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa_);
            p.param(QStringLiteral("NOME_COMPUTADOR")).setValue(estacao_);
        }
        p.open();
        // No free complete weighing of the lot in this workstation's scale group means the save is
        // refused as SemPesagem.
        if (p.isEmpty())
            throw Recusa { ResultadoGravacao::Situacao::SemPesagem, kSemPesagem };
        const QVariant destinoA = p.value(QStringLiteral("ID_TIPIFICACAO_GADO"));
        // A newly found weighing always classifies. A weighing the record already held classifies
        // band A only when it holds a nonzero destination.
        const bool classificaA = !temPropria || (!nulo(destinoA) && kit::numero(destinoA) != 0);
        db::Query u(&conexao_);
        u.setSql(classificaA ? sql::kClassifica : sql::kVinculaSemClassificar);
        // The record's species is kept only when manterEspecie is set and the species is positive;
        // otherwise the weighing's species is used.
        u.param(QStringLiteral("ID_ESPECIE"))
            .setValue(manterEspecie && !nulo(especie) && kit::numero(especie) > 0
                    ? especie
                    : p.value(QStringLiteral("ID_ESPECIE_GADO")));
        u.param(QStringLiteral("ID_TIPIFICACAO_CARCACA")).setValue(p.value(QStringLiteral("ID_TIPIFICACAO_CARCACA")));
        u.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
        // These parameters are bound only for kClassifica, since kVinculaSemClassificar does not
        // use them.
        if (classificaA) {
            u.param(QStringLiteral("ID_TIPIFICACAO")).setValue(numeroOuZero(destinoA));
            u.param(QStringLiteral("ID_QUALIDADE"))
                .setValue(numeroOuZero(p.value(QStringLiteral("ID_QUALIDADE_CARCACA"))));
            u.param(QStringLiteral("ID_CARCACA_PESAGEM")).setValue(p.value(QStringLiteral("ID_CARCACA_PESAGEM")));
            u.param(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"))
                .setValue(p.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")));
        }
        // The savepoint comes after the weighing was locked. A refused update then rolls back only
        // itself, and the record lock from kTravaRegistro stays.
        conexao_.executeDirect(QStringLiteral("SAVEPOINT vinculo_pesagem"));
        try {
            u.execSql();
        } catch (const db::DbError& e) {
            // Only a unique violation (SQLSTATE 23505) on a newly found weighing is retried. A
            // held weighing, a lost connection or the 11th failure aborts the save.
            if (temPropria || e.sqlState() != QLatin1String("23505") || e.connectionLost() || tentativa >= 10)
                throw;
            conexao_.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT vinculo_pesagem"));
            continue;
        }
        // Set only once the update succeeded, so grava reports the weighing actually linked.
        r.idCarcacaPesagem = p.value(QStringLiteral("ID_CARCACA_PESAGEM"));
        r.classificouBandaA = classificaA;
        break;
    }
    // Each occurrence gets its own savepoint: a refused insert undoes only itself and is counted,
    // while a lost connection aborts the whole save.
    for (const auto& o : ocorrencias) {
        conexao_.executeDirect(QStringLiteral("SAVEPOINT ocorrencia"));
        try {
            db::Query i(&conexao_);
            i.setSql(sql::kOcorrencia);
            i.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
            i.param(QStringLiteral("ID_OCORRENCIA_QUALIDADE")).setValue(o.id);
            i.param(QStringLiteral("BANDA")).setValue(o.banda);
            i.execSql();
            conexao_.executeDirect(QStringLiteral("RELEASE SAVEPOINT ocorrencia"));
        } catch (const db::DbError& e) {
            if (e.connectionLost())
                throw;
            conexao_.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT ocorrencia"));
            ++r.ocorrenciasRecusadas;
        }
    }
}

// Setting IMPRIMIU to 1 makes this record's sequence count in ultimaSequenciaImpressa.
void GravacaoPesagem::marcaImpresso(const QVariant& idRegistroAbate) const
{
    db::Query q(&conexao_);
    q.setSql(sql::kMarcaImpresso);
    q.param(QStringLiteral("ID")).setValue(idRegistroAbate);
    q.execSql();
}

} // namespace pistagem::stations::classificacaopesagem
