// The answer to the confirmation's COMMIT is lost with the connection. Once
// the lost transaction has ended (the station takes the day's lock it held)
// the station looks the record up by its id and says what it found: made
// (the screen goes on to the next animal, so an animal without ear tag is
// not recorded twice), not made (the animal stays on screen to be
// confirmed again), or not known while the lost transaction still waits
// (nothing is confirmed until it is found). The question outlives the
// screen and the host, and a save found made later is never taken for the
// animal the screen shows by then.
#include "Ponto1Fixture.h"
#include "testkit/Failover.h"
#include "testkit/LostCommit.h"
#include "testkit/UnknownOutcome.h"

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>
#include <thread>

using namespace cp1;
using testkit::Loss;

namespace {

class Ponto1CommitPerdido : public Ponto1 {
protected:
    // An animal without ear tag, ready to confirm.
    void animalSemBrinco()
    {
        abre();
        leAnimalSemBrinco();
    }
    void leAnimalSemBrinco()
    {
        escolheLote(101);
        le("SB ");
        le("S2");
        le("I 0003");
        le("R 0025");
    }
    // What the station says while the lost transaction of `pid` waits on.
    static QString naoSeSabe(int pid)
    {
        return QStringLiteral("não se sabe se foi gravado: a transação (processo %1 do servidor) não terminou")
            .arg(pid);
    }
    // F12: the confirmation is made, its answer to COMMIT lost while the
    // COMMIT is held, so the screen does not know; then the held
    // transaction ends (made).
    void confirmaSemResposta()
    {
        testkit::UnknownOutcome emVoo(db, conexao());
        le("900000");
        emVoo.lost();
        emVoo.release();
    }
    QString registrosSB() const
    {
        return valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE numero_brinco = 'SB'");
    }
    // The pending confirmation's file as one written before the lot was
    // kept in it.
    void semLoteNoArquivo() const
    {
        QDirIterator arquivos(home.path(), { QStringLiteral("pendente_*") }, QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(arquivos.hasNext());
        QFile f(arquivos.next());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        QJsonObject dados = o.value(QStringLiteral("dados")).toObject();
        ASSERT_TRUE(dados.contains(QStringLiteral("lote")));
        dados.remove(QStringLiteral("lote"));
        o.insert(QStringLiteral("dados"), dados);
        f.resize(0);
        f.seek(0);
        f.write(QJsonDocument(o).toJson());
    }
    QStringList textosDasCaixas() const
    {
        QStringList t;
        for (const auto& p : ui::Prompter::history())
            t << p.text;
        return t;
    }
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
            db.terminateBackend(pid);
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
    testkit::UnknownOutcome emVoo(db, conexao());
    le("900000");
    emVoo.lost();
    EXPECT_TRUE(texto("lblMensagemTecnica").contains(naoSeSabe(emVoo.pid())))
        << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(texto("edtBrinco"), "SB");
    le("900000");
    EXPECT_EQ(textosDasCaixas().filter(naoSeSabe(emVoo.pid())).size(), 2) << textosDasCaixas().join('|').toStdString();
    emVoo.release();
    EXPECT_EQ(registrosSB(), "1");
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
    EXPECT_TRUE(texto("lblMensagemTecnica").endsWith(QStringLiteral("está gravado na sequência 1.")))
        << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
}

// The COMMIT still waits when the operator reads the next animal; the old
// transaction then ends made. F12 finds the "SB" record and names it, and
// the animal on screen is not told "CONFIRMADO!" for it: it stays, and is
// recorded when confirmed on its own.
TEST_F(Ponto1CommitPerdido, NextAnimalIsNotConfirmedByTheEarlierSaveFoundMade)
{
    animalSemBrinco();
    testkit::UnknownOutcome emVoo(db, conexao());
    le("900000");
    emVoo.lost();
    ASSERT_TRUE(texto("lblMensagemTecnica").contains(naoSeSabe(emVoo.pid())))
        << texto("lblMensagemTecnica").toStdString();
    // the next animal
    le("F2");
    le("105500001100104");
    EXPECT_EQ(mensagem(), "Brinco OK");
    le("R 0025");
    emVoo.release();
    le("900000");
    const QString achado = QStringLiteral("durante a gravação do animal SB (lote 101); o registro foi procurado depois "
                                          "e está gravado na sequência 1.");
    EXPECT_EQ(textosDasCaixas().filter(achado).size(), 1) << textosDasCaixas().join('|').toStdString();
    EXPECT_NE(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(texto("edtBrinco"), "105500001100104");
    EXPECT_EQ(valor("SELECT count(*) FROM vanto_pec.registro_abate WHERE numero_brinco = '105500001100104'"), "0");
    // confirmed on its own
    le("900000");
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(valor("SELECT string_agg(numero_brinco || ':' || sequencia_abate, ',' ORDER BY sequencia_abate)"
                    " FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001"),
        "SB:1,105500001100104:2");
}

// Another screen of the station at this workstation asks what is pending
// while this screen waits to look its lost confirmation up, and takes the
// question first (this screen's look-up is held at its new session's set-up
// until the other has settled it). The record is made, and that screen
// finishes it; this one says so, never that it was not recorded, and goes on
// as after its confirmation, printing nothing: F12 again does not record the
// animal without ear tag twice.
TEST_F(Ponto1CommitPerdido, ConfirmationTakenByAnotherScreenIsToldAndNotRecordedTwice)
{
    animalSemBrinco();
    auto daOutraTela = conexao().cloneSettings();
    daOutraTela->open();
    testkit::NewSessionsHeld retidas(db);
    std::optional<pistagem::stations::kit::Apuracao> tomada;
    testkit::CommitInFlight emVoo(db, conexao(), testkit::CommitInFlight::Held);
    std::thread outraTela([&] {
        // as soon as the question is on disk
        testkit::awaitQuestionOnDisk(home.filePath(QStringLiteral("estacao")));
        tomada = pistagem::stations::kit::DesfechoIncerto(QStringLiteral("F_PontoControlePistagem1"))
                     .pendente(*daOutraTela);
    });
    std::thread termina([&] {
        // the save ends while only the other screen waits for it, and this
        // one looks it up once the other took it
        testkit::awaitSaveLookUps(db, 1);
        emVoo.release();
        testkit::awaitNoQuestionOnDisk(home.filePath(QStringLiteral("estacao")));
        retidas.release();
    });
    le("900000");
    outraTela.join();
    termina.join();
    conexao().setTrace({});

    ASSERT_TRUE(tomada) << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(tomada->desfecho, pistagem::stations::kit::Apuracao::Gravado) << tomada->mensagem.toStdString();
    EXPECT_EQ(registrosSB(), "1");
    const QString outra = QStringLiteral("durante a gravação do animal SB (lote 101); essa gravação foi feita, e outra "
                                         "tela desta estação, que a apurou primeiro, é quem a conclui: não a grave de "
                                         "novo.");
    EXPECT_EQ(textosDasCaixas().filter(outra).size(), 1) << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(textosDasCaixas().filter(QStringLiteral("não foi gravado")), QStringList())
        << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(estado(), 113);
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
}

// The confirmation stays unknown (its COMMIT held past the look-up's wait)
// and the animal stays on screen; the save then ends, made or not, and
// another screen of the station at this workstation takes the question
// first and removes its file. F12 again tells what became of this screen's
// own save: made, that it was made and the other screen finishes it (this
// one prints nothing and goes on as after its confirmation); not made, the
// record's own words, and the animal is confirmed now. One record either way.
class Ponto1TomadaPorOutraTela : public Ponto1CommitPerdido, public ::testing::WithParamInterface<bool> { };

TEST_P(Ponto1TomadaPorOutraTela, ConfirmationAgainHearsWhatBecameOfItsSaveAndRecordsTheAnimalOnce)
{
    const bool feita = GetParam();
    animalSemBrinco();
    {
        testkit::UnknownOutcome retida(
            db, conexao(), feita ? testkit::UnknownOutcome::InFlight : testkit::UnknownOutcome::NeverSent);
        le("900000");
        retida.lost();
        ASSERT_TRUE(texto("lblMensagemTecnica").contains(naoSeSabe(retida.pid())))
            << texto("lblMensagemTecnica").toStdString();
        retida.release();
    }
    EXPECT_EQ(texto("edtBrinco"), "SB");
    auto daOutraTela = conexao().cloneSettings();
    daOutraTela->open();
    const auto tomada
        = pistagem::stations::kit::DesfechoIncerto(QStringLiteral("F_PontoControlePistagem1")).pendente(*daOutraTela);
    ASSERT_TRUE(tomada);
    EXPECT_EQ(tomada->feita(), feita) << tomada->mensagem.toStdString();

    ui::Prompter::clearHistory();
    le("900000");
    EXPECT_EQ(registrosSB(), "1") << textosDasCaixas().join('|').toStdString();
    const QString dito = feita
        ? QStringLiteral("durante a gravação do animal SB (lote 101); essa gravação foi feita, e outra tela desta "
                         "estação, que a apurou primeiro, é quem a conclui: não a grave de novo.")
        : QStringLiteral("durante a gravação do animal SB (lote 101); o registro foi procurado depois e não foi "
                         "gravado: o animal pode ser confirmado de novo.");
    EXPECT_EQ(textosDasCaixas().filter(dito).size(), 1) << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    EXPECT_EQ(estado(), 113);
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
}

INSTANTIATE_TEST_SUITE_P(Desfecho, Ponto1TomadaPorOutraTela, ::testing::Values(true, false),
    [](const auto& i) { return std::string(i.param ? "Feita" : "NaoFeita"); });

// A primary with a streaming standby: the confirmation of an animal
// without ear tag is made on the primary and its answer to COMMIT lost; it
// had not reached the standby when the primary was lost, and the standby,
// promoted at the primary's address, has carried its transaction ids past
// the save's. The next F12 says the animal was not recorded (never
// "CONFIRMADO!" for the lost save), and confirms it: recorded once.
TEST_F(Ponto1CommitPerdido, ConfirmationLostWithThePrimaryIsNotMadeOnTheStandbyPromotedAtTheAddress)
{
    testkit::Failover failover(db);
    failover.startStandby();
    animalSemBrinco();
    failover.awaitReplay();
    failover.stopStandby();
    confirmaSemResposta();
    EXPECT_EQ(registrosSB(), "1") << "made on the primary";
    const QString proxima = failover.nextTransaction();
    failover.promote();
    failover.carryTransactionsTo(proxima);
    EXPECT_EQ(registrosSB(), "0");
    ui::Prompter::clearHistory();
    le("900000");
    EXPECT_EQ(
        textosDasCaixas()
            .filter(QStringLiteral("do animal SB (lote 101); o registro foi procurado depois e não foi gravado: o "
                                   "animal pode ser confirmado de novo."))
            .size(),
        1)
        << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(textosDasCaixas().filter(QStringLiteral("está gravado")), QStringList());
    EXPECT_EQ(valor("SELECT string_agg(numero_brinco || ':' || sequencia_abate, ',' ORDER BY sequencia_abate)"
                    " FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001"),
        "SB:1");
    EXPECT_EQ(mensagem(), "CONFIRMADO!") << "its own confirmation now";
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
}

// A dump taken after the confirmation was made (its answer to COMMIT lost)
// is restored at the same address: the record is in it, so the next F12
// finds it, says so and goes on as after its confirmation; the animal is
// not recorded a second time.
TEST_F(Ponto1CommitPerdido, ConfirmationInADumpRestoredAtTheAddressIsFoundThere)
{
    animalSemBrinco();
    confirmaSemResposta();
    db.restore(db.dump());
    ui::Prompter::clearHistory();
    le("900000");
    EXPECT_EQ(textosDasCaixas()
                  .filter(QStringLiteral("o registro foi procurado depois e está gravado na sequência 1."))
                  .size(),
        1)
        << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(mensagem(), "CONFIRMADO!");
    le("900000");
    EXPECT_EQ(registrosSB(), "1");
}

// The outcome is still unknown when the screen is closed, or the host with
// it: the screen opened again asks, says it does not know yet, and when the
// same "SB" animal is confirmed again after the old transaction ended made,
// it is found and recorded once. The operator cannot tell one animal without
// ear tag from another: the words name the one recorded (its lot and
// sequence, the lot left out of a pending file written before the lot was
// kept) and say not to confirm it again if it is the one on screen.
class Ponto1PerdaReaberta : public Ponto1CommitPerdido, public ::testing::WithParamInterface<bool> { };

TEST_P(Ponto1PerdaReaberta, SameAnimalIsRecordedOnceAfterTheScreenOrHostIsClosed)
{
    const bool host = GetParam();
    animalSemBrinco();
    testkit::UnknownOutcome emVoo(db, conexao());
    le("900000");
    emVoo.lost();
    ui::Prompter::clearHistory();
    if (host) {
        LibExit();
        semLoteNoArquivo();
        abre();
    } else
        reabre();
    EXPECT_EQ(textosDasCaixas().filter(naoSeSabe(emVoo.pid())).size(), 1) << textosDasCaixas().join('|').toStdString();
    emVoo.releaseAtLookUp();
    leAnimalSemBrinco();
    le("900000");
    EXPECT_EQ(textosDasCaixas()
                  .filter(QStringLiteral("do animal SB (lote 101); o registro foi procurado depois e "
                                         "está gravado na sequência 1."))
                  .size(),
        1)
        << textosDasCaixas().join('|').toStdString();
    const QString animal = host ? QStringLiteral("o animal SB, já gravado na sequência 1")
                                : QStringLiteral("o animal SB do lote 101, já gravado na sequência 1");
    EXPECT_EQ(textosDasCaixas()
                  .filter(QStringLiteral("O animal na tela não foi confirmado: se ele é %1, não o confirme de novo; "
                                         "se é outro animal, confirme-o.")
                              .arg(animal))
                  .size(),
        1)
        << textosDasCaixas().join('|').toStdString();
    EXPECT_EQ(registrosSB(), "1");
    EXPECT_NE(mensagem(), "CONFIRMADO!");
}

INSTANTIATE_TEST_SUITE_P(Fechada, Ponto1PerdaReaberta, ::testing::Values(false, true),
    [](const auto& i) { return std::string(i.param ? "Host" : "Tela"); });

} // namespace
