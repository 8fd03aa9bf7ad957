// What a read means at the corral, and the result and findings a
// confirmation stores.
#include "stations/pontocurral/LeituraCurral.h"

#include <gtest/gtest.h>

using namespace pistagem::stations::pontocurral;

namespace {

// Each read is checked against the rules in order, after trimming and case folding (" f3 " becomes
// the lot shortcut). "SB", "SB-EX", "F13" and "NR" look like codes but match no command rule, so
// they end up as ear tags. texto keeps the trimmed read for ear tags and refused codes and stays
// empty for commands.
TEST(LeituraCurral, EachReadByItsFirstMatchingRule)
{
    using T = TipoLeituraCurral;
    struct Caso {
        const char* lido;
        T tipo;
        int atalho;
        std::optional<qint64> numero;
        const char* texto;
    };
    const Caso casos[] = {
        { "900000", T::Confirma, AtalhoConfirma, {}, "" },
        { " f3 ", T::Atalho, AtalhoLote, {}, "" },
        { "F2", T::Atalho, AtalhoBrinco, {}, "" },
        { "F7", T::Atalho, AtalhoRaca, {}, "" },
        { "S 0002", T::Sexo, AtalhoSexo, 2, "" },
        { "S3", T::Sexo, AtalhoSexo, 3, "" },
        { "SX", T::Sexo, AtalhoSexo, {}, "" },
        { "I 0003", T::Idade, AtalhoIdade, 3, "" },
        { "R 0002", T::Raca, AtalhoRaca, 2, "" },
        // codes of the sheets this point does not take are no ear tags
        { "F4", T::Recusada, 0, {}, "F4" },
        { "F8", T::Recusada, 0, {}, "F8" },
        { "F12", T::Recusada, 0, {}, "F12" },
        { "MDFR", T::Recusada, 0, {}, "MDFR" },
        { "1 0012", T::Recusada, 0, {}, "1 0012" },
        { "4 0001", T::Recusada, 0, {}, "4 0001" },
        // ear tags, also those that start like a code
        { "SB", T::Brinco, 0, {}, "SB" },
        { "SB-EX", T::Brinco, 0, {}, "SB-EX" },
        { "100101", T::Brinco, 0, {}, "100101" },
        { " 205500001200201 ", T::Brinco, 0, {}, "205500001200201" },
        { "F13", T::Brinco, 0, {}, "F13" },
        { "NR", T::Brinco, 0, {}, "NR" },
    };
    for (const Caso& c : casos) {
        const LeituraCurral l = interpretaLeituraCurral(QString::fromLatin1(c.lido));
        EXPECT_EQ(l.tipo, c.tipo) << c.lido;
        EXPECT_EQ(l.atalho, c.atalho) << c.lido;
        EXPECT_EQ(l.numero, c.numero) << c.lido;
        EXPECT_EQ(l.texto, QString::fromLatin1(c.texto)) << c.lido;
    }
}

// A finding that is flagged but writes no row, such as pre-slaughter, leaves an "OK" result
// unchanged. Once the document, sex or breed findings are flagged, the result becomes "NC" and
// their reasons come out in the order document, sex, breed.
TEST(LeituraCurral, ResultAndFindingsOfAConfirmation)
{
    TAnomaliaCurral a;
    a.DIA.siglaMotivo = QStringLiteral("B#D.I.A.");
    a.sexo.siglaMotivo = QStringLiteral("S#D.I.A.");
    a.idade.siglaMotivo = QStringLiteral("I#D.I.A.");
    a.raca.siglaMotivo = QStringLiteral("R#D.I.A.");
    a.preAbate.siglaMotivo = QStringLiteral("AB");
    a.preAbate.desclassificado = true;
    EXPECT_EQ(resultadoConfirmado(a, QStringLiteral("OK")), QStringLiteral("OK"));
    EXPECT_TRUE(motivosConfirmados(a).isEmpty()) << "the pre-slaughter finding writes no row";

    a.raca.desclassificado = true; // a finding that does not disqualify still makes "NC"
    a.DIA.desclassificado = true;
    a.sexo.desclassificado = true;
    EXPECT_EQ(resultadoConfirmado(a, QStringLiteral("OK")), QStringLiteral("NC"));
    EXPECT_EQ(motivosConfirmados(a), (QStringList { "B#D.I.A.", "S#D.I.A.", "R#D.I.A." }));

    // An animal whose base result is already "NC" keeps it.
    TAnomaliaCurral semDocumento;
    semDocumento.DIA.desclassificado = true;
    EXPECT_EQ(resultadoConfirmado(semDocumento, QStringLiteral("NC")), QStringLiteral("NC"));
}

} // namespace
