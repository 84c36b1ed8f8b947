#pragma once

#include "platform/value/Value.h"
#include "platform/zip/cUnzip.h"

#include <QByteArray>
#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>


#include <functional>
#include <memory>

class WorkFolder;

class ProgressSteps;

// Reads exchange files from any installation, treating every byte as untrusted: any input
// gives lines and items or a VsError whose text names the file (and the line where one is
// to blame), never a crash. The entry points take a path or bytes, so a fuzzer can call them.
namespace ExchangeFileReader {

// Larger than any file this program writes: its export of 100,000 containers of 24 nuclides each
// is 195 MB (bench_exchange_import), and its manifests of those containers, 8,000 to a manifest,
// all in one export, a little more (bench_zip_expansion); 512 MiB is well over twice that. A file
// or archive entry beyond it is refused unread. No file is held whole: its lines are read from a
// private copy, or from where its entry was extracted, a window at a time.
inline constexpr qint64 kLargestFileBytes = 512LL * 1024 * 1024;
// How far an archive's entry may expand: deflate's own limit, past which no deflate stream
// expands, with a floor for the few bytes of a stream's own framing. An entry stated to expand
// further was made by no writer, and is refused before anything is extracted; an honest one is
// read whatever it expands to, its text charged as a plain file of that text is
// (ExchangeRecordBudget), however well its records pack.
inline constexpr qint64 kMostExpansion = cUnzip::kDeflateMostExpansion;
inline constexpr qint64 kExpansionFloorBytes = cUnzip::kDeflateExpansionFloor;
// Longer than any line, record or block a writer writes: a record's memo texts (a manifest
// record holds 13) of at most the 65,535 characters an edit box of the Windows installations
// takes, each character written in at most six bytes ("&quot;"), come to 5.1 MB, and a block or a
// record over several lines holds one memo text. A longer one refuses the file as soon as it is
// met, so none costs more than this to decode.
inline constexpr qint64 kLongestRecordBytes = 8LL * 1024 * 1024;
// More lines than any export holds: the export of 100,000 containers above has 1.8 million, and a
// file beyond nine times as many is refused as soon as its line past them is found, so that a
// file of empty or one-character lines costs no more to walk than an export.
inline constexpr int kMostLines = 16 * 1024 * 1024;

// What the fields of a record hold: none at all, only empty ones, or a character in one.
enum class RecordFields { None, AllEmpty, SomeFilled };

enum ImportType { kContainerFile = 0, kManifestFile = 1, kDecayFile = 2, kOtherFile = 3 };

class FileBytes;

// The lines of a file, kept as its bytes (in memory, or in the file an archive entry was
// extracted to) and where every 64th line starts, each line found and decoded only when it is
// read: a file of millions of short or empty lines would otherwise cost a text object, or at
// least a position, per line, many times the file's own size. Reading on in order costs nothing
// to find the next line; the object remembers where it last read, so it serves one thread at a
// time (copies share the bytes). Windows-1252 text; lines end in CR LF, LF or CR.
class FileLines
{
public:
    FileLines() = default;
    // `source` names the file in the error for bytes beyond kLargestFileBytes, a line beyond
    // kLongestRecordBytes or lines beyond kMostLines. The finding of the lines moves `steps`, when
    // given, with the bytes looked at, and stops at the CancelError of their Cancel.
    static FileLines FromBytes(const QByteArray& bytes, const QString& source = QString(), ProgressSteps* steps = nullptr);
    // The lines of the file at `path`, read from it as they are asked for; `folder` (which holds
    // it) lives as long as the lines do.
    static FileLines FromExtractedFile(std::shared_ptr<WorkFolder> folder, const QString& path, const QString& source,
                                       ProgressSteps* steps = nullptr);

    int count() const { return m_count; }
    // Line i, counted from 0.
    QString at(int i) const;
    // At most the first `bytes` bytes of line i, decoded.
    QString head(int i, qsizetype bytes) const;
    // The length of line i in bytes, without its line end, found without decoding it.
    qsizetype byteLength(int i) const;
    // The length of the longest line, measured as the lines were found.
    qsizetype longestLineBytes() const { return m_longest; }
    // Whether line i starts with the ASCII text, told from its bytes without decoding it.
    bool startsWith(int i, QLatin1StringView text) const;
    // Whether line i is the ASCII text and nothing more, told the same way.
    bool is(int i, QLatin1StringView text) const { return byteLength(i) == text.size() && startsWith(i, text); }
    // Whether line i starts a record or a block marker (ExchangeText::StartsRecordOrMarker).
    bool startsRecordOrMarker(int i) const;
    // The bytes from the start of line first to the end of line last, line ends between them
    // included.
    qsizetype byteSpan(int first, int last) const;
    // Lines first to last joined by CR LF; together at most kLongestRecordBytes, as
    // ForEachItem checks before it joins them.
    QString joined(int first, int last) const;
    // What the fields of lines first to last hold, read as one record, without decoding them.
    RecordFields recordFields(int first, int last) const;
    // The size of the file in bytes.
    qint64 byteSize() const;
    // The first n lines, or all when the file has fewer.
    QStringList first(int n) const;
    QStringList all() const { return first(count()); }

private:
    static constexpr int kLinesPerMark = 64;

    // Where a line starts and where it ends, before its line end.
    struct Span {
        qsizetype start = 0;
        qsizetype end = 0;
    };

    // Finds where the lines start, refusing the file at a line beyond kLongestRecordBytes or at
    // the line past kMostLines; `steps` move with the bytes looked at.
    void findLines(const QString& source, ProgressSteps& steps);
    Span span(int i) const;
    // Where the line starting at `start` ends, looking no further than `limit` bytes.
    qsizetype endAt(qsizetype start, qsizetype limit = kLongestRecordBytes) const;
    // Where the line after the line end at `end` starts.
    qsizetype startAfter(qsizetype end) const;
    QString decoded(qsizetype from, qsizetype to) const;

    std::shared_ptr<const FileBytes> m_bytes;
    int m_count = 0;
    qsizetype m_longest = 0;
    QList<qint32> m_marks;   // where lines 0, 64, 128... start; positions fit in a file read
    mutable int m_lastLine = -1;
    mutable Span m_last;
};

// The lines of a file: a name ending in "zip" (any case) is an archive that must hold exactly
// one entry, extracted by its bare name into a private temporary folder that is removed
// afterwards; any other name is the text file itself, copied there first, so that what is read
// later is what was read first, whatever happens to the file meanwhile. The reading moves `steps`, when given,
// with the bytes copied or extracted and then looked at for their lines, and stops at the
// CancelError of their Cancel, before any line is handed on.
FileLines ReadFileLines(const QString& path, ProgressSteps* steps = nullptr);

// The kind of a file from its first lines, first match wins; fewer than three lines give
// kOtherFile.
ImportType DetectImportType(const QStringList& lines);
// The leading number of the three characters after "Version:" on line 1, else Null.
Value Version(const QStringList& lines);
// The version with one decimal place ("5.6"), empty without a version line.
QString VersionText(const QStringList& lines);
// The rest of line 2 after "Comment:", else Null.
Value Comment(const QStringList& lines);
// Whether line 3 reads "SECURE" in any letter case.
bool SecureLine(const QStringList& lines);
// The line records start on: 3 for a container file; 2 for a manifest file before
// version 3.1, else 4.
int FirstRecordLine(const QStringList& lines, ImportType type);

// One record or block of a file. A record keeps its text and where each field lies in it,
// and unescapes a field only when it is read: a file of thousands of records would otherwise
// hold every field as a text of its own before any record takes it.
class Item
{
public:
    // A record from its line (a D record's continuation lines joined by CR LF): from the
    // second character on, text outside double quotes is skipped and each pair of quotes
    // encloses a field; a field still open at the end of the line is dropped.
    static Item Record(const QString& text, int line);
    // A block from its marker line and its value.
    static Item Block(const QString& marker, const QString& value, int line);

    QChar tag() const { return m_tag; }   // the record's tag letter, or '#' for a block
    const QString& marker() const { return m_marker; }   // a block's marker line
    int line() const { return m_line; }   // the line the item starts on, from 1

    // The record's fields, or a block's value as its one field.
    int fieldCount() const { return int(m_fields.size()); }
    // Field k (from 0): a record's unescaped, a block's value as it stands. A field the record
    // does not hold reads empty, as a record cut short is imported.
    QString field(int k) const;
    QStringList fields() const;
    // What the record's fields hold.
    RecordFields heldFields() const;
    // The same record or block, read from another line.
    Item atLine(int line) const
    {
        Item item = *this;
        item.m_line = line;
        return item;
    }

private:
    struct Span {
        qint32 start = 0;
        qint32 length = 0;
    };

    QChar m_tag;
    QString m_text;
    QList<Span> m_fields;
    QString m_marker;
    int m_line = 0;
};

// The records and blocks from line `firstLine` on. Empty lines outside blocks are skipped,
// as are lines of no known tag; a D record takes in its continuation lines; a block closes
// only at the line equal to its opening marker, so block text may hold lines beginning "#".
// A block still open at the end, a record without a single field, one whose fields are all empty
// but of a tag of `blankRecordFields` with the fields given there (the kinds a writer writes
// with every field blank, each with all its fields), or a record or block's value longer than
// kLongestRecordBytes raises, naming the file and the line. Each item is handed to `take` as it
// is read, and none is kept. With ItemTexts::FirstLines the texts over many lines are not joined:
// a D record's item holds its first line alone, a block's no value, and the file is refused as
// with the whole texts.
enum class ItemTexts { Whole, FirstLines };
void ForEachItem(const FileLines& lines, int firstLine, const QString& source, const std::function<void(const Item&)>& take,
                 ItemTexts texts = ItemTexts::Whole, const QHash<QChar, int>& blankRecordFields = {});
// All of them in a list.
QList<Item> ReadItems(const FileLines& lines, int firstLine, const QString& source);

} // namespace ExchangeFileReader
