/*
 * Reads control point 2's parameters for the current company and fetches the next slaughter record
 * that still waits for a badge. leParametrosPonto2 fills a TParametros from one parameter row. An
 * exception anywhere leaves the remaining fields at their defaults, with defaultCompany kept if it
 * was already read. proximoRegistro takes the record of the slaughter date and company that has no
 * badge and the lowest slaughter sequence, and returns nullopt when there is none.
 */
#include "stations/pontocontrole2/ConsultasPonto2.h"

#include "common/U_VANTO7.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace pistagem::stations::pontocontrole2 {

namespace {

// NVL turns a null tolerance into 0. The LEFT JOIN keeps the parameter row when the label layout
// is missing, so LAYOUT_ATIVO comes back null.
const QString kParametros
    = QStringLiteral("SELECT /*PRG #8445*/ P.METODO_IDENTIFICA_ANIMAL_ABATE, P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE,\n"
                     "       P.MODO_DESCLASSIFICACAO_PISTAGEM, L.ATIVO LAYOUT_ATIVO, P.PONTO_DESCLASS_CRONOLOGIA,\n"
                     "       NVL(P.TOLERANCIA_MES, 0) TOLERANCIA_MES\n"
                     "  FROM VANTO_PEC.PARAMETROS P\n"
                     "  LEFT JOIN VANTO_VEN.LAYOUT_EXP L ON P.ID_LAYOUT_ETQ_IDENTIFICA_ABATE = L.ID_LAYOUT_EXP\n"
                     " WHERE P.CODIGO_EMPRESA = :EMPRESA");

// The record is chosen first (the partial index of the records without
// badge, in sequence order), then only its row is completed.
const QString kRegistroAbate = kit::sqlRegistroPistagem({ QStringLiteral("/*PRG #8448*/"), "PROCEDENCIA_FINAL", true,
    {}, {},
    QStringLiteral("RA.ID_REGISTRO_ABATE = (\n"
                   "  SELECT S.ID_REGISTRO_ABATE FROM VANTO_PEC.REGISTRO_ABATE S\n"
                   "    JOIN VANTO_PEC.LOTE_ABATE SL ON SL.ID_LOTE_ABATE = S.ID_LOTE_ABATE\n"
                   "    JOIN VANTO_PEC.ORDEM_COMPRA_GADO SO ON SO.ID_ORDEM_COMPRA_GADO = SL.ID_ORDEM_COMPRA_GADO\n"
                   "   WHERE S.DATA_ABATE = :DATA_ABATE AND S.CRACHA IS NULL AND SO.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
                   "   ORDER BY S.SEQUENCIA_ABATE LIMIT 1)") });

} // namespace

TParametros leParametrosPonto2(db::Connection& conexao)
{
    TParametros p;
    try {
        // The company is read first, so it stays set even when the query below throws.
        p.defaultCompany = common::RetornaEmpresaAtual();
        db::Query q(&conexao);
        q.setSql(kParametros);
        q.param(QStringLiteral("EMPRESA")).setValue(p.defaultCompany);
        const kit::LinhaParametros l = kit::LinhaParametros::le(q);
        p.metodoIdentificaAnimalAbate = l.metodoIdentificacao();
        p.idLayoutEtqIdentificaAbate = l.valor("ID_LAYOUT_ETQ_IDENTIFICA_ABATE");
        p.layout_etiqueta_ativo = l.valor("LAYOUT_ATIVO");
        p.ponto_desclass_cronologia = l.texto("PONTO_DESCLASS_CRONOLOGIA").trimmed();
        p.tolerancia_mes = l.inteiro("TOLERANCIA_MES");
        p.modoDesclassificacaoPistagem = l.valor("MODO_DESCLASSIFICACAO_PISTAGEM");
    } catch (const std::exception&) {
        // the reset values stay
    }
    return p;
}

std::optional<TRegistroAbate> ConsultasPonto2::proximoRegistro(const QDate& dataAbate, const QVariant& empresa) const
{
    auto q = abre(kRegistroAbate);
    q->param(QStringLiteral("DATA_ABATE")).setValue(dataAbate);
    q->param(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
    q->open();
    if (q->isEmpty())
        return std::nullopt;
    TRegistroAbate r;
    // Only the single row chosen by the subquery is copied; because of the ORDER BY with LIMIT 1,
    // ties in sequence yield one of them.
    kit::copiaRegistro(*q, r);
    return r;
}

} // namespace pistagem::stations::pontocontrole2
