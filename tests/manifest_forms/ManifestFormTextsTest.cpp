/*
 * Checks how the form texts and the seal picture that an installation keeps in its program folder
 * replace the built-in ones on printed manifests. The fixture stores one manifest with content for
 * Forms 540, 541 and 542 and a request for all three; tests change the request's type and form
 * flags, write files, and print. Each print picks up the files as they are at that moment, so one
 * test can compare the output before and after a file appears. The helpers then find controls on
 * the pages by name and return their text or picture bytes.
 */
#include "manifest_forms/ManifestFormTexts.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "manifest_forms/ManifestFormFamily.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/ManifestPrintout.h"
#include "platform/error/VsError.h"
#include "platform/report/PageRenderer.h"

#include "support/CraftedPictures.h"
#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

using namespace ManifestFormFixture;

namespace {

// The member order matters: database is constructed before manifest, so the connection exists when
// the builder starts and outlives it. The request refers to the manifest by key and is filled
// last, when the rows are in place.
class ManifestFormTextsTest : public ::testing::Test
{
protected:
    ManifestFormTextsTest()
    {
        manifest.header({{"ManifestNumber", "TEXTS-1"}});
        // addDotLine runs first, and its result ties the container to that line. The Form 542 line
        // added next is needed as well, since that form prints nothing for a manifest without one.
        manifest.addContainer(manifest.addDotLine({{"IdentificationNumber", "UN2915"}}), {{"Co-60", 0.001}});
        manifest.add542Line();
        request.lngGetManKey = manifest.key();
        request.strManifestNbr = QStringLiteral("TEXTS-1");
        request.manifestType = QStringLiteral("NRC");
        request.form540 = request.form541 = request.form542 = true;
    }

    // The printout of the request; the page the viewer held before stays first.
    Document print()
    {
        Document printout;
        // A build that succeeds replaces this blank page: Form 540 alone gives a document of one
        // page, and that page already carries the form's controls. When the build throws, the
        // blank page is what remains, which the test of unusable files relies on.
        printout.addPage(Page{});
        BuildManifestPrintout(request, printout);
        return printout;
    }

    // What the control shows on the first page that draws it; "(absent)" when none does.
    static QString shown(const Document& printout, const QString& control)
    {
        // The first page that draws the control wins. With all forms requested, a control found on
        // several of them, such as lblOmbApproval, therefore shows the text of Form 540; to see
        // another form's text, switch the others off.
        for (const Page& page : printout.pages())
            if (const DrawOp* op = page.find(control))
                return op->text;
        // The marker keeps a control that is not drawn apart from one drawn with an empty text,
        // which returns an empty string.
        return QStringLiteral("(absent)");
    }
    // The pages that draw the control, with the bytes of its picture.
    static QList<QByteArray> pictures(const Document& printout, const QString& control)
    {
        // A control drawn without a picture still adds an entry, an empty one. The length of the
        // list thus counts the pages that draw the control, while an empty list means that no page
        // has it.
        QList<QByteArray> found;
        for (const Page& page : printout.pages())
            if (const DrawOp* op = page.find(control))
                found << op->image;
        return found;
    }

    static void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(QDir(AppPaths::programFolder()).filePath(name));
        // A failed ASSERT leaves this helper only, not the calling test. On success the file is
        // closed when the function returns, so the bytes are on disk before the next print.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray png(const QColor& colour)
    {
        QImage image(150, 151, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        // The buffer must be open for writing before the image is saved to it, and the format is
        // named because a buffer has no file extension to take it from.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    SharedConnectionFixture database;
    ManifestBuilder manifest{QStringLiteral("TEXTS-1")};
    ManifestPrintoutRequest request;
};

} // namespace

TEST_F(ManifestFormTextsTest, EachFormPrintsItsOwnApprovalNumberAndTheSitesTextsInPlaceOfTheBuiltInOnes)
{
    // Printed before any file is written, this is the baseline. Comparing with an empty string
    // also proves that the control is drawn, since a missing one would give "(absent)".
    const Document builtIn = print();
    EXPECT_EQ(shown(builtIn, "lblItem10Text"), QString()) << "the certification is not known here";
    EXPECT_EQ(shown(builtIn, "lblOmbApproval"), QStringLiteral("APPROVED BY OMB: NO. 3150-0164 EXPIRES: 01/31/2023"));

    // The installation's file replaces what it names, under any letter case of its name.
    writeFile(QStringLiteral("manifestformtexts.JSON"),
              R"({"texts": {"ShipperCertification": "This is to certify … UTF-8: §, é",
                            "Form541Note1": "NOTE 1 as published", "BurdenStatement542": ""}})");
    const Document site = print();
    EXPECT_EQ(shown(site, "lblItem10Text"), QStringLiteral("This is to certify … UTF-8: §, é"));
    EXPECT_EQ(shown(site, "lblNote1"), QStringLiteral("NOTE 1 as published"));

    // Entries the file does not hold keep the built-in text, form by form.
    const struct {
        // Approval numbers are compared in full, instructions by their beginning. The 540 row has
        // an empty beginning because the built-in Instructions540 is itself empty, as the table of
        // empty texts in the last test shows.
        const char* form;
        const char* approval;
        const char* instructions;
    } forms[] = {
        {"540", "APPROVED BY OMB: NO. 3150-0164 EXPIRES: 01/31/2023", ""},
        {"541", "APPROVED BY OMB: NO. 3150-0166 EXPIRES: 01/31/2023", "Instructions: See NUREG/BR-0204"},
        {"542", "APPROVED BY OMB: NO. 3150-0165 EXPIRES: 01/31/2023", "Instructions: See NUREG/BR-0204"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        // Exactly one flag is true in each turn, since shown() stops at the first page that draws
        // the control and would otherwise report Form 540 for all three.
        request.form540 = QLatin1String(form.form) == QLatin1String("540");
        request.form541 = QLatin1String(form.form) == QLatin1String("541");
        request.form542 = QLatin1String(form.form) == QLatin1String("542");
        const Document pages = print();
        EXPECT_EQ(shown(pages, "lblOmbApproval"), QLatin1String(form.approval));
        EXPECT_TRUE(shown(pages, "lblInstructions").startsWith(QLatin1String(form.instructions)));
    }
}

// A site's certification as long as the published statement, and block 4's question, print
// whole on Form 540 of each layout that prints the certification: neither needs more height
// than the page gives it.
TEST_F(ManifestFormTextsTest, TheSitesCertificationAndBlock4PrintWhole)
{
    // Building the file through QJsonObject escapes whatever quotes or line breaks the long text
    // holds, which a hand-written literal would have to do itself.
    WriteFormTexts(QJsonDocument(QJsonObject{{"texts", QJsonObject{{"ShipperCertification", kPublishedLengthCertification}}}})
                       .toJson());
    // With Form 540 alone the printout is a single page, so page 0 below is the form.
    request.form541 = request.form542 = false;
    for (const char* type : {"NRC", "Barnwell", "ATG"}) {
        request.manifestType = QLatin1String(type);
        const Document pages = print();
        ASSERT_EQ(pages.pageCount(), 1) << type;
        for (const char* control : {"lblItem10Text", "lblItem4"}) {
            const Page page = pages.page(0);   // the operations found live with the page
            const DrawOp* op = page.find(QLatin1String(control));
            ASSERT_NE(op, nullptr) << type << " " << control;
            // The height the text needs must not exceed the height of the rectangle it is drawn
            // in; a taller text would be cut off.
            EXPECT_LE(PageRenderer::textHeightOf(*op), op->rect.height()) << type << " " << control;
        }
        // The height check alone would also pass for a shortened text, so the content is compared
        // too.
        EXPECT_EQ(shown(pages, "lblItem10Text"), kPublishedLengthCertification) << type;
    }
}

TEST_F(ManifestFormTextsTest, ATextShownByManyLayoutsIsReplacedInEach)
{
    // The file is written once and serves every print below, so each family has to apply it to its
    // own layout.
    WriteFormTexts(R"({"texts": {"Form541Note1": "NOTE 1 as published", "ShipperCertification": "Certified."}})");
    request.form542 = false;
    // The note is checked on Form 541 of seven types, the certification further down on the Form
    // 540 of just the three that print it.
    for (const char* type : {"NRC", "Barnwell", "ATG", "Envirocare", "EnergySolutions", "WCS", "RACE"}) {
        SCOPED_TRACE(type);
        request.manifestType = QLatin1String(type);
        const Document pages = print();
        EXPECT_EQ(shown(pages, "lblNote1"), QStringLiteral("NOTE 1 as published"));
    }
    for (const char* type : {"NRC", "Barnwell", "ATG"}) {
        request.manifestType = QLatin1String(type);
        EXPECT_EQ(shown(print(), "lblItem10Text"), QStringLiteral("Certified.")) << type;
    }
}

// A file that cannot be used stops the print before any form is built: the viewer keeps
// what it held, and the message names the file and what is wrong with it.
TEST_F(ManifestFormTextsTest, AFileThatCannotBeUsedStopsThePrintNamingTheFileAndTheFault)
{
    // Each row spoils one file in one way. The first lacks its last closing brace; the second
    // holds the byte A7 alone, which is not valid UTF-8. The text file of 16 MB of x passes the
    // limit by its JSON wrapping, and the last seal has 1048577 bytes, one more than allowed.
    // Neither x nor p bytes need to be understood for that: the expected message is about size, so
    // size is judged before content.
    const struct {
        const char* what;
        QString file;
        QByteArray contents;
        // A part of the expected message, not the whole: the path of the file is checked
        // separately. For the crafted seal, the 2 bytes are one row of 1 filter byte and 1 byte
        // for its single pixel, against 1048576 bytes of image data.
        const char* fault;
    } cases[] = {
        {"not JSON", ManifestFormTexts::kTextsFileName, R"({"texts": {"ShipperCertification": "Certified."})",
         "not valid JSON"},
        {"not UTF-8", ManifestFormTexts::kTextsFileName, "{\"texts\": {\"ShipperCertification\": \"Certified \xA7\"}}",
         "not valid JSON in UTF-8"},
        {"no texts object", ManifestFormTexts::kTextsFileName, R"({"ShipperCertification": "Certified."})",
         "\"texts\""},
        {"a second object", ManifestFormTexts::kTextsFileName, R"({"texts": {}, "seal": "/etc/seal.png"})", "\"texts\""},
        {"an array", ManifestFormTexts::kTextsFileName, R"([{"texts": {}}])", "\"texts\""},
        {"an entry not a text", ManifestFormTexts::kTextsFileName, R"({"texts": {"Form541Note1": 1}})",
         "the entry Form541Note1 is not a text"},
        {"a misspelt entry", ManifestFormTexts::kTextsFileName, R"({"texts": {"ShipperCertfication": "Certified."}})",
         "the entry ShipperCertfication is printed by no form layout"},
        {"beyond the layout reader", ManifestFormTexts::kTextsFileName,
         "{\"texts\": {\"Form541Note1\": \"" + QByteArray(16 * 1024 * 1024, 'x') + "\"}}", "larger than 16 MB"},
        {"a seal that is no picture", ManifestFormTexts::kSealFileName, "GIF89a not a picture", "not a PNG picture"},
        {"a seal whose image data holds more than its rows take", ManifestFormTexts::kSealFileName,
         CraftedPictures::pngOfOnePixelInflatingTo(1 << 20), "its image data holds more than the 2 bytes that its rows of 1 x 1 pixels take"},
        {"a seal beyond what a report prints", ManifestFormTexts::kSealFileName, QByteArray(1024 * 1024 + 1, 'p'),
         "the picture is larger than 1048576 bytes, the most a report prints"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files go before each case, because one left from the case before could raise its
        // own error first and hide the fault under test. Removing a file that is not there merely
        // returns false.
        QDir(AppPaths::programFolder()).remove(ManifestFormTexts::kTextsFileName);
        QDir(AppPaths::programFolder()).remove(ManifestFormTexts::kSealFileName);
        writeFile(c.file, c.contents);
        Document printout;
        printout.addPage(Page{});
        try {
            BuildManifestPrintout(request, printout);
            ADD_FAILURE() << "printed";
        } catch (const VsError& error) {
            // The message must hold the full path in the program folder, not just the file name.
            EXPECT_TRUE(error.description().contains(QDir(AppPaths::programFolder()).filePath(c.file)))
                << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(QLatin1String(c.fault))) << error.description().toStdString();
        }
        // The check stands after the try block so that it looks at the document once the error has
        // been caught. The request has all three forms on, so a completed print would have left
        // more than one page.
        EXPECT_EQ(printout.pageCount(), 1) << "nothing printed";
    }
}

TEST_F(ManifestFormTextsTest, TheSealFillsThePicturesOfTheNrcLayoutsOnly)
{
    // Three entries, all empty: each of the three forms draws the control, but without a picture.
    EXPECT_EQ(pictures(print(), "imgSeal"), QList<QByteArray>(3, QByteArray())) << "no seal is built in";

    const QByteArray seal = png(Qt::darkBlue);
    writeFile(ManifestFormTexts::kSealFileName, seal);
    const Document nrc = print();
    // The bytes on the page equal those of the file, so the picture is passed on as it is and not
    // encoded again.
    EXPECT_EQ(pictures(nrc, "imgSeal"), QList<QByteArray>(3, seal)) << "Forms 540, 541 and 542";
    request.manifestType = QStringLiteral("Barnwell");
    // The seal file is still in the folder, yet the list is empty: the Barnwell forms do not draw
    // the control at all.
    EXPECT_TRUE(pictures(print(), "imgSeal").isEmpty());
}

// Every entry of the built-in file is printed by some layout, so that the file's entries are
// exactly the names an installation may give.
TEST_F(ManifestFormTextsTest, EveryEntryIsPrintedBySomeLayout)
{
    // A set, because several layouts may print the same entry, as Form541Note1 shows.
    QSet<QString> printed;
    for (const ManifestFormFamily& family : ManifestFormFamilies())
        for (const QString& entry : PrintedTextEntries(*CreateManifestFormLayout(family.name)))
            printed.insert(entry);
    const QStringList entries = ManifestFormTexts::BuiltIn().texts().keys();
    // Equality works in both directions. An entry added to the built-in file that no layout prints
    // fails here, and so does a layout that prints an entry the file does not hold.
    EXPECT_EQ(printed, QSet<QString>(entries.begin(), entries.end()));
}

TEST_F(ManifestFormTextsTest, TheEmptyTextsAreThoseTheChosenFormsPrint)
{
    // Results are sorted before comparing, so their order is not tested, but the expected lists in
    // the table must be written in sorted order.
    const auto sorted = [](QStringList list) {
        list.sort();
        return list;
    };
    // The answer depends on both type and forms. Barnwell has Form541Note3Site where NRC has
    // Form541Note3, Envirocare with Forms 540 and 542 has no empty text, and with no form chosen
    // the list is empty.
    const struct {
        const char* type;
        bool form540, form541, form542;
        QStringList empty;
    } cases[] = {
        {"NRC", true, false, false, {"BurdenStatement540", "Instructions540", "ShipperCertification"}},
        {"NRC", false, true, false, {"BurdenStatement541", "Form541Note1", "Form541Note2", "Form541Note3"}},
        {"NRC", false, false, true, {"BurdenStatement542"}},
        {"Barnwell", true, true, true, {"Form541Note1", "Form541Note2", "Form541Note3Site", "ShipperCertification"}},
        {"Envirocare", true, false, true, {}},
        {"MSR", false, false, false, {}},
    };
    // The built-in texts are passed in directly, so no file in the program folder plays a part.
    const ManifestFormTexts builtIn = ManifestFormTexts::BuiltIn();
    for (const auto& c : cases) {
        request.manifestType = QLatin1String(c.type);
        request.form540 = c.form540;
        request.form541 = c.form541;
        request.form542 = c.form542;
        EXPECT_EQ(sorted(EmptyPrintedFormTexts(request, builtIn)), c.empty) << c.type;
    }

    // Form 542 prints nothing for a manifest without its lines.
    ExecuteSql(QStringLiteral("DELETE FROM tbl542Generators"));
    // The same request gave BurdenStatement542 in the table above. With the line added by the
    // fixture deleted it gives nothing, so the result follows the manifest's data as well as the
    // flags.
    request.manifestType = QStringLiteral("NRC");
    request.form540 = request.form541 = false;
    request.form542 = true;
    EXPECT_TRUE(EmptyPrintedFormTexts(request, builtIn).isEmpty());
}
