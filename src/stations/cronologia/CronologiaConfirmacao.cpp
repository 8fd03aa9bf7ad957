/*
 * Writes a chronology confirmation as one transaction run by emTransacao. It locks the record's
 * row, updates its band, control-point-1 band, point, time, user and species, then removes and
 * rewrites the age and chronology findings that the record's evaluated anomalies call for. A
 * GravacaoIncerta escaping the transaction goes to the shared DesfechoIncerto, whose verdict
 * becomes either a returned message or an Error.
 */
#include "stations/cronologia/CronologiaConfirmacao.h"

#include "platform/base/Error.h"
#include "platform/db/Query.h"
#include "stations/cronologia/RegrasCronologia.h"
#include "stations/kit/HistoricoAnomalia.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/Transacao.h"

namespace pistagem::stations::cronologia {

using namespace kit;

namespace {

// FOR UPDATE holds the row until the transaction ends and returns the band it had before this
// write, which is compared later to tell whether the band changed.
const QString kBloqueia = QStringLiteral(
    "SELECT ID_IDADE FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE FOR UPDATE");

// NVL keeps ID_IDADE_PONTO1 once it is set. On the first confirmation it takes the old ID_IDADE,
// because SET expressions read the row as it was before the update. A null :ID_ESPECIE leaves the
// stored species.
const QString kAtualiza = QStringLiteral(
    "UPDATE VANTO_PEC.REGISTRO_ABATE\n"
    "   SET ID_IDADE = :ID_IDADE, ID_IDADE_PONTO1 = NVL(ID_IDADE_PONTO1, ID_IDADE),\n"
    "       ULTIMO_PONTO_ATUALIZADO = 'CRO', DATA_CRONOLOGIA = SYSDATE(), USUARIO_CRONOLOGIA = :USUARIO,\n"
    "       ID_ESPECIE = NVL(:ID_ESPECIE, ID_ESPECIE)\n"
    " WHERE ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE");

// Rows with no PONTO_CONTROLE count as 'CRO'. Only reasons of active origins that require a
// chronology are deleted, so findings written by other points remain.
const QString kExcluiCronologia = QStringLiteral(
    "DELETE FROM VANTO_PEC.HISTORICO_ANOMALIA H\n"
    " WHERE H.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE AND NVL(H.PONTO_CONTROLE, 'CRO') = 'CRO'\n"
    "   AND H.MOTIVO_DESCLASSIFICACAO IN (SELECT D.MOTIVO_DESCLASS_CRONOLOGIA FROM VANTO_PEC.DESTINO_ABATE D\n"
    "                                      WHERE D.ATIVO = 1 AND D.EXIGENCIA_CRONOLOGIA = 1\n"
    "                                        AND D.MOTIVO_DESCLASS_CRONOLOGIA IS NOT NULL)");

} // namespace

QString CronologiaConfirmacao::grava(const TRegistroAbate& r, const QString& motivoCronologia, const QString& usuario)
{
    const QString ne = QStringLiteral("NE"), cro = QStringLiteral("CRO");
    try {
        emTransacao(conn_, incerto_.estacao(), [&] {
            db::Query q(&conn_);
            q.setSql(kBloqueia);
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(r.idRegistroAbate);
            q.open();
            // Zero rows means the id no longer exists; the throw leaves the lambda before any
            // write.
            if (q.isEmpty())
                throw Error(QStringLiteral("Registro de abate não encontrado!"));
            const QVariant idadeAnterior = q.value(QStringLiteral("ID_IDADE"));

            q.setSql(kAtualiza);
            // Anything nulo treats as null is bound as a plain null QVariant.
            q.param(QStringLiteral("ID_IDADE")).setValue(nulo(r.idade.idFaixa) ? QVariant() : r.idade.idFaixa);
            q.param(QStringLiteral("USUARIO")).setAsString(usuario);
            q.param(QStringLiteral("ID_ESPECIE"))
                .setValue(nulo(r.especie.idEspecieGado) ? QVariant() : r.especie.idEspecieGado);
            q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(r.idRegistroAbate);
            q.execSql();

            // The old age finding is deleted first, so a repeated confirmation leaves at most one,
            // and it is written again only when the evaluation disqualified.
            if (!nulo(r.DIA.idDIA)) {
                excluiAnomalia(conn_, r.idRegistroAbate, kIdadeDia);
                if (r.anomalias.idade.desclassificado)
                    substituiAnomalia(conn_, r.idRegistroAbate, ne, kIdadeDia, cro);
            }
            // difere compares the new band with the locked row's band. Only a change drops the
            // earlier chronology rows, which the next step may write again.
            if (difere(r.idade.idFaixa, idadeAnterior)) {
                q.setSql(kExcluiCronologia);
                q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(r.idRegistroAbate);
                q.execSql();
            }
            const TAnomaliaItem& c = r.anomalias.cronologia;
            // Written only when the origin's rule checks chronology, the band fell outside it, and
            // a reason was resolved; an empty reason skips it.
            if (c.validar && c.desclassificado && !motivoCronologia.isEmpty())
                substituiAnomalia(conn_, r.idRegistroAbate, ne, motivoCronologia, cro);
        });
    } catch (const GravacaoIncerta& e) {
        // The texts describe this record to the look-up: one for a record found confirmed, one for
        // a record not found.
        Pendencia p;
        p.descricao = QStringLiteral("do registro de sequência %1").arg(texto(r.sequenciaAbate));
        p.achado = QStringLiteral("o registro foi procurado depois e está confirmado com a idade %1.")
                       .arg(texto(r.idade.codigoFaixa));
        p.ausente
            = QStringLiteral("o registro foi procurado depois e não foi confirmado: pode ser confirmado de novo.");
        // made, it has nothing left to finish, whichever screen took it
        const Apuracao a = incerto_.apura(conn_, e, std::move(p));
        // When feita() is false the look-up's message is raised as an Error.
        if (!a.feita())
            throw Error(a.mensagem);
        return a.mensagem;
    }
    // Empty on a normal commit, which the caller reads as nothing to report.
    return {};
}

} // namespace pistagem::stations::cronologia
