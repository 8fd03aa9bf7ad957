/*
 * Handles one open, write and close of a printer port, which PortMap resolves at construction.
 * File and device targets are written through a QFile that the port owns between open() and
 * close(). The spooler target instead buffers every write in job_ and hands the whole buffer to
 * Spooler::submitRaw when close() runs. write() on a closed port throws, while open() on an open
 * port and close() on a closed one do nothing.
 */
#include "platform/print/PrinterPort.h"

#include "platform/base/Error.h"
#include "platform/print/Spooler.h"

namespace pistagem::print {

PrinterPort::PrinterPort(const QString& port, PrnMeaning prn)
    : port_(port)
    , target_(PortMap::resolve(port, prn))
{
}

PrinterPort::~PrinterPort()
{
    if (open_) {
        try {
            close();
        } catch (...) {
            // a destructor throws nothing: a port still open here is left by
            // an error already on its way to the caller (a normal print
            // closes the port itself and reports a failed close)
        }
    }
}

void PrinterPort::open()
{
    if (open_)
        return;
    job_.clear();
    if (target_.kind != PortTarget::Kind::Spooler) {
        if (target_.path.trimmed().isEmpty())
            throw Error(QStringLiteral("Porta de impressão não informada."));
        file_ = std::make_unique<QFile>(target_.path);
        const QIODevice::OpenMode mode = target_.kind == PortTarget::Kind::File
            ? QIODevice::WriteOnly | QIODevice::Truncate
            : QIODevice::WriteOnly | QIODevice::Unbuffered;
        if (!file_->open(mode)) {
            const QString reason = file_->errorString();
            file_.reset();
            throw Error(QStringLiteral("%1: %2").arg(target_.path, reason));
        }
    }
    open_ = true;
}

void PrinterPort::write(const QByteArray& bytes)
{
    if (!open_)
        throw Error(QStringLiteral("A porta %1 não está aberta.").arg(port_));
    if (!file_) {
        job_.append(bytes);
        return;
    }
    if (file_->write(bytes) != bytes.size())
        throw Error(QStringLiteral("%1: %2").arg(target_.path, file_->errorString()));
}

void PrinterPort::close()
{
    if (!open_)
        return;
    // open_ is cleared before submitting or closing, so a failure here is not retried by the
    // destructor.
    open_ = false;
    if (!file_) {
        // job_ is emptied before the submit, so a failed job is not held on to.
        const QByteArray job = std::exchange(job_, QByteArray());
        Spooler::submitRaw(job);
        return;
    }
    const bool flushed = file_->flush();
    // The reason is captured before close(), so the message carries the flush's error.
    const QString reason = file_->errorString();
    file_->close();
    const bool failed = !flushed || file_->error() != QFileDevice::NoError;
    file_.reset();
    if (failed)
        throw Error(QStringLiteral("%1: %2").arg(target_.path, reason));
}

void writeToPort(const QString& port, const QByteArray& bytes, PrnMeaning prn)
{
    PrinterPort p(port, prn);
    p.open();
    p.write(bytes);
    p.close();
}

} // namespace pistagem::print
