// Storage addresses: the list the station offers and the checks of the save.
#include "ClassificacaoFixture.h"

#include "stations/classificacaofinal/EnderecamentoClassificacao.h"
#include "stations/kit/CaixaPesquisa.h"

namespace classif {

using pistagem::stations::classificacaofinal::EnderecamentoClassificacao;
using pistagem::stations::classificacaofinal::ModoClassificacaoFinal;

TEST_F(Classificacao, AddressListDropsFullAndUnreleasedChambers)
{
    estacaoDeTeste();
    abre();
    tela.tecla(Qt::Key_F11);
    auto* lista = w<pistagem::stations::kit::CaixaPesquisa>("DBLookupComboBox5");
    ASSERT_TRUE(lista->isVisible());
    QStringList enderecos;
    for (int i = 0; i < lista->count(); ++i)
        enderecos << lista->itemText(i);
    // chamber 42 holds its one carcass; chamber 43 was not released
    EXPECT_EQ(enderecos.join('|'), "C41-TRILHO 01|C41-TRILHO 02|C41-TRILHO 03|C44-PALETES|C44-TRILHO 01");
    // the list opens on an address that takes carcasses
    EXPECT_EQ(texto("DBEditEnderecamento"), "C41-TRILHO 01");
    EXPECT_EQ(texto("lblCamara"), "41 - RESFRIAMENTO 41");
    EXPECT_EQ(texto("edtCapacidade"), "200");
    EXPECT_EQ(texto("edtRestante"), "200");
    // released since: it comes back
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.historico_abertura_camara SET liberada = 1 WHERE id_historico_abertura_camara = 5401"));
    tela.tecla(Qt::Key_F11);
    tela.tecla(Qt::Key_F11);
    EXPECT_GE(lista->findText(QStringLiteral("C43-TRILHO 01")), 0);
}

TEST_F(Classificacao, AddressChecksRefuseWithTheirReasons)
{
    auto con = db.connect();
    EnderecamentoClassificacao e(*con);
    // blocked: the latest block's reason
    auto r = e.bloqueado(5403);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
        "Endereço não pode ser utilizado porque ele está bloqueado \rpelo Motivo: \"MANUTENÇÃO DO TRILHO\" !");
    EXPECT_TRUE(e.bloqueado(5401).ok);

    // collective of 10 positions: 9 classified carcasses pass, 10 are refused
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 5401"
                            " WHERE id_registro_abate BETWEEN 5400002 AND 5400010"));
    EXPECT_TRUE(e.capacidade(5401, false, ModoClassificacaoFinal::AntesDaPesagem).ok);
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET id_endereco_almoxarifado = 5401 WHERE id_registro_abate = 5400001"));
    r = e.capacidade(5401, false, ModoClassificacaoFinal::AntesDaPesagem);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
        "Operação não permitida! O Endereço \"C41-TRILHO 01\" é do tipo Coletivo com Capacidade para 10 Peças, e já "
        "existem 10 Peças endereçadas!");
    // in band mode the halves count one half each
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET id_endereco_almoxarifado_b = 5401 WHERE id_registro_abate = 5400001"));
    EXPECT_TRUE(e.capacidade(5401, true, ModoClassificacaoFinal::AntesDaPesagem).ok);

    // single address allocated with nothing stored; pallets
    db.admin(
        QStringLiteral("UPDATE vanto_mat.endereco_almoxarifado SET alocado = 1 WHERE id_endereco_almoxarifado = 5402"));
    r = e.capacidade(5402, false, ModoClassificacaoFinal::AntesDaPesagem);
    EXPECT_EQ(r.mensagem, "Operação não permitida! Endereço já alocado!");
    EXPECT_TRUE(r.painelPrincipal);
    EXPECT_EQ(e.capacidade(5404, false, ModoClassificacaoFinal::AntesDaPesagem).mensagem,
        "Não é permitido endereçar Peças em Endereços configurados\r para Armazenar Pallets! Por favor, verifique!");
    // no storage mode: pieces
    db.admin(QStringLiteral(
        "UPDATE vanto_mat.endereco_almoxarifado SET modo_armazenagem = NULL WHERE id_endereco_almoxarifado = 5404"));
    EXPECT_TRUE(e.capacidade(5404, false, ModoClassificacaoFinal::AntesDaPesagem).ok);
    EXPECT_EQ(e.capacidade(999999, false, ModoClassificacaoFinal::AntesDaPesagem).mensagem,
        "Operação não permitida! Endereço não localizado ou não disponível!");
}

TEST_F(Classificacao, AddressThatAllowsOneProductRefusesAnother)
{
    auto con = db.connect();
    EnderecamentoClassificacao e(*con);
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET classificado = 1, id_endereco_almoxarifado = 5401"
                            " WHERE id_registro_abate IN (5400003, 5400004, 5400006)"));
    // males stored (product 5401): a female carcass is refused, a male passes
    auto r = e.produto(2, 5401);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem,
        "Já existem 3 Peças do Produto 5401 - CARCAÇA BOVINA MACHO\r  endereçadas neste endereço, e "
        "não é permitido misturar Produtos! Por favor, verifique!");
    EXPECT_TRUE(e.produto(1, 5401).ok);
    // an address that allows mixing never refuses
    db.admin(QStringLiteral("UPDATE vanto_mat.endereco_almoxarifado SET permite_misturar_produtos = NULL WHERE "
                            "id_endereco_almoxarifado = 5401"));
    EXPECT_TRUE(e.produto(2, 5401).ok);
    // a species without its product
    db.admin(QStringLiteral("UPDATE vanto_pec.especie_gado SET sequencial_produto = NULL WHERE id_especie_gado = 3"));
    EXPECT_EQ(e.produto(3, 5401).mensagem,
        "Produto não parametrizado na Espécie de Gado 3 - NOVILHA\r! Por favor, verifique!");
}

} // namespace classif
