// The age finding of the dentition-age point against the document.
#include "stations/cronologia/RegrasCronologia.h"

#include <gtest/gtest.h>

namespace {

using pistagem::stations::cronologia::ComparacaoIdade;
using pistagem::stations::cronologia::idadeDesclassificada;

TEST(RegrasCronologia, IdadeComparadaComODocumento)
{
    const QVariant nulo;
    // band 3 (25 .. 36) judged; the document's band and months vary
    auto caso = [&](bool doc, bool modo2, bool tol, int meses, const QVariant& faixaDoc, bool achou = true) {
        ComparacaoIdade c { doc, modo2, tol, 2, achou, achou ? QVariant(3) : nulo, achou ? QVariant(25) : nulo,
            achou ? QVariant(36) : nulo, faixaDoc, meses };
        return idadeDesclassificada(c);
    };
    EXPECT_FALSE(caso(false, true, true, 10, 1)); // no document
    EXPECT_FALSE(caso(true, false, true, 10, 1)); // not mode 2
    EXPECT_FALSE(caso(true, true, true, 23, 2)); // 25 - 2
    EXPECT_TRUE(caso(true, true, true, 22, 2));
    EXPECT_FALSE(caso(true, true, true, 38, 3)); // 36 + 2
    EXPECT_TRUE(caso(true, true, true, 39, 4));
    EXPECT_TRUE(caso(true, true, true, 30, 3, false)); // band not registered
    // without tolerance: only the document's own band passes
    EXPECT_FALSE(caso(true, true, false, 30, 3));
    EXPECT_TRUE(caso(true, true, false, 30, 2));
    EXPECT_TRUE(caso(true, true, false, 30, nulo));
}

} // namespace
