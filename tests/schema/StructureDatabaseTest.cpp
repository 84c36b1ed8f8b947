// What the program requires of the contents of the structure database as built.
#include "SchemaTestHelpers.h"

#include "schema/SchemaConnection.h"

#include <gtest/gtest.h>

using namespace SchemaTest;

namespace {

// GoogleTest makes a new fixture for each test, so each one opens its own read-only connection,
// which lives as long as the test does. Queries go through db(), and hasColumn answers from the
// database's own table description.
class StructureDatabaseTest : public ::testing::Test
{
protected:
    QSqlDatabase db() const { return structure.database(); }
    bool hasColumn(const QString& table, const QString& column) const
    {
        return count(db(), QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"), {table, column}) == 1;
    }

    SchemaConnection structure{QStringLiteral(VS_STRUCTURE_DB), SchemaConnection::Access::ReadOnly};
};

TEST_F(StructureDatabaseTest, TheTableListNamesExistingTemplatesWithTheWorkTablesAndTheForm542Order)
{
    // DISTINCT checks a template once even when several tables are made from it.
    const QStringList templates = column(db(), QStringLiteral("SELECT DISTINCT structurename FROM tblDataTables"));
    for (const QString& name : templates)
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}), 1)
            << name.toStdString();
    // The order of the rows matters here, not only their presence: rowid order gives the positions
    // that are compared for the generators and the manifests below.
    const QStringList tables = column(db(), QStringLiteral("SELECT tablename FROM tblDataTables ORDER BY rowid"));
    for (const char* work : {"tblBulkedPackageNuclides", "tblBulkedPackages", "tblBulkedWasteDescriptions", "tblBulkedWDNuclides",
                             "tblBulking", "tblTempBulkedNuclides", "tblTempNuclides"})
        EXPECT_TRUE(tables.contains(QLatin1String(work))) << work;
    EXPECT_LT(tables.indexOf(QStringLiteral("tbl542Generators")), tables.indexOf(QStringLiteral("tbl542Manifests")));
    EXPECT_EQ(column(db(), QStringLiteral("SELECT foxprotable FROM tblDataTables WHERE tablename = 'tbl542Manifests'")),
              QStringList{QStringLiteral("F542MAN")});
}

TEST_F(StructureDatabaseTest, EveryRelationJoinsFieldsOfItsTwoTemplates)
{
    const RowArray relations = SelectRows(db(), QStringLiteral("SELECT RelationName, TblName, ForeignTblName, tblField1, ForeignField1, "
                                                               "tblField2, ForeignField2, tblField3, ForeignField3 FROM tblRelations"));
    // Checked ahead of the loop, since a loop over no relations would test nothing and still pass.
    ASSERT_TRUE(relations.isDimensioned());
    for (int row = 0; row < relations.rowCount(); ++row) {
        SCOPED_TRACE(relations.at(0, row).stringValue().toStdString());
        const QString table = relations.at(1, row).stringValue();
        const QString foreignTable = relations.at(2, row).stringValue();
        // The field pairs start at result column 3, two columns each: pair 0 is columns 3 and 4,
        // pair 1 is 5 and 6, pair 2 is 7 and 8. A null tblField means that the relation does not
        // use that pair.
        for (int pair = 0; pair < 3; ++pair) {
            if (relations.at(3 + 2 * pair, row).isNull())
                continue;
            EXPECT_TRUE(hasColumn(table, relations.at(3 + 2 * pair, row).stringValue()));
            EXPECT_TRUE(hasColumn(foreignTable, relations.at(4 + 2 * pair, row).stringValue()));
        }
    }
}

TEST_F(StructureDatabaseTest, TheVersion56ColumnMapsHaveOneRowPerFieldOfEachRecord)
{
    // Field counts of the records of an exchange file of version 5.6.
    const QList<QPair<QString, int>> records{{"C", 27}, {"W", 23}, {"N", 8}, {"G", 13}, {"M", 65},
                                             {"D", 11}, {"F", 8},  {"L", 2}, {"T", 4}};
    for (const auto& [tag, fields] : records) {
        // Comparing the whole ordered list catches a gap, a duplicate and a surplus row alike. For
        // "L" with 2 fields the positions must read exactly "1", "2".
        const QStringList positions = column(db(),
            QStringLiteral("SELECT DataLinePosition FROM IMPSTRU WHERE version = '5.6' AND rowtype = ? ORDER BY DataLinePosition"), {tag});
        QStringList expected;
        for (int k = 1; k <= fields; ++k)
            expected << QString::number(k);
        EXPECT_EQ(positions, expected) << tag.toStdString();
    }
    // The properties the importer reads back after filling a record.
    const QList<QPair<QString, QString>> required{
        {"C", "PackageNumber"}, {"C", "GenNumber"}, {"C", "GenName"}, {"C", "PackageType"}, {"C", "Barnwell1AName"},
        {"C", "Envirocarename"}, {"C", "GTS1Aname"}, {"C", "GTS2Aname"}, {"C", "ATG1Aname"}, {"C", "ATG2Aname"},
        {"C", "RACE1Aname"}, {"C", "RACE2Aname"}, {"W", "WasteId"}, {"W", "SorptionName"}, {"W", "SolidificationName"},
        {"N", "WasteId"}, {"N", "Concentration_pCiGm"}, {"M", "ManifestNumber"}, {"F", "GenNumber"}, {"F", "GenName"}};
    // Exactly one row is wanted: none would leave the property unfilled, and two would map two
    // fields of the record to the same property.
    for (const auto& [tag, property] : required)
        EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM IMPSTRU WHERE version = '5.6' AND rowtype = ? AND DestinationColumn = ?"),
                        {tag, property}),
                  1)
            << tag.toStdString() << " " << property.toStdString();
}

} // namespace
