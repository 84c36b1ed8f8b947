// Layouts that start from another and list their differences, named texts, and fixed page breaks.
#include "platform/error/VsError.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/Report.h"

#include "support/CraftedPictures.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

const QByteArray kTexts = R"({ "texts": { "Notice": "Shared notice" } })";

const QByteArray kBase = R"({
  "base": "Texts", "title": "Base", "paper": "legal", "orientation": "landscape", "margins": [720, 432, 720, 432],
  "sections": [
    { "name": "Header", "kind": "groupHeader", "groupField": "Key", "height": 1000, "controls": [
      { "type": "label", "name": "lblTitle", "rect": [0, 0, 4000, 300], "text": "Base title", "font": { "size": 12, "bold": true } },
      { "type": "label", "name": "lblNotice", "rect": [0, 300, 4000, 300], "textEntry": "Notice" },
      { "type": "label", "name": "lblGone", "rect": [0, 600, 4000, 300], "text": "removed below" },
      { "type": "label", "name": "lblHead", "rect": [0, 700, 4000, 300], "text": "column head" },
      { "type": "line", "name": "linHead", "line": [0, 700, 9000, 700] } ] },
    { "name": "Detail", "kind": "detail", "height": 300 },
    { "name": "Footer", "kind": "groupFooter", "height": 0 } ] })";

const QByteArray kDerived = R"({
  "base": "Base", "title": "Derived",
  "sections": [
    { "name": "Header", "height": 1300, "shift": { "from": 700, "by": 300 }, "removeControls": ["lblGone"], "controls": [
      { "name": "lblTitle", "text": "Derived title" },
      { "type": "textBox", "name": "txtAdded", "rect": [5000, 0, 2000, 300] } ] } ] })";

TEST(LayoutBase, DerivedLayoutListsOnlyItsDifferences)
{
    TestFolder folder(false);
    folder.writeFile("Texts.json", kTexts);
    folder.writeFile("Base.json", kBase);
    const QString derived = folder.writeFile("Derived.json", kDerived);

    Report report;
    LayoutLoader::loadFile(report, derived);
    EXPECT_EQ(report.title(), "Derived");
    EXPECT_EQ(report.paperSize(), PaperSize::Legal) << "kept from the base";
    EXPECT_EQ(report.orientation(), Orientation::Landscape);
    EXPECT_EQ(report.margins().top, 432);
    const Section& header = report.section("Header");
    EXPECT_EQ(header.height(), 1300);
    EXPECT_EQ(header.groupField(), "Key");
    const ReportControl& title = header.control("lblTitle");
    EXPECT_EQ(title.text(), "Derived title");
    EXPECT_EQ(title.rect(), QRect(0, 0, 4000, 300)) << "what the change does not give stays";
    EXPECT_TRUE(title.font().bold);
    EXPECT_EQ(title.font().pointSize, 12);
    EXPECT_EQ(header.control("lblNotice").text(), "Shared notice");
    EXPECT_EQ(header.findControl("lblGone"), nullptr);
    EXPECT_EQ(header.control("txtAdded").kind(), ReportControl::Kind::TextBox);
    EXPECT_EQ(header.control("lblHead").rect().top(), 1000) << "shifted";
    EXPECT_EQ(header.control("linHead").line(), QLine(0, 1000, 9000, 1000));
    EXPECT_EQ(header.control("lblNotice").rect().top(), 300) << "above the shift";
    EXPECT_NE(report.findSection("Detail"), nullptr);
}

TEST(LayoutBase, SectionLaidOutAnewDropsTheBaseControls)
{
    TestFolder folder(false);
    folder.writeFile("Texts.json", kTexts);
    folder.writeFile("Base.json", kBase);
    const QString derived = folder.writeFile("Derived.json", R"({ "base": "Base", "sections": [
        { "name": "Header", "replaceControls": true, "controls": [
          { "type": "label", "name": "lblTitle", "rect": [100, 100, 2000, 200], "text": "New title" } ] } ] })");
    Report report;
    LayoutLoader::loadFile(report, derived);
    const Section& header = report.section("Header");
    ASSERT_EQ(header.controls().size(), 1u);
    EXPECT_EQ(header.control("lblTitle").rect(), QRect(100, 100, 2000, 200));
    EXPECT_FALSE(header.control("lblTitle").font().bold) << "nothing of the base's control stays";
    EXPECT_EQ(header.height(), 1000) << "the section's own settings stay";
}

TEST(LayoutBase, FaultsNameTheLayout)
{
    TestFolder folder(false);
    folder.writeFile("Texts.json", kTexts);
    folder.writeFile("Base.json", kBase);
    folder.writeFile("Loop.json", R"({ "base": "Loop" })");
    const std::pair<QByteArray, const char*> cases[] = {
        {R"({ "base": "../Base" })", "must be named by a bare layout name"},
        {R"({ "base": "Loop" })", "starts from Loop in a cycle of base layouts (Case -> Loop -> Loop)"},
        {R"({ "base": "Missing" })", "starts from the layout Missing, which does not exist"},
        {R"({ "base": "Base", "sections": [ { "name": "Header", "controls": [ { "name": "lblTitel", "text": "typo" } ] } ] })",
         "section Header has no control lblTitel to change"},
        {R"({ "base": "Base", "sections": [ { "name": "Heading", "height": 10 } ] })",
         "changes the section Heading, which the layout it starts from lacks"},
        {R"({ "base": "Base", "sections": [ { "name": "Header", "removeControls": ["lblNothing"] } ] })",
         "has no control lblNothing to remove"},
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [
              { "type": "label", "name": "lblX", "rect": [0, 0, 10, 10], "textEntry": "Unknown" } ] } ] })",
         "the text Unknown of lblX is not among the layout's texts"},
        // Names and pictures beyond what a report document holds.
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [ { "type": "label", "name": "lbl)"
             + QByteArray(38, 'X') + R"(", "rect": [0, 0, 10, 10] } ] } ] })",
         "the name of control lbl" "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX is longer than 40 characters"},
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [ { "type": "label", "name": "lblX",
              "rect": [0, 0, 10, 10], "font": { "family": ")" + QByteArray(32, 'F') + R"(" } } ] } ] })",
         "the font name of lblX is longer than 31 characters"},
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [ { "type": "image", "name": "imgX",
              "rect": [0, 0, 10, 10], "data": ")" + QByteArray(1024 * 1024 + 1, 'p').toBase64() + R"(" } ] } ] })",
         "the picture of imgX is larger than 1048576 bytes"},
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [ { "type": "image", "name": "imgX",
              "rect": [0, 0, 10, 10], "data": ")" + CraftedPictures::gifOfOnePixelOnAScreen(5700).toBase64() + R"(" } ] } ] })",
         "the picture of imgX cannot be printed: the layout holds a picture that is not a PNG picture that can be read"},
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [ { "type": "image", "name": "imgX",
              "rect": [0, 0, 10, 10], "data": ")" + CraftedPictures::zeroPng(4096, 4096).toBase64() + R"(" } ] } ] })",
         "the picture of imgX cannot be printed: the layout holds a picture of more pixels than the 4194304"},
        {R"({ "base": "Base", "sections": [ { "name": "Detail", "controls": [ { "type": "image", "name": "imgX",
              "rect": [0, 0, 10, 10], "data": ")" + CraftedPictures::pngOfOnePixelInflatingTo(1 << 20).toBase64() + R"(" } ] } ] })",
         "the picture of imgX cannot be printed: the layout holds a picture whose image data holds more than the 2 bytes that its rows of 1 x 1 pixels take"},
    };
    for (const auto& [json, message] : cases) {
        const QString path = folder.writeFile("Case.json", json);
        Report report;
        try {
            LayoutLoader::loadFile(report, path);
            ADD_FAILURE() << "accepted: " << json.toStdString();
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(QLatin1String(message))) << error.description().toStdString();
        }
    }
    Report report;
    try {
        LayoutLoader::load(report, R"({ "base": "Base" })", "inline");
        ADD_FAILURE() << "an inline layout found a base";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains("is not read from a folder"));
    }
}

// Forty rows of 540 twips: pages end for lack of room, unless the layout fixes its breaks.
class LayoutRowsReport : public Report
{
public:
    explicit LayoutRowsReport(bool fixed)
    {
        LayoutLoader::load(*this, QByteArray(R"({ "margins": [720, 720, 720, 720], "fixedPageBreaks": )")
                                      + (fixed ? "true" : "false")
                                      + R"(, "sections": [ { "name": "Detail", "kind": "detail", "height": 540, "controls": [
                  { "type": "richText", "name": "rtfRow", "rect": [0, 0, 3000, 540], "canGrow": true, "text": "row" } ] } ] })",
                           "rows");
    }

protected:
    void fetchData(bool& eof) override { eof = ++m_rows > 40; }

private:
    int m_rows = 0;
};

TEST(LayoutBase, FixedPageBreaksKeepSectionsOnTheirPage)
{
    LayoutRowsReport flowing(false);
    EXPECT_GT(flowing.run().pageCount(), 1);
    LayoutRowsReport fixed(true);
    const Document& doc = fixed.run();
    ASSERT_EQ(doc.pageCount(), 1);
    const Page page = doc.page(0);
    EXPECT_EQ(page.findAll("rtfRow").size(), 40);
    EXPECT_EQ(page.findAll("rtfRow").last()->rect.top(), 720 + 39 * 540);
}

} // namespace
