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
    // A file that only feeds an archive being made need not reach the disk itself.
    explicit ExchangeFileOutput(const QString& path, SafeSaveFile::Durability durability = SafeSaveFile::Durability::OnDisk);

    void WriteLine(const QString& line);
    void WriteLines(const QStringList& lines);
    void Commit();

private:
    void flush();
    [[noreturn]] void raiseWriteError() const;

    SafeSaveFile m_file;
    SafeSaveFile::Durability m_durability;
    QString m_pending;
};
