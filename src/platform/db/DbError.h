#pragma once
#include "platform/base/Error.h"

namespace pistagem::db {

// A failure reported by the database server or by the connection.
class DbError : public Error {
public:
    DbError(const QString& message, const QString& sqlState = QString(), bool connectionLost = false)
        : Error(message)
        , sqlState_(sqlState)
        , connectionLost_(connectionLost)
    {
    }
    const QString& sqlState() const { return sqlState_; }
    bool connectionLost() const { return connectionLost_; }

private:
    QString sqlState_;
    bool connectionLost_;
};

} // namespace pistagem::db
