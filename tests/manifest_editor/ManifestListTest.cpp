/*
 * Tests the manifest list's search query and the deletion of manifests against a test database. A
 * search text becomes SQL plus bound parameters, which the tests run to compare the rows found and
 * their order. Deletion takes two lists of manifest keys: containers of the first are released,
 * those of the second are deleted with their manifests. The deletion tests read the tables again
 * afterwards to see that the work was done completely or not at all.
 */
#include "containers/ContainerTestData.h"
#include "manifest_editor/ManifestDeletion.h"
#include "manifest_editor/ManifestListQuery.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"
#include "support/SqliteWork.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

class ManifestListSearchTest : public ::testing::Test
{
protected:
    // The numbers the list query finds for a search text, in its order; an unnumbered
    // manifest shows as "(none)".
    static QStringList found(const QString& searchText)
    {
        const ManifestListQuery query = ManifestListQueryFor(searchText);
        // The result is read as rows(column, row), and column 1 holds the manifest number.
        const RowArray rows = QueryRows(query.sql, query.parameters);
        QStringList numbers;
        for (int row = 0; row < rows.rowCount(); ++row)
            numbers << (rows(1, row).isNull() ? QStringLiteral("(none)") : CStr(rows(1, row)));
        return numbers;
    }
    static void addNote(const Value& manifestKey, const QString& note)
    {
        insert(QStringLiteral("tblManifestNotes"), {"ManifestKey", "Note"}, {manifestKey, note});
    }

    SharedConnectionFixture database;
};

} // namespace

TEST_F(ManifestListSearchTest, EveryWordMustBeFoundInTheNumberOrANote)
{
    addNote(addManifest("ABC-7"), QStringLiteral("Trailer 12 left"));
    // A second manifest with the same number but no note: "abc" finds both, while "abc 12" finds
    // just the one whose note contains 12.
    addManifest("ABC-7");
    addManifest("X%Y");
    addManifest("X1Y");
    addManifest("A_C");
    addManifest("Q\"Z");
    addManifest(Value::null());
    addNote(addManifest(Value::null()), QStringLiteral("resin liner"));

    // The order ignores case and puts nulls first. A_C comes before ABC-7 because "_" (95) sorts
    // before a lower-case "b" (98); compared in upper case, "B" (66) would come first.
    const struct {
        const char* search;
        QStringList expected;
    } cases[] = {
        {"", {"(none)", "(none)", "A_C", "ABC-7", "ABC-7", "Q\"Z", "X%Y", "X1Y"}},
        // Different words may be found in different places; case is ignored.
        {"abc 12", {"ABC-7"}},
        {"abc", {"ABC-7", "ABC-7"}},
        {"LINER", {"(none)"}},
        // "%" and "_" stay wildcards; a double quote is an ordinary character.
        {"x%y", {"X%Y", "X1Y"}},
        {"a_c", {"A_C", "ABC-7", "ABC-7"}},
        {"q\"z", {"Q\"Z"}},
        // Every single blank splits: an empty word matches any manifest with a number or a note.
        {" ", {"(none)", "A_C", "ABC-7", "ABC-7", "Q\"Z", "X%Y", "X1Y"}},
        {"abc  12", {"ABC-7"}},
        {"nothing", {}},
        {"'; DROP TABLE tblManifests; --", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(QString::fromUtf8(c.search)), c.expected) << c.search;
    // All eight manifests are still there, so the DROP TABLE text was searched for and not run.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblManifests"), 8);
}

TEST_F(ManifestListSearchTest, TheWordsReachTheQueryOnlyAsBoundPatterns)
{
    const ManifestSearchFilter none = BuildSearchFilter(QString());
    EXPECT_TRUE(none.condition.isEmpty());
    EXPECT_TRUE(none.parameters.isEmpty());

    // Two words, each looked for in the number and in the notes, give four parameters. The
    // condition must hold as many placeholders, in the same order.
    const ManifestSearchFilter two = BuildSearchFilter(QStringLiteral("abc 12"));
    EXPECT_FALSE(two.condition.contains("abc"));
    EXPECT_EQ(two.parameters, (QList<Value>{"%abc%", "%abc%", "%12%", "%12%"}));
}

TEST_F(ManifestListSearchTest, EachRowHoldsTheDateForDisplayAndForSortingAndTheViewOnlyFlag)
{
    addManifest("M-1", {"ShippingDate", "ViewOnly"}, {QDateTime(QDate(2019, 10, 1), QTime()), true});
    // Has neither a date nor a flag, so its last three columns must stay null and not turn into a
    // default date or false.
    addManifest("M-2");
    const ManifestListQuery query = ManifestListQueryFor(QString());
    const RowArray rows = QueryRows(query.sql, query.parameters);
    ASSERT_EQ(rows.rowCount(), 2);
    // The columns are read by position: 2 is the date, 3 its text and 4 the view-only flag.
    ASSERT_EQ(rows.columnCount(), 5);
    EXPECT_EQ(DateOf(rows(2, 0))->date(), QDate(2019, 10, 1));
    // With the year first and two-digit months and days, sorting these texts also sorts the dates.
    EXPECT_EQ(CStr(rows(3, 0)), "2019/10/01");
    EXPECT_TRUE(rows(4, 0).isBoolean() && rows(4, 0).boolValue());
    EXPECT_TRUE(rows(2, 1).isNull());
    EXPECT_TRUE(rows(3, 1).isNull());
    EXPECT_TRUE(rows(4, 1).isNull());
}

namespace {

// Two manifests with a container each (the first also with a DOT description holding it and
// a sticky note), and a third manifest without containers.
class ManifestDeletionTest : public ::testing::Test
{
protected:
    ManifestDeletionTest()
    {
        const Value generator = addGenerator("G-1", "One");
        for (const char* number : {"M-1", "M-2", "M-3"})
            manifests << addManifest(number);
        // The description is stored before its container, which needs the new key for DOTKey.
        const Value dot = insert(QStringLiteral("tblDOTDescriptions"), {"ManifestKey"}, {manifests.at(0)});
        insert(QStringLiteral("tblManifestNotes"), {"ManifestKey", "Note"}, {manifests.at(0), "note"});
        containers << addContainer(generator, "P-1", {"ManifestKey", "DOTKey"}, {manifests.at(0), dot});
        containers << addContainer(generator, "P-2", {"ManifestKey"}, {manifests.at(1)});
        // This container is on no manifest from the start, so it reads "free" throughout and shows
        // whether a deletion reaches too far.
        containers << addContainer(generator, "P-3");
    }

    // "gone", "free" or the number of the manifest it is on, per container.
    QStringList containerStates() const
    {
        QStringList states;
        for (const Value& key : containers) {
            // The LEFT JOIN keeps a container that is on no manifest, so an empty result can only
            // mean that the container row itself is gone.
            const RowArray row = QueryRows(QStringLiteral("SELECT m.ManifestNumber, p.DOTKey FROM tblWastePackages p "
                                                          "LEFT JOIN tblManifests m ON m.ManifestKey = p.ManifestKey "
                                                          "WHERE p.PackageKey = ?"),
                                           {key});
            // Both values must be null for "free": a container that lost its manifest but kept its
            // DOTKey does not pass as released.
            states << (!row.isDimensioned() ? QStringLiteral("gone")
                       : row(0, 0).isNull() && row(1, 0).isNull() ? QStringLiteral("free")
                                                                  : CStr(row(0, 0)));
        }
        return states;
    }
    static QStringList manifestNumbers()
    {
        const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestNumber FROM tblManifests ORDER BY ManifestNumber"));
        QStringList numbers;
        for (int row = 0; row < rows.rowCount(); ++row)
            numbers << CStr(rows(0, row));
        return numbers;
    }

    SharedConnectionFixture database;
    QList<Value> manifests;
    QList<Value> containers;
};

} // namespace

TEST_F(ManifestDeletionTest, ContainersAreReleasedOrDeletedWithTheirManifests)
{
    // M-1 is in the first list, so P-1 is released and loses its DOTKey as well; M-2 is in the
    // second, so P-2 goes with it.
    DeleteManifests({{manifests.at(0)}, {manifests.at(1)}});
    EXPECT_EQ(manifestNumbers(), QStringList{"M-3"});
    EXPECT_EQ(containerStates(), (QStringList{"free", "gone", "free"}));
    // The manifest's own rows go with it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblManifestNotes"), 0);

    // An empty list of keys must touch no container, neither all of them nor those without a
    // manifest.
    ClearManifestPackageKeys({});
    EXPECT_EQ(containerStates(), (QStringList{"free", "gone", "free"}));
}

TEST_F(ManifestDeletionTest, AFailureHalfWayLeavesEveryRow)
{
    RunTriggersOnSharedConnection();
    // In SQLite, RAISE(ABORT) undoes just the statement that failed and keeps earlier changes of
    // the transaction. The rows of M-1 and M-2 can therefore survive only if DeleteManifests rolls
    // its whole work back.
    ExecuteSql("CREATE TRIGGER refuseM3 BEFORE DELETE ON tblManifests WHEN OLD.ManifestNumber = 'M-3' "
               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(DeleteManifests({{manifests.at(0)}, {manifests.at(1), manifests.at(2)}}), VsError);
    EXPECT_EQ(manifestNumbers(), (QStringList{"M-1", "M-2", "M-3"}));
    // P-1 is still on M-1 and P-2 on M-2, so neither the release nor the deletion of containers
    // was kept.
    EXPECT_EQ(containerStates(), (QStringList{"M-1", "M-2", "free"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblDOTDescriptions"), 1);
}

TEST_F(ManifestDeletionTest, ManyKeysAreDeletedInChunksTogether)
{
    // Without a surrounding transaction SQLite would commit each of the 1200 inserts separately,
    // which is slow. It is closed before the deletion begins.
    BeginTransaction();
    QList<Value> many;
    for (int i = 0; i < 1200; ++i)
        many << addManifest(QStringLiteral("N-%1").arg(i));
    CommitTransaction();
    // All 1200 keys, N-0 to N-1199, go in one call with an empty second list. A key lost between
    // two chunks would leave its number beside the fixture's three.
    DeleteManifests({many, {}});
    EXPECT_EQ(manifestNumbers(), (QStringList{"M-1", "M-2", "M-3"}));
}
