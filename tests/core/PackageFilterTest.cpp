/*
 * Checks that container filters are built as SQL text with placeholders, while their values travel
 * apart in the same order. The first tests compare the text and values of single pieces and of a
 * joined filter, and make sure that unknown column names raise. The fixture tests then run filters
 * in a real query on a shared connection and look at which containers come back.
 */
#include "core/Database.h"
#include "core/PackageFilter.h"
#include "core/ValueText.h"
#include "platform/error/VsError.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

namespace {

// Writes each value with its type, as in "Long:3 Long:1", so a number bound as text would show. An
// empty list gives an empty text.
QString join(const QList<Value>& values)
{
    QStringList texts;
    for (const Value& value : values)
        texts << QStringLiteral("%1:%2").arg(QString::fromUtf8(Value::typeName(value.type())), CellText(value));
    return texts.join(QLatin1Char(' '));
}

// One row of the table below; values is written in the form that join gives. A null sql means that
// only the values are compared.
struct PieceCase {
    const char* name;
    FilterPiece piece;
    const char* sql;
    const char* values;
};

} // namespace

TEST(PackageFilterTest, EachPieceWritesItsSqlAndCarriesItsValues)
{
    // A bare name gets its table: GenNumber goes to the generators, while GenKey, which both
    // tables have, goes to the container and takes its proper spelling. Excluding nothing gives 1
    // = 1, which keeps every row and still joins with AND. In the day case, stored numbers count
    // days from 1899-12-30, so 45296.75 falls on 2024-01-05 and is not less than that day; the
    // fraction is added by its absolute size, also for negative numbers.
    const PieceCase cases[] = {
        {"null", FilterPiece::IsNull("BulkedIntoPackageKey"), "tblWastePackages.BulkedIntoPackageKey IS NULL", ""},
        {"yes/no false", FilterPiece::Equals("ViewOnly", false), "tblWastePackages.ViewOnly = ?", "Boolean:False"},
        {"key", FilterPiece::Equals("tblWastePackages.ManifestKey", 12), "tblWastePackages.ManifestKey = ?", "Long:12"},
        {"generator column", FilterPiece::Equals("GenNumber", "G-1"), "tblGenerators.GenNumber = ?", "String:G-1"},
        {"qualified generator key", FilterPiece::IsNull("tblGenerators.GenKey"), "tblGenerators.GenKey IS NULL", ""},
        {"bare shared name is the container's", FilterPiece::IsNull("genkey"), "tblWastePackages.GenKey IS NULL", ""},
        {"not among", FilterPiece::NotAmong("PackageKey", {3, 1}), "(tblWastePackages.PackageKey NOT IN (?,?))",
         "Long:3 Long:1"},
        {"not among nothing", FilterPiece::NotAmong("PackageKey", {}), "1 = 1", ""},
        {"either", FilterPiece::Either(FilterPiece::IsNull("ManifestKey"), FilterPiece::Equals("ManifestKey", 7)),
         "(tblWastePackages.ManifestKey IS NULL OR tblWastePackages.ManifestKey = ?)", "Long:7"},
        {"not null", FilterPiece::IsNotNull("OriginalPackage"), "tblWastePackages.OriginalPackage IS NOT NULL", ""},
        {"no", FilterPiece::IsFalse("ViewOnly"), "COALESCE(tblWastePackages.ViewOnly, 0) = 0", ""},
        {"greater", FilterPiece::Compare("TotalActivity", FilterComparison::Greater, 5.0),
         "tblWastePackages.TotalActivity > ?", "Double:5"},
        {"day of the manifest", FilterPiece::CompareDay("tblManifests.ShippingDate", FilterComparison::Less, QDate(2024, 1, 5)),
         "date((CASE WHEN typeof(tblManifests.ShippingDate) IN ('integer', 'real') AND tblManifests.ShippingDate > -657435"
         " AND tblManifests.ShippingDate < 2958466 THEN datetime(2415018.5 + CAST(tblManifests.ShippingDate AS INTEGER)"
         " + abs(tblManifests.ShippingDate - CAST(tblManifests.ShippingDate AS INTEGER))) ELSE tblManifests.ShippingDate END)) < ?",
         "String:2024-01-05"},
        {"pattern", FilterPiece::Matches("PTCodes.CodeDescription", "50% *_[x]\\"),
         "PTCodes.CodeDescription LIKE ? ESCAPE '\\'", "String:50\\% %\\_[x]\\\\"},
        {"waste codes", FilterPiece::WasteCodeDescriptionMatches("Resin*"), nullptr, "String:Resin% String:Resin% String:Resin%"},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.sql)
            EXPECT_EQ(c.piece.sql(), QString::fromUtf8(c.sql));
        EXPECT_EQ(join(c.piece.values()), QString::fromUtf8(c.values));
    }
}

TEST(PackageFilterTest, PiecesJoinWithAndInTheirOrderWithTheirValuesInPlaceholderOrder)
{
    // Two of the four pieces need care in the order: the first puts its 4 inside an OR, and the IS
    // NULL piece adds no value at all. The values must still line up with the question marks from
    // left to right.
    const PackageFilter filter{FilterPiece::Either(FilterPiece::IsNull("ManifestKey"), FilterPiece::Equals("ManifestKey", 4)),
                               FilterPiece::NotAmong("PackageKey", {9}), FilterPiece::IsNull("DecayedPackage"),
                               FilterPiece::Equals("ViewOnly", false)};
    EXPECT_EQ(filter.sql(), "(tblWastePackages.ManifestKey IS NULL OR tblWastePackages.ManifestKey = ?) AND "
                            "(tblWastePackages.PackageKey NOT IN (?)) AND tblWastePackages.DecayedPackage IS NULL AND "
                            "tblWastePackages.ViewOnly = ?");
    EXPECT_EQ(join(filter.values()), "Long:4 Long:9 Boolean:False");
    // An empty filter gives no text, so a caller cannot simply put it after WHERE.
    EXPECT_TRUE(PackageFilter().isEmpty());
    EXPECT_EQ(PackageFilter().sql(), QString());
}

TEST(PackageFilterTest, NamesOutsideTheContainerAndGeneratorColumnsRaise)
{
    // Column names become part of the SQL text and cannot be bound, so only known ones may pass.
    // The list has names of another table, SQL hidden in a name, an empty name, and a container
    // column under the generators' table.
    for (const char* column : {"ManifestNumber", "tblManifests.ManifestKey", "PackageKey; DROP TABLE tblWastePackages",
                               "1=1 OR PackageKey", "", "tblGenerators.PackageKey"}) {
        SCOPED_TRACE(column);
        // The error comes when the piece is made, before any SQL is asked for.
        EXPECT_THROW(FilterPiece::IsNull(column), VsError);
        EXPECT_THROW(FilterPiece::Equals(column, 1), VsError);
        EXPECT_THROW(FilterPiece::NotAmong(column, {1}), VsError);
    }
}

class PackageFilterQueryTest : public ::testing::Test
{
protected:
    // The filter must not be empty, since its text follows WHERE directly. The inner join lets
    // pieces name generator columns but drops containers without a generator, so tests insert one
    // first. Ordering by key makes the row positions predictable.
    RowArray numbersMatching(const PackageFilter& filter)
    {
        return QueryRows(QStringLiteral("SELECT tblWastePackages.PackageNumber FROM tblWastePackages INNER JOIN tblGenerators"
                                        " ON tblWastePackages.GenKey = tblGenerators.GenKey WHERE ") + filter.sql() +
                             QStringLiteral(" ORDER BY tblWastePackages.PackageKey"),
                         filter.values());
    }

    // The queries name no connection and use the shared one. GoogleTest makes a new fixture object
    // for each test.
    SharedConnectionFixture database;
};

TEST_F(PackageFilterQueryTest, HostileTextStaysAValue)
{
    const Value gen = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('G')"));
    // Pasted between quotes, this text would turn the condition into one that is true for both
    // containers; bound as a value it finds just the one.
    const QString hostile = QStringLiteral("x' OR '1'='1");
    ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, 'C-1')"), {gen});
    ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, ?)"), {gen, hostile});

    const PackageFilter filter{FilterPiece::Equals("PackageNumber", hostile)};
    EXPECT_FALSE(filter.sql().contains(hostile));
    const RowArray rows = numbersMatching(filter);
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(CellText(rows(0, 0)), hostile);
}

TEST_F(PackageFilterQueryTest, TwoThousandExcludedKeysLeaveTheOthers)
{
    const Value gen = ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('G')"));
    QList<Value> excluded;
    // One transaction around the 2003 inserts saves a commit for each row.
    BeginTransaction();
    for (int n = 0; n < 2003; ++n) {
        const Value key = ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, ViewOnly)"
                                                       " VALUES (?, ?, 0)"),
                                        {gen, QStringLiteral("C-%1").arg(n)});
        // The first, a middle and the last container stay out of the list, so a loss at either end
        // or within it would show.
        if (n != 0 && n != 1000 && n != 2002)
            excluded << key;
    }
    CommitTransaction();
    ASSERT_EQ(excluded.size(), 2000);

    const PackageFilter filter{FilterPiece::NotAmong("PackageKey", excluded), FilterPiece::Equals("ViewOnly", false)};
    // This binds 2001 values in one statement, the 2000 keys and the flag. SQLite limits how many
    // a statement may have.
    const RowArray rows = numbersMatching(filter);
    ASSERT_EQ(rows.rowCount(), 3);
    // The column comes first and the row second in these calls.
    EXPECT_EQ(CellText(rows(0, 0)), "C-0");
    EXPECT_EQ(CellText(rows(0, 1)), "C-1000");
    EXPECT_EQ(CellText(rows(0, 2)), "C-2002");
}
