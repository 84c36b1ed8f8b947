#include "exchange/ExchangeFileReader.h"

#include "exchange/ExchangeText.h"
#include "platform/error/VsError.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/zip/cUnzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ExchangeFileReader {

namespace {

const QString kReaderSource = QStringLiteral("cImports");
const QString kVersionPrefix = QStringLiteral("Version:");
const QString kCommentPrefixText = QStringLiteral("Comment:");

[[noreturn]] void raiseFileError(long number, const QString& text)
{
    throw VsError(number, text, kReaderSource);
}

bool startsWithTagQuote(const QString& line, QChar tag)
{
    return line.size() >= 2 && line.at(0) == tag && line.at(1) == u'"';
}

QString lineAt(const QStringList& lines, int number)
{
    return number >= 1 && number <= lines.size() ? lines.at(number - 1) : QString();
}

// Counts a field of the length into what a record's fields hold.
void holdField(RecordFields& held, qsizetype length)
{
    if (length > 0)
        held = RecordFields::SomeFilled;
    else if (held == RecordFields::None)
        held = RecordFields::AllEmpty;
}

QByteArray readWhole(const QString& path, const QString& source)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseFileError(VsErrorNumber::FileNotFound, QStringLiteral("The file %1 cannot be read: %2").arg(source, file.errorString()));
    if (file.size() > kLargestFileBytes)
        raiseFileError(VsErrorNumber::InvalidFileFormat,
                       QStringLiteral("The file %1 is larger than any exchange file and is not read.").arg(source));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseFileError(VsErrorNumber::PathFileAccessError, QStringLiteral("The file %1 cannot be read: %2").arg(source, file.errorString()));
    return bytes;
}

QByteArray readOnlyEntry(const QString& archivePath)
{
    cUnzip unzip;
    unzip.setZipFile(archivePath);
    unzip.Directory();
    if (unzip.FileCount() != 1)
        raiseFileError(VsErrorNumber::InvalidFileFormat,
                       QStringLiteral("The archive %1 holds %2 files; an exchange archive holds exactly one.")
                           .arg(archivePath)
                           .arg(unzip.FileCount()));
    if (unzip.FileSize(1) > kLargestFileBytes)
        raiseFileError(VsErrorNumber::InvalidFileFormat,
                       QStringLiteral("The file %1 in %2 is larger than any exchange file and is not read.").arg(unzip.FileName(1), archivePath));
    // A private folder, never the program folder: the entry's own name decides nothing
    // beyond its bare file name there, and the folder goes with everything in it.
    QTemporaryDir folder;
    if (!folder.isValid())
        raiseFileError(VsErrorNumber::PathNotFound, QStringLiteral("No temporary folder for %1: %2").arg(archivePath, folder.errorString()));
    unzip.setLargestEntrySize(kLargestFileBytes);
    unzip.setUnzipFolder(folder.path());
    unzip.setOverwriteExisting(true);
    unzip.setFileSelected(1, true);
    unzip.Unzip();
    const QString extracted = QDir(folder.path()).filePath(unzip.FileName(1));
    if (!QFileInfo(extracted).isFile())
        raiseFileError(VsErrorNumber::FileNotFound, QStringLiteral("The file %1 was not extracted from %2.").arg(unzip.FileName(1), archivePath));
    return readWhole(extracted, archivePath + QStringLiteral(" (") + unzip.FileName(1) + QLatin1Char(')'));
}

} // namespace

FileLines FileLines::FromBytes(const QByteArray& bytes, const QString& source)
{
    if (bytes.size() > kLargestFileBytes)
        raiseFileError(VsErrorNumber::InvalidFileFormat,
                       QStringLiteral("The file %1 is larger than any exchange file and is not read.").arg(source));
    FileLines lines;
    lines.m_bytes = bytes;
    ExchangeText::ForEachLine(
        bytes.size(), [&bytes](qsizetype i) { return bytes.at(i); },
        [&lines](qsizetype start, qsizetype) {
            if (lines.m_count++ % kLinesPerMark == 0)
                lines.m_marks.append(qint32(start));
        });
    return lines;
}

qsizetype FileLines::endAt(qsizetype start) const
{
    qsizetype end = start;
    while (end < m_bytes.size() && m_bytes.at(end) != '\r' && m_bytes.at(end) != '\n')
        ++end;
    return end;
}

qsizetype FileLines::startOf(int i) const
{
    int line = i - i % kLinesPerMark;
    qsizetype start = m_marks.at(i / kLinesPerMark);
    if (m_lastLine > line && m_lastLine <= i) {
        line = m_lastLine;
        start = m_lastStart;
    }
    for (; line < i; ++line) {
        start = endAt(start);
        start += m_bytes.at(start) == '\r' && start + 1 < m_bytes.size() && m_bytes.at(start + 1) == '\n' ? 2 : 1;
    }
    m_lastLine = i;
    m_lastStart = start;
    return start;
}

QString FileLines::decoded(qsizetype from, qsizetype to) const
{
    return Cp1252::decode(QByteArrayView(m_bytes).sliced(from, to - from));
}

QString FileLines::at(int i) const
{
    const qsizetype start = startOf(i);
    return decoded(start, endAt(start));
}

QString FileLines::head(int i, qsizetype bytes) const
{
    const qsizetype start = startOf(i);
    return decoded(start, std::min(endAt(start), start + bytes));
}

qsizetype FileLines::byteLength(int i) const
{
    const qsizetype start = startOf(i);
    return endAt(start) - start;
}

bool FileLines::startsRecordOrMarker(int i) const
{
    // The tags, the double quote and "#" are ASCII, which Windows-1252 keeps as they are.
    const qsizetype start = startOf(i);
    const auto charAt = [this](qsizetype k) { return QLatin1Char(k < m_bytes.size() ? m_bytes.at(k) : '\0'); };
    return ExchangeText::StartsRecordOrMarker(charAt(start), charAt(start + 1));
}

RecordFields FileLines::recordFields(int first, int last) const
{
    // The double quote is ASCII, and a line end inside a field makes it no emptier than the
    // CR LF it is read as.
    const qsizetype from = startOf(first);
    const char* bytes = m_bytes.constData() + from;
    RecordFields held = RecordFields::None;
    ExchangeText::ForEachField(
        endAt(startOf(last)) - from, [bytes](qsizetype i) { return bytes[i]; },
        [&held](qsizetype, qsizetype length) { holdField(held, length); });
    return held;
}

QString FileLines::joined(int first, int last) const
{
    // The file's own text from the first line to the end of the last, each line end in it
    // (CR LF, CR or LF) made CR LF.
    const qsizetype from = startOf(first);
    const QString text = decoded(from, endAt(startOf(last)));
    const auto lineEndAt = [&text](qsizetype c) {
        if (text.at(c) == u'\n')
            return 1;
        if (text.at(c) != u'\r')
            return 0;
        return c + 1 < text.size() && text.at(c + 1) == u'\n' ? 2 : 1;
    };
    qsizetype otherLineEnds = 0;
    for (qsizetype c = 0; c < text.size(); ++c) {
        const int length = lineEndAt(c);
        otherLineEnds += length == 1;
        c += std::max(length, 1) - 1;
    }
    if (otherLineEnds == 0)
        return text;
    QString crLf(text.size() + otherLineEnds, Qt::Uninitialized);
    QChar* out = crLf.data();
    for (qsizetype c = 0; c < text.size(); ++c) {
        const int length = lineEndAt(c);
        if (length == 0) {
            *out++ = text.at(c);
            continue;
        }
        *out++ = u'\r';
        *out++ = u'\n';
        c += length - 1;
    }
    return crLf;
}

QStringList FileLines::first(int n) const
{
    QStringList lines;
    lines.reserve(std::min(n, count()));
    for (int i = 0; i < std::min(n, count()); ++i)
        lines.append(at(i));
    return lines;
}

FileLines ReadFileLines(const QString& path)
{
    const bool archive = path.endsWith(QStringLiteral("zip"), Qt::CaseInsensitive);
    return FileLines::FromBytes(archive ? readOnlyEntry(path) : readWhole(path, path), path);
}

ImportType DetectImportType(const QStringList& lines)
{
    if (lines.size() < 3)
        return kOtherFile;
    const QString third = lines.at(2).toUpper();
    if (third == QLatin1StringView("SECURE") || third == QLatin1StringView("NONSECURE"))
        return kManifestFile;
    if (startsWithTagQuote(lines.at(1), u'M'))
        return kManifestFile;
    if (startsWithTagQuote(lines.at(2), u'C'))
        return kContainerFile;
    if (lines.at(1) == QLatin1StringView("***"))
        return kDecayFile;
    return kOtherFile;
}

Value Version(const QStringList& lines)
{
    const QString first = lineAt(lines, 1);
    if (!first.startsWith(kVersionPrefix))
        return Value::null();
    return Value(Val(first.mid(kVersionPrefix.size(), 3)));
}

QString VersionText(const QStringList& lines)
{
    const Value version = Version(lines);
    return version.isNull() ? QString() : QString::number(version.doubleValue(), 'f', 1);
}

Value Comment(const QStringList& lines)
{
    const QString second = lineAt(lines, 2);
    return second.startsWith(kCommentPrefixText) ? Value(second.mid(kCommentPrefixText.size())) : Value::null();
}

bool SecureLine(const QStringList& lines)
{
    return lineAt(lines, 3).toUpper() == QLatin1StringView("SECURE");
}

int FirstRecordLine(const QStringList& lines, ImportType type)
{
    if (type == kContainerFile)
        return 3;
    const Value version = Version(lines);
    return !version.isNull() && version.doubleValue() < 3.1 ? 2 : 4;
}

Item Item::Record(const QString& text, int line)
{
    Item item;
    item.m_tag = text.at(0);
    item.m_text = text;
    item.m_line = line;
    // Sized once: a container record holds dozens of fields, and growing the list field by
    // field reallocates it again and again.
    item.m_fields.reserve(text.count(u'"') / 2);
    // Positions fit: no file beyond kLargestFileBytes is read.
    ExchangeText::ForEachField(
        text.size(), [&text](qsizetype i) { return text.at(i).unicode(); },
        [&item](qsizetype start, qsizetype length) { item.m_fields.append(Span{qint32(start), qint32(length)}); });
    return item;
}

Item Item::Block(const QString& marker, const QString& value, int line)
{
    Item item;
    item.m_tag = u'#';
    item.m_text = value;
    item.m_fields.append(Span{0, qint32(value.size())});
    item.m_marker = marker;
    item.m_line = line;
    return item;
}

QString Item::field(int k) const
{
    const Span span = m_fields.at(k);
    const QString text = m_text.mid(span.start, span.length);
    return m_tag == u'#' ? text : ExchangeText::Unescape(text);
}

RecordFields Item::heldFields() const
{
    RecordFields held = RecordFields::None;
    for (const Span& span : m_fields)
        holdField(held, span.length);
    return held;
}

QStringList Item::fields() const
{
    QStringList all;
    all.reserve(m_fields.size());
    for (int k = 0; k < fieldCount(); ++k)
        all.append(field(k));
    return all;
}

void ForEachItem(const FileLines& lines, int firstLine, const QString& source, const std::function<void(const Item&)>& take,
                 ItemTexts texts)
{
    const auto refuse = [&source](int line, const QString& fault) {
        raiseFileError(VsErrorNumber::InvalidFileFormat, QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(fault));
    };
    const bool whole = texts == ItemTexts::Whole;
    for (int i = std::max(firstLine, 1) - 1; i < lines.count(); ++i) {
        const QString line = lines.at(i);
        if (line.startsWith(u'#')) {
            const int open = i;
            while (++i < lines.count() && lines.at(i) != line) {
            }
            if (i >= lines.count())
                refuse(open + 1, QStringLiteral("the block \"%1\" is not closed before the end of the file.").arg(line));
            take(Item::Block(line, whole && i > open + 1 ? ExchangeText::Unescape(lines.joined(open + 1, i - 1)) : QString(), open + 1));
            continue;
        }
        if (!ExchangeText::StartsRecordOrMarker(line))
            continue;
        const int start = i;
        if (line.at(0) == u'D') {
            while (i + 1 < lines.count() && !lines.startsRecordOrMarker(i + 1))
                ++i;
        }
        const bool continued = i > start;
        // Only a pair of double quotes after the tag makes a field. No writer makes a record
        // without one, nor one whose fields are all empty (but for an L record, a Form 542
        // manifest reference added and left blank): such a record carries nothing to import.
        const Item item = Item::Record(continued && whole ? lines.joined(start, i) : line, start + 1);
        const RecordFields held = continued && !whole ? lines.recordFields(start, i) : item.heldFields();
        if (held == RecordFields::None)
            refuse(start + 1, QStringLiteral("the %1 record holds no field.").arg(line.at(0)));
        if (held == RecordFields::AllEmpty && line.at(0) != u'L')
            refuse(start + 1, QStringLiteral("the %1 record holds only empty fields.").arg(line.at(0)));
        take(item);
    }
}

QList<Item> ReadItems(const FileLines& lines, int firstLine, const QString& source)
{
    QList<Item> items;
    ForEachItem(lines, firstLine, source, [&items](const Item& item) { items.append(item); });
    return items;
}

} // namespace ExchangeFileReader
