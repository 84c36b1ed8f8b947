// Keys beyond the range the program holds: the conversion every key passes, a data database
// that holds one refused at its opening, and a new record whose key would lie beyond it refused
// with nothing written.
#include "core/Database.h"
#include "core/PreparedInsert.h"
#include "core/RecordKeys.h"
#include "core/Startup.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"

#include "support/CoreFixtures.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Both refusals end in this wording, the conversion's and the opening's, so the two tests below
// hold them to one and the same range.
const QString kNoKeyText = QStringLiteral("is no key: a key is a whole number from -2147483648 to 2147483647");

// One value and what the conversion makes of it. A text with a whole number converts too, though
// IsRecordKey does not count a text as a key.
struct KeyCase {
    const char* name;
    Value value;
    std::optional<qint32> key;   // nothing: refused with the overflow error
};

class RecordKeyOfAValue : public ::testing::TestWithParam<KeyCase>
{
};

// GoogleTest takes letters, digits and underscores in a case name, so each other character becomes
// an underscore: "2 to the 32 plus 1" turns into "2_to_the_32_plus_1". Two names in one suite must
// still differ after that, since duplicate names are refused. It is a template so that the three
// case types here can share it; a case type needs only a `name` member.
template <class Case>
std::string keyCaseName(const ::testing::TestParamInfo<Case>& info)
{
    return QString::fromLatin1(info.param.name).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_")).toStdString();
}

} // namespace

TEST_P(RecordKeyOfAValue, IsTheWholeNumberWithinRangeOrRefused)
{
    const KeyCase& param = GetParam();
    // The two calls differ on text: "12" converts to 12, yet IsRecordKey says false for it. On the
    // numbers here they agree, 7.0 included.
    EXPECT_EQ(IsRecordKey(param.value), param.key.has_value() && !param.value.isString());
    if (param.key) {
        EXPECT_EQ(RecordKey(param.value), *param.key);
        return;
    }
    try {
        RecordKey(param.value);
        // FAIL records the failure and returns, so a value wrongly taken ends the test here. An
        // exception of another type is not caught below and fails the test in GoogleTest itself.
        FAIL() << "taken as a key";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::Overflow);
        // The refused value is quoted as CStr writes it, for example "Overflow: 2147483648 is no
        // key: ..." with a full stop at the end.
        EXPECT_EQ(error.description(), QStringLiteral("Overflow: ") + CStr(param.value) + ' ' + kNoKeyText + '.');
    }
}

// The refused numbers include ones that a plain cut to 32 bits would turn into a believable key:
// 4294967297 is 2 to the 32 plus 1, and its low 32 bits are 1. 9007199254740993 is the first whole
// number above 2 to the 53 that a double cannot hold. The least key is written as -2147483647 - 1
// because 2147483648 does not fit a 32-bit int before the minus sign is applied.
INSTANTIATE_TEST_SUITE_P(
    Keys, RecordKeyOfAValue,
    ::testing::Values(KeyCase{"one", Value(1), 1}, KeyCase{"largest", Value(qint64(2147483647)), 2147483647},
                      KeyCase{"least", Value(qint64(-2147483648LL)), -2147483647 - 1}, KeyCase{"whole double", Value(7.0), 7},
                      KeyCase{"numeric text", Value("12"), 12},
                      KeyCase{"one past the largest", Value(qint64(2147483648LL)), std::nullopt},
                      KeyCase{"one below the least", Value(qint64(-2147483649LL)), std::nullopt},
                      KeyCase{"2 to the 32 plus 1", Value(qint64(4294967297LL)), std::nullopt},
                      KeyCase{"2 to the 63 less 1", Value(qint64(9223372036854775807LL)), std::nullopt},
                      KeyCase{"2 to the 53 plus 1", Value(qint64(9007199254740993LL)), std::nullopt},
                      KeyCase{"a half", Value(1.5), std::nullopt}, KeyCase{"a double beyond", Value(4294967297.0), std::nullopt}),
    keyCaseName<KeyCase>);

namespace {

// A data database whose rows another program changed, and the refusal its opening gives: the
// table and column, then the value; empty where the file opens.
struct HeldKeyCase {
    const char* name;
    QStringList statements;
    QString refusal;
};

// The three-argument arg() fills both places of %1 with the value in a single pass, so nothing
// inside a value is taken for a placeholder. For 1.5 in tblPackageNuclides.PackageKey it gives
// "The database holds 1.5 in tblPackageNuclides.PackageKey, and 1.5 is no key: ...".
QString keyRefusal(const QString& value, const QString& column)
{
    return QStringLiteral("The database holds %1 in %2, and %1 %3.").arg(value, column, kNoKeyText);
}

class OpeningADatabaseWithKeys : public ::testing::TestWithParam<HeldKeyCase>
{
protected:
    // The start takes the data database from the ini file, so the file must name the fixture's
    // database before RunStartup is called.
    void SetUp() override { CoreFixtures::writeIniNaming(folder.dataDbPath()); }
    // GoogleTest calls this before the members are destroyed, so the shutdown still has the folder
    // and the scripted dialogs. The options are a global and would otherwise carry over into the
    // next case.
    void TearDown() override
    {
        RunShutdown();
        objOptions.reset();
    }

    DataDbFixture folder;
    // Must stand before `install`, which is built from it and is destroyed first.
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

// Columns and values go into the statement as they are written, so a text brings its own quotes
// and a number reaches the engine as a literal, without passing the program's own key conversion.
// For ("tblPackageNuclides", "PackageKey", "1.5") it gives INSERT INTO tblPackageNuclides
// (PackageKey) VALUES (1.5).
QString rowBeyond(const char* table, const char* columns, const char* values)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), QLatin1String(columns), QLatin1String(values));
}

// 2 to the 32 plus 1: cut to 32 bits it would be 1, and so pass for the row that really has key 1.
const char* const kBeyond32Bits = "4294967297";

} // namespace

TEST_P(OpeningADatabaseWithKeys, RefusesAKeyBeyondTheRangeAndLeavesTheFileAsItWas)
{
    const HeldKeyCase& param = GetParam();
    const QString path = folder.dataDbPath();
    // The foreign rows go in before the bytes are read, so the comparison at the end measures what
    // the start did to the file and not this change.
    RunSqlAsAnotherProgram(path, param.statements);
    const QByteArray before = ReadFileBytes(path);
    int switches = 0;
    StartupSeams seams;
    // The seam counts the offer of another database but picks none, so a refused file leaves the
    // start without a database and it ends in NoValidDatabase.
    seams.switchDatabase = [&switches] { ++switches; };

    // An empty refusal marks a file that must open: the start runs and shows no message at all.
    if (param.refusal.isEmpty()) {
        EXPECT_EQ(RunStartup(seams), StartupResult::Running);
        EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('\n').toStdString();
        return;
    }
    EXPECT_EQ(RunStartup(seams), StartupResult::NoValidDatabase);
    // One single message is expected, with the reason after a blank line, so the user learns which
    // value in which column stopped the opening.
    EXPECT_EQ(scripted.messages(), QStringList{QStringLiteral("Database is not a valid Vessimar database\n\n") + param.refusal});
    EXPECT_EQ(switches, 1);
    EXPECT_FALSE(DataDatabaseIsOpen()) << "nothing reads a refused file";
    // Compared inside EXPECT_TRUE so that a failure prints the note and not the bytes of two whole
    // files.
    EXPECT_TRUE(ReadFileBytes(path) == before) << "a refused file keeps every byte";
}

// Beside the tables' own keys, the cases cover columns that point to other rows, such as GenKey of
// a container. The first case has rows 1 and 4294967297 together, which would be the same
// container in 32 bits; the message must name the second. The last four must open: both ends of
// the range count as keys, while a sqlite_sequence counter, a window handle and a text in a key
// column do not fall under the check.
INSTANTIATE_TEST_SUITE_P(
    Startup, OpeningADatabaseWithKeys,
    ::testing::Values(
        HeldKeyCase{"container beside container 1",
                    {rowBeyond("tblWastePackages", "PackageKey, PackageNumber", "1, 'C-1'"),
                     rowBeyond("tblWastePackages", "PackageKey, PackageNumber", "4294967297, 'C-2'")},
                    keyRefusal(kBeyond32Bits, "tblWastePackages.PackageKey")},
        HeldKeyCase{"container at 2 to the 63 less 1", {rowBeyond("tblWastePackages", "PackageKey", "9223372036854775807")},
                    keyRefusal("9223372036854775807", "tblWastePackages.PackageKey")},
        HeldKeyCase{"container below the least key", {rowBeyond("tblWastePackages", "PackageKey", "-2147483649")},
                    keyRefusal("-2147483649", "tblWastePackages.PackageKey")},
        HeldKeyCase{"generator of a container", {rowBeyond("tblWastePackages", "GenKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblWastePackages.GenKey")},
        HeldKeyCase{"code of a container", {rowBeyond("tblWastePackages", "PackageTypeCode", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tblWastePackages.PackageTypeCode")},
        HeldKeyCase{"decayed copy of a container", {rowBeyond("tblWastePackages", "DecayedPackage", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tblWastePackages.DecayedPackage")},
        HeldKeyCase{"manifest", {rowBeyond("tblManifests", "ManifestKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblManifests.ManifestKey")},
        HeldKeyCase{"generator", {rowBeyond("tblGenerators", "GenKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblGenerators.GenKey")},
        HeldKeyCase{"code", {rowBeyond("tblCodes", "CodeKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblCodes.CodeKey")},
        HeldKeyCase{"carrier", {rowBeyond("tblCarriers", "CarrierKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblCarriers.CarrierKey")},
        HeldKeyCase{"waste description", {rowBeyond("tblPackageWasteDescriptions", "WasteDescKey", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tblPackageWasteDescriptions.WasteDescKey")},
        HeldKeyCase{"container of a waste description", {rowBeyond("tblPackageWasteDescriptions", "PackageKey", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tblPackageWasteDescriptions.PackageKey")},
        HeldKeyCase{"container nuclide", {rowBeyond("tblPackageNuclides", "PackageNuclideKey", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tblPackageNuclides.PackageNuclideKey")},
        HeldKeyCase{"waste description of a nuclide", {rowBeyond("tblWasteDescriptionNuclides", "WasteDescKey", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tblWasteDescriptionNuclides.WasteDescKey")},
        HeldKeyCase{"container note", {rowBeyond("tblPackageNotes", "PackageNoteKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblPackageNotes.PackageNoteKey")},
        HeldKeyCase{"manifest note", {rowBeyond("tblManifestNotes", "ManifestKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblManifestNotes.ManifestKey")},
        HeldKeyCase{"DOT description", {rowBeyond("tblDOTDescriptions", "DOTKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblDOTDescriptions.DOTKey")},
        HeldKeyCase{"Form 542 line", {rowBeyond("tbl542Generators", "F542GenKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tbl542Generators.F542GenKey")},
        HeldKeyCase{"manifest of a Form 542 line", {rowBeyond("tbl542Manifests", "F542GenKey", kBeyond32Bits)},
                    keyRefusal(kBeyond32Bits, "tbl542Manifests.F542GenKey")},
        HeldKeyCase{"template", {rowBeyond("tblManifestTemplates", "TemplateKey", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblManifestTemplates.TemplateKey")},
        HeldKeyCase{"signature block", {rowBeyond("tblAuthSign", "AuthSignID", kBeyond32Bits)}, keyRefusal(kBeyond32Bits, "tblAuthSign.AuthSignID")},
        HeldKeyCase{"lock", {rowBeyond("tblLocks", "TableName, TableKey", "'tblWastePackages', 4294967297")},
                    keyRefusal(kBeyond32Bits, "tblLocks.TableKey")},
        HeldKeyCase{"key of a half", {rowBeyond("tblPackageNuclides", "PackageKey", "1.5")}, keyRefusal("1.5", "tblPackageNuclides.PackageKey")},
        // What the program holds opens.
        HeldKeyCase{"keys at both ends of the range",
                    {rowBeyond("tblWastePackages", "PackageKey, GenKey", "2147483647, -2147483648"),
                     rowBeyond("tblWastePackages", "PackageKey, PackageNumber", "-2147483648, 'C-0'")},
                    {}},
        HeldKeyCase{"counter at 2 to the 63 less 1", {"UPDATE sqlite_sequence SET seq = 9223372036854775807"}, {}},
        HeldKeyCase{"a lock's window beyond 32 bits", {rowBeyond("tblLocks", "TableKey, WindowHandle", "1, 4294967297")}, {}},
        HeldKeyCase{"a key written as text", {rowBeyond("tblPackageNuclides", "PackageKey", "'none'")}, {}}),
    keyCaseName<HeldKeyCase>);

namespace {

// A new row given to one of the program's tables whose autonumber counter stands at `counter`,
// by one of the roads every record's save takes.
enum class WriteRoad { InsertAlone, InsertInTransaction, RowsInTransaction, ChangeAlone };

// One table, the counter it starts from and the call that writes to it.
struct NewRowCase {
    const char* name;
    const char* table;
    const char* columns;   // one column, given a text
    // The last number SQLite gave out; the next key is one more. A counter of 2147483647 would
    // give 2147483648, the first number past the range.
    qint64 counter;
    WriteRoad road;
};

class NewRowUnderAnAutonumber : public ::testing::TestWithParam<NewRowCase>
{
protected:
    // Gives null when the table has no row in sqlite_sequence, which is the case until its first
    // autonumbered insert. A lost counter therefore differs from any number the test put there.
    static Value counterOf(const QString& table)
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table});
        return rows.isDimensioned() ? rows.at(0, 0) : Value::null();
    }
    // A table name cannot be bound as a parameter, so it is joined to the text. count(*) yields
    // one row even for an empty table, so at(0, 0) exists.
    static qint64 rowsOf(const QString& table)
    {
        return QueryRows(QStringLiteral("SELECT count(*) FROM ") + table).at(0, 0).longValue();
    }
    // Writes through the road of the case, with the same one-column INSERT for the three
    // single-row roads. The error is left to the caller, which has to see it come out of the
    // transaction as well.
    static void add(const NewRowCase& param)
    {
        const QString table = QString::fromLatin1(param.table);
        const QString column = QString::fromLatin1(param.columns);
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column);
        switch (param.road) {
        case WriteRoad::InsertAlone: ExecuteInsert(insert, {"new"}); break;
        case WriteRoad::ChangeAlone: ExecuteSql(insert, {"new"}); break;
        case WriteRoad::InsertInTransaction: RunInTransaction([&] { ExecuteInsert(insert, {"new"}); }); break;
        case WriteRoad::RowsInTransaction:
            RunInTransaction([&] {
                // The statements must outlive the batch that is built on them, so they are
                // declared first.
                const BatchedInsertStatements statements(table, {column});
                BatchedInsert rows(statements);
                for (const char* text : {"first", "second", "third"})
                    rows.Add({text});
                // Flushed inside the transaction, so that an error from rows still waiting in the
                // batch also undoes the rows before them.
                rows.Flush();
            });
            break;
        }
    }

    SharedConnectionFixture database;
};

} // namespace

TEST_P(NewRowUnderAnAutonumber, IsRefusedWithNothingWrittenWhereItsKeyWouldLieBeyondTheRange)
{
    const NewRowCase& param = GetParam();
    const QString table = QString::fromLatin1(param.table);
    // Deleting and then inserting leaves exactly one counter row. A table not yet written to has
    // no row that an UPDATE could change, and sqlite_sequence has no unique rule on names, so an
    // INSERT alone could leave two.
    ExecuteSql(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ?"), {table});
    ExecuteSql(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, param.counter});
    // Counted before the attempt, so the test does not depend on the table being empty.
    const qint64 rowsBefore = rowsOf(table);

    try {
        add(param);
        FAIL() << "a row was given a key beyond the range";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), VsErrorNumber::Overflow);
        // The text names the table and is the same on the four roads, so the user reads one
        // message whichever way the record was saved.
        EXPECT_EQ(error.description(), QStringLiteral("No new record can be added to %1: its next key would lie beyond 2147483647, "
                                                      "the largest key Vessimar holds.")
                                           .arg(table));
    }
    // The error must leave no transaction open, or the next save would run inside it.
    EXPECT_EQ(TransactionDepth(), 0);
    EXPECT_EQ(rowsOf(table), rowsBefore);
    // The counter must stand where it was put. With three rows from 2147483645, the first two
    // would fit and move it to 2147483647; undoing the transaction has to take that back too.
    EXPECT_EQ(counterOf(table), Value(param.counter));
    // The file opens again: no row under a key beyond the range was kept.
    EXPECT_TRUE(OpenDatabaseConnection());
}

// From 2147483645 the three nuclides would get 2147483646, 2147483647 and 2147483648, so only the
// third breaks the range, yet none may stay. At 9223372036854775807 SQLite itself has no next
// number and fails the insert; the user must still see the same message as for 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Save, NewRowUnderAnAutonumber,
    ::testing::Values(NewRowCase{"container alone", "tblWastePackages", "PackageNumber", 2147483647, WriteRoad::InsertAlone},
                      NewRowCase{"container in a save", "tblWastePackages", "PackageNumber", 2147483647, WriteRoad::InsertInTransaction},
                      NewRowCase{"container at 2 to the 63 less 1", "tblWastePackages", "PackageNumber", 9223372036854775807LL,
                                 WriteRoad::InsertInTransaction},
                      NewRowCase{"container alone at 2 to the 63 less 1", "tblWastePackages", "PackageNumber",
                                 9223372036854775807LL, WriteRoad::InsertAlone},
                      NewRowCase{"nuclides of a save, the third past the range", "tblPackageNuclides", "NuclideName", 2147483645,
                                 WriteRoad::RowsInTransaction},
                      NewRowCase{"manifest", "tblManifests", "ManifestNumber", 2147483647, WriteRoad::InsertInTransaction},
                      NewRowCase{"generator", "tblGenerators", "GenNumber", 2147483647, WriteRoad::InsertAlone},
                      NewRowCase{"code", "tblCodes", "CodeName", 4294967296LL, WriteRoad::InsertAlone},
                      NewRowCase{"container note", "tblPackageNotes", "Note", 2147483647, WriteRoad::ChangeAlone},
                      NewRowCase{"manifest note", "tblManifestNotes", "Note", 9223372036854775807LL, WriteRoad::ChangeAlone},
                      NewRowCase{"DOT description", "tblDOTDescriptions", "DotDescription", 2147483647, WriteRoad::InsertInTransaction},
                      NewRowCase{"Form 542 line", "tbl542Generators", "WasteDescription", 2147483647, WriteRoad::InsertInTransaction},
                      NewRowCase{"template", "tblManifestTemplates", "TemplateName", 2147483647, WriteRoad::InsertAlone},
                      NewRowCase{"signature block", "tblAuthSign", "Block10Name", 2147483647, WriteRoad::InsertAlone}),
    keyCaseName<NewRowCase>);

// The counterpart of the refusals above: the range includes its upper end, so the check must not
// stop one key too early.
TEST(NewRowUnderAnAutonumberAtTheLastKey, TakesTheLargestKeyAndOpensAgain)
{
    SharedConnectionFixture database;
    // The UPDATE serves a counter row that exists, and the INSERT below adds one where it does
    // not; either way the next key is 2147483647.
    ExecuteSql(QStringLiteral("UPDATE sqlite_sequence SET seq = 2147483646 WHERE name = 'tblWastePackages'"));
    ExecuteSql(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) SELECT 'tblWastePackages', 2147483646 "
                              "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'tblWastePackages')"));

    EXPECT_EQ(ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('C-last')")), Value(qint64(2147483647)));
    // Opening again passes the rows through the key check, now with the largest key among them.
    ASSERT_TRUE(OpenDatabaseConnection());
    // The key goes through RecordKey before it is bound, so the largest key is shown to convert,
    // to be bound and to find its row.
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT PackageNumber FROM tblWastePackages WHERE PackageKey = ?"), {RecordKey(Value(qint64(2147483647)))})
                  .at(0, 0),
              Value("C-last"));
}
