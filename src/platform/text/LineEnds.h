#pragma once

#include <QString>

// Line ends of Windows text and of the documents read from it. Each takes one pass over the
// text: QString::replace moves the rest of the text again for each line end it changes.
namespace LineEnds {

// CR LF and CR alone become LF.
QString toNewlines(const QString& text);

// Each LF becomes CR LF.
QString toCrLf(const QString& text);

// Each CR LF becomes lineEnd; a CR or LF alone stays as it is.
QString crLfTo(const QString& text, QChar lineEnd);

}
