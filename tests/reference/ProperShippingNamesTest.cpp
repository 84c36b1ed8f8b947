/*
 * Checks clsProperShippingNames by loading, changing, saving and deleting through the record
 * object, then reading tblProperShippingNames back with separate SQL, so a wrong write can't hide
 * behind a matching wrong read. The tests count on rows that the database holds from the start,
 * kTypeA among them. The fixture member opens the connection before a test body runs.
 */
#include "ReferenceTestSupport.h"

#include "reference/clsProperShippingNames.h"

#include "support/DataDbFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace ReferenceTest;

namespace {

const QString kTypeA = QStringLiteral("UN 2915, Radioactive material, Type A package, 7");

class ProperShippingNamesTest : public ::testing::Test
{
protected:
    // A NULL Description is returned, and matched, as the text <Null>, so the Null row can be
    // asked for like any name. SQLite's LIKE ignores ASCII letter case by default, so one pattern
    // finds a name in whatever case it was saved.
    static QStringList namesLike(const QString& pattern)
    {
        const RowArray rows = QueryRows(
            QStringLiteral("SELECT ifnull(Description, '<Null>') FROM tblProperShippingNames WHERE ifnull(Description, '<Null>') LIKE ? "
                           "ORDER BY 1"),
            {pattern});
        QStringList names;
        for (int row = 0; row < rows.rowCount(); ++row)
            names << rows.at(0, row).stringValue();
        return names;
    }

    SharedConnectionFixture database;
};

} // namespace

TEST_F(ProperShippingNamesTest, ARenamedNameAddsARowAndACaseOnlyChangeRewritesIt)
{
    clsProperShippingNames name;
    name.Load(QStringLiteral("un 2915, radioactive material, type a package, 7"));
    EXPECT_EQ(name.Description(), kTypeA);   // the stored letter case
    EXPECT_EQ(name.Status(), 0);

    name.setDescription(QStringLiteral("UN 2915, RADIOACTIVE MATERIAL, TYPE A PACKAGE, 7"));
    name.Save();
    EXPECT_EQ(name.Status(), 0);
    EXPECT_EQ(namesLike(QStringLiteral("UN 2915%")), QStringList{"UN 2915, RADIOACTIVE MATERIAL, TYPE A PACKAGE, 7"});

    name.setDescription(QStringLiteral("UN 2915, Radioactive material, Type A package, non-special form, 7  "));
    name.Save();
    // ORDER BY compares bytes, so "RADIO" comes before "Radio" ('A' is 65, 'a' is 97). The two
    // trailing blanks typed above are not stored.
    EXPECT_EQ(namesLike(QStringLiteral("UN 2915%")), (QStringList{"UN 2915, RADIOACTIVE MATERIAL, TYPE A PACKAGE, 7",
                                                                  "UN 2915, Radioactive material, Type A package, non-special form, 7"}));
    // Saved again with its surrounding blanks it finds its own row.
    name.Save();
    EXPECT_EQ(namesLike(QStringLiteral("UN 2915%")).size(), 2);
}

TEST_F(ProperShippingNamesTest, LoadingANameThatIsNotStoredKeepsThePreviousOne)
{
    clsProperShippingNames name;
    name.Load(kTypeA);
    name.Load(QStringLiteral("UN 9999, Not a name"));
    EXPECT_EQ(name.Description(), kTypeA);
    name.Load(QString());   // the Null row, of which there is none
    EXPECT_EQ(name.Description(), kTypeA);
}

TEST_F(ProperShippingNamesTest, TheEmptyNameStandsForTheNullRow)
{
    clsProperShippingNames blank;
    blank.setDescription(QStringLiteral("   "));
    blank.Save();
    // The second save must find the Null row again; a plain comparison with NULL would miss it and
    // add another.
    blank.Save();
    EXPECT_EQ(namesLike(QStringLiteral("<Null>")), QStringList{"<Null>"});

    clsProperShippingNames name;
    // A text to be overwritten: with a Null row stored, loading the empty name does replace the
    // old one.
    name.setDescription(QStringLiteral("kept"));
    name.Load(QString());
    EXPECT_EQ(name.Description(), QString());

    name.Delete();
    EXPECT_EQ(namesLike(QStringLiteral("<Null>")), QStringList());
}

TEST_F(ProperShippingNamesTest, DeleteRemovesTheRowsOfItsNameInAnyLetterCase)
{
    const qint64 before = countRows(QStringLiteral("SELECT count(*) FROM tblProperShippingNames"));
    clsProperShippingNames name;
    name.setDescription(QStringLiteral(" ") + kTypeA.toUpper());
    name.Delete();
    EXPECT_EQ(namesLike(QStringLiteral("UN 2915%")), QStringList());
    // One row fewer in the whole table shows that no other name went with it.
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM tblProperShippingNames")), before - 1);
    EXPECT_EQ(name.Description(), QStringLiteral(" ") + kTypeA.toUpper());
}
