// The answer to the confirmation's COMMIT is lost with the connection. The
// station looks the record up by its id after the reconnect and says what
// it found: made (the screen goes on to the next animal, so an animal
// without ear tag is not recorded twice) or not made (the animal stays on
// screen to be confirmed again).
#include "Ponto1Fixture.h"
#include "shell/TGlobal_Library.h"
#include "testkit/LostCommit.h"

using namespace cp1;

namespace {

class Ponto1CommitPerdido : public Ponto1 {
protected:
    // An animal without ear tag, ready to confirm.
    void animalSemBrinco()
    {
        abre();
        escolheLote(101);
        le("SB ");
        le("S2");
        le("I 0003");
        le("R 0025");
    }
    pistagem::db::Connection& conexao() const { return *pistagem::shell::Global_Library->DBXConnection; }
    QString registrosSB() const
    {
        return valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE numero_brinco = 'SB'");
    }
    QStringList textosDasCaixas() const
    {
        QStringList t;
        for (const auto& p : ui::Prompter::history())
            t << p.text;
        return t;
    }
};

// The server made the record and waits for a synchronous standby that never
// answers; the backend is ended while the COMMIT waits.
TEST_F(Ponto1CommitPerdido, RecordMadeIsFoundAndTheAnimalIsNotConfirmedTwice)
{
    animalSemBrinco();
    const int pid = conexao().serverProcessId();
    std::thread perda = testkit::loseCommitAnswer(db, conexao());
    le("900000");
    perda.join();
    conexao().setTrace({});
    ASSERT_NE(conexao().serverProcessId(), pid);
    EXPECT_EQ(registrosSB(), "1");
    const QString achado = QStringLiteral("o registro foi procurado depois e está gravado na sequência 1.");
    EXPECT_TRUE(texto("lblMensagemTecnica").endsWith(achado)) << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(textosDasCaixas().filter(achado).size(), 1) << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(estado(), 113);
    // the operator confirms again: the screen waits for the next animal
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
    // and the next animal without ear tag is a record of its own
    le("SB ");
    le("900000");
    EXPECT_EQ(valor("SELECT string_agg(sequencia_abate::text, ',' ORDER BY sequencia_abate)"
                    " FROM vanto_pec.registro_abate WHERE numero_brinco = 'SB'"),
        "1,2");
}

// The backend is ended as the COMMIT goes out: the server never made the
// record, and the station says so; the animal stays on screen and is
// recorded once when confirmed again.
TEST_F(Ponto1CommitPerdido, RecordNotMadeIsReportedAndTheAnimalIsConfirmedAgain)
{
    animalSemBrinco();
    const int pid = conexao().serverProcessId();
    conexao().setTrace([&](const QString& sql) {
        if (sql == QLatin1String("COMMIT"))
            db.admin(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid));
    });
    le("900000");
    conexao().setTrace({});
    EXPECT_EQ(registrosSB(), "0");
    const QString naoGravado = QStringLiteral("o registro foi procurado depois e não foi gravado: o animal pode ser "
                                              "confirmado de novo.");
    EXPECT_TRUE(texto("lblMensagemTecnica").contains(naoGravado)) << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(textosDasCaixas().filter(naoGravado).size(), 1) << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(texto("edtBrinco"), "SB");
    EXPECT_TRUE(confirmavel());
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
}

} // namespace
