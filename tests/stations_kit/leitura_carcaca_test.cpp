// A carcass station's read is decided on the text as it arrived.
#include "stations/kit/LeituraCarcaca.h"

#include <gtest/gtest.h>

using namespace pistagem::stations::kit;
using T = LeituraCarcaca::Tipo;

TEST(LeituraCarcaca, CommandsCodesLabelsAndGarbage)
{
    struct Caso {
        const char* lido;
        bool cracha;
        T tipo;
        const char* texto;
    };
    const Caso casos[] = {
        { "", false, T::Nada, "" },
        { "\x02\r\n", false, T::Nada, "" },
        { "XALTC", false, T::Comando, "XALTC" },
        { "xf9\r", true, T::Comando, "XF9" },
        { "XALT+F12 HEMATOMA", false, T::Comando, "XALT+F12 HEMATOMA" },
        // the sheet code of F9 is the F9 command, never badge "9"
        { "F9", false, T::Comando, "XF9" },
        { "F9", true, T::Comando, "XF9" },
        { "900000", true, T::Grava, "" },
        { "900000", false, T::Grava, "" },
        // sheet codes meant for other stations
        { "S 0001", true, T::Recusada, "" },
        { "MDFR", false, T::Recusada, "" },
        // badges are whole, letters and digits
        { "0123", true, T::Cracha, "0123" },
        { " 0123\n", true, T::Cracha, "0123" },
        // a badge or label that starts with a card's digit is no card
        { "1001", true, T::Cracha, "1001" },
        { "9001", true, T::Cracha, "9001" },
        { "1234120820250", false, T::Etiqueta, "" },
        { "3 0007", true, T::Cartao, "" },
        { "01-23", true, T::Recusada, "01-23" },
        // a label: twelve digits and a band letter, or nothing else
        { "0123", false, T::Recusada, "" },
        { "@@##", false, T::Recusada, "" },
        { "0005120820251", false, T::Etiqueta, "" },
    };
    for (const Caso& c : casos) {
        const auto r = interpretaLeituraCarcaca(QString::fromLatin1(c.lido), c.cracha);
        EXPECT_EQ(r.tipo, c.tipo) << c.lido;
        if (c.tipo == T::Comando || c.tipo == T::Cracha) {
            EXPECT_EQ(r.texto, QString::fromLatin1(c.texto)) << c.lido;
        }
    }
    const auto cartao = interpretaLeituraCarcaca(QStringLiteral("3 0007"), false);
    EXPECT_EQ(cartao.tipo, T::Cartao);
    EXPECT_EQ(cartao.cartao, 3);
    EXPECT_EQ(cartao.id, 7);
    EXPECT_EQ(interpretaLeituraCarcaca(QStringLiteral("1 0012"), true).cartao, 1);
    EXPECT_EQ(interpretaLeituraCarcaca(QStringLiteral("4 0002"), true).cartao, 4);
}

TEST(LeituraCarcaca, LabelParts)
{
    const auto b = interpretaEtiquetaCarcaca(QStringLiteral("000512082025B"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->sequencia, "0005");
    EXPECT_EQ(b->dataTexto, "12/08/2025");
    EXPECT_EQ(b->data, QDate(2025, 8, 12));
    EXPECT_EQ(b->banda, "B");
    EXPECT_EQ(interpretaEtiquetaCarcaca(QStringLiteral("000512082025"))->banda, "AB");
    EXPECT_EQ(interpretaEtiquetaCarcaca(QStringLiteral("000512082025C"))->banda, "AB");
    // eleven characters lost their leading zero
    EXPECT_EQ(interpretaEtiquetaCarcaca(QStringLiteral("00512082025"))->sequencia, "0005");
    EXPECT_FALSE(interpretaEtiquetaCarcaca(QStringLiteral("000532132025"))->data.isValid());
    EXPECT_FALSE(interpretaEtiquetaCarcaca(QStringLiteral("0005120820")));
    EXPECT_FALSE(interpretaEtiquetaCarcaca(QStringLiteral("0005120820AB")));
}
