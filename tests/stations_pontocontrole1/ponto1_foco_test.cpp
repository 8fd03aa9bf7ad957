// Control point 1: a function key pressed inside a box gives its own state,
// whichever box holds the focus and whether or not the badge box stays
// enabled (badge produced at this point); a read resets the boxes, so the
// next keyboard-wedge read reaches the form; the ear tag is upper case.
#include "Ponto1Fixture.h"

using namespace cp1;

namespace {

TEST_F(Ponto1, KeyInABoxGivesItsOwnState)
{
    const struct {
        int ponto;
        const char* metodo;
        Qt::Key abre, tecla;
        int estado;
        const char* foco;
        const char* mensagem;
    } casos[] = {
        { 1, "E", Qt::Key_F2, Qt::Key_F5, 116, "edtSexo", nullptr },
        { 1, "C", Qt::Key_F5, Qt::Key_F6, 117, "edtIdade", nullptr },
        { 1, "C", Qt::Key_F6, Qt::Key_F7, 118, "dblkRaca", nullptr },
        { 1, "C", Qt::Key_F6, Qt::Key_F12, 113, "", "CONFIRMADO!" }, // confirmed: the next animal
        { 2, "C", Qt::Key_F2, Qt::Key_F5, 116, "edtSexo", nullptr },
    };
    int id = 4001;
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.ponto).arg(c.metodo).arg(c.estado).toStdString());
        db.admin(QStringLiteral("UPDATE vanto_pec.parametros SET ponto_leitura_cracha_pistagem = %1,"
                                " metodo_identifica_animal_abate = '%2'")
                     .arg(c.ponto)
                     .arg(c.metodo));
        if (f)
            reabre();
        else
            abre();
        escolheLote(101);
        le(QString::number(100101 + (id++ - 4001)));
        // an accepted ear tag goes on to the badge (read here) or the sex
        // (produced here); at a point that takes neither it may be confirmed
        const bool cracha = c.ponto == 1 && QLatin1String(c.metodo) == QLatin1String("C");
        ASSERT_EQ(estado(), c.ponto == 2 ? 113 : cracha ? 115 : 116) << mensagem().toStdString();
        if (c.ponto == 2) {
            ASSERT_TRUE(confirmavel()) << mensagem().toStdString();
        }
        if (cracha) {
            le(QStringLiteral("%1").arg(id, 4, 10, QChar('0')));
            ASSERT_TRUE(confirmavel()) << mensagem().toStdString();
        }
        semFoco();
        tecla(c.abre);
        ASSERT_NE(tela.foco(), "");
        tecla(c.tecla);
        EXPECT_EQ(estado(), c.estado);
        EXPECT_EQ(tela.foco(), c.foco);
        if (c.mensagem) {
            EXPECT_EQ(mensagem(), c.mensagem) << texto("lblMensagemTecnica").toStdString();
        } else if (cracha) { // the accepted badge stays
            EXPECT_TRUE(confirmavel());
        }
    }
}

TEST_F(Ponto1, WedgeReadAfterAScannedCommandReachesTheForm)
{
    abre();
    escolheLote(101);
    tela.wedge("100101");
    ASSERT_TRUE(confirmavel());
    tela.wedge("F6"); // the age box is lit, not opened
    EXPECT_EQ(estado(), 117);
    EXPECT_EQ(tela.foco(), "");
    tela.wedge("S 0002");
    EXPECT_EQ(texto("edtSexo"), "F");
    tela.wedge("I 0003");
    EXPECT_EQ(texto("edtIdade"), "3");
}

TEST_F(Ponto1, EarTagTypedInLowerCase)
{
    abre();
    escolheLote(101);
    semFoco();
    tecla(Qt::Key_F2);
    tela.digita("nr");
    EXPECT_EQ(texto("edtBrinco"), "NR");
    tecla(Qt::Key_Return);
    EXPECT_TRUE(confirmavel());
    EXPECT_EQ(mensagem(), "Animal Não Rastreado!");
}

} // namespace
