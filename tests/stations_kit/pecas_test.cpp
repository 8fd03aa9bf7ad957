// The station kit's widget-free pieces: the keyboard-wedge buffer and the
// nullable values.
#include "stations/kit/LeitorTeclado.h"
#include "stations/kit/Nulavel.h"

#include "platform/base/Error.h"

#include <gtest/gtest.h>

using namespace pistagem::stations;
using namespace pistagem::stations::kit;

namespace {

TEST(LeitorTeclado, WedgeCapture)
{
    // keys typed in a row; '|' marks Enter; expected: the keys that passed
    // through and the codes read
    const struct {
        const char* teclas;
        const char* passaram;
        QStringList lidos;
    } casos[] = {
        { "X105500001100101|", "", { "105500001100101" } },
        { "x12ab|", "", { "12AB" } },
        { "X12X34|", "", { "12X34" } }, // an X inside the code is read whole
        { "12|", "12|", {} }, // no capture: keys pass
        { "X|", "", { "" } },
        { "Xabc", "", {} }, // a lone X swallows keys until Enter
        { "X1|X2|", "", { "1", "2" } },
        { "a|X9|b", "a|b", { "9" } },
    };
    for (const auto& c : casos) {
        kit::LeitorTeclado leitor;
        QString passaram;
        QStringList lidos;
        for (const char ch : QByteArray(c.teclas)) {
            const QChar k = ch == '|' ? QChar('\r') : QChar(ch);
            const auto r = leitor.tecla(k);
            if (!r.engolir)
                passaram += ch;
            if (r.leitura)
                lidos << *r.leitura;
        }
        EXPECT_EQ(passaram, QString(c.passaram)) << c.teclas;
        EXPECT_EQ(lidos, c.lidos) << c.teclas;
    }
}

TEST(Nulavel, NullRules)
{
    using namespace pistagem::stations::kit;
    const QVariant n;
    EXPECT_TRUE(igual(n, QVariant()));
    EXPECT_FALSE(igual(n, 0));
    EXPECT_TRUE(igual(2, 2.0));
    EXPECT_TRUE(igual(QVariant(QString("2")), 2));
    EXPECT_TRUE(menor(n, -1000));
    EXPECT_FALSE(menor(n, n));
    EXPECT_FALSE(menor(5, n));
    EXPECT_TRUE(nulo(soma(n, 1)));
    EXPECT_EQ(soma(2, 3).toDouble(), 5.0);
    EXPECT_THROW(numero(n), pistagem::Error);
    EXPECT_THROW(numero(QString("x")), pistagem::Error);
    EXPECT_EQ(inteiro(QString(" 12 ")), 12);
}

} // namespace
