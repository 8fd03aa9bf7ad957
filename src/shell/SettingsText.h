#pragma once
// The connection settings the host hands to DBSyncXE: NAME=VALUE lines
// split at CR LF, CR or LF. A name's value is everything after the first
// "=" of the first line whose part before its first "=" equals the name,
// compared without regard to case; nothing is trimmed; a name that no line
// carries has the empty value.
#include <QString>
#include <QStringList>

namespace pistagem::shell {

class SettingsText {
public:
    explicit SettingsText(const QString& text);
    QString value(const QString& name) const;
    bool contains(const QString& name) const;
    const QStringList& lines() const { return lines_; }

private:
    QStringList lines_;
};

// Fills the main connection from the settings text and opens it (a
// connection already open is closed first, so a second call takes the new
// settings).
void applySettingsAndConnect(const QString& settingsText);

} // namespace pistagem::shell
