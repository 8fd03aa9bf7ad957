// Opening the scale's station and reading badges: the serial reader, the
// keyboard-wedge reader, manual typing, the printed-sequence advice and the
// commands.
#include "PesagemFixture.h"

#include "stations/kit/PainelOcorrencias.h"

#include <QTableWidget>

namespace pesagem {

TEST_F(Pesagem, WorkstationWithoutRowShowsItsMessageAndOpens)
{
    abre();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("Estação de trabalho não cadastrada.")))
        << mensagens.join('|').toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(w("cmbPorta2")->isVisible());
    // the rest of the show ran: the occurrence codes are there
    EXPECT_TRUE(w("pnlOcorrencias")->isVisible());
    EXPECT_EQ(w<QComboBox>("cmbOcorrencia")->count(), 2);
}

TEST_F(Pesagem, ParametersAreReadWithoutTheirLabelLayout)
{
    parametro(QStringLiteral("layout_etiqueta_classificacao = 987654"));
    estacaoDeTeste();
    abre();
    EXPECT_TRUE(w("pnlOcorrencias")->isVisible());
    // the save stands; the print says why it cannot print
    w("EditCracha")->setFocus();
    le(cracha(1));
    EXPECT_EQ(coluna(1, QStringLiteral("classificado")), "1");
    ASSERT_FALSE(caixas.isEmpty());
    EXPECT_TRUE(caixas.last().startsWith(QStringLiteral("O Layout (987654) parametrizado")))
        << caixas.last().toStdString();
}

TEST_F(Pesagem, WorkstationWithoutSerialPortReadsOnlyByHand)
{
    estacaoDeTeste(QStringLiteral("S"), 1);
    abre();
    // (the field shows its text in upper case)
    EXPECT_EQ(
        texto("EditCracha"), QStringLiteral("Terminal sem porta Serial. Permitido apenas Leitura Manual.").toUpper());
    EXPECT_EQ(w<QLineEdit>("EditCracha")->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_FALSE(w("B_Porta")->isEnabled());
    // Enter reads nothing outside manual mode
    w("EditCracha")->setFocus();
    tela.tecla(Qt::Key_Return);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('|').toStdString();
    EXPECT_EQ(coluna(1, QStringLiteral("nvl(classificado, 0)")), "0");

    // manual mode needs a login allowed to type badges
    db.admin(QStringLiteral("INSERT INTO vanto_rh.funcionario (id_funcionario, username, permite_digit_manual_cracha)"
                            " VALUES (5601, 'PISTAGEM_APP', 0) ON CONFLICT (username) DO UPDATE"
                            " SET permite_digit_manual_cracha = 0"));
    loginUsuario = testkit::TestDatabase::appUser();
    tela.tecla(Qt::Key_F2);
    EXPECT_FALSE(w<QCheckBox>("CheckBoxManual")->isChecked());
    EXPECT_EQ(mensagens.last(),
        "\rUsuário sem permissão para digitação manual de Crachá! \rVerifique as permissões no cadastro de "
        "funcionário!");
    db.admin(QStringLiteral("UPDATE vanto_rh.funcionario SET permite_digit_manual_cracha = 1"
                            " WHERE username = 'PISTAGEM_APP'"));
    tela.tecla(Qt::Key_F2);
    ASSERT_TRUE(w<QCheckBox>("CheckBoxManual")->isChecked());
    EXPECT_EQ(texto("EditCracha"), "");
    EXPECT_EQ(tela.foco(), "EditCracha");
    tela.digita(cracha(1));
    tela.tecla(Qt::Key_Return);
    EXPECT_EQ(coluna(1, QStringLiteral("classificado")), "1");
    // the save unticks manual mode again
    EXPECT_FALSE(w<QCheckBox>("CheckBoxManual")->isChecked());
}

TEST_F(Pesagem, KeyboardWedgeReadSlowerThanItsIntervalIsWiped)
{
    estacaoDeTeste(QStringLiteral("L"));
    abre();
    ASSERT_EQ(tela.foco(), "EditCracha");
    tela.digita(cracha(1).left(6));
    QTest::qWait(800);
    EXPECT_EQ(texto("EditCracha"), "");
    tela.digita(cracha(1).mid(6));
    tela.tecla(Qt::Key_Return);
    EXPECT_EQ(mensagens.join('|'), "Crachá inexistente ou Já foi Lido ! ");
    EXPECT_EQ(coluna(1, QStringLiteral("nvl(classificado, 0)")), "0");

    // a reader's whole code and Enter in time replaces the last read, and is
    // read and saved
    tela.digita(cracha(1));
    tela.tecla(Qt::Key_Return);
    EXPECT_EQ(coluna(1, QStringLiteral("classificado")), "1");
}

TEST_F(Pesagem, PacketIsReadOnlyWhileTheBadgeFieldHasTheFocus)
{
    estacaoDeTeste();
    abre();
    ASSERT_EQ(tela.foco(), "EditCracha");
    w("cmbBanda")->setFocus();
    le(cracha(1));
    EXPECT_EQ(texto("EditCracha"), "");
    EXPECT_EQ(coluna(1, QStringLiteral("nvl(classificado, 0)")), "0");
    w("EditCracha")->setFocus();
    le(cracha(1));
    EXPECT_EQ(coluna(1, QStringLiteral("classificado")), "1");
    // read again: it is classified now
    le(cracha(1));
    EXPECT_EQ(mensagens.last(), "Crachá inexistente ou Já foi Lido ! ");
    EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM vanto_pec.registro_abate"
                                   " WHERE id_carcaca_pesagem BETWEEN 5600001 AND 5600099")),
        "1");
    // the classified list shows it
    auto* grade = w<QTableWidget>("grdCarcacasClassificadas");
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 0)->text().toLongLong(), sequencia(1));
    EXPECT_EQ(grade->item(0, 1)->text(), "101");
}

// The day's last printed sequence is 11 (the records' sequences moved to
// 12 ... 17): each read asks what its sequence calls for; only Yes goes on.
TEST_F(Pesagem, PrintedSequenceAdvice)
{
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET imprimiu = 0 WHERE data_abate = current_date"));
    db.admin(QStringLiteral("UPDATE vanto_pec.registro_abate SET sequencia_abate = 8 + id_registro_abate - 5600000,"
                            " imprimiu = CASE WHEN id_registro_abate = 5600003 THEN 1 ELSE 0 END"
                            " WHERE id_registro_abate BETWEEN 5600001 AND 5600006"));
    // 5600001 = 9, 5600002 = 10, 5600003 = 11 (printed), 5600004 = 12, 5600005 = 13, 5600006 = 14
    estacaoDeTeste();
    abre();
    struct Caso {
        int registro;
        const char* pergunta;
    };
    const Caso casos[] = {
        { 4, nullptr },
        { 3, "A sequência 11 já foi impressa.\rDeseja realmente continuar?" },
        { 6, "Existe sequência anterior a 14 não impressa.\rDeseja realmente continuar?" },
        { 1, "Existe a sequência 11 posterior já impressa.\rDeseja realmente continuar?" },
    };
    // automatic printing off: the read only opens the record
    tela.clica(QStringLiteral("CheckBoxEtiqueta"));
    w("EditCracha")->setFocus();
    for (const auto& c : casos) {
        avisos.clear();
        le(cracha(c.registro));
        if (c.pergunta)
            EXPECT_EQ(avisos, QStringList { QString::fromUtf8(c.pergunta) }) << c.registro;
        else
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join('|').toStdString();
        EXPECT_EQ(texto("lblSequenciaAbate").toInt(), 8 + c.registro);
    }

    // No or Esc: the record is closed, the badge cleared, nothing saved,
    // even with automatic printing
    tela.clica(QStringLiteral("CheckBoxEtiqueta"));
    w("EditCracha")->setFocus();
    for (int resposta : { 7, 2 }) {
        respostaAviso = resposta;
        le(cracha(6));
        EXPECT_EQ(texto("EditCracha"), "") << resposta;
        EXPECT_EQ(texto("lblSequenciaAbate"), "") << resposta;
        EXPECT_EQ(coluna(6, QStringLiteral("nvl(classificado, 0)")), "0") << resposta;
    }
    // and F9 then has no record: the empty badge is not found
    tela.tecla(Qt::Key_F9);
    EXPECT_EQ(mensagens.last(), "Crachá inexistente ou Já foi Lido ! ");
    EXPECT_EQ(coluna(6, QStringLiteral("nvl(classificado, 0)")), "0");
}

TEST_F(Pesagem, OccurrenceCommands)
{
    estacaoDeTeste();
    abre();
    auto* painel = f->findChild<pistagem::stations::kit::PainelOcorrencias*>(QStringLiteral("pnlOcorrencias"));
    ASSERT_NE(painel, nullptr);
    tela.semFoco();
    // a band the box does not hold chooses the first
    tela.wedge(QStringLiteral("F12 B"));
    EXPECT_EQ(texto("cmbBanda"), "B");
    tela.wedge(QStringLiteral("F12 Z"));
    EXPECT_EQ(texto("cmbBanda"), "A");
    tela.wedge(QStringLiteral("ALT+F12 HEMATOMA"));
    tela.wedge(QStringLiteral("ALT+F12 HEMATOMA"));
    ASSERT_EQ(painel->ocorrencias().size(), 1);
    EXPECT_TRUE(caixas.last().startsWith(QStringLiteral("Operação não permitida! Já adicionado a ocorrência HEMATOMA")))
        << caixas.last().toStdString();
    tela.wedge(QStringLiteral("ALT+F12 NENHUMA"));
    EXPECT_EQ(caixas.last(), "Atenção! Código Ocorrência não localizado. Por vafor verifique.");
    // deletion mode: a missing pair is refused and the mode ends either way
    tela.wedge(QStringLiteral("F12-EX"));
    EXPECT_TRUE(painel->modoExclusao());
    tela.wedge(QStringLiteral("ALT+F12 CONTUSAO"));
    EXPECT_FALSE(painel->modoExclusao());
    EXPECT_EQ(painel->ocorrencias().size(), 1);
    // F3 goes back to the badge
    tela.wedge(QStringLiteral("F3"));
    EXPECT_EQ(tela.foco(), "EditCracha");
}

} // namespace pesagem
