#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes FoxPro 2.6 tables for fixtures: a .DBF file and, when a field is a memo, its .FPT
// file with 64-byte blocks. Cells are given as FoxPro stores them (text in the table's code
// page, numbers as digits, dates as YYYYMMDD, logicals as one letter); the writer pads them to
// their field's width (numbers to the right) and puts memo texts into the memo file.
class DbfWriter
{
public:
    struct Field {
        QString name;
        char type = 'C';
        int width = 10;
        int decimals = 0;
    };

    explicit DbfWriter(QList<Field> fields);

    // 0x03 without a memo field, 0xF5 with one, unless set.
    DbfWriter& setVersion(quint8 version);
    DbfWriter& setCodePage(quint8 mark);
    // One record; missing cells at the end are blank.
    DbfWriter& addRecord(const QList<QByteArray>& cells, bool deleted = false);

    QByteArray dbf() const;
    QByteArray fpt() const;   // empty without a memo field
    // Writes <tableName>.DBF (and <tableName>.FPT) into the folder.
    void write(const QString& folder, const QString& tableName) const;

    static constexpr int kMemoBlockSize = 64;

private:
    QList<Field> m_fields;
    quint8 m_version = 0;
    quint8 m_codePage = 0x03;
    QByteArray m_records;
    int m_recordCount = 0;
    QByteArray m_memo;
};
