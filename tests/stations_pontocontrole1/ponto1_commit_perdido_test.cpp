// The answer to the confirmation's COMMIT is lost with the connection. Once
// the lost transaction has ended (the station takes the day's lock it held)
// the station looks the record up by its id and says what it found: made
// (the screen goes on to the next animal, so an animal without ear tag is
// not recorded twice), not made (the animal stays on screen to be
// confirmed again), or not known while the lost transaction still waits
// (nothing is confirmed until it is found).
#include "Ponto1Fixture.h"
#include "stations/kit/DesfechoIncerto.h"
#include "testkit/LostCommit.h"

using namespace cp1;
using pistagem::stations::kit::DesfechoIncerto;
using testkit::Loss;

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

// The look-up's wait for the lost transaction, short for the test.
struct EsperaCurta {
    EsperaCurta() { DesfechoIncerto::defineEspera(std::chrono::milliseconds(300)); }
    ~EsperaCurta() { DesfechoIncerto::defineEspera(std::chrono::seconds(10)); }
};

class Ponto1RespostaPerdida : public Ponto1CommitPerdido, public ::testing::WithParamInterface<Loss> { };

// The server made the record and waits for a synchronous standby that never
// answers: its backend is ended while the COMMIT waits (Ended), or the
// client's socket is shut and the backend waits on, holding the day's lock,
// until the station's look-up waits for that lock (InFlight).
TEST_P(Ponto1RespostaPerdida, RecordMadeIsFoundAndTheAnimalIsNotConfirmedTwice)
{
    animalSemBrinco();
    const int pid = conexao().serverProcessId();
    {
        testkit::LostAnswer perda(db, conexao(), GetParam());
        le("900000");
    }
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

INSTANTIATE_TEST_SUITE_P(Perdas, Ponto1RespostaPerdida, ::testing::Values(Loss::Ended, Loss::InFlight),
    [](const auto& i) { return std::string(testkit::lossName(i.param)); });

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

// The COMMIT waits on past the look-up's wait: the station cannot know and
// says so, and confirms nothing (a second confirmation only looks again)
// until the lost transaction ends; then it finds the record made.
TEST_F(Ponto1CommitPerdido, CommitStillWaitingIsNotKnownAndNothingIsConfirmedUntilItEnds)
{
    animalSemBrinco();
    const EsperaCurta curta;
    testkit::CommitInFlight emVoo(db, conexao(), testkit::CommitInFlight::Held);
    le("900000");
    emVoo.join();
    conexao().setTrace({});
    const QString naoSeSabe = QStringLiteral("não se sabe se foi gravado: a transação (processo %1 do servidor) não "
                                             "terminou")
                                  .arg(emVoo.pid());
    EXPECT_TRUE(texto("lblMensagemTecnica").contains(naoSeSabe)) << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(texto("edtBrinco"), "SB");
    le("900000");
    EXPECT_EQ(textosDasCaixas().filter(naoSeSabe).size(), 2) << textosDasCaixas().join('|').toStdString();
    emVoo.release();
    EXPECT_EQ(registrosSB(), "1");
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
    EXPECT_TRUE(texto("lblMensagemTecnica").endsWith(QStringLiteral("está gravado na sequência 1.")))
        << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
}

} // namespace
