/*
 * A small state machine over one buffer: for each key, tecla decides whether a capture starts,
 * grows or ends, and hands back the read when it ends.
 */
#include "stations/kit/LeitorTeclado.h"

namespace pistagem::stations::kit {

LeitorTeclado::Resultado LeitorTeclado::tecla(QChar c)
{
    const bool fim = c == QChar('\r') || c == QChar('\n') || c.isNull();
    // An X typed after a capture began is appended, not a restart: X, A, B, then Enter gives "AB".
    if ((c == QChar('x') || c == QChar('X')) && !buffer_.toUpper().startsWith(QChar('X'))) {
        buffer_ = c;
        return { true, std::nullopt };
    }
    if (buffer_.isEmpty())
        return {};
    if (!fim) {
        buffer_ += c;
        return { true, std::nullopt };
    }
    const QString lido = buffer_.mid(1).toUpper();
    buffer_.clear();
    return { true, lido };
}

} // namespace pistagem::stations::kit
