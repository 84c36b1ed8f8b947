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

class SchemaSessionTest : public ::testing::Test
{
protected:
    QSqlDatabase db() const { return data.database(); }
    qint64 rows(const QString& table) const { return count(db(), QStringLiteral("SELECT count(*) FROM ") + table); }
    QStringList indexesOf(const QString& table) const
    {
        return column(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name"), {table});
    }

    DataDbFixture folder;
    SchemaConnection data{folder.dataDbPath(), SchemaConnection::Access::ReadWrite};
    std::unique_ptr<SchemaSession> session =
        std::make_unique<SchemaSession>(data.database(), folder.filePath(QStringLiteral("VsStructure.mdb")));
    const SchemaSession::Relation generatorContainers{QStringLiteral("relTest"), QStringLiteral("tblGenerators"),
                                                      QStringLiteral("tblWastePackages"), true,
                                                      {{QStringLiteral("GenKey"), QStringLiteral("GenKey")}}};
};

TEST_F(SchemaSessionTest, AddingARelationKeepsTheRowsIndexesKeyCounterAndOtherRelationsOfTheTable)
{
    data.execute(QStringLiteral("INSERT INTO tblGenerators (GenKey) VALUES (1)"));
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber) VALUES (1, 1, 'A'), (2, 1, 'B'), (3, 1, 'C')"));
    data.execute(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey) VALUES (1)"));
    data.execute(QStringLiteral("DELETE FROM tblWastePackages WHERE PackageKey = 3"));
    const QStringList indexes = indexesOf(QStringLiteral("tblWastePackages"));

    EXPECT_TRUE(session->AddRelation(generatorContainers));
    EXPECT_FALSE(session->AddRelation(generatorContainers));   // already there

    EXPECT_EQ(column(db(), QStringLiteral("SELECT PackageNumber FROM tblWastePackages ORDER BY PackageKey")), (QStringList{"A", "B"}));
    EXPECT_EQ(indexesOf(QStringLiteral("tblWastePackages")), indexes);
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (1, 'D')"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT PackageKey FROM tblWastePackages WHERE PackageNumber = 'D'")), 4);

    session.reset();   // foreign keys are enforced again
    data.execute(QStringLiteral("DELETE FROM tblGenerators"));
    EXPECT_EQ(rows(QStringLiteral("tblWastePackages")), 0);
    EXPECT_EQ(rows(QStringLiteral("tblPackageWasteDescriptions")), 0);   // the relation that points at the rebuilt table
}

TEST_F(SchemaSessionTest, ARelationThatTheRowsBreakOrThatNamesAMissingFieldLeavesTheTableAsItWas)
{
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (99, 'orphan')"));
    const QString before = tableBody(db(), QStringLiteral("main"), QStringLiteral("tblWastePackages"));
    EXPECT_THROW(session->AddRelation(generatorContainers), VsError);

    SchemaSession::Relation missingField = generatorContainers;
    missingField.fields = {{QStringLiteral("GenKey"), QStringLiteral("NoSuchField")}};
    try {
        session->AddRelation(missingField);
        ADD_FAILURE() << "a missing field was accepted";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), 3265);
    }
    EXPECT_EQ(tableBody(db(), QStringLiteral("main"), QStringLiteral("tblWastePackages")), before);
    EXPECT_EQ(rows(QStringLiteral("tblWastePackages")), 1);
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("tblWastePackages__rebuild")));
}

TEST_F(SchemaSessionTest, AColumnChangesItsTypeInPlaceKeepingValuesIndexesAndDescriptions)
{
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('123456789012345678901234567890')"));
    data.execute(QStringLiteral("INSERT INTO tblPackageNuclides (Weight) VALUES ('1.00000E+00')"));
    const auto namesAndTypes = [&](const QString& table) {
        QStringList columns;
        for (const SchemaSession::Column& c : session->Columns(table))
            columns << c.name + QLatin1Char(' ') + c.declaredType;
        return columns;
    };
    QStringList expected = namesAndTypes(QStringLiteral("tblWastePackages"));
    expected.replace(expected.indexOf(QStringLiteral("PackageNumber VARCHAR(25)")), QStringLiteral("PackageNumber VARCHAR(40)"));
    const QStringList indexes = indexesOf(QStringLiteral("tblWastePackages"));

    session->ChangeColumnType(QStringLiteral("tblWastePackages"), QStringLiteral("packagenumber"), QStringLiteral("VARCHAR(40)"));
    // A description holding a comma is no column boundary.
    session->ChangeColumnType(QStringLiteral("tblPackageNuclides"), QStringLiteral("Weight"), QStringLiteral("VARCHAR(30)"));

    EXPECT_EQ(namesAndTypes(QStringLiteral("tblWastePackages")), expected);
    EXPECT_EQ(indexesOf(QStringLiteral("tblWastePackages")), indexes);
    EXPECT_EQ(column(db(), QStringLiteral("SELECT PackageNumber FROM tblWastePackages")), QStringList{"123456789012345678901234567890"});
    EXPECT_TRUE(tableBody(db(), QStringLiteral("main"), QStringLiteral("tblWastePackages")).contains(QStringLiteral("-- container number")));
    const QString nuclides = tableBody(db(), QStringLiteral("main"), QStringLiteral("tblPackageNuclides"));
    EXPECT_TRUE(nuclides.contains(QStringLiteral("VARCHAR(30) COLLATE NOCASE, -- special nuclear or source material weight, as text")));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblPackageNuclides WHERE Weight = '1.00000E+00'")), 1);

    const QString before = tableBody(db(), QStringLiteral("main"), QStringLiteral("tblWastePackages"));
    EXPECT_THROW(session->ChangeColumnType(QStringLiteral("tblWastePackages"), QStringLiteral("NoSuchColumn"), QStringLiteral("DOUBLE")),
                 VsError);
    EXPECT_EQ(tableBody(db(), QStringLiteral("main"), QStringLiteral("tblWastePackages")), before);
}

TEST_F(SchemaSessionTest, ColumnsAreAddedRenamedAndDropped)
{
    session->AddColumn(QStringLiteral("tblWastePackages"), QStringLiteral("SYS_ID"), QStringLiteral("VARCHAR(10)"));
    const SchemaSession::Column added = session->Columns(QStringLiteral("tblWastePackages")).last();
    EXPECT_EQ(added.name, QStringLiteral("SYS_ID"));
    EXPECT_EQ(added.width, 10);
    data.execute(QStringLiteral("INSERT INTO tblWastePackages (SYS_ID) VALUES ('abc')"));
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblWastePackages WHERE SYS_ID = 'ABC'")), 1);

    session->RenameColumn(QStringLiteral("tblWastePackages"), QStringLiteral("SYS_ID"), QStringLiteral("OLD_ID"));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT OLD_ID FROM tblWastePackages")), QStringList{"abc"});
    session->DropColumns(QStringLiteral("tblWastePackages"), {QStringLiteral("OLD_ID")});
    EXPECT_EQ(session->Columns(QStringLiteral("tblWastePackages")).size(), session->StructureColumns(QStringLiteral("tblWastePackages")).size());
    EXPECT_THROW(session->Columns(QStringLiteral("tblNoSuchTable")), VsError);
}

TEST_F(SchemaSessionTest, IndexesAreCopiedUnderTheTablesOwnNameAndExistingOnesStay)
{
    data.execute(QStringLiteral("DROP INDEX tblWastePackages_GenKey"));
    session->CopyTableIndexes(QStringLiteral("tblWastePackages"), QStringLiteral("tblWastePackages"));
    EXPECT_TRUE(indexesOf(QStringLiteral("tblWastePackages")).contains(QStringLiteral("tblWastePackages_GenKey")));

    session->CreateTableFromStructure(QStringLiteral("tblBulkedPackages"), QStringLiteral("tblWastePackages"));
    session->CopyTableIndexes(QStringLiteral("tblBulkedPackages"), QStringLiteral("tblWastePackages"));
    EXPECT_EQ(indexesOf(QStringLiteral("tblBulkedPackages")).size(), indexesOf(QStringLiteral("tblWastePackages")).size());
    EXPECT_TRUE(indexesOf(QStringLiteral("tblBulkedPackages")).contains(QStringLiteral("tblBulkedPackages_GenKey")));

    EXPECT_THROW(session->CopyTableIndexes(QStringLiteral("tblNoSuchTable"), QStringLiteral("tblWastePackages")), VsError);
}

TEST_F(SchemaSessionTest, DefaultRowsAreAddedOnlyWhereTheTableLacksThem)
{
    data.execute(QStringLiteral("DELETE FROM tblProperShippingNames WHERE Description NOT LIKE 'UN 2915,%'"));
    data.execute(QStringLiteral("INSERT INTO tblProperShippingNames (Description) VALUES ('A name of our own')"));
    session->LoadDefaultRows(QStringLiteral("tblproperShippingNames"));   // not one of the six spellings
    EXPECT_EQ(rows(QStringLiteral("tblProperShippingNames")), 2);
    session->LoadDefaultRows(QStringLiteral("tblProperShippingNames"));
    EXPECT_EQ(rows(QStringLiteral("tblProperShippingNames")), 25);
}

TEST_F(SchemaSessionTest, TablesAndQueriesAreDroppedOnlyByTheirExactName)
{
    session->DropTableOrQuery(QStringLiteral("TBLCARRIERS"));
    session->DropTableOrQuery(QStringLiteral("qryactivepackages"));
    EXPECT_TRUE(session->TableDefExists(QStringLiteral("tblCarriers")));
    EXPECT_TRUE(session->QueryDefExists(QStringLiteral("qryActivePackages")));
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("qryActivePackages")));

    session->DropTableOrQuery(QStringLiteral("tblCarriers"));
    session->DropTableOrQuery(QStringLiteral("qryActivePackages"));
    session->DropTableOrQuery(QStringLiteral("nothing of that name"));
    EXPECT_FALSE(session->TableDefExists(QStringLiteral("tblCarriers")));
    EXPECT_FALSE(session->QueryDefExists(QStringLiteral("qryActivePackages")));
}

} // namespace
