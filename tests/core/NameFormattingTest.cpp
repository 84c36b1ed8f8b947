#include "core/NameFormatting.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(NormalizeNuclideName, ElementDashMassNumber)
{
    const std::pair<const char*, const char*> cases[] = {
        {"co60", "Co-60"},   {"CS137", "Cs-137"}, {"h3", "H-3"},         {"Co60m", "Co-60m"},
        {"CO-60m", "Co-60m"}, {"co-60", "Co-60"}, {"CO-60M", "Co-60M"},  {"Cobalt", "Cobalt"},
        {"60Co", "-60Co"},   {"", ""},            {"co60 ", "Co-60 "},   {"cs 137", "Cs -137"},
        {"AM241-X", "Am241-X"},
    };
    for (const auto& [name, normalized] : cases)
        EXPECT_EQ(NormalizeNuclideName(QString::fromLatin1(name)), QString::fromLatin1(normalized)) << name;
}

TEST(NormalizeNuclideName, SearchesOnlyTheTrimmedLength)
{
    // Three characters once trimmed, so only "  c" is searched: no digit, no dash.
    EXPECT_EQ(NormalizeNuclideName(QStringLiteral("  co6")), QStringLiteral("  co6"));
}

TEST(FormatAddressBlock, JoinsThePartsThatArePresent)
{
    const Value null = Value::null();
    EXPECT_EQ(FormatAddressBlock(Value("A"), Value("B"), null, Value("C"), Value("D"), Value("E")),
              QStringLiteral("A\r\nB\r\nC, D E"));
    EXPECT_EQ(FormatAddressBlock(Value("A"), Value("B"), null, null, Value("D"), Value("E")),
              QStringLiteral("A\r\nB\r\n"));
    EXPECT_EQ(FormatAddressBlock(Value("A"), Value("B"), null, Value("C"), null, Value("E")),
              QStringLiteral("A\r\nB\r\nC E"));
    EXPECT_EQ(FormatAddressBlock(null, Value(""), Value("L2"), Value("C"), Value("D"), null),
              QStringLiteral("\r\nL2\r\nC, D"));
    EXPECT_EQ(FormatAddressBlock(null, null, null, null, null, null), QString());
}
