/*
 * Opens a pseudo-terminal pair in raw mode and keeps both ends open for the object's whole life.
 * send writes to the master until every byte is taken, and received reads everything that is
 * waiting without blocking.
 */
#include "testkit/Pty.h"

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace testkit {

Pty::Pty()
{
    char name[256] = {};
    termios raw {};
    // Raw mode lets bytes pass unchanged, with no echo, no line buffering and no CR/LF
    // translation.
    cfmakeraw(&raw);
    if (openpty(&master_, &slave_, name, &raw, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // The slave stays open here too, so the pair does not hang up when the
    // code under test closes its port.
    const int flags = fcntl(master_, F_GETFL);
    // Without O_NONBLOCK, the read in received would block once no data is waiting.
    fcntl(master_, F_SETFL, flags | O_NONBLOCK);
    slavePath_ = QString::fromLocal8Bit(name);
}

Pty::~Pty()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
}

void Pty::send(const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            // When the non-blocking master's buffer is full, write fails with EAGAIN, and the loop
            // retries until the device has taken every byte.
            if (errno == EINTR || errno == EAGAIN)
                continue;
            throw std::runtime_error("write to pty master failed");
        }
        done += n;
    }
}

QByteArray Pty::received()
{
    QByteArray out;
    char buf[512];
    for (;;) {
        const ssize_t n = ::read(master_, buf, sizeof buf);
        // A read that fails with EAGAIN, because nothing is waiting, or any other error or end of
        // file ends the read with what was gathered so far.
        if (n <= 0)
            break;
        out.append(buf, n);
    }
    return out;
}

} // namespace testkit
