// The station kit's lookup box.
#include "stations/kit/CaixaPesquisa.h"

#include <QTest>
#include <gtest/gtest.h>

using pistagem::stations::kit::CaixaPesquisa;

namespace {

TEST(CaixaPesquisa, IncrementalSearch)
{
    CaixaPesquisa caixa;
    // Searching is by typed prefix, ignoring case, in load order: "an" lands on ANGUS even though
    // ANELORADO also starts with it, and only "ane" reaches ANELORADO.
    caixa.carrega({ { 1, "NELORE" }, { 2, "ANGUS" }, { 3, "ANELORADO" }, { 4, "BRAHMAN" } });
    caixa.show();
    EXPECT_TRUE(caixa.chave().isNull());
    QTest::keyClicks(&caixa, "an");
    EXPECT_EQ(caixa.texto(), "ANGUS");
    QTest::keyClicks(&caixa, "e");
    EXPECT_EQ(caixa.texto(), "ANELORADO");
    EXPECT_EQ(caixa.pesquisa(), "ane");
    QTest::keyClicks(&caixa, "x"); // no row: nothing changes
    EXPECT_EQ(caixa.texto(), "ANELORADO");
    QTest::keyClick(&caixa, Qt::Key_Down); // an arrow empties the search
    EXPECT_EQ(caixa.pesquisa(), "");
    QTest::keyClicks(&caixa, "b");
    // The arrow emptied the search, so "b" starts a fresh one and selects BRAHMAN, key 4.
    EXPECT_EQ(caixa.chave().toInt(), 4);
    int tecla = 0;
    QObject::connect(&caixa, &CaixaPesquisa::teclaAtalho, [&](int k) { tecla = k; });
    // F7 and Return are passed on through teclaAtalho instead of being searched.
    QTest::keyClick(&caixa, Qt::Key_F7);
    EXPECT_EQ(tecla, int(Qt::Key_F7));
    QTest::keyClick(&caixa, Qt::Key_Return);
    EXPECT_EQ(tecla, int(Qt::Key_Return));
    EXPECT_TRUE(caixa.setChave(1));
    // An unknown key returns false and leaves no row chosen.
    EXPECT_FALSE(caixa.setChave(9));
    EXPECT_TRUE(caixa.chave().isNull());
}

} // namespace
