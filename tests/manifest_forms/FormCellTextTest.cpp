// A data text broken into the lines of a form's cell, as the forms print a text wider or taller
// than its cell.
#include "manifest_forms/FormCellText.h"

#include "manifest_forms/DataTextFitter.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/Report.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>

#include <cmath>
#include <optional>

namespace {

TEST(FormCellText, LinesBreakBetweenWordsThenAfterSeparatorsThenAnywhere)
{
    const FormCellText::Font& font = FormCellText::FontOf(FontSpec{QStringLiteral("Arial"), 7});
    const int width = 1140;   // item 19 of Form 540
    struct Case {
        const char* what;
        QString text;
        QStringList lines;
    };
    const QList<Case> cases{
        {"a text that fits is one line", "RB-2026-001", {"RB-2026-001"}},
        {"a number wider than the cell breaks after a slash", "RB-2026-001/002/003", {"RB-2026-001/", "002/003"}},
        {"its own line breaks are kept", "RB-2026-001\r\nRB-2026-002", {"RB-2026-001", "RB-2026-002"}},
        {"words wrap between them", "Dry active waste: paper, plastic, cloth", {"Dry active waste:", "paper, plastic,", "cloth"}},
        {"a word of no separator breaks where the line is full", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {"ABCDEFGHIJKL", "MNOPQRSTUV", "WXYZ"}},
    };
    for (const Case& c : cases) {
        const QStringList lines = FormCellText::Lines(font, width, c.text);
        EXPECT_EQ(lines, c.lines) << c.what;
        for (const QString& line : lines)
            EXPECT_LE(font.metrics.horizontalAdvance(line), width) << c.what;
    }
    EXPECT_TRUE(FormCellText::Fits(font, QSize(width, 485), "RB-2026-001"));
    EXPECT_FALSE(FormCellText::Fits(font, QSize(width, 485), "RB-2026-001/002/003")) << "wider than the cell";
    EXPECT_FALSE(FormCellText::Fits(font, QSize(width, 150), "RB-2026-001\r\nRB-2026-002")) << "taller than the cell";
    EXPECT_EQ(FormCellText::LinesShown(font, QSize(width, 485), QStringList(5, "X")), 3);
    EXPECT_EQ(FormCellText::LinesShown(font, QSize(width, 10), QStringList(5, "X")), 1) << "a text always goes on";
    const QString marked = FormCellText::Marked(font, 300, "ABCDEFGHIJ");
    EXPECT_TRUE(marked.endsWith(QChar(0x2026)));
    EXPECT_LE(font.metrics.horizontalAdvance(marked), 300);
}

// A font given out stays where it is while the fonts of other cells are measured: a caller
// holds the font of one cell while it fits another's.
TEST(FormCellText, AFontGivenOutStaysWhileOthersAreMeasured)
{
    const FontSpec held{QStringLiteral("Courier New"), 6.25};
    const FormCellText::Font& font = FormCellText::FontOf(held);
    const qreal lineHeight = font.lineHeight;
    for (int step = 1; step <= 200; ++step)
        FormCellText::FontOf(FontSpec{QStringLiteral("Arial"), 3.5 + step * 0.05, step % 2 == 0});
    EXPECT_EQ(&FormCellText::FontOf(held), &font);
    EXPECT_EQ(font.lineHeight, lineHeight);
}

// A text is held to its first characters that take room, each with the rest of its cluster and
// at most 30 marks of a run: what a cell can show, whatever the characters, and never a cluster
// parted.
TEST(FormCellText, HeldStartCountsTheCharactersThatTakeRoomAndEndsAtAClusterEnd)
{
    const QString accent(1, QChar(0x0301));
    const QString joinerAndSpace = QStringLiteral(u"\u200D\u200B");
    const QString script = QString::fromUcs4(U"\U0001D49C");   // a letter of two units
    const QString flag = QString::fromUcs4(U"\U0001F1FA\U0001F1F8");
    const QString scientist = QString::fromUcs4(U"\U0001F469\u200D\U0001F52C");
    struct Case {
        const char* what;
        QString text;
        qsizetype characters;
        QString held;
        bool holdsMore;
    };
    const QList<Case> cases{
        {"a text as short stands", "RB-2026-001", 20, "RB-2026-001", false},
        {"letters are cut after the last counted", "RB-2026-001", 5, "RB-20", true},
        {"accents count nothing and are held to 30", "a" + accent.repeated(5'000) + "bcd", 2, "a" + accent.repeated(30) + "b", true},
        {"a held run of a short text", "a" + accent.repeated(100) + "b", 200, "a" + accent.repeated(30) + "b", false},
        {"joiners and zero-width spaces alike", "x" + joinerAndSpace.repeated(3'000) + "yz", 2, "x" + joinerAndSpace.repeated(15) + "y", true},
        {"a pair of two units is one character", script.repeated(5), 2, script.repeated(2), true},
        {"a flag is not parted", flag.repeated(3), 1, flag, true},
        {"joined emoji are not parted", scientist + "ab", 1, scientist, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormCellText::HeldStart(c.text, c.characters), c.held) << c.what;
        EXPECT_EQ(FormCellText::HoldsMore(c.text, c.characters), c.holdsMore) << c.what;
    }

    // Lines and the cut mark part a word between clusters only.
    const FormCellText::Font& font = FormCellText::FontOf(FontSpec{QStringLiteral("Arial"), 7});
    const QString accented = (QStringLiteral("e") + accent).repeated(40);
    const QStringList lines = FormCellText::Lines(font, 600, accented);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), accented);
    for (const QString& line : lines)
        EXPECT_TRUE(line.startsWith(u'e') && line.endsWith(accent)) << line.toStdString();
    EXPECT_TRUE(FormCellText::Marked(font, 600, accented).endsWith(accent + QChar(0x2026)));
    EXPECT_FALSE(FormCellText::Fits(font, QSize(6000, 600), "a" + accent.repeated(31))) << "a run to hold";
    EXPECT_TRUE(FormCellText::Fits(font, QSize(6000, 600), "a" + accent.repeated(30)));
}

DrawOp cellOf(const QString& text, const FontSpec& font, int width, int height)
{
    DrawOp cell;
    cell.name = QStringLiteral("txtCell");
    cell.text = text;
    cell.font = font;
    cell.rect = QRect(0, 0, width, height);
    return cell;
}

// The cell's page drawn at a quarter of a twip a pixel, in an image as wide as the widest cell.
QImage drawnCell(const DrawOp& cell, int imageWidth)
{
    QImage image(imageWidth / 4, cell.rect.height() / 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(0.25, 0.25);
    DecodedPictures pictures;
    PageRenderer(painter, pictures).draw(Page{imageWidth, cell.rect.height(), {cell}});
    return image;
}

// A cell holds a text when it is as high as the page measures the text, and not when a twip
// lower: texts of Latin-1 lines, which are measured without being laid out, and texts laid out
// (a line too wide, a CR alone, a character beyond Latin-1, a control) or that the painter lays
// out (length variants, an underlined font), in several fonts; and the lines a cell shows stop
// where the page's measure does.
TEST(FormCellText, ACellFitsATextAsHighAsThePageMeasuresIt)
{
    const QString texts[] = {
        QStringLiteral("Dry active waste"),
        QStringLiteral("Dry active waste\r\nRB-2026-001"),
        QStringLiteral("Dry active waste\r\n"),
        QStringLiteral("\r\n\r\nResin"),
        QStringLiteral("Resin\nbeads\r\nin a liner\n"),
        QStringLiteral("Dry\ractive waste"),
        QStringLiteral("Paper, plastic, cloth, filters, glass and metal scrap in drums"),
        QStringLiteral(u"Dry active waste\r\n\u00B5Ci \u2264 12"),
        QStringLiteral(u"Dry active\u009Cwaste\r\nRB-2026-001"),
        QStringLiteral("Dry\tactive waste"),
        QStringLiteral(u"Dry active\u0007waste\r\nRB-2026-001\u007F"),
        QStringLiteral(u"Dry active\u0085waste"),
        QString(),
    };
    const FontSpec fonts[] = {{QStringLiteral("Arial"), 7}, {QStringLiteral("Arial"), 3.5},
                              {QStringLiteral("Arial Narrow"), 8, true}, {QStringLiteral("Courier New"), 10},
                              {QStringLiteral("Arial"), 7, false, false, true}};
    for (const FontSpec& spec : fonts)
        for (const QString& text : texts) {
            const FormCellText::Font& font = FormCellText::FontOf(spec);
            const int width = 2300;
            const int measured = qMax(font.lineHeight, PageRenderer::textHeightOf(cellOf(text, spec, width, 0)));
            const std::string what = QStringLiteral("%1 at %2 points: %3").arg(spec.family).arg(spec.pointSize).arg(text).toStdString();
            EXPECT_TRUE(FormCellText::Fits(font, QSize(width, measured), text)) << what;
            EXPECT_FALSE(FormCellText::Fits(font, QSize(width, measured - 1), text)) << what;

            // The painter shows one of a text's length variants: its lines are not the text's.
            if (text.contains(QChar(0x9c)))
                continue;
            const QStringList lines = FormCellText::Lines(font, width, text);
            for (qsizetype shown = 1; shown <= lines.size(); ++shown) {
                const int height = PageRenderer::textHeightOf(cellOf(FormCellText::Joined(lines.first(shown)), spec, width, 0));
                EXPECT_EQ(FormCellText::LinesShown(font, QSize(width, height), lines), shown) << what;
                if (shown > 1)
                    EXPECT_EQ(FormCellText::LinesShown(font, QSize(width, height - 1), lines), shown - 1) << what;
            }
        }
}

// Texts of many scripts, words and line ends drawn at random, broken into a cell's lines, in cells
// of every height from under a line to more than the lines take. The lines a cell shows fit it
// laid out on their own, as the page draws them (but the first, which always shows), and the cell
// fits them only where they do. Counted from one layout of the lines and the one after them, they are as many as fit
// on their own, or one fewer where the line end after the last is set in a taller font than the
// line itself (a script's own font goes on over it): never one that the cell does not show whole.
TEST(FormCellText, TheLinesShownOfMixedScriptsFitTheCellLaidOutOnTheirOwn)
{
    static constexpr char32_t kLetters[] = {
        U'a', U'W', 0x03B1, 0x0431, 0x05D0, 0x0628, 0x0710, 0x07CA, 0x0915, 0x0D9A, 0x0E01, 0x0F40, 0x1000,
        0xAC00, 0x1200, 0x1780, 0x1820, 0x1B05, 0xA984, 0x4E2D, 0x12000, 0x13000, 0x1D400, 0x1F600, 0x0301};
    QRandomGenerator random(130);
    const FontSpec fonts[] = {{QStringLiteral("Arial"), 7}, {QStringLiteral("Arial"), 3.5}, {QStringLiteral("Courier New"), 10}};
    for (int round = 0; round < 60; ++round) {
        QString text;
        for (int c = random.bounded(20, 300); c > 0; --c) {
            const int pick = random.bounded(int(std::size(kLetters)) + 6);
            text += pick < int(std::size(kLetters)) ? QString::fromUcs4(&kLetters[pick], 1)
                                                    : pick < int(std::size(kLetters)) + 5 ? QStringLiteral(" ")
                                                                                           : QStringLiteral("\r\n");
        }
        const FontSpec& spec = fonts[random.bounded(int(std::size(fonts)))];
        const FormCellText::Font& font = FormCellText::FontOf(spec);
        const int width = random.bounded(300, 4000);
        const QStringList lines = FormCellText::Lines(font, width, text);
        QList<int> heights;   // of the first lines laid out on their own
        for (qsizetype shown = 1; shown <= lines.size(); ++shown)
            heights << PageRenderer::textHeightOf(cellOf(FormCellText::Joined(lines.first(shown)), spec, width, 0));
        for (int height = font.lineHeight / 2; height <= heights.last() + font.lineHeight; height += random.bounded(1, font.lineHeight)) {
            qsizetype fitting = 1;
            while (fitting < heights.size() && heights[fitting] <= height)
                ++fitting;
            const std::string what = QStringLiteral("%1 at %2 points, %3 x %4 twips: %5")
                                         .arg(spec.family).arg(spec.pointSize).arg(width).arg(height).arg(text).toStdString();
            const qsizetype shown = FormCellText::LinesShown(font, QSize(width, height), lines);
            ASSERT_LE(shown, fitting) << what;
            ASSERT_GE(shown, qMax<qsizetype>(1, fitting - 1)) << what;
            if (FormCellText::Fits(font, QSize(width, height), FormCellText::Joined(lines.first(shown))))
                EXPECT_LE(heights[shown - 1], height) << what;
        }
    }
}

// A text broken into a cell's lines is drawn in those lines, right-to-left and underlined text
// too, which the painter lays out itself: the cell paints what a cell ten times as wide paints,
// no line broken again and nothing cut at its edge, and no line below the height measured.
TEST(FormCellText, TheLinesMeasuredAreTheLinesDrawn)
{
    const struct {
        const char* what;
        QString text;
        bool underline;
    } cases[] = {
        {"Hebrew", QStringLiteral(u"\u05E4\u05E1\u05D5\u05DC\u05EA \u05E7\u05E8\u05D9\u05E0\u05D4 \u05DE\u05D5\u05E6\u05E7\u05EA \u05D1\u05EA\u05D5\u05E3 \u05DE\u05D9\u05DB\u05DC ").repeated(6), false},
        {"Arabic", QStringLiteral(u"\u0646\u0641\u0627\u064A\u0627\u062A \u0645\u0634\u0639\u0629 \u0635\u0644\u0628\u0629 \u0641\u064A \u0628\u0631\u0645\u064A\u0644 ").repeated(6), false},
        {"Hebrew with numbers", QStringLiteral(u"\u05DE\u05D9\u05DB\u05DC RB-2026-001/002 \u05E0\u05E4\u05D7 12.5 m3 ").repeated(5), false},
        {"underlined", QStringLiteral("Dry active waste: paper, plastic, cloth; RB-2026-001/002/003 ").repeated(5), true},
        {"Hebrew underlined", QStringLiteral(u"\u05E4\u05E1\u05D5\u05DC\u05EA \u05E7\u05E8\u05D9\u05E0\u05D4 \u05DE\u05D5\u05E6\u05E7\u05EA ").repeated(8), true},
    };
    for (const auto& c : cases)
        for (const double points : {7.0, 8.0, 3.5})
            for (const int width : {700, 1140, 2300, 4000}) {
                FontSpec spec{QStringLiteral("Arial"), points};
                spec.underline = c.underline;
                const FormCellText::Font& font = FormCellText::FontOf(spec);
                const QStringList lines = FormCellText::Lines(font, width, c.text);
                const QString text = FormCellText::Joined(lines);
                const QString what = QStringLiteral("%1 at %2 points in %3 twips").arg(c.what).arg(points).arg(width);
                // Measured as the page measures a cell's text, in the cell and in one ten times as wide.
                const int measured = PageRenderer::textHeightOf(cellOf(text, spec, width, 0));
                EXPECT_EQ(measured, PageRenderer::textHeightOf(cellOf(text, spec, 10 * width, 0))) << qPrintable(what);
                const int height = measured + 4 * font.lineHeight;
                const QImage wide = drawnCell(cellOf(text, spec, 10 * width, height), 10 * width);
                EXPECT_EQ(drawnCell(cellOf(text, spec, width, height), 10 * width), wide) << qPrintable(what);
                for (int y = measured / 4 + 1; y < wide.height(); ++y)
                    for (int x = 0; x < wide.width(); ++x)
                        ASSERT_EQ(wide.pixel(x, y), qRgb(255, 255, 255)) << qPrintable(what) << ": ink below the lines measured";
            }
}

// A cell given a text it does not show whole takes the largest size, half a point down at a time
// from its own, at which the text's lines all show, or the smallest with the cut marked: for texts
// that fit a step down, many steps down, only at the smallest or not at all, of words and of
// mixed scripts, from sizes on the half point and off it.
TEST(DataTextFitter, ATextTakesTheLargestSizeThatShowsItWhole)
{
    Report layout;
    Section& detail = layout.addSection(Section::Kind::Detail, QStringLiteral("Detail"));
    ReportControl& cell = detail.addControl(ReportControl::Kind::TextBox, QStringLiteral("txtCell"));
    const DataTextFitter fitter(layout);
    const QStringList words{QStringLiteral("RB-2026-001/002"), QStringLiteral("waste"), QStringLiteral("Dry"),
                            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral(u"\u05E4\u05E1\u05D5\u05DC\u05EA"),
                            QStringLiteral(u"\u0E02\u0E22\u0E30"), QStringLiteral(u"\u4E2D\u6587"), QStringLiteral("cloth;")};
    const double ownSizes[] = {10, 9.75, 8, 7.75, 7, 6, 5.5, 4};
    QRandomGenerator random(61);
    QSet<int> stepsTaken;   // half points down from the cell's own size, of the texts shown whole
    for (int round = 0; round < 300; ++round) {
        QStringList text;
        for (int count = random.bounded(1, 60); count > 0; --count)
            text << words[random.bounded(int(words.size()))];
        const FontSpec own{QStringLiteral("Arial"), ownSizes[random.bounded(int(std::size(ownSizes)))], random.bounded(2) == 1};
        const QSize size(random.bounded(400, 4000), random.bounded(150, 900));
        cell.setRect(QRect(QPoint(0, 0), size));
        cell.setFont(own);
        cell.setText(text.join(u' '));
        detail.raiseBeforePrint();
        const FontSpec taken = cell.font();
        const QString what = QStringLiteral("%1 at %2 points in %3 x %4 twips").arg(text.join(u' ')).arg(own.pointSize)
                                 .arg(size.width()).arg(size.height());
        ASSERT_EQ(taken.bold, own.bold) << qPrintable(what);
        ASSERT_LE(taken.pointSize, own.pointSize) << qPrintable(what);
        const QString held = FormCellText::HeldPart(own, size, text.join(u' '));
        const auto whole = [&](double points) {
            FontSpec font = own;
            font.pointSize = points;
            const FormCellText::Font& measured = FormCellText::FontOf(font);
            const QStringList lines = FormCellText::FirstLines(measured, size, held);
            return FormCellText::LinesShown(measured, size, lines) == lines.size();
        };
        if (cell.text().endsWith(QChar(0x2026))) {
            EXPECT_LT(taken.pointSize - 0.5, FormCellText::kSmallestPoints) << qPrintable(what) << ": cut above the smallest";
            EXPECT_FALSE(whole(taken.pointSize)) << qPrintable(what) << ": cut though it shows whole";
            continue;
        }
        if (taken.pointSize == own.pointSize)
            continue;   // it showed whole as the page sets it, the fitter's own lines aside
        EXPECT_TRUE(whole(taken.pointSize)) << qPrintable(what);
        if (taken.pointSize + 0.5 <= own.pointSize)
            EXPECT_FALSE(whole(taken.pointSize + 0.5)) << qPrintable(what) << ": shows whole at a larger size";
        stepsTaken.insert(int((own.pointSize - taken.pointSize) / 0.5));
    }
    for (const int steps : {1, 2, 3, 5})
        EXPECT_TRUE(stepsTaken.contains(steps)) << "no text fitted " << steps << " steps down";
}

// A layout of one cell 1440 twips wide and 300 high, fitted before it prints.
struct FittedCell {
    Report layout;
    Section& detail = layout.addSection(Section::Kind::Detail, QStringLiteral("Detail"));
    ReportControl& cell = detail.addControl(ReportControl::Kind::TextBox, QStringLiteral("txtCell"));
    const DataTextFitter fitter{layout};

    FittedCell() { cell.setRect(QRect(0, 0, 1440, 300)); }

    // The text and size the cell prints the text in, given the font first where one is given.
    std::pair<QString, double> printed(const QString& text, const std::optional<FontSpec>& font)
    {
        cell.setText(text);
        if (font)
            cell.setFont(*font);
        detail.raiseBeforePrint();
        return {cell.text(), cell.font().pointSize};
    }
};

// A cell given a text too long for it is fitted as the text stands each time it prints: kept
// as it was fitted when the same text comes again in the same type, fitted afresh when another
// text or another type comes.
TEST(DataTextFitter, EachTextGivenIsFittedAsItStands)
{
    FittedCell fitted;
    const auto printed = [&](const QString& text, const FontSpec& font = FontSpec{QStringLiteral("Arial"), 8}) {
        return fitted.printed(text, font);
    };
    const QString one = QStringLiteral("FIRST GENERATOR OF A NAME FAR TOO LONG FOR ITS CELL AT EIGHT POINTS");
    const QString other = QStringLiteral("SECOND GENERATOR OF ANOTHER NAME TOO LONG FOR THE SAME CELL");
    const auto first = printed(one);
    ASSERT_LT(first.second, 8);
    ASSERT_GE(first.second, 4);
    EXPECT_EQ(QString(first.first).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), one);
    const auto second = printed(other);
    EXPECT_EQ(QString(second.first).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), other);
    EXPECT_EQ(printed(one), first);
    // From a type a quarter point off the first, the half-point steps reach other sizes.
    const auto fromAnotherType = printed(one, FontSpec{QStringLiteral("Arial"), 7.75});
    EXPECT_EQ(std::fmod(fromAnotherType.second, 0.5), 0.25);
    EXPECT_EQ(QString(fromAnotherType.first).replace(QStringLiteral("\r\n"), QStringLiteral(" ")), one);
    EXPECT_EQ(printed(one), first);
}

// A cell made smaller for one text goes back to its own font for the next, unless its engine gives
// it a font for that text: then the text prints in the font given, even where that is the smaller
// font the cell last had, and is not set larger than its engine asked.
TEST(DataTextFitter, AFontGivenAfterACellWasMadeSmallerIsKept)
{
    FittedCell fitted;
    const FontSpec own{QStringLiteral("Arial"), 8};
    const QString tooLong = QStringLiteral("FIRST GENERATOR OF A NAME FAR TOO LONG FOR ITS CELL AT EIGHT POINTS");
    const double smaller = fitted.printed(tooLong, own).second;
    ASSERT_LT(smaller, own.pointSize);
    EXPECT_EQ(fitted.printed(QStringLiteral("Drum"), std::nullopt).second, own.pointSize) << "back to its own font";
    ASSERT_EQ(fitted.printed(tooLong, std::nullopt).second, smaller);
    FontSpec givenSmaller = own;
    givenSmaller.pointSize = smaller;
    EXPECT_EQ(fitted.printed(QStringLiteral("Drum"), givenSmaller).second, smaller) << "the font its engine gave it";
}

}
