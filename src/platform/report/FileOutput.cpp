#include "platform/report/FileOutput.h"

#include "platform/error/VsError.h"

#include <QDir>
#include <QSaveFile>

void writeFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& write)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw VsError(ReportFileError::PathFileAccess,
                      QStringLiteral("The file %1 cannot be written: %2")
                          .arg(QDir::toNativeSeparators(fileName), file.errorString()),
                      QStringLiteral("Report"));
    write(file);
    if (!file.commit())
        throw VsError(ReportFileError::PathFileAccess,
                      QStringLiteral("The file %1 cannot be written: %2")
                          .arg(QDir::toNativeSeparators(fileName), file.errorString()),
                      QStringLiteral("Report"));
}
