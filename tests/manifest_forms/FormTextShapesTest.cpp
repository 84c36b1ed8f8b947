// Data texts of hostile shape printed on the whole forms, as a database handed over from elsewhere
// may hold them: a letter carrying a run of thousands of marks (accents, or zero-width joiners and
// spaces in turn) before the row's key, in a field; and every text of the records one word of a
// hundred thousand letters. A cell lays out no more than it shows: the pages print the same at a
// size and at twice it, no text drawn holds a run of more marks than a character carries, and the
// cell shows the letter with the first of its marks and the key after them.
#include "FormLayouts.h"

#include "core/Database.h"
#include "manifest_forms/FormCellText.h"
#include "platform/text/StreamSafe.h"
#include "platform/text/TextCeiling.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/FormShipments.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// "page n, control: ..." for each text operation whose text holds a run of more marks than a
// character carries, or more characters than the longest text a form's cell goes on over.
QStringList unheldTexts(const Document& printout)
{
    QStringList unheld;
    for (int p = 0; p < printout.pageCount(); ++p) {
        const Page page = printout.page(p);
        for (const DrawOp& op : page.ops) {
            if (op.kind != DrawOp::Kind::Text && op.kind != DrawOp::Kind::CheckBox)
                continue;
            const QString where = QStringLiteral("page %1, %2: %3 characters").arg(p + 1).arg(op.name).arg(op.text.size());
            if (StreamSafe::held(op.text).size() != op.text.size())
                unheld << where + QStringLiteral(", a longer run of marks");
            // Each of a row's texts goes on to this many characters, each of up to 30 marks.
            if (op.text.size() > 2 * TextCeiling::kMostCharactersInALine * (1 + StreamSafe::kMostMarksAfterABase))
                unheld << where;
        }
    }
    return unheld;
}

// The pages of the printouts differ.
bool samePages(const Document& one, const Document& other)
{
    if (one.pageCount() != other.pageCount())
        return false;
    for (int p = 0; p < one.pageCount(); ++p)
        if (!(one.page(p) == other.page(p)))
            return false;
    return true;
}

// Whether a text operation shows the text, whatever lines it was broken into.
bool shows(const Document& printout, const QString& text)
{
    for (int p = 0; p < printout.pageCount(); ++p) {
        const Page page = printout.page(p);
        for (const DrawOp& op : page.ops)
            if (op.kind == DrawOp::Kind::Text && QString(op.text).remove(u'\r').remove(u'\n').contains(text))
                return true;
    }
    return false;
}

const QString kAccent(QChar(0x0301));
const QString kJoinerAndSpace = QStringLiteral(u"\u200D\u200B");

TEST(FormTextShapes, RunsOfMarksPrintTheFirstThirtyWhateverTheirLength)
{
    struct Case {
        const char* what;
        const char* type;
        const char* table;
        QStringList columns;
        QString run;
        int marks;
    };
    const QList<Case> cases{
        {"container numbers of accents", "NRC", "tblWastePackages", {"PackageNumber"}, kAccent, 3'000},
        {"container numbers of joiners and zero-width spaces", "NRC", "tblWastePackages", {"PackageNumber"}, kJoinerAndSpace, 3'000},
        {"generator names of accents", "WCS", "tblGenerators", {"GenName"}, kAccent, 3'000},
        {"chemical forms and media vendors of accents", "NRC", "tblPackageWasteDescriptions",
         {"ChemicalForm", "MediaVendorAndBrandName"}, kAccent, 100'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SharedConnectionFixture database;
        const qint32 manifestKey = FormShipments::AddWidestShipment();
        const auto printedWith = [&](int marks) {
            for (const QString& column : c.columns)
                ExecuteSql(QStringLiteral("UPDATE %1 SET %2 = ? || rowid").arg(QLatin1String(c.table), column),
                           {QStringLiteral("a") + c.run.repeated(marks / c.run.size())});
            return FormLayouts::printForms(manifestKey, QLatin1String(c.type));
        };
        const Document printout = printedWith(c.marks);
        EXPECT_TRUE(samePages(printout, printedWith(2 * c.marks)));
        EXPECT_EQ(unheldTexts(printout), QStringList());
        const RowArray keys = QueryRows(QStringLiteral("SELECT rowid FROM %1").arg(QLatin1String(c.table)), {});
        ASSERT_GT(keys.rowCount(), 0);
        for (int k = 0; k < keys.rowCount(); ++k) {
            const QString shown = QStringLiteral("a") + c.run.repeated(StreamSafe::kMostMarksAfterABase / c.run.size()) + CStr(keys(0, k));
            EXPECT_TRUE(shows(printout, shown)) << "row " << k;
        }
    }
}

// The longest text a page draws of a word that fills every text of the records: a description
// part the rows go on with, in its rich text.
constexpr qsizetype kLongestTextDrawn = 16 * 256 + 256;

// "page n, control: N characters" for each text operation longer than a page draws of one word.
QStringList overlongTexts(const Document& printout)
{
    QStringList overlong;
    for (int p = 0; p < printout.pageCount(); ++p)
        for (const DrawOp& op : printout.page(p).ops)
            if (op.text.size() > kLongestTextDrawn)
                overlong << QStringLiteral("page %1, %2: %3 characters").arg(p + 1).arg(op.name).arg(op.text.size());
    return overlong;
}

TEST(FormTextShapes, EveryTextOfAHundredThousandLettersPrintsWhatItsCellsShow)
{
    // A family of the NRC layouts and one of the site layouts; the benchmark prints each family.
    for (const char* family : {"NRC", "WCS"}) {
        SCOPED_TRACE(family);
        SharedConnectionFixture database;
        const qint32 manifestKey = FormShipments::AddWidestShipment();
        const auto printedWith = [&](int letters) {
            RunInTransaction([&] { FormShipments::GiveEveryText(QString(letters, u'w')); });
            return FormLayouts::printForms(manifestKey, QLatin1String(family));
        };
        Document printout;
        ASSERT_NO_THROW(printout = printedWith(100'000));
        EXPECT_GT(printout.pageCount(), 3);
        EXPECT_EQ(overlongTexts(printout), QStringList());
        EXPECT_TRUE(shows(printout, QString(30, u'w')));
        EXPECT_TRUE(samePages(printout, printedWith(200'000)));
    }
}

// "page n, control: line" for each line of a text operation broken into lines that is wider than
// its cell in its font, or that begins or ends inside a cluster (on a joiner or a mark).
QStringList linesPastTheirCells(const Document& printout)
{
    QStringList past;
    for (int p = 0; p < printout.pageCount(); ++p) {
        for (const DrawOp& op : printout.page(p).ops) {
            // The lines of a data text, which the form breaks, not those of its own captions.
            if (op.kind != DrawOp::Kind::Text || !op.text.contains(u'\n')
                || std::all_of(op.text.begin(), op.text.end(), [](QChar c) { return c.unicode() < 0x80; }))
                continue;
            const QFontMetricsF& metrics = FormCellText::FontOf(op.font).metrics;
            for (const QString& line : op.text.split(QStringLiteral("\r\n"))) {
                const bool cutInACluster = !line.isEmpty()
                    && (line.front() == QChar(0x200D) || line.back() == QChar(0x200D) || line.front().isMark());
                if (metrics.horizontalAdvance(line) > op.rect.width() || cutInACluster)
                    past << QStringLiteral("page %1, %2: %3").arg(p + 1).arg(op.name, line);
            }
        }
    }
    return past;
}

TEST(FormTextShapes, EveryTextOfMixedScriptsPrintsInLinesThatFitItsCells)
{
    struct Case {
        const char* family;
        const char* what;
        QString (*text)(qsizetype);
        QList<int> characters;
    };
    // A family of the NRC layouts and one of the site layouts; the benchmark shows their time.
    const QList<Case> cases{
        {"NRC", "29 scripts in turn", FormShipments::MixedScripts, {1'000, 2'000}},
        {"WCS", "29 scripts in turn", FormShipments::MixedScripts, {1'000, 2'000}},
        {"NRC", "emoji joined into families", FormShipments::EmojiJoinedSequences, {1'000}},
    };
    for (const Case& c : cases) {
        for (const int characters : c.characters) {
            SCOPED_TRACE(QStringLiteral("%1, %2 characters of %3").arg(QLatin1String(c.family)).arg(characters).arg(QLatin1String(c.what)).toStdString());
            SharedConnectionFixture database;
            const qint32 manifestKey = FormShipments::AddWidestShipment();
            RunInTransaction([&] { FormShipments::GiveEveryText(c.text(characters)); });
            Document printout;
            ASSERT_NO_THROW(printout = FormLayouts::printForms(manifestKey, QLatin1String(c.family)));
            EXPECT_GT(printout.pageCount(), 3);
            EXPECT_EQ(unheldTexts(printout), QStringList());
            EXPECT_EQ(linesPastTheirCells(printout), QStringList());
            // The text's start, a round of every script, shows whole in a cell.
            EXPECT_TRUE(shows(printout, c.text(29)));
        }
    }
}

}
