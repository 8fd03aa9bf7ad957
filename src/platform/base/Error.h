#pragma once
// The one exception type of the module: a message meant for the user.
// Entry points let it reach the host, which shows what().
#include <QString>
#include <stdexcept>

namespace pistagem {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message)
        : std::runtime_error(message.toStdString())
        , message_(message)
    {
    }
    const QString& message() const noexcept { return message_; }

private:
    QString message_;
};

// Raised to leave an action without a message, as the framework's silent
// abort does (a before-post check that already told the user).
class Abort : public Error {
public:
    Abort()
        : Error(QStringLiteral("Operation aborted"))
    {
    }
};

} // namespace pistagem
