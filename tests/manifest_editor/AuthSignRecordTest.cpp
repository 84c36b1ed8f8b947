/*
 * Runs clsAuthSign against tblAuthSign in a test database, comparing the object's state with the
 * stored rows. Rows are put in or removed directly by SQL where a test needs data the object did
 * not write itself. Status ties the steps together: it is 1 after a setter has changed the record
 * and 0 after a load or a save.
 */
#include "manifest_editor/clsAuthSign.h"
#include "manifests/ManifestTestData.h"
#include "platform/value/ValueConvert.h"
#include "support/QStringPrinter.h"

using namespace ManifestTest;

namespace {

class AuthSignRecordTest : public ::testing::Test
{
protected:
    static Value addSignature(const QString& name, const QString& title)
    {
        // Returns the key of the new row, which Load can take after conversion to a number.
        return insert(QStringLiteral("tblAuthSign"), {"Block10Name", "Block10Title"}, {Value(name), Value(title)});
    }
    static qint32 rowCount() { return qint32(CDbl(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblAuthSign")).at(0, 0))); }

    SharedConnectionFixture database;
};

} // namespace

TEST_F(AuthSignRecordTest, SaveStoresTrimmedTextsWithBlankAsNullAndTakesTheNewKey)
{
    clsAuthSign signature;
    EXPECT_TRUE(signature.AuthSignID().isNull());
    // The outer blanks are dropped on saving, and a text of blanks alone is stored as null, like
    // Block10Title, which is never set here.
    signature.setBlock10Name("  Jane Roe ");
    signature.setSignOrigAddressLine2("   ");
    signature.setSignOrigState("TN");
    EXPECT_EQ(signature.Status(), 1);

    signature.Save();

    EXPECT_EQ(signature.Status(), 0);
    ASSERT_FALSE(signature.AuthSignID().isNull());
    const RowArray row = QueryRows(QStringLiteral("SELECT Block10Name, SignOrigAddressLine2, SignOrigState, Block10Title "
                                                  "FROM tblAuthSign WHERE AuthSignID = ?"),
                                   {signature.AuthSignID()});
    // The column comes first in at(), then the row.
    EXPECT_EQ(row.at(0, 0), Value("Jane Roe"));
    EXPECT_TRUE(row.at(1, 0).isNull());
    EXPECT_EQ(row.at(2, 0), Value("TN"));
    EXPECT_TRUE(row.at(3, 0).isNull());
}

TEST_F(AuthSignRecordTest, LoadByNameTakesTheFirstRowOfThatNameAndAnUnknownNameChangesNothing)
{
    addSignature("Jane Roe", "Manager");
    // Same name, different title: the title tells which row was loaded.
    addSignature("Jane Roe", "Director");

    clsAuthSign signature;
    signature.LoadByName("Jane Roe");
    EXPECT_EQ(signature.Block10Title(), QStringLiteral("Manager"));
    EXPECT_EQ(signature.Status(), 0);

    // The unsaved edit shows that a failed lookup leaves both the texts and Status alone.
    signature.setBlock10Title("Edited");
    signature.LoadByName("Nobody");
    EXPECT_EQ(signature.Block10Title(), QStringLiteral("Edited"));
    EXPECT_EQ(signature.Status(), 1);
}

TEST_F(AuthSignRecordTest, ARowDeletedElsewhereIsPassedOverBySaveAndDelete)
{
    const Value key = addSignature("Jane Roe", "Manager");
    clsAuthSign signature;
    signature.Load(qint32(CDbl(key)));
    ExecuteSql(QStringLiteral("DELETE FROM tblAuthSign"));

    signature.setBlock10Title("Director");
    EXPECT_NO_THROW(signature.Save());
    // Save does not insert the vanished row again, yet it still sets Status to 0.
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(signature.Status(), 0);
    EXPECT_NO_THROW(signature.Delete());
    // Delete leaves the texts in the object.
    EXPECT_EQ(signature.Block10Name(), QStringLiteral("Jane Roe"));
}
