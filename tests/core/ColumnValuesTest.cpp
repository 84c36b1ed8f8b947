#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/RecordTable.h"
#include "core/ScopedTransaction.h"
#include "platform/error/VsError.h"

#include "support/DataDbFixture.h"

#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

ColumnType typeOf(ColumnKind kind, int width = -1)
{
    return {QStringLiteral("tblT"), QStringLiteral("Col"), kind, width};
}

// The error number a value raises, 0 when it is taken.
long errorOf(const ColumnType& column, const Value& value)
{
    try {
        ColumnValue(column, value);
        return 0;
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QLatin1String("tblT.Col"))) << error.description().toStdString();
        return error.number();
    }
}

} // namespace

TEST(ColumnValuesTest, DeclaredTypesGiveTheKindsOfTheirColumns)
{
    const QList<std::tuple<const char*, ColumnKind, int>> cases{
        {"INTEGER", ColumnKind::Integer, -1},     {"DOUBLE", ColumnKind::Number, -1}, {"BOOLEAN", ColumnKind::YesNo, -1},
        {"DATETIME", ColumnKind::Date, -1},       {"VARCHAR(25)", ColumnKind::Text, 25}, {"varchar ( 3 )", ColumnKind::Text, 3},
        {"TEXT", ColumnKind::Text, -1},           {"CURRENCY", ColumnKind::Number, -1},
    };
    for (const auto& [declared, kind, width] : cases) {
        SCOPED_TRACE(declared);
        const ColumnType type = ColumnTypeOf(QStringLiteral("tblT"), QStringLiteral("Col"), QString::fromLatin1(declared));
        EXPECT_EQ(type.kind, kind);
        EXPECT_EQ(type.width, width);
    }
}

TEST(ColumnValuesTest, ValuesAreBoundAsTheKindOfTheirColumnBlankAsNullTextTrimmed)
{
    const QDateTime morning(QDate(2026, 12, 14), QTime(10, 30));
    const QList<std::tuple<const char*, ColumnType, Value, Value>> cases{
        {"blank text", typeOf(ColumnKind::Number), "   ", Value::null()},
        {"Empty", typeOf(ColumnKind::Date), Value(), Value::null()},
        {"Null", typeOf(ColumnKind::YesNo), Value::null(), Value::null()},
        {"text trimmed", typeOf(ColumnKind::Text, 5), " abc  ", "abc"},
        {"text exactly full", typeOf(ColumnKind::Text, 3), "abc", "abc"},
        {"number in text", typeOf(ColumnKind::Text), 12.5, "12.5"},
        {"Boolean in text", typeOf(ColumnKind::Text), true, "True"},
        {"numeric text", typeOf(ColumnKind::Number), " 1.5E-3 ", 0.0015},
        {"grouped numeric text", typeOf(ColumnKind::Number), "1,500", 1500.0},
        {"whole number", typeOf(ColumnKind::Number), 7, 7.0},
        {"key text", typeOf(ColumnKind::Integer), "12", qint64(12)},
        {"whole double key", typeOf(ColumnKind::Integer), 27.0, qint64(27)},
        {"True", typeOf(ColumnKind::YesNo), true, true},
        {"True text", typeOf(ColumnKind::YesNo), "true", true},
        {"False text", typeOf(ColumnKind::YesNo), "False", false},
        {"yes/no number", typeOf(ColumnKind::YesNo), -1, true},
        {"yes/no zero text", typeOf(ColumnKind::YesNo), "0", false},
        {"date", typeOf(ColumnKind::Date), morning, morning},
        {"date text", typeOf(ColumnKind::Date), "12/14/2026", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
    };
    for (const auto& [name, column, value, bound] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ColumnValue(column, value), bound);
        EXPECT_TRUE(ColumnTakesValue(column, value));
    }
}

TEST(ColumnValuesTest, AValueTheColumnCannotHoldFailsNamingTheColumn)
{
    const QList<std::tuple<const char*, ColumnType, Value, long>> cases{
        {"word for a number", typeOf(ColumnKind::Number), "abc", VsErrorNumber::TypeMismatch},
        {"Boolean for a number", typeOf(ColumnKind::Number), true, VsErrorNumber::TypeMismatch},
        {"date for a number", typeOf(ColumnKind::Number), QDate(2026, 1, 1), VsErrorNumber::TypeMismatch},
        {"word for a key", typeOf(ColumnKind::Integer), "first", VsErrorNumber::TypeMismatch},
        {"fraction for a key", typeOf(ColumnKind::Integer), "27.5", VsErrorNumber::TypeMismatch},
        {"key beyond 32 bits", typeOf(ColumnKind::Integer), 3e9, VsErrorNumber::TypeMismatch},
        {"word for yes/no", typeOf(ColumnKind::YesNo), "maybe", VsErrorNumber::TypeMismatch},
        {"word for a date", typeOf(ColumnKind::Date), "soon", VsErrorNumber::TypeMismatch},
        {"text too long", typeOf(ColumnKind::Text, 3), " abcd ", kFieldTooSmallError},
    };
    for (const auto& [name, column, value, error] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(errorOf(column, value), error);
        EXPECT_FALSE(ColumnTakesValue(column, value));
    }
}

TEST(ColumnValuesTest, TheTypesOfATableAreReadFromTheOpenDatabase)
{
    SharedConnectionFixture database;
    const QList<ColumnType> types = ColumnTypes(QStringLiteral("tblWastePackages"),
                                                {"PackageNumber", "packageweight", "ViewOnly", "AsOfDate", "GenKey"});
    ASSERT_EQ(types.size(), 5);
    EXPECT_EQ(types.at(0).kind, ColumnKind::Text);
    EXPECT_EQ(types.at(0).width, 25);
    EXPECT_EQ(types.at(1).kind, ColumnKind::Number);
    EXPECT_EQ(types.at(2).kind, ColumnKind::YesNo);
    EXPECT_EQ(types.at(3).kind, ColumnKind::Date);
    EXPECT_EQ(types.at(4).kind, ColumnKind::Integer);

    EXPECT_THROW(ColumnTypes(QStringLiteral("tblWastePackages"), {"NoSuchColumn"}), VsError);
    EXPECT_THROW(ColumnTypes(QStringLiteral("tblNoSuchTable"), {"PackageKey"}), VsError);
}

TEST(ColumnValuesTest, RecordTablesRefuseATextLongerThanItsColumnAndWriteNothing)
{
    SharedConnectionFixture database;
    const RecordTable generators(QStringLiteral("tblGenerators"), QStringLiteral("GenKey"), {"GenNumber", "GenState"});
    const Value key = generators.InsertRow({" G-1 ", "SC"});
    try {
        generators.UpdateRow(key, {"G-1", "South Carolina"});
        ADD_FAILURE() << "updated";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), kFieldTooSmallError);
        EXPECT_TRUE(error.description().contains(QLatin1String("tblGenerators.GenState"))) << error.description().toStdString();
    }
    EXPECT_THROW(generators.InsertRow({"G-2", "Georgia"}), VsError);
    EXPECT_EQ(generators.SelectRow(key).at(2, 0), Value("SC"));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT count(*), min(GenNumber) FROM tblGenerators")).at(1, 0), Value("G-1"));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT count(*) FROM tblGenerators")).at(0, 0), Value(qint64(1)));
}

// Updates that change an indexed column, or keep every indexed column and change others, leave
// each row as written and every index, the partial one of the containers not view-only included,
// in step with the rows: random sequences of updates over a few rows, against the values written.
TEST(ColumnValuesTest, RecordTableUpdatesKeepEveryIndexInStepWithTheRows)
{
    SharedConnectionFixture database;
    const QStringList columns{"PackageNumber", "GenKey", "ManifestKey", "ViewOnly", "Location", "PackageWeight"};
    const RecordTable containers(QStringLiteral("tblWastePackages"), QStringLiteral("PackageKey"), columns);
    const QList<QList<Value>> choices{{Value("A"), Value("a"), Value("B")},
                                      {Value(qint64(1)), Value(qint64(2))},
                                      {Value::null(), Value(qint64(7))},
                                      {Value(false), Value(true), Value::null()},
                                      {Value("x"), Value("y")},
                                      {Value(1.5), Value(2.0)}};
    QRandomGenerator random(99);
    const auto anyRow = [&] {
        QList<Value> row;
        for (const QList<Value>& choice : choices)
            row << choice.at(random.bounded(int(choice.size())));
        return row;
    };
    const QString readBack = QStringLiteral("SELECT PackageKey, %1 FROM tblWastePackages ORDER BY PackageKey").arg(columns.join(u','));
    // One transaction, as an import runs its saves: nothing waits on the disk.
    ScopedTransaction transaction;
    for (int sequence = 0; sequence < 2000; ++sequence) {
        ExecuteSql(QStringLiteral("DELETE FROM tblWastePackages"));
        QMap<qint64, QList<Value>> written;
        for (int n = 0; n < 3; ++n) {
            const QList<Value> row = anyRow();
            written.insert(containers.InsertRow(row).longValue(), row);
        }
        for (int update = 0; update < 8; ++update) {
            const qint64 key = written.keys().at(random.bounded(int(written.size())));
            QList<Value> row = written.value(key);
            // Most saves change one column or none.
            const int column = random.bounded(int(columns.size()) + 2);
            if (column < columns.size())
                row[column] = choices.at(column).at(random.bounded(int(choices.at(column).size())));
            containers.UpdateRow(Value(key), row);
            written.insert(key, row);
        }
        SCOPED_TRACE(sequence);
        const RowArray stored = QueryRows(readBack);
        ASSERT_EQ(stored.rowCount(), written.size());
        int at = 0;
        for (auto row = written.cbegin(); row != written.cend(); ++row, ++at) {
            ASSERT_EQ(stored.at(0, at), Value(row.key()));
            for (int c = 0; c < columns.size(); ++c)
                ASSERT_EQ(stored.at(c + 1, at), row.value().at(c)) << columns.at(c).toStdString();
        }
        ASSERT_EQ(QueryRows(QStringLiteral("PRAGMA integrity_check(tblWastePackages)")).at(0, 0), Value("ok"));
    }
    transaction.Commit();
}
