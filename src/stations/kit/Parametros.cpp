/*
 * Reads one parameter row into a hash keyed by upper-case column names and offers typed reads over
 * it. Every read goes through `valor`, so a missing row, a missing column and a null column all
 * yield the caller's default.
 */
#include "stations/kit/Parametros.h"

#include "platform/db/Query.h"
#include "stations/kit/Nulavel.h"

namespace pistagem::stations::kit {

LinhaParametros LinhaParametros::le(db::Query& q)
{
    q.open();
    LinhaParametros linha;
    // With no row the hash stays empty, and every later read sees a null value.
    if (q.isEmpty())
        return linha;
    q.first();
    for (const db::FieldDef& f : q.fieldDefs())
        linha.valores_.insert(f.name.toUpper(), q.value(f.name));
    return linha;
}

QVariant LinhaParametros::valor(const char* coluna) const
{
    return valores_.value(QString::fromLatin1(coluna).toUpper());
}

bool LinhaParametros::ligado(const char* coluna, int v) const
{
    return kit::igual(valor(coluna), v);
}

bool LinhaParametros::naoZero(const char* coluna) const
{
    const QVariant v = valor(coluna);
    // Null counts as not set, and any value equal to 0 under `igual` also fails.
    return !nulo(v) && !kit::igual(v, 0);
}

int LinhaParametros::inteiro(const char* coluna, int padrao) const
{
    const QVariant v = valor(coluna);
    if (nulo(v))
        return padrao;
    bool ok = false;
    // Reading through double lets a decimal column such as 2.0 give 2. The cast truncates, so 2.9
    // gives 2. Text that is not a number gives `padrao`.
    const double d = v.toDouble(&ok);
    return ok ? static_cast<int>(d) : padrao;
}

QString LinhaParametros::texto(const char* coluna, const QString& padrao) const
{
    const QVariant v = valor(coluna);
    return nulo(v) ? padrao : v.toString();
}

PontoCracha LinhaParametros::pontoCracha(const char* coluna) const
{
    // 1 maps to the first point and 2 to the second. Null or any other value gives Indefinido.
    if (ligado(coluna, 1))
        return PontoCracha::PrimeiroPonto;
    if (ligado(coluna, 2))
        return PontoCracha::SegundoPonto;
    return PontoCracha::Indefinido;
}

MetodoIdentificacao LinhaParametros::metodoIdentificacao(const char* coluna) const
{
    // The value is compared after trimming, so "C " still selects Cracha.
    return opcao(coluna, { { "C", MetodoIdentificacao::Cracha }, { "E", MetodoIdentificacao::Etiqueta } },
        MetodoIdentificacao::Indefinido);
}

} // namespace pistagem::stations::kit
