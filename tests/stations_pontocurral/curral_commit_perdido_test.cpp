// The answer to a corral reading's COMMIT is lost after the server made it
// (its backend ended while the COMMIT waits, or the client's socket shut
// while it waits on): the station waits for the lost transaction, finds the
// reading and says so, and an animal without ear tag is stored once.
#include "CurralFixture.h"
#include "testkit/LostCommit.h"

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

} // namespace
