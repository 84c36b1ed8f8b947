#pragma once

#include <QString>

// The files from which a rich text box is loaded and to which it is saved: RTF or plain text,
// chosen by the file's name, in Windows-1252 with CR LF line ends so they travel to and from
// the Windows installations.
namespace RichTextFile {

// True when the name ends in "RTF" in any letter case.
bool isRtfName(const QString& fileName);
// The file's text with LF line ends. A file that cannot be read raises a run-time error.
QString read(const QString& fileName);
// Writes the text through a temporary name that replaces the file only when all was written.
// A failure raises a run-time error naming the file.
void write(const QString& fileName, const QString& text);

}
