// The station's labels: the printer set-up from the parameters and the two
// port boxes, the layout check, the print after a save, the last label and
// the second copy, with the label ports on files.
#include "EtiquetasFixture.h"

#include "testkit/QtPrint.h"

namespace classif {

// With both ports set, a save's pieces split by printer: point and forequarter go to the first
// port, hindquarter to the second, each piece twice. The record's flags move from "0/0" to "1/0",
// and the layout's use date is stamped.
TEST_F(Etiquetas, SaveSplitsThePiecesBetweenThePrintersAndMarksTheRecord)
{
    estacao(true);
    abre();
    // The print is called directly for badge "0001", band A, with an empty QVariant and a null
    // date, so no read or save comes before it.
    f->servicos().imprimeEtiquetas(*f, QStringLiteral("0001"), QStringLiteral("A"), QVariant(), QDate());
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA A 0001", "DIANTEIRO A 0001", "PONTA A 0001", "DIANTEIRO A 0001" }));
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO A 0001", "TRASEIRO A 0001" }));
    EXPECT_EQ(flags(5400001), "1/0");
    EXPECT_EQ(db.adminValue(QStringLiteral(
                  "SELECT data_utilizacao IS NOT NULL FROM vanto_ven.layout_exp WHERE id_layout_exp = 5490")),
        "t");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

// With `estacao(false)` the second port box stays empty, and every piece (hindquarter, point,
// forequarter) goes to the first port, twice in that order, so no second file is ever created.
TEST_F(Etiquetas, WithoutASecondPortEveryPieceGoesToTheFirst)
{
    estacao(false);
    abre();
    EXPECT_EQ(texto("cmbPorta2"), "");
    f->servicos().imprimeEtiquetas(*f, QStringLiteral("0001"), QString(), QVariant(), QDate());
    EXPECT_EQ(linhas(porta1),
        QStringList({ "TRASEIRO AB 0001", "PONTA AB 0001", "DIANTEIRO AB 0001", "TRASEIRO AB 0001", "PONTA AB 0001",
            "DIANTEIRO AB 0001" }));
    EXPECT_FALSE(QFile::exists(porta2));
    // and the last label asks for no port: one copy of every piece
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join('|').toStdString();
    EXPECT_EQ(linhas(porta1), QStringList({ "TRASEIRO AB 0001", "PONTA AB 0001", "DIANTEIRO AB 0001" }));
}

// An inactive layout fails the layout check with its message. The last label then prints nothing
// and leaves the record at "0/0".
TEST_F(Etiquetas, InactiveLayoutPrintsNothing)
{
    estacao(true);
    db.admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 5490"));
    abre();
    EXPECT_FALSE(f->servicos().validaLayoutEtiqueta(*f));
    EXPECT_EQ(
        ultimaMensagem(), "O Layout (5490) parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!");
    // The port dialog would be accepted here, so the missing files show that the layout check
    // stops the print. The two messages are the direct check's and the click's.
    answerPortas = true;
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_EQ(mensagens.size(), 2);
    EXPECT_FALSE(QFile::exists(porta1));
    EXPECT_FALSE(QFile::exists(porta2));
    EXPECT_EQ(flags(5400001), "0/0");
}

TEST_F(Etiquetas, LayoutNotSetIsRefusedWithItsMessage)
{
    estacao(true);
    parametro(QStringLiteral("layout_etiqueta_classificacao = NULL"));
    abre();
    EXPECT_FALSE(f->servicos().validaLayoutEtiqueta(*f));
    EXPECT_EQ(ultimaMensagem(),
        "É necessário informar o layout e quantidade de etiquetas\r a ser impressa no programa "
        "\"Parâmetros Compra de Gado\" !");
}

// Both ports set: the last label shows the ports dialog offering both files and prints one copy
// per piece on each printer. It marks the record "1/1", which sets the second flag too.
TEST_F(Etiquetas, LastLabelOnBothPortsPrintsOneCopyEachAsASecondCopy)
{
    estacao(true);
    abre();
    answerPortas = true;
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    ASSERT_EQ(dialogos, QStringList({ "F_ClassificacaoFinalPortasImpressoras" }));
    EXPECT_EQ(portasOferecidas, QStringList({ porta1, porta2 }));
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA AB 0001", "DIANTEIRO AB 0001" }));
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO AB 0001" }));
    EXPECT_EQ(flags(5400001), "1/1");

    // one port chosen: only that printer; "Sair": nothing
    QFile::remove(porta1);
    QFile::remove(porta2);
    portaUnica = porta2;
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_FALSE(QFile::exists(porta1));
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO AB 0001" }));
    // The dialog answered as "Sair": the second file keeps its one line, so nothing was written.
    answerPortas = false;
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_EQ(linhas(porta2).size(), 1);
}

// In mode 'E' a second-copy read is a four-digit badge, the date as ddMMyyyy, then the band. Each
// bad case shows exactly one box.
TEST_F(Etiquetas, SecondCopyChecksTheLabelAndReprintsItsRecord)
{
    estacao(true);
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'E'"));
    abre();
    struct Caso {
        QString lido;
        QString mensagem;
        int resultado; // 0: the dialog stays
    };
    const QString hoje = Classificacao::hoje();
    const Caso casos[] = {
        { QStringLiteral("000112082025A"), QStringLiteral("Data Etiqueta Inválida :12/08/2025"), 0 },
        { QStringLiteral("000199999999A"), QStringLiteral("Data inválida"), 0 },
        { QStringLiteral("9999") + hoje + QStringLiteral("A"), QStringLiteral("Cracha não encontrado!"), 2 },
        // not classified yet
        { QStringLiteral("0003") + hoje + QStringLiteral("A"), QStringLiteral("Cracha não encontrado!"), 2 },
    };
    // A result of 0 keeps the dialog open. The badge field is then emptied for a label of another
    // day and keeps the read for an unparsable date.
    for (const Caso& c : casos) {
        caixas.clear();
        segundaVia = c.lido;
        tela.clica(QStringLiteral("btnSegundaVia"));
        EXPECT_EQ(caixas, QStringList({ c.mensagem })) << c.lido.toStdString();
        EXPECT_EQ(resultadoSegundaVia, c.resultado) << c.lido.toStdString();
        if (c.resultado == 0) {
            EXPECT_EQ(crachaAoFim, c.mensagem.startsWith("Data Etiqueta") ? "" : c.lido);
        }
    }
    EXPECT_FALSE(QFile::exists(porta1));

    // a good label: every copy of its band, one port chosen in the dialog
    portaUnica = porta1;
    // A valid band B label of badge 0001 with only the first port chosen writes that printer's
    // band B pieces, two copies each. It leaves the second file absent and marks the record "1/1".
    segundaVia = QStringLiteral("0001") + hoje + QStringLiteral("B");
    tela.clica(QStringLiteral("btnSegundaVia"));
    EXPECT_EQ(resultadoSegundaVia, 1);
    EXPECT_TRUE(segundaViaComPortas);
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA B 0001", "DIANTEIRO B 0001", "PONTA B 0001", "DIANTEIRO B 0001" }));
    EXPECT_FALSE(QFile::exists(porta2));
    EXPECT_EQ(flags(5400001), "1/1");
}

// In mode 'C' the read "00011" picks the record whose badge is exactly that, not record 5400001
// whose badge "0001" is its prefix. It prints all six AB pieces on the one port without a port
// dialog, although the record was classified as band B only.
TEST_F(Etiquetas, SecondCopyInBadgeModeReprintsTheWholeBadge)
{
    estacao(false);
    parametro(QStringLiteral("metodo_identifica_animal_abate = 'C'"));
    // two classified carcasses whose badges share their first characters;
    // the second classified as band B only
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET cracha = '00011', classificado_banda_b = 1"
                            " WHERE id_registro_abate = 5400002"));
    abre();
    segundaVia = QStringLiteral("00011");
    tela.clica(QStringLiteral("btnSegundaVia"));
    EXPECT_EQ(resultadoSegundaVia, 1);
    EXPECT_FALSE(segundaViaComPortas);
    EXPECT_EQ(linhas(porta1).first(), "TRASEIRO AB 00011");
    EXPECT_EQ(linhas(porta1).size(), 6);
    EXPECT_EQ(flags(5400002), "1/1");
    EXPECT_EQ(flags(5400001), "0/0");
}

// Layout 5491 prints its lines with empty fields (only the "CR:" captions). It stamps that
// layout's use but marks no record.
TEST_F(Etiquetas, BlankLabelWritesTheLayoutWithEmptyFields)
{
    estacao(true);
    parametro(QStringLiteral("layout_etiqueta_classificacao = 5491"));
    abre();
    // quantity 0 prints one copy, on the port chosen in the dialog, as text
    // although the layout is a template one
    quantidadeBranco = 0;
    portaUnica = porta2;
    tela.clica(QStringLiteral("btnEtiquetaBranco"));
    EXPECT_EQ(dialogos, QStringList({ "F_ClassificacaoFinalLayout" }));
    EXPECT_EQ(descricaoLayout, "BRANCO TESTE");
    EXPECT_EQ(portasOferecidas, QStringList({ porta1, porta2 }));
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO CR:", "DIANTEIRO CR:" }));
    EXPECT_FALSE(QFile::exists(porta1));
    EXPECT_EQ(db.adminValue(QStringLiteral(
                  "SELECT data_utilizacao IS NOT NULL FROM vanto_ven.layout_exp WHERE id_layout_exp = 5491")),
        "t");
    EXPECT_EQ(flags(5400001), "0/0");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
}

// With one port the port box must still be chosen, or printing is refused. Each bad layout is then
// refused with its own box and writes no file.
TEST_F(Etiquetas, BlankLabelRefusals)
{
    estacao(false);
    abre();
    // the one port is offered, and must be chosen
    tela.clica(QStringLiteral("btnEtiquetaBranco"));
    EXPECT_EQ(caixas, QStringList({ "É necessário informar a porta onde será realizada a impressão." }));
    portaUnica = porta1;
    struct Caso {
        QString layout;
        QString mensagem;
    };
    const Caso casos[] = {
        { QStringLiteral("5492"), QStringLiteral("Atenção! Parametro Empresa, não localizado no Layoult 5492") },
        { QStringLiteral("777"), QStringLiteral("Layout (777) inexistente! Por favor, verifique!") },
        { QStringLiteral("5493"), QStringLiteral("O Layout (5493) encontra-se inativo! Por favor, verifique! ") },
    };
    for (const Caso& c : casos) {
        caixas.clear();
        layoutBranco = c.layout;
        tela.clica(QStringLiteral("btnEtiquetaBranco"));
        EXPECT_EQ(caixas, QStringList({ c.mensagem })) << c.layout.toStdString();
    }
    EXPECT_FALSE(QFile::exists(porta1));
    mensagens.clear();
    // Layout "0" is refused with a screen message, not a box, so the messages list is checked
    // instead.
    layoutBranco = QStringLiteral("0");
    tela.clica(QStringLiteral("btnEtiquetaBranco"));
    EXPECT_EQ(mensagens, QStringList({ "É necessário informar o layout!" }));
}

// Two packages exist but only 5491 is linked to layout 5490, so the dialog receives just that one.
TEST_F(Etiquetas, LabelGraphicsOfferTheClassificationLayoutsPackages)
{
    db.admin(QStringLiteral("INSERT INTO vanto_pcp.pacote_grf (id_pacote_grf, descricao) VALUES (5490, 'A'),"
                            " (5491, 'B'); INSERT INTO vanto_ven.layout_exp_grf (id_layout_exp, id_pacote_grf)"
                            " VALUES (5490, 5491)"));
    estacao(false);
    abre();
    tela.clica(QStringLiteral("btnCarregarGRF"));
    ASSERT_EQ(dialogos, QStringList({ "F_ImpressaoGRF7" }));
    ASSERT_EQ(pacotesGrf.size(), 1);
}

} // namespace classif
