#pragma once
// The text of a failure for the user: an Error's message, else what()
// (kept apart from Error.h, which nearly every file includes).
#include "platform/base/Error.h"

namespace pistagem {

inline QString messageOf(const std::exception& e)
{
    const auto* error = dynamic_cast<const Error*>(&e);
    return error ? error->message() : QString::fromLocal8Bit(e.what());
}

} // namespace pistagem
