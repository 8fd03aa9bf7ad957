#pragma once
// The company's station parameters, read once per opening and handed to
// the station as typed values: a flag is a bool, a choice an enum, a number
// an int with its default, so no station tests a nullable column again.
//
// `LinhaParametros` keeps the first row of a parameter statement (upper-case
// column names); a statement without a row, or a read that failed, leaves
// every column null, and each typed read then gives its default.
#include <QHash>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace pistagem::db {
class Query;
}

namespace pistagem::stations::kit {

// Where the badge (or the printed identification label) of a carcass is
// produced: PONTO_LEITURA_CRACHA_PISTAGEM 1 or 2.
enum class PontoCracha { Indefinido, PrimeiroPonto, SegundoPonto };
// How carcasses are identified: METODO_IDENTIFICA_ANIMAL_ABATE 'C' (a badge
// read at a control point) or 'E' (a printed identification label).
enum class MetodoIdentificacao { Indefinido, Cracha, Etiqueta };

class LinhaParametros {
public:
    LinhaParametros() = default;
    // Opens `q` (its text and values set by the caller) and keeps its first
    // row. Raises the read's error; callers that run without parameters
    // catch it and keep an empty row.
    static LinhaParametros le(db::Query& q);

    bool vazia() const { return valores_.isEmpty(); }
    // The column's value; null when the row or the column is missing.
    QVariant valor(const char* coluna) const;
    // The column holds `valor` (numbers compare as numbers); null never does.
    bool ligado(const char* coluna, int valor = 1) const;
    // The column is set and not 0.
    bool naoZero(const char* coluna) const;
    // The column as a number; `padrao` when null or not a number.
    int inteiro(const char* coluna, int padrao = 0) const;
    // The column as text; `padrao` when null.
    QString texto(const char* coluna, const QString& padrao = {}) const;
    // The column's choice among `casos` (compared as text); `padrao` for
    // null or any other value.
    template <class E>
    E opcao(const char* coluna, std::initializer_list<std::pair<const char*, E>> casos, E padrao) const
    {
        const QVariant v = valor(coluna);
        if (v.isNull())
            return padrao;
        const QString t = v.toString().trimmed();
        for (const auto& [chave, escolha] : casos)
            if (t == QLatin1String(chave))
                return escolha;
        return padrao;
    }

    PontoCracha pontoCracha(const char* coluna = "PONTO_LEITURA_CRACHA_PISTAGEM") const;
    MetodoIdentificacao metodoIdentificacao(const char* coluna = "METODO_IDENTIFICA_ANIMAL_ABATE") const;

private:
    QHash<QString, QVariant> valores_;
};

} // namespace pistagem::stations::kit
