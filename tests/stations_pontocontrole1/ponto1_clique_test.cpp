// Control point 1: a database failure in the checks before the
// confirmation, reached by a mouse click on "Confirma", is shown in an
// error box and the screen goes on working.
#include "Ponto1Fixture.h"

using namespace cp1;

namespace {

TEST_F(Ponto1, ConfirmaClickWithTheDatabaseFailingShowsAnErrorBox)
{
    db.admin("UPDATE vanto_pec.parametros SET informa_genero_primeiro_ponto = 1");
    abre();
    escolheLote(101);
    le("100101");
    le("G1");
    ASSERT_TRUE(w("btnConfirma")->isEnabled()) << mensagem().toStdString();
    // a table the checks read is gone
    db.admin("ALTER TABLE vanto_pec.classificacao_pesagem RENAME TO classificacao_pesagem_fora");
    ui::Prompter::clearHistory();
    tela.clica("btnConfirma");
    int erros = 0;
    for (const ui::Prompt& p : ui::Prompter::history())
        erros += p.dialog == QLatin1String("MessageBox") && p.kind == ui::MessageKind::Error;
    EXPECT_EQ(erros, 1);
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_pec.registro_abate"), "0");
    // back again: the same click confirms
    db.admin("ALTER TABLE vanto_pec.classificacao_pesagem_fora RENAME TO classificacao_pesagem");
    tela.clica("btnConfirma");
    EXPECT_EQ(mensagem(), "CONFIRMADO!") << texto("lblMensagemTecnica").toStdString();
    EXPECT_EQ(db.adminValue("SELECT count(*) FROM vanto_pec.registro_abate"), "1");
}

} // namespace
