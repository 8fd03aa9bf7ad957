/*
 * Stores a confirmed corral reading. `grava` works on a copy of the screen's record and runs one
 * transaction through `kit::emTransacao`. Inside it, it takes the date's lock, checks the lot and
 * any earlier reading again with `ConsultasCurral`, and takes the sequence from
 * `calculaSequenciaCurral` and the result from `resultadoConfirmado`. It then inserts the reading
 * and one row per finding from `motivosConfirmados`. The copy goes back to the caller only once
 * the reading is known to be stored. A lost COMMIT answer goes to the `DesfechoIncerto` with the
 * pending description from `leituraPendente`; any other `Error` becomes warning text.
 */
#include "stations/pontocurral/ConfirmacaoCurral.h"

#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "stations/kit/LoteAbate.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/SequenciaAbate.h"
#include "stations/kit/Transacao.h"
#include "stations/pontocurral/ConsultasCurral.h"
#include "stations/pontocurral/LeituraCurral.h"

#include <QDateTime>

namespace pistagem::stations::pontocurral {

using kit::nulo;

namespace {

// The query is opened only to take the lock; its result row is never read.
const QString kSqlBloqueia = QStringLiteral("SELECT vanto_pec_pkg_registro_curral.bloqueia_leitura_dia(:DATA_LEITURA)");

// The id comes from the sequence and the user from SESSION_USER, and RETURNING hands the new id
// back on the same query, so no second look-up is needed.
const QString kSqlInsere = QStringLiteral(
    "INSERT /*PRG#8482*/ INTO VANTO_PEC.REGISTRO_CURRAL\n"
    "  (ID_REGISTRO_CURRAL, ID_LOTE_ABATE, ID_DIA, NUMERO_BRINCO, DATA_LEITURA, USUARIO_LEITURA, SEXO, ID_IDADE,\n"
    "   ID_RACA, IDADE_MESES, RESULTADO_CLASSIFICACAO, SEQUENCIA)\n"
    "VALUES (nextval('vanto_pec.sq_registro_curral'), :ID_LOTE_ABATE, :ID_DIA, :NUMERO_BRINCO, :DATA_LEITURA,\n"
    "        SESSION_USER, :SEXO, :ID_IDADE, :ID_RACA, :IDADE_MESES, :RESULTADO_CLASSIFICACAO, :SEQUENCIA)\n"
    "RETURNING ID_REGISTRO_CURRAL, USUARIO_LEITURA");

// The findings in their order, one row each.
const QString kSqlAnomalias = QStringLiteral(
    "INSERT INTO VANTO_PEC.HISTORICO_ANOMALIA_CURRAL\n"
    "  (ID_HISTORICO_ANOMALIA_CURRAL, ID_REGISTRO_CURRAL, RESULTADO_CLASSIFICACAO, MOTIVO_DESCLASSIFICACAO)\n"
    "SELECT nextval('vanto_pec.sq_historico_anomalia_curral'), :ID_REGISTRO_CURRAL, :RESULTADO_CLASSIFICACAO, "
    "M.MOTIVO\n"
    "  FROM unnest(CAST(:MOTIVOS AS varchar[])) WITH ORDINALITY M(MOTIVO, ORDEM)\n"
    " ORDER BY M.ORDEM");

// A reading whose answer to COMMIT was lost: the animal, the texts of what
// may be found, and the animal as the screen names it when another one is
// on screen by the time the reading is found made.
kit::Pendencia leituraPendente(const TRegistroCurral& r)
{
    kit::Pendencia p;
    p.descricao = QStringLiteral("da leitura do animal %1").arg(kit::texto(r.numeroBrinco));
    p.achado = QStringLiteral("a leitura foi procurada depois e está gravada na sequência %1.")
                   .arg(kit::texto(r.sequenciaCurral));
    p.ausente = QStringLiteral("a leitura foi procurada depois e não foi gravada: o animal pode ser confirmado de "
                               "novo.");
    // The pairs kept with the pending outcome, all as text: ear tag, lot number and reading
    // sequence.
    p.dados = { { QStringLiteral("brinco"), kit::texto(r.numeroBrinco) },
        { QStringLiteral("lote"), kit::texto(r.numeroLoteAbate) },
        { QStringLiteral("sequencia"), kit::texto(r.sequenciaCurral) } };
    return p;
}

} // namespace

// With no `incerto`, the reference binds to `proprio_`, named by `kEstacaoCurral`. This works only
// because `proprio_` is declared before `incerto_` and so is constructed first; swapping the two
// members would bind to an object not yet built.
ConfirmacaoCurral::ConfirmacaoCurral(
    db::Connection& conexao, const TParametrosCurral& parametros, kit::DesfechoIncerto* incerto)
    : conn_(conexao)
    , p_(parametros)
    , proprio_(kEstacaoCurral)
    , incerto_(incerto ? *incerto : proprio_)
{
}

// Both the per-company and the lot-block switches follow BUSCAR_SEQ_PISTAGEM, and the readings
// counted come from `kit::kLeiturasCurral`. The method is static so the screen's preview can ask
// for the sequence without a confirmation object.
qint64 ConfirmacaoCurral::calculaSequenciaCurral(
    db::Connection& conexao, const TParametrosCurral& parametros, const QDate& dataLeitura, const QVariant& idLoteAbate)
{
    kit::RegraSequencia regra;
    regra.empresa = parametros.defaultCompany;
    regra.porEmpresa = regra.porBlocoDoLote = parametros.buscaSequenciaPistagem;
    regra.fonte = kit::kLeiturasCurral;
    return kit::proximaSequenciaAbate(conexao, regra, dataLeitura, idLoteAbate);
}

ResultadoConfirmacao ConfirmacaoCurral::grava(TRegistroCurral& registro, const QDate& dataLeitura)
{
    ResultadoConfirmacao res;
    TRegistroCurral r = registro; // the screen keeps its animal until the commit
    try {
        // The lambda captures `r` and `res` by reference, so the sequence, result, id and any
        // refusal it sets outlive it; anything it throws reaches the catch blocks below.
        kit::emTransacao(conn_, incerto_.estacao(), [&] {
            // 1. the date's lock, then what the read checked, again: another
            // station may have read the animal or the lot's last head since.
            db::Query q(&conn_);
            q.setSql(kSqlBloqueia);
            q.param(QStringLiteral("DATA_LEITURA")).setValue(dataLeitura);
            q.open();
            const ConsultasCurral consultas(conn_);
            const auto lote = consultas.lote(r.idLoteAbate);
            // A lot that is gone, or whose readings are no longer fewer than its heads, refuses
            // the reading: 30 heads with 29 readings passes, with 30 it is refused. The ear-tag
            // check passes whether the tag is one of the lot's special values, since those may be
            // read again.
            if (!lote || !kit::menor(lote->quantidadeCabecasAbatidas, lote->quantidadeCabecas))
                res.mensagem = QStringLiteral("Lote Esgotado !");
            else if (consultas.jaLido(dataLeitura, r.DIA.idDIA, kit::texto(r.numeroBrinco),
                         kit::carregaSiglasPistagem(conn_, r.idLoteAbate).especial(kit::texto(r.numeroBrinco))))
                res.mensagem = QStringLiteral("Brinco já foi lido");
            if (!res.mensagem.isEmpty()) {
                conn_.rollback(); // stores nothing, and emTransacao has nothing to commit
                return;
            }

            // 2. sequence and result
            r.sequenciaCurral = calculaSequenciaCurral(conn_, p_, dataLeitura, r.idLoteAbate);
            // Any sex, age or breed finding turns the result into "NC"; otherwise the result the
            // read left stays.
            r.resultadoClassificacao = resultadoConfirmado(r.anomalias, kit::texto(r.resultadoClassificacao));

            // 3. the reading
            q.setSql(kSqlInsere);
            // Values null by `kit::nulo` are bound as an invalid QVariant, so the column gets SQL
            // NULL. `DATA_LEITURA` is bound directly below because it is the QDate argument, not a
            // record field.
            auto set = [&q](const char* nome, const QVariant& v) {
                q.param(QString::fromLatin1(nome)).setValue(nulo(v) ? QVariant() : v);
            };
            set("ID_LOTE_ABATE", r.idLoteAbate);
            set("ID_DIA", r.DIA.idDIA);
            set("NUMERO_BRINCO", r.numeroBrinco);
            q.param(QStringLiteral("DATA_LEITURA")).setValue(dataLeitura);
            set("SEXO", r.sexo);
            set("ID_IDADE", r.idade.idFaixa);
            set("ID_RACA", r.raca.idRaca);
            set("IDADE_MESES", r.idade.meses);
            set("RESULTADO_CLASSIFICACAO", r.resultadoClassificacao);
            set("SEQUENCIA", r.sequenciaCurral);
            q.open();
            // This id becomes the key of every finding row, so it must be read before step 4.
            r.idRegistroCurral = q.value(QStringLiteral("ID_REGISTRO_CURRAL"));

            // 4. the findings
            const QStringList motivos = motivosConfirmados(r.anomalias);
            // With no findings no statement runs. The list order (D.I.A., sex, age, breed) is the
            // ORDINALITY order of the inserted rows.
            if (!motivos.isEmpty()) {
                q.setSql(kSqlAnomalias);
                q.param(QStringLiteral("ID_REGISTRO_CURRAL")).setValue(r.idRegistroCurral);
                q.param(QStringLiteral("RESULTADO_CLASSIFICACAO")).setValue(r.resultadoClassificacao);
                // The whole list is bound as one array, and unnest turns it into rows: two reasons
                // give two rows sharing the reading's id and result.
                q.param(QStringLiteral("MOTIVOS")).setValue(motivos);
                q.execSql();
            }

            // A lost connection has already ended the transaction: nothing of
            // it may be reported as stored.
            if (!conn_.inTransaction())
                throw Error(QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita."));
        });
        // A refusal returns here, before the copy is written back, so the screen keeps its record
        // and `gravado` stays false.
        if (!res.mensagem.isEmpty())
            return res;
        registro = r;
        res.gravado = true;
        return res;
    } catch (const kit::GravacaoIncerta& e) {
        // made, the reading has nothing left to finish, whichever screen
        // took it
        const kit::Apuracao a = incerto_.apura(conn_, e, leituraPendente(r));
        if (a.feita()) {
            registro = r;
            res.gravado = true;
            res.observacao = a.mensagem;
        } else {
            res.advertencia = QStringLiteral("Problemas ao salvar dados.\r") + a.mensagem;
            // Only an outcome still unknown sets `desconhecido`; any other not-made outcome means
            // nothing was stored.
            res.desconhecido = a.desfecho == kit::Apuracao::Desconhecido;
        }
        return res;
    } catch (const Error& e) {
        // Every other `Error`, including the lost-connection one thrown inside the transaction,
        // becomes the warning text, and `registro` is left untouched.
        res.advertencia = QStringLiteral("Problemas ao salvar dados.\r") + e.message();
        return res;
    }
}

} // namespace pistagem::stations::pontocurral
