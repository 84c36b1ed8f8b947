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

QStringList ReadLines(const QString& path)
{
    const bool archive = path.endsWith(QStringLiteral("zip"), Qt::CaseInsensitive);
    return LinesOfBytes(archive ? readOnlyEntry(path) : readWhole(path, path), path);
}

QStringList LinesOfBytes(const QByteArray& bytes, const QString& source)
{
    if (bytes.size() > kLargestFileBytes)
        raiseFileError(VsErrorNumber::InvalidFileFormat,
                       QStringLiteral("The file %1 is larger than any exchange file and is not read.").arg(source));
    // Each line decoded on its own: the whole text decoded first would stand beside its lines
    // at twice the file's size.
    QStringList lines;
    ExchangeText::ForEachLine(
        bytes.size(), [&bytes](qsizetype i) { return bytes.at(i); },
        [&](qsizetype start, qsizetype length) { lines.append(Cp1252::decode(QByteArrayView(bytes).sliced(start, length))); });
    return lines;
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
    qsizetype i = 1;
    while (i < text.size()) {
        if (text.at(i) != u'"') {
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u'"', i + 1);
        if (close < 0)
            break;
        // Positions fit: no file beyond kLargestFileBytes is read.
        item.m_fields.append(Span{qint32(i + 1), qint32(close - i - 1)});
        i = close + 1;
    }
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

QStringList Item::fields() const
{
    QStringList all;
    all.reserve(m_fields.size());
    for (int k = 0; k < fieldCount(); ++k)
        all.append(field(k));
    return all;
}

QList<Item> ReadItems(const QStringList& lines, int firstLine, const QString& source)
{
    QList<Item> items;
    items.reserve(lines.size());
    for (qsizetype i = std::max(firstLine, 1) - 1; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(u'#')) {
            const qsizetype open = i;
            QStringList block;
            while (++i < lines.size() && lines.at(i) != line)
                block.append(lines.at(i));
            if (i >= lines.size())
                raiseFileError(VsErrorNumber::InvalidFileFormat,
                               QStringLiteral("%1, line %2: the block \"%3\" is not closed before the end of the file.")
                                   .arg(source)
                                   .arg(open + 1)
                                   .arg(line));
            items.append(Item::Block(line, ExchangeText::BlockValue(block), int(open + 1)));
            continue;
        }
        if (!ExchangeText::StartsRecordOrMarker(line))
            continue;
        const qsizetype start = i;
        QString record = line;
        if (line.at(0) == u'D') {
            while (i + 1 < lines.size() && !ExchangeText::StartsRecordOrMarker(lines.at(i + 1)))
                record += QLatin1StringView(ExchangeText::kLineEnd) + lines.at(++i);
        }
        items.append(Item::Record(record, int(start + 1)));
    }
    return items;
}

} // namespace ExchangeFileReader
