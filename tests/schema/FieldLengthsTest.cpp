// The widths of the text columns, read from a data database.
#include "SchemaTestHelpers.h"

#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/cFieldLengths.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace SchemaTest;

namespace {

// Each test gets its own fixture object, so statements run on the folder's data database in one
// test don't carry over to the next. Within a test they add up.
class FieldLengthsTest : public ::testing::Test
{
protected:
    // The widths read after the statements have changed the data database; the error
    // number when reading fails.
    long failureAfter(const QStringList& statements)
    {
        // The statements run before the connection opens, because that connection is read-only and
        // the widths are read from the file as it then stands.
        RunSqlOnFile(folder.dataDbPath(), statements);
        const SchemaConnection db(folder.dataDbPath(), SchemaConnection::Access::ReadOnly);
        try {
            // Constructing the object does the reading, so a failure shows up here without any
            // width being asked for.
            cFieldLengths widths(db.database());
        } catch (const VsError& error) {
            return error.number();
        }
        // Zero stands for a reading that went through, so a test expecting an error number fails
        // when none is raised.
        return 0;
    }

    DataDbFixture folder;
};

TEST_F(FieldLengthsTest, EveryWidthReadsBackAsTheStructureDatabaseDefinesIt)
{
    const SchemaConnection structure(folder.filePath(QStringLiteral("VsStructure.mdb")), SchemaConnection::Access::ReadOnly);
    const cFieldLengths& widths = objFieldLengths();
    // The count is checked first, since a shortened list would otherwise leave columns untested
    // and an empty one would pass without a single comparison.
    ASSERT_EQ(cFieldLengths::Columns().size(), 105);
    for (const cFieldLengths::Column& column : cFieldLengths::Columns()) {
        const QStringList types = SchemaTest::column(structure.database(),
            QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE name = ?"),
            {QString::fromLatin1(column.table), QString::fromLatin1(column.column)});
        // Exactly one row must come back before first() is called, as first() needs a non-empty
        // list.
        ASSERT_EQ(types.size(), 1) << column.table << "." << column.column;
        EXPECT_EQ(widths.width(QString::fromLatin1(column.property)), declaredWidth(types.first())) << column.property;
    }
}

TEST_F(FieldLengthsTest, PropertiesNamedOtherwiseThanTheirColumnReadTheRightTable)
{
    const cFieldLengths& widths = objFieldLengths();
    // The widths are written out here instead of being looked up, so a property tied to the wrong
    // table shows up: the two ChemicalForm properties must give 80 and 30.
    const QList<QPair<qint16, int>> cases{
        {widths.DOTChemicalForm(), 80},      {widths.WDChemicalForm(), 30}, {widths.DOTWasteDescription(), 100},
        {widths.G542WasteDescription(), 50}, {widths.ManifestID(), 20},     {widths.GenName(), 80},
        {widths.GenType(), 15},              {widths.ManifestNumber(), 20}, {widths.DotDescription(), 255},
    };
    for (qsizetype k = 0; k < cases.size(); ++k)
        EXPECT_EQ(cases.at(k).first, cases.at(k).second) << "case " << k;
}

TEST_F(FieldLengthsTest, PhysicalFormIsTheContainerColumnsWidth)
{
    // SQLite can't change a column's type in place, so the column is dropped and added again. With
    // 99 in this table, a result of 10 proves that the width comes from elsewhere.
    RunSqlOnFile(folder.dataDbPath(), {QStringLiteral("ALTER TABLE tblDOTDescriptions DROP COLUMN PhysicalForm"),
                                 QStringLiteral("ALTER TABLE tblDOTDescriptions ADD COLUMN PhysicalForm VARCHAR(99) COLLATE NOCASE")});
    const SchemaConnection db(folder.dataDbPath(), SchemaConnection::Access::ReadOnly);
    EXPECT_EQ(cFieldLengths(db.database()).PhysicalForm(), 10);
}

TEST_F(FieldLengthsTest, AMissingTableOrColumnOrAWidthThatDoesNotFitStopsTheReading)
{
    EXPECT_EQ(failureAfter({QStringLiteral("ALTER TABLE tblCodes RENAME COLUMN CodeName TO Code")}), 3265);
    // The calls share one file, so the renamed column is put back first; otherwise its error could
    // come up again. The width of 40000 is then above 32767, the most a qint16 holds.
    EXPECT_EQ(failureAfter({QStringLiteral("ALTER TABLE tblCodes RENAME COLUMN Code TO CodeName"),
                            QStringLiteral("ALTER TABLE tbl542Manifests DROP COLUMN ManifestId"),
                            QStringLiteral("ALTER TABLE tbl542Manifests ADD COLUMN ManifestId VARCHAR(40000)")}),
              VsErrorNumber::Overflow);
    // TEXT declares no length, so there is no number to read as a width.
    EXPECT_EQ(failureAfter({QStringLiteral("ALTER TABLE tbl542Manifests DROP COLUMN ManifestId"),
                            QStringLiteral("ALTER TABLE tbl542Manifests ADD COLUMN ManifestId TEXT")}),
              VsErrorNumber::TypeMismatch);
    EXPECT_EQ(failureAfter({QStringLiteral("DROP TABLE tbl542Manifests")}), 3078);
}

TEST_F(FieldLengthsTest, AFailedCreationKeepsTheWidthsReadBefore)
{
    // The address is kept as well as a width, because a new object holding equal values would pass
    // a comparison of widths alone.
    const cFieldLengths* before = &objFieldLengths();
    RunSqlOnFile(folder.dataDbPath(), {QStringLiteral("DROP TABLE tblCodes")});
    const SchemaConnection db(folder.dataDbPath(), SchemaConnection::Access::ReadOnly);
    EXPECT_THROW(CreateFieldLengths(db.database()), VsError);
    EXPECT_EQ(&objFieldLengths(), before);
    EXPECT_EQ(objFieldLengths().GenName(), 80);
}

} // namespace
