#pragma once

#include <QString>

#include <ostream>

// Prints a QString as its text in test failure messages (instead of its UTF-16 bytes).
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
