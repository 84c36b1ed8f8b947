/*
 * Exercises the upgrade of a data database by damaging a new one with SQL, running UpgradeDatabase
 * on the file and reading the result back through a separate connection. The yardstick is a second
 * new database that stays untouched: schemaOf turns each file into a list of strings, and equal
 * lists mean equal schemas as far as it looks. Other tests cover refusals, where the error must
 * name the value and its place, and missing files. The setup SQL has to run before the upgrade.
 */
#include "SchemaTestHelpers.h"

#include "core/Log.h"
#include "core/Version.h"
#include "platform/error/VsError.h"
#include "schema/ProperShippingNameRefresh.h"
#include "schema/SchemaConnection.h"
#include "schema/UpgradeDatabase.h"

#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace SchemaTest;

namespace {

// The nuclide table of an older release: no foreign key, no index, a narrower name
// column and no concentration column.
QString olderNuclideTable(const char* nameType, const char* activityType = "DOUBLE")
{
    // The two types are left to the caller because they decide what the upgrade has to do:
    // VARCHAR(8) for the name makes it widen the column, VARCHAR(40) lets in names that will not
    // fit, and VARCHAR(20) for the activity stores numbers as text.
    return QStringLiteral("CREATE TABLE tblPackageNuclides (PackageNuclideKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                          "PackageKey INTEGER, NuclideName %1 COLLATE NOCASE, ActivityCi %2, ActivatedMetal BOOLEAN, "
                          "Weight VARCHAR(20) COLLATE NOCASE, WeightUnit VARCHAR(3) COLLATE NOCASE, LowerLimitOfDetection BOOLEAN)")
        .arg(QString::fromLatin1(nameType), QString::fromLatin1(activityType));
}

// What a schema comparison looks at: every table's columns, indexes and foreign keys, and the views.
QStringList schemaOf(const QString& path)
{
    // The connection object must outlive the queries made on its database, so it stays in scope
    // until the facts are gathered.
    const SchemaConnection connection(path, SchemaConnection::Access::ReadOnly);
    const QSqlDatabase db = connection.database();
    QStringList facts;
    // The pattern leaves out SQLite's own tables, such as the sqlite_sequence that AUTOINCREMENT
    // brings. Sorting by name makes the order in which tables were created irrelevant, which
    // matters because an upgraded file gets some of them later.
    for (const QString& table : column(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                          "AND name NOT LIKE 'sqlite%' ORDER BY name"))) {
        facts << table + QStringLiteral(": ") + columnDefinitions(db, QStringLiteral("main"), table).join(QStringLiteral(", "));
        // A key reads like "Parent.Id<-ParentId CASCADE", so a changed delete rule shows up as a
        // difference too.
        facts << table + QStringLiteral(" keys: ")
                     + column(db, QStringLiteral("SELECT \"table\" || '.' || \"to\" || '<-' || \"from\" || ' ' || on_delete "
                                                 "FROM pragma_foreign_key_list(?)"), {table}).join(QStringLiteral(", "));
    }
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY have no sql and are skipped. Only
    // type and name are listed, so a differing WHERE condition on an index does not show here; the
    // test of the NotViewOnly indexes compares that text.
    facts << column(db, QStringLiteral("SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('index', 'view') "
                                       "AND sql IS NOT NULL ORDER BY type, name"));
    return facts;
}

// Gives each test two new data databases in its own folder: "older" to be altered and upgraded,
// "fresh" to compare with.
class UpgradeDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pins the program version, so that the tests can expect the stamp 6.1.6 whatever the real
        // version is.
        SetProgramVersion({6, 1, 6, QString()});
        fresh = NewDataDatabase(folder, QStringLiteral("fresh.mdb"));
        older = NewDataDatabase(folder, QStringLiteral("older.mdb"));
    }

    DataDbFixture folder;
    QString fresh;
    QString older;
};

} // namespace

TEST_F(UpgradeDatabaseTest, OlderDatabaseEndsEqualToAFreshOneAndKeepsItsRows)
{
    const QString userName = QStringLiteral("Radioactive material, our own wording");
    // The setup covers several kinds of difference at once: a missing table, a table of older
    // shape holding a row, no version stamp, and two shipping names, one of the user's own and one
    // in an older wording.
    RunSqlOnFile(older, {QStringLiteral("DROP TABLE tblCarriers"),
                   QStringLiteral("DROP TABLE tblPackageNuclides"),
                   olderNuclideTable("VARCHAR(8)"),
                   QStringLiteral("DELETE FROM tblDbVersion"),
                   QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) VALUES (1, 'P-1')"),
                   QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi) VALUES (1, 'Co-60', 1.5)"),
                   QStringLiteral("INSERT INTO tblProperShippingNames (Description) VALUES ('%1')").arg(userName),
                   QStringLiteral("INSERT INTO tblProperShippingNames (Description) VALUES ('%1')")
                       .arg(ProperShippingNameRefresh::OlderWordings().first())});
    // Shows that the setup really made the schemas differ; otherwise their equality after the
    // upgrade would prove nothing.
    ASSERT_NE(schemaOf(older), schemaOf(fresh));
    StartLogFile();

    UpgradeDatabase(older);

    EXPECT_EQ(schemaOf(older), schemaOf(fresh));
    const SchemaConnection connection(older, SchemaConnection::Access::ReadWrite);
    const QSqlDatabase db = connection.database();
    EXPECT_EQ(column(db, QStringLiteral("SELECT NuclideName || ' ' || ActivityCi FROM tblPackageNuclides")), QStringList{"Co-60 1.5"});
    EXPECT_EQ(column(db, QStringLiteral("SELECT Major || '.' || Minor || '.' || Revision FROM tblDbVersion")), QStringList{"6.1.6"});
    // The user's own wording must survive, while the older standard wording must be gone.
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblProperShippingNames WHERE Description = ?"), {userName}), 1);
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblProperShippingNames WHERE Description = ?"),
                    {ProperShippingNameRefresh::OlderWordings().first()}),
              0);
    // The old nuclide table had no foreign key, so its row can only vanish with the package if the
    // rebuilt table has the cascading one. This is why the connection is opened for writing.
    ExecuteOn(db, QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey = 1"));
    EXPECT_EQ(count(db, QStringLiteral("SELECT count(*) FROM tblPackageNuclides")), 0) << "the relation now cascades";

    const QStringList log = LogFileLines();
    // The first line of the log is passed over; the next four must come in this order.
    EXPECT_EQ(log.mid(1, 4), (QStringList{"Getting workspace", "Opening structure db", "Opening data db", "Opening recordset"}));
    EXPECT_TRUE(log.contains(QStringLiteral("Reading in tblPackageNuclides")));
    EXPECT_EQ(log.last(), QStringLiteral("Closing all tables and recordsets"));
}

TEST_F(UpgradeDatabaseTest, RunningItAgainChangesNothingAndEveryStampRowIsSet)
{
    // Two stamp rows with different versions go in. Both must end as 6.1.6, and no third row may
    // appear.
    RunSqlOnFile(older, {QStringLiteral("INSERT INTO tblDbVersion VALUES (5, 0, 0)"), QStringLiteral("INSERT INTO tblDbVersion VALUES (4, 0, 0)")});
    UpgradeDatabase(older);
    const QStringList once = schemaOf(older);
    // The second run meets a database that is already current and must leave its schema alone.
    UpgradeDatabase(older);
    EXPECT_EQ(schemaOf(older), once);
    EXPECT_EQ(once, schemaOf(fresh));
    const SchemaConnection connection(older, SchemaConnection::Access::ReadOnly);
    EXPECT_EQ(column(connection.database(), QStringLiteral("SELECT Major || '.' || Minor || '.' || Revision FROM tblDbVersion")),
              (QStringList{"6.1.6", "6.1.6"}));
}

TEST_F(UpgradeDatabaseTest, AnOlderDatabaseGetsTheIndexesOfTheRowsThatAreNotViewOnlyWithTheirCondition)
{
    RunSqlOnFile(older, {QStringLiteral("DROP INDEX tblWastePackages_NumberNotViewOnly"),
                         QStringLiteral("DROP INDEX tblManifests_NumberNotViewOnly"), QStringLiteral("DELETE FROM tblDbVersion")});
    UpgradeDatabase(older);
    const auto definitions = [](const QString& path) {
        const SchemaConnection connection(path, SchemaConnection::Access::ReadOnly);
        // Taking the text from the first parenthesis on gives the indexed columns and the
        // condition without the CREATE INDEX wording before them.
        return column(connection.database(), QStringLiteral("SELECT name || ':' || substr(sql, instr(sql, '(')) FROM sqlite_master"
                                                            " WHERE name LIKE '%NotViewOnly' ORDER BY name"));
    };
    EXPECT_EQ(definitions(older), definitions(fresh));
    // The literal list is needed as well: if both databases lacked the indexes, the comparison
    // above would still hold.
    EXPECT_EQ(definitions(older),
              (QStringList{"tblManifests_NumberNotViewOnly:(ManifestNumber) WHERE COALESCE(ViewOnly, 0) = 0",
                           "tblWastePackages_NumberNotViewOnly:(PackageNumber, GenKey) WHERE COALESCE(ViewOnly, 0) = 0"}));
}

TEST_F(UpgradeDatabaseTest, AValueThatDoesNotFitRefusesTheUpgradeAndLeavesTheFileAsItWas)
{
    // The second name has 19 characters: it fits the old VARCHAR(40) but not the current column.
    // The dropped tblCarriers gives the upgrade something else to do, which a refusal must leave
    // undone too.
    RunSqlOnFile(older, {QStringLiteral("DROP TABLE tblPackageNuclides"), olderNuclideTable("VARCHAR(40)"),
                   QStringLiteral("DROP TABLE tblCarriers"),
                   QStringLiteral("INSERT INTO tblPackageNuclides (NuclideName) VALUES ('Co-60')"),
                   QStringLiteral("INSERT INTO tblPackageNuclides (NuclideName) VALUES ('A name far too long')")});
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    try {
        UpgradeDatabase(older);
        // FAIL returns from the test, so the byte comparison below runs only after a VsError was
        // caught.
        FAIL() << "the upgrade went through";
    } catch (const VsError& error) {
        // The first row fits, so the error must point at row 2 and not just at the table.
        EXPECT_TRUE(error.description().contains(QStringLiteral("column NuclideName of table tblPackageNuclides (row 2)")))
            << error.description().toStdString();
        EXPECT_TRUE(error.description().contains(QStringLiteral("A name far too long")));
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files in full.
    EXPECT_TRUE(file.readAll() == before) << "a refused upgrade changes no byte";
}

TEST_F(UpgradeDatabaseTest, NumbersStoredAsTextConvertOnlyWhenEveryOneReadsAsANumber)
{
    RunSqlOnFile(older, {QStringLiteral("DROP TABLE tblPackageNuclides"), olderNuclideTable("VARCHAR(10)", "VARCHAR(20)"),
                   QStringLiteral("INSERT INTO tblPackageNuclides (NuclideName, ActivityCi) VALUES ('Co-60', '1.5E-3')")});
    // The refused case needs a database of its own, with one good and one bad text, to show that a
    // single unreadable value is enough to stop the conversion.
    const QString refused = NewDataDatabase(folder, QStringLiteral("refused.mdb"));
    RunSqlOnFile(refused, {QStringLiteral("DROP TABLE tblPackageNuclides"), olderNuclideTable("VARCHAR(10)", "VARCHAR(20)"),
                     QStringLiteral("INSERT INTO tblPackageNuclides (NuclideName, ActivityCi) VALUES ('Co-60', '1.5E-3')"),
                     QStringLiteral("INSERT INTO tblPackageNuclides (NuclideName, ActivityCi) VALUES ('Cs-137', '< 2')")});

    UpgradeDatabase(older);
    {
        const SchemaConnection connection(older, SchemaConnection::Access::ReadOnly);
        // typeof shows that the value is now stored as a number: the text '1.5E-3' has become the
        // real 0.0015.
        EXPECT_EQ(column(connection.database(), QStringLiteral("SELECT typeof(ActivityCi) || ' ' || ActivityCi FROM tblPackageNuclides")),
                  QStringList{"real 0.0015"});
    }
    try {
        UpgradeDatabase(refused);
        FAIL() << "a text that is no number was taken into a number column";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("\"< 2\" in column ActivityCi of table tblPackageNuclides (row 2)")))
            << error.description().toStdString();
    }
}

TEST_F(UpgradeDatabaseTest, MissingFilesRaise)
{
    EXPECT_THROW(UpgradeDatabase(folder.filePath(QStringLiteral("none.mdb"))), VsError);
    // SQLite creates a missing file when it opens one for writing by default, so the failed
    // upgrade must also leave none behind.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("none.mdb"))));
    // Here the data database exists, so the error has to come from the missing structure database.
    EXPECT_THROW(UpgradeDatabase(older, folder.filePath(QStringLiteral("nostructure.mdb"))), VsError);
}
