#pragma once
// Small helpers the slaughter-record detail's source files share.
#include "platform/db/Connection.h"
#include "shell/TGlobal_Library.h"

#include <QVariant>

namespace pistagem::stations::manutencao::detalhe {

// Runs `trabalho` in a transaction of its own, committed at the end unless
// the work ended it; any failure rolls it back.
template <class F> void emTransacao(F&& trabalho)
{
    db::Connection& c = shell::mainConnection();
    if (c.inTransaction())
        c.rollback();
    c.startTransaction(db::Connection::Isolation::ReadCommitted);
    try {
        trabalho(c);
        if (c.inTransaction())
            c.commit();
    } catch (...) {
        try {
            if (c.inTransaction())
                c.rollback();
        } catch (...) {
        }
        throw;
    }
}

inline bool ehUm(const QVariant& v)
{
    return !v.isNull() && v.toDouble() == 1;
}

inline bool vazio(const QVariant& v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

inline QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace pistagem::stations::manutencao::detalhe
