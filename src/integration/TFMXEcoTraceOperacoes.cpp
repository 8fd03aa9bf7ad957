// The operations of the traceability client: each names its resource,
// builds its text from the caller's rows through a map and sends it with
// the attempt pattern.
#include "integration/ConfiguracaoIntegracao.h"
#include "integration/JsonTexto.h"
#include "integration/TFMXEcoTrace.h"
#include "integration/TFMXUtils.h"

namespace pistagem::integration {

namespace {

// A null set and an empty set both count as having no rows.
bool semLinhas(FonteDados* rows)
{
    return !rows || rows->isEmpty();
}

} // namespace

// Starts at the current row and does not rewind. linhas must not be null; callers test it first. A
// failed send returns false inside enviaTraceabilidade, so only a build error from monta (or a
// lookup error) reaches the catch.
bool TFMXEcoTrace::enviaCadaLinha(FonteDados* linhas, TIntegracao op, const QString& problema,
    const std::function<QString()>& monta, const std::function<QString()>& endpoint)
{
    bool enviado = false;
    while (!linhas->eof()) {
        try {
            // Each row gets its own three attempts, token lookup and log rows.
            if (enviaTraceabilidade(op, monta(), endpoint))
                enviado = true;
        } catch (const Error& e) {
            GravaLogIntegracao(problema, MontaRetornoFalha(e.message()));
        }
        linhas->next();
    }
    return enviado;
}

bool TFMXEcoTrace::EnviaCorrelacionamentoAbateEcotraceMETODO(FonteDados* ADataSet)
{
    const QString problema = QStringLiteral("Problema com a geração do JSON em EnviaCorrelacionamentoAbateMETODO");
    QString corpo;
    try {
        // Called up front so that a missing connection or a failing lookup is logged under
        // problema before anything is sent; the endpoint is looked up again for each attempt.
        recursos().EnviaCorrelacionamentoAbate();
        metodo_ = Metodo::Post;
        // A record the correlation query did not find sends nothing: an empty
        // body would reach the service as if it were the animal's data.
        if (semLinhas(ADataSet)) {
            GravaLogIntegracao(problema,
                QStringLiteral("{\"msg\":\"Não foi possível gerar o JSON em "
                               "EnviaCorrelacionamentoAbateMETODO.\",\"success\":\"false\"}"));
            return false;
        }
        corpo = MontaJSONRegistro(ADataSet, *MapaCorrelacionamento);
        // Parsed only to confirm that the built text is valid JSON; a failure is logged by the
        // catch and nothing is sent.
        lerObjetoJson(corpo);
    } catch (const Error& e) {
        // "success" is written here as the text "false"; GravaLogIntegracao compares texts, so the
        // row still reads as a failure.
        GravaLogIntegracao(problema,
            JsonObjetoTexto()
                .addString(QStringLiteral("msg"), e.message())
                .addString(QStringLiteral("success"), QStringLiteral("false"))
                .text());
        return false;
    }
    QString erro;
    if (enviaTraceabilidade(
            TIntegracao::tiCorrelacionamento, corpo, [this] { return recursos().EnviaCorrelacionamentoAbate(); },
            &erro))
        return true;
    // Unlike the other operations, three failed attempts throw the last error text to the caller.
    throw Error(erro);
}

bool TFMXEcoTrace::EnviaClassificaoAbateEcotraceMETODO(FonteDados* ADataSet)
{
    // Called before the null test, so a missing connection throws out of this method instead of
    // being logged.
    recursos().EnviaClassificacaoAbate();
    metodo_ = Metodo::Post;
    // A non-null but empty set goes to enviaCadaLinha, whose loop ends at once and returns false
    // without writing a row.
    if (!ADataSet)
        return false;
    return enviaCadaLinha(
        ADataSet, TIntegracao::tiClassificacaoAbate,
        QStringLiteral("Problema com a geração do JSON em EnviaClassificacaoAbateMETODO"),
        [&] { return MontaJSONRegistro(ADataSet, *MapaClassificacaoAbate); },
        [this] { return recursos().EnviaClassificacaoAbate(); });
}

bool TFMXEcoTrace::AtualizaPesoResgateEcotraceMETODO(FonteDados* ADataSet)
{
    recursos().AtualizaPesoResgate();
    metodo_ = Metodo::Post;
    const QString problema = QStringLiteral("Problema com a geração do JSON em AtualizaPesoResgateMETODO");
    if (semLinhas(ADataSet)) {
        GravaLogIntegracao(problema,
            QStringLiteral("{\"msg\":\"Não foi possível gerar o JSON em "
                           "AtualizaPesoResgateMETODO.\",\"success\":false}"));
        return false;
    }
    return enviaCadaLinha(
        ADataSet, TIntegracao::tiPesoResgate, problema, [&] { return MontaJSONRegistro(ADataSet, *MapaPesoResgate); },
        [this] { return recursos().AtualizaPesoResgate(); });
}

bool TFMXEcoTrace::ConsultaSequencialMETODO_IA(
    const QDateTime& ADataAbate, const QString& ASequencia, int ABanda, QString& ARetorno)
{
    // A lookup failure here propagates to the caller. ARetorno is cleared first, so it stays empty
    // on failure.
    recursos().ConsultaSequencialIA();
    ARetorno.clear();
    const QString query = QueryConsultaSequencial(ADataAbate, ASequencia, ABanda);
    QString reply;
    // Grading has its own token key, "classificacao", tied to idApi_. It sends a REST GET with a
    // Bearer token, and the method is passed directly, so metodo_ is not used.
    const bool ok = tentativas(
        TIntegracao::tiConsultaSequencialIA, query,
        configuracao::chaveToken(empresa_, QStringLiteral("ECOTRACE"), idApi_, QStringLiteral("classificacao")),
        [this] { return AutenticacaoExceptionEcoTraceMETODO_IA(); },
        [this] { return recursos().ConsultaSequencialIA(); },
        [this, &query](const QString& tok, QString& r) { EnviaRequisicaoREST(1, Metodo::Get, tok, query, r); }, &reply,
        nullptr);
    if (ok)
        ARetorno = reply;
    return ok;
}

bool TFMXEcoTrace::EscalaAbateEcotraceMETODO(FonteDados* ADataSet, FonteDados* ANotaFiscalDS)
{
    metodo_ = Metodo::Post;
    QString corpo;
    try {
        if (semLinhas(ADataSet))
            throw Error(QStringLiteral("Não foi possível gerar o JSON em EscalaAbateMETODO."));
        QStringList objetos;
        // Rewinds so every scale row is sent, whereas the per-row operations start at the current
        // row.
        ADataSet->first();
        while (!ADataSet->eof()) {
            // The invoice set is written again for each scale row; an empty text becomes "[]" so
            // that each object still carries an array.
            const QString notas = MontaJSONDataSet(ANotaFiscalDS, *MapaNotaFiscal);
            objetos << MontaJSONRegistro(
                ADataSet, *MapaEscalaAbate, notas.isEmpty() ? QStringLiteral("[]") : notas, true);
            ADataSet->next();
        }
        // All objects are joined into one JSON array and sent in a single request;
        // ReplaceHexToString runs over the joined text.
        corpo = QLatin1Char('[') + TFMXUtils::ReplaceHexToString(objetos.join(QLatin1Char(','))) + QLatin1Char(']');
    } catch (const Error& e) {
        GravaLogIntegracao(
            QStringLiteral("Problema com a geração do JSON em EscalaAbateMETODO"), MontaRetornoFalha(e.message()));
        return false;
    }
    return enviaTraceabilidade(TIntegracao::tiEscalaAbate, corpo, [this] { return recursos().EscalaAbate(); });
}

bool TFMXEcoTrace::SolicitaCodigoBarrasEcotraceMETODO(FonteDados* ADataSet)
{
    if (semLinhas(ADataSet)) {
        GravaLogIntegracao(QStringLiteral("Problema com a geração do JSON em SolicitaCodigoBarrasMETODO"),
            MontaRetornoFalha(QStringLiteral("Não foi possível gerar o JSON em SolicitaCodigoBarrasMETODO.")));
        return false;
    }
    // GET makes EnviaRequisicaoHTTP send the text as the query string.
    metodo_ = Metodo::Get;
    ADataSet->first();
    return enviaCadaLinha(
        ADataSet, TIntegracao::tiCodigoDeBarra,
        QStringLiteral("Problema com a geração do JSON em SolicitaCodigoBarrasMETODO"),
        [&] {
            // the record's values as the map writes them, each percent-encoded
            const QJsonObject o = lerObjetoJson(MontaJSONRegistro(ADataSet, *MapaCodigoBarras));
            QStringList pares;
            // Entries "lote" and "cod" with values "A/1" and 7 give "lote=A%2F1&cod=7", in the
            // order of the map.
            for (const auto& entry : *MapaCodigoBarras)
                pares << entry.NomeColunaAPI + QLatin1Char('=')
                        + QString::fromLatin1(QUrl::toPercentEncoding(textoMembro(o, entry.NomeColunaAPI)));
            return pares.join(QLatin1Char('&'));
        },
        [this] { return recursos().SolicitaCodigoBarras(); });
}

bool TFMXEcoTrace::CancelaPesoEcotraceMETODO(FonteDados* ADataSet)
{
    metodo_ = Metodo::Post;
    QString corpo;
    try {
        if (semLinhas(ADataSet))
            throw Error(QStringLiteral("Não foi possível gerar o JSON em CancelaPesoMETODO."));
        // Only the last row is sent.
        ADataSet->last();
        corpo = MontaJSONRegistro(ADataSet, *MapaCancelaPeso);
    } catch (const Error& e) {
        GravaLogIntegracao(
            QStringLiteral("Problema com a geração do JSON em CancelaPesoMETODO"), MontaRetornoFalha(e.message()));
        return false;
    }
    return enviaTraceabilidade(TIntegracao::tiCancelaPeso, corpo, [this] { return recursos().CancelaPeso(); });
}

bool TFMXEcoTrace::CancelaPesoMortoEcotraceMETODO()
{
    // Taken outside the try, with no token key: after three failed requests the token is empty and
    // the request below still goes out.
    const QString token = AutenticacaoEcoTraceMETODO();
    metodo_ = Metodo::Post;
    integracao_ = TIntegracao::tiCancelaPesoMorto;
    try {
        servico_ = recursos().CancelaPesoMorto();
        QString reply;
        // One request with no body and no attempt loop.
        EnviaRequisicaoHTTP(0, token, QString(), reply);
        GravaLogIntegracao(QString(), reply);
    } catch (const Error& e) {
        GravaLogIntegracao(QString(), MontaRetornoFalha(e.message()));
    }
    // Returns true whether or not the send succeeded; the outcome is recorded only in the log.
    return true;
}

bool TFMXEcoTrace::AtualizaPesoEcotraceMETODO(FonteDados* ADataSet)
{
    metodo_ = Metodo::Post;
    QString corpo;
    try {
        if (semLinhas(ADataSet))
            throw Error(QStringLiteral("Não foi possível gerar o JSON em AtualizaPesoMETODO."));
        // Sends the current row only; the set is not repositioned.
        corpo = MontaJSONRegistro(ADataSet, *MapaAtualizaPeso);
    } catch (const Error& e) {
        GravaLogIntegracao(
            QStringLiteral("Problema com a geração do JSON em AtualizaPesoMETODO"), MontaRetornoFalha(e.message()));
        return false;
    }
    return enviaTraceabilidade(TIntegracao::tiAtualizaPeso, corpo, [this] { return recursos().AtualizaPeso(); });
}

} // namespace pistagem::integration
