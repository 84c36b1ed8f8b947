/*
 * Exercises one record of tblGenericManifests through set, save, load and delete. A changed record
 * has Status 1; a successful Save or Load brings it to 0. The manifest name is the one link
 * between a record and its row, so the name held at the moment of the call decides which row is
 * written or removed.
 */
#include "manifests/ManifestTestData.h"
#include "manifests/clsGenericManifest.h"

using namespace ManifestTest;

namespace {

class GenericManifestRecordTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;

    static RowArray storedRows()
    {
        return QueryRows(QStringLiteral("SELECT ManifestName, ManifestTitle, ManifestStyle, PermitTitle, RTF540Footer"
                                        " FROM tblGenericManifests ORDER BY ManifestName"));
    }

    static clsGenericManifest record(const QString& name, const QString& title, const QString& style)
    {
        clsGenericManifest generic;
        generic.setManifestName(name);
        generic.setManifestTitle(title);
        generic.setManifestStyle(style);
        return generic;
    }
};

} // namespace

TEST_F(GenericManifestRecordTest, SaveStoresTrimmedTextsWithBlankAsNullAndClearsTheChangedMark)
{
    clsGenericManifest generic = record("  Oak Ridge ", " Oak Ridge Site ", "NRC");
    generic.setPermitTitle("   ");
    generic.setRTF540Footer("{\\rtf1 I certify}");
    ASSERT_EQ(generic.Status(), 1);

    generic.Save();

    EXPECT_EQ(generic.Status(), 0);
    const RowArray rows = storedRows();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.at(0, 0), Value("Oak Ridge"));
    EXPECT_EQ(rows.at(1, 0), Value("Oak Ridge Site"));
    EXPECT_EQ(rows.at(2, 0), Value("NRC"));
    EXPECT_TRUE(rows.at(3, 0).isNull());
    EXPECT_EQ(rows.at(4, 0), Value("{\\rtf1 I certify}"));

    clsGenericManifest loaded;
    loaded.Load("Oak Ridge");
    EXPECT_EQ(loaded.ManifestTitle(), "Oak Ridge Site");
    // A null and an empty QString compare equal, so this holds for either form of a Null column.
    EXPECT_EQ(loaded.PermitTitle(), QString());
    EXPECT_EQ(loaded.Status(), 0);
}

TEST_F(GenericManifestRecordTest, TheRowIsFoundByNameAloneSoARenameAddsARowAndAnExistingNameIsOverwritten)
{
    record("Alpha", "First", "NRC").Save();
    record("Beta", "Second", "WCS").Save();

    // The save looks for Gamma, finds no such row and inserts one, while Alpha keeps its row. The
    // second Beta record was not loaded, yet it overwrites the stored Beta because the names
    // match.
    clsGenericManifest renamed;
    renamed.Load("Alpha");
    renamed.setManifestName("Gamma");
    renamed.Save();
    record("Beta", "Replaced", "Barnwell").Save();

    // RowArray::at takes the column first and the row second. The rows are sorted by name, so
    // at(1, 2) is the title of Gamma.
    const RowArray rows = storedRows();
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.at(0, 0), Value("Alpha"));
    EXPECT_EQ(rows.at(1, 0), Value("First"));
    EXPECT_EQ(rows.at(0, 1), Value("Beta"));
    EXPECT_EQ(rows.at(1, 1), Value("Replaced"));
    EXPECT_EQ(rows.at(2, 1), Value("Barnwell"));
    EXPECT_EQ(rows.at(0, 2), Value("Gamma"));
    EXPECT_EQ(rows.at(1, 2), Value("First"));
}

// Trimming leaves no name to file the row under. The mark stays at 1, which tells the caller that
// the changes are still unsaved.
TEST_F(GenericManifestRecordTest, ABlankNameStoresNothingAndKeepsTheChangedMark)
{
    clsGenericManifest generic = record("   ", "Title", "NRC");
    generic.Save();
    EXPECT_EQ(generic.Status(), 1);
    // A query without rows gives an array that is not dimensioned.
    EXPECT_FALSE(storedRows().isDimensioned());
}

TEST_F(GenericManifestRecordTest, LoadOfAnUnknownNameKeepsTheRecordAndDeleteKeepsItsValues)
{
    clsGenericManifest generic = record("Alpha", "First", "NRC");
    generic.Save();
    generic.setManifestTitle("Edited");

    // An unknown name leaves the edited title and the mark alone instead of blanking the record.
    generic.Load("Nowhere");
    EXPECT_EQ(generic.ManifestTitle(), "Edited");
    EXPECT_EQ(generic.Status(), 1);

    // Delete takes away the row but not the values in memory, and the mark stays as it was.
    generic.Delete();
    EXPECT_FALSE(storedRows().isDimensioned());
    EXPECT_EQ(generic.ManifestName(), "Alpha");
    EXPECT_EQ(generic.Status(), 1);
    generic.Delete();   // no row left: nothing happens
}
