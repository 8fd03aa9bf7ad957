#pragma once
// A simple filter written as SQL text ("ATIVO = 1 AND SIGLA IN ('A','B')"),
// checked and rebuilt with quoted column names and bound values, so that
// the text cannot change the statement it is added to.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace pistagem::common {

struct SafeFilter {
    QString sql; // with :<prefix>1, :<prefix>2, ...
    QList<QPair<QString, QVariant>> values; // parameter name -> value
};

// Throws pistagem::Error("Condição não permitida: <text>") when the text is
// not a filter of the accepted form (see BuscaValorCampo).
SafeFilter parseSafeFilter(const QString& text, const QString& paramPrefix = QStringLiteral("cond_"));

} // namespace pistagem::common
