/*
 * Checks the text format of exchange files in both directions: how values become fields, records
 * and marked blocks, and how the reader turns those lines back into items. The helpers push lines
 * through Windows-1252 bytes, so the round trips cover the encoding as well as the escaping. The
 * later tests check the comparison of a total with its parts after both have been cut to their
 * printed digits.
 */
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeText.h"
#include "platform/text/Cp1252.h"
#include "platform/text/NumberText.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRandomGenerator>

#include <cmath>

using namespace ExchangeText;
using ExchangeFileReader::Item;

namespace {

// The text of a file as written (lines with CR LF, Windows-1252) and read back.
QString throughFile(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1StringView(kLineEnd);
    return Cp1252::decode(Cp1252::encode(text));
}

// The lines of a file as written, the way the reader holds them.
ExchangeFileReader::FileLines fileLines(const QStringList& lines)
{
    // The text has already been through the code page once here, so a character it cannot hold is
    // lost before the reader's bytes are made.
    return ExchangeFileReader::FileLines::FromBytes(Cp1252::encode(throughFile(lines)));
}

// The fields of a record line as the reader reads them.
QStringList recordFields(const QString& line)
{
    return Item::Record(line, 1).fields();
}

// Each text tries one way to upset the reader: lone CR or LF, breaks at either end, a later line
// that looks like a marker or a record, references already in the text, quotes, or nothing at all.
// A new entry must stay within Windows-1252, as the euro sign does, because the round trip
// compares exactly.
const QStringList kHostileTexts = {
    QStringLiteral("line one\r\nline two"),
    QStringLiteral("unix\nbreak"),
    QStringLiteral("old mac\rbreak"),
    QStringLiteral("\r\n"),
    QStringLiteral("ends with a break\r\n"),
    QStringLiteral("\r\n\r\nempty lines\r\n\r\n"),
    QStringLiteral("#starts with a hash"),
    QStringLiteral("first\r\n#MANIFEST NOTES"),
    QStringLiteral("first\r\nM"),
    QStringLiteral("first\r\nC\r\nW"),
    QStringLiteral("first\r\nN\"quoted"),
    QStringLiteral("a literal &quot; stays"),
    QStringLiteral("&amp;"),
    QStringLiteral("&#35;"),
    QStringLiteral("&#13;&#10;"),
    QStringLiteral("say \"hi\""),
    QStringLiteral("AT&T & R&D; &#; &#x41; &"),
    QStringLiteral("tab\tand \u20ac euro"),
    QString(),
};

} // namespace

TEST(ExchangeTextTest, FieldTextsOfEachKindOfValue)
{
    // Null and empty values both give an empty field. A boolean becomes Y or N while the string
    // "True" stays as it is, so the type decides and not the wording. Dates are month first
    // without padding, and 14:07:09 is written as 2:07:09 PM.
    const struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value::null(), ""},
        {Value(), ""},
        {Value(true), "Y"},
        {Value(false), "N"},
        {Value(12), "12"},
        {Value(-0.5), "-0.5"},
        {Value(1.5e-5), "1.5E-05"},
        {Value(1234567.125), "1234567.125"},
        {Value(QDate(2024, 3, 5)), "3/5/2024"},
        {Value(QDateTime(QDate(2024, 12, 31), QTime(14, 7, 9))), "12/31/2024 2:07:09 PM"},
        {Value("plain text"), "plain text"},
        {Value("True"), "True"},
        {Value("5\" drum"), "5&quot; drum"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldText(c.value, u'C'), QString::fromUtf8(c.text)) << c.text;
}

TEST(ExchangeTextTest, RecordLinesJoinFieldsWithTheBlankBeforeTheLastFieldOfDAndC)
{
    // An empty field keeps its quotes, so the fields after it keep their positions. The blank
    // follows the last comma: a D record of three fields has it before the third, a C record of
    // two before the second.
    EXPECT_EQ(RecordLine(u'G', {"1", "", "x"}), QStringLiteral("G\"1\",\"\",\"x\""));
    EXPECT_EQ(RecordLine(u'D', {"a", "b", "3"}), QStringLiteral("D\"a\",\"b\", \"3\""));
    EXPECT_EQ(RecordLine(u'C', {"a", "b"}), QStringLiteral("C\"a\", \"b\""));
    EXPECT_EQ(RecordLine(u'N', {""}), QStringLiteral("N\"\""));
}

TEST(ExchangeTextTest, EscapesOnlyWhatWouldBreakALineOrARecord)
{
    // An ampersand is escaped only where it starts a reference the reader would decode, so "AT&T"
    // passes and "&quot;" becomes "&amp;quot;". M and W fields encode each break, while D keeps CR
    // LF as a real line break and encodes lone CR or LF. A later D line must then not look like a
    // new item: a final "M" would stand right before the closing quote like the start of an M
    // record, so it becomes "&#77;", but "More" is harmless. A leading "#" follows the opening
    // quote and needs no guard.
    const struct {
        QChar tag;
        const char* text;
        const char* written;
    } cases[] = {
        {u'M', "AT&T & R&D; &#; &#x41;", "AT&T & R&D; &#; &#x41;"},
        {u'M', "a\"b", "a&quot;b"},
        {u'M', "a&quot;b", "a&amp;quot;b"},
        {u'M', "&amp; &#13;", "&amp;amp; &amp;#13;"},
        {u'M', "one\r\ntwo", "one&#13;&#10;two"},
        {u'W', "one\ntwo\r", "one&#10;two&#13;"},
        {u'D', "one\r\ntwo", "one\r\ntwo"},
        {u'D', "one\ntwo\rthree", "one&#10;two&#13;three"},
        {u'D', "one\r\n#two", "one\r\n&#35;two"},
        {u'D', "one\r\nM", "one\r\n&#77;"},
        {u'D', "one\r\nMore", "one\r\nMore"},
        {u'D', "#one", "#one"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapeField(QString::fromUtf8(c.text), c.tag), QString::fromUtf8(c.written)) << c.text;
}

TEST(ExchangeTextTest, BlockLinesKeepTheirTextAndGuardMarkers)
{
    // Empty text still gives one empty line, and a trailing CR LF gives an empty last line;
    // without these the reader could not tell the texts apart. Quotes stay plain because a block
    // line has no quoted fields.
    EXPECT_EQ(BlockLines(QString()), QStringList{QString()});
    EXPECT_EQ(BlockLines(QStringLiteral("{\\rtf1 a\r\n}\r\n")), (QStringList{"{\\rtf1 a", "}", ""}));
    EXPECT_EQ(BlockLines(QStringLiteral("#1\r\n# 2 \"q\"")), (QStringList{"&#35;1", "&#35; 2 \"q\""}));
    EXPECT_EQ(BlockLines(QStringLiteral("a\nb &#35;")), QStringList{"a&#10;b &amp;#35;"});
}

TEST(ExchangeTextTest, LinesAndFieldsSplitAsTheReaderReadsThem)
{
    // The blank before the last field is optional on reading: D is read with it and C without it.
    // In SplitLines a break ends a line and does not open another, so two breaks alone give two
    // empty lines.
    EXPECT_EQ(recordFields(QStringLiteral("L\"1\",\"\",\"a&quot;b\"")), (QStringList{"1", "", "a\"b"}));
    EXPECT_EQ(recordFields(QStringLiteral("D\"a\",\"b\", \"3\"")), (QStringList{"a", "b", "3"}));
    EXPECT_EQ(recordFields(QStringLiteral("C\"a\",\"b\",\"3\"")), (QStringList{"a", "b", "3"}));
    EXPECT_EQ(SplitLines(QStringLiteral("a\r\nb\nc\rd\r\n")), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines(QStringLiteral("\r\n\r\n")), (QStringList{"", ""}));
}

// Each hostile text in every record kind and every block: the records after it keep their
// places and every value reads back exactly.
TEST(ExchangeTextTest, HostileTextsRoundTripThroughEveryRecordAndBlock)
{
    const QString tags = QStringLiteral("MDFLCWNGT");
    const QStringList markers = {kManifestNotesMarker, kDotRtfMarker, kGenericInfoMarker};
    for (const QString& text : kHostileTexts) {
        QStringList lines;
        for (const QChar tag : tags) {
            // The field "after" shows that the text did not spill into its neighbour, and the L
            // record that follows shows that it did not swallow the next line.
            lines.append(RecordLine(tag, {EscapeField(text, tag), QStringLiteral("after")}));
            lines.append(RecordLine(u'L', {QString(tag)}));
        }
        for (const QString& marker : markers) {
            // The same marker opens and closes a block, so an unescaped text line equal to it
            // would end the block early.
            lines.append(marker);
            lines.append(BlockLines(text));
            lines.append(marker);
            lines.append(RecordLine(u'L', {marker}));
        }
        const QList<Item> items = ExchangeFileReader::ReadItems(fileLines(lines), 0, QStringLiteral("hostile"));
        // Nine tags and three markers, each followed by its L record, make 24 items. This has to
        // stop the test on a mismatch, because the loops below index by position.
        ASSERT_EQ(items.size(), 2 * (tags.size() + markers.size())) << text.toStdString();
        for (qsizetype t = 0; t < tags.size(); ++t) {
            EXPECT_EQ(items.at(2 * t).tag(), tags.at(t)) << text.toStdString();
            EXPECT_EQ(items.at(2 * t).fields(), (QStringList{text, "after"})) << text.toStdString() << " in " << tags.at(t).toLatin1();
            EXPECT_EQ(items.at(2 * t + 1).fields(), QStringList{QString(tags.at(t))}) << text.toStdString();
        }
        for (qsizetype m = 0; m < markers.size(); ++m) {
            // Blocks come after the 18 record items, so block m is at 2 * (9 + m) and its L record
            // one further.
            const Item& block = items.at(2 * (tags.size() + m));
            EXPECT_EQ(block.marker(), markers.at(m));
            EXPECT_EQ(block.fields(), QStringList{text}) << text.toStdString() << " in " << markers.at(m).toStdString();
            EXPECT_EQ(items.at(2 * (tags.size() + m) + 1).fields(), QStringList{markers.at(m)});
        }
    }
}

// Records of every field empty, of the kinds written so, among others and lines only like them:
// each item, whole or of first lines, is the record its line holds, on its own line.
TEST(ExchangeTextTest, BlankRecordsAreReadAsTheRecordsTheirLinesHold)
{
    const QStringList lines = {
        "L\"\",\"\"", "F\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"", "L\"\",\"\" ", "L\"\",\"\"x", "L\"1\",\"\"",
        "D\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\", \"\"", "L\"\",\"\"", "continued", "L\"\",\"\"",
    };
    // Field counts by tag, equal to those of the blank lines above.
    const QHash<QChar, int> blankRecordFields{{u'L', 2}, {u'F', 8}, {u'D', 11}};
    // Both ways of reading must give the same list, since even the first lines alone hold these
    // fields.
    for (const auto texts : {ExchangeFileReader::ItemTexts::Whole, ExchangeFileReader::ItemTexts::FirstLines}) {
        QList<Item> items;
        ExchangeFileReader::ForEachItem(
            fileLines(lines), 1, QStringLiteral("blank"), [&items](const Item& item) { items.append(item); }, texts, blankRecordFields);
        QStringList read;
        // The bars show the number of fields even when all are empty: eight empty F fields join to
        // seven bars.
        for (const Item& item : items)
            read << QStringLiteral("%1 %2 %3").arg(item.tag()).arg(item.line()).arg(item.fields().join(u'|'));
        EXPECT_EQ(read, (QStringList{"L 1 |", "F 2 |||||||", "L 3 |", "L 4 |", "L 5 1|", "D 6 ||||||||||", "L 7 |", "L 9 |"}));
    }
}

TEST(ExchangeTextTest, CharactersOutsideTheCodePageArriveAsQuestionMarks)
{
    // Omega is not in Windows-1252, but the euro sign and the accented e are, so just the first
    // character is replaced.
    const QString text = QStringLiteral("\u03a9 \u20ac \u00e9");
    const QList<Item> items = ExchangeFileReader::ReadItems(fileLines({RecordLine(u'G', {EscapeField(text, u'G')})}), 0,
                                                               QStringLiteral("code page"));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.at(0).fields(), QStringList{QStringLiteral("? \u20ac \u00e9")});
}

// A total and its parts as a writer prints them: 15 significant digits each, read back.
TEST(ExchangeTextTest, SumsAgreeWithinTheRoundingOfTheirPrintedDigitsOnly)
{
    // The allowance covers rounding in the 15th digit and no more: 100000000000003 against a sum
    // of 100000000000001 is two units off and fails. It must also hold for tiny amounts, where
    // 1e-12 and 4e-13 make 1.4e-12 and not 1.5e-12. No parts sum to zero, so they agree with 0 but
    // not with 5.
    const struct {
        double total;
        QList<double> parts;
        bool agree;
    } cases[] = {
        {10, {6, 3}, false},
        {9, {6, 3}, true},
        {0.3, {0.1, 0.2}, true},                       // the double sum is 0.30000000000000004
        {1.00000000000001, {1}, true},                 // one unit of the 15th digit
        {1.0000000000001, {1}, false},                 // one unit of the 14th
        {100000000000001, {1e14, 1}, true},
        {100000000000003, {1e14, 1}, false},
        {1.5e-12, {1e-12, 5e-13}, true},
        {1.5e-12, {1e-12, 4e-13}, false},
        {5, {}, false},
        {0, {}, true},
        {0, {2, -2}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SumAgreesWithinPrintedDigits(c.total, c.parts), c.agree) << c.total << " of " << c.parts.size() << " parts";
}

// Whatever a container in actual entry holds, its stored total (the double sum of its
// nuclides) agrees with its nuclides once both are printed and read back.
TEST(ExchangeTextTest, StoredSumsAgreeWithTheirPartsOnceThroughTheFile)
{
    // The fixed seed gives the same containers on each run, so a reported container number can be
    // reproduced.
    QRandomGenerator random(540);
    const auto throughText = [](double value) { return *TextToNumber(DoubleToText(value)); };
    for (int container = 0; container < 2000; ++container) {
        double stored = 0;
        QList<double> printed;
        // The upper bound is exclusive, so a container has 1 to 39 nuclides.
        for (int n = 0, count = random.bounded(1, 40); n < count; ++n) {
            // Exponents run from -14 to 5, so large and tiny activities meet in one sum and the
            // small ones partly vanish in its rounding.
            const double activity = random.generateDouble() * std::pow(10.0, random.bounded(-14, 6));
            // The total adds the unrounded values while the list keeps the printed ones; the
            // difference between them is what the comparison has to tolerate.
            stored += activity;
            printed.append(throughText(activity));
        }
        ASSERT_TRUE(SumAgreesWithinPrintedDigits(throughText(stored), printed)) << container;
        // A relative change of 1e-12 is at least 100 units of the 15th digit, well beyond what
        // rounding up to 39 parts explains.
        EXPECT_FALSE(SumAgreesWithinPrintedDigits(throughText(stored * (1 + 1e-12)), printed)) << container;
    }
}
