#pragma once

#include "platform/value/Value.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// Reads exchange files from any installation, treating every byte as untrusted: any input
// gives lines and items or a VsError whose text names the file (and the line where one is
// to blame), never a crash. The entry points take a path or bytes, so a fuzzer can call them.
namespace ExchangeFileReader {

// Larger than any real export; a file beyond it is refused unread.
inline constexpr qint64 kLargestFileBytes = 256LL * 1024 * 1024;

// What the fields of a record hold: none at all, only empty ones, or a character in one.
enum class RecordFields { None, AllEmpty, SomeFilled };

enum ImportType { kContainerFile = 0, kManifestFile = 1, kDecayFile = 2, kOtherFile = 3 };

// The lines of a file kept as its bytes and where every 64th line starts, each line found and
// decoded only when it is read: a file of millions of short or empty lines would otherwise cost
// a text object, or at least a position, per line, many times the file's own size. Reading on
// in order costs nothing to find the next line; the object remembers where it last read, so
// it serves one thread at a time. Windows-1252 text; lines end in CR LF, LF or CR.
class FileLines
{
public:
    FileLines() = default;
    // `source` names the file in the error for bytes beyond kLargestFileBytes.
    static FileLines FromBytes(const QByteArray& bytes, const QString& source = QString());

    int count() const { return m_count; }
    // Line i, counted from 0.
    QString at(int i) const;
    // At most the first `bytes` bytes of line i, decoded.
    QString head(int i, qsizetype bytes) const;
    // The length of line i in bytes, without its line end, found without decoding it.
    qsizetype byteLength(int i) const;
    // Whether line i starts a record or a block marker (ExchangeText::StartsRecordOrMarker).
    bool startsRecordOrMarker(int i) const;
    // Lines first to last joined by CR LF.
    QString joined(int first, int last) const;
    // What the fields of lines first to last hold, read as one record, without decoding them.
    RecordFields recordFields(int first, int last) const;
    // The first n lines, or all when the file has fewer.
    QStringList first(int n) const;
    QStringList all() const { return first(count()); }

private:
    static constexpr int kLinesPerMark = 64;

    qsizetype startOf(int i) const;
    // Where the line starting at `start` ends, before its line end.
    qsizetype endAt(qsizetype start) const;
    QString decoded(qsizetype from, qsizetype to) const;

    QByteArray m_bytes;
    int m_count = 0;
    QList<qint32> m_marks;   // where lines 0, 64, 128... start; positions fit in a file read
    mutable int m_lastLine = -1;
    mutable qsizetype m_lastStart = 0;
};

// The lines of a file: a name ending in "zip" (any case) is an archive that must hold exactly
// one entry, extracted by its bare name into a private temporary folder that is removed
// afterwards; any other name is the text file itself.
FileLines ReadFileLines(const QString& path);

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
    // Field k (from 0): a record's unescaped, a block's value as it stands.
    QString field(int k) const;
    QStringList fields() const;
    // What the record's fields hold.
    RecordFields heldFields() const;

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
// A block still open at the end, a record without a single field, or one whose fields are all
// empty (no writer makes either; an L record alone may be, a Form 542 manifest reference added
// and left blank) raises, naming the file and the line. Each item is handed to `take` as it is
// read, and none is kept. With ItemTexts::FirstLines the texts over many lines are not joined: a D
// record's item holds its first line alone, a block's no value, and the file is refused as
// with the whole texts.
enum class ItemTexts { Whole, FirstLines };
void ForEachItem(const FileLines& lines, int firstLine, const QString& source, const std::function<void(const Item&)>& take,
                 ItemTexts texts = ItemTexts::Whole);
// All of them in a list.
QList<Item> ReadItems(const FileLines& lines, int firstLine, const QString& source);

} // namespace ExchangeFileReader
