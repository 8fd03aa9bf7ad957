// Reads of the badge reader (a pseudo-terminal) and of the keyboard: what
// loads a record, what is refused, and what is a command.
#include "ClassificacaoFixture.h"

#include "stations/kit/CaixaPesquisa.h"
#include "stations/kit/PainelOcorrencias.h"

#include <QCheckBox>

namespace classif {

class LeituraEtiqueta : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        estacaoDeTeste();
        parametro(QStringLiteral("metodo_identifica_animal_abate = 'E'"));
        // the records of 12 August 2025, read on that day
        db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET data_abate = DATE '2025-08-12'"
                                " WHERE id_registro_abate BETWEEN 5400001 AND 5400010"));
        abre();
        EXPECT_EQ(tela.foco(), "EditCracha");
        inputBoxText = QStringLiteral("12/08/2025");
        tela.tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f->dataAbate(), QDate(2025, 8, 12));
        w("EditCracha")->setFocus();
        // reads are looked at, not saved
        tela.clica(QStringLiteral("CheckBoxEtiqueta"));
        mensagens.clear();
    }
};

TEST_F(LeituraEtiqueta, LabelLoadsItsRecordAndBandAfterTheDateCheck)
{
    le(QStringLiteral("\x02"
                      "000512082025B\n"));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    ASSERT_TRUE(f->registro().emEdicao);
    EXPECT_EQ(campo("ID_REGISTRO_ABATE").toLongLong(), 5400005);
    EXPECT_EQ(f->bandaLida(), "B");
    EXPECT_EQ(texto("EditCracha"), "000512082025B");
    EXPECT_EQ(texto("lblSequenciaAbate"), "5");
    EXPECT_EQ(texto("lblLoteNumero"), "101");
    EXPECT_EQ(gravacoes, 0);

    // band A of the same label; no letter: the whole carcass
    for (auto [lido, banda] : { std::pair { "000512082025A", "A" }, std::pair { "000512082025", "AB" },
             std::pair { "000512082025C", "AB" } }) {
        w("EditCracha")->setFocus();
        le(QString::fromLatin1(lido));
        EXPECT_TRUE(f->registro().emEdicao) << lido;
        EXPECT_EQ(f->bandaLida(), banda) << lido;
    }

    // a label of another day is refused before anything is looked up
    inputBoxText = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    tela.tecla(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    w("EditCracha")->setFocus();
    f->registro().limpa();
    le(QStringLiteral("000512082025B"));
    EXPECT_EQ(ultimaMensagem(), "Data da Etiqueta Inválida: 12/08/2025");
    EXPECT_FALSE(f->registro().ativo);
    // and a date that is no date
    le(QStringLiteral("000532132025B"));
    EXPECT_EQ(ultimaMensagem(), "Data inválida");
}

TEST_F(LeituraEtiqueta, ClassifiedBandIsNotFound)
{
    db.admin(QStringLiteral(
        "UPDATE vanto_pec.registro_abate SET classificado_banda_b = 1 WHERE id_registro_abate = 5400005"));
    le(QStringLiteral("000512082025B"));
    EXPECT_EQ(ultimaMensagem(), "Crachá inexistente ou Já foi Lido ! ");
    EXPECT_FALSE(f->registro().ativo);
    EXPECT_EQ(tela.foco(), "EditCracha");
    // band A of it still waits
    le(QStringLiteral("000512082025A"));
    EXPECT_TRUE(f->registro().emEdicao);
    // a carcass with either band classified is not read whole
    w("EditCracha")->setFocus();
    le(QStringLiteral("000512082025"));
    EXPECT_FALSE(f->registro().ativo);
}

TEST_F(LeituraEtiqueta, CommandsCardsAndGarbageNeverLoadARecord)
{
    struct Caso {
        const char* lido;
        std::function<void()> confere;
    };
    auto semRegistro = [this](const char* lido) { EXPECT_FALSE(f->registro().ativo) << lido; };
    auto* painel = f->ocorrencias();
    const QList<Caso> casos {
        { "XALTC", [this] { EXPECT_TRUE(dialogos.contains("SerialSetupDialog")); } },
        { "XF9", [this] { EXPECT_EQ(gravacoes, 1); } },
        { "F9", [this] { EXPECT_EQ(gravacoes, 2); } },
        { "900000", [this] { EXPECT_EQ(gravacoes, 3); } },
        { "3 0007", [this] { EXPECT_EQ(texto("DBEditQualidade"), "ESPECIAL"); } },
        { "XF62",
            [this] {
                EXPECT_TRUE(w("DBLookupComboBox2")->isVisible());
                EXPECT_EQ(texto("DBEditTipificacao"), "MERCADO INTERNO");
            } },
        // the exact id: 1, not 10 or 7001
        { "XF61", [this] { EXPECT_EQ(texto("DBEditTipificacao"), "EXPORTAÇÃO"); } },
        // an id that is not listed leaves the choice
        { "XF6999", [this] { EXPECT_EQ(texto("DBEditTipificacao"), "EXPORTAÇÃO"); } },
        { "XF12-B", [painel] { EXPECT_EQ(painel->banda(), "B"); } },
        { "XALT+F12 HEMATOMA",
            [painel] {
                ASSERT_EQ(painel->ocorrencias().size(), 1);
                EXPECT_EQ(painel->ocorrencias()[0].banda, "B");
                EXPECT_EQ(painel->ocorrencias()[0].codigo, "HEMATOMA");
            } },
        { "XALT+F12 HEMATOMA",
            [this, painel] {
                EXPECT_EQ(ultimaMensagem(),
                    "Operação não permitida! Já adicionado a ocorrência HEMATOMA para a banda B. Por favor "
                    "verifique. ");
                EXPECT_EQ(painel->ocorrencias().size(), 1);
            } },
        { "XF12-EX", [painel] { EXPECT_TRUE(painel->modoExclusao()); } },
        { "XALT+F12 HEMATOMA",
            [painel] {
                EXPECT_TRUE(painel->ocorrencias().isEmpty());
                EXPECT_FALSE(painel->modoExclusao());
            } },
        { "XALT+F12 NAOEXISTE",
            [this] {
                EXPECT_EQ(ultimaMensagem(), "Atenção! Código Ocorrência não localizado. Por vafor verifique.");
            } },
        { "XF12-Z", [painel] { EXPECT_EQ(painel->banda(), "A"); } },
        { "@@##", [this] { EXPECT_EQ(ultimaMensagem(), "Crachá inexistente ou Já foi Lido ! "); } },
        { "0005", [this] { EXPECT_EQ(ultimaMensagem(), "Crachá inexistente ou Já foi Lido ! "); } },
        { "S 0001", [] {} },
    };
    for (const Caso& c : casos) {
        w("EditCracha")->setFocus();
        le(QString::fromLatin1(c.lido));
        c.confere();
        semRegistro(c.lido);
    }
    EXPECT_EQ(gravacoes, 3);
    EXPECT_FALSE(gravouComRegistro);
}

class LeituraCracha : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        // the keyboard reads badges (company 1 identifies by badge)
        estacaoDeTeste(QStringLiteral("L"));
        parametro(QStringLiteral("solicita_senha_class_final = 1"));
    }
    // A keyboard-wedge read: the characters and Enter with no pause.
    void wedge(const QString& t)
    {
        QTest::keyClicks(w("EditCracha"), t);
        QTest::keyClick(w("EditCracha"), Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(LeituraCracha, WholeBadgeLoadsAndSavesWithAutomaticPrinting)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET cracha = '0123' WHERE id_registro_abate = 5400003"));
    abre();
    ASSERT_EQ(tela.foco(), "EditCracha");
    // no prefix: "012" is not "0123"
    wedge(QStringLiteral("012"));
    EXPECT_EQ(ultimaMensagem(), "Crachá inexistente ou Já foi Lido ! ");
    EXPECT_FALSE(f->registro().ativo);
    wedge(QStringLiteral("0123"));
    ASSERT_TRUE(f->registro().emEdicao);
    EXPECT_EQ(campo("ID_REGISTRO_ABATE").toLongLong(), 5400003);
    EXPECT_EQ(f->bandaLida(), "AB");
    EXPECT_EQ(gravacoes, 1);
    EXPECT_TRUE(gravouComRegistro);
    EXPECT_FALSE(w<QTimer>("TimerLeitorUSB")->isActive());
    // letters other than A and B never reach the badge
    wedge(QStringLiteral("0c0d02"));
    EXPECT_EQ(texto("EditCracha"), "0002");
}

TEST_F(LeituraCracha, SlowTypingIsWipedWhateverTheGenderSetting)
{
    for (int confirma : { 0, 1 }) {
        parametro(QStringLiteral("confirmar_genero_clas_final = %1").arg(confirma));
        abre();
        auto* timer = w<QTimer>("TimerLeitorUSB");
        timer->setInterval(0);
        w("EditCracha")->setFocus();
        QTest::keyClicks(w("EditCracha"), QStringLiteral("0003"));
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000)) << confirma;
        EXPECT_EQ(texto("EditCracha"), "") << confirma;
        QTest::keyClick(w("EditCracha"), Qt::Key_Return);
        EXPECT_FALSE(f->registro().ativo) << confirma;
        f->close();
        delete f;
        QApplication::processEvents();
    }
}

TEST_F(LeituraCracha, ManualModeNeedsTheRight)
{
    abre();
    // a user without the right: the notice, manual stays off
    loginUsuario = QStringLiteral("PISTAGEM_APP");
    tela.tecla(Qt::Key_F2);
    EXPECT_EQ(logins, 1);
    EXPECT_EQ(ultimaMensagem(),
        "\rUsuário sem permissão para digitação manual de Crachá! \rVerifique as permissões no cadastro de "
        "funcionário!");
    EXPECT_FALSE(w<QCheckBox>("CheckBoxManual")->isChecked());
    // a cancelled login leaves it off too
    loginUsuario.clear();
    tela.tecla(Qt::Key_F2);
    EXPECT_FALSE(w<QCheckBox>("CheckBoxManual")->isChecked());
    // with the right, typing by hand is not wiped
    db.admin(QStringLiteral("INSERT INTO vanto_rh.funcionario (id_funcionario, username, permite_digit_manual_cracha)"
                            " VALUES (9, 'PISTAGEM_APP', 1)"));
    loginUsuario = QStringLiteral("PISTAGEM_APP");
    tela.tecla(Qt::Key_F2);
    EXPECT_TRUE(w<QCheckBox>("CheckBoxManual")->isChecked());
    w("EditCracha")->setFocus();
    QTest::keyClicks(w("EditCracha"), QStringLiteral("0004"));
    EXPECT_FALSE(w<QTimer>("TimerLeitorUSB")->isActive());
    QTest::keyClick(w("EditCracha"), Qt::Key_Return);
    EXPECT_EQ(campo("ID_REGISTRO_ABATE").toLongLong(), 5400004);
}

// Label mode: a read that finds no carcass says so however it comes, at a
// workstation with a serial reader (typed by hand in manual mode, or a
// packet) or with a keyboard reader (its read, or a label typed by hand
// that the reader's timer wiped before its Enter), with or without band
// letters, by Enter or by F9; each keyboard read that found nothing leaves
// its audit row.
class LeituraSemCarcaca : public Classificacao {
protected:
    void SetUp() override
    {
        Classificacao::SetUp();
        servicos = TF_ClassificacaoFinal::servicosPadrao();
        estacaoDeTeste();
        parametro(QStringLiteral("metodo_identifica_animal_abate = 'E', solicita_senha_class_final = 0"));
        db.admin(QStringLiteral("UPDATE vanto.config_vanto SET ativa_log_auditoria = 0"));
    }
};

TEST_F(LeituraSemCarcaca, EveryWayOfReadingSaysItFoundNothing)
{
    enum class Como { Enter, F9, Pacote, Apagado };
    struct Caso {
        Como como;
        QString lido;
        QString mensagem;
        bool auditada; // an audit row with the text and no record
    };
    const QString naoEncontrado = QStringLiteral("Crachá inexistente ou Já foi Lido ! ");
    const QDate ontem = QDate::currentDate().addDays(-1);
    int auditadas = 0;
    const QString classificados
        = QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate WHERE classificado = 1");
    const QString antes = valor(classificados);
    for (const QString& leitor : { QStringLiteral("S"), QStringLiteral("L") })
        for (const int porBanda : { 0, 1 }) {
            const std::string config = leitor.toStdString() + (porBanda ? " por banda" : " sem banda");
            db.admin(QStringLiteral("UPDATE vanto_pcp.parametro_balanca SET tipo_leitor = '%1'"
                                    " WHERE id_parametro_balanca = 5499")
                         .arg(leitor));
            parametro(QStringLiteral("utiliza_desclassificacao_banda = %1").arg(porBanda));
            const QString letra = porBanda ? QStringLiteral("A") : QString();
            QList<Caso> casos {
                { Como::Enter, QStringLiteral("9999"), naoEncontrado, true },
                { Como::Enter, etiqueta(9999, letra), naoEncontrado, true },
                { Como::Enter, QStringLiteral("0005") + ontem.toString(QStringLiteral("ddMMyyyy")) + letra,
                    QStringLiteral("Data da Etiqueta Inválida: ") + ontem.toString(QStringLiteral("dd/MM/yyyy")),
                    false },
                { Como::Enter, QString(), naoEncontrado, true },
                { Como::F9, QStringLiteral("9999"),
                    porBanda ? QStringLiteral("É necessário que a ultima posição(13) do código de barras seja A ou B "
                                              "da banda! ")
                             : naoEncontrado,
                    porBanda == 1 },
                { Como::F9, etiqueta(9999, letra), naoEncontrado, false },
            };
            if (leitor == QLatin1String("S"))
                casos << Caso { Como::Pacote, QStringLiteral("9999"), naoEncontrado, false }
                      << Caso { Como::Pacote, etiqueta(9999, letra), naoEncontrado, false };
            else
                casos << Caso { Como::Apagado, etiqueta(9999, letra), naoEncontrado, true };
            abre();
            // a serial reader's box takes typing in manual mode only
            if (leitor == QLatin1String("S"))
                tela.tecla(Qt::Key_F2);
            for (const Caso& c : casos) {
                mensagens.clear();
                auto* cracha = w<QLineEdit>(QStringLiteral("EditCracha"));
                auto* timer = w<QTimer>(QStringLiteral("TimerLeitorUSB"));
                // the last case's keys wipe nothing of this one's, and a
                // pause of a loaded machine between keys and Enter is no
                // slow typing
                timer->stop();
                timer->setInterval(60000);
                cracha->clear();
                cracha->setFocus();
                switch (c.como) {
                case Como::Enter:
                    tela.digita(c.lido);
                    tela.tecla(Qt::Key_Return);
                    break;
                case Como::F9:
                    tela.digita(c.lido);
                    f9();
                    break;
                case Como::Pacote:
                    le(c.lido);
                    break;
                case Como::Apagado: {
                    timer->setInterval(0);
                    tela.digita(c.lido);
                    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 2000));
                    EXPECT_EQ(cracha->text(), "");
                    tela.tecla(Qt::Key_Return);
                    break;
                }
                }
                auditadas += c.auditada ? 1 : 0;
                EXPECT_EQ(mensagens, QStringList { c.mensagem }) << config << " " << c.lido.toStdString();
                EXPECT_FALSE(f->registro().ativo) << config << " " << c.lido.toStdString();
                EXPECT_EQ(tela.foco(), "EditCracha") << config << " " << c.lido.toStdString();
            }
            f->close();
            delete f;
            QApplication::processEvents();
        }
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto.log_vanto WHERE observacao LIKE"
                                   " 'ID_LOTE_ABATE:; ID_REGISTRO_ABATE:; Codigo de Barras:%'")),
        QString::number(auditadas));
    EXPECT_EQ(valor(classificados), antes);
}

} // namespace classif
