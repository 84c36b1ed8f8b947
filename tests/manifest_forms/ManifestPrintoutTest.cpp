/*
 * Checks that a manifest printout is made of the same pages, in the same order, as its reports
 * give when run on their own. The fixture writes one manifest with a DOT line and forty
 * containers, and a test sets its choices in the shared request. print() then builds the printout,
 * while form(), notes(), isotopes() and msr() run the single reports on the same manifest to
 * supply the expected pages. expectPages() compares the two by control names and page size only,
 * so page counts, titles and activities are checked separately through control texts.
 */
#include "manifest_forms/ManifestPrintout.h"

#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestLayoutFamily.h"
#include "manifest_forms/ManifestNotes.h"
#include "manifest_forms/MaterialsShippingRecord.h"
#include "platform/error/VsError.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/text/TextCeiling.h"
#include "reports/rptIsotopes.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <QTextDocument>

#include <limits>


using namespace ManifestFormFixture;

namespace {

// What a page is, told by the control names it draws: a page of a printout is its report's
// own page when both draw the same controls.
QStringList drawnNames(const Page& page)
{
    // The set drops repeats and has no fixed order, so the names are sorted before two pages are
    // compared. Pages that differ only in their texts, or in how often a control is drawn, count
    // as equal.
    QSet<QString> names;
    for (const DrawOp& op : page.ops)
        names.insert(op.name);
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

class ManifestPrintoutTest : public ::testing::Test
{
protected:
    // The manifest number and notes should agree with those notes() sets by hand. Forty containers
    // are enough to take Form 541 to at least two pages, which the Form 540 test requires.
    ManifestPrintoutTest()
    {
        manifest.header({{"ManifestNumber", "PRINT-1"}, {"ManifestNotes", "Keep upright."}});
        const Value dotKey = manifest.addDotLine({{"IdentificationNumber", "ID-1"}, {"DotDescription", "LSA-II"}});
        for (int c = 0; c < 40; ++c)
            manifest.addContainer(dotKey, {{"Co-60", 0.001 * (c + 1)}, {"Cs-137", 0.002}});
        request.lngGetManKey = manifest.key();
        request.strManifestNbr = QStringLiteral("PRINT-1");
        request.manifestType = QStringLiteral("NRC");
        // The isotope report refuses to run without a unit, so the default request carries one. It
        // has to be the unit that isotopes() sets.
        request.isotopeSettings.PrintCI = true;
    }

    // Starts from a document that already holds one blank page, so a test can tell a viewer left
    // alone (still one page) from one that was emptied and filled again.
    Document print()
    {
        Document printout;
        printout.addPage(Page{});   // what the viewer held before
        BuildManifestPrintout(request, printout);
        return printout;
    }

    // A form of the type's family run on its own, as the printout runs it.
    Document form(const QString& number, bool counting = false, qint16 pages541 = 0, qint16 pages542 = 0)
    {
        // The manifest type and the form number together choose the layout, so a test that changes
        // request.manifestType also changes what this runs. The two page counts matter to Form
        // 540, which prints them; the other forms are run with both at zero.
        const auto layout = CreateManifestTypeLayout(request.manifestType, number);
        layout->lngManifestKey = manifest.key();
        layout->strGrossOrNet = QStringLiteral("GROSS");
        layout->blnPageCount = counting;
        layout->int541Pages = pages541;
        layout->int542Pages = pages542;
        return layout->run();
    }

    // The destination is the heading that goes with the manifest type: the commission's title for
    // NRC, an empty string for MSR.
    Document notes(const QString& destination)
    {
        ManifestNotes report;
        report.setManifestDestination(destination);
        report.setManifestNumber(QStringLiteral("PRINT-1"));
        report.setManNotes(QStringLiteral("Keep upright."));
        return report.run();
    }

    Document isotopes(const QString& destination)
    {
        rptIsotopes report;
        report.setPrintCI(true);
        report.setManifestKey(manifest.key());
        report.setManifestNumber(QStringLiteral("PRINT-1"));
        report.setManifestDestination(destination);
        return report.run();
    }

    Document msr()
    {
        MaterialsShippingRecord record;
        record.lngManifestKey = manifest.key();
        return record.run();
    }

    // Expects the printout to be the parts' pages in order; the forms' pages in legal
    // landscape, the others in their own size.
    void expectPages(const Document& printout, const QList<std::pair<Document, bool>>& parts)
    {
        // The two lists run in parallel: legal[p] tells whether expected[p] came from a form.
        QList<Page> expected;
        QList<bool> legal;
        for (const auto& [document, form] : parts)
            for (const Page& page : document.pages()) {
                expected << page;
                legal << form;
            }
        // The loop below indexes both documents by the same page number, so a difference in length
        // has to stop here. The assertion leaves only this helper; the calling test carries on
        // after it.
        ASSERT_EQ(printout.pageCount(), expected.size());
        for (int p = 0; p < expected.size(); ++p) {
            EXPECT_EQ(drawnNames(printout.page(p)), drawnNames(expected[p])) << "page " << p + 1;
            // At 1440 units to the inch, 20160 by 12240 is 14 by 8.5 inches.
            const QSize size = legal[p] ? QSize(20160, 12240) : QSize(expected[p].width, expected[p].height);
            EXPECT_EQ(QSize(printout.page(p).width, printout.page(p).height), size) << "page " << p + 1;
        }
    }

    // Members are constructed in the order they are declared, so the database is open before the
    // builder and the constructor body write the manifest, and it is closed after the builder is
    // gone.
    SharedConnectionFixture database;
    ManifestBuilder manifest{QStringLiteral("PRINT-1")};
    ManifestPrintoutRequest request;
};

TEST_F(ManifestPrintoutTest, NothingChosenLeavesTheViewerAsItWas)
{
    const Document printout = print();
    // The one page is the blank page print() put there.
    EXPECT_EQ(printout.pageCount(), 1);
}

TEST_F(ManifestPrintoutTest, Form540AloneCountsForm541)
{
    request.form540 = true;
    // Form 541 is not part of this printout, but Form 540 still states how many pages it has. The
    // counting run supplies that number for the expected page.
    const Document form541 = form("541", true);
    ASSERT_GE(form541.pageCount(), 2);
    const Document printout = print();
    expectPages(printout, {{form("540", false, qint16(form541.pageCount())), true}});
    EXPECT_EQ(printout.page(0).text("txt541Pages"), QString::number(form541.pageCount()));
    EXPECT_EQ(printout.page(0).text("txt542Pages"), "None") << "no Form 542 lines";
}

TEST_F(ManifestPrintoutTest, Form541Alone)
{
    request.form541 = true;
    expectPages(print(), {{form("541"), true}});
}

TEST_F(ManifestPrintoutTest, Form542WithoutLinesGivesNoPages)
{
    // Choosing a form is enough to empty the viewer, even if the form then has nothing to print.
    // With nothing chosen the count would still be 1.
    request.form542 = true;
    EXPECT_EQ(print().pageCount(), 0) << "the viewer's old pages are gone, no Form 542 and no message";
}

TEST_F(ManifestPrintoutTest, EverythingInItsOrderWithTheCountsOnForm540)
{
    for (int g = 0; g < 8; ++g)
        manifest.add542Line();
    request.form540 = request.form541 = request.form542 = request.additionalNotes = request.isotopeReport = true;
    const Document form541 = form("541");
    const Document form542 = form("542");
    // The literal 2 passed to Form 540 below rests on these eight lines filling exactly two pages.
    ASSERT_EQ(form542.pageCount(), 2);
    const QString title = QStringLiteral("U.S. NUCLEAR REGULATORY COMMISSION");
    const Document printout = print();
    expectPages(printout, {{form("540", false, qint16(form541.pageCount()), 2), true},
                           {form541, true},
                           {form542, true},
                           {notes(title), false},
                           {isotopes(title), false}});
    EXPECT_EQ(printout.page(0).text("txt541Pages"), QString::number(form541.pageCount()));
    EXPECT_EQ(printout.page(0).text("txt542Pages"), "2");
    // Counts back from the end: the isotope report takes the last page and the notes the one
    // before it. A longer isotope report in the fixture data would break this index.
    const Page& notesPage = printout.page(printout.pageCount() - 2);
    EXPECT_EQ(notesPage.text("fldManifestDestination"), title);
    EXPECT_EQ(notesPage.text("rtfManifestNotes"), "Keep upright.");
}

// A large printout holds its pages compressed, a small one plain: the pages read the same.
TEST_F(ManifestPrintoutTest, APrintoutHeldCompressedReadsAsOneHeldPlain)
{
    for (int g = 0; g < 8; ++g)
        manifest.add542Line();
    request.form540 = request.form541 = request.form542 = request.additionalNotes = request.isotopeReport = true;
    // The constructor argument is the limit up to which pages are held plain: zero makes this
    // printout compress its pages, and the largest possible value keeps the other one plain.
    Document compressed(0);
    BuildManifestPrintout(request, compressed);
    Document plain(std::numeric_limits<qsizetype>::max());
    BuildManifestPrintout(request, plain);
    ASSERT_GT(plain.pageCount(), 3);
    // Compares the whole pages, texts and positions included, not just control names as
    // expectPages() does.
    EXPECT_EQ(compressed.pages(), plain.pages());
}

// Form 542 adds again the nuclide rows that Form 541 added before it in the printout, by the
// same terms: its generators' activities are those it states printed on its own, for numbers
// alike and numbers just apart that print apart (a half, and a number just below it).
TEST_F(ManifestPrintoutTest, Form542StatesTheActivitiesItStatesAlone)
{
    // 1.03125 is 33/32 and so exact in binary. At four decimals it lies exactly halfway between
    // 1.0312 and 1.0313, while 1.03124 lies below the half, so a slip in the terms or in the
    // rounding can change the printed figure.
    const double near = 1.03125;
    // Kept before another generator is put in use, so that the second Form 542 line can go back to
    // it.
    const Value first = manifest.genKey();
    const Value generator = manifest.addGenerator({{"GenNumber", "G-2"}});
    manifest.useGenerator(generator);
    const Value dotKey = manifest.addDotLine({{"IdentificationNumber", "ID-2"}, {"DotDescription", "LSA-II"}});
    // Even-numbered containers get the half and odd-numbered ones the value just below it, three
    // of each.
    for (int c = 0; c < 6; ++c)
        manifest.addContainer(dotKey, {{"Co-60", c % 2 == 0 ? near : near - 1e-5}, {"Cs-137", 0.002}});
    manifest.add542Line();
    manifest.useGenerator(first);
    manifest.add542Line();
    request.form541 = request.form542 = true;
    // Gathers name and text in drawing order, so a changed figure, a missing one and a swapped
    // pair all show up as a difference. The prefix takes in the controls of the lines as well as
    // that of the total.
    const auto activities = [](const Document& document) {
        QStringList texts;
        for (int p = 0; p < document.pageCount(); ++p) {
            for (const DrawOp& op : document.page(p).ops)
                if (op.name.startsWith(QLatin1String("txtBlock11C")))
                    texts << op.name + u'=' + op.text;
        }
        return texts;
    };
    const QStringList alone = activities(form("542"));
    ASSERT_EQ(alone.size(), 3);   // each line's, then the total
    EXPECT_EQ(activities(print()), alone);
}

TEST_F(ManifestPrintoutTest, MaterialsShippingRecordInPlaceOfTheForms)
{
    // The type alone brings out the record; no form has been chosen in the request.
    request.manifestType = QStringLiteral("MSR");
    expectPages(print(), {{msr(), false}});

    request.additionalNotes = true;
    const Document printout = print();
    expectPages(printout, {{msr(), false}, {notes(QString()), false}});
    EXPECT_EQ(printout.page(printout.pageCount() - 1).text("fldManifestDestination"), "") << "MSR has no title";
}

TEST_F(ManifestPrintoutTest, AdditionalPagesNumberOnForm540AndTheRecord)
{
    struct Case {
        const char* text;
        const char* printed;
    };
    // The number is rounded to a whole one with halves going to the even neighbour, so 2.5 gives 2
    // and 3.5 gives 4. Text that is not wholly a number, empty text and zero all print as None.
    for (const Case& c : {Case{"2.5", "2"}, Case{"3.5", "4"}, Case{"1", "1"}, Case{"3 pages", "None"},
                          Case{"", "None"}, Case{"0", "None"}}) {
        request.additionalPages = QLatin1String(c.text);
        request.manifestType = QStringLiteral("NRC");
        request.form540 = true;
        EXPECT_EQ(print().page(0).text("txtAddPages"), c.printed) << "Form 540, " << c.text;
        request.manifestType = QStringLiteral("MSR");
        // The request is reused from case to case, so the choice of Form 540 is taken back before
        // the record is printed.
        request.form540 = false;
        EXPECT_EQ(print().page(0).text("txtAddPages"), c.printed) << "record, " << c.text;
    }
}

TEST_F(ManifestPrintoutTest, NotesNumberTheirOwnPagesAfterTheForms)
{
    // At 150 lines the notes fill three pages. Their numbering starts at PAGE 1 although the
    // form's pages come first.
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("Note line %1").arg(i);
    manifest.header({{"ManifestNotes", lines.join(QLatin1Char('\n'))}});
    request.form541 = request.additionalNotes = true;
    const Document printout = print();
    const int formPages = form("541").pageCount();
    ASSERT_EQ(printout.pageCount(), formPages + 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(printout.page(formPages + p).text("CurrentPage"), QStringLiteral("PAGE %1").arg(p + 1));
}

// Notes of the most characters one text may lay out, as the notes window writes them, print on
// their pages beside the forms, and the printout is saved and opened again as it was printed.
TEST_F(ManifestPrintoutTest, APrintoutOfNotesAtTheCeilingIsSavedAndOpenedAsPrinted)
{
    QTextDocument notes;
    // One line is 46 characters with its line break, so dividing the ceiling by 48 leaves the
    // whole text slightly under it, at about 96 percent.
    notes.setPlainText(QStringLiteral("Drum 17 was repacked on site; see the survey.\n")
                           .repeated(TextCeiling::kMostCharactersInALayout / 48));
    manifest.header({{"ManifestNotes", RtfWriter::write(notes)}});
    request.form540 = request.form541 = request.additionalNotes = true;
    const Document printout = print();
    ASSERT_GT(printout.pageCount(), 20);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printout.rdf"));
    ReportDocumentFile::save(printout, file);
    // Saving and opening must give back an equal document, which is a stricter check than the
    // comparison by control names.
    EXPECT_EQ(ReportDocumentFile::open(file), printout);
}

TEST_F(ManifestPrintoutTest, ManifestWithoutNotesGivesOneEmptyNotesPage)
{
    // Null replaces the notes written by the constructor. The page is still printed, with its
    // heading and an empty text.
    manifest.header({{"ManifestNotes", Value::null()}});
    request.additionalNotes = true;
    const Document printout = print();
    ASSERT_EQ(printout.pageCount(), 1);
    EXPECT_EQ(printout.page(0).text("Label1"), "ADDITIONAL NOTES");
    EXPECT_EQ(printout.page(0).text("rtfManifestNotes"), "");
}

// A word a site's file holds where a form needs a number refuses the printout, saying which
// field of which container holds what, whichever forms are chosen.
TEST_F(ManifestPrintoutTest, AWordWhereAFormNeedsANumberIsNamedWithItsContainer)
{
    // The cases put a word into a nuclide's activity, a container's weight, its volume and a waste
    // description's weight. The volume is stored as a blob of one byte, E9, which the message
    // shows as the letter é.
    const struct {
        const char* sql;
        const char* holder;
    } cases[] = {
        {"UPDATE tblPackageNuclides SET ActivityCi = 'lots' WHERE PackageKey = (SELECT PackageKey FROM tblWastePackages"
         " WHERE PackageNumber = 'P-00003') AND NuclideName = 'Cs-137'",
         "the ActivityCi of nuclide Cs-137 of container P-00003 holds 'lots'"},
        {"UPDATE tblWastePackages SET PackageWeight = 'heavy' WHERE PackageNumber = 'P-00007'",
         "the PackageWeight of container P-00007 holds 'heavy'"},
        {"UPDATE tblWastePackages SET PackageVolume = X'E9' WHERE PackageNumber = 'P-00008'",
         "the PackageVolume of container P-00008 holds '\u00E9'"},
        {"INSERT INTO tblPackageWasteDescriptions (PackageKey, WasteWeightLbs) SELECT PackageKey, 'light' FROM tblWastePackages"
         " WHERE PackageNumber = 'P-00009'",
         "the WasteWeightLbs of a waste description of container P-00009 holds 'light'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        // The damage is done inside a transaction and rolled back after the three printouts, so
        // the next case starts from sound data and its message can name only its own field.
        BeginTransaction();
        ExecuteSql(QLatin1String(c.sql));
        // The unary plus turns each lambda into a plain function pointer. Without it the three
        // would have three different types and could not stand in one braced list.
        for (const auto choose : {+[](ManifestPrintoutRequest& r) { r.form540 = true; }, +[](ManifestPrintoutRequest& r) { r.form541 = true; },
                                  +[](ManifestPrintoutRequest& r) { r.isotopeReport = true; }}) {
            // Builds the request anew from its first three fields, which clears the choice made in
            // the previous round. That also clears the unit, so it is set again on the next line.
            request = ManifestPrintoutRequest{request.lngGetManKey, request.strManifestNbr, request.manifestType};
            request.isotopeSettings.PrintCI = true;
            choose(request);
            try {
                print();
                ADD_FAILURE() << "printed";
            } catch (const VsError& error) {
                // The expected text is read as UTF-8 because one of the holders contains a letter
                // outside ASCII.
                EXPECT_EQ(error.description(), QStringLiteral("Type mismatch: %1, which is no number.").arg(QString::fromUtf8(c.holder)));
            }
        }
        RollbackTransaction();
    }
}

TEST_F(ManifestPrintoutTest, FailingRunRaises)
{
    request.isotopeReport = true;
    request.isotopeSettings = {};   // no unit: the isotope report refuses to run
    EXPECT_THROW(print(), std::exception);
}

}
