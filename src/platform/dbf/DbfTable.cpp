/*
 * Reads a FoxPro table and its memo file whole into memory and hands out the records one by one as
 * lists of values. The constructor does the structural checks in order: header, field descriptors,
 * record bytes, then the memo file, which is opened only if a memo field was found. After that
 * next() walks forward through the records, skips deleted ones and converts each cell by its field
 * type. Memo cells lead on into the memo file, where block numbers and lengths are checked when a
 * record uses them. Damage found on the way is thrown as a VsError naming the table.
 */
#include "platform/dbf/DbfTable.h"

#include "platform/dbf/DosCodePages.h"
#include "platform/error/VsError.h"
#include "platform/file/FileNames.h"
#include "platform/text/Cp1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr char kHeaderEnd = 0x0D;
constexpr char kDeletedMark = '*';
constexpr int kMemoHeaderSize = 512;
constexpr int kMemoBlockHeaderSize = 8;   // block type and text length

const QString kSource = QStringLiteral("FoxPro table reader");

QString tableFileName(const QString& tableName)
{
    return tableName + QStringLiteral(".DBF");
}

QString memoFileName(const QString& tableName)
{
    return tableName + QStringLiteral(".FPT");
}

// Starts at the last byte, which weighs most: the bytes 61 01 (hex) give 0x0161, or 353. The
// caller has to make sure that offset + size lies within the bytes.
quint32 littleEndian(const QByteArray& bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

// The memo file stores its numbers the other way round from the table, highest byte first: 00 40
// (hex) gives 64.
quint32 bigEndian(const QByteArray& bytes, qint64 offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VsError(VsErrorNumber::FileNotFound, QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString()),
                      kSource);
    return file.readAll();
}

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

bool isReadType(char type)
{
    return QByteArrayView("CNFDLM").contains(type);
}

// Fields of these types yield no value, but their width still counts towards the offsets of the
// fields after them.
bool isSkippedType(char type)
{
    return type == 'G' || type == 'P';
}

// Only trailing spaces and zero bytes go; leading spaces stay, as they belong to character text.
QByteArray withoutPadding(const char* cell, int width)
{
    int end = width;
    while (end > 0 && (cell[end - 1] == ' ' || cell[end - 1] == '\0'))
        --end;
    return QByteArray(cell, end);
}

// Text without a point or exponent becomes a whole number, so "12" gives a whole 12 and "12.0" a
// double. Digits too many for 64 bits fall through to the double and may lose precision. Blank
// cells, cells filled with asterisks, and "nan" or "inf" give null.
Value numberValue(const QByteArray& text)
{
    const QByteArray trimmed = text.trimmed();
    bool ok = false;
    if (!trimmed.contains('.') && !trimmed.contains('e') && !trimmed.contains('E')) {
        const qint64 whole = trimmed.toLongLong(&ok);
        if (ok)
            return Value(whole);
    }
    const double number = trimmed.toDouble(&ok);
    return ok && std::isfinite(number) ? Value(number) : Value::null();
}

// A blank cell and an impossible day such as 20230230 both give null rather than an error.
Value dateValue(const QByteArray& text)
{
    const QDate date = QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd"));
    return date.isValid() ? Value(date) : Value::null();
}

Value logicalValue(char mark)
{
    switch (mark) {
    case 'T': case 't': case 'Y': case 'y': return Value(true);
    case 'F': case 'f': case 'N': case 'n': return Value(false);
    default: return Value::null();
    }
}

} // namespace

struct DbfTable::Header {
    qint64 recordCount = 0;
    int headerLength = 0;
    int recordLength = 0;
    bool hasMemoVersion = false;
};

// Works out the size from the table's opening bytes alone: with a 97-byte header and 3 records of
// 20 bytes it is 97 + 60 + 1 = 158. The extra byte leaves room for an end-of-file mark. The
// opening must hold at least kTableSizeBytes bytes.
qint64 DbfTable::LargestTableSize(QByteArrayView opening)
{
    const QByteArray header = opening.first(kTableSizeBytes).toByteArray();
    return qint64(littleEndian(header, 8, 2)) + qint64(littleEndian(header, 4, 4)) * littleEndian(header, 10, 2) + 1;
}

// Multiplies the block count in the first four bytes by the block size in bytes 6 and 7, so 10
// blocks of 64 bytes give 640. The opening must hold at least kMemoSizeBytes bytes.
qint64 DbfTable::LargestMemoSize(QByteArrayView opening)
{
    const QByteArray header = opening.first(kMemoSizeBytes).toByteArray();
    return qint64(bigEndian(header, 0, 4)) * bigEndian(header, 6, 2);
}

QStringList DbfTable::FileNames(const QString& tableName)
{
    return {tableFileName(tableName), memoFileName(tableName)};
}

DbfTable::DbfTable(const QString& folder, const QString& tableName)
{
    const QString dbfName = tableFileName(tableName);
    m_path = FindFileNoCase(folder, dbfName);
    if (m_path.isEmpty())
        throw VsError(VsErrorNumber::FileNotFound,
                      QStringLiteral("The FoxPro table %1 was not found.").arg(QDir(folder).filePath(dbfName)), kSource);
    m_table = readWhole(m_path);
    const Header header = readHeader();
    m_headerLength = header.headerLength;
    m_recordLength = header.recordLength;
    m_recordCount = header.recordCount;
    readFields(header);
    // next() points into m_table without testing each record, so this check has to come before any
    // record is read. Bytes beyond the last record are allowed.
    if (m_headerLength + m_recordCount * m_recordLength > m_table.size())
        raiseDamaged(QStringLiteral("it holds fewer record bytes than its %1 records need").arg(m_recordCount));
    openMemoFile(folder, tableName);
}

// Always throws, so the checks that call it need no return after it. The message uses m_path,
// which the constructor sets before the first check.
void DbfTable::raiseDamaged(const QString& fault) const
{
    throw VsError(kDamagedTableError, QStringLiteral("The FoxPro table %1 is damaged: %2.").arg(m_path, fault), kSource);
}

// The size is tested before any byte is read. The version byte only admits or refuses the table;
// whether a memo file is needed follows from the field list.
DbfTable::Header DbfTable::readHeader() const
{
    if (m_table.size() < kHeaderSize)
        raiseDamaged(QStringLiteral("its header is truncated"));
    const auto version = static_cast<unsigned char>(m_table.at(0));
    if (version != 0x03 && version != 0xF5)
        raiseDamaged(QStringLiteral("its version byte 0x%1 is not one of FoxPro 2.6").arg(version, 2, 16, QLatin1Char('0')));
    Header header;
    header.recordCount = littleEndian(m_table, 4, 4);
    header.headerLength = int(littleEndian(m_table, 8, 2));
    header.recordLength = int(littleEndian(m_table, 10, 2));
    if (header.headerLength > m_table.size())
        raiseDamaged(QStringLiteral("its header is truncated"));
    return header;
}

// Fills m_fields and m_offsets in step, one entry in each for every field that yields a value.
// Widths of 10 and 5 give the offsets 1 and 11 and need a record length of 16.
void DbfTable::readFields(const Header& header)
{
    const auto codePage = static_cast<unsigned char>(m_table.at(29));
    if (codePage > 0x03)
        raiseDamaged(QStringLiteral("its code-page mark 0x%1 is not known").arg(codePage, 2, 16, QLatin1Char('0')));
    m_codePage = codePage;

    QSet<QString> names;
    int offset = 1;   // after the deletion mark
    for (int at = kHeaderSize;; at += kDescriptorSize) {
        if (at >= m_table.size())
            raiseDamaged(QStringLiteral("its header is truncated"));
        if (m_table.at(at) == kHeaderEnd)
            break;
        // The header length is already known to fit the file, so a descriptor that passes can be
        // read whole. With a length of 97, descriptors at 32 and 64 fit and the end mark is due at
        // 96; any other byte there is refused, as 96 + 32 exceeds 97.
        if (at + kDescriptorSize > header.headerLength)
            raiseDamaged(QStringLiteral("its header has no end mark"));
        const QByteArray rawName = m_table.mid(at, 11);
        Field field;
        field.name = QString::fromLatin1(rawName.left(rawName.indexOf('\0') < 0 ? 11 : rawName.indexOf('\0')));
        field.type = m_table.at(at + 11);
        field.width = static_cast<unsigned char>(m_table.at(at + 16));
        if (!isPlainName(field.name))
            raiseDamaged(QStringLiteral("the field name \"%1\" is not a plain name").arg(field.name));
        if (names.contains(field.name.toUpper()))
            raiseDamaged(QStringLiteral("the field name %1 appears twice").arg(field.name));
        // A logical field is read from its first byte, which at width 0 would belong to the next
        // field.
        if (field.width == 0)
            raiseDamaged(QStringLiteral("the field %1 is 0 bytes wide").arg(field.name));
        names.insert(field.name.toUpper());
        if (isReadType(field.type)) {
            m_fields.append(field);
            m_offsets.append(offset);
        } else if (!isSkippedType(field.type)) {
            raiseDamaged(QStringLiteral("the field %1 has the unknown type '%2'").arg(field.name, QChar::fromLatin1(field.type)));
        }
        // Skipped fields move the offset too; otherwise the fields after them would be read from
        // the wrong bytes.
        offset += field.width;
    }
    // Together with the size check in the constructor, this keeps each cell inside its record.
    if (header.recordLength != offset)
        raiseDamaged(QStringLiteral("its records are %1 bytes long, not 1 plus the field widths (%2)")
                         .arg(header.recordLength)
                         .arg(offset));
}

// A table without memo fields ignores a memo file lying beside it. A block size of 0 is not
// refused here but in memoValue, once a record names a block.
void DbfTable::openMemoFile(const QString& folder, const QString& tableName)
{
    const auto memoField = std::find_if(m_fields.cbegin(), m_fields.cend(), [](const Field& f) { return f.type == 'M'; });
    if (memoField == m_fields.cend())
        return;
    m_memoPath = FindFileNoCase(folder, memoFileName(tableName));
    if (m_memoPath.isEmpty())
        raiseDamaged(QStringLiteral("the memo field %1 has no memo file %2").arg(memoField->name, memoFileName(tableName)));
    m_memo = readWhole(m_memoPath);
    if (m_memo.size() < kMemoHeaderSize)
        raiseDamaged(QStringLiteral("the header of its memo file %1 is truncated").arg(m_memoPath));
    m_memoBlockSize = int(bigEndian(m_memo, 6, 2));
}

// The marks 0x00 and 0x03 both end in the default branch, as readFields lets nothing above 0x03
// through.
QString DbfTable::decodeText(const QByteArray& bytes) const
{
    switch (m_codePage) {
    case 0x01: return DosCodePages::decode437(bytes);
    case 0x02: return DosCodePages::decode850(bytes);
    default: return Cp1252::decode(bytes);
    }
}

bool DbfTable::next(QList<Value>& values)
{
    while (m_nextRecord < m_recordCount) {
        const char* record = m_table.constData() + m_headerLength + m_nextRecord * m_recordLength;
        // Deleted records are counted as well: if the second of three is deleted, the numbers
        // handed on are 1 and 3. The position moves on before the cells are converted, so a record
        // that throws is not read again.
        const qint64 recordNumber = ++m_nextRecord;
        if (record[0] == kDeletedMark)
            continue;
        values.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            values[i] = fieldValue(m_fields.at(i), record + m_offsets.at(i), recordNumber);
        return true;
    }
    return false;
}

Value DbfTable::fieldValue(const Field& field, const char* cell, qint64 recordNumber)
{
    const QByteArray text = withoutPadding(cell, field.width);
    switch (field.type) {
    case 'C': return text.isEmpty() ? Value::null() : Value(decodeText(text));
    case 'N': case 'F': return numberValue(text);
    case 'D': return dateValue(text);
    // Uses the raw cell, because the stripped text of a blank cell has no first byte.
    case 'L': return logicalValue(cell[0]);
    default: return memoValue(field, text, recordNumber);
    }
}

Value DbfTable::memoValue(const Field& field, const QByteArray& blockText, qint64 recordNumber)
{
    const QByteArray trimmed = blockText.trimmed();
    if (trimmed.isEmpty())
        return Value::null();
    bool ok = false;
    const qint64 block = trimmed.toLongLong(&ok);
    if (!ok || block < 0)
        raiseDamaged(QStringLiteral("the memo block number \"%1\" of the field %2 is not a number")
                         .arg(QString::fromLatin1(trimmed), field.name));
    if (block == 0)
        return Value::null();
    // The number is held against the file's size before it is multiplied: one of many digits
    // would overflow the offset, and a wrapped offset could land on another record's memo.
    const bool offsetFits = m_memoBlockSize > 0 && block <= m_memo.size() / m_memoBlockSize;
    // An offset that does not fit becomes 0, which the next check refuses as lying inside the memo
    // header. With 64-byte blocks, block 8 starts at 512 and is the first accepted; block 7 would
    // start at 448.
    const qint64 start = offsetFits ? block * m_memoBlockSize : 0;
    if (start < kMemoHeaderSize || start + kMemoBlockHeaderSize > m_memo.size())
        raiseDamaged(QStringLiteral("the memo block %1 of the field %2 lies outside its memo file").arg(block).arg(field.name));
    // The length is held in 64 bits, so adding it to the start cannot wrap in the check below.
    const qint64 length = bigEndian(m_memo, start + 4, 4);
    if (start + kMemoBlockHeaderSize + length > m_memo.size())
        raiseDamaged(QStringLiteral("the memo in block %1 of the field %2 runs past the end of its memo file").arg(block).arg(field.name));
    // An empty memo gives null like a blank character cell, and it is not kept, so it takes no
    // part in the overlap check.
    if (length == 0)
        return Value::null();
    // Any number of records may name one block: its text is decoded once. FoxPro gives each
    // memo a run of blocks of its own, so memos never overlap; those that do are refused, as
    // their texts together could be many times the file. The texts kept hold at most its bytes.
    auto decoded = m_decodedMemos.find(start);
    if (decoded == m_decodedMemos.end()) {
        const qint64 end = start + kMemoBlockHeaderSize + length;
        // The check has to precede the insertion, since overlappedMemoBlock relies on the kept
        // memos being apart from each other.
        if (const std::optional<qint64> overlapped = overlappedMemoBlock(start, end))
            raiseDamaged(QStringLiteral("the memo in block %1 of the field %2 in record %3 overlaps the memo in block %4")
                             .arg(block)
                             .arg(field.name)
                             .arg(recordNumber)
                             .arg(*overlapped));
        const Value text(decodeText(m_memo.mid(start + kMemoBlockHeaderSize, length)));
        decoded = m_decodedMemos.emplace(start, DecodedMemo{end, text}).first;
    }
    return decoded->second.text;
}

// The block of a memo read so far that shares bytes with the memo from start to end, if any.
// The memos read so far do not overlap, so only the neighbours on either side can.
std::optional<qint64> DbfTable::overlappedMemoBlock(qint64 start, qint64 end) const
{
    // Ends are exclusive, so memos that merely touch do not overlap. With 512 to 600 and 704 to
    // 800 kept, a memo from 576 to 640 stops short of 704 but starts before 600, so 512 / 64 =
    // block 8 is returned.
    const auto after = m_decodedMemos.lower_bound(start);
    if (after != m_decodedMemos.end() && after->first < end)
        return after->first / m_memoBlockSize;
    if (after != m_decodedMemos.begin() && std::prev(after)->second.end > start)
        return std::prev(after)->first / m_memoBlockSize;
    return std::nullopt;
}
