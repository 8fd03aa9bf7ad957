// The answer to a read's COMMIT is lost after the server made the record
// (its backend ended while the COMMIT waits, or the client's socket shut
// while it waits on): the station waits for the lost transaction, finds the
// record and the read ends as written, so "SB" and "NR", which skip the
// already-read check, are recorded once each.
#include "IdentificacaoFixture.h"
#include "testkit/LostCommit.h"

namespace ident {

class IdentificacaoRespostaPerdida : public Identificacao, public ::testing::WithParamInterface<testkit::Loss> { };

TEST_P(IdentificacaoRespostaPerdida, SpecialValuesAreRecordedOnceAndTheReadSaysSo)
{
    abre();
    escolheLote(101);
    const std::pair<const char*, const char*> lidos[] = {
        { "SB ", "Animal Sem Brinco!" },
        { "NR", "Animal Não Rastreado!" },
    };
    int sequencia = 0;
    for (const auto& [lido, mensagemOk] : lidos) {
        {
            testkit::LostAnswer perda(db, conexao(), GetParam());
            le(QString::fromLatin1(lido));
        }
        ++sequencia;
        EXPECT_EQ(mensagem(), mensagemOk) << lido;
        EXPECT_EQ(texto("lblMensagemTecnica"),
            QStringLiteral("A conexão com o banco de dados foi perdida durante a gravação; o registro foi procurado "
                           "depois e está gravado na sequência %1.")
                .arg(sequencia)
                .toStdString())
            << lido;
        EXPECT_EQ(texto("EditSequencia"), std::to_string(sequencia)) << lido;
    }
    EXPECT_EQ(registros(), "1:SB:4001:0 2:NR:4001:0");
    EXPECT_TRUE(caixas.isEmpty()) << caixas.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Perdas, IdentificacaoRespostaPerdida,
    ::testing::Values(testkit::Loss::Ended, testkit::Loss::InFlight),
    [](const auto& i) { return std::string(testkit::lossName(i.param)); });

} // namespace ident
