#pragma once

#include "platform/file/SafeSaveFile.h"

#include <QString>

// A text file of the exchange formats being written: Windows-1252 lines, each ended by CR LF.
// The file is written under a temporary name and takes its own name only on Commit, so a
// failed export never leaves a half-written file or replaces an existing one. Failures raise
// a VsError naming the file and the cause.
class ExchangeFileOutput
{
public:
    explicit ExchangeFileOutput(const QString& path);

    void WriteLine(const QString& line);
    void WriteLines(const QStringList& lines);
    void Commit();

private:
    void flush();
    [[noreturn]] void raiseWriteError() const;

    SafeSaveFile m_file;
    QString m_pending;
};
