#pragma once
// A data-aware edit that can restrict typing to numbers and check a
// Brazilian taxpayer number (CPF for persons, CNPJ for companies) when the
// user leaves it.
#include "platform/ui/DBEdit.h"

namespace pistagem::framework {

class TmqDBEdit : public ui::DBEdit {
    Q_OBJECT
public:
    enum TTipo { Normal, Cpf, Cnpj };

    // The control's options.
    class Tmelquior {
    public:
        bool Number = false; // accept only numeric keys
        TTipo Types = Normal; // which number the text holds
        bool Validate = false; // check it on exit

        // Check digits of the Federal Revenue (modulo 11). Blanks, "-", "."
        // (and "/" for a CNPJ) are allowed and skipped; any other character
        // fails; no digit at all passes (an empty field).
        static bool ValidaCPF(const QString& s);
        static bool ValidaCNPJ(const QString& s);
    };

    explicit TmqDBEdit(QWidget* parent = nullptr);

    Tmelquior MelquiorOptions;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool refocusing_ = false;
};

} // namespace pistagem::framework
