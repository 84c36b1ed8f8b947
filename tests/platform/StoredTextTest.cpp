#include "platform/text/StoredText.h"

#include "support/QStringPrinter.h"

#include <QSet>

#include <gtest/gtest.h>

// UTF-8 reads as UTF-8 and each byte that is not as its Windows-1252 character; only UTF-8
// throughout encodes back to its bytes.
TEST(StoredText, ReadsUtf8AsItIsAndEveryOtherByteAsItsWindows1252Character)
{
    const struct {
        QByteArray bytes;
        QString text;
        bool utf8;
    } cases[] = {
        {"", QStringLiteral(u""), true},
        {"Yard 2", QStringLiteral(u"Yard 2"), true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", QStringLiteral(u"caf\u00E9 \u20AC \U0001F600"), true},
        {"\xEF\xBB\xBF" "BOM", QStringLiteral(u"\uFEFFBOM"), true},   // a byte-order mark stays a character
        {"\xEF\xBF\xBD", QStringLiteral(u"\uFFFD"), true},   // a stored replacement character is one
        {QByteArray("a\0b", 3), QString::fromUtf16(u"a\0b", 3), true},
        {"P\xFF" "a\xE9", QStringLiteral(u"P\u00FFa\u00E9"), false},   // Windows-1252 'é' as one byte
        {"\x80\x81\x93\x94", QStringLiteral(u"\u20AC\u0081\u201C\u201D"), false},
        {"\xC3", QStringLiteral(u"\u00C3"), false},   // a sequence cut short
        {"\xC3\xA9\xE9", QStringLiteral(u"\u00E9\u00E9"), false},   // both kinds in one text
        {"\xC0\xAF", QStringLiteral(u"\u00C0\u00AF"), false},   // an overlong form
        {"\xED\xA0\x80", QStringLiteral(u"\u00ED\u00A0\u20AC"), false},   // a surrogate half
        {"\xF4\x90\x80\x80", QStringLiteral(u"\u00F4\u0090\u20AC\u20AC"), false},   // beyond U+10FFFF
        {"\xE2\x82", QStringLiteral(u"\u00E2\u201A"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex(' ').toStdString());
        bool utf8 = !c.utf8;
        EXPECT_EQ(TextOfStoredBytes(c.bytes, &utf8), c.text);
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_EQ(c.text.toUtf8() == c.bytes, c.utf8);
    }
}

// The other bytes a text shown from a stored text may stand for: each mix of UTF-8 and
// Windows-1252 for its characters beyond ASCII that reads back as the very text, so a look-up
// by the shown text finds the row however a converted file stores it.
TEST(StoredText, OtherBytesOfATextAreTheMixesOfWindows1252ThatReadBackAsIt)
{
    const struct {
        QString text;
        QList<QByteArray> others;
    } cases[] = {
        {QStringLiteral(u"Yard 2"), {}},
        {QStringLiteral(u"Caf\u00E9"), {"Caf\xE9"}},
        {QStringLiteral(u"\u00E9\u00E9"), {"\xE9\xC3\xA9", "\xC3\xA9\xE9", "\xE9\xE9"}},
        {QStringLiteral(u"\u20AC1"), {"\x80" "1"}},
        {QStringLiteral(u"\u00C3\u00A9"), {"\xC3\xC2\xA9", "\xC3\x83\xA9"}},   // C3 A9 reads as one 'é'
        {QStringLiteral(u"\u03A9 \U0001F600"), {}},   // no Windows-1252 byte
        {QStringLiteral(u"\u00E9\u00E9\u00E9\u00E9\u00E9"), {"\xE9\xE9\xE9\xE9\xE9"}},   // past the mixes: all of them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QList<QByteArray> others = OtherStoredBytesOf(c.text);
        EXPECT_EQ(QSet<QByteArray>(others.cbegin(), others.cend()), QSet<QByteArray>(c.others.cbegin(), c.others.cend()));
        for (const QByteArray& bytes : others)
            EXPECT_EQ(TextOfStoredBytes(bytes), c.text);
    }
}
