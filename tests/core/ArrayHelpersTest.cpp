/*
 * Checks the helpers for arrays of rows: sorting by a key column with a tie column, finding a row
 * by value, swapping two rows, and asking a hash for a key. The sort tests build rows with
 * keyedRows, which stamps each row with its starting position, and read the result with idOrder,
 * so an expected list such as {1, 2, 0} names the old positions in their new order. That makes the
 * order of equal keys visible too.
 */
#include "core/ArrayHelpers.h"

#include "platform/error/VsError.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// Rows of (key, tie, id): the id tells the rows apart after the sort.
RowArray keyedRows(const QList<std::pair<Value, Value>>& keysAndTies)
{
    RowArray rows(3, 0);
    for (const auto& [key, tie] : keysAndTies) {
        const int row = rows.appendRow();
        // The column comes first and the row second, so rows(2, row) is the id in column 2.
        rows(0, row) = key;
        rows(1, row) = tie;
        rows(2, row) = Value(row);
    }
    return rows;
}

QList<qint64> idOrder(const RowArray& rows)
{
    QList<qint64> ids;
    for (int row = 0; row < rows.rowCount(); ++row)
        ids.append(rows(2, row).longValue());
    return ids;
}


} // namespace

TEST(SortArrayRows, AscendingPutsNullFirstNumbersBeforeTextsAndIgnoresCase)
{
    RowArray rows = keyedRows({{Value("b"), Value::null()}, {Value::null(), Value::null()}, {Value("A"), Value::null()}});
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{1, 2, 0}));

    rows = keyedRows({{Value("A"), Value::null()}, {Value(""), Value::null()}, {Value(5), Value::null()}, {Value(10), Value::null()}});
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{2, 3, 1, 0})) << "numbers, then the empty text, then 'A'";

    rows = keyedRows({{Value(10), Value::null()}, {Value("9"), Value::null()}});
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{0, 1})) << "the number 10 stays before the text '9'";

    rows = keyedRows({{Value("9"), Value::null()}, {Value("10"), Value::null()}});
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{1, 0})) << "numeric texts compare as texts";
}

TEST(SortArrayRows, BlankKeysFallBackToTheTieColumn)
{
    // Null, the empty text and a default Value count as equal keys here, so the ties 'z', 'a' and
    // 'm' decide: a (1), m (2), z (0).
    RowArray rows = keyedRows({{Value::null(), Value("z")}, {Value(""), Value("a")}, {Value(), Value("m")}});
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{1, 2, 0}));
}

TEST(SortArrayRows, ShellSortOrderOfTies)
{
    // Five rows (gaps 2 then 1). Ascending never exchanges equal neighbours, yet the gap-2
    // pass carries the last 'a' past the others: the sort is not stable, and callers rely on
    // exactly this order.
    RowArray rows = keyedRows({{Value("b"), Value::null()}, {Value("a"), Value::null()}, {Value("B"), Value::null()},
                               {Value("A"), Value::null()}, {Value("a"), Value::null()}});
    // Gap 2 exchanges rows 2 and 4, then 0 and 2, giving 4, 1, 0, 3, 2; gap 1 moves 3 before 0 and
    // leaves the equal pairs.
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{4, 1, 3, 0, 2}));

    // Descending exchanges equal keys and puts Null last.
    rows = keyedRows({{Value(1), Value::null()}, {Value(1), Value::null()}, {Value::null(), Value::null()}, {Value(2), Value::null()}});
    // Gap 2 gives 0, 3, 2, 1; gap 1 brings 3 to the front, then carries 1 past the Null and past
    // its equal 0.
    SortArrayRows(rows, 0, false, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{3, 1, 0, 2}));

    rows = keyedRows({{Value("x"), Value::null()}});
    SortArrayRows(rows, 0, true, 1);
    EXPECT_EQ(idOrder(rows), (QList<qint64>{0}));
}

TEST(SortArrayRows, SortsMoreRowsThanA16BitCount)
{
    QList<std::pair<Value, Value>> keys;
    const int count = 40000;
    // 7919 shares no factor with 40000, so the keys are 0 to 39999 once each, and after the sort
    // row n must hold n. The largest product, 316,752,081, still fits an int.
    for (int i = 0; i < count; ++i)
        keys.append({Value((i * 7919) % count), Value::null()});
    RowArray rows = keyedRows(keys);
    SortArrayRows(rows, 0, true, 1);
    for (int row = 0; row < count; ++row)
        ASSERT_EQ(rows(0, row), Value(row));
}

TEST(SortArrayRows, RejectsAColumnOutsideTheArray)
{
    RowArray rows = keyedRows({{Value(1), Value::null()}});
    // Columns run from 0 to 2, so 3 is the first one outside.
    EXPECT_THROW(SortArrayRows(rows, 3, true, 0), VsError);
    RowArray none;
    EXPECT_NO_THROW(SortArrayRows(none, 0, true, 0));
}

TEST(FindArrayRow, FirstRowEqualByValueRules)
{
    // Unlike the sort, the search tells 'a' from 'A', and where two rows match, 7 and 7.0, it
    // gives the first.
    RowArray rows = keyedRows({{Value("a"), Value::null()}, {Value(7), Value::null()}, {Value("A"), Value::null()}, {Value(7.0), Value::null()}});
    EXPECT_EQ(FindArrayRow(rows, 0, Value("A")), 2);
    EXPECT_EQ(FindArrayRow(rows, 0, Value(7.0)), 1);
    EXPECT_EQ(FindArrayRow(rows, 0, Value("7")), -1) << "a number never equals a text";
    EXPECT_EQ(FindArrayRow(rows, 1, Value::null()), -1) << "Null equals nothing";
    EXPECT_EQ(FindArrayRow(RowArray(), 0, Value(1)), -1);

    // Row 40000 lies beyond 32,767, the most a signed 16-bit index reaches.
    RowArray many(1, 50000);
    many(0, 40000) = Value(5);
    EXPECT_EQ(FindArrayRow(many, 0, Value(5)), 40000);
}

TEST(SwapArrayRows, SwapsEveryColumnAndChecksRows)
{
    RowArray rows = keyedRows({{Value("a"), Value(1)}, {Value("b"), Value(2)}});
    SwapArrayRows(rows, 0, 1);
    EXPECT_EQ(rows(0, 0), Value("b"));
    EXPECT_EQ(rows(1, 1), Value(1));
    EXPECT_THROW(SwapArrayRows(rows, 0, 2), VsError);
}

TEST(CollectionHasKey, AnswersForPresentAndMissingKeys)
{
    QHash<QString, int> collection{{QStringLiteral("KEY12"), 1}};
    EXPECT_TRUE(CollectionHasKey(collection, QStringLiteral("KEY12")));
    EXPECT_FALSE(CollectionHasKey(collection, QStringLiteral("KEY13")));
}
