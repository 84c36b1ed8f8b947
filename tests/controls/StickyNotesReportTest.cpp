/*
 * Runs the notes report against a database filled by each test and inspects the document it
 * produces, as drawn texts, positions and page count. User messages go to a scripted interface, so
 * a test can read them and nothing waits for a click. The cases cover grouping and order, the
 * growth of long notes, a database without notes, and a note too long for one page, which is also
 * exported as PDF.
 */
#include "controls/rptStickyNotes.h"
#include "core/Database.h"
#include "platform/report/PdfExport.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StickyNotesReportTest : public ::testing::Test
{
protected:
    // Returns the new container's key, which addContainerNote needs to attach a note.
    Value addContainer(const QString& number)
    {
        return ExecuteInsert(QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES (?)"), {number});
    }
    Value addManifest(const QString& number)
    {
        return ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES (?)"), {number});
    }
    void addContainerNote(const Value& packageKey, const QString& note)
    {
        ExecuteInsert(QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (?, ?)"), {packageKey, note});
    }
    void addManifestNote(const Value& manifestKey, const QString& note)
    {
        ExecuteInsert(QStringLiteral("INSERT INTO tblManifestNotes (ManifestKey, Note) VALUES (?, ?)"), {manifestKey, note});
    }

    // The texts the report printed, control by control in drawing order, as "name: text".
    static QStringList printed(const Document& document)
    {
        QStringList lines;
        // Goes page by page in drawing order, so comparing the lists also checks the order of
        // groups and headings.
        for (const Page& page : document.pages())
            for (const DrawOp& op : page.ops)
                lines << op.name + QStringLiteral(": ") + op.text;
        return lines;
    }

    SharedConnectionFixture database;
    ScriptedUi scripted;
    // Declared after scripted because it is initialised with it; members are destroyed in reverse
    // order, so scripted outlives the installation.
    ScriptedUi::Install install{scripted};
};

} // namespace

TEST_F(StickyNotesReportTest, ManifestNotesFirstThenContainerNotesEachGroupWithItsHeadings)
{
    // Numbers are sorted as text, so "10" comes before "9" in the expected output even though 9 is
    // stored first.
    addManifestNote(addManifest("9"), "Nine");
    addManifestNote(addManifest("10"), "Ten");
    const Value lid = addContainer("C-1");
    // An empty note still gets its line. It is stored before the notes of C-1 but printed after
    // them, because the number decides the order.
    addContainerNote(addContainer("C-2"), "");
    addContainerNote(lid, "Lid dented");
    addContainerNote(lid, "Lid dented");                 // duplicates are kept

    rptStickyNotes report;
    const Document& document = report.run();
    EXPECT_TRUE(scripted.messages().isEmpty());
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(printed(document), (QStringList{
        "Label1: Notes Report",
        "fldNoteType: Manifests", "Label3: Note", "fldNoteNumberHeader: Manifest Number",
        "fldNoteNumber: 10", "fldNote: Ten",
        "fldNoteNumber: 9", "fldNote: Nine",
        "fldNoteType: Waste Packages", "Label3: Note", "fldNoteNumberHeader: Package Number",
        "fldNoteNumber: C-1", "fldNote: Lid dented",
        "fldNoteNumber: C-1", "fldNote: Lid dented",
        "fldNoteNumber: C-2", "fldNote: ",
    }));
}

TEST_F(StickyNotesReportTest, LayoutPlacesTheNotesInHalfInchMarginsAndALongNoteGrows)
{
    // Forty sentences of 53 characters joined by spaces give 2159 characters, enough for many
    // lines in the note column but still within one page.
    const QString longNote = QStringList(40, QStringLiteral("The drum was repacked after the lid was found dented.")).join(' ');
    addContainerNote(addContainer("C-1"), longNote);
    addContainerNote(addContainer("C-2"), "Short");

    rptStickyNotes report;
    const Document& document = report.run();
    EXPECT_EQ(report.printWidth(), 10620);
    // Stops the test unless there is exactly one page, as the checks below all read page 0.
    ASSERT_EQ(document.pageCount(), 1);
    const Page& page = document.page(0);
    // Positions include the margin of 720, half an inch at 1440 units to the inch.
    EXPECT_EQ(page.find("Label1")->rect, QRect(720, 720, 10530, 360));
    EXPECT_EQ(page.find("Label1")->font.pointSize, 9.75);
    EXPECT_TRUE(page.find("Label1")->font.bold);

    const QList<const DrawOp*> notes = page.findAll("fldNote");
    const QList<const DrawOp*> numbers = page.findAll("fldNoteNumber");
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.at(0)->text, longNote);
    // The note column starts 2160 units to the right of the margin, so at 2880 on the page.
    EXPECT_EQ(notes.at(0)->rect.left(), 720 + 2160);
    EXPECT_EQ(notes.at(0)->rect.width(), 8280);
    // Only a lower bound, since the exact height depends on how the font wraps the text: more than
    // four times the 270 of a single line, which is 1080.
    EXPECT_GT(notes.at(0)->rect.height(), 4 * 270);
    EXPECT_EQ(notes.at(1)->rect.height(), 270);
    // The next detail starts below the grown note.
    EXPECT_GE(numbers.at(1)->rect.top(), notes.at(0)->rect.bottom());
}

TEST_F(StickyNotesReportTest, WithoutNotesTheUserIsToldThereIsNoData)
{
    // Owners without notes must not count as data, so both kinds are stored here.
    addContainer("C-1");
    addManifest("M-1");

    rptStickyNotes report;
    const Document& document = report.run();
    // Exactly one message is expected; the test stops otherwise, because the next line takes the
    // first one.
    ASSERT_EQ(scripted.shown().size(), 1);
    const ScriptedUi::Shown& shown = scripted.shown().first();
    EXPECT_EQ(shown.text, "There is no data to report");
    EXPECT_EQ(shown.title, kAppTitle);
    EXPECT_EQ(shown.buttons, MsgButtons::OK);
    EXPECT_EQ(shown.icon, MsgIcon::None);
    // The prefix also matches the group headings and the number fields, so this rules out empty
    // groups as well as notes.
    for (const QString& line : printed(document))
        EXPECT_FALSE(line.startsWith("fldNote")) << line.toStdString();
}

// A note far longer than a page shows still prints: its cell grows past the page, as any cell
// too tall for it does, and the page draws what fits.
TEST_F(StickyNotesReportTest, ANoteLongerThanOneTextMayLayOutPrintsItsFirstPage)
{
    const QString longNote = QStringLiteral("The drum was repacked after the lid was found dented. ").repeated(4000);
    // Each repeat adds 54 characters, 216,000 in all. The check keeps the case meaningful if the
    // sentence or the count is changed.
    ASSERT_GT(longNote.size(), 200'000);
    addContainerNote(addContainer("C-1"), longNote);
    addContainerNote(addContainer("C-2"), "Short");

    rptStickyNotes report;
    const Document& document = report.run();
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('\n').toStdString();
    const QStringList lines = printed(document);
    // The drawing operation carries the whole text, although the page shows only the part that
    // fits.
    EXPECT_TRUE(lines.contains(QStringLiteral("fldNote: ") + longNote));
    EXPECT_TRUE(lines.contains(QStringLiteral("fldNote: Short")));
    // The folder and the exported file are removed when this object goes out of scope.
    const QTemporaryDir folder;
    // Only the absence of an exception is checked, not the content of the PDF.
    EXPECT_NO_THROW(PdfExport::write(document, folder.filePath(QStringLiteral("notes.pdf"))));
}
