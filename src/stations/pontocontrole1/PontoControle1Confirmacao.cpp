/*
 * Checks and records the confirmation of an animal at control point 1. verificaDados walks the
 * screen's record in a fixed order and returns the first gap as a notice with the shortcut to its
 * field. grava works on a copy: in one transaction it locks the day's sequence, refuses a document
 * already slaughtered on that date, takes the id and sequence, inserts the record and its anomaly
 * rows and, if configured, sends the slaughter correlation. Only a success writes the copy back.
 * An uncertain commit is settled through kit::DesfechoIncerto, with a pending entry whose data
 * registroGravado writes and copiaRegistroGravado reads back.
 */
#include "stations/pontocontrole1/PontoControle1Confirmacao.h"

#include "integration/ConfiguracaoIntegracao.h"
#include "integration/FonteDados.h"
#include "integration/TFMXAutenticacao.h"
#include "integration/TFMXEcoTrace.h"
#include "platform/base/Error.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "stations/kit/ConsultasEstacao.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/SequenciaAbate.h"
#include "stations/kit/Transacao.h"

namespace pistagem::stations::pontocontrole1 {

using kit::igual;
using kit::nulo;
using kit::texto;

namespace {

// Finds a record of the same document (ID_DIA) on the same slaughter date. The sequence comes back
// padded to three digits, e.g. 7 as "007", for documentoLivre's notice.
const QString kSqlDocumentoRegistrado
    = QStringLiteral(" SELECT R.ID_REGISTRO_ABATE, LPAD(R.SEQUENCIA_ABATE::text,3,'0')  SEQUENCIA_ABATE "
                     "   FROM VANTO_PEC.REGISTRO_ABATE R WHERE R.DATA_ABATE = :DATA_ABATE AND R.ID_DIA = :ID_DIA");

// Every column is bound by name; grava fills each parameter, sending null-like values as a null
// QVariant.
const QString kSqlInsere = QStringLiteral(
    "INSERT /*PRG #8445*/ INTO VANTO_PEC.REGISTRO_ABATE\n"
    "  (ID_REGISTRO_ABATE, DATA_ABATE, CODIGO_EMPRESA, CRACHA, NUMERO_BRINCO, ID_DIA, ID_LOTE_ABATE,\n"
    "   SEQUENCIA_ABATE, SEXO, ID_IDADE, IDADE_MESES, ID_RACA, RESULTADO_CLASSIFICACAO, MANUAL,\n"
    "   ID_LINHA_ABATE, ID_ESPECIE, ID_RECEBIMENTO_GADO, TAG_RFID, ID_TIPIFICACAO, ID_QUALIDADE)\n"
    "values\n"
    "  (:ID_REGISTRO_ABATE, :DATA_ABATE, :CODIGO_EMPRESA, :CRACHA, :NUMERO_BRINCO, :ID_DIA, :ID_LOTE_ABATE,\n"
    "   :SEQUENCIA_ABATE, :SEXO, :ID_IDADE, :IDADE_MESES, :ID_RACA, :RESULTADO_CLASSIFICACAO, :MANUAL,\n"
    "   :ID_LINHA_ABATE, :ID_ESPECIE, :ID_RECEBIMENTO_GADO, :TAG_RFID, :ID_TIPIFICACAO, :ID_QUALIDADE)");

// The package function is called through a SELECT, so grava runs it with open() once per anomaly
// row.
const QString kSqlAnomalia
    = QStringLiteral("SELECT vanto_pec_pkg_registro_abate.insere_anomalia(:ID_REGISTRO_ABATE, :RESULTADO_CLASSIFICACAO,"
                     " :MOTIVO_DESCLASSIFICACAO, :PONTO_CONTROLE)");

// Gives a row only for a reason that is active (or has no ATIVO value) and is linked to a
// destination of type 'P'; regraMotivo reads its desclassifica column.
const QString kSqlRegraMotivo
    = QStringLiteral("SELECT dm.desclassifica FROM vanto_pec.destino_abate_motivo dm, vanto_pec.destino_abate d,\n"
                     "       vanto_pec.motivo_desclassificacao m\n"
                     " WHERE dm.id_destino_abate = d.id_destino_abate AND dm.motivo_desclassificacao = m.sigla\n"
                     "   AND m.sigla = :sigla_motivo AND d.sigla = :sigla_destino AND d.tipo_destino = 'P'\n"
                     "   AND COALESCE(m.ATIVO, 1) = 1");

// The record's slaughter correlation; inner joins, so a record without
// genus, rural property or owner has no row.
const QString kSqlCorrelacionamento = QStringLiteral(
    "SELECT ra.data_abate,\n"
    "       COALESCE(pr.cnpj_propriedade, fornecedor.cpf_cnpj) st_forn_cpf_cnpj,\n"
    "       COALESCE(pr.inscricao_produtor, fornecedor.rg_inscricao) st_forn_ie,\n"
    "       vanto_pec_pkg_nota_fiscal_produtor.concatena_nota_produtor(oc.id_ordem_compra_gado) forn_nfs,\n"
    "       concat(oc.id_ordem_compra_gado, '-', la.sequencia) nr_lote_abate,\n"
    "       ra.sequencia_abate nr_sequencial,\n"
    "       (SELECT MIN(r2.sequencia_abate) FROM vanto_pec.registro_abate r2 WHERE r2.id_lote_abate = "
    ":id_lote_abate_2)\n"
    "         + (SELECT SUM(c.quantidade) FROM vanto_pec.lote_abate_curral c WHERE c.id_lote_abate = "
    ":id_lote_abate_2)\n"
    "         - 1 nr_sequencial_final,\n"
    "       la.sequencia id_escala_abate,\n"
    "       ra.id_registro_abate\n"
    "  FROM vanto_pec.registro_abate ra\n"
    "  JOIN vanto_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
    "  JOIN vanto_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
    "  JOIN vanto_ven.entidade fornecedor ON fornecedor.id_entidade = oc.id_entidade_proprietario\n"
    "  JOIN vanto_pec.propriedade_rural pr ON pr.id_propriedade_rural = oc.id_propriedade_rural\n"
    "  JOIN vanto_pec.especie_gado eg ON eg.id_especie_gado = ra.id_especie\n"
    " WHERE la.id_lote_abate = :id_lote_abate_1 AND ra.id_registro_abate = :id_registro_abate");

// True for null and for text that is only spaces, so a badge of "  " counts as missing.
bool vazio(const QVariant& v)
{
    return nulo(v) || texto(v).trimmed().isEmpty();
}

// A failure whose message the failing step already put on the screen.
class FalhaComAviso : public Error {
public:
    // Carries the notice that the failing step built; grava's outer catch finds it with a
    // dynamic_cast and copies it into the result.
    FalhaComAviso(const QString& texto, AvisoConfirmacao aviso)
        : Error(texto)
        , aviso(std::move(aviso))
    {
    }
    AvisoConfirmacao aviso;
};

} // namespace

// Only references are kept, so the connection and the parameters must outlive this object.
PontoControle1Confirmacao::PontoControle1Confirmacao(db::Connection& conexao, const TParametros& parametros)
    : conn_(conexao)
    , p_(parametros)
{
}

// The first failing check is returned, so filling one field may reveal the next notice; nullopt
// means the record may be confirmed. Badge, sex and age are required only when the badge is
// produced at this point.
std::optional<AvisoConfirmacao> PontoControle1Confirmacao::verificaDados(
    const TRegistroAbate& r, bool leuBrinco, bool leuCracha, const QString& textoIdade) const
{
    const QColor branco = Qt::white, vermelho = Qt::red;
    if (nulo(r.idLoteAbate))
        return AvisoConfirmacao { QStringLiteral("Selecione o LOTE para poder CONFIRMAR!"), branco, AtalhoLote };
    // An ear tag with fewer than two characters after trimming, e.g. "7", counts as not read.
    if (!leuBrinco || texto(r.numeroBrinco).trimmed().size() < 2)
        return AvisoConfirmacao { QStringLiteral("Informe o BRINCO para poder CONFIRMAR!"), branco, AtalhoBrinco };
    const bool produzCracha = p_.crachaNestePonto();
    // The badge is required only when it is produced here by the badge method; a badge of "?"
    // counts as missing, like an empty one.
    if (produzCracha && p_.porCracha()
        && !(leuCracha && !vazio(r.numeroCracha) && texto(r.numeroCracha) != QLatin1String("?")))
        return AvisoConfirmacao { QStringLiteral("Informe o CRACHÁ para poder CONFIRMAR!"), branco, AtalhoCracha };
    if (produzCracha && nulo(r.sexo.value))
        return AvisoConfirmacao { QStringLiteral("Informe o SEXO para poder CONFIRMAR!"), branco, AtalhoSexo };
    if (produzCracha && nulo(r.idade.idFaixa)) {
        QString msg;
        // With no age typed the notice asks for it. With a typed code that exists, the message
        // stays empty but the notice is still returned, which blocks the confirmation and sends
        // focus to the age field.
        if (textoIdade.trimmed().isEmpty())
            msg = QStringLiteral("Informe a IDADE para poder CONFIRMAR!");
        else {
            db::Query q(&conn_);
            // The code is compared as text, so a typed "05" does not match a stored code 5.
            q.setSql(QStringLiteral("SELECT 1 FROM VANTO_PEC.IDADE WHERE CODIGO_IDADE::text = :CODIGO"));
            q.param(QStringLiteral("CODIGO")).setAsString(textoIdade.trimmed());
            q.open();
            if (q.isEmpty())
                msg = QStringLiteral("IDADE informada não cadastrada!!");
        }
        return AvisoConfirmacao { msg, branco, AtalhoIdade };
    }
    if (p_.obriga_raca_primeiro_ponto && nulo(r.raca.idRaca))
        return AvisoConfirmacao { QStringLiteral("Informe a RAÇA para poder CONFIRMAR!"), branco, AtalhoRaca };
    // The genus must be chosen, must have a weighing classification for the company, and must
    // agree with the animal's sex.
    if (p_.informa_genero_primeiro_ponto) {
        if (nulo(r.especie.idEspecieGado))
            return AvisoConfirmacao { QStringLiteral("Informe o GÊNERO para poder CONFIRMAR!"), branco, AtalhoGenero };
        db::Query q(&conn_);
        q.setSql(QStringLiteral("SELECT 1 FROM vanto_pec.classificacao_pesagem"
                                " WHERE codigo_empresa = :EMPRESA AND id_especie_gado = :ESPECIE"));
        q.param(QStringLiteral("EMPRESA")).setValue(p_.defaultCompany);
        q.param(QStringLiteral("ESPECIE")).setValue(r.especie.idEspecieGado);
        q.open();
        if (q.isEmpty())
            return AvisoConfirmacao { QStringLiteral("Não existe Classificação Pesagem para o Gênero Selecionado!"),
                vermelho, AtalhoGenero };
        q.setSql(QStringLiteral("SELECT sexo FROM vanto_pec.especie_gado WHERE id_especie_gado = :ESPECIE"));
        q.param(QStringLiteral("ESPECIE")).setValue(r.especie.idEspecieGado);
        q.open();
        // A genus with no row in especie_gado skips the sex comparison.
        if (!q.isEmpty() && !igual(q.field(0).value(), r.sexo.value))
            return AvisoConfirmacao { QStringLiteral("Sexo informado difere do Sexo do Gênero Selecionado!"), vermelho,
                AtalhoSexo };
    }
    if (p_.informar_veiculo_ponto1 && nulo(r.id_recebimento_gado))
        return AvisoConfirmacao { QStringLiteral("Informe o CARIMBO para poder CONFIRMAR!"), vermelho, AtalhoCarimbo };
    return std::nullopt;
}

// The day's sequence follows the parameters' rule; grava calls this only after
// bloqueiaSequenciaDia has taken the day's lock.
qint64 PontoControle1Confirmacao::calculaSequenciaAbate(
    db::Connection& conexao, const TParametros& p, const QDate& dataAbate, const QVariant& idLoteAbate)
{
    return kit::proximaSequenciaAbate(conexao, p.regraSequencia(), dataAbate, idLoteAbate);
}

// Removes a record through the database package function; nothing is checked here, so the caller
// must pass the right id.
void PontoControle1Confirmacao::excluiRegistro(db::Connection& conexao, const QVariant& idRegistroAbate)
{
    db::Query q(&conexao);
    q.setSql(QStringLiteral("SELECT vanto_pec_pkg_registro_abate.exclui_registro(:id_registro_abate)"));
    q.param(QStringLiteral("id_registro_abate")).setValue(idRegistroAbate);
    q.open();
}

// Returns an empty rule when no active rule links this reason to the destination. Otherwise the
// first field is true, and the second is true only when desclassifica equals 1.
RegraMotivo PontoControle1Confirmacao::regraMotivo(const QString& siglaDestino, const QString& motivo) const
{
    db::Query q(&conn_);
    q.setSql(kSqlRegraMotivo);
    q.param(QStringLiteral("sigla_motivo")).setAsString(motivo);
    q.param(QStringLiteral("sigla_destino")).setAsString(siglaDestino);
    q.open();
    if (q.isEmpty())
        return {};
    return RegraMotivo { true, igual(q.field(0).value(), 1) };
}

void PontoControle1Confirmacao::enviaCorrelacionamento(const TRegistroAbate& r)
{
    // The company code is narrowed to int for the authentication and the service client.
    const int empresa = static_cast<int>(kit::inteiro(p_.defaultCompany));
    // the credentials, the token and the endpoint of this animal share one
    // check of the service settings
    const integration::configuracao::UmaConferencia umaConferencia(&conn_);
    integration::TFMXAutenticacao credenciais(&conn_, empresa, QStringLiteral("ECOTRACE"), 0);
    // An address without a port (or with a text one) is the service's
    // default: the client takes the address from the settings anyway.
    integration::TFMXEcoTrace cliente(credenciais.HOST(), credenciais.PORTANumero());
    cliente.AtribuiCodigoEmpresaAutenticacao(empresa);
    cliente.AtribuiSQLConexao(&conn_);
    db::Query q(&conn_);
    // The lot id is bound twice because the query names it twice: once as the filter, and once
    // inside the subqueries that give nr_sequencial_final. That value is the lot's lowest sequence
    // plus the sum of its pen quantities minus 1, e.g. lowest 40 and 10 animals give 49.
    q.setSql(kSqlCorrelacionamento);
    q.param(QStringLiteral("id_lote_abate_1")).setValue(r.idLoteAbate);
    q.param(QStringLiteral("id_lote_abate_2")).setValue(r.idLoteAbate);
    q.param(QStringLiteral("id_registro_abate")).setValue(r.idRegistroAbate);
    q.open();
    // With no correlation row (the inner joins drop a record without genus, property or owner),
    // the identifier reads "Lote  - Sequêncial 0" and the empty query is still handed to the
    // client.
    const QString lote = q.isEmpty() ? QString() : texto(q.value(QStringLiteral("nr_lote_abate")));
    const qint64 seq = q.isEmpty() ? 0 : q.value(QStringLiteral("nr_sequencial")).toLongLong();
    cliente.AtribuiIdentificador(QStringLiteral("Lote %1 - Sequêncial %2").arg(lote).arg(seq));
    // The same open query becomes the client's data source for the send.
    integration::FonteQuery fonte(q);
    cliente.EnviaCorrelacionamentoAbateEcotraceMETODO(&fonte);
}

// Every value except the hide-label flag is text, with the date as yyyy-MM-dd, so the map can be
// kept as a pending outcome and read back by copiaRegistroGravado.
QVariantMap registroGravado(const TRegistroAbate& r, const QDate& dataAbate)
{
    return {
        { QStringLiteral("id"), texto(r.idRegistroAbate) },
        { QStringLiteral("sequencia"), texto(r.sequenciaAbate) },
        { QStringLiteral("cracha"), texto(r.numeroCracha) },
        { QStringLiteral("brinco"), texto(r.numeroBrinco) },
        { QStringLiteral("lote"), texto(r.numeroLoteAbate) },
        { QStringLiteral("resultado"), texto(r.resultadoClassificacao) },
        { QStringLiteral("imprimirCouro"), r.ImprimirEtiquetaCouro },
        { QStringLiteral("dataAbate"), dataAbate.toString(Qt::ISODate) },
    };
}

// Reads back only the id, sequence, badge, ear tag and result; the other fields of r stay as they
// were. An id or sequence that does not parse becomes 0 through toLongLong.
void copiaRegistroGravado(const QVariantMap& d, TRegistroAbate& r)
{
    const auto valor
        = [&d](const char* chave) { return kit::textoOuNulo(d.value(QString::fromLatin1(chave)).toString()); };
    r.idRegistroAbate = d.value(QStringLiteral("id")).toString().toLongLong();
    r.sequenciaAbate = d.value(QStringLiteral("sequencia")).toString().toLongLong();
    r.numeroCracha = valor("cracha");
    r.numeroBrinco = valor("brinco");
    r.resultadoClassificacao = valor("resultado");
}

// grava calls this with its working copy, so the texts and data carry the id and sequence taken
// inside the transaction.
kit::Pendencia PontoControle1Confirmacao::pendencia(const TRegistroAbate& r, const QDate& dataAbate) const
{
    kit::Pendencia p;
    p.descricao = QStringLiteral("do animal %1 (lote %2)").arg(texto(r.numeroBrinco), texto(r.numeroLoteAbate));
    p.achado = QStringLiteral("o registro foi procurado depois e está gravado na sequência %1.")
                   .arg(texto(r.sequenciaAbate));
    p.ausente
        = QStringLiteral("o registro foi procurado depois e não foi gravado: o animal pode ser confirmado de novo.");
    p.dados = registroGravado(r, dataAbate);
    return p;
}

// A record without a document is never checked. Otherwise an existing record throws FalhaComAviso,
// e.g. "Atenção! Brinco já registrado na sequência 007", with the ear-tag shortcut.
void PontoControle1Confirmacao::documentoLivre(const TRegistroAbate& r, const QDate& dataAbate)
{
    if (nulo(r.DIA.idDIA))
        return;
    db::Query q(&conn_);
    q.setSql(kSqlDocumentoRegistrado);
    q.param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q.param(QStringLiteral("ID_DIA")).setValue(r.DIA.idDIA);
    q.open();
    if (!q.isEmpty())
        throw FalhaComAviso(QStringLiteral(" "),
            AvisoConfirmacao { QStringLiteral("Atenção! Brinco já registrado na sequência ")
                    + q.value(QStringLiteral("SEQUENCIA_ABATE")).toString(),
                Qt::white, AtalhoBrinco });
}

ResultadoGravacao PontoControle1Confirmacao::grava(
    TRegistroAbate& registro, const TSiglaPistagem& siglas, const DadosConfirmacao& dados)
{
    ResultadoGravacao res;
    // Everything the transaction assigns (id, sequence, ear tag, badge, result) goes to this copy.
    TRegistroAbate r = registro; // the screen keeps its animal until the commit
    try {
        try {
            // Each step runs inside one transaction; an Error that escapes the lambda reaches the
            // outer catch, and an uncertain commit reaches the kit::GravacaoIncerta catch.
            kit::emTransacao(conn_, kEstacaoPonto1, [&] {
                // 1. the day's lock, then the document is not slaughtered yet on
                // this date (checked under the lock: a station confirming the same
                // animal at once waits for this one and then sees its record; the
                // database refuses a second record of a document on a date too),
                // 2. record id and the day's sequence
                {
                    kit::bloqueiaSequenciaDia(conn_, p_.regraSequencia(), dados.dataAbate);
                    documentoLivre(r, dados.dataAbate);
                    db::Query q(&conn_);
                    q.setSql(QStringLiteral("SELECT nextval('vanto_pec.sq_registro_abate')"));
                    q.open();
                    // The id is taken from the sequence before the insert, so the anomaly rows and
                    // the correlation can use it.
                    r.idRegistroAbate = q.field(0).value().toLongLong();
                    r.sequenciaAbate = calculaSequenciaAbate(conn_, p_, dados.dataAbate, r.idLoteAbate);
                    // With this setting on, the ear tag becomes the sequence number, e.g. sequence
                    // 42 gives "42", before the result is computed from it.
                    if (kit::ConsultasEstacao(conn_).paisSequenciaComoBrinco())
                        r.numeroBrinco = QString::number(r.sequenciaAbate.toLongLong());
                }

                // 3. result
                const QString brinco = texto(r.numeroBrinco);
                r.resultadoClassificacao = resultadoClassificacao(brinco, r.anomalias, siglas);

                // 4. the record
                if (p_.porEtiqueta() && p_.crachaNestePonto())
                    r.numeroCracha = crachaDaSequencia(r.sequenciaAbate.toLongLong());
                else if (vazio(r.numeroCracha) || texto(r.numeroCracha) == QLatin1String("?"))
                    r.numeroCracha = QVariant();
                {
                    // Typification and quality are written only when NaoAlteraClassifPontoAnt is
                    // on; otherwise both columns get null.
                    const bool classif = p_.NaoAlteraClassifPontoAnt;
                    db::Query q(&conn_);
                    q.setSql(kSqlInsere);
                    // Null-like values are bound as a null QVariant, so the column receives null
                    // rather than an empty value.
                    auto set = [&q](const char* nome, const QVariant& v) {
                        q.param(QString::fromLatin1(nome)).setValue(nulo(v) ? QVariant() : v);
                    };
                    set("ID_REGISTRO_ABATE", r.idRegistroAbate);
                    q.param(QStringLiteral("DATA_ABATE")).setValue(dados.dataAbate);
                    set("CODIGO_EMPRESA", p_.defaultCompany);
                    set("CRACHA", r.numeroCracha);
                    set("NUMERO_BRINCO", r.numeroBrinco);
                    set("ID_DIA", r.DIA.idDIA);
                    set("ID_LOTE_ABATE", r.idLoteAbate);
                    set("SEQUENCIA_ABATE", r.sequenciaAbate);
                    set("SEXO", r.sexo.value);
                    set("ID_IDADE", r.idade.idFaixa);
                    set("IDADE_MESES", r.idade.meses);
                    set("ID_RACA", r.raca.idRaca);
                    set("RESULTADO_CLASSIFICACAO", r.resultadoClassificacao);
                    // MANUAL is bound as an integer from the dados.brincoManual flag.
                    q.param(QStringLiteral("MANUAL")).setAsInteger(dados.brincoManual);
                    set("ID_LINHA_ABATE", r.idLinhaAbate);
                    set("ID_ESPECIE", r.especie.idEspecieGado);
                    set("ID_RECEBIMENTO_GADO", r.id_recebimento_gado);
                    set("TAG_RFID", vazio(r.tagRFID) ? QVariant() : QVariant(texto(r.tagRFID).left(15)));
                    set("ID_TIPIFICACAO", classif ? r.Tipificacao.idTipificacao : QVariant());
                    set("ID_QUALIDADE", classif ? r.Qualidade.idQualidade : QVariant());
                    // Only for the SQL state tested below, and only for a record with a document,
                    // does the code roll back and rerun documentoLivre. If that finds the other
                    // record, its notice is thrown; if not, the database error is rethrown.
                    try {
                        q.execSql();
                    } catch (const db::DbError& e) {
                        // a record of the document that the check could not see
                        // (another company's lock): the database's refusal
                        if (e.sqlState() != QLatin1String("23505") || nulo(r.DIA.idDIA))
                            throw;
                        conn_.rollback();
                        documentoLivre(r, dados.dataAbate);
                        throw;
                    }
                }

                // 5. anomaly rows
                {
                    // Each manual reason's rule is looked up with the record's destination code;
                    // linhasAnomalia decides which rows are written.
                    const QString destino = texto(r.destino.siglaDestinoAbate);
                    const auto linhas = linhasAnomalia(r, texto(r.resultadoClassificacao), siglas, dados.motivosManuais,
                        [&](const QString& m) { return regraMotivo(destino, m); });
                    db::Query q(&conn_);
                    q.setSql(kSqlAnomalia);
                    // One package call per row, each bound to the new record's id.
                    for (const LinhaAnomalia& l : linhas) {
                        q.param(QStringLiteral("ID_REGISTRO_ABATE")).setValue(r.idRegistroAbate);
                        q.param(QStringLiteral("RESULTADO_CLASSIFICACAO")).setAsString(l.resultado);
                        q.param(QStringLiteral("MOTIVO_DESCLASSIFICACAO")).setAsString(l.motivo);
                        q.param(QStringLiteral("PONTO_CONTROLE")).setAsString(l.ponto);
                        q.open();
                    }
                }

                // 6. the slaughter correlation
                if (dados.servicoConfigurado) {
                    try {
                        enviaCorrelacionamento(r);
                    } catch (const Error& e) {
                        throw FalhaComAviso(e.message(),
                            AvisoConfirmacao { QStringLiteral("Falha na Integração Ecotrace - Correlacionamento"),
                                Qt::red, AtalhoConfirma });
                    }
                }

                // 7. A step that swallowed a lost connection (the service client
                // tries again on its own) has left no transaction to commit.
                if (!conn_.inTransaction())
                    throw Error(
                        QStringLiteral("A conexão com o banco de dados foi perdida e a transação foi desfeita."));
            });
        } catch (const kit::GravacaoIncerta& e) {
            // The server may have made the record, or may still be making
            // it. Confirming again without knowing would record the animal
            // twice (an animal without document has nothing else that stops
            // it), so the transaction's own outcome tells; unknown, it is
            // asked again before the station confirms anything.
            kit::DesfechoIncerto proprio(kEstacaoPonto1);
            // The caller's DesfechoIncerto is used when given; otherwise a local one for this
            // station settles the outcome.
            kit::DesfechoIncerto& incerto = dados.incerto ? *dados.incerto : proprio;
            const kit::Apuracao a = incerto.apura(conn_, e, pendencia(r, dados.dataAbate));
            // If the outcome could not be settled, the caller's record stays unchanged, gravado
            // stays false, and both messages carry the settlement's text.
            if (!a.feita()) {
                res.mensagemTecnica = QStringLiteral("Mensagem Técnica: ") + a.mensagem;
                res.advertencia = QStringLiteral("Problemas ao salvar dados.\r") + a.mensagem;
                return res;
            }
            // A settled outcome falls through to the write-back below. The observation carries the
            // settlement's text, and concluidaEmOutraTela marks an outcome recorded by another
            // screen.
            res.observacao = a.mensagem;
            res.concluidaEmOutraTela = a.desfecho == kit::Apuracao::GravadoEmOutraTela;
        }
        // The caller's record is overwritten only here, after the transaction or its settlement.
        registro = r;
        res.gravado = true;
        return res;
    } catch (const Error& e) {
        // For any Error the caller's record is untouched. Only a FalhaComAviso adds a notice;
        // every error fills the technical and warning texts, with "\r" splitting the warning's
        // header from the message.
        if (const auto* f = dynamic_cast<const FalhaComAviso*>(&e))
            res.aviso = f->aviso;
        res.mensagemTecnica = QStringLiteral("Mensagem Técnica: ") + e.message();
        res.advertencia = QStringLiteral("Problemas ao salvar dados.\r") + e.message();
        return res;
    }
}

} // namespace pistagem::stations::pontocontrole1
