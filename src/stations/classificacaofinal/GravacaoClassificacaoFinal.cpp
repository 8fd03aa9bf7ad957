/*
 * Saves one band's classification of a carcass inside a single transaction. grava resets the
 * per-save state and sets the DIF flags. Inside kit::emTransacao it then checks the band sequence,
 * locks the row, runs cds_RegistroBeforePost, writes all noted changes in one UPDATE, inserts the
 * quality occurrences and rechecks the chamber. campo reads the record with pending changes taking
 * precedence over loaded values. Refusals are thrown as Recusa and returned as messages after the
 * transaction unwinds. A commit whose outcome is unknown is resolved through kit::DesfechoIncerto,
 * and any other exception becomes an error message in ResultadoGravacao.
 */
#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"

#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "stations/classificacaofinal/EnderecamentoClassificacao.h"
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/Transacao.h"

namespace pistagem::stations::classificacaofinal {

using namespace kit;

namespace {

// A row comes back only when the company uses band declassification and one of the record's bands
// is already classified. banda_classificada reads 'Banda A' when CLASSIFICADO = 1, otherwise
// 'Banda B'.
const QString kSqlValidaAlteracaoEspecie = QStringLiteral(
    "select r.id_especie, case when r.classificado = 1 then 'Banda A' else 'Banda B' end banda_classificada"
    " from vanto_pec.registro_abate r, vanto_pec.parametros p where r.codigo_empresa = p.codigo_empresa"
    " and p.utiliza_desclassificacao_banda = 1 and r.id_registro_abate = :id_registro_abate"
    " and ((r.classificado = 1) or (r.classificado_banda_b = 1))");

// The user and time come from the database session, not from the client.
const QString kSqlLogAuditoria = QStringLiteral("insert into VANTO.LOG_VANTO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
                                                " values (session_user, sysdate(), :form, :action, :log)");

// The band being saved must still be unclassified; the row stays locked
// until the save ends, so a second station saving the same band waits and
// then finds it classified. What another station may have written since
// the read (the weighing link, the other band's flag) is taken from here.
const QString kSqlBloqueiaRegistro = QStringLiteral(R"(
SELECT R.ID_CARCACA_PESAGEM, R.CLASSIFICADO, R.CLASSIFICADO_BANDA_B
  FROM VANTO_PEC.REGISTRO_ABATE R
 WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE
   AND (   (:BANDA = 'A' AND NVL(R.CLASSIFICADO, 0) = 0)
        OR (:BANDA = 'B' AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 0)
        OR (:BANDA = 'AB' AND NVL(R.CLASSIFICADO, 0) = 0 AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 0))
   FOR UPDATE)");

// The placements in one chamber wait for each other from the capacity
// check to the commit.
const QString kSqlBloqueiaCamara = QStringLiteral(
    "SELECT pg_advisory_xact_lock(7415, COALESCE((SELECT e.id_camara FROM vanto_mat.endereco_almoxarifado e"
    " WHERE e.id_endereco_almoxarifado = :id_endereco), -:id_endereco)::integer)");

// Returns the description of the address's chamber when its latest opening on a day other than the
// slaughter date is marked not released.
const QString kSqlValidaCamaraLiberada
    = QStringLiteral("SELECT c.descricao FROM vanto_mat.endereco_almoxarifado e"
                     " JOIN vanto_mat.camara c ON c.id_camara = e.id_camara"
                     " JOIN vanto_pec.historico_abertura_camara h ON h.id_camara = c.id_camara"
                     " WHERE e.id_endereco_almoxarifado = :id_endereco_almoxarifado AND h.liberada = 0"
                     " AND h.data_abate = (SELECT max(h2.data_abate) FROM vanto_pec.historico_abertura_camara h2"
                     "  WHERE h2.id_camara = c.id_camara AND h2.data_abate <> :DATA_ABATE) LIMIT 1");

// The other band placements of the day at the address (the band being
// placed left out) and the lowest-priority origin among their destinations;
// the count includes the placement being saved.
const QString kSqlBuscaMenorPrioridadeCamara = QStringLiteral(
    "WITH outros AS ("
    " SELECT COALESCE(r.procedencia_classfinal, r.procedencia_final, l.id_destino_abate) destino"
    "   FROM vanto_pec.registro_abate r JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate"
    "  WHERE r.data_abate = :DATA_ABATE AND r.id_endereco_almoxarifado = :id_endereco_almoxarifado"
    "    AND NOT (r.id_registro_abate = :id_registro_abate AND :banda IN ('A', 'AB'))"
    " UNION ALL"
    " SELECT COALESCE(r.procedencia_classfinal_b, r.procedencia_final_b, r.procedencia_final, l.id_destino_abate)"
    "   FROM vanto_pec.registro_abate r JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate"
    "  WHERE r.data_abate = :DATA_ABATE AND r.id_endereco_almoxarifado_b = :id_endereco_almoxarifado"
    "    AND NOT (r.id_registro_abate = :id_registro_abate AND :banda = 'B'))"
    " SELECT d.prioridade, d.sigla, d.descricao, d.id_destino_abate,"
    "        (SELECT count(*) FROM outros) + 1 qtde_registro_camara"
    "   FROM vanto_pec.destino_abate d"
    "  WHERE d.ativo = 1 AND d.tipo_destino = 'P' AND d.prioridade = (SELECT min(d2.prioridade) FROM outros o"
    "        JOIN vanto_pec.destino_abate d2 ON d2.id_destino_abate = o.destino)"
    "  ORDER BY d.id_destino_abate LIMIT 1");

// The downgraded destination of the address's chamber for the day and band, as the database
// function computes it.
const QString kSqlProcedenciaRebaixada = QStringLiteral(
    "SELECT d.descricao, d.prioridade, d.sigla, d.id_destino_abate FROM vanto_mat.endereco_almoxarifado e"
    " JOIN vanto_pec.destino_abate d ON d.id_destino_abate ="
    "  vanto_pec_pkg_historico_anomalia.procedencia_rebaixada_camara(e.id_camara, :DATA_ABATE, :banda)"
    " WHERE e.id_endereco_almoxarifado = :id_endereco_almoxarifado");

const QString kSqlDestinoOrigem
    = QStringLiteral("SELECT d.prioridade, d.sigla, d.descricao, d.id_destino_abate"
                     " FROM vanto_pec.destino_abate d WHERE d.id_destino_abate = :id_destino_abate");

const QString kSqlInsereOcorrencia = QStringLiteral(
    "INSERT INTO VANTO_PEC.REGISTRO_ABATE_OCORRENCIA (ID_REGISTRO_ABATE_OCORRENCIA, ID_REGISTRO_ABATE,"
    " ID_OCORRENCIA_QUALIDADE, BANDA) VALUES (nextval('VANTO_PEC.SQ_REGISTRO_ABATE_OCORRENCIA'), :ID_REGISTRO_ABATE,"
    " :ID_OCORRENCIA_QUALIDADE, :BANDA)");

// A null priority counts as 0, which the chamber check treats as having no priority of its own.
double prioridadeDe(const QVariant& v)
{
    return nulo(v) ? 0 : numero(v);
}

} // namespace

// A refusal decided inside the transaction: rolled back, then shown.
struct Recusa {
    // The refusal's message and its close flag are copied into ResultadoGravacao by grava.
    MensagemGravacao mensagem;
    bool fecha = false;
};

// A noted change takes precedence over the loaded value. Example: after altera("CLASSIFICADO_DIF",
// 1), campo returns 1 whatever was read.
QVariant GravacaoClassificacaoFinal::campo(const char* nome) const
{
    const QString c = QString::fromLatin1(nome);
    if (alteracoes_.contains(c))
        return alteracoes_.value(c);
    return d_.registro.value(c);
}

void GravacaoClassificacaoFinal::altera(const char* nome, const QVariant& valor)
{
    // Noting the same column again replaces the earlier value.
    alteracoes_.insert(QString::fromLatin1(nome), valor);
}

void GravacaoClassificacaoFinal::recusa(const MensagemGravacao& mensagem, bool fecha)
{
    throw Recusa { mensagem, fecha };
}

void GravacaoClassificacaoFinal::aborta(const QString& mensagem, bool fecha, int fonte, bool autoFecha)
{
    // A refusal built from plain text is always of type Aviso.
    recusa({ MensagemGravacao::Tipo::Aviso, mensagem, fonte, autoFecha }, fecha);
}

void GravacaoClassificacaoFinal::GravaLogAuditoria(
    const QString& cracha, const QString& idLote, const QString& idRegistro)
{
    try {
        if (!p_.logAuditoria)
            return;
        // Written on its own, never inside the save's transaction, so the row
        // stays whatever the save does.
        if (conn_.inTransaction())
            return;
        // Any failure of this insert is swallowed by the catch below.
        db::Query q(&conn_);
        q.setSql(kSqlLogAuditoria);
        q.param(QStringLiteral("form")).setAsString(QStringLiteral("F_ClassificacaoFinal"));
        q.param(QStringLiteral("action")).setAsString(QStringLiteral("UPDATE"));
        q.param(QStringLiteral("log"))
            .setAsString(QStringLiteral("ID_LOTE_ABATE:") + idLote + QStringLiteral("; ID_REGISTRO_ABATE:") + idRegistro
                + QStringLiteral("; Codigo de Barras:") + cracha);
        q.execSql();
    } catch (const std::exception&) {
        // the audit never stops a save
    }
}

std::optional<QString> GravacaoClassificacaoFinal::ValidaAlteracaoEspecie(
    const QVariant& idEspecie, const QVariant& idRegistro)
{
    db::Query q(&conn_);
    q.setSql(kSqlValidaAlteracaoEspecie);
    q.param(QStringLiteral("id_registro_abate")).setValue(idRegistro);
    q.open();
    // No row, meaning declassification is off, no band is classified or the record is missing, or
    // an unchanged species means the change is allowed.
    if (q.isEmpty() || igual(q.value(QStringLiteral("id_especie")), idEspecie))
        return std::nullopt;
    return QStringLiteral("Atenção a espécie não pode ser alterada porque a ")
        + texto(q.value(QStringLiteral("banda_classificada"))) + QStringLiteral(" já foi classificada.");
}

void GravacaoClassificacaoFinal::ValidaSequenciaBanda()
{
    // This check runs only in by-band mode with sequence validation switched on.
    if (!p_.porBanda || !p_.validaSequenciaBanda)
        return;
    const ListasClassificacaoFinal listas(conn_, d_.empresa, d_.dataAbate, d_.terminalDIF);
    std::optional<CarcacaClassificada> ultima;
    // The first classified carcass that is still unweighed is used as the last one. When there is
    // none, the last weighed carcass is used.
    const auto naoPesadas = listas.carcacasClassificadas();
    if (!naoPesadas.empty())
        ultima = naoPesadas.front();
    else
        ultima = listas.ultimaCarcacaPesada();
    const QString outraBanda
        = QStringLiteral("Atenção! É necessário ler a Etiqueta da banda \"A\" desta Sequência de Abate");
    // With no earlier carcass, a band B save is refused and any other band passes.
    if (!ultima) {
        if (d_.banda == QLatin1String("B"))
            throw Error(outraBanda);
        return;
    }
    // After a band A, any save of a different sequence is refused. Example: the last carcass is
    // sequence 120, band A, and reading 121 asks for sequence 120 band "B". After a band B, only a
    // B save is refused.
    if (ultima->banda == QLatin1String("A")) {
        if (difere(ultima->sequenciaAbate, campo("SEQUENCIA_ABATE")))
            throw Error(QStringLiteral("Atenção! É necessário ler a Etiqueta Sequência ")
                + texto(ultima->sequenciaAbate) + QStringLiteral(" Banda \"B\""));
    } else if (d_.banda == QLatin1String("B"))
        throw Error(outraBanda);
}

QString GravacaoClassificacaoFinal::camaraNaoLiberada(const DadosGravacao& dados)
{
    db::Query q(&conn_);
    q.setSql(kSqlValidaCamaraLiberada);
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(dados.endereco);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dados.dataAbate);
    q.open();
    // An empty string means the chamber is released.
    return q.isEmpty() ? QString() : texto(q.field(0).value());
}

VerificacaoCamara GravacaoClassificacaoFinal::verificaCamara(const DadosGravacao& dados)
{
    VerificacaoCamara v;
    const QVariant& idEndereco = dados.endereco;
    const auto valor = [&dados](const char* c) { return dados.registro.value(QString::fromLatin1(c)); };
    db::Query q(&conn_);
    // the carcass's own destination, as loaded
    const QVariant origem
        = dados.banda == QLatin1String("B") ? valor("PROCEDENCIA_CLASSFINAL_B") : valor("PROCEDENCIA_CLASSFINAL");
    q.setSql(kSqlDestinoOrigem);
    q.param(QStringLiteral("id_destino_abate")).setValue(nulo(origem) ? valor("ID_DESTINO_ABATE") : origem);
    q.open();
    // An unknown origin has priority 0 and empty texts.
    const double prioridadeOrigem = q.isEmpty() ? 0 : prioridadeDe(q.value(QStringLiteral("prioridade")));
    const QString siglaOrigem = q.isEmpty() ? QString() : texto(q.value(QStringLiteral("sigla")));
    const QString descricaoOrigem = q.isEmpty() ? QString() : texto(q.value(QStringLiteral("descricao")));
    const QVariant idOrigem = q.isEmpty() ? QVariant() : q.value(QStringLiteral("id_destino_abate"));

    q.setSql(kSqlProcedenciaRebaixada);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dados.dataAbate);
    q.param(QStringLiteral("banda")).setAsString(dados.banda);
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(idEndereco);
    q.open();
    double p1 = prioridadeOrigem;
    QString d1 = descricaoOrigem;
    // p1 is the chamber's downgraded destination when it has a nonzero priority, otherwise the
    // origin.
    if (!q.isEmpty() && prioridadeDe(q.value(QStringLiteral("prioridade"))) != 0) {
        p1 = prioridadeDe(q.value(QStringLiteral("prioridade")));
        d1 = texto(q.value(QStringLiteral("descricao")));
    }

    q.setSql(kSqlBuscaMenorPrioridadeCamara);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dados.dataAbate);
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(idEndereco);
    q.param(QStringLiteral("id_registro_abate")).setValue(valor("ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("banda")).setAsString(dados.banda);
    q.open();
    // If no other band is placed at the address that day (the count includes this save), the
    // result is empty and no question is asked.
    if (q.isEmpty() || q.value(QStringLiteral("qtde_registro_camara")).toLongLong() <= 1)
        return v;
    double p2 = prioridadeOrigem;
    QString d2 = descricaoOrigem, s = siglaOrigem;
    QVariant idS = idOrigem;
    // p2 is the lowest priority among the other placements. A priority of 0 keeps the origin
    // values.
    if (prioridadeDe(q.value(QStringLiteral("prioridade"))) != 0) {
        p2 = prioridadeDe(q.value(QStringLiteral("prioridade")));
        d2 = texto(q.value(QStringLiteral("descricao")));
        s = texto(q.value(QStringLiteral("sigla")));
        idS = q.value(QStringLiteral("id_destino_abate"));
    }
    // Worked example: origin 3 with no downgrade gives p1 = 3. Others at minimum 2 give p2 = 2 <
    // 3, so the first question is asked with priority 3 and the others' destination. With origin 2
    // and others 3, the second question is asked with priority 3 and the origin's destination.
    // Equal priorities ask nothing.
    if (p2 < p1) {
        v.pergunta = QStringLiteral("Produto não atende requisitos do destino definido para esta câmara ( ") + d2
            + QStringLiteral("  ). \rTodos os produtos endereçados nesta câmara serão desclassificados ( ") + d1
            + QStringLiteral(" ),\r deseja continuar?");
        v.prioridade = p1;
        v.siglaDestino = s;
        v.idDestino = idS;
    } else if (prioridadeOrigem < p2) {
        v.pergunta = QStringLiteral("Produto habilitado para ") + descricaoOrigem
            + QStringLiteral(
                ", não atende requisitos do destino para esta câmara \rEste produto será desclassificado ( ")
            + d1 + QStringLiteral(" ),  deseja continuar?");
        v.prioridade = p2;
        v.siglaDestino = siglaOrigem;
        v.idDestino = idOrigem;
    }
    return v;
}

// Returns false when the row is gone or the band is already classified. Otherwise the row stays
// locked until the transaction ends, and the three columns just read replace the loaded ones.
bool GravacaoClassificacaoFinal::bloqueiaRegistro()
{
    db::Query q(&conn_);
    q.setSql(kSqlBloqueiaRegistro);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("BANDA")).setAsString(d_.banda);
    q.open();
    if (q.isEmpty())
        return false;
    // Another station may have saved the other band since the read: its
    // weighing link and flags are the ones this save builds on.
    for (const char* c : { "ID_CARCACA_PESAGEM", "CLASSIFICADO", "CLASSIFICADO_BANDA_B" })
        d_.registro.insert(QString::fromLatin1(c), q.value(QString::fromLatin1(c)));
    return true;
}

void GravacaoClassificacaoFinal::bloqueiaEndereco(const QVariant& idEndereco)
{
    if (nulo(idEndereco))
        return;
    db::Query q(&conn_);
    q.setSql(kSqlBloqueiaCamara);
    // pg_advisory_xact_lock is released only at commit or rollback. The key is the chamber id, or
    // the negated address id when the address has no chamber. A null address takes no lock.
    q.param(QStringLiteral("id_endereco")).setAsInteger(inteiro(idEndereco));
    q.open();
}

void GravacaoClassificacaoFinal::aplicaRegistro()
{
    // With nothing noted, no UPDATE is issued.
    if (alteracoes_.isEmpty() && expressoes_.isEmpty())
        return;
    QStringList sets;
    // Each noted change becomes "COL = :COL". Expressions are pasted in as raw SQL text, with
    // nothing bound for them.
    for (auto it = alteracoes_.cbegin(); it != alteracoes_.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    for (auto it = expressoes_.cbegin(); it != expressoes_.cend(); ++it)
        sets << it.key() + QStringLiteral(" = ") + it.value();
    db::Query q(&conn_);
    q.setSql(QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ID_REGISTRO_ABATE = :CHAVE_REGISTRO"));
    for (auto it = alteracoes_.cbegin(); it != alteracoes_.cend(); ++it) {
        // Date-times and strings are bound with typed setters. Every other value is bound as is,
        // and a null becomes an empty QVariant.
        if (it.value().typeId() == QMetaType::QDateTime)
            q.param(it.key()).setAsDateTime(it.value().toDateTime());
        else if (it.value().typeId() == QMetaType::QString)
            q.param(it.key()).setAsString(it.value().toString());
        else
            q.param(it.key()).setValue(nulo(it.value()) ? QVariant() : it.value());
    }
    q.param(QStringLiteral("CHAVE_REGISTRO")).setValue(campo("ID_REGISTRO_ABATE"));
    // Any count other than exactly one updated row fails the save with kNaoEncontrado.
    if (q.execSql() != 1)
        throw Error(kNaoEncontrado);
}

void GravacaoClassificacaoFinal::gravaOcorrencias()
{
    // the quality occurrences of the carcass; one that cannot be stored
    // fails the save, and the noted list stays for the next attempt
    if (d_.ocorrencias.isEmpty())
        return;
    db::Query q(&conn_);
    q.setSql(kSqlInsereOcorrencia);
    for (const auto& o : d_.ocorrencias) {
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
        q.param(QStringLiteral("ID_OCORRENCIA_QUALIDADE")).setAsInteger(o.id);
        // An "AB" save keeps each occurrence's own band. An A or B save stamps its own band on
        // every occurrence.
        q.param(QStringLiteral("BANDA")).setAsString(d_.banda == QLatin1String("AB") ? o.banda : d_.banda);
        q.execSql();
    }
}

ResultadoGravacao GravacaoClassificacaoFinal::grava(
    const DadosGravacao& dados, kit::DesfechoIncerto* incerto, const QVariantMap& aposGravar)
{
    // Every call starts from fresh state, so the same object can save again after a refusal or an
    // error.
    d_ = dados;
    alteracoes_.clear();
    expressoes_.clear();
    r_ = {};
    endereco_ = d_.endereco;
    // DIF flags
    if (!d_.terminalDIF)
        altera("CLASSIFICADO_DIF", 0);
    else if (d_.banda == QLatin1String("B"))
        altera("CLASSIFICADO_DIF_BANDA_B", 1);
    else
        altera("CLASSIFICADO_DIF", 1);
    try {
        // The order matters. The lock comes before cds_RegistroBeforePost, so it builds on the
        // refreshed flags. The chamber is re-verified after the UPDATE and must equal the
        // verification the operator answered (d_.camara), or the save fails.
        kit::emTransacao(conn_, kEstacaoClassificacaoFinal, [&] {
            ValidaSequenciaBanda();
            if (!bloqueiaRegistro())
                aborta(kNaoEncontrado, true);
            cds_RegistroBeforePost();
            aplicaRegistro();
            gravaOcorrencias();
            if (d_.validaCamara) {
                if (!(verificaCamara(d_) == d_.camara))
                    throw Error(QStringLiteral("Atenção! A câmara recebeu outras carcaças durante a gravação. "
                                               "Grave novamente."));
                GravaAnomaliasMotivo(conn_, d_.motivos);
            }
            // A transaction that is no longer open at this point counts as a failure, not a save.
            if (!conn_.inTransaction())
                throw Error(QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita."));
        });
        // Set only after emTransacao returns normally.
        r_.gravado = true;
        r_.endereco = endereco_;
    } catch (const Recusa& recusada) {
        r_.mensagens << recusada.mensagem;
        r_.fechaRegistro = recusada.fecha;
    } catch (const kit::GravacaoIncerta& perda) {
        // Without a DesfechoIncerto the loss is passed to the caller.
        if (!incerto)
            throw;
        // What became of this save's own transaction: another station's
        // classification of the carcass is never taken for it.
        kit::Pendencia p;
        p.descricao
            = QStringLiteral("da carcaça de sequência %1, banda %2").arg(texto(campo("SEQUENCIA_ABATE")), d_.banda);
        p.achado = QStringLiteral("a carcaça foi procurada depois e está classificada (sequência %1, banda %2).")
                       .arg(texto(campo("SEQUENCIA_ABATE")), d_.banda);
        p.ausente = QStringLiteral("a carcaça foi procurada depois e não foi classificada: grave de novo.");
        p.dados = aposGravar;
        const kit::Apuracao a = incerto->apura(conn_, perda, std::move(p));
        // Three outcomes are possible. Saved counts as this save. Saved by another screen closes
        // the record with a message. Anything else is an error.
        if (a.desfecho == kit::Apuracao::Gravado) {
            r_.gravado = true;
            r_.endereco = endereco_;
            r_.apurado = a.mensagem;
        } else if (a.desfecho == kit::Apuracao::GravadoEmOutraTela) {
            // classified, and finished by the screen that took it: this one
            // is done with the carcass
            r_.fechaRegistro = true;
            r_.mensagens << MensagemGravacao { MensagemGravacao::Tipo::Grande, a.mensagem, 12 };
        } else {
            r_.erro = true;
            r_.mensagens << MensagemGravacao { MensagemGravacao::Tipo::Grande, a.mensagem, 12 };
        }
    } catch (const std::exception& e) {
        // A pistagem::Error gives its own message; any other exception gives what() decoded as
        // local 8-bit text.
        const auto* erro = dynamic_cast<const Error*>(&e);
        r_.erro = true;
        r_.mensagens << MensagemGravacao { MensagemGravacao::Tipo::Grande,
            erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12 };
    }
    return r_;
}

} // namespace pistagem::stations::classificacaofinal
