#pragma once

#include <QString>

// The administrator password is stored as a salted hash ("SHA256$salt$digest" in hex) of
// its upper-case text, so neither the INI file nor memory holds it readably. Older INI
// files hold it scrambled by a one-for-one character substitution; such a value is read
// once and replaced by a hash at the next save.
QString ScramblePassword(const QString& text);
QString UnscramblePassword(const QString& text);

QString HashPassword(const QString& password);
bool IsPasswordHash(const QString& stored);
// True when the upper-case text hashes to the stored hash.
bool PasswordMatchesHash(const QString& password, const QString& hash);
