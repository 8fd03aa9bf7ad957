/*
 * Holds the storage-address statements and runs them on the connection passed at construction.
 * enderecos and camara feed the station's choice of address. bloqueado, capacidade and produto
 * each return a Resultado whose ok is false with a message at the first rule broken, and a
 * default, passing Resultado otherwise. None of them writes. sql exposes the same statement texts
 * without running them.
 */
#include "stations/classificacaofinal/EnderecamentoClassificacao.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

namespace pistagem::stations::classificacaofinal {

using namespace kit;

namespace {
// One row per active address carries the chamber capacity, and one row per record stored there on
// the day carries a 1. Grouping per address keeps it only while capacity exceeds the records.
// Example: capacity 40 with 39 records stays; with 40 it is dropped. A null capacity counts as 0,
// so that address never qualifies. The chamber must also pass the release test: its latest opening
// of a different day has liberada = 1, or it has no opening of another day. Openings on the day
// itself are ignored.
const QString kEnderecos = QStringLiteral(
    "SELECT x.id_camara, x.id_endereco_almoxarifado, x.descricao, x.codigo_almoxarifado, x.sequencia_armazenagem"
    " FROM (SELECT e.id_camara, e.id_endereco_almoxarifado, e.descricao, e.codigo_almoxarifado,"
    "  ca.sequencia_armazenagem, NVL(ca.capacidade, 0) capacidade, 0 enderecado"
    "  FROM vanto_mat.endereco_almoxarifado e"
    "  JOIN vanto_mat.camara ca ON ca.id_camara = e.id_camara"
    "  JOIN vanto_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado"
    "  WHERE e.ativo = 1 AND ca.ativo = 1 AND a.codigo_empresa = :codigo_empresa"
    "  UNION ALL"
    "  SELECT e.id_camara, e.id_endereco_almoxarifado, e.descricao, e.codigo_almoxarifado,"
    "  ca.sequencia_armazenagem, 0, 1"
    "  FROM vanto_pec.registro_abate ra"
    "  JOIN vanto_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = ra.id_endereco_almoxarifado"
    "  JOIN vanto_mat.camara ca ON ca.id_camara = e.id_camara"
    "  JOIN vanto_mat.almoxarifado a ON a.codigo_almoxarifado = e.codigo_almoxarifado"
    "  WHERE ra.data_abate = :data_abate AND e.ativo = 1 AND ca.ativo = 1 AND a.codigo_empresa = :codigo_empresa) x"
    " GROUP BY x.id_camara, x.id_endereco_almoxarifado, x.descricao, x.codigo_almoxarifado, x.sequencia_armazenagem"
    " HAVING SUM(x.capacidade) > SUM(x.enderecado)"
    " AND (EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara h WHERE h.id_camara = x.id_camara"
    "   AND h.liberada = 1 AND h.data_abate = (SELECT MAX(h2.data_abate) FROM vanto_pec.historico_abertura_camara h2"
    "   WHERE h2.id_camara = x.id_camara AND h2.data_abate <> :data_abate))"
    "  OR NOT EXISTS (SELECT 1 FROM vanto_pec.historico_abertura_camara h WHERE h.id_camara = x.id_camara"
    "   AND h.data_abate <> :data_abate))"
    " ORDER BY x.sequencia_armazenagem, x.descricao");

// Counts the day's records whose band-A address is in the chamber. In band mode it adds those
// whose band-B address is, then divides by 2. The numeric cast keeps halves: 7 + 6 in band mode
// gives 6.5, while 7 outside band mode gives 7. The outer select returns restante as capacidade
// minus that figure.
const QString kCamara = QStringLiteral(
    "SELECT /*PRG# 7415*/ x.*, x.capacidade - enderecado restante FROM( SELECT concat(ca.numero_camara, ' - ',"
    " ca.descricao) camara, ca.capacidade, (nvl(( select count(1) from vanto_pec.registro_abate r,"
    " vanto_mat.endereco_almoxarifado er where R.ID_ENDERECO_ALMOXARIFADO = ER.ID_ENDERECO_ALMOXARIFADO and"
    " er.id_camara = e.id_camara and r.data_abate = :data_abate ) ,0) + nvl(( select count(1) from"
    " vanto_pec.registro_abate r ,vanto_mat.endereco_almoxarifado er where R.ID_ENDERECO_ALMOXARIFADO_B ="
    " ER.ID_ENDERECO_ALMOXARIFADO and er.id_camara = e.id_camara and r.data_abate = :data_abate and"
    " :utiliza_desclassificacao_banda = 1 ) ,0) )::numeric / decode(:utiliza_desclassificacao_banda , 1, 2, 1 )"
    " enderecado FROM vanto_mat.endereco_almoxarifado e, vanto_mat.camara ca WHERE e.id_camara = ca.id_camara"
    " AND e.id_endereco_almoxarifado = :id_endereco_almoxarifado )x");

// Only an address whose own situation is 'B' gives a row. It then takes its newest 'B' history by
// date, ties broken by the higher id, and LIMIT 1 returns at most one row.
const QString kBloqueio = QStringLiteral(
    "select tmp.descricao,tmp.motivo_bloqueio,tmp.data,tmp.tipo from( select mb.descricao ,h.tipo,h.data,"
    "h.usuario,h.observacao motivo_bloqueio from vanto_mat.endereco_almoxarifado e inner join"
    " vanto_mat.historico_bloqueio_endereco h on e.id_endereco_almoxarifado = h.id_endereco_almoxarifado inner join"
    " vanto_mat.motivo_bloqueio_endereco mb on h.id_motivo_bloqueio_endereco = mb.id_motivo_bloqueio_endereco"
    " where h.tipo = 'B' and e.situacao = 'B' and e.id_endereco_almoxarifado = :id_endereco_almoxarifado"
    " order by data desc, h.id_historico_bloqueio_endereco desc )tmp limit 1");

// QUANTIDADE_ENDERECADA counts only when the mode parameter is not 0; QTDE_ENDERECADA counts only
// when it is 0. So NUMERO_POSICOES_DISPONIVEL subtracts one count or the other. Example, mode 0 in
// band mode: 3 records at band A plus 2 at band B give (3+2)/2 = 2.5, truncated to 2. With 5
// positions, 3 stay free.
const QString kCapacidade = QStringLiteral(
    "SELECT X.*, X.NUMERO_POSICOES - (X.QUANTIDADE_ENDERECADA + X.QTDE_ENDERECADA) NUMERO_POSICOES_DISPONIVEL"
    " FROM (SELECT E.ID_CAMARA, E.DESCRICAO, E.BUSCA, E.ALOCADO, E.TIPO_ENDERECO, E.CODIGO_ALMOXARIFADO,"
    " E.NUMERO_POSICOES, (SELECT COUNT(1) FROM VANTO_PEC.REGISTRO_ABATE R LEFT JOIN VANTO.V_POSICAO_ETIQUETA P"
    " ON R.ID_CARCACA_PESAGEM = P.ID WHERE R.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO"
    " AND NVL(P.TIPO, 'G') = 'G' AND P.DATA_ABATE >= (CURRENT_DATE - 30) AND NVL(P.LIBERADO_SAIDA, 0) = 0"
    " AND :MODO_CLASSIFICACAO_FINAL <> 0) QUANTIDADE_ENDERECADA,"
    " TRUNC((NVL((SELECT COUNT(1) FROM VANTO_PEC.REGISTRO_ABATE WHERE ID_ENDERECO_ALMOXARIFADO ="
    " E.ID_ENDERECO_ALMOXARIFADO AND CLASSIFICADO = 1 AND ID_CARCACA_PESAGEM IS NULL AND"
    " :MODO_CLASSIFICACAO_FINAL = 0), 0) + NVL((SELECT COUNT(1) FROM VANTO_PEC.REGISTRO_ABATE WHERE"
    " ID_ENDERECO_ALMOXARIFADO_B = E.ID_ENDERECO_ALMOXARIFADO AND CLASSIFICADO = 1 AND ID_CARCACA_PESAGEM IS NULL"
    " AND :UTILIZA_DESCLASSIFICACAO_BANDA = 1 AND :MODO_CLASSIFICACAO_FINAL = 0), 0))::numeric"
    " / DECODE(:UTILIZA_DESCLASSIFICACAO_BANDA, 1, 2, 1)) QTDE_ENDERECADA,"
    " NVL(E.MODO_ARMAZENAGEM, 'C') MODO_ARMAZENAGEM, NVL(E.PERMITE_MISTURAR_PRODUTOS, 1) PERMITE_MISTURAR_PRODUTOS"
    " FROM VANTO_MAT.ENDERECO_ALMOXARIFADO E WHERE E.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO AND E.ATIVO = 1) X");

// The LEFT JOIN with NVL returns SEQUENCIAL_PRODUTO 0 when the species has no product. No row
// comes back when the species itself is unknown.
const QString kProdutoEspecie
    = QStringLiteral("SELECT NVL(PR.SEQUENCIAL_PRODUTO, 0) SEQUENCIAL_PRODUTO,"
                     " concat(EG.ID_ESPECIE_GADO, ' - ', EG.DESCRICAO) ESPECIE FROM VANTO_PEC.ESPECIE_GADO EG"
                     " LEFT JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"
                     " WHERE EG.ID_ESPECIE_GADO = :ID_ESPECIE");

// The products stored at an address that does not allow mixing: records
// classified whole (A) or in any mode (B) stored there without weighing,
// and weighed halves stored there whose weight is still missing (C for
// band A, D for band B), each with the reading species' product. At an
// address that allows mixing the records are not gathered at all.
const QString kMistura = QStringLiteral(
    "WITH END_ AS (SELECT EA.ID_ENDERECO_ALMOXARIFADO FROM VANTO_MAT.ENDERECO_ALMOXARIFADO EA"
    "  WHERE EA.ATIVO = 1 AND EA.PERMITE_MISTURAR_PRODUTOS = 0 AND EA.ID_ENDERECO_ALMOXARIFADO = :ID_ENDERECO),"
    " LEITURA AS (SELECT NVL(MAX(EG.SEQUENCIAL_PRODUTO), 0) SEQUENCIAL_PRODUTO_LEITURA"
    "  FROM VANTO_PEC.ESPECIE_GADO EG WHERE EG.ID_ESPECIE_GADO = :ID_ESPECIE),"
    " REG AS (SELECT R.*, P.UTILIZA_DESCLASSIFICACAO_BANDA FROM VANTO_PEC.REGISTRO_ABATE R"
    "  JOIN VANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE"
    "  JOIN VANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO"
    "  JOIN VANTO_PEC.PARAMETROS P ON P.CODIGO_EMPRESA = O.CODIGO_EMPRESA),"
    " CONJ AS ("
    "  SELECT 1 ORDEM, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, COUNT(1) QUANTIDADE_ENDERECADA"
    "  FROM REG R JOIN END_ ON END_.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO"
    "  JOIN VANTO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = R.ID_ESPECIE"
    "  JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"
    "  WHERE R.CLASSIFICADO = 1 AND R.ID_CARCACA_PESAGEM IS NULL AND R.UTILIZA_DESCLASSIFICACAO_BANDA = 0"
    "  GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO"
    "  UNION ALL"
    "  SELECT 2, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, COUNT(1)"
    "  FROM REG R JOIN END_ ON END_.ID_ENDERECO_ALMOXARIFADO = R.ID_ENDERECO_ALMOXARIFADO"
    "  JOIN VANTO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = R.ID_ESPECIE"
    "  JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"
    "  WHERE R.CLASSIFICADO = 1 AND R.ID_CARCACA_PESAGEM IS NULL"
    "  GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO"
    "  UNION ALL"
    "  SELECT 3, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, COUNT(1)"
    "  FROM REG R JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM"
    "  JOIN END_ ON END_.ID_ENDERECO_ALMOXARIFADO = CP.ID_ENDERECO_ALMOXARIFADO"
    "  JOIN VANTO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO"
    "  JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"
    "  WHERE NVL(R.CLASSIFICADO, 0) = 1 AND NVL(CP.PESO1, 0) = 0 AND R.UTILIZA_DESCLASSIFICACAO_BANDA = 1"
    "  GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO"
    "  UNION ALL"
    "  SELECT 4, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, COUNT(1)"
    "  FROM REG R JOIN VANTO_PEC.CARCACA_PESAGEM CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM"
    "  JOIN END_ ON END_.ID_ENDERECO_ALMOXARIFADO = CP.ID_ENDERECO_ALMOXARIFADO"
    "  JOIN VANTO_PEC.ESPECIE_GADO EG ON EG.ID_ESPECIE_GADO = CP.ID_ESPECIE_GADO"
    "  JOIN VANTO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EG.SEQUENCIAL_PRODUTO"
    "  WHERE NVL(R.CLASSIFICADO_BANDA_B, 0) = 1 AND NVL(CP.PESO2, 0) = 0 AND R.UTILIZA_DESCLASSIFICACAO_BANDA = 1"
    "  GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO)"
    " SELECT C.* FROM CONJ C, LEITURA L WHERE C.SEQUENCIAL_PRODUTO <> L.SEQUENCIAL_PRODUTO_LEITURA"
    " AND EXISTS (SELECT 1 FROM END_)"
    " ORDER BY C.ORDEM, C.CODIGO_PRODUTO");
} // namespace

// Returns references to the file-scope statements, so the text is the same one the methods run.
const QString& EnderecamentoClassificacao::sql(Consulta consulta)
{
    switch (consulta) {
    case Consulta::Enderecos:
        return kEnderecos;
    case Consulta::Camara:
        return kCamara;
    case Consulta::Bloqueio:
        return kBloqueio;
    case Consulta::Capacidade:
        return kCapacidade;
    case Consulta::ProdutoEspecie:
        return kProdutoEspecie;
    case Consulta::Mistura:
        // Mistura, and any value outside the listed cases, falls through to kMistura.
        break;
    }
    return kMistura;
}

QVector<EnderecamentoClassificacao::Endereco> EnderecamentoClassificacao::enderecos(
    const QVariant& empresa, const QDate& dataAbate) const
{
    // Named parameters are bound by name, so :codigo_empresa and :data_abate, each used twice in
    // the statement, are set once.
    db::Query q(&conexao_);
    q.setSql(kEnderecos);
    q.param(QStringLiteral("codigo_empresa")).setValue(empresa);
    q.param(QStringLiteral("data_abate")).setValue(dataAbate);
    q.open();
    QVector<Endereco> r;
    // Rows come back in the statement's order: storage sequence, then description.
    for (q.first(); !q.eof(); q.next())
        r.append({ q.value(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")), q.value(QStringLiteral("DESCRICAO")).toString(),
            q.value(QStringLiteral("ID_CAMARA")) });
    return r;
}

EnderecamentoClassificacao::Camara EnderecamentoClassificacao::camara(
    const QVariant& idEndereco, const QDate& dataAbate, bool porBanda) const
{
    db::Query q(&conexao_);
    q.setSql(kCamara);
    q.param(QStringLiteral("data_abate")).setValue(dataAbate);
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(idEndereco);
    q.param(QStringLiteral("utiliza_desclassificacao_banda")).setValue(porBanda ? 1 : 0);
    q.open();
    Camara c;
    // An unknown address returns a default Camara: empty name and invalid variants.
    if (q.isEmpty())
        return c;
    c.camara = q.value(QStringLiteral("CAMARA")).toString();
    c.capacidade = q.value(QStringLiteral("CAPACIDADE"));
    c.enderecado = q.value(QStringLiteral("ENDERECADO"));
    c.restante = q.value(QStringLiteral("RESTANTE"));
    return c;
}

EnderecamentoClassificacao::Resultado EnderecamentoClassificacao::bloqueado(const QVariant& idEndereco) const
{
    db::Query q(&conexao_);
    q.setSql(kBloqueio);
    q.param(QStringLiteral("id_endereco_almoxarifado")).setValue(idEndereco);
    q.open();
    // The statement already filters on tipo 'B'; any row returned here blocks the save, and its
    // reason description is quoted in the message.
    if (!q.isEmpty() && texto(q.value(QStringLiteral("TIPO"))) == QLatin1String("B"))
        return { false,
            QStringLiteral("Endereço não pode ser utilizado porque ele está bloqueado \rpelo Motivo: \"")
                + texto(q.value(QStringLiteral("DESCRICAO"))) + QStringLiteral("\" !") };
    return {};
}

// Checks run in a fixed order and the first failure wins: address found, storage mode, single
// address already holding pieces, single address allocated, then free positions of a collective
// address.
EnderecamentoClassificacao::Resultado EnderecamentoClassificacao::capacidade(
    const QVariant& idEndereco, bool porBanda, ModoClassificacaoFinal modo) const
{
    db::Query q(&conexao_);
    q.setSql(kCapacidade);
    q.param(QStringLiteral("ID_ENDERECO")).setValue(idEndereco);
    q.param(QStringLiteral("UTILIZA_DESCLASSIFICACAO_BANDA")).setValue(porBanda ? 1 : 0);
    // the statement tells classifying before the weighing (0) from the rest
    q.param(QStringLiteral("MODO_CLASSIFICACAO_FINAL"))
        .setValue(modo == ModoClassificacaoFinal::AntesDaPesagem ? 0 : 1);
    q.open();
    // Only this failure and the allocated case set painelPrincipal.
    if (q.isEmpty())
        return { false, QStringLiteral("Operação não permitida! Endereço não localizado ou não disponível!"), true };
    const auto v = [&q](const char* c) { return q.value(QString::fromLatin1(c)); };
    const QString descricao = texto(v("DESCRICAO"));
    const QString tipo = texto(v("TIPO_ENDERECO"));
    // The two counts are combined because the mode parameter leaves only one of them counting.
    const QVariant pecas = soma(v("QUANTIDADE_ENDERECADA"), v("QTDE_ENDERECADA"));
    // MODO_ARMAZENAGEM defaults to 'C' in the statement, so only an explicit other mode rejects
    // pieces.
    if (texto(v("MODO_ARMAZENAGEM")) != QLatin1String("C"))
        return { false,
            QStringLiteral("Não é permitido endereçar Peças em Endereços configurados\r para Armazenar Pallets! Por "
                           "favor, verifique!") };
    // A single ('U') address refuses a second piece: one already stored is enough to stop the
    // save.
    if (tipo == QLatin1String("U") && !nulo(pecas) && numero(pecas) >= 1)
        return { false,
            QStringLiteral("Operação não permitida! O Endereço \"") + descricao
                + QStringLiteral("\" é do tipo Único e já existe um Peças endereçado!") };
    if (igual(v("ALOCADO"), 1) && tipo == QLatin1String("U"))
        return { false, QStringLiteral("Operação não permitida! Endereço já alocado!"), true };
    const QVariant livres = v("NUMERO_POSICOES_DISPONIVEL");
    // A collective ('C') address needs at least one free position. The message reports its
    // positions and the pieces counted.
    if (tipo == QLatin1String("C") && (nulo(livres) || numero(livres) < 1))
        return { false,
            QStringLiteral("Operação não permitida! O Endereço \"") + descricao
                + QStringLiteral("\" é do tipo Coletivo com Capacidade para ") + texto(v("NUMERO_POSICOES"))
                + QStringLiteral(" Peças, e já existem ") + texto(pecas) + QStringLiteral(" Peças endereçadas!") };
    return {};
}

EnderecamentoClassificacao::Resultado EnderecamentoClassificacao::produto(
    const QVariant& idEspecie, const QVariant& idEndereco) const
{
    db::Query q(&conexao_);
    q.setSql(kProdutoEspecie);
    q.param(QStringLiteral("ID_ESPECIE")).setValue(idEspecie);
    q.open();
    // Checked before mixing: a species whose product is missing stops the save. An unknown species
    // gives no row and goes on to the mixing check.
    if (!q.isEmpty() && igual(q.value(QStringLiteral("SEQUENCIAL_PRODUTO")), 0))
        return { false,
            QStringLiteral("Produto não parametrizado na Espécie de Gado ") + texto(q.value(QStringLiteral("ESPECIE")))
                + QStringLiteral("\r! Por favor, verifique!") };
    // The same query object is reused; both parameters are bound again for the new statement.
    q.setSql(kMistura);
    q.param(QStringLiteral("ID_ENDERECO")).setValue(idEndereco);
    q.param(QStringLiteral("ID_ESPECIE")).setValue(idEspecie);
    q.open();
    // Rows are ordered by group, then product code, so the message reports the first such product
    // and its count.
    if (!q.isEmpty())
        return { false,
            QStringLiteral("Já existem ") + texto(q.value(QStringLiteral("QUANTIDADE_ENDERECADA")))
                + QStringLiteral(" Peças do Produto ") + texto(q.value(QStringLiteral("CODIGO_PRODUTO")))
                + QStringLiteral(" - ") + texto(q.value(QStringLiteral("DESCRICAO")))
                + QStringLiteral("\r  endereçadas neste endereço, e não é permitido misturar Produtos! Por favor, "
                                 "verifique!") };
    return {};
}

} // namespace pistagem::stations::classificacaofinal
