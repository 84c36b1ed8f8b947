#include "platform/text/BoxFont.h"

#include <QRawFont>

#include <gtest/gtest.h>

// The box font sets every character of exactly its scripts (their letters, marks and digits) and
// names each among its substitutions, which is what Qt looks for; the characters those scripts
// share with others (the danda, the Latin letters) and other scripts' letters it leaves to the
// fonts that set them.
TEST(BoxFont, SetsTheCharactersOfItsScriptsAloneAndNamesThem)
{
    const QRawFont font(BoxFont::fontFile({QChar::Script_Thaana, QChar::Script_Devanagari}), 12);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), BoxFont::family());
    for (const char32_t set : {0x0780, 0x07A6, 0x0915, 0x094D, 0x0966, 0xA8E0})
        EXPECT_TRUE(font.supportsCharacter(set)) << std::hex << unsigned(set);
    for (const char32_t left : {0x0964, 0x0965, 0x0710, 0x0B95, 0x0061, 0x25CC})
        EXPECT_FALSE(font.supportsCharacter(left)) << std::hex << unsigned(left);
    const QByteArray substitutions = font.fontTable("GSUB");
    for (const char* tag : {"thaa", "deva", "dev2", "dev3"})
        EXPECT_TRUE(substitutions.contains(tag)) << tag;
    EXPECT_FALSE(substitutions.contains("taml"));
}
