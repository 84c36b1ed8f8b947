/*
 * Tests the report that prints a manifest's additional notes: its header, its choice between rich
 * and plain text, and how long notes flow over pages. runNotes sets the values, runs the report
 * and returns the finished document. Notes that continue are drawn as slices of one text, so
 * notesOnPage lays that text out again to learn which lines a page shows.
 */
#include "manifest_forms/ManifestNotes.h"

#include "platform/rtf/RichTextLayout.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

Document runNotes(const Value& notes, const Value& number = QStringLiteral("MAN-7"),
                  const Value& destination = QStringLiteral("U.S. NUCLEAR REGULATORY COMMISSION"))
{
    ManifestNotes report;
    report.setManifestNumber(number);
    report.setManifestDestination(destination);
    // For empty notes the setter is not called at all, so that case runs the report with its notes
    // never set. Number and destination are passed on even when empty or null.
    if (!notes.isEmpty())
        report.setManNotes(notes);
    return report.run();
}

// The part of the notes a page shows.
QString notesOnPage(const Page& page)
{
    // The operation carries the text along with the offset where this page's slice starts. Laying
    // it out with the same width and font gives the same line breaks, so the offset and the height
    // cut out exactly the lines shown.
    const DrawOp* notes = page.find(QStringLiteral("rtfManifestNotes"));
    return RichTextLayout(notes->text, notes->rect.width(), twipFontOf(notes->font))
        .sliceText(notes->sliceTop, notes->rect.height());
}

// Numbered plain-text lines, enough to fill more than two letter pages.
QString threePagesOfNotes()
{
    QStringList lines;
    // The numbers make every line different, so one lost or repeated at a page break shows in the
    // comparison.
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Note line %1").arg(i);
    return lines.join(QLatin1Char('\n'));
}

TEST(ManifestNotesTest, HeaderOnLetterPortraitPage)
{
    const Document notes = runNotes(QStringLiteral("Handle with care."));
    ASSERT_EQ(notes.pageCount(), 1);
    const Page& page = notes.page(0);
    // Sizes are in twips, 1440 to the inch: 12240 by 15840 is 8.5 by 11 inches.
    EXPECT_EQ(page.width, 12240);
    EXPECT_EQ(page.height, 15840);
    EXPECT_EQ(page.text("fldManifestDestination"), "U.S. NUCLEAR REGULATORY COMMISSION");
    EXPECT_EQ(page.text("Label1"), "ADDITIONAL NOTES");
    EXPECT_EQ(page.text("Label2"), "Manifest Number");
    EXPECT_EQ(page.text("fldManifestNumber"), "MAN-7");
    EXPECT_EQ(page.text("CurrentPage"), "PAGE 1");
    EXPECT_EQ(page.find("PageNum"), nullptr) << "the running page count is not printed";
    EXPECT_EQ(page.text("rtfManifestNotes"), "Handle with care.");
    // Margins of an inch: the header starts an inch in, the notes below its rule.
    EXPECT_EQ(page.find("Label1")->rect.topLeft(), QPoint(1440 + 90, 1440 + 450));
    // The sum is 2610 twips from the top edge of the page, of which 1440 are the margin.
    EXPECT_EQ(page.find("rtfManifestNotes")->rect.top(), 1440 + 1080 + 90);
}

TEST(ManifestNotesTest, RtfOnlyWhenTheNotesBeginWithIt)
{
    const QString rtf = QStringLiteral("{\\rtf1\\ansi {\\b Keep} dry.}");
    const Document formatted = runNotes(rtf);
    EXPECT_EQ(formatted.page(0).text("rtfManifestNotes"), "Keep dry.");

    // One leading space is enough: the text no longer begins with the RTF mark, so it prints
    // unchanged, space and braces included.
    const Document shown = runNotes(QStringLiteral(" ") + rtf);
    EXPECT_EQ(shown.page(0).text("rtfManifestNotes"), QStringLiteral(" ") + rtf) << "markup printed as text";

    // The mark is compared with its letter case, so capitals make it plain text.
    const Document upper = runNotes(QStringLiteral("{\\RTF1 text}"));
    EXPECT_EQ(upper.page(0).text("rtfManifestNotes"), "{\\RTF1 text}");
}

TEST(ManifestNotesTest, MissingValuesPrintEmpty)
{
    // A default Value, a null and an empty string must all print alike: the fixed labels and the
    // page number stay, the fields are blank.
    for (const Value& missing : {Value(), Value::null(), Value(QString())}) {
        const Document notes = runNotes(missing, missing, missing);
        ASSERT_EQ(notes.pageCount(), 1) << "a page even without notes";
        const Page& page = notes.page(0);
        EXPECT_EQ(page.text("Label1"), "ADDITIONAL NOTES");
        EXPECT_EQ(page.text("fldManifestDestination"), "");
        EXPECT_EQ(page.text("fldManifestNumber"), "");
        EXPECT_EQ(page.text("rtfManifestNotes"), "");
        EXPECT_EQ(page.text("CurrentPage"), "PAGE 1");
    }
}

TEST(ManifestNotesTest, LongNotesContinueWithTheHeaderOnEveryPage)
{
    const Document notes = runNotes(threePagesOfNotes());
    // An ASSERT, because the loop below reads pages 0 to 2.
    ASSERT_EQ(notes.pageCount(), 3);
    QStringList printed;
    for (int p = 0; p < 3; ++p) {
        const Page& page = notes.page(p);
        EXPECT_EQ(page.text("CurrentPage"), QStringLiteral("PAGE %1").arg(p + 1));
        EXPECT_EQ(page.text("fldManifestNumber"), "MAN-7");
        EXPECT_EQ(page.text("Label1"), "ADDITIONAL NOTES");
        printed << notesOnPage(page);
    }
    // Joining the three slices with a line break restores the source exactly, so pages break
    // between lines and no slice ends with a break of its own.
    EXPECT_EQ(printed.join(QLatin1Char('\n')), threePagesOfNotes()) << "every line once, in order";
}

}
