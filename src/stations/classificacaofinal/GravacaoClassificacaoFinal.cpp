#include "stations/classificacaofinal/GravacaoClassificacaoFinal.h"

#include "common/U_VANTO7.h"
#include "platform/base/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "shell/TGlobal_Library.h"
#include "stations/classificacaofinal/ListasClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinal.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalMotivo.h"
#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/LeituraCarcaca.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/PainelOcorrencias.h"
#include "stations/kit/Transacao.h"

#include <QCheckBox>
#include <QLineEdit>

namespace pistagem::stations::classificacaofinal {

using namespace kit;

namespace {

const QString kNaoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");

const QString kSqlValidaAlteracaoEspecie = QStringLiteral(
    "select r.id_especie, case when r.classificado = 1 then 'Banda A' else 'Banda B' end banda_classificada"
    " from vanto_pec.registro_abate r, vanto_pec.parametros p where r.codigo_empresa = p.codigo_empresa"
    " and p.utiliza_desclassificacao_banda = 1 and r.id_registro_abate = :id_registro_abate"
    " and ((r.classificado = 1) or (r.classificado_banda_b = 1))");

const QString kSqlLogAuditoria = QStringLiteral("insert into VANTO.LOG_VANTO (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
                                                " values (session_user, sysdate(), :form, :action, :log)");

// The band being saved must still be unclassified; the row stays locked
// until the save ends, so a second station saving the same band waits and
// then finds it classified.
const QString kSqlBloqueiaRegistro = QStringLiteral(
    "SELECT R.ID_REGISTRO_ABATE FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.ID_REGISTRO_ABATE = :ID_REGISTRO_ABATE"
    " AND ((:BANDA = 'A' AND NVL(R.CLASSIFICADO, 0) = 0) OR (:BANDA = 'B' AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 0)"
    " OR (:BANDA = 'AB' AND NVL(R.CLASSIFICADO, 0) = 0 AND NVL(R.CLASSIFICADO_BANDA_B, 0) = 0)) FOR UPDATE");

// The placements in one chamber wait for each other from the capacity
// check to the commit.
const QString kSqlBloqueiaCamara = QStringLiteral(
    "SELECT pg_advisory_xact_lock(7415, COALESCE((SELECT e.id_camara FROM vanto_mat.endereco_almoxarifado e"
    " WHERE e.id_endereco_almoxarifado = :id_endereco), -:id_endereco)::integer)");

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

qint64 inteiroOuZero(const QVariant& v)
{
    return nulo(v) ? 0 : inteiro(v);
}

double prioridadeDe(const QVariant& v)
{
    return nulo(v) ? 0 : numero(v);
}

} // namespace

GravacaoClassificacaoFinal::GravacaoClassificacaoFinal(TF_ClassificacaoFinal& tela)
    : f_(tela)
    , conn_(shell::mainConnection())
{
}

void GravacaoClassificacaoFinal::grava(TF_ClassificacaoFinal& tela)
{
    GravacaoClassificacaoFinal(tela).B_GravaClick();
}

QVariant GravacaoClassificacaoFinal::campo(const char* nome) const
{
    const QString c = QString::fromLatin1(nome);
    if (alteracoes_.contains(c))
        return alteracoes_.value(c);
    return f_.registro().campos.value(c);
}

void GravacaoClassificacaoFinal::altera(const char* nome, const QVariant& valor)
{
    alteracoes_.insert(QString::fromLatin1(nome), valor);
}

void GravacaoClassificacaoFinal::aborta(const QString& mensagem, bool fecha, int fonte, bool autoFecha)
{
    f_.Aviso(mensagem, fonte, autoFecha);
    if (fecha)
        f_.registro().limpa();
    throw Abort();
}

void GravacaoClassificacaoFinal::GravaLogAuditoria(
    const QString& cracha, const QString& idLote, const QString& /*tipo*/, const QString& idRegistro)
{
    try {
        if (!igual(common::RetornaConfiguracao(QStringLiteral("ativa_log_auditoria")), 0))
            return;
        // Written on its own, never inside the save's transaction, so the row
        // stays whatever the save does.
        if (conn_.inTransaction())
            return;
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

bool GravacaoClassificacaoFinal::ValidaAlteracaoEspecie(const QVariant& idEspecie, const QVariant& idRegistro)
{
    db::Query q(&conn_);
    q.setSql(kSqlValidaAlteracaoEspecie);
    q.param(QStringLiteral("id_registro_abate")).setValue(idRegistro);
    q.open();
    if (q.isEmpty() || igual(q.value(QStringLiteral("id_especie")), idEspecie))
        return true;
    f_.Aviso(QStringLiteral("Atenção a espécie não pode ser alterada porque a ")
            + texto(q.value(QStringLiteral("banda_classificada"))) + QStringLiteral(" já foi classificada."),
        12);
    return false;
}

void GravacaoClassificacaoFinal::ValidaSequenciaBanda()
{
    if (!f_.parametros().ligado("UTILIZA_DESCLASSIFICACAO_BANDA")
        || !f_.parametros().ligado("VALIDA_CLASSIF_FINAL_BANDA"))
        return;
    const ListasClassificacaoFinal listas(conn_, f_.empresa(), f_.dataAbate(), f_.VerificaTerminalDIF());
    std::optional<CarcacaClassificada> ultima;
    const auto naoPesadas = listas.carcacasClassificadas();
    if (!naoPesadas.empty())
        ultima = naoPesadas.front();
    else
        ultima = listas.ultimaCarcacaPesada();
    const QString outraBanda
        = QStringLiteral("Atenção! É necessário ler a Etiqueta da banda \"A\" desta Sequência de Abate");
    if (!ultima) {
        if (banda_ == QLatin1String("B"))
            throw Error(outraBanda);
        return;
    }
    if (ultima->banda == QLatin1String("A")) {
        if (difere(ultima->sequenciaAbate, campo("SEQUENCIA_ABATE")))
            throw Error(QStringLiteral("Atenção! É necessário ler a Etiqueta Sequência ")
                + texto(ultima->sequenciaAbate) + QStringLiteral(" Banda \"B\""));
    } else if (banda_ == QLatin1String("B"))
        throw Error(outraBanda);
}

GravacaoClassificacaoFinal::VerificacaoCamara GravacaoClassificacaoFinal::verificaCamara(const QVariant& idEndereco)
{
    VerificacaoCamara v;
    db::Query q(&conn_);
    // the carcass's own destination, as loaded
    const QVariant origem
        = banda_ == QLatin1String("B") ? campo("PROCEDENCIA_CLASSFINAL_B") : campo("PROCEDENCIA_CLASSFINAL");
    q.setSql(kSqlDestinoOrigem);
    q.param(QStringLiteral("id_destino_abate")).setValue(nulo(origem) ? campo("ID_DESTINO_ABATE") : origem);
    q.open();
    const double prioridadeOrigem = q.isEmpty() ? 0 : prioridadeDe(q.value(QStringLiteral("prioridade")));
    const QString siglaOrigem = q.isEmpty() ? QString() : texto(q.value(QStringLiteral("sigla")));
    const QString descricaoOrigem = q.isEmpty() ? QString() : texto(q.value(QStringLiteral("descricao")));
    const QVariant idOrigem = q.isEmpty() ? QVariant() : q.value(QStringLiteral("id_destino_abate"));

    q.setSql(kSqlProcedenciaRebaixada);
    q.param(QStringLiteral("DATA_ABATE")).setValue(f_.dataAbate());
    q.param(QStringLiteral("banda")).setAsString(banda_);
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(idEndereco);
    q.open();
    double p1 = prioridadeOrigem;
    QString d1 = descricaoOrigem;
    if (!q.isEmpty() && prioridadeDe(q.value(QStringLiteral("prioridade"))) != 0) {
        p1 = prioridadeDe(q.value(QStringLiteral("prioridade")));
        d1 = texto(q.value(QStringLiteral("descricao")));
    }

    q.setSql(kSqlBuscaMenorPrioridadeCamara);
    q.param(QStringLiteral("DATA_ABATE")).setValue(f_.dataAbate());
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(idEndereco);
    q.param(QStringLiteral("id_registro_abate")).setValue(campo("ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("banda")).setAsString(banda_);
    q.open();
    if (q.isEmpty() || q.value(QStringLiteral("qtde_registro_camara")).toLongLong() <= 1)
        return v;
    double p2 = prioridadeOrigem;
    QString d2 = descricaoOrigem, s = siglaOrigem;
    QVariant idS = idOrigem;
    if (prioridadeDe(q.value(QStringLiteral("prioridade"))) != 0) {
        p2 = prioridadeDe(q.value(QStringLiteral("prioridade")));
        d2 = texto(q.value(QStringLiteral("descricao")));
        s = texto(q.value(QStringLiteral("sigla")));
        idS = q.value(QStringLiteral("id_destino_abate"));
    }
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

bool GravacaoClassificacaoFinal::bloqueiaRegistro()
{
    db::Query q(&conn_);
    q.setSql(kSqlBloqueiaRegistro);
    q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
    q.param(QStringLiteral("BANDA")).setAsString(banda_);
    q.open();
    return !q.isEmpty();
}

void GravacaoClassificacaoFinal::bloqueiaEndereco(const QVariant& idEndereco)
{
    if (nulo(idEndereco))
        return;
    db::Query q(&conn_);
    q.setSql(kSqlBloqueiaCamara);
    q.param(QStringLiteral("id_endereco")).setAsInteger(inteiro(idEndereco));
    q.open();
}

void GravacaoClassificacaoFinal::aplicaRegistro()
{
    if (alteracoes_.isEmpty())
        return;
    QStringList sets;
    for (auto it = alteracoes_.cbegin(); it != alteracoes_.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    db::Query q(&conn_);
    q.setSql(QStringLiteral("UPDATE VANTO_PEC.REGISTRO_ABATE SET ") + sets.join(QStringLiteral(", "))
        + QStringLiteral(" WHERE ID_REGISTRO_ABATE = :CHAVE_REGISTRO"));
    for (auto it = alteracoes_.cbegin(); it != alteracoes_.cend(); ++it) {
        if (it.value().typeId() == QMetaType::QDateTime)
            q.param(it.key()).setAsDateTime(it.value().toDateTime());
        else if (it.value().typeId() == QMetaType::QString)
            q.param(it.key()).setAsString(it.value().toString());
        else
            q.param(it.key()).setValue(nulo(it.value()) ? QVariant() : it.value());
    }
    q.param(QStringLiteral("CHAVE_REGISTRO")).setValue(campo("ID_REGISTRO_ABATE"));
    if (q.execSql() != 1)
        throw Error(kNaoEncontrado);
}

void GravacaoClassificacaoFinal::cds_RegistroAfterApplyUpdates()
{
    // the quality occurrences of the carcass; one that cannot be stored
    // fails the save, and the noted list stays for the next attempt
    if (!f_.ocorrencias()->isVisibleTo(&f_))
        return;
    db::Query q(&conn_);
    q.setSql(kSqlInsereOcorrencia);
    for (const auto& o : f_.ocorrencias()->ocorrencias()) {
        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(campo("ID_REGISTRO_ABATE"));
        q.param(QStringLiteral("ID_OCORRENCIA_QUALIDADE")).setAsInteger(o.id);
        q.param(QStringLiteral("BANDA")).setAsString(banda_ == QLatin1String("AB") ? o.banda : banda_);
        q.execSql();
    }
}

void GravacaoClassificacaoFinal::B_GravaClick()
{
    TF_ClassificacaoFinal& f = f_;
    RegistroClassificacao& r = f.registro();
    f.vErro = false;
    const QString lido = f.EditCracha->text().trimmed();
    // 1. a text to save, or a loaded record still unclassified
    if (lido.isEmpty() && !(r.ativo && inteiroOuZero(r.valor("CLASSIFICADO")) == 0))
        return;
    // 2. the band
    const std::optional<EtiquetaCarcaca> etiqueta = f.modoCracha() ? std::nullopt : interpretaEtiquetaCarcaca(lido);
    banda_ = etiqueta ? etiqueta->banda : QStringLiteral("AB");
    const bool porBanda = f.parametros().ligado("UTILIZA_DESCLASSIFICACAO_BANDA");
    const auto auditoria = [&] {
        GravaLogAuditoria(
            lido, texto(r.valor("ID_LOTE_ABATE")), QStringLiteral("0"), texto(r.valor("ID_REGISTRO_ABATE")));
    };
    const auto focaCracha = [&](bool esvazia) {
        if (esvazia)
            f.EditCracha->clear();
        if (f.EditCracha->isEnabled())
            f.EditCracha->setFocus();
    };
    // 3.-4. the band letter the company's mode asks for
    if (porBanda && banda_ == QLatin1String("AB")) {
        auditoria();
        f.Aviso(QStringLiteral("É necessário que a ultima posição(13) do código de barras seja A ou B da banda! "), 12,
            false);
        focaCracha(false);
        return;
    }
    if (!porBanda && banda_ != QLatin1String("AB")) {
        auditoria();
        f.Aviso(QStringLiteral("Código de Barras Inválido!"), 0, false);
        focaCracha(false);
        return;
    }
    // 5. F9 before a completed read: the record is looked up again by the
    // whole badge or the label's sequence
    if (!r.emEdicao) {
        const QString chave = etiqueta ? etiqueta->sequencia : lido;
        if (!f.carregaRegistro(chave, banda_)) {
            f.Aviso(kNaoEncontrado);
            focaCracha(true);
            return;
        }
    }
    f.vBanda = banda_;
    // 6. audit
    auditoria();
    // 7.-8. badge key and label date
    if (etiqueta) {
        f.vCracha = etiqueta->sequencia;
        if (!etiqueta->data.isValid()) {
            f.ExibeMensagemGrande(QStringLiteral("Data inválida"), 18);
            return;
        }
        if (etiqueta->data != f.dataAbate()) {
            f.Aviso(QStringLiteral("Data Etiqueta Inválida :") + etiqueta->dataTexto);
            focaCracha(true);
            return;
        }
    } else
        f.vCracha = lido.isEmpty() ? texto(r.valor("CRACHA")) : lido;
    // 9. automatic quality taken from the stored classifications
    if (f.parametros().ligado("UTILIZA_CLASS_AUTO_CARCACA")) {
        const bool bandaB = banda_ == QLatin1String("B");
        if (inteiroOuZero(r.valor(bandaB ? "ID_CLASSIFICACAO_AUTO_B" : "ID_CLASSIFICACAO_AUTO")) == 0) {
            f.Aviso(bandaB ? QStringLiteral("Classificação automática da banda B não informada !")
                           : QStringLiteral("Classificação automática da banda A não informada !"),
                15, false);
            return;
        }
    }
    // 10. DIF flags
    if (!f.VerificaTerminalDIF())
        altera("CLASSIFICADO_DIF", 0);
    else if (banda_ == QLatin1String("B"))
        altera("CLASSIFICADO_DIF_BANDA_B", 1);
    else
        altera("CLASSIFICADO_DIF", 1);
    // 11. the storage address's checks (the picker's own id)
    const QVariant endereco = f.DBEditEnderecamento->text().isEmpty() ? QVariant() : f.DBLookupComboBox5->chave();
    if (!nulo(endereco)) {
        if (!f.F_ValidaEnderecamentoBloqueado(endereco))
            return;
        const QVariant especie = f.DBLookupComboBox1->chave();
        if (!nulo(especie)) {
            if (f.parametros().ligado("UTILIZA_END_CLASS_FINAL") && !f.ValidaCapacidadeEndereco(endereco))
                return;
            if (!f.F_ValidaEndereco(especie, endereco))
                return;
        }
    }
    // 12. species of a band already classified
    if (f.PermiteInformarGenero() && f.parametros().ligado("CONFIRMAR_GENERO_CLAS_FINAL")
        && !ValidaAlteracaoEspecie(f.DBLookupComboBox1->chave(), r.valor("ID_REGISTRO_ABATE"))) {
        f.vConfirmaTransacao = false;
        return;
    }

    // The chamber of another destination is asked about, and the reasons
    // named, before the transaction: nothing waits for the operator with
    // rows locked. The same check runs again inside it.
    const bool validaCamara
        = f.parametros().ligado("VALIDA_DESTINO_CAMARA") && f.pnlEnderecamento->isVisible() && !nulo(endereco);
    VerificacaoCamara camara;
    QList<AnomaliaMotivo> motivos;
    bool confirmado = true;
    if (validaCamara) {
        db::Query q(&conn_);
        q.setSql(kSqlValidaCamaraLiberada);
        q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(endereco);
        q.param(QStringLiteral("DATA_ABATE")).setValue(f.dataAbate());
        q.open();
        if (!q.isEmpty())
            f.Aviso(QStringLiteral("Atenção! Câmara não esta liberada no Sistema"), 0, false);
        camara = verificaCamara(endereco);
        if (!camara.pergunta.isEmpty()) {
            if (f.Pergunta(camara.pergunta)) {
                const auto escolhidos = PerguntaMotivosDesclassificacao(&f, camara.prioridade - 1, camara.siglaDestino,
                    camara.idDestino, { f.dataAbate(), endereco, r.valor("ID_REGISTRO_ABATE"), banda_ });
                if (escolhidos)
                    motivos = *escolhidos;
                else
                    confirmado = false;
            } else
                confirmado = false;
        }
    }

    // 13.-14. the transaction
    bool gravado = false;
    bool fechaRegistro = false;
    if (confirmado) {
        try {
            // a failure has been rolled back when the handlers below run, so
            // the chamber they show again is the stored one
            kit::emTransacao(conn_, [&] {
                ValidaSequenciaBanda();
                if (!bloqueiaRegistro()) {
                    fechaRegistro = true;
                    f.Aviso(kNaoEncontrado);
                    throw Abort();
                }
                f.vConfirmaTransacao = true;
                cds_RegistroBeforePost();
                aplicaRegistro();
                cds_RegistroAfterApplyUpdates();
                if (validaCamara) {
                    if (!(verificaCamara(endereco) == camara))
                        throw Error(QStringLiteral("Atenção! A câmara recebeu outras carcaças durante a gravação. "
                                                   "Grave novamente."));
                    GravaAnomaliasMotivo(conn_, motivos);
                }
                if (!conn_.inTransaction())
                    throw Error(
                        QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita."));
            });
            gravado = true;
        } catch (const Abort&) {
            fechaRegistro = fechaRegistro || !r.ativo;
        } catch (const std::exception& e) {
            const auto* erro = dynamic_cast<const Error*>(&e);
            f.atualizaCamara();
            f.ExibeMensagemGrande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
        }
        if (!gravado)
            f.vConfirmaTransacao = false;
    }

    if (gravado) {
        // 15. committed: the lists, the service, the chamber, the labels
        const QVariant idRegistro = r.valor("ID_REGISTRO_ABATE");
        const QVariant idLote = r.valor("ID_LOTE_ABATE");
        if (f.pnlEnderecamento->isVisible()) {
            f.abreEnderecos();
            if (!nulo(f.vEndereco))
                f.DBLookupComboBox5->setChave(f.vEndereco);
            f.DBEditEnderecamento->setText(f.DBLookupComboBox5->texto());
        }
        if (TF_ClassificacaoFinal::servicos().atualizaListas)
            TF_ClassificacaoFinal::servicos().atualizaListas(f);
        if (TF_ClassificacaoFinal::servicos().enviaServico)
            TF_ClassificacaoFinal::servicos().enviaServico(f, banda_, idRegistro, idLote);
        f.atualizaCamara();
        if (!f.vErro
            && (f.parametros().inteiro("MODO_CLASSIFICACAO_FINAL") != 0
                || f.parametros().texto("LOCAL_IMP_ETQ_PISTAGEM") == QLatin1String("0"))) {
            if (TF_ClassificacaoFinal::servicos().validaLayoutEtiqueta
                && !TF_ClassificacaoFinal::servicos().validaLayoutEtiqueta(f))
                return;
            try {
                if (TF_ClassificacaoFinal::servicos().imprimeEtiquetas)
                    TF_ClassificacaoFinal::servicos().imprimeEtiquetas(f, f.vCracha, banda_);
            } catch (const std::exception& e) {
                const auto* erro = dynamic_cast<const Error*>(&e);
                f.ExibeMensagemGrande(erro ? erro->message() : QString::fromLocal8Bit(e.what()), 12);
            }
        }
        fechaRegistro = true;
    }
    // 17. back to idle; a save that did not happen keeps the carcass (and
    // its noted occurrences) unless a check dropped it
    f.voltaAoInicio(!fechaRegistro);
}

} // namespace pistagem::stations::classificacaofinal
