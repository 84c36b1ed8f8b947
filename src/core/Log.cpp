#include "core/Log.h"

#include "core/AppPaths.h"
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
    logFilePath() = AppPaths::logFilePath();
    writeBytes(QIODevice::WriteOnly | QIODevice::Truncate, QByteArray());
    WriteLog(QStringLiteral("Started log file"));
}

void WriteLog(const QString& line)
{
    if (logFilePath().isEmpty())
        return;
    writeBytes(QIODevice::WriteOnly | QIODevice::Append, Cp1252::encode(line) + "\r\n");
}
