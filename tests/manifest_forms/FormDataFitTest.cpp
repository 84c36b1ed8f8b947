// No text that a printed form shows is cut: printed for a shipment whose every text is as wide
// as the windows take it, each text of every page, laid out as the page lays it out, fits its
// cell, and a rich text taller than its cell goes on in the next rows' cells until all of it
// is shown.
#include "FormLayouts.h"

#include "support/FormPages.h"

#include "core/Database.h"
#include "manifest_forms/ManifestPrintout.h"
#include "platform/report/PageRenderer.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/FormShipments.h"
#include "support/ManifestFormFixture.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <optional>

namespace {

QString shortened(const QString& text)
{
    QString oneLine = text.simplified();
    return oneLine.size() > 60 ? oneLine.left(57) + QStringLiteral("...") : oneLine;
}

// The shown parts of one rich text in one box, in print order: where each starts in the text
// and where the whole lines it shows end.
struct RichTextParts {
    int height = 0;
    QList<std::pair<int, int>> parts;
    QString where;
};

// "page n, control: ..." for each text that its cell cuts: a plain text that needs more height
// than its cell has, a rich text whose parts leave lines unshown between them or after the last.
QStringList cutTexts(const Document& printout)
{
    QStringList cut;
    std::map<std::pair<QString, QString>, RichTextParts> richTexts;
    for (int p = 0; p < printout.pageCount(); ++p) {
        const Page page = printout.page(p);
        for (const DrawOp& op : page.ops) {
            const QString where = QStringLiteral("page %1, %2").arg(p + 1).arg(op.name);
            if (op.kind == DrawOp::Kind::RichText && !op.text.isEmpty()) {
                const RichTextLayout layout(op.text, op.rect.width(), twipFontOf(op.font));
                RichTextParts& parts = richTexts[{op.name, op.text}];
                parts.height = layout.heightTwips();
                parts.parts.append({op.sliceTop, op.sliceTop + layout.sliceHeight(op.sliceTop, op.rect.height(), false)});
                parts.where = where;
            } else if ((op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::CheckBox) && !op.text.isEmpty()) {
                if (!op.wordWrap)
                    cut << where + QStringLiteral(" does not wrap: ") + shortened(op.text);
                const int needed = PageRenderer::textHeightOf(op);
                const int height = PageRenderer::textCellOf(op).height();
                if (needed > height)
                    cut << where + QStringLiteral(" needs %1 twips, has %2: ").arg(needed).arg(height) + shortened(op.text);
            }
        }
    }
    for (const auto& [key, text] : richTexts) {
        // A part starts where an earlier one's shown lines end, or again at the top.
        int shownTo = 0;
        for (const auto& [top, bottom] : text.parts) {
            if (top != 0 && top > shownTo)
                cut << text.where + QStringLiteral(" leaves out twips %1 to %2: ").arg(shownTo).arg(top) + shortened(key.second);
            shownTo = bottom;
        }
        if (shownTo < text.height)
            cut << text.where + QStringLiteral(" shows %1 of %2 twips: ").arg(shownTo).arg(text.height) + shortened(key.second);
    }
    return cut;
}

// The whole printout of the type: its forms, or the Materials Shipping Record, the notes and the
// isotope totals.
Document printout(qint32 manifestKey, const QString& type)
{
    ManifestPrintoutRequest request;
    request.lngGetManKey = manifestKey;
    request.manifestType = type;
    request.form540 = request.form541 = request.form542 = type != QLatin1String("MSR");
    request.additionalNotes = true;
    request.isotopeReport = true;
    request.isotopeSettings.PrintCI = request.isotopeSettings.PrintMBQ = request.isotopeSettings.PrintMCI = true;
    request.weightDecimals = request.volumeDecimals = QStringLiteral("4");
    Document pages;
    BuildManifestPrintout(request, pages);
    return pages;
}

// The texts a control shows on the pages, in print order.
QStringList shownTexts(const Document& pages, const QString& control)
{
    QStringList texts;
    for (int p = 0; p < pages.pageCount(); ++p) {
        const Page page = pages.page(p);   // expanded from its block: the operations live with it
        for (const DrawOp* op : page.findAll(control))
            if (!FormPages::shownText(*op).isEmpty())
                texts << FormPages::shownText(*op);
    }
    return texts;
}

class FormDataFit : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
};

TEST_F(FormDataFit, NoTextOfAnyFormIsCutAtTheWidestValues)
{
    ManifestFormFixture::WriteFormTexts(
        QJsonDocument(QJsonObject{{"texts", QJsonObject{{"ShipperCertification", ManifestFormFixture::kPublishedLengthCertification}}}})
            .toJson());
    const qint32 manifestKey = FormShipments::AddWidestShipment();
    QStringList ownTypes;
    for (const auto& [type, style] : FormShipments::AddWidestManifestTypes())
        ownTypes << type;
    for (const QString& type : FormLayouts::kTypeOfEachFamily + QStringList{"MSR"} + ownTypes) {
        const QStringList cut = cutTexts(printout(manifestKey, type));
        EXPECT_TRUE(cut.isEmpty()) << type.toStdString() << ", " << cut.size() << " cut:\n" << cut.join('\n').toStdString();
    }
}

// Containers of two to four waste descriptions each, of texts as wide as the windows take them:
// in every family each text of the DOT line and, on Form 541, each waste code's description,
// media vendor and chemical form prints whole, over as many rows and pages as it takes, whichever
// of a container's waste descriptions it belongs to.
TEST_F(FormDataFit, NoTextOfContainersOfSeveralWasteDescriptionsIsCut)
{
    const FormShipments::SeveralWasteDescriptions shipment = FormShipments::AddSeveralWasteDescriptionsShipment();
    for (const QString& type : FormLayouts::kTypeOfEachFamily + QStringList{"MSR"}) {
        SCOPED_TRACE(type.toStdString());
        const Document pages = printout(shipment.manifestKey, type);
        // Each control's texts in print order, without the spaces and line breaks a cell puts in.
        std::map<QString, QString> printed;
        for (int p = 0; p < pages.pageCount(); ++p)
            for (const DrawOp& op : pages.page(p).ops)
                printed[op.name] += FormPages::shownText(op).remove(QRegularExpression("\\s"));
        const QStringList texts = shipment.lineTexts + (type == "MSR" ? QStringList() : shipment.containerTexts);
        QStringList missing;
        for (const QString& text : texts) {
            const QString whole = QString(text).remove(' ');
            if (std::none_of(printed.cbegin(), printed.cend(), [&whole](const auto& control) { return control.second.contains(whole); }))
                missing << text;
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << texts.size() << " not printed whole:\n"
                                       << missing.join('\n').toStdString();
        const QStringList cut = cutTexts(pages);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

// A value of a cell that prints once, too long for the cell at its type size, prints whole in
// smaller type, broken into lines; one that fits keeps its size.
TEST_F(FormDataFit, AOneOffValueTooLongForItsCellPrintsSmallerAndWhole)
{
    const QString phone = QStringLiteral("(800) 424-9300 CHEMTREC Contract CCN 12345, outside the US +1 703-527-3887");
    ManifestFormFixture::ManifestBuilder manifest;
    manifest.header({{"GenEmergencyContactPhone", phone.left(70)}, {"CarrierEPAId", "SCD987654321"}});
    for (const char* type : {"NRC", "Barnwell"}) {
        const Page page = printout(manifest.key(), QLatin1String(type)).page(0);
        const DrawOp* longValue = page.find("txtGenEmergencyContactPhone");
        ASSERT_NE(longValue, nullptr);
        EXPECT_LT(longValue->font.pointSize, 8) << type;
        EXPECT_EQ(longValue->text.split("\r\n").join(' '), phone.left(70)) << type;
        EXPECT_LE(PageRenderer::textHeightOf(*longValue), longValue->rect.height()) << type;
        EXPECT_EQ(page.find("txtCarrierEPAId")->font.pointSize, 8) << type << ": a value that fits keeps its size";
        EXPECT_EQ(page.text("txtCarrierEPAId"), "SCD987654321") << type;
    }
}

// A DOT description taller than a page of rows goes on over the line's rows and across the page
// end, each part printed once; the rows of the next line follow it.
TEST_F(FormDataFit, ALongDescriptionGoesOnAcrossThePageEnd)
{
    QStringList sentences;
    for (int n = 1; n <= 60; ++n)
        sentences << QStringLiteral("Sentence %1 of the description.").arg(n);
    const QString description = sentences.join(' ');
    ManifestFormFixture::ManifestBuilder manifest;
    manifest.addContainer(manifest.addDotLine({{"DotDescriptionRTF", "{\\rtf1\\ansi\\f0\\fs16 " + description + "\\par }"},
                                               {"DotDescription", description.left(255)}, {"IdentificationNumber", "ID-1"}}));
    manifest.addContainer(manifest.addDotLine({{"DotDescription", "Second line"}, {"IdentificationNumber", "ID-2"}}));
    for (const char* type : {"NRC", "Barnwell"}) {
        const Document pages = printout(manifest.key(), QLatin1String(type));
        QStringList shown = shownTexts(pages, "rtfDotDescription");
        ASSERT_GE(shown.size(), 3) << type;
        EXPECT_EQ(shown.takeLast(), "Second line") << type;
        EXPECT_EQ(shown.join(' ').simplified(), description) << type << ": every part once, in order";
        EXPECT_EQ(shownTexts(pages, "txtIdentificationNumber"), (QStringList{"ID-1", "ID-1", "ID-2"}))
            << type << ": the line's first row repeats on the next page";
    }
}

// A stored description taller than any text may be laid out is cut before it is laid out: its
// first 4,096 characters print over the line's rows, and the cut is marked.
TEST_F(FormDataFit, AStoredDescriptionTooTallToLayOutPrintsItsStartMarked)
{
    const QString paragraphs = QStringLiteral("word\\par ").repeated(3'000);   // 100-point lines, over 200 pages
    ManifestFormFixture::ManifestBuilder manifest;
    manifest.addContainer(manifest.addDotLine({{"DotDescriptionRTF", "{\\rtf1\\ansi\\f0\\fs200 " + paragraphs + "}"},
                                               {"DotDescription", "word"}, {"IdentificationNumber", "ID-1"}}));
    const QStringList shown = shownTexts(printout(manifest.key(), "NRC"), "rtfDotDescription");
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.last().endsWith(QChar(0x2026)));
    // "word" and a paragraph break 819 times, and the first letter of the next.
    EXPECT_EQ(shown.join(QString()).remove(QRegularExpression("\\s")), QStringLiteral("word").repeated(819) + "w" + QChar(0x2026));
}

// The texts of a control on one page.
QStringList shownTexts(const Page& page, const QString& control)
{
    QStringList texts;
    for (const DrawOp* op : page.findAll(control))
        texts << FormPages::shownText(*op);
    return texts;
}

const QString kItem20GoesOn = QStringLiteral("(Continued on the page headed \"FORM 540 ITEM 20, CONTINUED\")");

// Item 20's text of a manifest type of the user's own, longer than the smallest type shows in its
// box, shows the lines that fit with a note where it goes on: on pages of its own after Form 540,
// in its own type, each word once.
TEST_F(FormDataFit, AnItem20TextLongerThanItsBoxGoesOnOnPagesOfItsOwn)
{
    const qint32 manifestKey = FormShipments::AddWidestShipment();
    for (const auto& [type, style] : FormShipments::AddWidestManifestTypes()) {
        const QString footer = CStr(QueryRows("SELECT RTF540Footer FROM tblGenericManifests WHERE ManifestName = ?", {type}).at(0, 0));
        const Document pages = printout(manifestKey, type);
        const Page form540 = pages.page(0);
        const DrawOp* box = form540.find("rtfBlock20Text");
        ASSERT_NE(box, nullptr) << style.toStdString();
        QString shown = FormPages::shownText(*box);
        ASSERT_TRUE(shown.endsWith(kItem20GoesOn)) << style.toStdString() << ": " << shown.right(80).toStdString();
        shown.chop(kItem20GoesOn.size());
        QStringList rest;
        for (int p = 0; p < pages.pageCount(); ++p)
            if (shownTexts(pages.page(p), "Label1") == QStringList{"FORM 540 ITEM 20, CONTINUED"}) {
                rest << shownTexts(pages.page(p), "rtfManifestNotes");
            }
        ASSERT_FALSE(rest.isEmpty()) << style.toStdString();
        EXPECT_EQ((shown + ' ' + rest.join(' ')).simplified(), RichTextLayout(footer, 100'000, QFont()).plainText().simplified())
            << style.toStdString();
    }
}

// A text a little too long for item 20's box prints whole in it in smaller type, with no pages of
// its own; a text that fits prints as it stands.
TEST_F(FormDataFit, AnItem20TextALittleTooLongPrintsSmallerAndWhole)
{
    const QString sentence = QStringLiteral("Certified for the consignee site under the terms of its licence. ");
    ManifestFormFixture::ManifestBuilder manifest;
    manifest.addContainer(manifest.addDotLine({{"DotDescription", "Line"}, {"IdentificationNumber", "ID-1"}}));
    const struct {
        QString style;
        int sentences;
        bool smaller;
    } cases[] = {{"NRC", 3, false}, {"NRC", 14, true}, {"Barnwell", 6, false}, {"Barnwell", 40, true}};
    for (const auto& c : cases) {
        const QString name = QStringLiteral("%1 %2").arg(c.style).arg(c.sentences);
        const QString footer = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs16 " + sentence.repeated(c.sentences) + "\\par }";
        ManifestFormFixture::InsertRow("tblGenericManifests", {{"ManifestName", name}, {"ManifestTitle", name}, {"ManifestStyle", c.style},
                                          {"RTF540Footer", footer}});
        const Document pages = printout(manifest.key(), name);
        const Page form540 = pages.page(0);
        const DrawOp* box = form540.find("rtfBlock20Text");
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_EQ(box->text == footer, !c.smaller) << name.toStdString();
        const RichTextLayout shown(box->text, box->rect.width(), twipFontOf(box->font));
        EXPECT_LE(shown.heightTwips(), box->rect.height()) << name.toStdString();
        EXPECT_EQ(shown.plainText().simplified(), sentence.repeated(c.sentences).simplified()) << name.toStdString();
        for (int p = 0; p < pages.pageCount(); ++p)
            EXPECT_NE(shownTexts(pages.page(p), "Label1"), QStringList{"FORM 540 ITEM 20, CONTINUED"}) << name.toStdString();
    }
}

// Texts longer than any window writes, which a handed-over database may hold, print as far as a
// form prints such a text, and the cut is marked: a label goes on over its rows up to 2,048
// characters, a one-off cell holds what its smallest type shows, a description goes on up to
// 4,096 characters.
TEST_F(FormDataFit, TextsBeyondWhatAFormPrintsEndInAMark)
{
    const QString mark(QChar(0x2026));
    const QString words = QStringLiteral("ABCDEFGHIJ ").repeated(20'000);   // 220,000 characters
    ManifestFormFixture::ManifestBuilder manifest;
    manifest.header({{"MSRTitle1", words}});
    manifest.addContainer(manifest.addDotLine({{"Label", words.left(5'000)}, {"DotDescription", words.left(20'000)},
                                               {"IdentificationNumber", "ID-1"}}));
    const Document forms = printout(manifest.key(), "NRC");
    // The characters printed, whatever lines they were broken into.
    const auto printed = [&mark](const QStringList& shown) {
        return shown.join(QString()).remove(QRegularExpression("\\s")).remove(mark);
    };
    const QStringList label = shownTexts(forms, "txtLabel");
    EXPECT_TRUE(label.last().endsWith(mark));
    EXPECT_EQ(printed(label), QString(words.left(2'048)).remove(' '));
    const QStringList description = shownTexts(forms, "rtfDotDescription");
    EXPECT_TRUE(description.last().endsWith(mark));
    EXPECT_EQ(printed(description), QString(words.left(4'096)).remove(' '));
    EXPECT_TRUE(cutTexts(forms).isEmpty()) << cutTexts(forms).join('\n').toStdString();

    const Document record = printout(manifest.key(), "MSR");
    EXPECT_TRUE(shownTexts(record, "lblTitle1").first().endsWith(mark));
    EXPECT_TRUE(cutTexts(record).isEmpty()) << cutTexts(record).join('\n').toStdString();
}


// The printed texts of a control, by the letter they start with, in print order and without the
// line breaks and marks of the cells: all of them, those in the type of the control's first text
// (the cell's own) and those printed smaller.
struct LetterTexts {
    QString all;
    QString ownType;
    QStringList smaller;
};
std::map<QChar, LetterTexts> textsByLetter(const Document& pages, const QString& control)
{
    std::map<QChar, LetterTexts> texts;
    std::optional<FontSpec> ownType;
    for (int p = 0; p < pages.pageCount(); ++p) {
        const Page page = pages.page(p);   // expanded from its block: the operations live with it
        for (const DrawOp* op : page.findAll(control)) {
            const QString shown = FormPages::shownText(*op).remove(QRegularExpression("\\s")).remove(QChar(0x2026));
            if (shown.isEmpty())
                continue;
            if (!ownType)
                ownType = op->font;
            LetterTexts& letter = texts[shown.front()];
            letter.all += shown;
            if (op->font == *ownType)
                letter.ownType += shown;
            else
                letter.smaller << shown;
        }
    }
    return texts;
}

// A handed-over database may hold container numbers and DOT descriptions of one word of tens of
// thousands of letters. Each form cell is given no more of such a word than it can show, and
// shows its start: Form 541's container cell goes on over the container's rows up to 2,048
// characters, in its own type also after a row that names the container on a new page in
// smaller type; Form 540's identification number goes on as far, and the description to 4,096
// characters, each cut marked; the Materials Shipping Record prints the identification number
// from its start; and no cell of any page is cut.
TEST_F(FormDataFit, ContainerNumbersAndDescriptionsOfOneLongWordPrintTheirStarts)
{
    for (const int letters : {50'000, 100'000}) {
        SCOPED_TRACE(letters);
        ManifestFormFixture::ManifestBuilder manifest(QStringLiteral("WORDS-%1").arg(letters));
        QList<QChar> containerLetters;
        for (char16_t letter = u'a'; letter < u'a' + 10; ++letter) {
            const QString word = QString(QChar(letter)).repeated(letters);
            const Value packageKey = manifest.addContainer(
                manifest.addDotLine({{"DotDescription", word}, {"IdentificationNumber", word}}), {{"Co-60", 0.001}});
            ExecuteSql("UPDATE tblWastePackages SET PackageNumber = ? WHERE PackageKey = ?", {word, packageKey});
            containerLetters << QChar(letter);
        }
        manifest.add542Line();
        const Document forms = printout(manifest.key(), "NRC");
        EXPECT_TRUE(cutTexts(forms).isEmpty()) << cutTexts(forms).join('\n').toStdString();

        const std::map<QChar, LetterTexts> containerCells = textsByLetter(forms, "txtPkgId");
        const std::map<QChar, LetterTexts> numberCells = textsByLetter(forms, "txtIdentificationNumber");
        const std::map<QChar, LetterTexts> descriptions = textsByLetter(forms, "rtfDotDescription");
        for (const QChar letter : containerLetters) {
            SCOPED_TRACE(QString(letter).toStdString());
            ASSERT_TRUE(containerCells.count(letter) && numberCells.count(letter) && descriptions.count(letter));
            EXPECT_EQ(containerCells.at(letter).ownType, QString(letter).repeated(2'048));
            for (const QString& named : containerCells.at(letter).smaller)
                EXPECT_EQ(named, QString(letter).repeated(named.size())) << "the name of the container going on";
            EXPECT_EQ(numberCells.at(letter).ownType, QString(letter).repeated(2'048));
            EXPECT_EQ(descriptions.at(letter).all, QString(letter).repeated(4'096));
        }

        const Document record = printout(manifest.key(), "MSR");
        EXPECT_TRUE(cutTexts(record).isEmpty()) << cutTexts(record).join('\n').toStdString();
        const QStringList recordNumbers = shownTexts(record, "txtIdentificationNumber");
        ASSERT_FALSE(recordNumbers.isEmpty());
        EXPECT_TRUE(recordNumbers.first().startsWith(QStringLiteral("a").repeated(10)));
    }
}

}
