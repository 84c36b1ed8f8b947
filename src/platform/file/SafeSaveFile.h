#pragma once

#include "platform/file/ReachedFile.h"
#include "platform/file/WorkFileRecord.h"

#include <QFile>
#include <QString>

#include <functional>
#include <memory>

// A file being written that keeps the cause of its first failed write as the system named it
// ("No space left on device", "File too large"). Qt's own error text does not serve: a write
// cut short sets none, and the close that follows a failed write resets it to "Unknown error".
class CauseKeepingFile : public QFile
{
public:
    using QFile::QFile;

    // Why a write failed; empty while none did.
    const QString& failure() const { return m_failure; }

    // Writes out what is buffered; false, the cause kept, when anything written failed.
    bool flushWritten();
    // Writes out what is buffered and has the system put it on the disk, which is where a full
    // disk may first be reported; false, the cause kept, when anything written failed.
    bool flushToDisk();

protected:
    qint64 writeData(const char* data, qint64 size) override;

    // Keep the first cause: the system's error number when it gave one, else the file's text;
    // or a cause in words.
    void noteFailure(int systemError);
    void noteFailure(const QString& cause);

private:
    QString m_failure;
};

// A work file made under a new name in a folder held open (FolderHandle) and recorded in the
// program's work area while it lives (WorkFileRecord), so that the next run removes it when this
// one is killed. It goes with this object, unless it has taken the place of a target in the same
// folder, which is never looked up again by its path.
class CheckedWorkFile : public CauseKeepingFile
{
public:
    // Whether the file is to be on the disk once it takes its target's place (a file kept), or
    // may stay in the system's cache (a work file that this run reads and removes, whose sync
    // would only cost time).
    enum class Durability { OnDisk, ThisRunOnly };

    // In the folder at `folder`, reached as a save reaches it (ReachFolder).
    explicit CheckedWorkFile(const QString& folder);
    // In a folder already reached; `refusal` says why there is none when it is not open.
    explicit CheckedWorkFile(FolderHandle folder, const QString& refusal = QString());
    ~CheckedWorkFile() override;

    // Makes the file, to be written and read, its owner's alone until it is put in place: new
    // only, so that nothing already under its name (a file, a link planted there) is ever
    // opened; false, the cause kept, when it cannot be made. fileName() is its path as the
    // system names it, for the engines that take a path.
    bool open();
    // Puts the file in place of the entry `target` of its folder in one step, with the
    // permissions of the file it replaces (or those of any new file), once every write, the
    // flush, the sync to the disk (for a file kept) and the close went through, and only while
    // its name still holds the file made here; on any failure false, the cause kept, the work
    // file gone and the target untouched.
    bool replace(const QByteArray& target, Durability durability = Durability::OnDisk);

    // Whether its name in its folder (a link not followed) is the file made here, and not what
    // another user put there after moving it away (in a folder that others may write).
    bool holdsFileMade() const;
    // The work file's path as the system names it, for messages; fileName() is the path it was
    // opened through.
    QString shownPath() const { return shownEntry(m_workName); }

protected:
    const FolderHandle& folder() const { return m_folder; }
    // The folder's path as the system names it, for messages.
    const QString& folderShown() const { return m_folderShown; }
    // The path of an entry of its folder, for messages.
    QString shownEntry(const QByteArray& name) const;

private:
    // QFile's own opening by path or handle is not this file's way: hidden, not just overloaded.
    using CauseKeepingFile::open;
    bool holdsFileMadeAt(const QByteArray& name) const;
    bool discard();
    // Lets the record go and leaves what now stands under the work file's name, which is not
    // the file made here.
    bool disown(const QString& cause);
    // Why the folder refused the file made or its taking the place of `target`.
    QString folderRefusal(int cause, const QByteArray& target = QByteArray()) const;

    FolderHandle m_folder;
    QString m_folderShown;
    QString m_refusal;
    QByteArray m_workName;
    // The file system's identity of the file made.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    // Held from the file's making until it is placed or removed.
    std::unique_ptr<WorkFileRecord> m_record;
};

// A file written under a work file's name beside its target, which takes the target's place only
// when every write, the flush, the sync to the disk and the close went through. On any failure
// the target stays byte for byte as it was, the work file goes, and failure() names the cause.
// Its writes are checked whoever makes them (a PDF writer, a zip library). The target is reached
// as the system reaches it (ReachFileToSave), once: the folder then opened is the one written.
class SafeSaveFile : public CheckedWorkFile
{
public:
    // Whether a target that is a symbolic link is saved through as a file the user names is (a
    // link of the user's own followed, another's refused), or is itself replaced, as an
    // archive's entry lands in a work folder of the program's own.
    enum class Links { Followed, Replaced };

    explicit SafeSaveFile(const QString& target, Links links = Links::Followed);

    // The file replaced at the end, as the system names it; fileName() is the work file's.
    const QString& target() const { return m_target; }

    // Opens the file for writing; false, the cause kept, when it cannot be.
    bool open();
    // Puts the file in place of its target; false, the target untouched, when anything failed.
    bool finish(Durability durability = Durability::OnDisk);

private:
    explicit SafeSaveFile(ReachedFile reached);

    QByteArray m_name;
    QString m_target;
};

// Writes a file through SafeSaveFile. A failure raises a VsError of the number and source given:
// "The file <name> cannot be written: <cause>", the file left as it was.
void WriteFileSafely(const QString& fileName, const std::function<void(QIODevice&)>& write, long errorNumber,
                     const QString& source);

// The text of a system error number, as the system gives it.
QString SystemErrorText(int systemError);
// Why a write failed, from the system's error number: its text, and for a file grown past the
// process's file-size limit (ulimit -f), that limit.
QString WriteFailureText(int systemError);

// Has a write past the file-size limit (ulimit -f) fail with "File too large", which the save
// reports, the old file kept, rather than end the program with SIGXFSZ. Call first in main.
void ReportWritesPastTheFileSizeLimit();
