// The read interpreter, the ear-tag and RFID normalisation, the wedge
// buffer and the nullable values: one table of cases each.
#include "stations/pontocontrole1/InterpretaLeitura.h"

#include "platform/base/Error.h"

#include <gtest/gtest.h>

using namespace pistagem::stations;
using namespace pistagem::stations::pontocontrole1;

namespace {

// Each case pairs a raw read with the whole Leitura it must give: its kind, its code, an optional
// number and a text. Surrounding spaces are trimmed and letters match in any case, so "f2" is a
// shortcut. F1, F3, F9 and F11 become shortcuts, but F10 and F12 fall through to plain values. A
// sex code with no digits ("S", "SX") keeps the kind and leaves the number empty.
TEST(InterpretaLeitura, Commands)
{
    using T = TipoLeitura;
    // The expected value is compared with EXPECT_EQ as one Leitura, so all four of its parts must
    // match, not just the kind.
    const struct {
        const char* lido;
        Leitura esperado;
    } casos[] = {
        { "900000", { T::Confirma, 123, {}, {} } },
        { " 900000 ", { T::Confirma, 123, {}, {} } },
        { "F1", { T::Atalho, 112, {}, {} } },
        { "F3", { T::Atalho, 114, {}, {} } },
        { "F9", { T::Atalho, 120, {}, {} } },
        { "F11", { T::Atalho, 122, {}, {} } },
        { "F10", { T::Valor, 0, {}, "F10" } }, // not a command
        { "F12", { T::Valor, 0, {}, "F12" } },
        { "S1", { T::Sexo, 116, 1, {} } },
        { "S 0002", { T::Sexo, 116, 2, {} } }, // as the sheets print it
        { "S3", { T::Sexo, 116, 3, {} } },
        { "S", { T::Sexo, 116, {}, {} } },
        { "SX", { T::Sexo, 116, {}, {} } },
        { "SB", { T::Valor, 0, {}, "SB" } }, // never a sex command
        { "SB 123", { T::Valor, 0, {}, "SB 123" } },
        { "SB-EX", { T::Valor, 0, {}, "SB-EX" } },
        { "I 0003", { T::Idade, 117, 3, {} } },
        { "IABC", { T::Idade, 117, {}, {} } },
        { "R 0025", { T::Raca, 118, 25, {} } },
        { "R 12345", { T::Raca, 118, 12345, {} } },
        { "T2", { T::Tipificacao, 112, 2, {} } },
        { "Q7", { T::Qualidade, 122, 7, {} } },
        { "G12", { T::Genero, 120, 12, {} } },
        { "DMAB", { T::Motivo, 119, {}, "AB" } },
        { "DM CT ", { T::Motivo, 119, {}, "CT" } },
        { "MDAB", { T::Motivo, 119, {}, "AB" } }, // the printed reason sheets
        { "BC105500001100101", { T::Brinco, 113, {}, "105500001100101" } },
        { "105500001100101", { T::Valor, 0, {}, "105500001100101" } },
        { "100101", { T::Valor, 0, {}, "100101" } },
        // the classification codes are values here, printed or not
        { "1 0012", { T::Valor, 0, {}, "1 0012" } },
        { "200345", { T::Valor, 0, {}, "200345" } },
        { "3 0007", { T::Valor, 0, {}, "3 0007" } },
        { "4 0003", { T::Valor, 0, {}, "4 0003" } },
        // one grammar with the printed codes: letters in any case
        { "f2", { T::Atalho, 113, {}, {} } },
        { "s 0001", { T::Sexo, 116, 1, {} } },
        { "mdab", { T::Motivo, 119, {}, "AB" } },
        { "", { T::Valor, 0, {}, "" } },
    };
    // The streamed input names the failing row, since the table runs inside a single test.
    for (const auto& c : casos)
        EXPECT_EQ(interpretaLeitura(QString::fromUtf8(c.lido)), c.esperado) << c.lido;
}

// The expected BrincoNormalizado holds the normalised text, a flag set when the read is one of the
// origin's no-tag codes, and a flag set when a short number such as "100101" must be looked up. A
// 16-character read loses its leading zero only; "1105500001100101" stays whole.
TEST(InterpretaLeitura, EarTagNormalisation)
{
    SiglasPistagem padrao;
    // With these three codes, "SB" alone is an ordinary ear tag, yet "SB 999" still maps to the
    // third code, "SEMBR".
    SiglasPistagem outras { "NT", "SEMEX", "SEMBR" };
    const struct {
        const char* lido;
        // A pointer lets each row pick the default codes or the custom ones.
        const SiglasPistagem* siglas;
        BrincoNormalizado esperado;
    } casos[] = {
        { "SB ", &padrao, { "SB", true, false } }, // trimmed: "SB", the value itself
        { "SB 999", &padrao, { "SB", true, false } },
        { "SB 999", &outras, { "SEMBR", true, false } }, // "SB " still gives the origin's text
        { "SB-EX", &padrao, { "SB-EX", true, false } },
        { "SB-EX123", &padrao, { "SB-EX", true, false } },
        { "NR", &padrao, { "NR", true, false } },
        { "NR77", &padrao, { "NR", true, false } },
        { "NT", &outras, { "NT", true, false } },
        { "SB", &outras, { "SB", false, false } }, // an ordinary ear tag there
        { "SB ", &outras, { "SB", false, false } },
        { "SB1", &padrao, { "SB1", false, false } },
        { "100101", &padrao, { "100101", false, true } }, // national number: looked up
        { " 100101 ", &padrao, { "100101", false, true } },
        { "0105500001100101", &padrao, { "105500001100101", false, false } },
        { "1105500001100101", &padrao, { "1105500001100101", false, false } },
        { "105500001100101", &padrao, { "105500001100101", false, false } },
        { "F10", &padrao, { "F10", false, false } },
    };
    for (const auto& c : casos)
        EXPECT_EQ(normalizaBrinco(QString::fromUtf8(c.lido), *c.siglas), c.esperado) << c.lido;
}

// Trimmed reads of up to 33 characters keep their first 15. From 34 characters on, 15 are taken
// starting at the 8th, so trailing extras ("ZZ") are ignored.
TEST(InterpretaLeitura, RfidNormalisation)
{
    // 7 letters, then 15 digits, then 12 X make 34, so the 15 characters from the 8th are exactly
    // the digit block.
    const QString longa34 = "ABCDEFG" + QString("123456789012345") + "XXXXXXXXXXXX"; // 34
    const struct {
        QString lido;
        QString esperado;
    } casos[] = {
        { "  982000123456789 ", "982000123456789" },
        { "9820001234567890", "982000123456789" }, // 16: the first 15
        { longa34.left(33), longa34.left(15) },
        { longa34, "123456789012345" }, // 34: 15 from the 8th
        { longa34 + "ZZ", "123456789012345" },
        { "123", "123" },
    };
    // The input is a QString in this table, so it needs toStdString to be streamed.
    for (const auto& c : casos)
        EXPECT_EQ(normalizaIdentificadorRFID(c.lido), c.esperado) << c.lido.toStdString();
}

} // namespace
