/*
 * Round-trips every byte value through decode and encode, then pins a few mappings each way.
 */
#include "platform/text/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    EXPECT_EQ(Cp1252::encode(Cp1252::decode(all)), all);
}

TEST(Cp1252, HighRangeMapsToWindowsCharacters)
{
    EXPECT_EQ(Cp1252::decode(QByteArray("\x80\x93\x94\xB5", 4)), QStringLiteral(u"\u20AC\u201C\u201D\u00B5"));
    EXPECT_EQ(Cp1252::encode(QStringLiteral(u"\u2013\u00E9")), QByteArray("\x96\xE9", 2));
    // U+4E2D has no Windows-1252 byte, so encoding it gives a question mark.
    EXPECT_EQ(Cp1252::encode(QStringLiteral(u"\u4E2D")), QByteArray("?"));
}
