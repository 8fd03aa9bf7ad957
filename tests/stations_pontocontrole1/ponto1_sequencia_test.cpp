// Control point 1: the sequence the screen shows is the one the record
// takes, also when two lots of the day share their SEQUENCIA (the day's
// blocks then follow the lot number).
#include "Ponto1Fixture.h"

using namespace cp1;

namespace {

TEST_F(Ponto1, PreviewEqualsTheStoredSequenceWithTwoLotsOfOneSequencia)
{
    // sequences by lot block; lot 102 (id 4002, 6 heads) and lot 103 (id
    // 4001, 10 heads) share SEQUENCIA 1: lot 102's block comes first
    db.admin("UPDATE vanto.config_vanto SET buscar_seq_pistagem = 1, tipo_sequencia_abate = 'E';"
             "UPDATE vanto_pec.lote_abate SET sequencia = 1 WHERE id_lote_abate IN (4001, 4002);"
             "UPDATE vanto_pec.lote_abate SET numero_lote = 103 WHERE id_lote_abate = 4001");
    abre();
    escolheLote(103);
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), "7");
    le("100101");
    le("R 0025");
    le("900000");
    ASSERT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(db.adminValue("SELECT sequencia_abate FROM vanto_pec.registro_abate WHERE id_dia = 4001"), "7");
    // and the next animal of the lot is shown the next one
    EXPECT_EQ(texto("lblDescricaoSeqAbate"), "8");
}

} // namespace
