#include "platform/file/WorkFileRecord.h"

#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include <sys/file.h>

namespace {

const QString kWorkAreaPath = QStringLiteral("files/temp");
const QString kRecordPrefix = QStringLiteral("work-file-");
// A record is written under this suffix and renamed to its own name once locked, so that a sweep
// never finds a record of its own name unlocked while its owner runs.
const QString kUnfinishedSuffix = QStringLiteral(".new");
// A work file's name ends with its record's random part.
const QString kWorkFilePrefix = QStringLiteral(".vessimar-");
// A path, as the system takes it, is never longer.
constexpr qint64 kMostRecordBytes = 4096;

QString& chosenProgramFolder()
{
    static QString folder;
    return folder;
}

QString workFileNameOf(const QString& recordName)
{
    return kWorkFilePrefix + recordName.mid(kRecordPrefix.size());
}

// Takes the lock of an open record; false while another holds it (its owner runs), or when the
// file system cannot tell.
bool lockRecord(const QFile& record)
{
    return ::flock(record.handle(), LOCK_EX | LOCK_NB) == 0;
}

// The work file that an open record names, when it is a plain file under the name the record
// gave it; else the empty text.
QString recordedFile(QFile& record)
{
    if (record.size() > kMostRecordBytes)
        return QString();
    const QFileInfo file(QString::fromUtf8(record.readAll()));
    if (!file.isAbsolute() || file.fileName() != workFileNameOf(QFileInfo(record.fileName()).fileName()) || file.isSymLink()
        || !file.isFile())
        return QString();
    return file.filePath();
}

} // namespace

QString WorkArea::folder()
{
    const QDir program(chosenProgramFolder().isEmpty() ? QCoreApplication::applicationDirPath() : chosenProgramFolder());
    if (program.exists())
        program.mkpath(kWorkAreaPath);
    return QDir::cleanPath(program.filePath(kWorkAreaPath));
}

void WorkArea::setProgramFolder(const QString& folder)
{
    chosenProgramFolder() = folder;
}

WorkFileRecord::WorkFileRecord(const QString& folder)
{
    make(folder);
}

void WorkFileRecord::make(const QString& folder)
{
    const QDir area(WorkArea::folder());
    const auto cannotRecord = [&](const QString& cause) {
        m_failure = QStringLiteral("its record in the program's work folder %1 cannot be written: %2")
                        .arg(QDir::toNativeSeparators(area.path()), cause);
    };
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewWorkName(kRecordPrefix);
        const QString unfinishedPath = area.filePath(name + kUnfinishedSuffix);
        auto record = std::make_unique<QFile>(unfinishedPath);
        errno = 0;
        if (!record->open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            if (errno == EEXIST)
                continue;
            return cannotRecord(errno != 0 ? SystemErrorText(errno) : record->errorString());
        }
        const auto giveUp = [&] {
            const int cause = errno;
            QFile::remove(unfinishedPath);
            return cause;
        };
        errno = 0;
        // A sweep that opened the unfinished record first holds its lock, and may remove it. A
        // file system that keeps no locks leaves the record of a killed run for good: no sweep
        // can tell that its owner ended.
        if (!lockRecord(*record) && errno == EWOULDBLOCK) {
            giveUp();
            continue;
        }
        const QString path = QDir(folder).absoluteFilePath(workFileNameOf(name));
        const QByteArray bytes = path.toUtf8();
        errno = 0;
        if (record->write(bytes) != bytes.size() || !record->flush()) {
            const int cause = giveUp();
            return cannotRecord(cause != 0 ? SystemErrorText(cause) : record->errorString());
        }
        if (std::rename(QFile::encodeName(unfinishedPath).constData(), QFile::encodeName(area.filePath(name)).constData()) != 0) {
            if (const int cause = giveUp(); cause != ENOENT)
                return cannotRecord(SystemErrorText(cause));
            continue;
        }
        m_record = std::move(record);
        m_recordPath = area.filePath(name);
        m_path = path;
        return;
    }
    cannotRecord(QStringLiteral("every name tried is taken"));
}

WorkFileRecord::~WorkFileRecord()
{
    if (!m_record)
        return;
    // The record goes before its lock, so no sweep ever finds it unlocked while its owner runs.
    QFile::remove(m_recordPath);
    m_record->close();
}

void RemoveRecordedFilesOfEndedRuns()
{
    const QDir area(WorkArea::folder());
    const QStringList names = area.entryList({kRecordPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const bool unfinished = name.endsWith(kUnfinishedSuffix);
        if (!IsWorkName(unfinished ? name.chopped(kUnfinishedSuffix.size()) : name, kRecordPrefix))
            continue;
        QFile record(area.filePath(name));
        if (QFileInfo(record.fileName()).isSymLink() || !record.open(QIODevice::ReadOnly) || !lockRecord(record))
            continue;
        // An unfinished record names no work file yet: its owner makes the file only after.
        if (!unfinished)
            if (const QString file = recordedFile(record); !file.isEmpty()) {
                QFile::remove(file);
                // The rollback journal of a database built under that name.
                if (const QFileInfo journal(file + QStringLiteral("-journal")); journal.isFile() && !journal.isSymLink())
                    QFile::remove(journal.filePath());
            }
        QFile::remove(record.fileName());
    }
}
