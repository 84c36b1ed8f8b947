/*
 * Checks the value type and the arrays of rows built from it: which kinds count as missing, how
 * each kind binds to SQL and reads as a number, and how rows are appended, swapped and looked up
 * by key. RowArray takes the column first and the row second. The look-up test ties the parts
 * together: RowsByKey gives the rows of a key and CopyRows makes an array of them.
 */
#include "platform/value/RowArray.h"
#include "platform/value/RowsByKey.h"
#include "platform/value/Value.h"
#include "platform/error/VsError.h"

#include <gtest/gtest.h>

TEST(Value, EmptyAndNullAreDistinctKinds)
{
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value::null().isNull());
    EXPECT_NE(Value(), Value::null());
    EXPECT_TRUE(Value::null().isMissing());
    // A text made from a null QString is still a text, not a missing value.
    EXPECT_FALSE(Value(QString()).isMissing());
}

TEST(Value, SqlBindingOfEachKind)
{
    EXPECT_TRUE(Value::null().toSqlVariant().isNull());
    EXPECT_TRUE(Value().toSqlVariant().isNull());
    // True binds as 1, although its number elsewhere is -1.
    EXPECT_EQ(Value(true).toSqlVariant().toLongLong(), 1);
    EXPECT_EQ(Value(false).toSqlVariant().toLongLong(), 0);
    EXPECT_EQ(Value(QDate(2020, 6, 13)).toSqlVariant().toString(), QStringLiteral("2020-06-13"));
    EXPECT_EQ(Value(QDateTime(QDate(2020, 6, 13), QTime(8, 5, 9))).toSqlVariant().toString(),
              QStringLiteral("2020-06-13 08:05:09"));
    EXPECT_EQ(Value(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))).toSqlVariant().toString(),
              QStringLiteral("9999-12-31 23:59:59"));
    // The time is left out only at exact midnight: one second later it is written in full. Years
    // 1000 and 9999 keep four digits.
    EXPECT_EQ(Value(QDateTime(QDate(1000, 1, 1), QTime(0, 0, 1))).toSqlVariant().toString(), QStringLiteral("1000-01-01 00:00:01"));
    EXPECT_EQ(Value(QDateTime(QDate(1000, 1, 1), QTime(0, 0))).toSqlVariant().toString(), QStringLiteral("1000-01-01"));
}

TEST(Value, NumericViewOfNonTextKinds)
{
    EXPECT_DOUBLE_EQ(Value(true).toDouble(), -1.0);
    EXPECT_DOUBLE_EQ(Value().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(Value(QDate(1900, 1, 1)).toDouble(), 2.0);
    EXPECT_THROW(Value::null().toDouble(), VsError);
    // Even a text that reads as a number is refused here; turning text into numbers is left to
    // other conversions.
    EXPECT_THROW(Value("1").toDouble(), VsError);
}

TEST(RowArray, DimensionsAndRowSwap)
{
    RowArray none;
    EXPECT_FALSE(none.isDimensioned());
    EXPECT_EQ(none.rowCount(), 0);

    // Two columns and no row yet: the array counts as dimensioned only once a row is appended.
    RowArray rows(2, 0);
    EXPECT_FALSE(rows.isDimensioned());
    // appendRow returns the new row's index and runs before the cell is addressed, so the cell
    // exists when it is assigned.
    rows(0, rows.appendRow()) = Value("a");
    rows(1, 0) = Value(1);
    rows(0, rows.appendRow()) = Value("b");
    ASSERT_TRUE(rows.isDimensioned());
    // The swap moves whole rows: "a" and its 1 go to row 1, and the cell never set beside "b"
    // comes to row 0 still empty.
    rows.swapRows(0, 1);
    EXPECT_EQ(rows(0, 0), Value("b"));
    EXPECT_EQ(rows(1, 1), Value(1));
    EXPECT_TRUE(rows(1, 0).isEmpty());
}

// Rows interleaved as a manifest's arrays ordered by another column hold them: each key finds
// its own rows, in the array's order, with every column.
TEST(RowsByKey, EachKeyFindsItsRowsInOrder)
{
    const QList<std::pair<Value, const char*>> cells{
        {Value(7), "Am-241"}, {Value(3), "Co-60"}, {Value::null(), "orphan"}, {Value(7), "Cs-137"},
        {Value(), "unset"}, {Value(3), "H-3"}, {Value(7), "Ni-63"}};
    RowArray rows(2, 0);
    for (const auto& [key, name] : cells) {
        const int row = rows.appendRow();
        rows(0, row) = key;
        rows(1, row) = Value(QString::fromLatin1(name));
    }
    const RowsByKey byKey(rows, 0);
    struct Case {
        Value key;
        QStringList names;
    };
    // The keys Null and Empty find nothing, though the rows "orphan" and "unset" hold just those,
    // and a key no row holds gives no rows instead of an error.
    const QList<Case> cases{{Value(7), {"Am-241", "Cs-137", "Ni-63"}}, {Value(3), {"Co-60", "H-3"}},
                            {Value(5), {}}, {Value::null(), {}}, {Value(), {}}};
    for (const Case& c : cases) {
        const RowArray copy = CopyRows(rows, byKey.rowsOf(c.key));
        QStringList names;
        for (int row = 0; row < copy.rowCount(); ++row) {
            EXPECT_EQ(copy.at(0, row), c.key);
            names << copy.at(1, row).stringValue();
        }
        EXPECT_EQ(names, c.names) << names.join(',').toStdString();
        EXPECT_EQ(copy.isDimensioned(), !c.names.isEmpty());
    }
}
