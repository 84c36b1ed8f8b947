#pragma once

#include <QFileDevice>
#include <QString>

#include <memory>

class QIODevice;
class QTemporaryFile;
class QuaZip;
class QuaZipFile;

// What the zip archive writer and reader share: entry names, file handling and errors.
namespace ZipSupport {

// Entry names are Windows-1252, as the Windows installations write them, unless an entry
// is flagged UTF-8.
void useWindowsNames(QuaZip& zip);
bool fitsWindows1252(const QString& name);

[[noreturn]] void raise(long number, const QString& description);
// Raises "Subscript out of range" unless 1 <= index <= count.
void checkIndex(int index, qsizetype count);

// Reads the archive's current entry to its end, into out or (out null) only to check it,
// and closes it; raises when the data cannot be read, fails its CRC, runs past `largest`
// bytes (when not negative) or cannot be written.
void copyEntry(QuaZipFile& entry, QIODevice* out, const QString& archive, const QString& entryName, qint64 largest = -1);

// An open temporary file in the folder of target, removed when it is released unless
// moveIntoPlace took it there.
std::unique_ptr<QTemporaryFile> temporaryBeside(const QString& target);
// Gives the finished temporary file the permissions a new file gets (or those of the file it
// replaces) and renames it over target in one step, so target is never half written.
void moveIntoPlace(QTemporaryFile& temporary, const QString& target);

} // namespace ZipSupport
