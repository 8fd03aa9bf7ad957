/*
 * Implements the point's finding rules over nullable values with the kit's helpers (difere, menor,
 * soma and the rest), where null orders below every value. Manual modes return the negation of the
 * previous finding, so each activation toggles it.
 */
#include "stations/pontocontrole1/RegrasValidacao.h"

#include "stations/kit/Nulavel.h"

namespace pistagem::stations::pontocontrole1 {

using namespace kit;

bool achadoSexo(bool automatico, bool formaDia, const QVariant& sexo, const QVariant& sexoDocumento,
    bool achadoAnterior, bool excedeGta)
{
    // Per-transit-document lots ignore the mode: only the head-count check decides.
    if (!formaDia)
        return excedeGta;
    if (automatico)
        return difere(sexo, sexoDocumento) && !nulo(sexoDocumento);
    return !achadoAnterior;
}

bool excedeQuantidade(const QVariant& sexo, qint64 registrosDoSexo, const QVariant& qtdMacho, const QVariant& qtdFemea)
{
    const QString s = texto(sexo).trimmed();
    // Example: sex M, 10 males allowed, 10 records already: 10 < 11 exceeds; with 9 records, 10 <
    // 10 does not.
    const QVariant limite = s == QLatin1String("M") ? qtdMacho : s == QLatin1String("F") ? qtdFemea : QVariant();
    if (s != QLatin1String("M") && s != QLatin1String("F"))
        return false;
    // null orders below every value: a missing count never exceeds
    return menor(limite, QVariant(registrosDoSexo + 1)) && !nulo(limite);
}

bool achadoIdade(
    bool automatico, bool usaTolerancia, const QVariant& toleranciaMeses, const Idade& idade, bool achadoAnterior)
{
    if (!automatico)
        return !achadoAnterior;
    if (!usaTolerancia)
        return difere(idade.idFaixa, idade.idFaixaDocumento) && !nulo(idade.idFaixaDocumento);
    // Example: band 12 to 24 with tolerance 2 accepts 10 to 26, so 25 months gives no finding.
    const QVariant de = subtrai(idade.faixaInicial, toleranciaMeses);
    const QVariant ate = soma(idade.faixaFinal, toleranciaMeses);
    const bool dentro = !nulo(idade.meses) && !nulo(de) && !nulo(ate) && menorOuIgual(de, idade.meses)
        && menorOuIgual(idade.meses, ate);
    if (dentro)
        return false;
    // Unknown months or bounds also fall through to here, and they give a finding only when the
    // document has a band.
    return !nulo(idade.idFaixaDocumento);
}

bool achadoRaca(bool automatico, const QVariant& raca, const QVariant& racaDocumento, bool achadoAnterior)
{
    if (!automatico)
        return !achadoAnterior;
    return difere(raca, racaDocumento) && !nulo(racaDocumento);
}

Cronologia achadoCronologia(const QVariant& pontoDesclassCronologia, const QVariant& exigenciaCronologia,
    const QVariant& motivoCronologia, const QVariant& faixaInicial, const QVariant& mesMaximoCronologia)
{
    // When the rule does not apply, the default result leaves decidido false.
    if (texto(pontoDesclassCronologia) != QLatin1String("CAL") || !igual(exigenciaCronologia, 1)
        || nulo(motivoCronologia))
        return {};
    // faixaInicial >= mesMaximo, with null below every value
    if (!menor(faixaInicial, mesMaximoCronologia) && !nulo(faixaInicial))
        return { true, texto(motivoCronologia), true };
    // Decided without a finding: the band starts below the maximum or is null.
    return { false, QString(), true };
}

} // namespace pistagem::stations::pontocontrole1
