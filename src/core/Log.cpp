#include "core/Log.h"

#include "core/AppPaths.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/text/Cp1252.h"

#include <QFile>

namespace {

QString& logFilePath()
{
    static QString path;
    return path;
}

void writeBytes(QIODevice::OpenMode mode, const QByteArray& bytes)
{
    QFile file(logFilePath());
    if (file.open(mode))
        file.write(bytes);
}

} // namespace

void StartLogFile()
{
    // The log is written where a save would be: through the user's own link, never another's,
    // which would have the start empty whatever file that link names. Such a log is not kept.
    QString refusal;
    logFilePath() = FileSavedThrough(AppPaths::logFilePath(), &refusal);
    writeBytes(QIODevice::WriteOnly | QIODevice::Truncate, QByteArray());
    WriteLog(QStringLiteral("Started log file"));
}

void WriteLog(const QString& line)
{
    if (logFilePath().isEmpty())
        return;
    writeBytes(QIODevice::WriteOnly | QIODevice::Append, Cp1252::encode(line) + "\r\n");
}
