#pragma once
// The keyboard-wedge reader: a barcode reader that types its code between
// an "X" and Enter. The form hands it every character it previews; while a
// capture runs the keys are swallowed, and Enter gives the code.
//   - "x"/"X" while the buffer does not start with "X" starts a capture;
//   - any other character while capturing is appended;
//   - Enter or a null character while capturing ends it: the buffer less
//     its first character, upper case, is the read.
// With an empty buffer keys pass through unchanged. A capture ends only
// with Enter (a lone "X" typed by hand swallows keys until then).
#include <QChar>
#include <QString>
#include <optional>

namespace pistagem::stations::kit {

class LeitorTeclado {
public:
    struct Resultado {
        bool engolir = false; // the key is consumed
        std::optional<QString> leitura; // a finished code
    };
    // Enter is '\r' (or '\n').
    Resultado tecla(QChar c);
    const QString& buffer() const { return buffer_; }
    void limpa() { buffer_.clear(); }

private:
    QString buffer_;
};

} // namespace pistagem::stations::kit
