#pragma once

#include <QString>

#include <functional>

class QIODevice;

// Error numbers of the report document files.
namespace ReportFileError {
constexpr long PathFileAccess = 75;      // a file that cannot be read or written
constexpr long InvalidFileFormat = 321;  // a file that is not a report document, or a damaged one
}

// Writes a file through a temporary name that replaces the target only when everything was
// written, so a failed export never leaves a half-written file under the chosen name.
// A failure raises a run-time error naming the file and the cause.
void writeFileAtomically(const QString& fileName, const std::function<void(QIODevice&)>& write);
