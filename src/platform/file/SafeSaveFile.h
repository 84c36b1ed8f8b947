#pragma once

#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>

#include <functional>

// A file being written that keeps the cause of its first failed write as the system named it
// ("No space left on device", "File too large"). Qt's own error text does not serve: a write
// cut short sets none, and the close that follows a failed write resets it to "Unknown error".
template <class File>
class CauseKeepingFile : public File
{
public:
    using File::File;

    // Why a write failed; empty while none did.
    const QString& failure() const { return m_failure; }

    // Writes out what is buffered; false, the cause kept, when anything written failed.
    bool flushWritten();
    // Writes out what is buffered and has the system put it on the disk, which is where a full
    // disk may first be reported; false, the cause kept, when anything written failed.
    bool flushToDisk();

protected:
    qint64 writeData(const char* data, qint64 size) override;

    // Keeps the first cause: the system's error number when it gave one, else the file's text.
    void noteFailure(int systemError);

private:
    QString m_failure;
};

// A file written under a temporary name beside its target that takes the target's place only
// when every write, the flush, the sync to the disk and the close went through. On any failure
// the target stays byte for byte as it was, the temporary file goes, and failure() names the
// cause. Its writes are checked whoever makes them (a PDF writer, a zip library).
class SafeSaveFile : public CauseKeepingFile<QSaveFile>
{
public:
    explicit SafeSaveFile(const QString& target) : CauseKeepingFile<QSaveFile>(target) {}

    // Opens the file for writing; false, the cause kept, when it cannot be.
    bool open();
    // Puts the file in place of its target; false, the target untouched, when anything failed.
    // Used in place of QSaveFile::commit, which ignores a failed flush or sync.
    bool finish();
};

// A work file that keeps the cause of a failed write.
using CheckedTemporaryFile = CauseKeepingFile<QTemporaryFile>;

// Writes a file through SafeSaveFile. A failure raises a VsError of the number and source given:
// "The file <name> cannot be written: <cause>", the file left as it was.
void WriteFileSafely(const QString& fileName, const std::function<void(QIODevice&)>& write, long errorNumber,
                     const QString& source);

// The text of a system error number, as the system gives it.
QString SystemErrorText(int systemError);
