// The pure rules of control point 2: what a read means, and the chronology
// rule with its tolerance, null limits and bands without a last month.
#include "stations/kit/Cronologia.h"
#include "stations/pontocontrole2/LeituraPonto2.h"

#include <gtest/gtest.h>

namespace {

using pistagem::stations::pontocontrole2::interpretaLeituraPonto2;
using Tipo = pistagem::stations::pontocontrole2::LeituraPonto2::Tipo;

TEST(LeituraPonto2, CadaLeituraPelaPrimeiraRegra)
{
    struct Caso {
        const char* lido;
        Tipo tipo;
        int atalho;
        double numero; // -1: none
    };
    const Caso casos[] = {
        { "900000", Tipo::Confirma, 0, -1 },
        { " F5 ", Tipo::Atalho, 116, -1 },
        { "F4", Tipo::Atalho, 115, -1 },
        { "S 0002", Tipo::Sexo, 0, 2 },
        { "S3", Tipo::Sexo, 0, 3 },
        { "SX", Tipo::Sexo, 0, -1 },
        { "I 0003", Tipo::Idade, 0, 3 },
        // a badge that starts with SB is no sex command
        { "SB0107", Tipo::Cracha, 0, -1 },
        { "0107", Tipo::Cracha, 0, -1 },
        // codes of the sheets this point does not take
        { "R 0002", Tipo::Recusada, 0, -1 },
        { "MDFR", Tipo::Recusada, 0, -1 },
        { "F7", Tipo::Recusada, 0, -1 },
        { "1 0004", Tipo::Recusada, 0, -1 },
    };
    for (const Caso& c : casos) {
        const auto l = interpretaLeituraPonto2(QString::fromLatin1(c.lido));
        EXPECT_EQ(l.tipo, c.tipo) << c.lido;
        EXPECT_EQ(l.atalho, c.atalho) << c.lido;
        EXPECT_EQ(l.numero.value_or(-1), c.numero) << c.lido;
    }
}

TEST(Cronologia, NuloAbaixoDeQualquerNumero)
{
    using pistagem::stations::kit::foraDaCronologia;
    const QVariant nulo;
    struct Caso {
        QVariant fim, minimo, maximo;
        int tolerancia;
        bool fora;
    };
    const Caso casos[] = {
        // tolerance 1 around 12 .. 30
        { 11, 12, 30, 1, false },
        { 10, 12, 30, 1, true },
        { 31, 12, 30, 1, false },
        { 32, 12, 30, 1, true },
        // null orders below every number: a null minimum is never
        // undercut, a null maximum is always exceeded
        { 10, nulo, 30, 1, false },
        { 0, nulo, 30, 0, false },
        { 99, 12, nulo, 1, true },
        { 12, 12, nulo, 0, true },
        { 99, nulo, nulo, 0, true },
        // a band without last month is below any minimum, above nothing
        { nulo, 12, 30, 1, true },
        { nulo, 12, nulo, 1, true },
        { nulo, nulo, 30, 0, false },
        { nulo, nulo, nulo, 0, false },
        // the dentition point: no tolerance
        { 30, 13, 30, 0, false },
        { 36, 13, 30, 0, true },
    };
    for (const Caso& c : casos)
        EXPECT_EQ(foraDaCronologia(c.fim, c.minimo, c.maximo, c.tolerancia), c.fora)
            << c.fim.toString().toStdString() << " " << c.minimo.toString().toStdString() << ".."
            << c.maximo.toString().toStdString() << " +-" << c.tolerancia;
}

} // namespace
