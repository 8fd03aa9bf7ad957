/*
 * Builds a new default Connection and copies over only these settings fields: database, user,
 * password, params, after-connect hook and unreachable advice.
 */
#include "platform/db/Connection.h"

namespace pistagem::db {

std::unique_ptr<Connection> Connection::cloneSettings() const
{
    auto c = std::make_unique<Connection>();
    c->database_ = database_;
    c->user_ = user_;
    c->password_ = password_;
    c->params_ = params_;
    c->afterConnect_ = afterConnect_;
    c->unreachableAdvice_ = unreachableAdvice_;
    return c;
}

} // namespace pistagem::db
