// The answer to a corral reading's COMMIT is lost after the server made it
// (its backend ended while the COMMIT waits, or the client's socket shut
// while it waits on): the station waits for the lost transaction, finds the
// reading and says so, and an animal without ear tag is stored once, also
// when the reading is found made only at a later confirmation.
#include "CurralFixture.h"
#include "testkit/LostCommit.h"
#include "testkit/UnknownOutcome.h"

using namespace curral;
using testkit::Loss;

namespace {

class CurralRespostaPerdida : public Curral, public ::testing::WithParamInterface<Loss> { };

TEST_P(CurralRespostaPerdida, ReadingMadeIsFoundAndStoredOnce)
{
    abre();
    escolheLote(103);
    le(QStringLiteral("SB"));
    {
        testkit::LostAnswer perda(db, conexao(), GetParam());
        le(QStringLiteral("900000"));
    }
    EXPECT_EQ(leituras(), 1);
    const QString achado = QStringLiteral("a leitura foi procurada depois e está gravada na sequência 1.");
    EXPECT_EQ(caixas.filter(achado).size(), 1) << caixas.join('|').toStdString();
    EXPECT_TRUE(texto("lblMensagemTecnica").endsWith(achado)) << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("1 - 8"));
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Perdas, CurralRespostaPerdida, ::testing::Values(Loss::Ended, Loss::InFlight),
    [](const auto& i) { return std::string(testkit::lossName(i.param)); });

// The COMMIT of an "SB" reading waits on past the look-up's wait: the
// station cannot know, stores nothing and keeps the animal on screen. The
// old transaction then ends made, and the next confirmation finds it:
// - nothing read since (MesmoAnimal): it is that animal's reading, stored
//   once, and the screen goes on as after its confirmation;
// - the operator read another animal meanwhile (OutroAnimal): that one is
//   not stored this time and is told so, the "SB" stored named (an animal
//   without ear tag read again could not be told apart); it stays on
//   screen and is stored when confirmed on its own.
class CurralDesfechoTardio : public Curral, public ::testing::WithParamInterface<bool> { };

TEST_P(CurralDesfechoTardio, ReadingFoundMadeLaterIsTheAnimalOnScreenOnlyWhenNothingWasReadSince)
{
    const bool outro = GetParam();
    abre();
    escolheLote(103);
    le(QStringLiteral("SB"));
    testkit::UnknownOutcome emVoo(db, conexao());
    le(QStringLiteral("900000"));
    emVoo.lost();
    ASSERT_EQ(caixas.filter(QStringLiteral("não se sabe se foi gravado")).size(), 1) << caixas.join('|').toStdString();
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("SB"));
    EXPECT_TRUE(confirmavel());
    if (outro) {
        le(QStringLiteral("F2"));
        le(QStringLiteral("300301"));
        EXPECT_EQ(mensagem(), QStringLiteral("Brinco OK"));
    }
    emVoo.release();
    caixas.clear();
    le(QStringLiteral("900000"));
    const QString achado = QStringLiteral("a leitura foi procurada depois e está gravada na sequência 1.");
    ASSERT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_TRUE(caixas[0].contains(achado)) << caixas[0].toStdString();
    const QString leituras = QStringLiteral(
        "SELECT string_agg(numero_brinco || ':' || sequencia, ',' ORDER BY sequencia) FROM vanto_pec.registro_curral");
    if (!outro) {
        EXPECT_EQ(valor(leituras), QStringLiteral("SB:1"));
        EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
        EXPECT_EQ(texto("lblDescricaoQtd"), QStringLiteral("1 - 8"));
        EXPECT_EQ(texto("edtBrinco"), QStringLiteral("?"));
        return;
    }
    EXPECT_TRUE(caixas[0].endsWith(QStringLiteral(
        "O animal na tela não foi confirmado: se ele é o animal SB do lote 103, já gravado na sequência 1, não o "
        "confirme de novo; se é outro animal, confirme-o.")))
        << caixas[0].toStdString();
    EXPECT_EQ(mensagem(), QStringLiteral("NÃO CONFIRMADO!"));
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("305500001300301"));
    EXPECT_EQ(valor(leituras), QStringLiteral("SB:1"));
    le(QStringLiteral("900000"));
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(valor(leituras), QStringLiteral("SB:1,305500001300301:2"));
}

INSTANTIATE_TEST_SUITE_P(Lido, CurralDesfechoTardio, ::testing::Values(false, true),
    [](const auto& i) { return std::string(i.param ? "OutroAnimal" : "MesmoAnimal"); });

// The confirmation of an animal without ear tag stays unknown (its COMMIT
// held past the look-up's wait) and the animal stays on screen; the save
// then ends, made or not, and another screen of the station at this
// workstation takes the question and removes its file. The next F12 here
// tells what became of this screen's own save: made, that it was made and
// the other screen finishes it, and it stores nothing again; not made, the
// reading's own words, and the animal is stored now. One reading either way.
class CurralTomadaPorOutraTela : public Curral, public ::testing::WithParamInterface<bool> { };

TEST_P(CurralTomadaPorOutraTela, NextConfirmationHearsWhatBecameOfItsSaveAndStoresTheAnimalOnce)
{
    const bool feita = GetParam();
    abre();
    escolheLote(103);
    le(QStringLiteral("SB"));
    {
        testkit::UnknownOutcome retida(
            db, conexao(), feita ? testkit::UnknownOutcome::InFlight : testkit::UnknownOutcome::NeverSent);
        le(QStringLiteral("900000"));
        retida.lost();
        ASSERT_EQ(caixas.filter(QStringLiteral("não se sabe se foi gravado")).size(), 1)
            << caixas.join('|').toStdString();
        retida.release();
    }
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("SB"));
    auto daOutraTela = conexao().cloneSettings();
    daOutraTela->open();
    const auto tomada = pistagem::stations::kit::DesfechoIncerto(f->objectName()).pendente(*daOutraTela);
    ASSERT_TRUE(tomada);
    EXPECT_EQ(tomada->feita(), feita) << tomada->mensagem.toStdString();

    caixas.clear();
    le(QStringLiteral("900000"));
    EXPECT_EQ(leituras(), 1) << caixas.join('|').toStdString();
    const QString dito = feita
        ? QStringLiteral("da leitura do animal SB; essa gravação foi feita, e outra tela desta estação, que a apurou "
                         "primeiro, é quem a conclui: não a grave de novo.")
        : QStringLiteral("da leitura do animal SB; a leitura foi procurada depois e não foi gravada: o animal pode ser "
                         "confirmado de novo.");
    ASSERT_EQ(caixas.size(), 1) << caixas.join('|').toStdString();
    EXPECT_TRUE(caixas[0].endsWith(dito)) << caixas[0].toStdString();
    EXPECT_EQ(mensagem(), QStringLiteral("CONFIRMADO!"));
    EXPECT_EQ(texto("edtBrinco"), QStringLiteral("?"));
    // F12 again waits for the next animal
    le(QStringLiteral("900000"));
    EXPECT_EQ(leituras(), 1);
}

INSTANTIATE_TEST_SUITE_P(Desfecho, CurralTomadaPorOutraTela, ::testing::Values(true, false),
    [](const auto& i) { return std::string(i.param ? "Feita" : "NaoFeita"); });

} // namespace
