// The comparisons of the animal with its document, one table each.
#include "stations/pontocontrole1/RegrasConfirmacao.h"
#include "stations/pontocontrole1/RegrasValidacao.h"

#include <gtest/gtest.h>

using namespace pistagem::stations::pontocontrole1;

namespace {

// A default QVariant, null, used in the tables for a value that the read or the document lacks.
const QVariant N;

TEST(RegrasValidacao, Sex)
{
    // In automatic per-day mode the finding is whether a document sex exists and differs from the
    // read one, whatever was found before; in the other per-day rows the result is the opposite of
    // anterior, and per transit document it follows excede alone.
    const struct {
        bool automatico;
        bool formaDia;
        QVariant sexo, doc;
        bool anterior, excede, esperado;
    } casos[] = {
        { true, true, "M", "F", false, false, true },
        { true, true, "M", "M", true, false, false }, // compared again each time
        { true, true, "M", N, false, false, false }, // no document sex: never differs
        { true, true, N, "M", false, false, true },
        { false, true, "M", "F", false, false, true }, // other modes switch
        { false, true, "M", "F", true, false, false },
        { false, true, "F", "F", false, false, true },
        { true, false, "M", "F", false, false, false }, // per transit document: head count
        { true, false, "M", "M", false, true, true },
        { false, false, "M", "M", true, false, false },
    };
    // On failure the row is named by its mode and read sex.
    for (const auto& c : casos)
        EXPECT_EQ(achadoSexo(c.automatico, c.formaDia, c.sexo, c.doc, c.anterior, c.excede), c.esperado)
            << c.automatico << c.sexo.toString().toStdString();
}

TEST(RegrasValidacao, HeadCount)
{
    // The finding comes once the records of the read sex reach the document's count for it: M at 5
    // of 6 is false and at 6 true, F at 2 of 2 true; X, a bool false and a null male count give no
    // finding.
    const struct {
        QVariant sexo;
        qint64 registros;
        QVariant machos, femeas;
        bool esperado;
    } casos[] = {
        { "M", 5, 6, 2, false },
        { "M", 6, 6, 2, true },
        { "F", 1, 6, 2, false },
        { "F", 2, 6, 2, true },
        { "X", 99, 0, 0, false },
        { false, 99, 0, 0, false },
        { "M", 0, N, 2, false },
    };
    for (const auto& c : casos)
        EXPECT_EQ(excedeQuantidade(c.sexo, c.registros, c.machos, c.femeas), c.esperado);
}

TEST(RegrasValidacao, AgeBandWithAndWithoutTolerance)
{
    // band 13-24 (id 2) chosen; the document's band and months vary
    const struct {
        bool automatico;
        bool tolerancia;
        QVariant meses, faixaDoc;
        bool anterior, esperado;
    } casos[] = {
        { true, true, 11, 1, false, false }, // tolerance 2: 11 and 26 inside
        { true, true, 26, 3, false, false },
        { true, true, 10, 1, false, true }, // 10 and 27 outside
        { true, true, 27, 3, false, true },
        { true, true, 27, N, false, false }, // outside counts only with a document band
        { true, true, N, 3, false, true },
        { true, false, 26, 3, false, true }, // no tolerance: the bands differ
        { true, false, 20, 2, true, false },
        { true, false, 30, N, false, false },
        { false, false, 20, 2, false, true }, // other modes switch
        { false, true, 20, 2, true, false },
    };
    for (const auto& c : casos) {
        // Each row builds the chosen band 2, spanning months 13 to 24, with that row's months and
        // document band; with tolerance, 11 and 26 are held, while 10 or 27 is a finding only when
        // the document has a band, and null months with a band is one.
        Idade idade { 2, 13, 24, c.meses, c.faixaDoc };
        // Without tolerance the bands are compared: 3 against 2 is a finding, a null document band
        // is not; outside automatic mode the result is the opposite of anterior.
        EXPECT_EQ(achadoIdade(c.automatico, c.tolerancia, 2, idade, c.anterior), c.esperado)
            << c.meses.toString().toStdString() << " " << c.tolerancia;
    }
    // an open band (no end month) never holds the months
    EXPECT_TRUE(achadoIdade(true, true, 2, Idade { 4, 37, N, 40, 4 }, false));
}

TEST(RegrasValidacao, BreedAndChronology)
{
    // achadoRaca follows the sex rule: in automatic mode there is a finding when a document breed
    // exists and differs (a null read against 2 counts), and outside it the result is the opposite
    // of anterior.
    EXPECT_TRUE(achadoRaca(true, 1, 2, false));
    EXPECT_FALSE(achadoRaca(true, 1, N, false));
    EXPECT_TRUE(achadoRaca(true, N, 2, false));
    EXPECT_FALSE(achadoRaca(true, 2, 2, true));
    EXPECT_TRUE(achadoRaca(false, 2, 2, false));
    EXPECT_FALSE(achadoRaca(false, 2, 1, true));

    // Only point CAL with requirement 1 and a reason decides: a start month of 37 or 30 against a
    // maximum of 30 is a finding carrying CRON, while 25 or a null start is decided with no
    // finding and an empty reason; another point, requirement 0 or a null reason leaves a default
    // Cronologia.
    const struct {
        QVariant ponto, exigencia, motivo, faixaInicial, mesMaximo;
        Cronologia esperado;
    } casos[] = {
        { "CAL", 1, "CRON", 37, 30, { true, "CRON", true } },
        { "CAL", 1, "CRON", 30, 30, { true, "CRON", true } },
        { "CAL", 1, "CRON", 25, 30, { false, "", true } },
        { "CAL", 1, "CRON", N, 30, { false, "", true } },
        { "CRO", 1, "CRON", 37, 30, {} }, // decided at another point
        { "CAL", 0, "CRON", 37, 30, {} },
        { "CAL", 1, N, 37, 30, {} },
    };
    for (const auto& c : casos) {
        const Cronologia r = achadoCronologia(c.ponto, c.exigencia, c.motivo, c.faixaInicial, c.mesMaximo);
        EXPECT_EQ(r.achado, c.esperado.achado);
        EXPECT_EQ(r.motivo, c.esperado.motivo);
        EXPECT_EQ(r.decidido, c.esperado.decidido);
    }
}

} // namespace

namespace {

// At the first point with the badge method the badge must have been read; the second point or the
// label method skip it, and each row still needs a lot, an ear tag, no refused RFID and
// disponivel.
TEST(RegrasConfirmacao, ReadyToConfirmOneRule)
{
    using pistagem::stations::kit::MetodoIdentificacao;
    using pistagem::stations::kit::PontoCracha;
    // the badge counts only where it is read here: badge method at the point
    // that produces it; a printed label (method E) is made at confirmation
    const struct {
        PontoCracha ponto;
        MetodoIdentificacao metodo;
        bool lote, brinco, cracha, rfidRecusado, disponivel, esperado;
    } casos[] = {
        { PontoCracha::SegundoPonto, MetodoIdentificacao::Cracha, true, true, false, false, true, true },
        { PontoCracha::PrimeiroPonto, MetodoIdentificacao::Cracha, true, true, false, false, true, false },
        { PontoCracha::PrimeiroPonto, MetodoIdentificacao::Cracha, true, true, true, false, true, true },
        { PontoCracha::PrimeiroPonto, MetodoIdentificacao::Etiqueta, true, true, false, false, true, true },
        { PontoCracha::SegundoPonto, MetodoIdentificacao::Cracha, false, true, false, false, true, false },
        { PontoCracha::SegundoPonto, MetodoIdentificacao::Cracha, true, false, false, false, true, false },
        { PontoCracha::SegundoPonto, MetodoIdentificacao::Cracha, true, true, false, true, true, false },
        { PontoCracha::SegundoPonto, MetodoIdentificacao::Cracha, true, true, false, false, false, false },
    };
    for (const auto& c : casos) {
        // Fresh parameter and operation objects for each row, so no flag carries over from an
        // earlier case.
        TParametros p;
        p.pontoLeituraCracha = c.ponto;
        p.metodoIdentificaAnimalAbate = c.metodo;
        TOperacao op;
        op.selecionouLoteAbate = c.lote;
        op.leuBrinco = c.brinco;
        op.leuCracha = c.cracha;
        op.erroLeituraRFID = c.rfidRecusado;
        // The enums are cast to int so the failing row can be printed.
        EXPECT_EQ(prontoParaConfirmar(op, p, c.disponivel), c.esperado) << int(c.ponto) << int(c.metodo);
    }
}

} // namespace
