// The schema operations on an existing data database, as the upgrade and the FoxPro
// import reuse them.
#include "SchemaTestHelpers.h"

#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace SchemaTest;

namespace {

// Most tests damage or remake a table through the plain connection, let the session repair it, and
// then read the result back from SQLite. While the session lives, foreign keys are not enforced.
class SchemaSessionTest : public ::testing::Test
{
protected:
    QSqlDatabase db() const { return data.database(); }
    // A table name can't be bound as a parameter, so it is joined into the statement.
    qint64 rows(const QString& table) const { return count(db(), QStringLiteral("SELECT count(*) FROM ") + table); }
    QStringList indexesOf(const QString& table) const
    {
        // Sorting by name makes two listings comparable whatever order the indexes were created
        // in.
        return column(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name"), {table});
    }

    DataDbFixture folder;
    SchemaConnection data{folder.dataDbPath(), SchemaConnection::Access::ReadWrite};
    // The session works on the connection above, so it must be declared after it and is destroyed
    // before it.
    std::unique_ptr<SchemaSession> session =
        std::make_unique<SchemaSession>(data.database(), folder.filePath(QStringLiteral("VsStructure.mdb")));
    QStringList namesAndTypes(const QString& table) const
    {
        QStringList columns;
        // A column without a declared type gives its name and a trailing space, such as "Odd ".
        for (const SchemaSession::Column& c : session->Columns(table))
            columns << c.name + QLatin1Char(' ') + c.declaredType;
        return columns;
    }
    // The container notes made again without their relation, holding notes on containers 1 and
    // 2 and on the container given; the highest key given was deleted.
    void notesWithoutRelation(int thirdContainer)
    {
        data.execute(QStringLiteral("DROP TABLE tblPackageNotes"));
        session->CreateTableFromStructure(QStringLiteral("tblPackageNotes"), QStringLiteral("tblPackageNotes"));
        // The indexes went with the dropped table and are copied in a step of their own.
        session->CopyTableIndexes(QStringLiteral("tblPackageNotes"), QStringLiteral("tblPackageNotes"));
        data.execute(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) VALUES (1, 'A'), (2, 'B')"));
        // The four notes get keys 1 to 4. Deleting the last leaves 3 as the highest key in the
        // table while the counter stands at 4, so a rebuild that loses the counter would hand out
        // 4 again.
        data.execute(QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (1, 'one'), (2, 'two'), (%1, 'three'), (1, 'gone')")
                         .arg(thirdContainer));
        data.execute(QStringLiteral("DELETE FROM tblPackageNotes WHERE Note = 'gone'"));
    }
    qint64 relationsOf(const QString& table) const
    {
        return count(db(), QStringLiteral("SELECT count(*) FROM pragma_foreign_key_list(?)"), {table});
    }
};

TEST_F(SchemaSessionTest, ARelationIsMadeByRebuildingKeepingTheRowsIndexesAndKeyCounter)
{
    // All three notes point at containers that exist, so nothing stands in the way of the
    // relation.
    notesWithoutRelation(1);
    // The names are noted before the rebuild, because replacing a table in SQLite drops its
    // indexes.
    const QStringList indexes = indexesOf(QStringLiteral("tblPackageNotes"));
    ASSERT_EQ(relationsOf(QStringLiteral("tblPackageNotes")), 0);

    session->CreateRelationsFromStructure();

    EXPECT_EQ(relationsOf(QStringLiteral("tblPackageNotes")), 1);
    EXPECT_EQ(column(db(), QStringLiteral("SELECT Note FROM tblPackageNotes ORDER BY PackageNoteKey")), (QStringList{"one", "two", "three"}));
    EXPECT_EQ(indexesOf(QStringLiteral("tblPackageNotes")), indexes);
    data.execute(QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (2, 'five')"));
    // Key 5 shows that the counter was carried over: counting on from the rows alone would give 4.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT PackageNoteKey FROM tblPackageNotes WHERE Note = 'five'")), 5);

    session.reset();   // foreign keys are enforced again
    // Deleting container 1 takes its notes 'one' and 'three' along, which proves that the new
    // relation cascades and is not merely listed.
    data.execute(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey = 1"));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT Note FROM tblPackageNotes ORDER BY PackageNoteKey")), (QStringList{"two", "five"}));
}

TEST_F(SchemaSessionTest, ARelationThatTheRowsBreakIsPassedOverKeepingEveryRow)
{
    // There is no container 99, so the third note would break the relation.
    notesWithoutRelation(99);
    session->CreateRelationsFromStructure();

    EXPECT_EQ(relationsOf(QStringLiteral("tblPackageNotes")), 0);
    EXPECT_EQ(column(db(), QStringLiteral("SELECT PackageKey FROM tblPackageNotes ORDER BY PackageNoteKey")), (QStringList{"1", "2", "99"}));
    // The rebuild works through a second table with this suffix, which must not stay behind when
    // the relation is given up.
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("tblPackageNotes__rebuild")));
}

TEST_F(SchemaSessionTest, ATableIsBroughtToTheProgramsDefinitionKeepingEveryValueItsIndexesAndDescriptions)
{
    // The program's columns are noted while the table still has its original definition.
    QStringList expected = namesAndTypes(QStringLiteral("tblWastePackages"));
    data.execute(QStringLiteral("DROP TABLE tblWastePackages"));
    // The definition is awkward on purpose: another collation, a default, a check, a relation, and
    // quoted type names containing comment marks, which would swallow the rest of a statement if
    // they were copied into it unquoted.
    data.execute(QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "PackageNumber VARCHAR(40) COLLATE RTRIM DEFAULT ('x'), "
                                "Received DATETIME CHECK (Received > 0) REFERENCES tblManifests (ManifestKey) ON DELETE CASCADE, "
                                "Odd [WEIRD /* TYPE], GenKey 'INTEGER --')"));
    // The values cover a long text, a trailing space, a null, a blob, a fraction and keys with
    // gaps, each of which a careless copy could shorten, convert or renumber.
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber, Received, Odd, GenKey) VALUES "
                                "(3, '123456789012345678901234567890', '2020-01-02', x'00ff', 5), (9, 'B ', NULL, 1.5, '6')"));
    session->CopyTableIndexes(QStringLiteral("tblWastePackages"), QStringLiteral("tblWastePackages"));
    const QStringList indexes = indexesOf(QStringLiteral("tblWastePackages"));

    EXPECT_TRUE(session->BringToProgramDefinition(QStringLiteral("tblWastePackages"), QStringLiteral("tblWastePackages")));
    // The first call reports that it changed the table; the second finds nothing left to do and
    // returns false.
    EXPECT_FALSE(session->BringToProgramDefinition(QStringLiteral("tblWastePackages"), QStringLiteral("tblWastePackages")));

    // Columns unknown to the program come after its own, whatever their place in the file. GenKey
    // and PackageNumber are known, so they take the program's types and positions.
    expected << QStringLiteral("Received DATETIME") << QStringLiteral("Odd ");   // the file's own, with a type of the program's
    EXPECT_EQ(namesAndTypes(QStringLiteral("tblWastePackages")), expected);
    EXPECT_EQ(indexesOf(QStringLiteral("tblWastePackages")), indexes);
    // Joining a null with || makes the whole text null, hence ifnull. The quote function shows the
    // storage type too: X'00FF' is still a blob and 5 is a number, not text.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT PackageKey || '|' || PackageNumber || '|' || ifnull(Received, '-') || '|' || "
                                          "quote(Odd) || '|' || quote(GenKey) FROM tblWastePackages ORDER BY PackageKey")),
              (QStringList{"3|123456789012345678901234567890|2020-01-02|X'00FF'|5", "9|B |-|1.5|6"}));
    // The relation declared on Received is not carried over into the new definition.
    EXPECT_EQ(relationsOf(QStringLiteral("tblWastePackages")), 0);
    // The program's definition describes its columns in SQL comments, and these must survive in
    // the stored table text.
    EXPECT_TRUE(tableBody(db(), QStringLiteral("main"), QStringLiteral("tblWastePackages")).contains(QStringLiteral("-- container number")));
}

TEST_F(SchemaSessionTest, ATableWhoseRowWouldLoseItsKeyIsLeftAsItWas)
{
    data.execute(QStringLiteral("DROP TABLE tblCarriers"));
    // A TEXT key column accepts null, so the second row can be stored here although it has no key
    // to take over.
    data.execute(QStringLiteral("CREATE TABLE tblCarriers (CarrierKey TEXT, State TEXT)"));
    data.execute(QStringLiteral("INSERT INTO tblCarriers VALUES ('1', 'a'), (NULL, 'b')"));
    const QString before = tableBody(db(), QStringLiteral("main"), QStringLiteral("tblCarriers"));

    try {
        session->BringToProgramDefinition(QStringLiteral("tblCarriers"), QStringLiteral("tblCarriers"));
        // Reached only when nothing is thrown; without it the test would pass silently.
        ADD_FAILURE() << "a row without a key was accepted";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The values of table tblCarriers cannot all be kept in the table as Vessimar writes it: row 2 has a key "
                                 "that the table cannot hold. Correct the value and open the database again."));
    }
    EXPECT_EQ(tableBody(db(), QStringLiteral("main"), QStringLiteral("tblCarriers")), before);
    // The null key reads back as an empty string, so both rows are still there and unchanged.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT CarrierKey FROM tblCarriers ORDER BY rowid")), (QStringList{"1", ""}));
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("tblCarriers__rebuild")));
}

TEST_F(SchemaSessionTest, ColumnsAreAddedRenamedAndDropped)
{
    session->AddColumn(QStringLiteral("tblWastePackages"), QStringLiteral("SYS_ID"), QStringLiteral("VARCHAR(10)"));
    // A new column goes to the end of the table, and its width of 10 is taken from the declared
    // type.
    const SchemaSession::Column added = session->Columns(QStringLiteral("tblWastePackages")).last();
    EXPECT_EQ(added.name, QStringLiteral("SYS_ID"));
    EXPECT_EQ(added.width, 10);
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (SYS_ID) VALUES ('abc')"));
    // 'ABC' finds 'abc', so the added column ignores case although the type passed in says nothing
    // about it.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblWastePackages WHERE SYS_ID = 'ABC'")), 1);

    session->RenameColumn(QStringLiteral("tblWastePackages"), QStringLiteral("SYS_ID"), QStringLiteral("OLD_ID"));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT OLD_ID FROM tblWastePackages")), QStringList{"abc"});
    session->DropColumns(QStringLiteral("tblWastePackages"), {QStringLiteral("OLD_ID")});
    // Equal counts show that only the added column went.
    EXPECT_EQ(session->Columns(QStringLiteral("tblWastePackages")).size(), session->StructureColumns(QStringLiteral("tblWastePackages")).size());
    EXPECT_THROW(session->Columns(QStringLiteral("tblNoSuchTable")), VsError);
}

TEST_F(SchemaSessionTest, IndexesAreCopiedUnderTheTablesOwnNameAndExistingOnesStay)
{
    // With one index gone and the others in place, copying must restore the missing one without
    // failing on those that exist.
    data.execute(QStringLiteral("DROP INDEX tblWastePackages_GenKey"));
    session->CopyTableIndexes(QStringLiteral("tblWastePackages"), QStringLiteral("tblWastePackages"));
    EXPECT_TRUE(indexesOf(QStringLiteral("tblWastePackages")).contains(QStringLiteral("tblWastePackages_GenKey")));

    session->CreateTableFromStructure(QStringLiteral("tblBulkedPackages"), QStringLiteral("tblWastePackages"));
    // The first name is the table that receives the indexes, the second the one whose definitions
    // are used. SQLite allows an index name once per database, so tblWastePackages_GenKey becomes
    // tblBulkedPackages_GenKey.
    session->CopyTableIndexes(QStringLiteral("tblBulkedPackages"), QStringLiteral("tblWastePackages"));
    EXPECT_EQ(indexesOf(QStringLiteral("tblBulkedPackages")).size(), indexesOf(QStringLiteral("tblWastePackages")).size());
    EXPECT_TRUE(indexesOf(QStringLiteral("tblBulkedPackages")).contains(QStringLiteral("tblBulkedPackages_GenKey")));

    EXPECT_THROW(session->CopyTableIndexes(QStringLiteral("tblNoSuchTable"), QStringLiteral("tblWastePackages")), VsError);
}

TEST_F(SchemaSessionTest, DefaultRowsAreAddedOnlyWhereTheTableLacksThem)
{
    // One default row is left, and with the added name the table holds two.
    data.execute(QStringLiteral("DELETE FROM tblProperShippingNames WHERE Description NOT LIKE 'UN 2915,%'"));
    data.execute(QStringLiteral("INSERT INTO tblProperShippingNames (Description) VALUES ('A name of our own')"));
    // The table name is compared with case, so the small p matches nothing and the count stays at
    // 2.
    session->LoadDefaultRows(QStringLiteral("tblproperShippingNames"));   // not one of the six spellings
    EXPECT_EQ(rows(QStringLiteral("tblProperShippingNames")), 2);
    session->LoadDefaultRows(QStringLiteral("tblProperShippingNames"));
    // Of the 25 rows, 23 are new: the default row that was left is not doubled, and the added name
    // stays.
    EXPECT_EQ(rows(QStringLiteral("tblProperShippingNames")), 25);
}

TEST_F(SchemaSessionTest, TablesAndQueriesAreDroppedOnlyByTheirExactName)
{
    // SQLite itself ignores case in table names, so the session has to compare the spelling before
    // it drops anything.
    session->DropTableOrQuery(QStringLiteral("TBLCARRIERS"));
    session->DropTableOrQuery(QStringLiteral("qryactivepackages"));
    EXPECT_TRUE(session->TableDefExists(QStringLiteral("tblCarriers")));
    EXPECT_TRUE(session->QueryDefExists(QStringLiteral("qryActivePackages")));
    // A query is not reported as a table, even under its exact name.
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("qryActivePackages")));

    session->DropTableOrQuery(QStringLiteral("tblCarriers"));
    session->DropTableOrQuery(QStringLiteral("qryActivePackages"));
    // An unknown name is passed over without an error.
    session->DropTableOrQuery(QStringLiteral("nothing of that name"));
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("tblCarriers")));
    EXPECT_FALSE(session->QueryDefExists(QStringLiteral("qryActivePackages")));
}

} // namespace
