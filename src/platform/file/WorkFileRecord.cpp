#include "platform/file/WorkFileRecord.h"

#include "platform/file/OwnFiles.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

namespace {

const QString kWorkAreaPath = QStringLiteral("files/temp");
const QString kRecordPrefix = QStringLiteral("work-file-");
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

// The work file that a held record names, when the record gave it its very name; else the empty
// text.
QString recordedFile(const HeldFile& record, const QString& recordName)
{
    const QByteArray bytes = record.firstBytes(kMostRecordBytes + 1);
    if (bytes.size() > kMostRecordBytes)
        return QString();
    const QFileInfo file(QString::fromUtf8(bytes));
    if (!file.isAbsolute() || file.fileName() != workFileNameOf(recordName))
        return QString();
    return file.filePath();
}

// Why the folder at `path` is no real folder of the user's own; empty when it is one. Made first
// when missing.
QString unfitWorkFolder(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // A link there is never made through: mkdir makes no folder where any entry stands.
    ::mkdir(name.constData(), 0777);
    struct stat entry{};
    const QString shown = QDir::toNativeSeparators(path);
    if (::lstat(name.constData(), &entry) != 0)
        return QStringLiteral("%1 cannot be made (%2)").arg(shown, SystemErrorText(errno));
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("%1 is a symbolic link, not a folder of your own").arg(shown);
    if (!S_ISDIR(entry.st_mode))
        return QStringLiteral("%1 is not a folder").arg(shown);
    if (!IsOwnEntry(entry))
        return QStringLiteral("%1 is another user's folder").arg(shown);
    return QString();
}

QString workAreaProgramFolder()
{
    return chosenProgramFolder().isEmpty() ? QCoreApplication::applicationDirPath() : chosenProgramFolder();
}

// Makes the work area, each folder only within one of the user's own; says why it is unfit.
QString prepareWorkArea()
{
    const QDir program(workAreaProgramFolder());
    if (!program.exists())
        return QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(program.path()));
    QString unfit;
    QString folder;
    for (const QString& part : kWorkAreaPath.split(QLatin1Char('/'))) {
        folder = folder.isEmpty() ? part : folder + QLatin1Char('/') + part;
        if (unfit = unfitWorkFolder(QDir::cleanPath(program.filePath(folder))); !unfit.isEmpty())
            break;
    }
    return unfit;
}

QString workAreaPath()
{
    return QDir::cleanPath(QDir(workAreaProgramFolder()).filePath(kWorkAreaPath));
}

} // namespace

QString WorkArea::folder()
{
    prepareWorkArea();
    return workAreaPath();
}

QString WorkArea::refusal()
{
    return prepareWorkArea();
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
    const QString refusal = WorkArea::refusal();
    const QDir area(workAreaPath());
    const auto cannotRecord = [&](const QString& what) {
        m_failure = QStringLiteral("its record in the program's work folder %1 %2").arg(QDir::toNativeSeparators(area.path()), what);
    };
    if (!refusal.isEmpty())
        return cannotRecord(QStringLiteral("cannot be written: ") + refusal);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = NewWorkName(kRecordPrefix);
        const QString path = QDir(folder).absoluteFilePath(workFileNameOf(name));
        QString failure;
        HeldFile record = HeldFile::make(area.filePath(name), path.toUtf8(), failure);
        if (!failure.isEmpty())
            return cannotRecord(failure);
        if (!record.isHeld())
            continue;
        m_record = std::move(record);
        m_path = path;
        return;
    }
    cannotRecord(QStringLiteral("cannot be written: every name tried is taken"));
}

WorkFileRecord::~WorkFileRecord()
{
    // The record goes before its lock, so no sweep ever finds it unlocked while its owner runs.
    m_record.remove();
}

void RemoveRecordedFilesOfEndedRuns()
{
    if (!WorkArea::refusal().isEmpty())
        return;
    const QDir area(workAreaPath());
    const QString unfinishedSuffix = HeldFile::unfinishedName(QString());
    const QStringList names = area.entryList({kRecordPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const bool unfinished = name.endsWith(unfinishedSuffix);
        const QString recordName = unfinished ? name.chopped(unfinishedSuffix.size()) : name;
        if (!IsWorkName(recordName, kRecordPrefix))
            continue;
        HeldFile record = HeldFile::takeOver(area.filePath(name));
        if (!record.isHeld())
            continue;
        // An unfinished record names no work file yet: its owner makes the file only after.
        if (!unfinished)
            if (const QString file = recordedFile(record, recordName); !file.isEmpty()) {
                RemoveOwnFile(file);
                // The rollback journal of a database built under that name.
                RemoveOwnFile(file + QStringLiteral("-journal"));
            }
        record.remove();
    }
}
