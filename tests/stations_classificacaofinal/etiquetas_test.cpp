// The station's labels: the printer set-up from the parameters and the two
// port boxes, the layout check, the print after a save, the last label and
// the second copy, with the label ports on files.
#include "ClassificacaoFixture.h"

#include "framework/TF_ImpressaoGRF7.h"
#include "platform/print/Pause.h"
#include "platform/ui/TNumEdit.h"
#include "stations/classificacaofinal/PainelPortas.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalLayout.h"
#include "stations/classificacaofinal/TF_ClassificacaoFinalSegundaVia.h"
#include "testkit/QtPrint.h"

#include <QRadioButton>
#include <QSpinBox>

namespace classif {

using pistagem::stations::classificacaofinal::TF_ClassificacaoFinalLayout;
using pistagem::stations::classificacaofinal::TF_ClassificacaoFinalSegundaVia;

class Etiquetas : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        // A fixed-width label per piece: the piece, the band and the badge
        // of the one record the code names.
        db.admin(QStringLiteral(
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES (5490,"
            " 'CLASSIFICACAO TESTE', 0, 1, 'SELECT R.CRACHA, P.ORIGEM, P.PECA, CAST(:BANDA AS varchar(2)) BANDA"
            " FROM VANTO_PEC.REGISTRO_ABATE R CROSS JOIN (SELECT 1 ORIGEM, ''TRASEIRO'' PECA UNION ALL"
            " SELECT 2, ''PONTA'' UNION ALL SELECT 3, ''DIANTEIRO'') P WHERE R.CRACHA = :CRACHA"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY P.ORIGEM');"
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)"
            " VALUES (54901, 5490, 1, 'PECA');"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho, nome) VALUES (549011, 54901, 1, 'C', 'PECA', NULL, 10, 'P'),"
            " (549012, 54901, 2, 'C', 'BANDA', NULL, 3, 'B'), (549013, 54901, 3, 'C', 'CRACHA', NULL, 6, 'C');"
            // blank labels: a line per piece, the carcass's fields empty
            "INSERT INTO vanto_ven.layout_exp (id_layout_exp, descricao, novo_layout, ativo, sql) VALUES (5491,"
            " 'BRANCO TESTE', 1, 1, 'SELECT P.PECA, R.CRACHA, R.DATA_ABATE FROM (SELECT 1 ORIGEM, ''TRASEIRO'' PECA"
            " UNION ALL SELECT 3, ''DIANTEIRO'') P LEFT JOIN VANTO_PEC.REGISTRO_ABATE R ON R.CRACHA = :CRACHA"
            " AND R.DATA_ABATE = :DATA_ABATE AND R.CODIGO_EMPRESA = :EMPRESA ORDER BY P.ORIGEM'),"
            " (5492, 'SEM EMPRESA', 0, 1, 'SELECT R.CRACHA FROM VANTO_PEC.REGISTRO_ABATE R"
            " WHERE R.CRACHA = :CRACHA AND R.DATA_ABATE = :DATA_ABATE'),"
            " (5493, 'INATIVO', 0, 0, 'SELECT 1 X');"
            "INSERT INTO vanto_ven.layout_exp_registro (id_layout_exp_registro, id_layout_exp, ordem, descricao)"
            " VALUES (54911, 5491, 1, 'L');"
            "INSERT INTO vanto_ven.layout_exp_campo (id_layout_exp_campo, id_layout_exp_registro, ordem, tipo,"
            " conteudo, formato, tamanho, nome) VALUES (549111, 54911, 1, 'C', 'PECA', NULL, 10, 'P'),"
            " (549112, 54911, 2, 'V', 'CR:', NULL, 3, 'R'), (549113, 54911, 3, 'C', 'CRACHA', NULL, 6, 'C'),"
            " (549114, 54911, 4, 'C', 'DATA_ABATE', 'DD/MM/YYYY', 10, 'D')"));
        parametro(QStringLiteral(
            "layout_etiqueta_classificacao = 5490, quantidade_etiquetas = 2, utiliza_etiquetas_simultaneas = 1,"
            " imprimir_p1_traseiro = 0, imprimir_p1_ponta_agulha = 1, imprimir_p1_dianteiro = 1,"
            " imprimir_p2_traseiro = 1, imprimir_p2_ponta_agulha = 0, imprimir_p2_dianteiro = 0"));
        porta1 = home.filePath(QStringLiteral("p1.prn"));
        porta2 = home.filePath(QStringLiteral("p2.prn"));
        pistagem::print::setPauseHandler([](int) {});
        ui::Prompter::setAnswerer([this](const ui::Prompt& p) { return responde(p); });
    }
    int responde(const ui::Prompt& p)
    {
        using pistagem::stations::classificacaofinal::PainelPortas;
        if (p.dialog == QLatin1String("MessageBox")) {
            caixas << p.text;
            return ui::mrOk;
        }
        // the port panel of either dialog: both ports, or the one chosen
        const auto escolhe = [this](PainelPortas* painel) {
            portasOferecidas.clear();
            for (int i = 0; i < painel->cmbPortas->count(); ++i)
                portasOferecidas << painel->cmbPortas->itemText(i);
            EXPECT_TRUE(painel->rbAmbasPortas->isChecked());
            if (!portaUnica.isEmpty()) {
                painel->rbPorta->setChecked(true);
                painel->cmbPortas->setCurrentText(portaUnica);
            }
        };
        if (p.dialog == QLatin1String("F_ClassificacaoFinalPortasImpressoras")) {
            dialogos << p.dialog;
            escolhe(p.widget->findChild<PainelPortas*>());
            p.widget->findChild<QToolButton*>(answerPortas ? QStringLiteral("btnImprime") : QStringLiteral("B_Sair"))
                ->click();
            return p.widget->result();
        }
        if (auto* d = qobject_cast<TF_ClassificacaoFinalLayout*>(p.widget)) {
            dialogos << p.dialog;
            descricaoLayout = d->lblDescricaoLayout->text();
            portasOferecidas.clear();
            for (int i = 0; i < d->cmbPorta->count(); ++i)
                portasOferecidas << d->cmbPorta->itemText(i);
            if (!layoutBranco.isEmpty()) {
                d->NumEdit1->setText(layoutBranco);
                d->NumEdit1->setFocus();
            }
            d->ed_quantidade->setValue(quantidadeBranco);
            if (!portaUnica.isEmpty())
                d->cmbPorta->setCurrentText(portaUnica);
            d->btnOK->click();
            return d->result();
        }
        if (auto* d = qobject_cast<pistagem::framework::TF_ImpressaoGRF7*>(p.widget)) {
            dialogos << p.dialog;
            d->FormShow(nullptr);
            for (int i = 0; i < d->pacoteCount(); ++i)
                if (d->pacoteSelecionado(i))
                    pacotesGrf << i;
            return ui::mrCancel;
        }
        if (auto* d = qobject_cast<TF_ClassificacaoFinalSegundaVia*>(p.widget)) {
            segundaViaComPortas = d->pnlPortas->isVisibleTo(d);
            if (segundaViaComPortas)
                escolhe(d->pnlPortas);
            d->EditCracha->setText(segundaVia);
            d->btnImprime->click();
            resultadoSegundaVia = d->result();
            crachaAoFim = d->EditCracha->text();
            return resultadoSegundaVia;
        }
        return answer(p);
    }
    void TearDown() override
    {
        pistagem::print::setPauseHandler({});
        Classificacao::TearDown();
    }
    // The workstation with one or two label ports.
    void estacao(bool duas)
    {
        estacaoDeTeste(QStringLiteral("S"), porta1);
        if (duas)
            db.admin(QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET porta_impressora_2 = '%1'"
                                    " WHERE id_parametro_balanca = 5499")
                         .arg(porta2));
    }
    // The lines a port file received.
    static QStringList linhas(const QString& arquivo)
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList l = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        for (QString& x : l)
            x = x.simplified();
        return l;
    }
    QString flags(int id)
    {
        return db.adminValue(QStringLiteral("SELECT coalesce(imprimiu, 0) || '/' || coalesce(segunda_via, 0)"
                                            " FROM vanto_pec.registro_abate WHERE id_registro_abate = %1")
                                 .arg(id));
    }
    QString porta1, porta2, portaUnica, segundaVia, crachaAoFim, layoutBranco, descricaoLayout;
    int quantidadeBranco = 2;
    QList<int> pacotesGrf;
    QStringList caixas, portasOferecidas;
    bool answerPortas = false, segundaViaComPortas = false;
    int resultadoSegundaVia = -1;
};

TEST_F(Etiquetas, SaveSplitsThePiecesBetweenThePrintersAndMarksTheRecord)
{
    estacao(true);
    abre();
    f->servicos().imprimeEtiquetas(*f, QStringLiteral("0001"), QStringLiteral("A"));
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA A 0001", "DIANTEIRO A 0001", "PONTA A 0001", "DIANTEIRO A 0001" }));
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO A 0001", "TRASEIRO A 0001" }));
    EXPECT_EQ(flags(5400001), "1/0");
    EXPECT_EQ(db.adminValue(QStringLiteral(
                  "SELECT data_utilizacao IS NOT NULL FROM vanto_ven.layout_exp WHERE id_layout_exp = 5490")),
        "t");
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
}

TEST_F(Etiquetas, WithoutASecondPortEveryPieceGoesToTheFirst)
{
    estacao(false);
    abre();
    EXPECT_EQ(texto("cmbPorta2"), "");
    f->servicos().imprimeEtiquetas(*f, QStringLiteral("0001"), QString());
    EXPECT_EQ(linhas(porta1),
        QStringList({ "TRASEIRO AB 0001", "PONTA AB 0001", "DIANTEIRO AB 0001", "TRASEIRO AB 0001", "PONTA AB 0001",
            "DIANTEIRO AB 0001" }));
    EXPECT_FALSE(QFile::exists(porta2));
    // and the last label asks for no port: one copy of every piece
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join('|').toStdString();
    EXPECT_EQ(linhas(porta1), QStringList({ "TRASEIRO AB 0001", "PONTA AB 0001", "DIANTEIRO AB 0001" }));
}

TEST_F(Etiquetas, InactiveLayoutPrintsNothing)
{
    estacao(true);
    db.admin(QStringLiteral("UPDATE vanto_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 5490"));
    abre();
    EXPECT_FALSE(f->servicos().validaLayoutEtiqueta(*f));
    EXPECT_EQ(
        ultimaMensagem(), "O Layout (5490) parametrizado nos Parâmetros de Compra Gado, encontra-se \"Inativo\"!");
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
    answerPortas = false;
    tela.clica(QStringLiteral("btnUltimaEtiqueta"));
    EXPECT_EQ(linhas(porta2).size(), 1);
}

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
    for (const Caso& c : casos) {
        caixas.clear();
        segundaVia = c.lido;
        tela.clica(QStringLiteral("btnSegundaVia"));
        EXPECT_EQ(caixas, QStringList({ c.mensagem })) << c.lido.toStdString();
        EXPECT_EQ(resultadoSegundaVia, c.resultado) << c.lido.toStdString();
        if (c.resultado == 0)
            EXPECT_EQ(crachaAoFim, c.mensagem.startsWith("Data Etiqueta") ? "" : c.lido);
    }
    EXPECT_FALSE(QFile::exists(porta1));
    EXPECT_EQ(f->nImprimiu, 0);

    // a good label: every copy of its band, one port chosen in the dialog
    portaUnica = porta1;
    segundaVia = QStringLiteral("0001") + hoje + QStringLiteral("B");
    tela.clica(QStringLiteral("btnSegundaVia"));
    EXPECT_EQ(resultadoSegundaVia, 1);
    EXPECT_TRUE(segundaViaComPortas);
    EXPECT_EQ(linhas(porta1), QStringList({ "PONTA B 0001", "DIANTEIRO B 0001", "PONTA B 0001", "DIANTEIRO B 0001" }));
    EXPECT_FALSE(QFile::exists(porta2));
    EXPECT_EQ(flags(5400001), "1/1");
    EXPECT_EQ(f->nImprimiu, 1);
}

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
    EXPECT_EQ(f->porta, porta2);
    EXPECT_EQ(linhas(porta2), QStringList({ "TRASEIRO CR:", "DIANTEIRO CR:" }));
    EXPECT_FALSE(QFile::exists(porta1));
    EXPECT_EQ(db.adminValue(QStringLiteral(
                  "SELECT data_utilizacao IS NOT NULL FROM vanto_ven.layout_exp WHERE id_layout_exp = 5491")),
        "t");
    EXPECT_EQ(flags(5400001), "0/0");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
}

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
    layoutBranco = QStringLiteral("0");
    tela.clica(QStringLiteral("btnEtiquetaBranco"));
    EXPECT_EQ(mensagens, QStringList({ "É necessário informar o layout!" }));
}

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
