#pragma once

#include "platform/file/SafeSaveFile.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>
#include <memory>

#include <quazip/unzip.h>

class QIODevice;
class QuaZip;
class QuaZipFile;

// What the zip archive writer and reader share: entry names, file handling and errors.
namespace ZipSupport {

// Entry names are Windows-1252, as the Windows installations write them, unless an entry
// is flagged UTF-8.
void useWindowsNames(QuaZip& zip);
bool fitsWindows1252(const QString& name);

// What is read of an archive's current entry, in one look-up: the library reads the whole
// record again, extra field and all, on each.
struct CurrentEntry {
    QString name;              // whole, however long
    QByteArrayView nameBytes;  // as stored, in the reader's buffer until its next read
    unz_file_info64 info{};
};

class EntryReader
{
public:
    bool read(QuaZip& zip, CurrentEntry& entry);

private:
    // A name's length is a 16-bit field; the library ends a shorter one with a zero byte.
    QByteArray m_name = QByteArray(0x10000, Qt::Uninitialized);
};

[[noreturn]] void raise(long number, const QString& description);
// Raises "Subscript out of range" unless 1 <= index <= count.
void checkIndex(int index, qsizetype count);

// Reads the archive's current entry to its end, into out or (out null) only to check it,
// and closes it; raises when the data cannot be read, fails its CRC, comes to other than
// `statedSize` bytes (when not negative) or cannot be written. The library checks the CRC
// only of data that comes to the stated size, and stops there. `watch`, when given, sees each
// piece of the data before it is written; answering false stops the copy with CancelError.
void copyEntry(QuaZipFile& entry, CauseKeepingFile* out, const QString& archive, const QString& entryName, qint64 statedSize = -1,
               const std::function<bool(QByteArrayView)>& watch = {});

// An open work file in the folder of target (or of the file a link of the user's names, as
// SafeSaveFile::Links says), removed when it is released unless moveIntoPlace took it there.
std::unique_ptr<SafeSaveFile> temporaryBeside(const QString& target, SafeSaveFile::Links links);
// Puts the finished work file in place of its target in one step, so the target is never half
// written; raises, naming the cause, when anything written to it failed, the target untouched.
void moveIntoPlace(SafeSaveFile& temporary, SafeSaveFile::Durability durability);

} // namespace ZipSupport
