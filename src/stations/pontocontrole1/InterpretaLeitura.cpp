#include "stations/pontocontrole1/InterpretaLeitura.h"

namespace pistagem::stations::pontocontrole1 {

namespace {

std::optional<qint64> numeroDoResto(const QString& resto)
{
    bool ok = false;
    const qint64 n = resto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

Leitura interpretaLeitura(const QString& lido)
{
    const QString t = lido.trimmed();
    if (t == QLatin1String("900000"))
        return { TipoLeitura::Confirma, vkDaTecla(12), std::nullopt, {} };
    static const char* teclas[] = { "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F11" };
    for (const char* k : teclas)
        if (t == QLatin1String(k))
            return { TipoLeitura::Atalho, vkDaTecla(t.mid(1).toInt()), std::nullopt, {} };
    if (t.isEmpty())
        return { TipoLeitura::Valor, 0, std::nullopt, t };
    const QChar c = t.at(0);
    const QString resto = t.mid(1);
    if (c == QChar('S') && !(t.size() > 1 && t.at(1) == QChar('B')))
        return { TipoLeitura::Sexo, vkDaTecla(5), numeroDoResto(resto), {} };
    if (c == QChar('I'))
        return { TipoLeitura::Idade, vkDaTecla(6), numeroDoResto(resto), {} };
    if (c == QChar('R'))
        return { TipoLeitura::Raca, vkDaTecla(7), numeroDoResto(resto), {} };
    if (c == QChar('T'))
        return { TipoLeitura::Tipificacao, vkDaTecla(1), numeroDoResto(resto), {} };
    if (c == QChar('Q'))
        return { TipoLeitura::Qualidade, vkDaTecla(11), numeroDoResto(resto), {} };
    if (c == QChar('G'))
        return { TipoLeitura::Genero, vkDaTecla(9), numeroDoResto(resto), {} };
    if (t.startsWith(QLatin1String("DM")) || t.startsWith(QLatin1String("MD")))
        return { TipoLeitura::Motivo, vkDaTecla(8), std::nullopt, t.mid(2).trimmed() };
    if (t.startsWith(QLatin1String("BC")))
        return { TipoLeitura::Brinco, vkDaTecla(2), std::nullopt, t.mid(2) };
    return { TipoLeitura::Valor, 0, std::nullopt, t };
}

QString removeZeroInicial(const QString& brinco)
{
    if (brinco.size() == 16 && brinco.startsWith(QChar('0')))
        return brinco.mid(1);
    return brinco;
}

BrincoNormalizado normalizaBrinco(const QString& lido, const SiglasPistagem& siglas)
{
    const QString t = lido.trimmed();
    if (t.startsWith(QLatin1String("SB ")))
        return { siglas.SB, true, false };
    if (!t.isEmpty() && t.left(5) == siglas.SB_EX)
        return { siglas.SB_EX, true, false };
    if (!t.isEmpty() && t.left(2) == siglas.NR)
        return { siglas.NR, true, false };
    if (t.size() == 6)
        return { t, false, true };
    const QString r = removeZeroInicial(t);
    return { r, siglas.especial(r), false };
}

QString normalizaIdentificadorRFID(const QString& lido)
{
    const QString t = lido.trimmed();
    if (t.size() >= 34)
        return t.mid(7, 15);
    if (t.size() > 15)
        return t.left(15);
    return t;
}

} // namespace pistagem::stations::pontocontrole1
