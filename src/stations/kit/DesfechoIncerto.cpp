#include "stations/kit/DesfechoIncerto.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "stations/kit/SequenciaAbate.h"

#include <atomic>

namespace pistagem::stations::kit {

namespace {

std::atomic<long long> esperaMs { 10000 };

const QString kPerda = QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; ");
const QString kNadaDeNovo = QStringLiteral(" Nada é gravado de novo antes de saber: tente outra vez para procurar de "
                                           "novo.");

} // namespace

ProcuraGravacao procuraRegistroDoDia(
    const RegraSequencia& regra, const QDate& dataAbate, const QVariant& idRegistroAbate, const QString& ausente)
{
    ProcuraGravacao p;
    p.aguarda = [regra, dataAbate](db::Connection& c) { bloqueiaSequenciaDia(c, regra, dataAbate); };
    p.procura = [idRegistroAbate](db::Connection& c) -> std::optional<QString> {
        db::Query q(&c);
        q.setSql(QStringLiteral(
            "SELECT SEQUENCIA_ABATE FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"));
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(idRegistroAbate);
        q.open();
        if (q.isEmpty())
            return std::nullopt;
        return QStringLiteral("o registro foi procurado depois e está gravado na sequência %1.")
            .arg(q.field(0).value().toString());
    };
    p.ausente = ausente;
    return p;
}

std::chrono::milliseconds DesfechoIncerto::espera()
{
    return std::chrono::milliseconds(esperaMs.load());
}

void DesfechoIncerto::defineEspera(std::chrono::milliseconds espera)
{
    esperaMs = espera.count();
}

Apuracao DesfechoIncerto::apura(db::Connection& conexao, const GravacaoIncerta& perda, ProcuraGravacao procura)
{
    procura_ = std::move(procura);
    processo_ = perda.processoServidor();
    return procuraAgora(conexao);
}

std::optional<Apuracao> DesfechoIncerto::pendente(db::Connection& conexao)
{
    if (!procura_)
        return std::nullopt;
    Apuracao a = procuraAgora(conexao);
    if (a.desfecho == Apuracao::NaoGravado)
        return std::nullopt;
    return a;
}

Apuracao DesfechoIncerto::procuraAgora(db::Connection& conexao)
{
    Apuracao a;
    const long long ms = esperaMs.load();
    try {
        if (conexao.inTransaction())
            conexao.rollback();
        conexao.startTransaction(db::Connection::Isolation::ReadCommitted);
        // The lock is the lost transaction's end: once this session holds
        // it, that transaction is made or undone, and a read that starts
        // after it sees what it made.
        db::Query q(&conexao);
        q.setSql(QStringLiteral("SELECT set_config('lock_timeout', :ESPERA, true)"));
        q.param(QStringLiteral("ESPERA")).setAsString(QString::number(ms) + QStringLiteral("ms"));
        q.open();
        procura_->aguarda(conexao);
        const std::optional<QString> achado = procura_->procura(conexao);
        conexao.rollback();
        a.desfecho = achado ? Apuracao::Gravado : Apuracao::NaoGravado;
        a.mensagem = kPerda + (achado ? *achado : procura_->ausente);
        const std::function<void()> aoAchar = procura_->aoAchar;
        procura_.reset();
        if (achado && aoAchar)
            aoAchar();
        return a;
    } catch (const Error& e) {
        try {
            if (conexao.inTransaction())
                conexao.rollback();
        } catch (const Error&) {
            // a connection lost again has ended the look-up's transaction
        }
        const auto* erro = dynamic_cast<const db::DbError*>(&e);
        if (erro && erro->sqlState() == QLatin1String("55P03"))
            a.mensagem = kPerda
                + QStringLiteral("não se sabe se foi gravado: a transação (processo %1 do servidor) não terminou em "
                                 "%L2 s de espera.")
                      .arg(processo_)
                      .arg(double(ms) / 1000.0);
        else
            a.mensagem = kPerda
                + QStringLiteral("não se sabe se foi gravado: não foi possível procurar a gravação (%1).")
                      .arg(e.message());
        a.mensagem += kNadaDeNovo;
        return a;
    }
}

} // namespace pistagem::stations::kit
