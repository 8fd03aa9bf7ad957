/*
 * Builds ParametrosIdentificacao from two sources: the suite configuration keys, through
 * common::RetornaConfiguracao, and the company's row of VANTO_PEC.PARAMETROS. A failure in either
 * source leaves the affected fields at the struct's defaults rather than stopping the station.
 */
#include "stations/identificacao/ParametrosIdentificacao.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"
#include "stations/kit/Parametros.h"

namespace pistagem::stations::identificacao {

namespace {

const QString kSqlParametros = QStringLiteral(
    "SELECT /*PRG#7413*/ P.UTILIZA_SEQ_ESCALA_ABATE, P.PERMITE_ALTERAR_SEQ_ABATE, P.UTILIZA_CLASSIFICACAO_CANALETA\n"
    "  FROM VANTO_PEC.PARAMETROS P\n"
    " WHERE P.CODIGO_EMPRESA = :EMPRESA");

// A configuration key; null when the key or the row is missing.
QVariant configuracao(const char* chave)
{
    // Any std::exception from the lookup becomes a null QVariant, so a missing key reads as
    // neither 'E' nor 1.
    try {
        return common::RetornaConfiguracao(QString::fromLatin1(chave));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

ParametrosIdentificacao leParametrosIdentificacao(db::Connection& conexao)
{
    ParametrosIdentificacao p;
    p.empresa = common::RetornaEmpresaAtual();
    p.vTipoSequenciaAbate = kit::texto(configuracao("TIPO_SEQUENCIA_ABATE")).trimmed();
    p.visualizarGridRastr = kit::igual(configuracao("VISUALIZAR_GRID_RASTR"), 1);
    p.buscarSeqPistagem = kit::igual(configuracao("BUSCAR_SEQ_PISTAGEM"), 1);
    try {
        db::Query q(&conexao);
        q.setSql(kSqlParametros);
        // A null company is bound as 0, so the query still runs.
        q.param(QStringLiteral("EMPRESA")).setValue(kit::nulo(p.empresa) ? QVariant(0) : p.empresa);
        const kit::LinhaParametros l = kit::LinhaParametros::le(q);
        p.utiliza_seq_automatica = l.ligado("UTILIZA_SEQ_ESCALA_ABATE");
        p.Permite_alterar_seq = l.ligado("PERMITE_ALTERAR_SEQ_ABATE");
        p.utiliza_class_canaleta = l.ligado("UTILIZA_CLASSIFICACAO_CANALETA");
    } catch (const std::exception&) {
        // the station runs with the defaults
    }
    return p;
}

} // namespace pistagem::stations::identificacao
