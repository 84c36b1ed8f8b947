#pragma once

#include <QList>
#include <QString>

// A pattern of SQLite's "text LIKE pattern", matched as the database matches it: '%' stands
// for any run of characters, '_' for any one character, and letters match without regard to
// case in the ASCII range only ('a' matches 'A', 'é' does not match 'É').
class SqlLikePattern
{
public:
    explicit SqlLikePattern(const QString& pattern);
    bool matches(QStringView text) const;

private:
    bool m_prefixOnly = false;   // the only wildcard is a '%' at the end
    QString m_prefix;
    QList<uint> m_characters;
};
