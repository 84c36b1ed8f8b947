#include "platform/file/WorkFileRecord.h"

#include "platform/file/RunLock.h"
#include "platform/file/SafeSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

namespace {

const QString kRecordPrefix = QStringLiteral("work-file-");
// A work file's name ends with its record's random part.
const QString kWorkFilePrefix = QStringLiteral(".vessimar-");
// A path, as the system takes it, is never longer.
constexpr qint64 kMostRecordBytes = 4096;

const QString kWorkAreaPath = QStringLiteral("files/temp");

QString& chosenProgramFolder()
{
    static QString folder;
    return folder;
}

QString workFileNameOf(const QString& record)
{
    return kWorkFilePrefix + QFileInfo(record).fileName().mid(kRecordPrefix.size());
}

// The work file that `record` names, when the record is as the program writes it and the file
// is a plain file under the name the record gave it; else the empty text.
QString recordedFile(const QString& record)
{
    const QFileInfo info(record);
    if (info.isSymLink() || !info.isFile() || info.size() > kMostRecordBytes)
        return QString();
    QFile in(record);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    const QFileInfo file(QString::fromUtf8(in.readAll()));
    if (!file.isAbsolute() || file.fileName() != workFileNameOf(record) || file.isSymLink() || !file.isFile())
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
        const QString record = area.filePath(NewRunEntryName(kRecordPrefix));
        // The lock is taken before the record is made, so a sweep never finds the record unowned.
        std::unique_ptr<QLockFile> lock = RunLockOf(record);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            return cannotRecord(QStringLiteral("no lock can be made there"));
        }
        const QString path = QDir(folder).absoluteFilePath(workFileNameOf(record));
        const QByteArray bytes = path.toUtf8();
        QFile out(record);
        errno = 0;
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The record of a run that ended, whose lock was stale: the sweep removes it.
            if (errno == EEXIST)
                continue;
            return cannotRecord(errno != 0 ? SystemErrorText(errno) : out.errorString());
        }
        m_lock = std::move(lock);
        m_record = record;
        errno = 0;
        if (out.write(bytes) != bytes.size() || !out.flush()) {
            cannotRecord(errno != 0 ? SystemErrorText(errno) : out.errorString());
            out.close();
            return drop();
        }
        m_path = path;
        return;
    }
    cannotRecord(QStringLiteral("every name tried is taken"));
}

WorkFileRecord::~WorkFileRecord()
{
    drop();
}

void WorkFileRecord::drop()
{
    if (!m_lock)
        return;
    QFile::remove(m_record);
    m_lock->unlock();
    m_lock.reset();
}

void RemoveRecordedFilesOfEndedRuns()
{
    RemoveEntriesOfEndedRuns(WorkArea::folder(), kRecordPrefix, [](const QString& record) {
        if (const QString file = recordedFile(record); !file.isEmpty())
            QFile::remove(file);
        QFile::remove(record);
    });
}
