#include "platform/windows/RichTextBox.h"

#include "platform/error/VsError.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/text/ScriptFonts.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

const QFont kRichTextBoxFont = FontFamilies::twipFont(QStringLiteral("Arial"), 8.25);

// One word of `pairs` bold and plain fragments, or as many words when `between` is a space.
QString boldPlainSwitches(int pairs, const QString& between)
{
    return QStringLiteral("{\\rtf1 ") + (QStringLiteral("\\b x\\b0 y") + between).repeated(pairs) + QLatin1Char('}');
}

} // namespace

TEST(RichTextBox, ShowsSizesInPoints)
{
    QTextEdit box;
    ShowRichText(&box, QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ten \\fs36 eighteen}"), kRichTextBoxFont);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("ten eighteen"));
    QTextCursor cursor(box.document());
    for (const auto& [position, points] : {std::pair{2, 10.0}, std::pair{8, 18.0}}) {
        cursor.setPosition(position);
        EXPECT_EQ(cursor.charFormat().fontPointSize(), points) << position;
        EXPECT_FALSE(cursor.charFormat().hasProperty(QTextFormat::FontPixelSize)) << position;
    }
}

// The box's own text gives the letters of scripts that Qt sets only with their OpenType tables
// (Thaana, Sinhala, Tamil, Khmer) the font that sets them beside their own, or no fallback where no
// font sets them, as every printed layout does: showing the text at any size never has Qt look
// for their font among every installed font. The text is shown unchanged, and as modified as a text
// of Latin letters alone.
TEST(RichTextBox, LettersOfScriptsSetOnlyWithTheirTablesAreGivenTheirFonts)
{
    QTextEdit box;
    ShowRichText(&box, QStringLiteral("{\\rtf1\\uc0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0\\fs20 Drum \\u1920 \\u3482 "
                                      "\\f1\\fs36\\i \\u2965 \\u6016 12}"),
                 kRichTextBoxFont);
    EXPECT_EQ(box.toPlainText(), QStringLiteral(u"Drum \u0780\u0D9A\u0B95\u1780" "12"));
    QTextEdit latin;
    ShowRichText(&latin, QStringLiteral("{\\rtf1\\uc0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Drum 12}"), kRichTextBoxFont);
    EXPECT_EQ(box.document()->isModified(), latin.document()->isModified());
    int letters = 0;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QFont font = format.font();
            for (const QChar c : it.fragment().text()) {
                if (!ScriptFonts::needsOpenType(c.script()))
                    continue;
                ++letters;
                if (const std::optional<QString> family = ScriptFonts::familyFor(c.script(), font))
                    EXPECT_EQ(format.fontFamilies().toStringList().value(1), *family) << int(c.unicode());
                else
                    EXPECT_EQ(format.fontStyleStrategy(), QFont::NoFontMerging) << int(c.unicode());
            }
        }
    }
    EXPECT_EQ(letters, 4);
}

TEST(RichTextBox, AWordOfMoreThanAHundredFormatChangesIsRefusedAndTheBoxKeepsItsText)
{
    QTextEdit box;
    ShowRichText(&box, boldPlainSwitches(4000, QStringLiteral(" ")), kRichTextBoxFont);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("xy ").repeated(4000));
    ShowRichText(&box, QStringLiteral("earlier text"), kRichTextBoxFont);
    EXPECT_THROW(ShowRichText(&box, boldPlainSwitches(4000, QString()), kRichTextBoxFont), VsError);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("earlier text"));
    ShowRichText(&box, boldPlainSwitches(50, QString()), kRichTextBoxFont);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("xy").repeated(50));
}

TEST(RichTextBox, TextTallerThanTheBoxCanLayOutIsRefusedAndTheBoxKeepsItsText)
{
    QTextEdit box;
    ShowRichText(&box, QStringLiteral("earlier text"), kRichTextBoxFont);
    // 5,000 paragraphs of 1638 points, a file of 25 KB: once shown, the box never finished
    // laying them out.
    const QString largest = QStringLiteral("{\\rtf1\\fs3276 ") + QStringLiteral("\\par ").repeated(5000) + QLatin1Char('}');
    EXPECT_THROW(ShowRichText(&box, largest, kRichTextBoxFont), VsError);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("earlier text"));
    const QString tall = QStringLiteral("{\\rtf1\\fs3276 ") + QStringLiteral("\\par ").repeated(100) + QLatin1Char('}');
    ShowRichText(&box, tall, kRichTextBoxFont);
    EXPECT_EQ(box.document()->blockCount(), 101);
}
