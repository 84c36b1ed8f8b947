#include "platform/value/CompactValues.h"

#include <gtest/gtest.h>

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
