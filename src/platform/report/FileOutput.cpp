/*
 * Hands the write to the shared safe-save routine with the report's error number 75.
 */
#include "platform/report/FileOutput.h"

#include "platform/file/SafeSaveFile.h"

void writeFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& write)
{
    WriteFileSafely(fileName, write, ReportFileError::PathFileAccess, QStringLiteral("Report"));
}
