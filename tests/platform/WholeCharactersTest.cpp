#include "platform/text/WholeCharacters.h"

#include "support/CutTexts.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

// A cut before a whole character never parts a surrogate pair; one before a whole cluster keeps
// a character with its marks, selectors and joined characters too, except a first cluster longer
// than the cut.
TEST(WholeCharacters, CutsFallBeforeAWholeCharacterOrCluster)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const struct {
        QString text;
        qsizetype units;
        QString characters;
        QString clusters;
    } cases[] = {
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral("ab"), 5, QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("ab"), 0, QString(), QString()},
        {QStringLiteral("ab") + emoji + QStringLiteral("cd"), 3, QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("ab") + emoji + QStringLiteral("cd"), 4, QStringLiteral("ab") + emoji, QStringLiteral("ab") + emoji},
        {QStringLiteral("ab辻\U000E0101c"), 4, QStringLiteral("ab辻"), QStringLiteral("ab")},
        {QStringLiteral("abe\u0301c"), 3, QStringLiteral("abe"), QStringLiteral("ab")},
        {QStringLiteral("abe\u0301c"), 4, QStringLiteral("abe\u0301"), QStringLiteral("abe\u0301")},
        // A first cluster longer than the cut is cut before a whole character.
        {QStringLiteral("e\u0301\u0302\u0303"), 2, QStringLiteral("e\u0301"), QStringLiteral("e\u0301")},
        {QStringLiteral("辻\U000E0101"), 2, QStringLiteral("辻"), QStringLiteral("辻")},
        {emoji, 1, QString(), QString()},
        // A half the text held already alone stays.
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("bc"), 2,
         QStringLiteral("a") + QChar(0xD800), QStringLiteral("a") + QChar(0xD800)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.units));
        EXPECT_EQ(WholeCharacters::leftCharacters(c.text, c.units), c.characters);
        EXPECT_EQ(WholeCharacters::leftClusters(c.text, c.units), c.clusters);
    }
    for (const CutTexts::Case& c : CutTexts::cutAt(20)) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WholeCharacters::leftClusters(c.stored, 20), c.shown);
        EXPECT_FALSE(CutTexts::holdsHalfACharacter(WholeCharacters::leftCharacters(c.stored, 20)));
    }
}
