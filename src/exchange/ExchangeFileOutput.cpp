/*
 * Gathers lines as text, encodes them to Windows-1252 a block at a time and hands the bytes to a
 * SafeSaveFile; lines still pending reach it only through Commit, which must therefore come last.
 */
#include "exchange/ExchangeFileOutput.h"

#include "exchange/ExchangeText.h"
#include "platform/error/VsError.h"
#include "platform/text/Cp1252.h"

#include <QDir>

namespace {
// Lines are encoded and written in blocks of about this many characters.
constexpr qsizetype kFlushSize = 1 << 16;
} // namespace

ExchangeFileOutput::ExchangeFileOutput(const QString& path, SafeSaveFile::Durability durability)
    : m_file(path)
    , m_durability(durability)
{
    if (!m_file.open())
        raiseWriteError();
}

void ExchangeFileOutput::WriteLine(const QString& line)
{
    m_pending += line;
    m_pending += QLatin1StringView(ExchangeText::kLineEnd);
    // Tested after the whole line is in, so a block can exceed 65,536 characters: 65,530 pending
    // plus a line of 100 and its CR LF go out as 65,632.
    if (m_pending.size() >= kFlushSize)
        flush();
}

void ExchangeFileOutput::WriteLines(const QStringList& lines)
{
    for (const QString& line : lines)
        WriteLine(line);
}

void ExchangeFileOutput::Commit()
{
    flush();
    if (!m_file.finish(m_durability))
        raiseWriteError();
}

void ExchangeFileOutput::flush()
{
    const QByteArray bytes = Cp1252::encode(m_pending);
    m_pending.clear();
    // A short write counts as a failure too.
    if (m_file.write(bytes) != bytes.size())
        raiseWriteError();
}

void ExchangeFileOutput::raiseWriteError() const
{
    throw VsError(VsErrorNumber::PathFileAccessError,
                  QStringLiteral("The file %1 cannot be written: %2")
                      .arg(QDir::toNativeSeparators(m_file.target()), m_file.failure()),
                  QStringLiteral("cExports"));
}
