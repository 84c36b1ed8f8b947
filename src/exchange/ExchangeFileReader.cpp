#include "exchange/ExchangeFileReader.h"

#include "core/ProgressSteps.h"
#include "core/WorkFolder.h"
#include "exchange/ExchangeText.h"
#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"
#include "platform/zip/cUnzip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace ExchangeFileReader {

namespace {

const QString kReaderSource = QStringLiteral("cImports");
const QString kVersionPrefix = QStringLiteral("Version:");
const QString kCommentPrefixText = QStringLiteral("Comment:");

// The bytes read or looked at for lines between two steps of the reading's progress: a step costs
// a division, and a file at its largest takes 2,048 of them.
constexpr qint64 kStepBytes = 256 * 1024;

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

// The first CR or LF from `c` on, or `last`, whichever of the two comes first: each byte is
// looked at once, so a file of lines ended by CR alone costs no more than one ended by LF.
const char* lineEndIn(const char* c, const char* last)
{
    return std::find_if(c, last, [](char byte) { return byte == '\r' || byte == '\n'; });
}

[[noreturn]] void raiseTooLarge(const QString& file)
{
    raiseFileError(VsErrorNumber::InvalidFileFormat, QStringLiteral("The file %1 is larger than any exchange file (%2 bytes) and is not read.")
                                                         .arg(file)
                                                         .arg(kLargestFileBytes));
}

ProgressSteps stepsOrNone(ProgressSteps* steps)
{
    return steps ? *steps : ProgressSteps::Unwatched();
}

// A private copy of the file, read from there as an extracted entry is: the file is never held
// whole, and its lines stay what they were when they were found.
FileLines readCopyOf(const QString& path, ProgressSteps& copying, ProgressSteps& finding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        raiseFileError(VsErrorNumber::FileNotFound, QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    const qint64 size = file.size();
    if (size > kLargestFileBytes)
        raiseTooLarge(path);
    auto folder = std::make_shared<WorkFolder>(WorkFolder::Kind::ExchangeImport);
    const QString copyPath = folder->filePath(QStringLiteral("copy.txt"));
    CauseKeepingFile copy(copyPath);
    const auto failed = [&] {
        raiseFileError(VsErrorNumber::PathFileAccessError,
                       QStringLiteral("The file %1 cannot be copied into the work folder %2: %3")
                           .arg(path, QDir::toNativeSeparators(folder->path()), copy.failure().isEmpty() ? copy.errorString() : copy.failure()));
    };
    if (!copy.open(QIODevice::WriteOnly))
        failed();
    // A step at a time, so that the bar moves and Cancel is looked at while a large file is read;
    // a file that grows meanwhile is read to the size it had.
    QByteArray chunk(std::min(kStepBytes, std::max<qint64>(size, 1)), Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const qint64 read = file.read(chunk.data(), std::min(kStepBytes, size - done));
        if (read <= 0)
            break;
        if (copy.write(chunk.constData(), read) != read)
            failed();
        done += read;
        copying.reached(done, size);
    }
    if (file.error() != QFileDevice::NoError)
        raiseFileError(VsErrorNumber::PathFileAccessError, QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()));
    if (!copy.flushWritten())
        failed();
    copy.close();
    if (copy.error() != QFileDevice::NoError)
        failed();
    return FileLines::FromExtractedFile(std::move(folder), copyPath, path, &finding);
}

FileLines readOnlyEntry(const QString& archivePath, ProgressSteps& extracting, ProgressSteps& finding)
{
    cUnzip unzip;
    unzip.setZipFile(archivePath);
    // An exchange archive holds its file alone: one of more entries is refused before any is read.
    unzip.setMostEntries(1);
    unzip.Directory();
    if (unzip.FileCount() != 1)
        raiseFileError(VsErrorNumber::InvalidFileFormat,
                       QStringLiteral("The archive %1 holds %2 files; an exchange archive holds exactly one.")
                           .arg(archivePath)
                           .arg(unzip.FileCount()));
    const QString source = QStringLiteral("%1 in %2").arg(unzip.FileName(1), archivePath);
    // Stated larger than any file, or expanding past deflate's limit: refused before anything is
    // extracted; the zip layer refuses data that runs past what its entry states.
    if (unzip.FileSize(1) > kLargestFileBytes)
        raiseTooLarge(source);
    // A private folder, never the program folder: the entry's own name decides nothing
    // beyond its bare file name there, and the folder goes with everything in it once the
    // lines read from it are gone.
    auto folder = std::make_shared<WorkFolder>(WorkFolder::Kind::ExchangeImport);
    unzip.setLargestEntrySize(kLargestFileBytes);
    unzip.setMostExpansion(kMostExpansion, kExpansionFloorBytes);
    unzip.setUnzipFolder(folder->heldPath());
    unzip.setOverwriteExisting(true);
    unzip.setFileSelected(1, true);
    qint64 extracted = 0;
    const qint64 size = unzip.FileSize(1);
    unzip.setChunkWatcher([&extracted, size, &extracting](int, QByteArrayView chunk) {
        extracting.reached(extracted += chunk.size(), size);
        return true;
    });
    unzip.Unzip();
    const QString extractedPath = folder->filePath(unzip.FileName(1));
    if (!QFileInfo(extractedPath).isFile())
        raiseFileError(VsErrorNumber::FileNotFound, QStringLiteral("The file %1 was not extracted from %2.").arg(unzip.FileName(1), archivePath));
    return FileLines::FromExtractedFile(std::move(folder), extractedPath, source, &finding);
}

} // namespace

// The bytes of a file: held in memory, or read from a file a window at a time, so that a file
// copied or an entry extracted costs a window of memory however large it is. The window holds
// twice the longest line, record or block, so each is decoded from it as it stands. A byte read in
// order costs a comparison; the window moves when a read leaves it.
class FileBytes
{
public:
    explicit FileBytes(const QByteArray& bytes)
        : m_window(bytes)
        , m_size(bytes.size())
    {
    }

    FileBytes(std::shared_ptr<WorkFolder> folder, const QString& path, const QString& source)
        : m_folder(std::move(folder))
        , m_file(path)
        , m_source(source)
    {
        if (!m_file.open(QIODevice::ReadOnly))
            raiseFileError(VsErrorNumber::FileNotFound, QStringLiteral("The file %1 cannot be read: %2").arg(source, m_file.errorString()));
        m_size = m_file.size();
        if (m_size > kLargestFileBytes)
            raiseTooLarge(source);
    }

    qsizetype size() const { return m_size; }

    char at(qsizetype i) const
    {
        const qsizetype k = i - m_windowStart;
        if (k < 0 || k >= m_window.size()) [[unlikely]]
            moveWindowTo(i - i % kWindowBytes);
        return m_window.constData()[i - m_windowStart];
    }

    // The bytes from `from` to the end of the window that holds it.
    QByteArrayView windowFrom(qsizetype from) const
    {
        at(from);
        return QByteArrayView(m_window).sliced(from - m_windowStart);
    }

    // The bytes from `from` to `to`, at most kWindowBytes, valid until the next read.
    QByteArrayView view(qsizetype from, qsizetype to) const
    {
        if (from < m_windowStart || to > m_windowStart + m_window.size())
            moveWindowTo(from);
        return QByteArrayView(m_window).sliced(from - m_windowStart, to - from);
    }

private:
    static constexpr qsizetype kWindowBytes = 2 * kLongestRecordBytes;

    [[gnu::noinline]] void moveWindowTo(qsizetype start) const
    {
        const qsizetype length = std::min(kWindowBytes, m_size - start);
        m_window.resize(length);
        m_windowStart = start;
        if (!m_file.seek(start) || m_file.read(m_window.data(), length) != length) {
            m_window.clear();
            raiseFileError(VsErrorNumber::PathFileAccessError,
                           QStringLiteral("The file %1 cannot be read: %2").arg(m_source, m_file.errorString()));
        }
    }

    std::shared_ptr<WorkFolder> m_folder;
    mutable QFile m_file;
    QString m_source;
    mutable QByteArray m_window;
    mutable qsizetype m_windowStart = 0;
    qsizetype m_size = 0;
};

FileLines FileLines::FromBytes(const QByteArray& bytes, const QString& source, ProgressSteps* steps)
{
    if (bytes.size() > kLargestFileBytes)
        raiseTooLarge(source);
    FileLines lines;
    lines.m_bytes = std::make_shared<const FileBytes>(bytes);
    ProgressSteps finding = stepsOrNone(steps);
    lines.findLines(source, finding);
    return lines;
}

FileLines FileLines::FromExtractedFile(std::shared_ptr<WorkFolder> folder, const QString& path, const QString& source,
                                       ProgressSteps* steps)
{
    FileLines lines;
    lines.m_bytes = std::make_shared<const FileBytes>(std::move(folder), path, source);
    ProgressSteps finding = stepsOrNone(steps);
    lines.findLines(source, finding);
    return lines;
}

void FileLines::findLines(const QString& source, ProgressSteps& steps)
{
    const qsizetype size = m_bytes->size();
    qsizetype nextStep = 0;
    for (qsizetype start = 0; start < size;) {
        // One comparison a line: the progress moves only a step of bytes at a time.
        if (start >= nextStep) [[unlikely]] {
            steps.reached(start, size);
            nextStep = start + kStepBytes;
        }
        // Looking one byte past the longest line tells a line too long without reading it all.
        const qsizetype end = endAt(start, kLongestRecordBytes + 1);
        if (end - start > kLongestRecordBytes)
            raiseFileError(VsErrorNumber::InvalidFileFormat,
                           QStringLiteral("%1, line %2: the line is longer than any line of an exchange file (%3 bytes); the file is not read.")
                               .arg(source)
                               .arg(qint64(m_count) + 1)
                               .arg(kLongestRecordBytes));
        if (m_count == kMostLines)
            raiseFileError(VsErrorNumber::InvalidFileFormat,
                           QStringLiteral("The file %1 holds more lines than any exchange file (%2) and is not read.").arg(source).arg(kMostLines));
        if (m_count++ % kLinesPerMark == 0)
            m_marks.append(qint32(start));
        m_longest = std::max(m_longest, end - start);
        start = startAfter(end);
    }
    steps.reached(size, size);
}

qsizetype FileLines::endAt(qsizetype start, qsizetype limit) const
{
    const FileBytes& bytes = *m_bytes;
    const qsizetype stop = std::min(bytes.size(), start + limit);
    qsizetype end = start;
    // Most lines of a hostile file are empty: found without a look at a window.
    if (end < stop && (bytes.at(end) == '\r' || bytes.at(end) == '\n'))
        return end;
    while (end < stop) {
        const QByteArrayView window = bytes.windowFrom(end);
        const char* const last = window.data() + std::min(window.size(), stop - end);
        const char* const c = lineEndIn(window.data(), last);
        end += c - window.data();
        if (c < last)
            break;
    }
    return end;
}

qsizetype FileLines::startAfter(qsizetype end) const
{
    const FileBytes& bytes = *m_bytes;
    if (end >= bytes.size())
        return end;
    return bytes.at(end) == '\r' && end + 1 < bytes.size() && bytes.at(end + 1) == '\n' ? end + 2 : end + 1;
}

FileLines::Span FileLines::span(int i) const
{
    if (i == m_lastLine)
        return m_last;
    const int marked = i - i % kLinesPerMark;
    int line = marked;
    Span found{m_marks.at(i / kLinesPerMark), -1};
    if (m_lastLine >= marked && m_lastLine < i) {
        line = m_lastLine + 1;
        found.start = startAfter(m_last.end);
    }
    for (;; ++line) {
        found.end = endAt(found.start);
        if (line == i)
            break;
        found.start = startAfter(found.end);
    }
    m_lastLine = i;
    m_last = found;
    return found;
}

QString FileLines::decoded(qsizetype from, qsizetype to) const
{
    return from == to ? QString() : Cp1252::decode(m_bytes->view(from, to));
}

QString FileLines::at(int i) const
{
    const Span line = span(i);
    return decoded(line.start, line.end);
}

QString FileLines::head(int i, qsizetype bytes) const
{
    const Span line = span(i);
    return decoded(line.start, std::min(line.end, line.start + bytes));
}

qsizetype FileLines::byteLength(int i) const
{
    const Span line = span(i);
    return line.end - line.start;
}

bool FileLines::startsWith(int i, QLatin1StringView text) const
{
    const Span line = span(i);
    if (line.end - line.start < text.size())
        return false;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (m_bytes->at(line.start + k) != text.at(k).toLatin1())
            return false;
    return true;
}

bool FileLines::startsRecordOrMarker(int i) const
{
    // The tags, the double quote and "#" are ASCII, which Windows-1252 keeps as they are.
    const Span line = span(i);
    const auto charAt = [this, &line](qsizetype k) { return QLatin1Char(k < line.end ? m_bytes->at(k) : '\0'); };
    return ExchangeText::StartsRecordOrMarker(charAt(line.start), charAt(line.start + 1));
}

qsizetype FileLines::byteSpan(int first, int last) const
{
    // The first line first: read in order, each line is found from where the one before ended.
    const qsizetype start = span(first).start;
    return span(last).end - start;
}

RecordFields FileLines::recordFields(int first, int last) const
{
    // The double quote is ASCII, and a line end inside a field makes it no emptier than the
    // CR LF it is read as.
    const qsizetype from = span(first).start;
    const FileBytes& bytes = *m_bytes;
    RecordFields held = RecordFields::None;
    ExchangeText::ForEachField(
        span(last).end - from, [&bytes, from](qsizetype i) { return bytes.at(from + i); },
        [&held](qsizetype, qsizetype length) { holdField(held, length); });
    return held;
}

QString FileLines::joined(int first, int last) const
{
    // The file's own text from the first line to the end of the last, each line end in it
    // (CR LF, CR or LF) made CR LF.
    const qsizetype from = span(first).start;
    const QString text = decoded(from, span(last).end);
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

qint64 FileLines::byteSize() const
{
    return m_bytes ? m_bytes->size() : 0;
}

QStringList FileLines::first(int n) const
{
    QStringList lines;
    lines.reserve(std::min(n, count()));
    for (int i = 0; i < std::min(n, count()); ++i)
        lines.append(at(i));
    return lines;
}

FileLines ReadFileLines(const QString& path, ProgressSteps* steps)
{
    const ProgressSteps reading = stepsOrNone(steps);
    // The bytes, copied or extracted, take the first half of the reading's share of the bar, the
    // finding of their lines the second: each byte costs about as much in both.
    ProgressSteps loading = reading.part(0, 50);
    ProgressSteps finding = reading.part(50, 100);
    // What a killed import left is removed first, whichever road this one takes.
    RemoveDeadWorkFiles();
    const bool archive = path.endsWith(QStringLiteral("zip"), Qt::CaseInsensitive);
    return archive ? readOnlyEntry(path, loading, finding) : readCopyOf(path, loading, finding);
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
    if (k < 0 || k >= fieldCount())
        return QString();
    const Span span = m_fields.at(k);
    if (span.length == 0)
        return QString();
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
                 ItemTexts texts, const QHash<QChar, int>& blankRecordFields)
{
    const auto refuse = [&source](int line, const QString& fault) {
        raiseFileError(VsErrorNumber::InvalidFileFormat, QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(fault));
    };
    const bool whole = texts == ItemTexts::Whole;
    // A record of every field empty, as the writer writes it for a kind it may write so, is told
    // from its bytes and handed on as one item read once: an export may hold a hundred thousand
    // blank manifest references. A D record may take in the lines after it, and its writer puts a
    // blank before its last field, so it is read as any other; so is a G record, of which an
    // export holds one for each generator, sparing every line a comparison.
    struct BlankRecord {
        QByteArray text;
        Item item;
    };
    QList<BlankRecord> blankRecords;
    for (auto it = blankRecordFields.cbegin(); it != blankRecordFields.cend(); ++it) {
        if (it.key() == u'D' || it.key() == u'G' || it.value() < 1)
            continue;
        const QByteArray text = QByteArray(1, char(it.key().toLatin1())) + QByteArray("\"\"") + QByteArray(",\"\"").repeated(it.value() - 1);
        blankRecords.append({text, Item::Record(QString::fromLatin1(text), 0)});
    }
    const auto blankRecordAt = [&lines, &blankRecords = std::as_const(blankRecords)](int i) -> const Item* {
        for (const BlankRecord& blank : blankRecords)
            if (lines.is(i, QLatin1StringView(blank.text)))
                return &blank.item;
        return nullptr;
    };
    for (int i = std::max(firstLine, 1) - 1; i < lines.count(); ++i) {
        // Told from its first two bytes: no line that starts neither a record nor a block is
        // decoded.
        if (!lines.startsRecordOrMarker(i))
            continue;
        if (const Item* blank = blankRecords.isEmpty() ? nullptr : blankRecordAt(i)) {
            take(blank->atLine(i + 1));
            continue;
        }
        const QString line = lines.at(i);
        if (line.startsWith(u'#')) {
            const int open = i;
            // One byte a character: only a line of the marker's length is decoded to compare.
            while (++i < lines.count() && (lines.byteLength(i) != line.size() || lines.at(i) != line)) {
            }
            if (i >= lines.count())
                refuse(open + 1, QStringLiteral("the block \"%1\" is not closed before the end of the file.").arg(line));
            if (i > open + 1 && lines.byteSpan(open + 1, i - 1) > kLongestRecordBytes)
                refuse(open + 1, QStringLiteral("the block \"%1\" is longer than any block of an exchange file (%2 bytes).")
                                     .arg(line)
                                     .arg(kLongestRecordBytes));
            take(Item::Block(line, whole && i > open + 1 ? ExchangeText::Unescape(lines.joined(open + 1, i - 1)) : QString(), open + 1));
            continue;
        }
        const int start = i;
        if (line.at(0) == u'D') {
            while (i + 1 < lines.count() && !lines.startsRecordOrMarker(i + 1))
                ++i;
        }
        const bool continued = i > start;
        if (continued && lines.byteSpan(start, i) > kLongestRecordBytes)
            refuse(start + 1, QStringLiteral("the %1 record is longer than any record of an exchange file (%2 bytes).")
                                  .arg(line.at(0))
                                  .arg(kLongestRecordBytes));
        // Only a pair of double quotes after the tag makes a field. No writer makes a record
        // without one, nor one whose fields are all empty but of a kind it writes so, with every
        // field its kind has: any other carries nothing to import.
        const Item item = Item::Record(continued && whole ? lines.joined(start, i) : line, start + 1);
        const RecordFields held = continued && !whole ? lines.recordFields(start, i) : item.heldFields();
        if (held == RecordFields::None)
            refuse(start + 1, QStringLiteral("the %1 record holds no field.").arg(line.at(0)));
        if (held == RecordFields::AllEmpty) {
            const int fields = continued && !whole ? Item::Record(lines.joined(start, i), start + 1).fieldCount() : item.fieldCount();
            if (blankRecordFields.value(line.at(0), -1) != fields)
                refuse(start + 1, QStringLiteral("the %1 record holds only empty fields.").arg(line.at(0)));
        }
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
