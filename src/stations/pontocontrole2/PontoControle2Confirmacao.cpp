/*
 * Runs the whole confirmation as one lambda handed to emTransacao: the day lock, the badge
 * recheck, the guarded UPDATE, the chronology finding and the label, in that order. A throw from
 * any step leaves the transaction and reaches the caller as an Error. The badge to write is worked
 * out once, by crachaGravado, before the transaction starts. A GravacaoIncerta goes to the shared
 * DesfechoIncerto together with a Pendencia whose texts name the sequence. Its verdict either
 * raises or returns the finding, and the caller's record is replaced only when the write counts as
 * done.
 */
#include "stations/pontocontrole2/PontoControle2Confirmacao.h"

#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/Cronologia.h"
#include "stations/kit/HistoricoAnomalia.h"
#include "stations/kit/LeituraCarcaca.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/Transacao.h"

#include <QDateTime>

namespace pistagem::stations::pontocontrole2 {

using namespace kit;

namespace {

// Because of the CRACHA IS NULL guard, the UPDATE matches no row once another station has written
// a badge. The zero count from execSql then refuses this confirmation.
const QString kAtualiza
    = QStringLiteral("UPDATE /*PRG #8448*/ VANTO_PEC.REGISTRO_ABATE\n"
                     "   SET CRACHA = :CRACHA, SEXO = :SEXO, ID_IDADE = :ID_IDADE, ID_RACA = :ID_RACA,\n"
                     "       ULTIMO_PONTO_ATUALIZADO = 'CRO'\n"
                     " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND CRACHA IS NULL");

// Called first inside the transaction, so the badge recheck that follows is made under the day
// lock.
void bloqueiaCrachaDia(db::Connection& c, const QDate& dataAbate)
{
    db::Query q(&c);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.bloqueia_cracha_dia(:DATA_ABATE)"));
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.open();
}

} // namespace

QVariant PontoControle2Confirmacao::crachaGravado(const TRegistroAbate& r) const
{
    if (p_.porCracha())
        return r.numeroCracha;
    // This covers every method other than badge: the badge is made from the sequence. A null
    // sequence gives a null badge, and grava then skips the recheck.
    return nulo(r.sequenciaAbate) ? QVariant() : QVariant(crachaDaSequencia(inteiro(r.sequenciaAbate)));
}

QString PontoControle2Confirmacao::grava(
    TRegistroAbate& registro, const QDate& dataAbate, const ImprimeEtiqueta& imprime)
{
    // Works on a copy, so the caller's record changes only on the two successful returns. A
    // refusal or failure leaves it exactly as it was.
    TRegistroAbate r = registro;
    r.numeroCracha = crachaGravado(registro);
    try {
        emTransacao(conn_, incerto_.estacao(), [&] {
            db::Query q(&conn_);
            bloqueiaCrachaDia(conn_, dataAbate);
            // A label badge is the company's sequence, which counts per company
            // when the day's sequence does: it is unique within the company. A
            // badge the line reads is unique on the date whatever the company.
            const QVariant empresaDoCracha = p_.porCracha() ? QVariant() : p_.defaultCompany;
            if (!nulo(r.numeroCracha)
                && ConsultasEstacao(conn_).crachaLido(texto(r.numeroCracha), dataAbate, empresaDoCracha))
                throw Error(QStringLiteral("Crachá já lido nesta data de abate (")
                    + dataAbate.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(") !"));

            q.setSql(kAtualiza);
            // A value that nulo reports as null is written as SQL NULL, not as the QVariant it
            // holds.
            auto set = [&q](const char* nome, const QVariant& v) {
                q.param(QString::fromLatin1(nome)).setValue(nulo(v) ? QVariant() : v);
            };
            q.param(QStringLiteral("CRACHA"))
                .setValue(nulo(r.numeroCracha) ? QVariant() : QVariant(texto(r.numeroCracha)));
            q.param(QStringLiteral("SEXO")).setValue(nulo(r.sexo.value) ? QVariant() : QVariant(texto(r.sexo.value)));
            set("ID_IDADE", r.idade.idFaixa);
            set("ID_RACA", r.raca.idRaca);
            set("ID_REGISTRO_ABATE", r.idRegistroAbate);
            // Zero rows means the record already has a badge, or the id matched nothing. The throw
            // undoes the lock and everything done before it.
            if (q.execSql() == 0)
                throw Error(QStringLiteral("A sequência de abate ") + texto(r.sequenciaAbate)
                    + QStringLiteral(" já foi confirmada em outra estação!"));

            const TDestino& d = r.destino;
            const QString motivo = texto(d.motivoDesclassCronologia).trimmed();
            // All five tests must hold. The check of the reason against the origin's rule is a
            // server query, and the && ordering makes it run last, only after the cheaper tests
            // pass.
            if (p_.ponto_desclass_cronologia == QLatin1String("CRO") && igual(d.exigenciaCronologia, 1)
                && !motivo.isEmpty()
                && foraDaCronologia(r.idade.faixaFinal, d.mesMinimoCronologia, d.mesMaximoCronologia, p_.tolerancia_mes)
                && ConsultasEstacao(conn_).motivoDesclassifica(motivo, texto(d.siglaDestinoAbate)))
                substituiAnomalia(conn_, r.idRegistroAbate, QStringLiteral("NE"), motivo, QStringLiteral("CRO"));

            // Printing needs both the label method and a callback; an empty std::function skips
            // it. A throw from imprime ends the transaction like any other failing step.
            if (p_.porEtiqueta() && imprime)
                imprime(r);
        });
    } catch (const GravacaoIncerta& e) {
        // Not known, the operator would confirm the record again and be
        // told another station had confirmed it: the transaction's own
        // outcome tells.
        Pendencia p;
        p.descricao = QStringLiteral("da sequência de abate %1").arg(texto(r.sequenciaAbate));
        p.achado = QStringLiteral("a sequência de abate %1 foi procurada depois e está confirmada nesta estação.")
                       .arg(texto(r.sequenciaAbate));
        p.ausente = QStringLiteral("a sequência de abate %1 foi procurada depois e não foi confirmada: pode ser "
                                   "confirmada de novo.")
                        .arg(texto(r.sequenciaAbate));
        // its label went out inside the transaction: made, nothing is left
        // to finish, whichever screen took it
        const Apuracao a = incerto_.apura(conn_, e, std::move(p));
        // If the confirmation was not made or is still unknown, its message is raised as an Error
        // and the caller's record stays untouched.
        if (!a.feita())
            throw Error(a.mensagem);
        // If it was found made, the record takes the written badge exactly as on a plain success,
        // and the finding's text goes back to the screen.
        registro = r;
        return a.mensagem;
    }
    registro = r;
    return {};
}

} // namespace pistagem::stations::pontocontrole2
