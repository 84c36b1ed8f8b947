#include "platform/error/VsError.h"
#include "platform/rtf/FontCeiling.h"
#include "platform/rtf/FontFallback.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/LayoutRuns.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/text/FallbackFamilies.h"
#include "platform/text/ScriptFonts.h"
#include "platform/text/TextCeiling.h"
#include "support/AddedFonts.h"

#include "support/CraftedReportDocument.h"
#include "support/FormShipments.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

const QFont kDefault = FontFamilies::twipFont(QStringLiteral("Arial"), 8.25);

QString readPlain(const QString& rtf)
{
    QTextDocument doc;
    RtfReader::load(rtf, doc, kDefault);
    return doc.toPlainText();
}

// The character format at a position of the document's plain text.
QTextCharFormat formatAt(const QTextDocument& doc, int position)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (position >= f.position() && position < f.position() + f.length())
                return f.charFormat();
        }
    return {};
}

struct ReadCase {
    const char* name;
    QString rtf;
    QString plain;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class RtfReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RtfReadTest, ReadsText)
{
    EXPECT_EQ(readPlain(GetParam().rtf), GetParam().plain);
}

const QString kHeader = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}");

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfReadTest,
    ::testing::Values(
        ReadCase{"EscapedSymbols", kHeader + QStringLiteral("a\\\\b\\{c\\}d}"), QStringLiteral("a\\b{c}d")},
        ReadCase{"CodePageBytes", kHeader + QStringLiteral("caf\\'e9 \\'80 \\'93q\\'94}"),
                 QStringLiteral("caf\u00e9 \u20ac \u201cq\u201d")},
        ReadCase{"UnicodeWithFallback", kHeader + QStringLiteral("\\u8364?x\\uc2\\u916\\'3f\\'3fy}"),
                 QStringLiteral("\u20acx\u0394y")},
        ReadCase{"NegativeUnicode", kHeader + QStringLiteral("\\u-4064?}"), QString(QChar(0xF020))},
        ReadCase{"ParagraphsTabsLines", kHeader + QStringLiteral("one\\tab two\\par three\\line four}"),
                 QStringLiteral("one\ttwo\nthree\nfour")},
        ReadCase{"ControlWordEatsOneSpace", kHeader + QStringLiteral("\\b  bold\\b0  plain}"),
                 QStringLiteral(" bold plain")},
        ReadCase{"LineBreaksInSourceIgnored", kHeader + QStringLiteral("ab\r\ncd}"), QStringLiteral("abcd")},
        ReadCase{"SkippedDestinations",
                 kHeader + QStringLiteral("{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Msftedit;}"
                                          "{\\stylesheet{\\s0 Normal;}}text}"),
                 QStringLiteral("text")},
        ReadCase{"FontTableWithAlternatesAndPanose",
                 QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss{\\*\\panose 020b0604}Arial{\\*\\falt Helv};}}\\f0 x}"),
                 QStringLiteral("x")},
        ReadCase{"UnknownIgnorableGroup", kHeader + QStringLiteral("a{\\*\\unknownword hidden}b}"),
                 QStringLiteral("ab")},
        ReadCase{"TextAfterFinalBraceIgnored", kHeader + QStringLiteral("body}trailing {junk}"),
                 QStringLiteral("body")},
        ReadCase{"MissingClosingBraces", kHeader + QStringLiteral("{\\b open"), QStringLiteral("open")},
        ReadCase{"ExtraClosingBrace", kHeader + QStringLiteral("x}}}"), QStringLiteral("x")},
        ReadCase{"TruncatedEscape", kHeader + QStringLiteral("x\\'4"), QStringLiteral("x4")},
        ReadCase{"BackslashAtEnd", kHeader + QStringLiteral("x\\"), QStringLiteral("x")},
        ReadCase{"PlainTextKeepsMarkup", QStringLiteral(" {\\rtf1 not rtf}\r\nline 2"),
                 QStringLiteral(" {\\rtf1 not rtf}\nline 2")},
        ReadCase{"EmptyText", QString(), QString()},
        // Two rows of three cells as word processors write them, the second with its row
        // properties again after its cells.
        ReadCase{"TableRowsAsLinesOfTabbedCells",
                 kHeader + QStringLiteral("\\pard Before\\par\r\n"
                                          "\\trowd\\trgaph108\\trleft-108\\cellx3000\\cellx6000\\cellx9000"
                                          "\\pard\\intbl\\f0\\fs20 Drum\\cell 12\\cell dry\\cell\\row\r\n"
                                          "\\pard\\intbl Box\\cell 3\\cell wet\\cell"
                                          "\\trowd\\trgaph108\\trleft-108\\cellx3000\\cellx6000\\cellx9000\\row\r\n"
                                          "\\pard After\\par}"),
                 QStringLiteral("Before\nDrum\t12\tdry\nBox\t3\twet\nAfter\n")},
        ReadCase{"EmptyCellsKeepTheirTabs", kHeader + QStringLiteral("\\intbl a\\cell\\cell c\\cell\\cell\\row z}"),
                 QStringLiteral("a\t\tc\nz")},
        // A nested table's row properties are skipped with their group; the text for readers
        // without nested tables ends its row.
        ReadCase{"NestedTableCells",
                 kHeader + QStringLiteral("\\intbl\\itap2 in1\\nestcell in2\\nestcell{\\*\\nesttableprops\\trowd\\cellx900"
                                          "\\nestrow}{\\nonesttables\\par}\\pard\\intbl\\itap1\\cell out\\cell\\row}"),
                 QStringLiteral("in1\tin2\n\tout\n")},
        ReadCase{"NestedRowEnd", kHeader + QStringLiteral("a\\nestcell b\\nestcell\\nestrow c}"), QStringLiteral("a\tb\nc")},
        ReadCase{"UnicodeFallbackOfAtMostFourCharacters",
                 kHeader + QStringLiteral("\\uc2147483647\\u916 bcdefg\\uc3\\u916 \\'3fxyz\\uc-5\\u916 q}"),
                 QStringLiteral("\u0394fg\u0394z\u0394q")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReader, CharacterFormatsFontsAndSizes)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                                   "{\\f2\\fmodern Courier New;}}\\pard\\f0\\fs15\\b A\\b0 {\\i B}\\ul C\\ulnone "
                                   "\\f1\\fs24 D\\f2 E\\plain F}"),
                    doc, kDefault);
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("ABCDEF"));
    const QTextCharFormat a = formatAt(doc, 0);
    EXPECT_EQ(a.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(a.property(QTextFormat::FontPixelSize).toInt(), 150);   // 7.5 pt in twips
    EXPECT_EQ(a.fontWeight(), QFont::Bold);
    const QTextCharFormat b = formatAt(doc, 1);
    EXPECT_TRUE(b.fontItalic());
    EXPECT_EQ(b.fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatAt(doc, 2).fontUnderline());
    EXPECT_FALSE(formatAt(doc, 2).fontItalic()) << "the group's italic ends with the group";
    const QTextCharFormat d = formatAt(doc, 3);
    EXPECT_FALSE(d.fontUnderline());
    EXPECT_EQ(d.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(d.property(QTextFormat::FontPixelSize).toInt(), 240);
    EXPECT_EQ(formatAt(doc, 4).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Mono"));
    const QTextCharFormat f = formatAt(doc, 5);
    EXPECT_EQ(f.property(QTextFormat::FontPixelSize).toInt(), kDefault.pixelSize()) << "\\plain resets the size";
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Sans"));
}

TEST(RtfReader, FontTableNamesResolveToTheirFamilyAndAreCutFarBeyondAnyRealName)
{
    struct Case {
        const char* name;
        QString fontName;
        QString text;
        QString family;
    };
    const QString filler(255, QLatin1Char('A'));
    const Case cases[] = {
        {"Courier", QStringLiteral("Courier New"), QStringLiteral("x"), QStringLiteral("Liberation Mono")},
        {"WingdingsCheckMark", QStringLiteral("Wingdings"), QStringLiteral("\\'fc"), QStringLiteral("DejaVu Sans")},
        {"CutBeforeAFamilyWord", filler + QStringLiteral("Courier New"), QStringLiteral("x"), QStringLiteral("Liberation Sans")},
        {"FamilyWordBeforeTheCut", QStringLiteral("Courier New") + filler, QStringLiteral("x"), QStringLiteral("Liberation Mono")},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        RtfReader::read(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 %1;}{\\f1 Times New Roman;}}\\f0 %2\\f1 y}").arg(c.fontName, c.text),
                        doc, kDefault);
        EXPECT_EQ(formatAt(doc, 0).fontFamilies().toStringList().value(0), c.family) << c.name;
        EXPECT_EQ(formatAt(doc, 1).fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"))
            << c.name << ": the rest of a cut name is no entry of the table";
    }
    QTextDocument checked;
    RtfReader::read(QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Wingdings;}}\\f0 \\'fc\\f1 \\'fc}"), checked, kDefault);
    EXPECT_EQ(checked.toPlainText(), QStringLiteral("\u2713\u00fc")) << "only Wingdings turns 0xFC into the check mark";
}

TEST(RtfReader, SizesAboveTheLargestFontAreReadAsTheLargest)
{
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1\\fs999999999 A\\fs3276 B}"), doc, kDefault);
    EXPECT_EQ(formatAt(doc, 0).property(QTextFormat::FontPixelSize).toInt(), 32760);
    EXPECT_EQ(formatAt(doc, 1).property(QTextFormat::FontPixelSize).toInt(), 32760);
}

// Text in as many fonts as a page may ask for is read; one more, whether a size, a style or a
// family, or only an empty paragraph in it, is refused naming the ceiling. The same font met
// again counts once.
TEST(RtfReader, TextInMoreFontsThanAPageMayAskForIsRefused)
{
    QString sizes;
    for (int halfPoints = 1; halfPoints <= FontCeiling::kMostOnAPage; ++halfPoints)
        sizes += QStringLiteral("\\fs%1 a").arg(halfPoints);
    const QString table = QStringLiteral("{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}");
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1") + table + sizes + sizes + u'}', doc, kDefault);
    EXPECT_EQ(doc.toPlainText(), QString(2 * FontCeiling::kMostOnAPage, u'a'));
    for (const char* oneMore : {"\\fs99 a", "\\b a", "\\f1 a", "\\i\\par a"}) {
        try {
            RtfReader::read(QStringLiteral("{\\rtf1") + table + sizes + QLatin1String(oneMore) + u'}', doc, kDefault);
            ADD_FAILURE() << oneMore << " was read";
        } catch (const VsError& error) {
            EXPECT_EQ(error.description(),
                      QStringLiteral("The text has more fonts than the 64 that one page may ask for and cannot be laid out."))
                << oneMore;
        }
    }
}

TEST(RtfReader, TextAbove16MegabytesIsRefused)
{
    QTextDocument doc;
    const QString huge = QStringLiteral("{\\rtf1 ") + QString(16 * 1024 * 1024, QLatin1Char('x')) + u'}';
    EXPECT_THROW(RtfReader::read(huge, doc, kDefault), VsError);
    EXPECT_THROW(RtfReader::load(huge.mid(1), doc, kDefault), VsError);
}

TEST(RtfReader, MoreLineBreaksThanTheTallestTextHoldsAreRefusedAsTheyAreRead)
{
    // As many breaks as one layout takes characters are read.
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1 ") + QStringLiteral("\\line ").repeated(TextCeiling::kMostCharactersInALayout) + u'}',
                    doc, kDefault);
    EXPECT_EQ(doc.characterCount(), TextCeiling::kMostCharactersInALayout + 1);
    const QString breaks = QStringLiteral("\\line ").repeated(RtfReader::kMaxLineBreaks);
    EXPECT_THROW(RtfReader::read(QStringLiteral("{\\rtf1 \\par ") + breaks + u'}', doc, kDefault), VsError);
    EXPECT_THROW(RtfReader::load(QString(RtfReader::kMaxLineBreaks, u'\r') + QStringLiteral("\r\n"), doc, kDefault), VsError);

    // Line ends and separators given as characters break lines as well.
    const QString paragraphSeparator(QChar::ParagraphSeparator);
    for (const QString& oneBreak : {QStringLiteral("\\'0d"), QStringLiteral("\\'0A"), QStringLiteral("\\u8233?"),
                                    QStringLiteral("\\u10 "), paragraphSeparator, QStringLiteral("\\row "),
                                    QStringLiteral("\\nestrow ")}) {
        const QString many = oneBreak.repeated(RtfReader::kMaxLineBreaks + 1);
        EXPECT_THROW(RtfReader::read(QStringLiteral("{\\rtf1 ") + many + u'}', doc, kDefault), VsError) << oneBreak.toStdString();
    }
    EXPECT_THROW(RtfReader::load(paragraphSeparator.repeated(RtfReader::kMaxLineBreaks + 1), doc, kDefault), VsError);
}

// A run of combining marks or zero-width characters in rich text is held to the 30 after its base
// that any script writes, across the formats of a paragraph; a paragraph begins a run of its own.
// (Plain text is kept whole: WordBreaks parts its clusters of marks.)
TEST(RtfReader, ARunOfMarksIsHeldToThirtyAfterItsBaseWhateverItsFormats)
{
    const QString acute = QStringLiteral("\\u769?");
    const QString marks = QStringLiteral("\u0301");
    const struct {
        QString text;
        QString plain;
    } cases[] = {
        {QStringLiteral("{\\rtf1 a") + acute.repeated(5000) + u'}', u'a' + marks.repeated(30)},
        {QStringLiteral("{\\rtf1 a") + acute.repeated(20) + QStringLiteral("{\\b ") + acute.repeated(20)
             + QStringLiteral("}\\i b") + acute.repeated(40) + u'}',
         u'a' + marks.repeated(30) + u'b' + marks.repeated(30)},
        {QStringLiteral("{\\rtf1 a") + acute.repeated(20) + QStringLiteral("\\par ") + acute.repeated(40) + u'}',
         u'a' + marks.repeated(20) + u'\n' + marks.repeated(30)},
        {QStringLiteral("{\\rtf1 x") + QStringLiteral("\\u8205?\\u8203?").repeated(1500) + u'}',
         u'x' + QStringLiteral("\u200D\u200B").repeated(15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readPlain(c.text), c.plain) << qPrintable(c.text.left(40));
}

TEST(RtfReader, AlignmentPerParagraph)
{
    QTextDocument doc;
    RtfReader::read(kHeader + QStringLiteral("\\qc centred\\par\\pard left\\par\\qr right}"), doc, kDefault);
    ASSERT_EQ(doc.blockCount(), 3);
    EXPECT_TRUE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignLeft);
    EXPECT_TRUE(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignRight);
}

TEST(FontFamilies, WindowsNamesMapToLiberation)
{
    EXPECT_EQ(FontFamilies::resolve(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontFamilies::resolve(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FontFamilies::resolve(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(FontFamilies::resolve(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    EXPECT_EQ(FontFamilies::windowsName(QStringLiteral("Liberation Mono")), QStringLiteral("Courier New"));
    const QFont font = FontFamilies::twipFont(QStringLiteral("Arial"), 8.25, true);
    EXPECT_EQ(font.pixelSize(), 165);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(QFontInfo(font).family().startsWith(QStringLiteral("Liberation Sans")))
        << "the Liberation fonts must be installed";
}

TEST(RtfWriter, EscapesSpecialCharactersAndCodePage)
{
    EXPECT_EQ(RtfBuilder::escape(QStringLiteral("a\\b{c}d")), QStringLiteral("a\\\\b\\{c\\}d"));
    EXPECT_EQ(RtfBuilder::escape(QStringLiteral("\u00e9\u20ac\u0394")), QStringLiteral("\\'e9\\'80\\u916?"));
    EXPECT_EQ(RtfBuilder::escape(QStringLiteral("a\r\nb\tc")), QStringLiteral("a\\par\nb\\tab c"));
}

TEST(RtfWriter, RoundTripKeepsTextAndFormats)
{
    const QString original = QStringLiteral("Brace {x} back\\slash caf\u00e9 \u20ac \u0394\ttab");
    QTextDocument source;
    RtfReader::read(kHeader + QStringLiteral("\\fs20\\b ") + RtfBuilder::escape(original)
                        + QStringLiteral("\\b0\\par\\i second\\par\\qc\\f0 third}"),
                    source, kDefault);
    const QString rtf = RtfWriter::write(source);
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi\\ansicpg1252")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Arial;"))) << "fonts travel under their Windows names";
    QTextDocument back;
    RtfReader::read(rtf, back, kDefault);
    EXPECT_EQ(back.toPlainText(), source.toPlainText());
    EXPECT_EQ(formatAt(back, 0).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(back, 0).property(QTextFormat::FontPixelSize).toInt(), 200);
    EXPECT_TRUE(formatAt(back, original.size() + 1).fontItalic());
    EXPECT_TRUE(back.lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
}

TEST(RtfWriter, PlainTextDocumentKeepsItsDefaultFont)
{
    QTextDocument plain;
    RtfReader::load(QStringLiteral("plain {text}"), plain, FontFamilies::twipFont(QStringLiteral("Courier New"), 9));
    const QString rtf = RtfWriter::write(plain);
    EXPECT_TRUE(rtf.contains(QStringLiteral("Courier New;")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\fs18"))) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains(QStringLiteral("plain \\{text\\}")));
}

TEST(RtfWriter, PlainTextDocument)
{
    const QString rtf = RtfWriter::fromPlainText(QStringLiteral("x {y}"), QStringLiteral("Courier New"), 10);
    EXPECT_TRUE(rtf.contains(QStringLiteral("Courier New;")));
    EXPECT_EQ(readPlain(rtf), QStringLiteral("x {y}"));
}

TEST(RichTextLayout, HeightFollowsLinesAtTheBoxWidth)
{
    const QString word = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 word}");
    const int oneLine = MeasureRtfHeight(word, 4000, kDefault);
    EXPECT_GT(oneLine, 200);   // a 10 pt line is taller than 10 pt
    EXPECT_LT(oneLine, 300);
    EXPECT_EQ(MeasureRtfHeight(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 word\\par word\\par word}"),
                               4000, kDefault),
              3 * oneLine);
    QString manyWords = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 0; i < 40; ++i)
        manyWords += QStringLiteral("word ");
    manyWords += QLatin1Char('}');
    const int wide = MeasureRtfHeight(manyWords, 40000, kDefault);
    const int narrow = MeasureRtfHeight(manyWords, 2000, kDefault);
    EXPECT_EQ(wide, oneLine);
    EXPECT_EQ(narrow % oneLine, 0);
    EXPECT_GE(narrow / oneLine, 6) << "about six words of 10 pt fit in 2000 twips";
    EXPECT_EQ(MeasureRtfHeight(QString(), 2000, kDefault), 0);
}

// Lettered paragraphs of the certification texts: the text after the letter's tab goes on
// at the next half inch of the same line.
TEST(RichTextLayout, TabStopsEveryHalfInch)
{
    const QString tabbed = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs12 A)\\tab Radioactive Materials.\\par B)\\tab\\tab Data.}");
    const RichTextLayout layout(tabbed, 10080, kDefault);
    QList<double> afterTabs;
    for (QTextBlock block = layout.document().firstBlock(); block.isValid(); block = block.next()) {
        ASSERT_EQ(block.layout()->lineCount(), 1) << "one line a paragraph";
        const int afterTab = int(block.text().lastIndexOf(QLatin1Char('\t'))) + 1;
        afterTabs << block.layout()->lineAt(0).cursorToX(afterTab);
    }
    EXPECT_EQ(afterTabs, (QList<double>{720, 1440}));
    EXPECT_EQ(layout.heightTwips(),
              MeasureRtfHeight(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs12 A)\\par B)}"), 10080, kDefault));
}

TEST(RichTextLayout, ContentTallerThan200PagesIsRefusedAndTallerContentBelowIsLaidOut)
{
    const auto emptyParagraphs = [](int count) {
        return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + QStringLiteral("\\par ").repeated(count)
             + QLatin1Char('}');
    };
    const int twoLines = MeasureRtfHeight(emptyParagraphs(1), 4000, kDefault);
    const int line = MeasureRtfHeight(emptyParagraphs(2), 4000, kDefault) - twoLines;
    // 20,000 lines of 10 pt: about 100 pages of 22 inches, stacked as any few lines are.
    EXPECT_EQ(MeasureRtfHeight(emptyParagraphs(19999), 4000, kDefault), twoLines + 19998 * line);
    EXPECT_THROW(MeasureRtfHeight(emptyParagraphs(40000), 4000, kDefault), VsError);
    // Lines that hold nothing but a break are as high as their paragraph's font, however small
    // the break's own: 40,000 of them at half a point stack past 200 pages, and past the height
    // at which the text layout never finishes.
    EXPECT_THROW(MeasureRtfHeight(QStringLiteral("{\\rtf1\\fs1 ") + QStringLiteral("\\line ").repeated(40000) + u'}', 4000,
                                  kDefault),
                 VsError);
    // One paragraph whose words wrap onto more lines than 200 pages hold.
    EXPECT_THROW(MeasureRtfHeight(QStringLiteral("{\\rtf1\\fs40 ") + QStringLiteral("word ").repeated(25000) + u'}', 500,
                                  kDefault),
                 VsError);
}

// In a cell narrower than a character the layout breaks a paragraph's first word anywhere and
// sets each later word whole on a line of its own, however wide: the height checked before the
// layout is that of these lines, not of a line for each character, so text that the layout holds
// within 200 pages is laid out, quickly, and text whose lines stack past them is refused.
TEST(RichTextLayout, TheHeightCheckedBeforeTheLayoutIsThatOfTheLinesTheLayoutMakes)
{
    const QFont tenPoints = FontFamilies::twipFont(QStringLiteral("Arial"), 10);
    const QString word = QString(255, u'W') + u' ';
    const RichTextLayout words(word.repeated(585), 100, tenPoints);
    const int line = MeasureRtfHeight(QStringLiteral("W"), 100, tenPoints);
    EXPECT_EQ(words.heightTwips(), 586 * line) << "a W, the rest of the first word, and each later word";
    EXPECT_THROW(MeasureRtfHeight(QStringLiteral("W ").repeated(75000), 100, tenPoints), VsError)
        << "75,000 lines of a word";
}

// Whatever its shape, text of more characters than one layout takes is refused as it is read,
// before any of it is laid out, and the refusal names the ceiling; text of the ceiling's length is
// laid out.
TEST(RichTextLayout, TextOfMoreCharactersThanOneLayoutTakesIsRefusedNamingTheCeiling)
{
    constexpr qsizetype most = TextCeiling::kMostCharactersInALayout;
    const struct {
        const char* shape;
        QString head;
        QString unit;   // of 4 or 5 characters, or of 1 (a tab)
        qsizetype characters;
        QString tail;
    } shapes[] = {
        {"words at half a point", QStringLiteral("{\\rtf1\\fs1 "), QStringLiteral("word "), 5, QStringLiteral("}")},
        {"tabs at half a point", QStringLiteral("{\\rtf1\\fs1 "), QStringLiteral("\\tab "), 1, QStringLiteral("}")},
        {"bold toggled between one-letter words", QStringLiteral("{\\rtf1 "), QStringLiteral("\\b a \\b0 b "), 4,
         QStringLiteral("}")},
        {"size changed before each word", QStringLiteral("{\\rtf1 "), QStringLiteral("\\fs1 a \\fs2 b "), 4,
         QStringLiteral("}")},
        // Empty cells are tabs only once the text of their row goes on.
        {"empty table cells before one letter", QStringLiteral("{\\rtf1\\intbl "), QStringLiteral("\\cell "), 1,
         QStringLiteral("x}")},
        {"plain text", QString(), QStringLiteral("word "), 5, QString()},
    };
    for (const auto& shape : shapes) {
        const QString text = shape.head + shape.unit.repeated(most / shape.characters + 1) + shape.tail;
        try {
            RichTextLayout(text, 4320, kDefault);
            ADD_FAILURE() << shape.shape << " was laid out";
        } catch (const VsError& error) {
            EXPECT_EQ(error.description(), QStringLiteral("The text has more characters than the 150000 that one text may "
                                                          "lay out and cannot be laid out."))
                << shape.shape;
        }
    }
    EXPECT_GT(MeasureRtfHeight(QStringLiteral("{\\rtf1 ") + QStringLiteral("word ").repeated(most / 5) + u'}', 4320, kDefault), 0);
    EXPECT_GT(MeasureRtfHeight(QStringLiteral("word ").repeated(most / 5), 4320, kDefault), 0);
}

TEST(RichTextLayout, AWordOfMoreThanAHundredFormatOrDirectionChangesIsRefusedWhileSeparateWordsAreLaidOut)
{
    const auto switches = [](int count, const QString& between) {
        return QStringLiteral("{\\rtf1 ") + (QStringLiteral("\\b x\\b0 y") + between).repeated(count) + QLatin1Char('}');
    };
    // Fifty bold and fifty plain fragments make one word of a hundred formats.
    EXPECT_GT(MeasureRtfHeight(switches(50, QString()), 4000, kDefault), 0);
    EXPECT_THROW(MeasureRtfHeight(switches(51, QString()), 4000, kDefault), VsError);
    EXPECT_GT(MeasureRtfHeight(switches(4000, QStringLiteral(" ")), 4000, kDefault), 0);
    // So is one of a hundred changes of direction, whatever digits and marks lie between them.
    const QString hundredChanges = QStringLiteral(u"a1\u0301.\u05D0").repeated(50) + u'a';
    EXPECT_GT(MeasureRtfHeight(hundredChanges, 4000, kDefault), 0);
    EXPECT_GT(MeasureRtfHeight(QStringLiteral(u"a\u05D0 ").repeated(4000), 4000, kDefault), 0);
    try {
        MeasureRtfHeight(hundredChanges + QChar(0x5D0), 4000, kDefault);
        ADD_FAILURE() << "a word of 101 changes of direction was laid out";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The rich text changes its direction more than 100 times inside one "
                                                      "word and cannot be laid out."));
    }
}

// A word longer than its line was broken one line at a time, each line measuring the rest of
// the word: a word of a few hundred thousand characters took many seconds.
TEST(RichTextLayout, AWordFarLongerThanAnyRealWordIsGivenBreaksThatItsTextNeverShows)
{
    const QString word = QString(1000, u'x');
    const QString plain = QStringLiteral("Short words ") + word + QStringLiteral(" end");
    for (const QString& text : {QStringLiteral("{\\rtf1 %1}").arg(plain), plain}) {
        SCOPED_TRACE(text.left(8).toStdString());
        const RichTextLayout layout(text, 4320, kDefault);
        const QString laidOut = layout.document().toPlainText();
        EXPECT_EQ(laidOut.count(WordBreaks::kBreak), 3) << "a break after every 256 characters of the word";
        EXPECT_EQ(laidOut.indexOf(WordBreaks::kBreak), plain.indexOf(word) + WordBreaks::kLongestWord);
        EXPECT_EQ(layout.plainText(), plain);
        const QString sliced = layout.sliceText(0, layout.heightTwips());
        EXPECT_FALSE(sliced.contains(WordBreaks::kBreak));
        EXPECT_EQ(sliced.count(u'x'), 1000);
        const QTextLayout* lines = layout.document().firstBlock().layout();
        for (int i = 0; i < lines->lineCount(); ++i)
            EXPECT_LE(lines->lineAt(i).naturalTextWidth(), 4320) << "line " << i;
    }
    // Words of real length, and text whose long runs are parted by spaces, tabs or line ends,
    // are laid out as they stand.
    const QString ordinary = (QString(250, u'y') + u' ' + QString(250, u'z') + u'\t' + QString(250, u'w') + u'\n').repeated(4);
    EXPECT_FALSE(RichTextLayout(ordinary, 4320, kDefault).document().toPlainText().contains(WordBreaks::kBreak));
}

// A run of lone low surrogate halves, of marks or of joiners was one word to the layout, whatever
// its length: the break rule never put a break before any of them.
// Every run the layout makes counts, whatever made it: a change of level of any cause (letters
// of the other direction, European digits after right-to-left letters, Arabic-Indic digits after
// Latin ones, explicit embeddings, overrides and isolates), of script and of format; and a word
// ends only where the layout may break a line, so a no-break space joins. Ordinary text of both
// directions, numbers, addresses and Japanese, whose words are short, stays within the ceiling.
TEST(LayoutRuns, EveryRunInsideAWordCountsWhateverMadeIt)
{
    const auto units = [](const char16_t* unit, int count) { return QString::fromUtf16(unit).repeated(count); };
    const struct {
        const char* what;
        QString text;
        std::vector<int> formatStarts;
        QString over;
    } cases[] = {
        {"Hebrew letters and digits", units(u"\u05D01", 51), {}, QStringLiteral("direction")},
        {"Latin letters and Arabic-Indic digits", units(u"a\u0661", 51), {}, QStringLiteral("direction")},
        {"embeddings", units(u"a\u202Ba\u202C", 51), {}, QStringLiteral("direction")},
        {"overrides", units(u"a\u202Ea\u202C", 51), {}, QStringLiteral("direction")},
        {"isolates", units(u"a\u2067a\u2069", 51), {}, QStringLiteral("direction")},
        {"first-strong isolates", units(u"a\u2068a\u2069", 51), {}, QStringLiteral("direction")},
        {"Latin and Greek letters", units(u"a\u03B1", 51), {}, QStringLiteral("script")},
        {"letters joined by no-break spaces", units(u"ab\u00A0", 34),
         [] { std::vector<int> starts; for (int i = 1; i < 102; ++i) starts.push_back(i); return starts; }(),
         QStringLiteral("format")},
        {"a format change with each direction", units(u"a\u05D0", 51),
         [] { std::vector<int> starts; for (int i = 1; i < 102; ++i) starts.push_back(i); return starts; }(),
         QStringLiteral("format and direction")},
        {"exactly a hundred changes", units(u"\u05D01", 50) + u'\u05D0', {}, QString()},
        {"the same words parted by spaces", units(u"\u05D01 ", 200), {}, QString()},
        {"parted by zero-width spaces", units(u"\u05D01\u200B", 200), {}, QString()},
        {"parted by hyphens", units(u"\u05D01-", 200), {}, QString()},
        {"European digits after Latin letters", units(u"a1", 200), {}, QString()},
        {"a long number", units(u"1,234,", 60), {}, QString()},
        {"an address", QStringLiteral("https://example.org/").repeated(12), {}, QString()},
        {"Hebrew with numbers", units(u"\u05D0\u05D1\u05D2 12 drums ", 100), {}, QString()},
        {"Japanese", units(u"\u653E\u5C04\u6027\u5EC3\u68C4\u7269\u3092\u8F38\u9001\u3057\u307E\u3059\u3002", 30), {}, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutRuns::overTheCeiling(c.text, c.formatStarts), c.over) << c.what;
}

// The rich-text reader, and the plain-text box, refuse such a word in the same words.
TEST(LayoutRuns, AWordOverTheCeilingIsRefusedByTheLayoutNamingWhatChanges)
{
    try {
        MeasureRtfHeight(QStringLiteral("{\\rtf1 ") + QStringLiteral("\\b a\\~\\b0 b\\~").repeated(60) + u'}', 4000, kDefault);
        ADD_FAILURE() << "letters changing format joined by no-break spaces were laid out";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The rich text changes its format more than 100 times inside one word and cannot be laid out."));
    }
    EXPECT_GT(MeasureRtfHeight(QStringLiteral("{\\rtf1 ") + QStringLiteral("\\b a \\b0 b ").repeated(400) + u'}', 4000, kDefault), 0);
}

// A cell narrower than every character of its text, each set alone, lays none of it out and
// shows nothing, whatever runs the text makes; one that a narrow letter fits lays out its lines.
TEST(RichTextLayout, ACellNarrowerThanEveryCharacterLaysNothingOut)
{
    const QFont halfAPoint = FontFamilies::twipFont(QStringLiteral("Arial"), 0.5);
    const QString words = (QStringLiteral(u"a\u05D0").repeated(50) + QString(155, u'a') + u' ').repeated(500);
    for (const QString& text : {words, QStringLiteral(u"\u05D0\u05D1 12 \u2067a\u2069 ").repeated(10000)}) {
        const RichTextLayout cell = RichTextLayout::linesDownTo(text, 3, halfAPoint, 12960);
        EXPECT_EQ(cell.document().characterCount(), 1);
        EXPECT_EQ(cell.heightTwips(), 0);
        EXPECT_EQ(cell.characterCount(), text.size() + 1);
        EXPECT_EQ(cell.plainText(), text);
    }
    const RichTextLayout narrowLetter = RichTextLayout::linesDownTo(u'i' + words, 3, halfAPoint, 12960);
    EXPECT_GT(narrowLetter.heightTwips(), 0);
    EXPECT_EQ(narrowLetter.sliceText(0, 100).left(1), QStringLiteral("i"));
    EXPECT_EQ(RichTextLayout::linesDownTo(QStringLiteral("   "), 3, halfAPoint, 12960).sliceText(0, 100),
              RichTextLayout(QStringLiteral("   "), 3, halfAPoint).sliceText(0, 100));
}

TEST(WordBreaks, EveryRunOfAnyCharactersIsGivenABreakAtLeastEvery256UnitsPartingNoPairAndNoClusterOfFewMarks)
{
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const QString astralMark = QString::fromUcs4(U"\U0001D165");
    const QChar lowHalf(0xDC00), highHalf(0xD800), acute(0x0301), joiner(0x200D);
    const std::pair<const char*, QString> cases[] = {
        {"lone low halves", QString(1000, lowHalf)},
        {"lone high halves", QString(1000, highHalf)},
        {"low halves and marks", (QString(lowHalf) + acute).repeated(500)},
        {"a letter and marks", u'a' + QString(1000, acute)},
        {"a space and marks", QStringLiteral("word ") + QString(1000, acute)},
        {"a letter and joiners", u'a' + QString(1000, joiner)},
        {"a letter and astral marks", u'a' + astralMark.repeated(500)},
        {"surrogate pairs after one letter", u'a' + pair.repeated(500)},
        {"word joiners", QString(1000, QChar(0x2060))},
        {"right-to-left marks and Hebrew", (QString(QChar(0x200F)) + QChar(0x05D0)).repeated(500)},
        {"accented letters", (QStringLiteral("e") + acute).repeated(500)},
    };
    for (const auto& [shape, text] : cases) {
        SCOPED_TRACE(shape);
        QTextDocument doc;
        RtfReader::readPlain(text, doc, kDefault);
        EXPECT_EQ(WordBreaks::plainText(doc), text);
        const QString laidOut = doc.toPlainText();
        ASSERT_GT(laidOut.count(WordBreaks::kBreak), 0);
        qsizetype run = 0;
        int marks = 0;   // in a row, after the character they belong to
        bool afterBreak = false;
        for (qsizetype i = 0; i < laidOut.size(); ++i) {
            const QChar unit = laidOut.at(i);
            if (unit == WordBreaks::kBreak || unit == u' ') {
                EXPECT_FALSE(i > 0 && laidOut.at(i - 1).isHighSurrogate() && i + 1 < laidOut.size()
                             && laidOut.at(i + 1).isLowSurrogate()) << "a pair parted at " << i;
                run = 0;
                afterBreak = unit == WordBreaks::kBreak;
                marks = afterBreak ? marks : 0;
                continue;
            }
            EXPECT_LE(++run, WordBreaks::kLongestWord) << "at " << i;
            if (unit.isHighSurrogate())
                continue;   // judged with its low half
            const bool pairEnd = unit.isLowSurrogate() && laidOut.at(i - 1).isHighSurrogate();
            const char32_t codePoint = pairEnd ? QChar::surrogateToUcs4(laidOut.at(i - 1), unit) : unit.unicode();
            const bool mark = QChar::isMark(codePoint) || codePoint == 0x200D;
            if (mark && afterBreak) {
                EXPECT_EQ(marks, WordBreaks::kLongestCluster) << "a cluster parted at " << i;
                marks = 0;
            }
            marks = mark ? marks + 1 : 0;
            EXPECT_LE(marks, WordBreaks::kLongestCluster) << "at " << i;
            afterBreak = false;
        }
    }
}

// The breaks given to a long word are the layout's own: a note read, edited and written keeps
// its text, a zero-width space that the text held among them.
TEST(RtfWriter, BreaksGivenToALongWordAreNeverWritten)
{
    const QString word = QString(300, u'a') + QChar(0x00E9) + QString(300, u'b');
    QTextDocument doc;
    RtfReader::read(QStringLiteral("{\\rtf1 \\b %1\\b0  \\u8203?%1}").arg(RtfBuilder::escape(word)), doc, kDefault);
    ASSERT_EQ(doc.toPlainText().count(WordBreaks::kBreak), 5);
    QTextCursor typed(&doc);
    typed.setPosition(doc.toPlainText().indexOf(WordBreaks::kBreak) + 1);
    typed.insertText(QStringLiteral("typed"));   // in the format of the break before it
    const QString expected = word.left(256) + QStringLiteral("typed") + word.mid(256) + u' ' + WordBreaks::kBreak + word;
    EXPECT_EQ(WordBreaks::plainText(doc), expected);
    const QString rtf = RtfWriter::write(doc);
    EXPECT_EQ(rtf.count(QStringLiteral("\\u8203?")), 1) << "only the text's own";
    QTextDocument back;
    RtfReader::read(rtf, back, kDefault);
    EXPECT_EQ(WordBreaks::plainText(back), expected);
}

TEST(RichTextLayout, SlicesEndOnLineBoundaries)
{
    const RichTextLayout layout(QStringLiteral("1\n2\n3\n4\n5"), 3000, kDefault);
    const int line = layout.heightTwips() / 5;
    EXPECT_EQ(layout.sliceHeight(0, 2 * line + line / 2, false), 2 * line);
    EXPECT_EQ(layout.sliceHeight(2 * line, 10 * line, false), 3 * line);
    EXPECT_EQ(layout.sliceHeight(0, line / 2, false), 0);
    EXPECT_EQ(layout.sliceHeight(0, line / 2, true), line);
    EXPECT_EQ(layout.sliceHeight(5 * line, line, true), 0);
}


// The slice of the layout drawn, a twip to a pixel or `shrunk` times smaller.
QImage drawnSlice(const RichTextLayout& layout, int width, int top, int height, int shrunk = 10)
{
    QImage image(width / shrunk + 1, height / shrunk + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1.0 / shrunk, 1.0 / shrunk);
    layout.draw(painter, QRect(0, 0, width, height), top);
    return image;
}

// Slices laid out only down to their bottom, the next one's lines laid out further as a document
// drawn page after page lays them out, are drawn and read as those of the whole text: ordinary
// words, a word far longer than its line, a table between paragraphs, letters of both directions,
// and characters each on a line of their own.
TEST(RichTextLayout, LinesDownToASlicesBottomAreThoseOfTheWholeText)
{
    const QString table = QStringLiteral(R"(\trowd\cellx1500\cellx3000 Drum \cell 55 gal\cell\row )");
    const struct {
        const char* what;
        QString text;
        int width;
        double points;
    } cases[] = {
        {"words", QStringLiteral("The drum holds dewatered resin. ").repeated(1000), 3000, 8},
        {"a long word", QStringLiteral("Notes ") + QString(5000, u'x') + QStringLiteral(" end"), 700, 8},
        {"tables", QStringLiteral("{\\rtf1 ") + (QStringLiteral("\\pard Before the table.\\par ") + table).repeated(200)
                       + QStringLiteral("\\pard After.}"), 3000, 10},
        {"both directions", QStringLiteral(u"shipped \u05D0\u05D1\u05D2 drums 12 ").repeated(1000), 2000, 8},
        {"a character a line", QStringLiteral(u"\u05D0").repeated(6000), 10, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QFont font = FontFamilies::twipFont(QStringLiteral("Arial"), c.points);
        const RichTextLayout whole(c.text, c.width, font);
        const int page = 6000;
        RichTextLayout lines = RichTextLayout::linesDownTo(c.text, c.width, font, page);
        for (const int top : {0, page, 4 * page}) {
            lines.layOutDownTo(top + page);
            EXPECT_EQ(drawnSlice(lines, c.width, top, page), drawnSlice(whole, c.width, top, page)) << "top " << top;
            EXPECT_EQ(lines.sliceText(top, page), whole.sliceText(top, page)) << "top " << top;
        }
        EXPECT_LT(lines.document().characterCount(), whole.document().characterCount());
        EXPECT_EQ(lines.plainText(), whole.plainText());
        EXPECT_EQ(lines.characterCount(), whole.characterCount());
    }
}

// A cell in which no character fits, each on a line of its own, shows nothing, where the whole
// text's layout would show a sliver of each; one in which the narrowest fit shows them.
TEST(RichTextLayout, ACellNarrowerThanOneCharacterShowsNothing)
{
    const QFont twoPoints = FontFamilies::twipFont(QStringLiteral("Arial"), 2);
    const auto drawn = [&](const QString& text) {
        return drawnSlice(RichTextLayout::linesDownTo(text, 10, twoPoints, 400), 10, 0, 400, 1);
    };
    EXPECT_EQ(drawn(QStringLiteral("WAMW")), drawn(QString()));
    EXPECT_NE(drawnSlice(RichTextLayout(QStringLiteral("WAMW"), 10, twoPoints), 10, 0, 400, 1), drawn(QString()));
    EXPECT_NE(drawn(QStringLiteral("W i W")), drawn(QString()));
}

// The rich-text layout with the fonts a test run adds to the machine's own.
class RichTextWithAnyFonts : public AddedFontsTest
{
};

QString regression(const QString& name)
{
    QFile file(QStringLiteral(VS_RTF_REGRESSIONS_DIR "/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// One word of cent signs at 1,513.5 points, each far wider than the line and so on a line of its
// own, around a character that only a fallback font sets, as the fuzzer found it and reduced: at
// each size either laid out within the height the layout holds or refused as taller, whatever
// fallback font sets it. The layout of a paragraph gives its lines other heights on its first
// layout than on every later one, and the height checked must be that of the later ones, which
// the document's layout makes: the text layout never finishes content taller than it holds, so a
// fault here hangs the test (ctest's timeout ends it).
TEST_F(RichTextWithAnyFonts, AWordOfCharactersFarWiderThanTheLineIsLaidOutWithinTheHeightItHoldsOrRefused)
{
    const QFont tenPoints = FontFamilies::twipFont(QStringLiteral("Arial"), 10);
    for (const QString name : {QStringLiteral("runs-of-one-letter-at-1513-points-with-negative-unicode-escapes.rtf"),
                               QStringLiteral("one-word-of-cent-signs-at-1513-points-around-a-fallback-character.rtf")}) {
        const QString text = regression(name);
        ASSERT_TRUE(text.contains(QStringLiteral("\\fs3027"))) << qPrintable(name);
        for (const int halfPoints : {400, 800, 1000, 1200, 1600, 2000, 2400, 3027, 3276}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2 half points").arg(name).arg(halfPoints)));
            const QString sized = QString(text).replace(QStringLiteral("\\fs3027"), QStringLiteral("\\fs%1").arg(halfPoints));
            try {
                EXPECT_LE(MeasureRtfHeight(sized, 4320, tenPoints), RtfReader::kMaxHeightTwips);
            } catch (const VsError& error) {
                EXPECT_EQ(error.description(), RtfReader::TooTallError().description());
            }
        }
    }
}

// Private-use characters that only a fallback font of lines six times its size sets (Debian's
// MathJax_WinIE6, where it is among the fonts), each far wider than the line, as the fuzzer found
// them: 360 at 200 points and 450 at 150 points. Each line is measured as the font sets it, however
// tall: with that font the first stack past the height the layout can hold at all and the second to
// 256 pages, and both are refused, while 100 are laid out at their lines' height; with any other
// font each text is laid out within the height the layout holds or refused as taller. A line taken
// as less tall than it is hangs the layout (ctest's timeout ends it).
TEST_F(RichTextWithAnyFonts, LinesOfAFontFarTallerThanItsSizeAreMeasuredAsTheFontSetsThem)
{
    const QFont tenPoints = FontFamilies::twipFont(QStringLiteral("Arial"), 10);
    // Whether some font sets the characters in lines far higher than their 150 points, as Qt sets them.
    const bool tallFont = [] {
        QTextLayout layout(QString(QChar(0xE200)), FontFamilies::twipFont(QStringLiteral("Arial"), 150));
        FontFallback::shapeEveryRun(layout);   // measured in the font that sets it
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        return line.height() > 3 * 3000;
    }();
    for (const QString name :
         {QStringLiteral("360-private-use-characters-at-200-points-set-only-in-a-font-of-lines-six-times-its-size.rtf"),
          QStringLiteral("450-private-use-characters-at-150-points-set-only-in-a-font-of-lines-six-times-its-size.rtf")}) {
        SCOPED_TRACE(qPrintable(name));
        const QString text = regression(name);
        ASSERT_TRUE(text.contains(QStringLiteral("\\u-7680")));
        try {
            const int height = MeasureRtfHeight(text, 4320, tenPoints);
            EXPECT_FALSE(tallFont) << "laid out at " << height << " twips";
            EXPECT_LE(height, RtfReader::kMaxHeightTwips);
        } catch (const VsError& error) {
            EXPECT_EQ(error.description(), RtfReader::TooTallError().description());
        }
    }
    const int hundred = MeasureRtfHeight(QStringLiteral("{\\rtf1\\uc0\\fs300 ") + QStringLiteral("\\u-7680").repeated(100) + u'}',
                                         4320, tenPoints);
    if (tallFont)
        EXPECT_GT(hundred, 100 * 6 * 3000) << "a line of each character, six times its 150 points tall";
}

// Each script that Qt sets only with its OpenType tables is given the font that Qt sets it in, or
// none where Qt finds none, for families of both slants; among hundreds of families Qt would look
// through every font for each size. The 87 scripts of the reproducer are read whole, without a
// crash, each run of those scripts given its font or set without fallback.
TEST_F(RichTextWithAnyFonts, EachScriptQtSetsOnlyWithItsTablesIsGivenTheFontQtSetsItIn)
{
    const QFont tenPoints = FontFamilies::twipFont(QStringLiteral("Arial"), 10);
    for (const QFont& font : {tenPoints, FontFamilies::twipFont(QStringLiteral("Times New Roman"), 10, false, true)}) {
        for (int s = 0; s < QChar::ScriptCount; ++s) {
            const auto script = QChar::Script(s);
            if (!ScriptFonts::needsOpenType(script))
                continue;
            SCOPED_TRACE(qPrintable(QStringLiteral("script %1 in %2").arg(s).arg(font.family())));
            const std::optional<QString> family = ScriptFonts::familyFor(script, font);
            EXPECT_EQ(family.value_or(QStringLiteral("none")), FamilyDrawn(font, ScriptFonts::sampleOf(script)));
        }
    }

    const RichTextLayout layout(regression(QStringLiteral("three-letters-of-each-of-87-scripts.rtf")), 4320, tenPoints);
    int letters = 0;
    for (QTextBlock block = layout.document().begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QChar c : it.fragment().text()) {
                if (!ScriptFonts::needsOpenType(c.script()))
                    continue;
                ++letters;
                if (const std::optional<QString> family = ScriptFonts::familyFor(c.script(), tenPoints))
                    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList({tenPoints.family(), *family})) << int(c.unicode());
                else
                    EXPECT_EQ(format.fontStyleStrategy(), QFont::NoFontMerging) << int(c.unicode());
            }
        }
    }
    EXPECT_EQ(letters, 3 * 14) << "three letters of each such script";
    EXPECT_GT(layout.heightTwips(), 0);
}

// The glyphs of a text layout's lines, each with where it stands (its lines that far down), the
// family and style of the font it is drawn in (or boxes) and its index.
QStringList glyphsOf(const QTextLayout& layout, qreal top = 0)
{
    QStringList glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        // A font Qt makes up where it finds none draws boxes and names no family.
        const QString face = run.rawFont().fontTable("head").isEmpty() ? QStringLiteral("boxes")
                                                                       : run.rawFont().familyName() + u' ' + run.rawFont().styleName();
        for (qsizetype i = 0; i < run.glyphIndexes().size(); ++i)
            glyphs << QStringLiteral("%1 at %2: %3 #%4").arg(run.positions()[i].x(), 9, 'f', 2).arg(top + run.positions()[i].y(), 0, 'f', 2).arg(face).arg(run.glyphIndexes()[i]);
    }
    glyphs.sort();   // by place: a line's glyph runs come by font, in an order of the layout's own
    return glyphs;
}

// The glyphs of a line of the text in the font, with the formats.
QStringList glyphsDrawn(const QString& text, const QFont& font, const QList<QTextLayout::FormatRange>& formats)
{
    QTextLayout layout(text, font);
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return glyphsOf(layout);
}

// The glyphs of a document as its layout sets them, paragraph by paragraph.
QStringList glyphsDrawn(const QTextDocument& document)
{
    QStringList glyphs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        glyphs << glyphsOf(*block.layout(), document.documentLayout()->blockBoundingRect(block).top());
    return glyphs;
}

// What a letter its font lacks was given, the families beside the font's own or no fallback,
// against what Qt's own fallback does with it: set without fallback exactly where no font sets it
// and Qt's walk through every family is long; otherwise given the family Qt draws it in or no
// family beside its own, given one where every walk is long and none where no walk is.
void ExpectTheFallbackQtTakes(const QFont& font, char32_t letter, const QStringList& families, bool setAlone,
                              const FallbackWalk& walk)
{
    const std::string at = QStringLiteral("U+%1 in %2").arg(quint32(letter), 0, 16).arg(font.family()).toStdString();
    const QString drawn = FamilyDrawn(font, letter);
    // Qt's walk is longest where no font sets the letter: then it takes every family in turn.
    if (drawn == QLatin1String("none")) {
        EXPECT_EQ(setAlone, walk.longest() > FallbackFamilies::kMostFontsWalked) << at;
        return;
    }
    EXPECT_FALSE(setAlone) << at << " drawn in " << drawn.toStdString();
    const bool givenFamilies = families.size() > font.families().size();
    if (givenFamilies)
        EXPECT_TRUE(families.contains(drawn)) << at << " drawn in " << drawn.toStdString() << ", given " << families.join(u',').toStdString();
    if (walk.shortest() > FallbackFamilies::kMostFontsWalked)
        EXPECT_TRUE(givenFamilies) << at << " drawn in " << drawn.toStdString() << " is left to the fallback";
    if (walk.longest() <= FallbackFamilies::kMostFontsWalked)
        EXPECT_FALSE(givenFamilies) << at << " is given " << families.join(u',').toStdString();
}

// Text of every script of the printouts' mixed-script cells: where Qt's own fallback walk for a
// letter the cell's font lacks is long (among hundreds of fonts), each run of a script that Qt sets
// without its OpenType tables is given the families that Qt's own fallback sets its letters in, so
// that Qt goes straight to them in place of asking fontconfig for one family after another at
// every size, or where no font sets them no fallback at all; where every walk is short (a few
// dozen fonts) they are left to Qt. How long a walk is comes from the fonts fontconfig lists and
// the family Qt draws the letter in. Either way the line draws the same glyphs in the same fonts at
// the same places as Qt's fallback alone draws them (the font's missing glyph where no font sets a
// letter), in families of both slants and weights.
TEST_F(RichTextWithAnyFonts, RunsOfScriptsQtSetsWithoutTheirTablesAreGivenTheFamiliesQtSetsThemIn)
{
    const QString text = FormShipments::MixedScripts(2 * 29);
    const FallbackWalk walk = FallbackWalkOfTheFontsListed();
    for (const QFont& font : {FontFamilies::twipFont(QStringLiteral("Arial"), 10),
                              FontFamilies::twipFont(QStringLiteral("Arial"), 8, true),
                              FontFamilies::twipFont(QStringLiteral("Times New Roman"), 10, false, true),
                              FontFamilies::twipFont(QStringLiteral("Courier New"), 7.5, true, true)}) {
        SCOPED_TRACE(qPrintable(QFontInfo(font).family() + QStringLiteral(" %1 %2").arg(font.weight()).arg(font.italic())));
        const QList<QTextLayout::FormatRange> formats = FontFallback::formatsOf(text, font);
        const QRawFont own = QRawFont::fromFont(font);
        for (qsizetype i = 0; i < text.size(); i += text[i].isHighSurrogate() ? 2 : 1) {
            const char32_t letter = text[i].isHighSurrogate() ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            if (ScriptFonts::needsOpenType(QChar::script(letter)) || own.supportsCharacter(letter))
                continue;
            const auto given = std::find_if(formats.begin(), formats.end(), [&](const QTextLayout::FormatRange& range) {
                return range.start <= i && i < range.start + range.length;
            });
            if (given == formats.end())
                ExpectTheFallbackQtTakes(font, letter, font.families(), false, walk);
            else
                ExpectTheFallbackQtTakes(font, letter, given->format.fontFamilies().toStringList(),
                                         given->format.fontStyleStrategy() & QFont::NoFontMerging, walk);
        }
        // Against the runs of the scripts set only with their tables given their fonts alone: Qt would
        // look through every installed font for those.
        QList<QTextLayout::FormatRange> openTypeFormats;
        for (const QTextLayout::FormatRange& range : formats) {
            const QList<uint> letters = text.mid(range.start, range.length).toUcs4();
            if (std::any_of(letters.begin(), letters.end(), [](uint c) { return ScriptFonts::needsOpenType(QChar::script(c)); }))
                openTypeFormats << range;
        }
        EXPECT_EQ(glyphsDrawn(text, font, formats), glyphsDrawn(text, font, openTypeFormats));
    }
}

// A document of runs in several fonts and sizes whose letters their fonts lack, of the scripts that
// Qt sets without their OpenType tables, among them characters no font sets (private use) and runs
// whose letters several families set: where Qt's own walk for a letter is long (among hundreds of
// fonts) each such letter is given the family that Qt's own fallback sets it in, or no fallback
// where no font sets it, so that Qt never looks for a font family after family for any of the
// document's fonts; where every walk is short (a few dozen fonts) they are left to Qt. Either way
// the document draws the same glyphs in the same fonts at the same places as with every fragment
// in its own font alone, the fallback left to find the rest.
TEST_F(RichTextWithAnyFonts, RunsOfADocumentAreGivenTheFamiliesQtSetsThemInOrNoFallback)
{
    const QString letters = FormShipments::MixedScripts(29) + QStringLiteral(u" \uE000\u2713 \u05D0\u05D1 12 \u2713\u2713 \u0628\u064A\u062A \uE000");
    RtfBuilder rtf;
    for (const auto& [family, style] : {std::pair{"Arial", "\\fs20"}, std::pair{"Times New Roman", "\\fs80\\i"},
                                        std::pair{"Courier New", "\\fs7\\b"}})
        rtf.control(QStringLiteral("\\f%1%2 ").arg(rtf.fontIndex(QLatin1String(family))).arg(QLatin1String(style)))
            .text(letters)
            .control(QStringLiteral("\\par "));
    const RichTextLayout layout(rtf.finish(), 6000, FontFamilies::twipFont(QStringLiteral("Arial"), 10));
    const QTextDocument& document = layout.document();

    // The same document with every fragment in its own font alone, the fallback left to find the rest.
    const auto ownFormat = [](QTextCharFormat format) {
        format.setFontFamilies(QStringList{format.fontFamilies().toStringList().value(0)});
        format.clearProperty(QTextFormat::FontStyleStrategy);
        return format;
    };
    std::unique_ptr<QTextDocument> fallbackAlone(document.clone());
    QList<std::pair<QTextFragment, QTextCharFormat>> fragments;
    for (QTextBlock block = fallbackAlone->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            fragments.append({it.fragment(), ownFormat(it.fragment().charFormat())});
    QTextCursor cursor(fallbackAlone.get());
    for (const auto& [fragment, format] : fragments) {
        cursor.setPosition(fragment.position());
        cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    fallbackAlone->documentLayout()->setPaintDevice(document.documentLayout()->paintDevice());
    fallbackAlone->setTextWidth(document.textWidth());
    EXPECT_EQ(glyphsDrawn(document), glyphsDrawn(*fallbackAlone));

    const FallbackWalk walk = FallbackWalkOfTheFontsListed();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QFont font = ownFormat(format).font().resolve(document.defaultFont());
            const QRawFont face = QRawFont::fromFont(font);
            for (const uint letter : it.fragment().text().toUcs4())
                if (!ScriptFonts::needsOpenType(QChar::script(letter)) && !face.supportsCharacter(letter))
                    ExpectTheFallbackQtTakes(font, letter, format.fontFamilies().toStringList(),
                                             format.fontStyleStrategy() & QFont::NoFontMerging, walk);
        }
    }
}

// Qt logs each time it sets a family's engine up for a script whose OpenType tables the family
// lacks ("OpenType support missing"), as it does for a new font of a run of such a script before
// it goes to the run's font. A note of a letter of each of seven such scripts at each of 64 sizes
// (far more fonts than Qt's cache keeps engines for unheld) is laid out, drawn and drawn again, as
// a page is previewed: each run's font is set up once, not again for each pass over the document.
int openTypeMissingLogged = 0;

void countOpenTypeMissing(QtMsgType, const QMessageLogContext&, const QString& message)
{
    openTypeMissingLogged += message.contains(QLatin1String("OpenType support missing"));
}

TEST_F(RichTextWithAnyFonts, TheFontsOfRunsOfScriptsQtSetsOnlyWithTheirTablesAreSetUpOnceForTheDocument)
{
    constexpr int sizes = 64;
    const QString letters = CraftedReportDocument::lettersOfScriptsNoFontSets();
    const QString note = CraftedReportDocument::noteOfTextAtSizes(letters, sizes).text;
    openTypeMissingLogged = 0;
    const QtMessageHandler before = qInstallMessageHandler(countOpenTypeMissing);
    {
        RichTextLayout layout = RichTextLayout::linesDownTo(note, 9000, FontFamilies::twipFont(QStringLiteral("Arial"), 8), 12960);
        for (int pass = 0; pass < 2; ++pass)
            drawnSlice(layout, 9000, 0, 12960);
    }
    qInstallMessageHandler(before);
    EXPECT_LE(openTypeMissingLogged, letters.size() * sizes) << "at most once for each script and size";
}

// The program's own rich texts, the certification texts, and notes in the scripts and sizes a user
// writes them in, each long enough that its height is measured before it is laid out: laid out
// whatever fallback font sets their characters, their slices alike whether laid out down to their
// bottom or whole.
TEST_F(RichTextWithAnyFonts, HonestTextsAreLaidOutAndSlicedAlikeWhole)
{
    QList<std::pair<QString, QString>> texts;
    for (const char* site : {"ATG", "Barnwell", "EnergySolutions", "Envirocare", "ProcessingFacility", "RACE",
                             "Tennessee", "UniTech"}) {
        QFile file(QStringLiteral(":/certifications/%1.rtf").arg(QLatin1String(site)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << site;
        texts.append({QLatin1String(site), QString::fromLatin1(file.readAll())});
    }
    const std::pair<const char*, QString> scripts[] = {
        {"latin", QStringLiteral("Shipment of dewatered resin, Class A, 1.234E+02 GBq \\u162?")},
        {"greek and cyrillic", QStringLiteral("\\u929?\\u945?\\u948?\\u953?\\u959? \\u1056?\\u1072?\\u1076?\\u1080?\\u1081?")},
        {"hebrew and arabic", QStringLiteral("\\u1508?\\u1505?\\u1493?\\u1500?\\u1514? 123 \\u1606?\\u1601?\\u1575?\\u1610?\\u1575?\\u1578? \\u-391?")},
        {"cjk", QStringLiteral("\\u25918?\\u23556?\\u24615?\\u24223?\\u29289?\\u36816?\\u36755?")},
        {"symbols", QStringLiteral("\\u9762?\\u9763?\\u9888? \\u11093?\\u11157? \\u-10179?\\u-8315? \\u162?\\u163?\\u164?")},
    };
    for (const int halfPoints : {16, 24, 48, 144})
        for (const auto& [script, words] : scripts)
            texts.append({QStringLiteral("%1 at %2 half points").arg(QLatin1String(script)).arg(halfPoints),
                          QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0\\fs%1 ").arg(halfPoints)
                              + (words + u' ').repeated(6000 / halfPoints) + QStringLiteral("\\par\\f1 ")
                              + (words + u' ').repeated(6000 / halfPoints) + u'}'});
    const QFont tenPoints = FontFamilies::twipFont(QStringLiteral("Arial"), 10);
    for (const auto& [what, text] : texts)
        for (const int width : {10080, 2000}) {
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 at %2 twips").arg(what).arg(width)));
            const RichTextLayout whole(text, width, tenPoints);
            const int page = 6000;
            RichTextLayout lines = RichTextLayout::linesDownTo(text, width, tenPoints, page);
            for (const int top : {0, 2 * page}) {
                lines.layOutDownTo(top + page);
                EXPECT_EQ(lines.sliceText(top, page), whole.sliceText(top, page)) << "top " << top;
                EXPECT_EQ(drawnSlice(lines, width, top, page), drawnSlice(whole, width, top, page)) << "top " << top;
            }
            EXPECT_GT(whole.heightTwips(), 0);
            EXPECT_EQ(lines.plainText(), whole.plainText());
        }
}

}
