#pragma once

#include "platform/value/Value.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

// A FoxPro 2.6 table: a .DBF file (version 0x03, or 0xF5 with its .FPT memo file), read whole
// when it is opened. Fields of the types C, N, F, D, L and M are read; G and P are passed over.
// Deleted records are skipped. Text is decoded by the table's code-page mark (none or 0x03:
// Windows-1252; 0x01: DOS 437; 0x02: DOS 850).
//
// Values: a character field without its padding, Null when blank; a number (Long when it has
// no fraction) or Null when blank or unreadable; a date, Null when blank or no date; a logical
// field true for T or Y, false for F or N, otherwise Null; a memo's text, Null for block 0, a
// blank block number or a memo without text.
//
// A malformed table raises VsError kDamagedTableError naming the file and the fault; memos that
// overlap one another are such a fault. Field names are plain identifiers, so callers may use
// them as column names.
class DbfTable
{
public:
    static constexpr long kDamagedTableError = 3049;

    struct Field {
        QString name;
        char type = 'C';
        int width = 0;
    };

    // Opens <tableName>.DBF of the folder, and its memo file, found without regard to case.
    // Raises VsError (file not found) when the table is missing.
    DbfTable(const QString& folder, const QString& tableName);

    // The files that opening a table may read: the table and its memo file, as spelt here.
    static QStringList FileNames(const QString& tableName);

    // The most bytes a table file holds by its first kTableSizeBytes: its header, its records
    // and the end-of-file mark; and a memo file by its first kMemoSizeBytes: up to its next
    // free block. Read more, a file holds bytes that no record or memo reaches.
    static constexpr qsizetype kTableSizeBytes = 12;
    static qint64 LargestTableSize(QByteArrayView opening);
    static constexpr qsizetype kMemoSizeBytes = 8;
    static qint64 LargestMemoSize(QByteArrayView opening);

    const QString& path() const { return m_path; }
    // The fields that are read, in the order of the file.
    const QList<Field>& fields() const { return m_fields; }

    // Reads the next record that is not deleted into values, one per field; false after the last.
    bool next(QList<Value>& values);

private:
    struct Header;
    [[noreturn]] void raiseDamaged(const QString& fault) const;
    Header readHeader() const;
    void readFields(const Header& header);
    void openMemoFile(const QString& folder, const QString& tableName);
    QString decodeText(const QByteArray& bytes) const;
    Value fieldValue(const Field& field, const char* cell, qint64 recordNumber);
    Value memoValue(const Field& field, const QByteArray& blockText, qint64 recordNumber);
    std::optional<qint64> overlappedMemoBlock(qint64 start, qint64 end) const;

    QString m_path;
    QByteArray m_table;
    QString m_memoPath;
    QByteArray m_memo;
    int m_memoBlockSize = 0;
    struct DecodedMemo {
        qint64 end = 0;   // of its text in the memo file
        Value text;
    };
    // Each memo read so far, by the offset of its block.
    std::map<qint64, DecodedMemo> m_decodedMemos;
    QList<Field> m_fields;
    QList<int> m_offsets;   // of each read field within a record
    int m_headerLength = 0;
    int m_recordLength = 0;
    qint64 m_recordCount = 0;
    qint64 m_nextRecord = 0;
    int m_codePage = 0;
};
