// Reading FoxPro 2.6 tables.
#include "platform/dbf/DbfTable.h"
#include "platform/error/VsError.h"

#include "support/DbfWriter.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Returns void because ASSERT_TRUE needs that. A failed open leaves just this helper, and the
// calling test goes on. An existing file is overwritten, and the bytes are flushed when the QFile
// closes at the end of the scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Calls next until it returns false and appends a copy of the row each time, so one values list
// serves every record. A VsError raised by next passes through to the caller, and the rows
// gathered so far are lost.
QList<QList<Value>> readAll(DbfTable& table)
{
    QList<QList<Value>> rows;
    QList<Value> values;
    while (table.next(values))
        rows.append(values);
    return rows;
}

// Opens and reads in one call, so a fault found by the constructor and one found while reading a
// record reach the caller the same way.
QList<QList<Value>> readAll(const QString& folder, const QString& name)
{
    DbfTable table(folder, name);
    return readAll(table);
}

struct CellCase {
    char type;
    int width;
    int decimals;
    QByteArray cell;
    Value expected;
};

TEST(DbfTable, ReadsEachFieldTypeWithItsBlankAndUnreadableValues)
{
    const Value null = Value::null();
    // Blank and unreadable cells both give null, not an error: "4 2" has a blank between its
    // digits, and 19981332 names month 13. Leading blanks of a text stay, while a text of blanks
    // alone is null.
    const QList<CellCase> cases{
        {'C', 10, 0, "ABC", QStringLiteral("ABC")},
        {'C', 10, 0, "  lead", QStringLiteral("  lead")},
        {'C', 10, 0, "", null},
        {'C', 10, 0, "     ", null},
        {'N', 5, 0, "42", Value(42)},
        {'N', 5, 0, "-7", Value(-7)},
        {'N', 8, 2, "12.50", Value(12.5)},
        {'N', 8, 2, "-0.25", Value(-0.25)},
        {'N', 5, 0, "", null},
        {'N', 5, 0, "*****", null},
        {'N', 5, 0, "4 2", null},
        {'F', 12, 0, "1.5E+03", Value(1500.0)},
        {'D', 8, 0, "19981231", Value(QDate(1998, 12, 31))},
        {'D', 8, 0, "", null},
        {'D', 8, 0, "19981332", null},
        {'L', 1, 0, "T", Value(true)},
        {'L', 1, 0, "y", Value(true)},
        {'L', 1, 0, "f", Value(false)},
        {'L', 1, 0, "N", Value(false)},
        {'L', 1, 0, "?", null},
        {'L', 1, 0, "", null},
        {'M', 10, 0, "first\r\nsecond", QStringLiteral("first\r\nsecond")},
        {'M', 10, 0, "", null},
    };
    for (const CellCase& c : cases) {
        // A std::string is built from the type first, because adding a literal to a plain char
        // would move a pointer instead of joining text.
        SCOPED_TRACE(std::string(1, c.type) + " '" + c.cell.toStdString() + "'");
        QTemporaryDir folder;
        DbfWriter({{"VALUE", c.type, c.width, c.decimals}}).addRecord({c.cell}).write(folder.path(), QStringLiteral("T"));
        const auto rows = readAll(folder.path(), QStringLiteral("T"));
        // Stops the test before at(0) could index an empty list.
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.at(0).at(0), c.expected);
    }
}

TEST(DbfTable, SkipsDeletedRecordsAndGeneralFieldsAndReadsMemoBlockZeroAsNull)
{
    QTemporaryDir folder;
    // PICTURE takes 10 bytes of each record though the table does not list it, so NOTE and WEIGHT
    // read correctly only if its width is still stepped over.
    DbfWriter writer({{"SYS_ID", 'C', 6}, {"PICTURE", 'G', 10}, {"NOTE", 'M', 10}, {"WEIGHT", 'N', 6, 1}});
    writer.addRecord({"S1", "", "kept", "1.5"})
        .addRecord({"S2", "", "gone", "2.5"}, true)
        .addRecord({"S3", "", "", "3.5"});
    QByteArray dbf = writer.dbf();
    // The third record's memo field holds block 0 instead of blanks.
    const int recordLength = 1 + 6 + 10 + 10 + 6;
    // 32 header bytes, four 32-byte field entries and the end mark put the first record at 161.
    // Two records of 33 bytes further on, the third begins at 227, and its NOTE cell, after the
    // deletion flag, SYS_ID and PICTURE, at 244.
    const int third = 32 + 4 * 32 + 1 + 2 * recordLength;
    dbf.replace(third + 1 + 6 + 10, 10, "         0");
    writeFile(QDir(folder.path()).filePath(QStringLiteral("containr.dbf")), dbf);
    // The names on disk differ in case from each other and from the CONTAINR asked for below, so
    // both files must be found whatever their case.
    writeFile(QDir(folder.path()).filePath(QStringLiteral("Containr.Fpt")), writer.fpt());

    DbfTable table(folder.path(), QStringLiteral("CONTAINR"));
    QStringList names;
    for (const DbfTable::Field& field : table.fields())
        names << field.name;
    EXPECT_EQ(names, (QStringList{"SYS_ID", "NOTE", "WEIGHT"}));
    const QList<QList<Value>> expected{{QStringLiteral("S1"), QStringLiteral("kept"), Value(1.5)},
                                       {QStringLiteral("S3"), Value::null(), Value(3.5)}};
    EXPECT_EQ(readAll(table), expected);
}

// Records may name one memo block between others: each reads the text of the block it names.
// The first text fills its block to the last byte, so the second memo begins where it ends.
TEST(DbfTable, RecordsNamingOneMemoBlockEachReadItsText)
{
    QTemporaryDir folder;
    // The 8 bytes left free are for the memo's own header, so header and text together make
    // exactly one block.
    const QByteArray first(DbfWriter::kMemoBlockSize - 8, 'f');
    DbfWriter writer({{"NOTE", 'M', 10}});
    writer.addRecord({first}).addRecord({"second"}).addRecord({""}).addRecord({""});
    QByteArray dbf = writer.dbf();
    // The records begin at 65, and each is 11 bytes: the deletion flag and the 10-byte memo cell.
    // The + 1 in the offsets below steps over that flag.
    const int records = 32 + 32 + 1;
    const QByteArray firstCell = dbf.mid(records + 1, 10);
    const QByteArray secondCell = dbf.mid(records + 11 + 1, 10);
    // Records three and four take over the block numbers of one and two, so the blocks are read as
    // first, second, first, second, and the reader must go back to one it has already passed.
    dbf.replace(records + 2 * 11 + 1, 10, firstCell);
    dbf.replace(records + 3 * 11 + 1, 10, secondCell);
    writeFile(QDir(folder.path()).filePath(QStringLiteral("T.DBF")), dbf);
    writeFile(QDir(folder.path()).filePath(QStringLiteral("T.FPT")), writer.fpt());

    const QList<QList<Value>> expected{{QString::fromLatin1(first)}, {QStringLiteral("second")},
                                       {QString::fromLatin1(first)}, {QStringLiteral("second")}};
    EXPECT_EQ(readAll(folder.path(), QStringLiteral("T")), expected);
}

TEST(DbfTable, DecodesTextByTheCodePageMark)
{
    // The bytes E9 9B stand for different characters in each of the three code pages, so decoding
    // by the wrong one shows in the result.
    const QList<std::pair<quint8, QString>> cases{
        {0x00, QStringLiteral(u"\u00E9\u203A")},   // none: Windows-1252
        {0x03, QStringLiteral(u"\u00E9\u203A")},
        {0x01, QStringLiteral(u"\u0398\u00A2")},   // DOS 437
        {0x02, QStringLiteral(u"\u00DA\u00F8")},   // DOS 850
    };
    for (const auto& [mark, expected] : cases) {
        SCOPED_TRACE(int(mark));
        QTemporaryDir folder;
        DbfWriter({{"NAME", 'C', 4}, {"NOTE", 'M', 10}})
            .setCodePage(mark)
            .addRecord({"\xE9\x9B", "\xE9\x9B"})
            .write(folder.path(), QStringLiteral("T"));
        const auto rows = readAll(folder.path(), QStringLiteral("T"));
        ASSERT_EQ(rows.size(), 1);
        // The mark is stored in the table file, yet it must govern the text of the memo file too,
        // so both values are compared.
        EXPECT_EQ(rows.at(0), (QList<Value>{expected, expected}));
    }
}

TEST(DbfTable, MissingTableNamesItsFile)
{
    QTemporaryDir folder;
    try {
        // The constructor itself must raise, before any record is asked for.
        DbfTable table(folder.path(), QStringLiteral("F542MAN"));
        FAIL() << "a missing table was opened";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::FileNotFound);
        EXPECT_TRUE(error.description().contains(QDir(folder.path()).filePath(QStringLiteral("F542MAN.DBF"))));
    }
}

// A good table with a memo field and two records, changed by each case into a malformed one.
struct MalformedCase {
    const char* what;
    // Edits both file images in memory before they are written. Emptying fpt means that no memo
    // file is written at all.
    std::function<void(QByteArray& dbf, QByteArray& fpt)> damage;
    QString fault;
};

TEST(DbfTable, MalformedTablesRaiseNamingFileAndFault)
{
    // Two fields make a 97-byte header, and a record is 19 bytes: the flag, 8 for NAME and 10 for
    // NOTE. The NOTE cells therefore begin at 106 and 125.
    const int headerLength = 32 + 2 * 32 + 1;
    const int firstMemoCell = headerLength + 1 + 8;
    const int secondMemoCell = firstMemoCell + 19;
    // A memo "later" added in block 9, and the memo of block 8 made to run over it to the end
    // of the file (120 bytes); the two records name the blocks given.
    const auto overlappingMemos = [&](const QByteArray& firstBlock, const QByteArray& secondBlock) {
        // Captures by copy, because the block numbers passed in are temporaries that are gone by
        // the time a case runs its damage.
        return [=](QByteArray& dbf, QByteArray& fpt) {
            // An 8-byte memo header, its last four bytes giving the length 5 with the high byte
            // first, and 56 bytes of padded text fill one 64-byte block.
            fpt += QByteArray::fromHex("0000000100000005") + QByteArray("later").leftJustified(56, '\0');
            // Block 8 begins at 8 * 64 = 512 and holds its length at 516. With 0x78 = 120 the memo
            // ends at 512 + 8 + 120 = 640, well past 576, where block 9 begins.
            fpt.replace(512 + 4, 4, QByteArray::fromHex("00000078"));
            dbf.replace(firstMemoCell, 10, firstBlock.rightJustified(10));
            dbf.replace(secondMemoCell, 10, secondBlock.rightJustified(10));
        };
    };
    // Each case breaks one rule and leaves the rest of the table valid, so the fault named is the
    // one meant. The memo length case, for example, turns 6 into 0x1006 = 4102, and block 2 would
    // begin at 128, inside the 512-byte memo header.
    const QList<MalformedCase> cases{
        {"header cut short", [](QByteArray& dbf, QByteArray&) { dbf.truncate(20); }, "its header is truncated"},
        {"file ends inside the field list", [](QByteArray& dbf, QByteArray&) { dbf.truncate(50); }, "its header is truncated"},
        {"no end mark", [&](QByteArray& dbf, QByteArray&) { dbf[headerLength - 1] = ' '; }, "its header has no end mark"},
        {"unknown version", [](QByteArray& dbf, QByteArray&) { dbf[0] = char(0x30); }, "its version byte 0x30 is not one of FoxPro 2.6"},
        {"unknown code page", [](QByteArray& dbf, QByteArray&) { dbf[29] = char(0x64); }, "its code-page mark 0x64 is not known"},
        {"record length", [](QByteArray& dbf, QByteArray&) { dbf[10] = char(30); },
         "its records are 30 bytes long, not 1 plus the field widths (19)"},
        {"records cut short", [&](QByteArray& dbf, QByteArray&) { dbf.truncate(headerLength + 19 + 5); },
         "it holds fewer record bytes than its 2 records need"},
        {"field name with signs", [](QByteArray& dbf, QByteArray&) { dbf.replace(32, 4, "A\"-B"); },
         "the field name \"A\"-B\" is not a plain name"},
        {"field name twice", [](QByteArray& dbf, QByteArray&) { dbf.replace(64, 4, "name"); }, "the field name name appears twice"},
        {"unknown field type", [](QByteArray& dbf, QByteArray&) { dbf[32 + 11] = 'X'; }, "the field NAME has the unknown type 'X'"},
        {"field of width 0", [](QByteArray& dbf, QByteArray&) { dbf[32 + 16] = 0; }, "the field NAME is 0 bytes wide"},
        {"memo file missing", [](QByteArray&, QByteArray& fpt) { fpt.clear(); }, "the memo field NOTE has no memo file T.FPT"},
        {"memo header cut short", [](QByteArray&, QByteArray& fpt) { fpt.truncate(100); }, "the header of its memo file"},
        {"memo block past the end", [&](QByteArray& dbf, QByteArray&) { dbf.replace(firstMemoCell, 10, "        99"); },
         "the memo block 99 of the field NOTE lies outside its memo file"},
        {"memo block in the header", [&](QByteArray& dbf, QByteArray&) { dbf.replace(firstMemoCell, 10, "         2"); },
         "the memo block 2 of the field NOTE lies outside its memo file"},
        {"memo block number not a number", [&](QByteArray& dbf, QByteArray&) { dbf.replace(firstMemoCell, 10, "       x12"); },
         "the memo block number \"x12\" of the field NOTE is not a number"},
        {"memo length past the end", [](QByteArray&, QByteArray& fpt) { fpt[512 + 6] = char(0x10); },
         "the memo in block 8 of the field NOTE runs past the end of its memo file"},
        {"memo beginning inside the memo read before it", overlappingMemos("8", "9"),
         "the memo in block 9 of the field NOTE in record 2 overlaps the memo in block 8"},
        {"memo running over the memo read before it", overlappingMemos("9", "8"),
         "the memo in block 8 of the field NOTE in record 2 overlaps the memo in block 9"},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.what);
        DbfWriter writer({{"NAME", 'C', 8}, {"NOTE", 'M', 10}});
        // The second record's memo is blank, so block 8 is the one memo in use unless a case adds
        // another.
        writer.addRecord({"first", "a memo"}).addRecord({"second", ""});
        QByteArray dbf = writer.dbf();
        QByteArray fpt = writer.fpt();
        c.damage(dbf, fpt);
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("T.DBF"));
        writeFile(path, dbf);
        if (!fpt.isEmpty())
            writeFile(QDir(folder.path()).filePath(QStringLiteral("T.FPT")), fpt);
        try {
            // Reads to the end, since some faults lie in a memo that only the second record names.
            readAll(folder.path(), QStringLiteral("T"));
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "the table was read";
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), DbfTable::kDamagedTableError);
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("The FoxPro table %1 is damaged: ").arg(path)))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(c.fault)) << error.description().toStdString();
        }
    }
}

// 1152921504606846984 * 64 is 2^66 + 512: wrapped to 64 bits, the offset of block 8, the first
// record's memo.
TEST(DbfTable, AMemoBlockNumberWhoseOffsetWouldWrapLiesOutsideTheMemoFile)
{
    // The memo field is 20 wide instead of 10 to hold the 19-digit block number and a leading
    // blank.
    DbfWriter writer({{"NAME", 'C', 8}, {"NOTE", 'M', 20}});
    writer.addRecord({"first", "a memo"}).addRecord({"second", ""});
    QByteArray dbf = writer.dbf();
    // The header's 97 bytes, the first record's 29, then the flag and NAME of the second put this
    // cell at 135.
    const int secondMemoCell = 32 + 2 * 32 + 1 + (1 + 8 + 20) + 1 + 8;
    dbf.replace(secondMemoCell, 20, " 1152921504606846984");
    QTemporaryDir folder;
    writeFile(QDir(folder.path()).filePath(QStringLiteral("T.DBF")), dbf);
    writeFile(QDir(folder.path()).filePath(QStringLiteral("T.FPT")), writer.fpt());

    DbfTable table(folder.path(), QStringLiteral("T"));
    QList<Value> values;
    // The first record must read normally even though the second is malformed: a bad block number
    // is reported when its record is reached.
    ASSERT_TRUE(table.next(values));
    EXPECT_EQ(values.at(1), Value(QStringLiteral("a memo")));
    try {
        // A wrapped offset would be 512, where a readable memo lies, so the record would quietly
        // return "a memo" instead of raising.
        table.next(values);
        ADD_FAILURE() << "the second record was read";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(
            QStringLiteral("the memo block 1152921504606846984 of the field NOTE lies outside its memo file")))
            << error.description().toStdString();
    }
}

} // namespace
