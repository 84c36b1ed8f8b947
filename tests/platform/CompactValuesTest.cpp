#include "platform/value/CompactValues.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// Field 0 defaults to false, every other to Null, as a record's flags and values do.
struct FlagThenNulls {
    static Value at(int field) { return field == 0 ? Value(false) : Value::null(); }
};
using Fields = CompactValues<40, FlagThenNulls>;

} // namespace

TEST(CompactValues, EachFieldReadsWhatWasLastWrittenToItOrItsDefault)
{
    Fields fields;
    // Written out of order, over each other, and back to a default: every field, the last
    // one of 40 included, reads its own value.
    fields.set(39, QStringLiteral("last"));
    fields.set(7, 2.5);
    fields.set(3, QStringLiteral("x"));
    fields.set(0, true);
    fields.set(7, qint64(4));
    fields.set(3, Value::null());
    fields.set(0, false);
    fields.set(12, Value());
    for (int field = 0; field < 40; ++field) {
        SCOPED_TRACE(field);
        const Value expected = field == 39 ? Value(QStringLiteral("last"))
                               : field == 7 ? Value(qint64(4))
                               : field == 12 ? Value()
                                             : FlagThenNulls::at(field);
        EXPECT_EQ(fields[field], expected);
        EXPECT_EQ(fields[field].type(), expected.type());
    }
}

TEST(CompactValues, AValueReadStaysAsReadWhenFieldsAreWrittenLater)
{
    Fields fields;
    fields.set(20, QStringLiteral("kept"));
    const Value& read = fields[20];
    for (int field = 1; field < 20; ++field)
        fields.set(field, field);
    EXPECT_EQ(read, Value(QStringLiteral("kept")));
    EXPECT_EQ(fields[19], Value(19));
}

TEST(CompactValues, RandomWritesOverAllSixtyFourFieldsReadAsAPlainArrayOfThemWould)
{
    // Writes that add, overwrite and drop values in every order, the held count rising and
    // falling across every power of two, checked field by field against a plain array.
    struct Nulls {
        static Value at(int) { return Value::null(); }
    };
    CompactValues<64, Nulls> fields;
    std::array<Value, 64> expected;
    expected.fill(Value::null());
    const std::array<Value, 4> pool{Value::null(), Value(QStringLiteral("text")), Value(qint64(7)), Value(2.5)};
    std::mt19937 random(61);
    for (int write = 0; write < 4000; ++write) {
        const int field = int(random() % 64);
        // Mostly values early on, mostly defaults later, so the count climbs and falls.
        const bool drop = random() % 4000 < unsigned(write);
        const Value value = drop ? Value::null() : pool.at(1 + random() % 3);
        fields.set(field, value);
        expected.at(size_t(field)) = value;
        for (int f = 0; f < 64; ++f) {
            if (fields[f] != expected.at(size_t(f)) || fields[f].type() != expected.at(size_t(f)).type())
                FAIL() << "field " << f << " after write " << write;
        }
    }
}
