#pragma once
#include "framework/search/pgStyle.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace pistagem::framework {

// What a caller asks of the report search dialog. The dialog puts it back
// to these values after every call, so each call starts from them plus
// what the caller set.
struct TParametrosPesquisa {
    QString Sql; // the caller's SELECT
    QVariant ResultField = 1; // column returned, 1-based, SEL not counted
    QVariant DefaultField = 2; // column offered first in the list (without SEL and the active column)
    QVariant DefaultOperator = 3; // operator offered first ("Contendo")
    QString nomeCampoAtivo; // upper-case active-flag column; empty: looked for
    pgStyle Style = pgWordSearch; // kept for callers; the dialog always has its search bar
    bool utilizaMultiplasSelecao = false;
    // Values of the statement's ":parameters" (dates, company, line...),
    // bound by name: the caller's statement never carries them as text.
    QVariantMap Parametros;

    void reset() { *this = TParametrosPesquisa(); }
};

} // namespace pistagem::framework
