#pragma once
// The command code format: the texts of the Code 39 command barcodes the
// system prints on its command sheets and code cards, and that the capture
// stations read back. One place for both directions.
//
// A numbered code is a letter (or digit), a blank and the number in four
// digits with leading zeros ("I 0003", "1 0012"). A number above 9999 is
// written with all its digits ("R 12345"): the control points read the
// number after the letter as a number and still take it; the final
// classification card test, which wants six characters, refuses it.
#include <QString>
#include <optional>

namespace pistagem::stations {

enum class CommandKind {
    Confirm, // "900000"
    FunctionKey, // "F2" .. "F12"
    Sex, // "S 0001" male, "S 0002" female
    Age, // "I nnnn" age band code
    Breed, // "R nnnn" breed code
    Reason, // "MD" + reason code (as the reason sheet prints it)
    Species, // "1 nnnn"
    Typification, // "2 nnnn"
    Quality, // "3 nnnn"
    CarcassTypification, // "4 nnnn"
};

struct CommandCode {
    CommandKind kind;
    qint64 number = 0; // function key number, sex, or the id of a numbered code
    QString text; // reason code
    bool operator==(const CommandCode&) const = default;
};

inline constexpr const char* kConfirmCode = "900000";

// Throws pistagem::Error for a code that has no printed form that reads
// back: a negative number, a function key outside F1..F12, a sex other
// than 1 or 2.
QString formatCommandCode(const CommandCode& code);

// The printed texts, by what they select.
QString confirmCode();
QString functionKeyCode(int key);
QString sexCode(int sex);
QString ageCode(qint64 codigoIdade);
QString breedCode(qint64 codigoRaca);
QString reasonCode(const QString& sigla);
QString speciesCode(qint64 id);
QString typificationCode(qint64 id);
QString qualityCode(qint64 id);
QString carcassTypificationCode(qint64 id);

// Reads a printed code back; nullopt when the text is none of the codes
// above. Station-specific readings (another reason prefix, the card test
// of the final classification) belong to each station's interpreter.
std::optional<CommandCode> parseCommandCode(const QString& text);

// What follows a station's own code letter ("S3", "R 12"), trimmed, as a
// number; nullopt when it is none.
std::optional<qint64> numberAfterCode(const QString& rest);

} // namespace pistagem::stations
