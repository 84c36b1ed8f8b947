#include "platform/report/CellTextPainter.h"
#include "platform/report/ReportTypes.h"
#include "platform/text/StreamSafe.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The inflated streams of a PDF: the pages' drawing commands and the embedded font subsets.
QList<QByteArray> inflatedStreams(const QByteArray& pdf)
{
    QList<QByteArray> streams;
    static const QRegularExpression streamStart(QStringLiteral("stream\r?\n"));
    static const QByteArray streamEnd("endstream");
    const QString text = QString::fromLatin1(pdf);   // one character per byte: offsets agree
    for (auto start = streamStart.match(text); start.hasMatch();) {
        const qsizetype begin = start.capturedEnd();
        const qsizetype end = pdf.indexOf(streamEnd, begin);
        if (end < 0)
            break;
        QByteArray compressed(4, '\0');
        qToBigEndian<quint32>(1 << 20, compressed.data());   // qUncompress's size hint
        compressed += pdf.mid(begin, end - begin);
        const QByteArray inflated = qUncompress(compressed);
        if (!inflated.isEmpty())   // document metadata is not compressed, and holds the date
            streams.append(inflated);
        start = streamStart.match(text, end + streamEnd.size());
    }
    return streams;
}

using CellDrawing = std::function<void(QPainter&, const QRect&, int, const QString&)>;

// A page like a form's: a text cell drawn at two places, so the second drawing of the
// painter that keeps layouts comes from what it kept.
QByteArray pdfOf(const QFont& font, const QSize& cell, int flags, const QString& text, const CellDrawing& drawCell)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setResolution(Twips::PerInch);
    QPainter painter(&writer);
    painter.setFont(font);
    painter.setPen(Qt::black);
    drawCell(painter, QRect(QPoint(1440, 1440), cell), flags, text);
    drawCell(painter, QRect(QPoint(2883, 7201), cell), flags, text);
    painter.end();
    return output.data();
}

QList<QByteArray> pdfStreams(const QFont& font, const QSize& cell, int flags, const QString& text,
                             const CellDrawing& drawCell)
{
    return inflatedStreams(pdfOf(font, cell, flags, text, drawCell));
}

// The page as pdftoppm shows it, in grey at 300 dots an inch.
QByteArray shownPage(const QByteArray& pdf)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("page.pdf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.flush())
        return {};
    file.close();
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("300"),
                                                QStringLiteral("-singlefile"), file.fileName()});
    pdftoppm.waitForFinished();
    return pdftoppm.exitCode() == 0 ? pdftoppm.readAllStandardOutput() : QByteArray();
}

// The text objects of the streams: each run of glyphs drawn in one font and state.
qsizetype textObjectsOf(const QList<QByteArray>& streams)
{
    qsizetype objects = 0;
    for (const QByteArray& stream : streams)
        objects += stream.count("BT\n");
    return objects;
}

struct TextCellCase {
    const char* name;
    QString text;
    QSize cell;
    int flags;
    bool underline = false;
    // Lines set in several fonts are drawn one text object a font, not a run: the page shows
    // what QPainter draws, its glyphs at their places, in fewer objects.
    bool gatheredByFont = false;
};

void PrintTo(const TextCellCase& cell, std::ostream* out)
{
    *out << cell.name;
}

class CellTextPainterTest : public ::testing::TestWithParam<TextCellCase> {};

TEST_P(CellTextPainterTest, DrawsWhatQPainterDraws)
{
    const TextCellCase& cell = GetParam();
    const QFont font = twipFontOf(FontSpec{QStringLiteral("Arial"), 9, false, false, cell.underline});
    // Of a run of marks longer than a character carries, only the first are drawn.
    const QByteArray pdfByPainter = pdfOf(font, cell.cell, cell.flags, StreamSafe::held(cell.text),
        [](QPainter& painter, const QRect& rect, int flags, const QString& text) {
            painter.drawText(rect, flags, text);
        });
    CellTextPainter cellTexts;
    const QByteArray pdfByCellTexts = pdfOf(font, cell.cell, cell.flags, cell.text,
        [&cellTexts](QPainter& painter, const QRect& rect, int flags, const QString& text) {
            cellTexts.draw(painter, rect, flags, text);
        });
    const QList<QByteArray> byPainter = inflatedStreams(pdfByPainter);
    const QList<QByteArray> byCellTexts = inflatedStreams(pdfByCellTexts);
    ASSERT_FALSE(byPainter.isEmpty());
    if (!cell.gatheredByFont) {
        EXPECT_EQ(byCellTexts, byPainter);
        return;
    }
    const QByteArray shown = shownPage(pdfByPainter);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shownPage(pdfByCellTexts), shown);
    EXPECT_LT(textObjectsOf(byCellTexts), textObjectsOf(byPainter));
}

TEST(CellTextPainterMeasure, NoTextTakesNoHeight)
{
    EXPECT_EQ(CellTextPainter::heightOf(twipFontOf(FontSpec{}), 2000, Qt::AlignLeft | Qt::TextWordWrap, QString()), 0);
}

constexpr int kTopLeft = Qt::AlignLeft | Qt::AlignTop;
constexpr int kTopCentre = Qt::AlignHCenter | Qt::AlignTop;
constexpr int kTopRight = Qt::AlignRight | Qt::AlignTop;
constexpr int kWordWrap = Qt::TextWordWrap;

const QString kWasteSentence = QStringLiteral("Solidified evaporator bottoms in a high-integrity container, dewatered resin");
// A letter of each of seven scripts that no installed font sets, between words of Latin, Arabic and
// Hebrew letters, digits and a check mark.
const QString kScriptsNoFontSets = QStringLiteral(
    u"Co-60 \u0B85\u0C05\u0D05\u0A85\u0985\u0905\u1780 drums 12 \u0628\u064A\u062A \u0B95\u0BBF 3 \u2713 \u05D0 \u0915\u094D\u0937.");
// 600 of U+FFF0 to U+FFF8 and U+2065.
const QString kUnassignedIgnorables = QStringLiteral(u"\uFFF0\uFFF1\uFFF2\uFFF3\uFFF4\uFFF5\uFFF6\uFFF7\uFFF8\u2065").repeated(60);

INSTANTIATE_TEST_SUITE_P(
    Cells, CellTextPainterTest,
    ::testing::Values(
        TextCellCase{"Caption", QStringLiteral("NRC FORM 541"), QSize(3000, 300), kTopLeft | kWordWrap},
        TextCellCase{"Centred", QStringLiteral("Co-60"), QSize(1200, 300), kTopCentre | kWordWrap},
        TextCellCase{"RightNumber", QStringLiteral("1.23E+02"), QSize(1200, 300), kTopRight | kWordWrap},
        TextCellCase{"Wrapped", kWasteSentence, QSize(2000, 2000), kTopLeft | kWordWrap},
        TextCellCase{"WrappedCentred", kWasteSentence, QSize(2000, 2000), kTopCentre | kWordWrap},
        TextCellCase{"WrappedRight", kWasteSentence, QSize(2000, 2000), kTopRight | kWordWrap},
        TextCellCase{"WrappedCutBelow", kWasteSentence, QSize(2000, 400), kTopLeft | kWordWrap},
        TextCellCase{"UnwrappedClippedRight", kWasteSentence, QSize(1500, 300), kTopLeft},
        TextCellCase{"UnwrappedClippedCentred", kWasteSentence, QSize(1500, 300), kTopCentre},
        TextCellCase{"UnwrappedClippedRightAligned", kWasteSentence, QSize(1500, 300), kTopRight},
        TextCellCase{"WordLongerThanCell", QStringLiteral("Supercalifragilisticexpialidocious"), QSize(800, 900), kTopLeft | kWordWrap},
        TextCellCase{"LowerThanALine", QStringLiteral("Shipper"), QSize(2000, 100), kTopLeft | kWordWrap},
        TextCellCase{"LineFeeds", QStringLiteral("Line one\nLine two\r\nLine three"), QSize(3000, 1000), kTopLeft | kWordWrap},
        TextCellCase{"LineFeedsUnwrappedRight", QStringLiteral("One\nTwo and three"), QSize(3000, 1000), kTopRight},
        TextCellCase{"TabsAndTrailingSpaces", QStringLiteral("a\tb   "), QSize(2000, 300), kTopRight | kWordWrap},
        TextCellCase{"LeadingSpacesCentred", QStringLiteral("   x"), QSize(2000, 300), kTopCentre},
        TextCellCase{"OnlySpaces", QStringLiteral("    "), QSize(2000, 300), kTopLeft | kWordWrap},
        TextCellCase{"Accents", QStringLiteral("Ünïcödé µCi ± 5 %"), QSize(3000, 300), kTopLeft | kWordWrap},
        TextCellCase{"RightToLeft", QStringLiteral("שלום עולם  "), QSize(3000, 300), kTopRight | kWordWrap},
        TextCellCase{"Underlined", QStringLiteral("Certification"), QSize(3000, 300), kTopCentre | kWordWrap, true},
        TextCellCase{"EmptyCell", QStringLiteral("Hidden"), QSize(0, 300), kTopLeft | kWordWrap},
        // Far longer than their cells: only what the cell shows is laid out, and it is drawn as
        // the whole text would be.
        TextCellCase{"NoteFarLongerThanItsCell", kWasteSentence.repeated(400), QSize(1440, 600), kTopLeft | kWordWrap},
        TextCellCase{"NoteFarLongerThanItsCellRight", kWasteSentence.repeated(400), QSize(1440, 600), kTopRight | kWordWrap},
        TextCellCase{"ThousandsOfLinesUnwrapped", QStringLiteral("Drum 55 gal\n").repeated(5000), QSize(1440, 600), kTopCentre},
        // The narrowest character, and characters that take no room at all, before the text.
        TextCellCase{"SpacesBeforeTheTextWrapped", QString(5000, u' ') + kWasteSentence, QSize(3000, 600), kTopLeft | kWordWrap},
        TextCellCase{"HairSpacesBeforeTheTextWrapped", QString(5000, QChar(0x200A)) + kWasteSentence, QSize(3000, 600),
                     kTopLeft | kWordWrap},
        TextCellCase{"CombiningMarksBeforeTheText", QStringLiteral("a") + QString(5000, QChar(0x0301)) + kWasteSentence,
                     QSize(3000, 300), kTopLeft},
        TextCellCase{"ZeroWidthSpacesBeforeTheText", QString(5000, QChar(0x200B)) + kWasteSentence, QSize(3000, 300), kTopLeft},
        TextCellCase{"ZeroWidthSpacesBeforeTheTextRight", kWasteSentence + QString(5000, QChar(0x200B)), QSize(3000, 300), kTopRight},
        TextCellCase{"ZeroWidthSpacesWrapped", QString(9000, QChar(0x200B)) + kWasteSentence, QSize(3000, 300), kTopLeft | kWordWrap},
        // Default-ignorable code points that no version of Unicode has assigned, and tag
        // characters, which take two units each: the shaper draws them all with no width.
        TextCellCase{"UnassignedIgnorablesBeforeTheText", kUnassignedIgnorables + QStringLiteral("HELLO"), QSize(2880, 300),
                     kTopLeft},
        TextCellCase{"UnassignedIgnorablesBeforeTheTextWrapped", kUnassignedIgnorables + QStringLiteral("HELLO"),
                     QSize(2880, 300), kTopLeft | kWordWrap},
        TextCellCase{"TagCharactersBeforeTheText", QString::fromUcs4(U"\U000E0041").repeated(600) + QStringLiteral("HELLO"),
                     QSize(2880, 300), kTopLeft},
        // Letters of scripts that no installed font sets, among others that the fonts and their
        // fallback set: drawn as boxes, as QPainter draws them.
        TextCellCase{"ScriptsNoFontSets", kScriptsNoFontSets, QSize(3000, 600), kTopLeft | kWordWrap, false, true},
        TextCellCase{"ScriptsNoFontSetsCentred", kScriptsNoFontSets, QSize(1500, 900), kTopCentre | kWordWrap, false, true},
        TextCellCase{"ScriptsNoFontSetsRight", kScriptsNoFontSets, QSize(1500, 900), kTopRight | kWordWrap, false, true},
        TextCellCase{"ScriptsNoFontSetsUnderlined", kScriptsNoFontSets, QSize(3000, 600), kTopLeft | kWordWrap, true}),
    [](const ::testing::TestParamInfo<TextCellCase>& info) { return std::string(info.param.name); });

// A cell's text is cut to what the cell shows on its page, in type of at least a point.
TEST(CellTextCut, IsHeldToThePageAndToAPointsType)
{
    const QFont point = twipFontOf(FontSpec{QStringLiteral("Arial"), 1, false, false, false});
    const QFont tenth = twipFontOf(FontSpec{QStringLiteral("Arial"), 0.1, false, false, false});
    const QString text(4 << 20, u'x');
    const QRect letter(0, 0, 12240, 15840);
    const QRect inch(0, 0, 1440, 200);
    const auto shown = [&](const QFont& font, const QRect& cell, const QRect& page, int flags) {
        return CellTextPainter::shownPartOf(font, cell, page, flags, text).size();
    };
    // Type below a point is cut as a point's type is.
    EXPECT_EQ(shown(tenth, inch, letter, kTopLeft | kWordWrap), shown(point, inch, letter, kTopLeft | kWordWrap));
    EXPECT_LT(shown(tenth, inch, letter, kTopLeft | kWordWrap), 20000);
    // A cell of 22 inches shows no more than the letter page it lies on; one below the page, a line.
    const QFont ten = twipFontOf(FontSpec{QStringLiteral("Arial"), 10, false, false, false});
    const QRect cell22(0, 0, 31680, 31680);
    EXPECT_EQ(shown(ten, cell22, letter, kTopLeft | kWordWrap), shown(ten, QRect(0, 0, 31680, 15840), letter, kTopLeft | kWordWrap));
    EXPECT_EQ(shown(ten, cell22, letter, kTopLeft), shown(ten, QRect(0, 0, 12240, 31680), letter, kTopLeft));
    EXPECT_LT(shown(ten, QRect(0, 20000, 1440, 31680), letter, kTopLeft | kWordWrap),
              shown(ten, QRect(0, 0, 1440, 600), letter, kTopLeft | kWordWrap));
    // Without a page the whole cell counts.
    EXPECT_GT(shown(ten, cell22, QRect(), kTopLeft | kWordWrap), shown(ten, cell22, letter, kTopLeft | kWordWrap));
}

// A line too long for its cell, aligned right or centred, shows its part from a character that
// takes room: never from the second half of a surrogate pair or the mark of a letter left out.
TEST(CellTextCut, ShowsTheEndOfALineFromAWholeCharacter)
{
    const QFont font = twipFontOf(FontSpec{QStringLiteral("Arial"), 9, false, false, false});
    const QString unit = QStringLiteral("x\U0001F600e\u0301");
    for (const int flags : {kTopRight, kTopCentre}) {
        for (int tail = 0; tail < unit.size(); ++tail) {
            SCOPED_TRACE(std::to_string(flags) + " " + std::to_string(tail));
            const QString text = unit.repeated(2000) + QString(tail, u'y');
            const QString shown = CellTextPainter::shownPartOf(font, QRect(0, 0, 1440, 300), QRect(), flags, text);
            ASSERT_FALSE(shown.isEmpty());
            ASSERT_LT(shown.size(), text.size());
            EXPECT_FALSE(shown.front().isLowSurrogate());
            EXPECT_NE(shown.front().category(), QChar::Mark_NonSpacing);
            EXPECT_FALSE(shown.back().isHighSurrogate());
        }
    }
}

// A run of marks, however long, is cut to the first 30 before anything is laid out, in every
// alignment, wrapped or not: the cell shows and measures the same at a length and at twice it,
// and what follows the run is shown.
TEST(CellTextCut, HoldsEachRunOfMarksToTheFirstThirty)
{
    const QFont font = twipFontOf(FontSpec{QStringLiteral("Arial"), 9, false, false, false});
    const QString accents(1, QChar(0x0301));
    const QString joinerAndSpace = QStringLiteral(u"\u200D\u200B");
    struct Case {
        const char* what;
        std::function<QString(int)> text;   // of a run of that many marks
        QString shown;
    };
    const QList<Case> cases{
        {"accents on a letter", [&](int n) { return "a" + accents.repeated(n) + "KEY-1"; }, "a" + accents.repeated(30) + "KEY-1"},
        {"joiners and zero-width spaces after a letter", [&](int n) { return "x" + joinerAndSpace.repeated(n / 2) + "KEY-1"; },
         "x" + joinerAndSpace.repeated(15) + "KEY-1"},
        {"zero-width spaces before the text", [&](int n) { return QString(n, QChar(0x200B)) + "KEY-1"; },
         QString(30, QChar(0x200B)) + "KEY-1"},
        {"tag characters, two units each", [&](int n) { return "a" + QString::fromUcs4(U"\U000E0041").repeated(n) + "KEY-1"; },
         "a" + QString::fromUcs4(U"\U000E0041").repeated(30) + "KEY-1"},
        {"accents in a long text", [&](int n) { return ("a" + accents.repeated(n) + " waste ").repeated(300); },
         ""},
    };
    const QRect cell(0, 0, 3000, 600);
    for (const Case& c : cases) {
        for (const int flags : {kTopLeft, kTopCentre, kTopRight, kTopLeft | kWordWrap, kTopRight | kWordWrap}) {
            SCOPED_TRACE(std::string(c.what) + ", flags " + std::to_string(flags));
            const QString shown = CellTextPainter::shownPartOf(font, cell, QRect(), flags, c.text(5'000));
            EXPECT_EQ(shown, CellTextPainter::shownPartOf(font, cell, QRect(), flags, c.text(10'000)));
            EXPECT_EQ(StreamSafe::held(shown), shown);
            if (!c.shown.isEmpty())
                EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(CellTextPainter::heightOf(font, cell.width(), flags, c.text(5'000)),
                      CellTextPainter::heightOf(font, cell.width(), flags, c.text(10'000)));
        }
    }
}

// The measured height is the least a cell can have and show the whole text: a cell of that
// height draws what a much taller one draws, and a cell one twip lower cuts the text. The
// cells are as wide as the texts need or word-wrap them.
class CellTextHeightTest : public ::testing::TestWithParam<TextCellCase> {};

TEST_P(CellTextHeightTest, IsTheLeastHeightThatShowsTheWholeText)
{
    const TextCellCase& cell = GetParam();
    const QFont font = twipFontOf(FontSpec{QStringLiteral("Arial"), 9, false, false, cell.underline});
    const int height = CellTextPainter::heightOf(font, cell.cell.width(), cell.flags, cell.text);
    const auto drawnInCellOf = [&](int cellHeight) {
        CellTextPainter cellTexts;
        return pdfStreams(font, QSize(cell.cell.width(), cellHeight), cell.flags, cell.text,
            [&cellTexts](QPainter& painter, const QRect& rect, int flags, const QString& text) {
                cellTexts.draw(painter, rect, flags, text);
            });
    };
    ASSERT_GT(height, 0);
    EXPECT_EQ(drawnInCellOf(height), drawnInCellOf(height + 5000));
    EXPECT_NE(drawnInCellOf(height - 1), drawnInCellOf(height));
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CellTextHeightTest,
    ::testing::Values(
        TextCellCase{"Caption", QStringLiteral("NRC FORM 541"), QSize(3000, 0), kTopLeft | kWordWrap},
        TextCellCase{"Wrapped", kWasteSentence, QSize(2000, 0), kTopLeft | kWordWrap},
        TextCellCase{"WrappedCentred", kWasteSentence, QSize(2000, 0), kTopCentre | kWordWrap},
        TextCellCase{"LineFeeds", QStringLiteral("Line one\nLine two\r\nLine three"), QSize(3000, 0), kTopLeft | kWordWrap},
        TextCellCase{"LineFeedsUnwrappedRight", QStringLiteral("One\nTwo and three"), QSize(3000, 0), kTopRight},
        TextCellCase{"RightToLeft", QStringLiteral("שלום עולם  "), QSize(3000, 0), kTopRight | kWordWrap},
        TextCellCase{"Underlined", kWasteSentence, QSize(2000, 0), kTopCentre | kWordWrap, true}),
    [](const ::testing::TestParamInfo<TextCellCase>& info) { return std::string(info.param.name); });

}
