#include "platform/error/VsError.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RichTextLayout.h"

#include "support/QStringPrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

static void PrintTo(const TocEntry& entry, std::ostream* os)
{
    *os << '{' << entry.text.toStdString() << ", page " << entry.page << ", top " << entry.top << '}';
}

namespace {

// A small layout: a page header with a distinct-key grand total, a group on "Kind" whose
// footer ends the page, a detail with a growing rich-text note, and "n of m" page numbers.
const char* const kLayout = R"({
  "title": "Engine Test", "printWidth": 10800, "paper": "letter", "orientation": "portrait",
  "margins": [720, 720, 720, 720],
  "sections": [
    { "name": "PageHeader", "kind": "pageHeader", "height": 400, "controls": [
      { "type": "label", "name": "lblTitle", "rect": [0, 0, 4000, 300], "text": "Engine Test",
        "font": { "family": "Arial", "size": 12, "bold": true } },
      { "type": "textBox", "name": "txtTotal", "rect": [6000, 0, 2000, 300], "dataField": "Amount",
        "summary": { "type": "grandTotal", "running": false, "distinctField": "Key" } } ] },
    { "name": "KindHeader", "kind": "groupHeader", "groupField": "Kind", "height": 300, "controls": [
      { "type": "textBox", "name": "txtKind", "rect": [0, 0, 3000, 300], "dataField": "Kind" } ] },
    { "name": "Detail", "kind": "detail", "height": 300, "controls": [
      { "type": "textBox", "name": "txtKey", "rect": [0, 0, 1000, 300], "dataField": "Key" },
      { "type": "textBox", "name": "txtAmount", "rect": [1000, 0, 1500, 300], "dataField": "Amount" },
      { "type": "richText", "name": "rtfNote", "rect": [3000, 0, 2000, 300], "dataField": "Note", "canGrow": true,
        "font": { "family": "Arial", "size": 10 } },
      { "type": "line", "name": "lineUnder", "line": [0, 300, 10800, 300] } ] },
    { "name": "KindFooter", "kind": "groupFooter", "height": 300, "newPageAfter": true, "controls": [
      { "type": "label", "name": "lblEnd", "rect": [0, 0, 3000, 300], "text": "end of group" },
      { "type": "textBox", "name": "txtRunning", "rect": [3000, 0, 2000, 300], "dataField": "Amount",
        "summary": { "type": "grandTotal", "running": true } } ] },
    { "name": "PageFooter", "kind": "pageFooter", "height": 300, "controls": [
      { "type": "textBox", "name": "txtPage", "rect": [0, 0, 1000, 300], "summary": { "type": "pageCount", "running": true } },
      { "type": "label", "name": "lblOf", "rect": [1000, 0, 500, 300], "text": "of" },
      { "type": "textBox", "name": "txtPages", "rect": [1500, 0, 1000, 300], "summary": { "type": "pageCount" } } ] }
  ] })";

struct Row {
    QString kind;
    int key;
    double amount;
    QString note;
    int rows = 1;        // rows the record prints (more than one: print and stay)
    bool skip = false;   // print nothing and fetch
};

class TestLayout : public Report
{
public:
    explicit TestLayout(QList<Row> rows) : m_rows(std::move(rows))
    {
        LayoutLoader::load(*this, kLayout, QStringLiteral("test"));
        section(QStringLiteral("Detail")).onFormat([this] { detailFormat(); });
        section(QStringLiteral("KindHeader")).onFormat([this] { events << QStringLiteral("KindHeader Format"); });
        section(QStringLiteral("PageFooter")).onFormat([this] {
            pageNumbersSeenInFormat << control(QStringLiteral("txtPage")).text();
        });
        section(QStringLiteral("KindFooter")).onBeforePrint([this] {
            events << QStringLiteral("KindFooter BeforePrint ") + control(QStringLiteral("txtRunning")).text();
        });
    }

    QStringList events;
    QStringList pageNumbersSeenInFormat;
    bool cancelAtStart = false;

protected:
    void dataInitialize() override
    {
        events << QStringLiteral("DataInitialize");
        for (const char* name : {"Kind", "Key", "Amount", "Note"})
            addField(QLatin1String(name));
        if (cancelAtStart)
            cancel();
    }
    void reportStart() override { events << QStringLiteral("ReportStart"); }
    void pageStart() override { events << QStringLiteral("PageStart %1").arg(pageNumber()); }
    void noData() override { events << QStringLiteral("NoData"); }
    void reportEnd() override { events << QStringLiteral("ReportEnd pages=") + control(QStringLiteral("txtPages")).text(); }

    void fetchData(bool& eof) override
    {
        eof = ++m_index >= m_rows.size();
        events << (eof ? QStringLiteral("FetchData eof") : QStringLiteral("FetchData"));
        if (eof)
            return;
        const Row& row = m_rows.at(m_index);
        field(QStringLiteral("Kind")).value = row.kind;
        field(QStringLiteral("Key")).value = row.key;
        field(QStringLiteral("Amount")).value = row.amount;
        field(QStringLiteral("Note")).value = row.note;
        m_rowsLeft = row.rows;
    }

private:
    void detailFormat()
    {
        const Row& row = m_rows.at(m_index);
        if (row.skip) {
            setLayoutAction(LayoutAction::SkipAndFetch);
            return;
        }
        if (m_rowsLeft == row.rows)
            addTocEntry(QString::number(row.key));
        if (--m_rowsLeft > 0)
            setLayoutAction(LayoutAction::PrintAndStay);
    }

    QList<Row> m_rows;
    qsizetype m_index = -1;
    int m_rowsLeft = 0;
};

QStringList pageTexts(const Page& page, const QString& name)
{
    QStringList result;
    for (const DrawOp* op : page.findAll(name))
        result << op->text;
    return result;
}

QString longNote(int lines)
{
    QStringList parts;
    for (int i = 1; i <= lines; ++i)
        parts << QStringLiteral("note line %1").arg(i);
    return parts.join(QLatin1Char('\n'));
}

TEST(ReportEngine, GroupsLayoutActionsGrowingTextAndSummaries)
{
    TestLayout report({{"A", 1, 10, "", 2},
                       {"A", 2, 5, "", 1, true},
                       {"A", 3, 7, ""},
                       {"B", 4, 100, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 one\\par two\\par three\\par four}"}});
    const Document& doc = report.run();
    ASSERT_EQ(doc.pageCount(), 2) << "the group footer starts a new page";

    const Page& first = doc.page(0);
    EXPECT_EQ(first.width, 12240);
    EXPECT_EQ(first.height, 15840);
    EXPECT_EQ(first.text(QStringLiteral("txtTotal")), QStringLiteral("117"))
        << "page 1 shows the total of all pages, the repeated key counted once, the skipped row not at all";
    EXPECT_EQ(pageTexts(first, QStringLiteral("txtKind")), QStringList{QStringLiteral("A")});
    EXPECT_EQ(pageTexts(first, QStringLiteral("txtKey")), (QStringList{"1", "1", "3"}))
        << "print-and-stay prints the record twice, skip prints nothing";
    EXPECT_EQ(pageTexts(first, QStringLiteral("txtRunning")), QStringList{QStringLiteral("27")})
        << "a total without a distinct key counts every printed row";
    EXPECT_EQ(pageTexts(first, QStringLiteral("txtPage")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(pageTexts(first, QStringLiteral("txtPages")), QStringList{QStringLiteral("2")});

    // Sections follow one another from the top margin down.
    const QList<const DrawOp*> keys = first.findAll(QStringLiteral("txtKey"));
    EXPECT_EQ(first.find(QStringLiteral("lblTitle"))->rect.top(), 720);
    EXPECT_EQ(first.find(QStringLiteral("txtKind"))->rect.top(), 720 + 400);
    EXPECT_EQ(keys.at(0)->rect.top(), 720 + 400 + 300);
    EXPECT_EQ(keys.at(1)->rect.top(), 720 + 400 + 600);
    EXPECT_EQ(keys.at(0)->rect.left(), 720);
    EXPECT_EQ(first.find(QStringLiteral("lineUnder"))->line, QLine(720, 1420 + 300, 11520, 1420 + 300));
    EXPECT_EQ(first.find(QStringLiteral("txtPage"))->rect.top(), 15840 - 720 - 300) << "footer at the page bottom";

    const Page& second = doc.page(1);
    EXPECT_EQ(second.text(QStringLiteral("txtTotal")), QStringLiteral("117"));
    EXPECT_EQ(pageTexts(second, QStringLiteral("txtKind")), QStringList{QStringLiteral("B")});
    EXPECT_EQ(second.text(QStringLiteral("rtfNote")), QStringLiteral("one\ntwo\nthree\nfour"));
    const DrawOp* note = second.find(QStringLiteral("rtfNote"));
    const int noteHeight = MeasureRtfHeight(note->text, 2000, FontFamilies::twipFont(QStringLiteral("Arial"), 10));
    EXPECT_GT(noteHeight, 300);
    EXPECT_EQ(note->rect.height(), noteHeight) << "the note takes the height it needs";
    EXPECT_EQ(second.find(QStringLiteral("lblEnd"))->rect.top(), note->rect.top() + noteHeight)
        << "the grown note pushes the group footer down";
    EXPECT_EQ(pageTexts(second, QStringLiteral("txtRunning")), QStringList{QStringLiteral("127")});
    EXPECT_EQ(second.text(QStringLiteral("txtPage")), QStringLiteral("2"));
    EXPECT_EQ(second.text(QStringLiteral("txtPages")), QStringLiteral("2"));

    EXPECT_EQ(report.pageNumbersSeenInFormat, (QStringList{"1", "2"}))
        << "a running page count is filled before the section's Format handler runs";

    const QList<TocEntry> expectedToc{{"1", 0, 1420}, {"3", 0, 2020}, {"4", 1, 1420}};
    EXPECT_EQ(QList<TocEntry>(doc.tableOfContents().begin(), doc.tableOfContents().end()), expectedToc);

    EXPECT_EQ(report.events,
              (QStringList{"DataInitialize", "ReportStart", "PageStart 1", "FetchData", "KindHeader Format",
                           "FetchData", "FetchData", "FetchData", "KindFooter BeforePrint 27", "KindHeader Format",
                           "PageStart 2", "FetchData eof", "KindFooter BeforePrint 127", "ReportEnd pages=2"}));
}

// A contents entry names a value of a record, which a database from elsewhere may hold at any
// length: the entry keeps its start, as long as the widest value the program keeps, so that the
// document is saved and opened again as any other.
TEST(ReportEngine, AContentsEntryLongerThanAnyValueKeptIsNamedByItsStart)
{
    class LongEntryLayout : public TestLayout
    {
    public:
        using TestLayout::TestLayout;

    protected:
        void reportEnd() override { addTocEntry(QStringLiteral("PKG-") + QString(100000, u'9')); }
    };
    LongEntryLayout report({{"A", 1, 1, ""}});
    const Document& doc = report.run();
    ASSERT_FALSE(doc.tableOfContents().isEmpty());
    const QString entry = doc.tableOfContents().at(doc.tableOfContents().size() - 1).text;
    EXPECT_EQ(entry, (QStringLiteral("PKG-") + QString(100000, u'9')).left(kMostTitleCharacters));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long-entry.rdf"));
    ReportDocumentFile::save(doc, file);
    EXPECT_EQ(ReportDocumentFile::open(file).tableOfContents(), doc.tableOfContents());
}

TEST(ReportEngine, LongRichTextContinuesOnFollowingPages)
{
    TestLayout report({{"A", 1, 1, longNote(150)}});
    const Document& doc = report.run();
    ASSERT_GE(doc.pageCount(), 3);
    int shown = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Page& page = doc.page(i);
        const QList<const DrawOp*> slices = page.findAll(QStringLiteral("rtfNote"));
        if (i < doc.pageCount() - 1)
            ASSERT_EQ(slices.size(), 1) << "page " << i + 1;
        for (const DrawOp* slice : slices) {
            EXPECT_EQ(slice->sliceTop, shown) << "each page continues where the last stopped";
            EXPECT_LE(slice->rect.bottom(), page.height - 720 - 300) << "above the page footer";
            shown += slice->rect.height();
        }
        EXPECT_EQ(page.text(QStringLiteral("txtPage")), QString::number(i + 1));
        EXPECT_EQ(page.text(QStringLiteral("txtPages")), QString::number(doc.pageCount()));
    }
    const Page first = doc.page(0);   // the operations found live with the page
    const DrawOp* any = first.find(QStringLiteral("rtfNote"));
    EXPECT_EQ(shown, MeasureRtfHeight(any->text, 2000, FontFamilies::twipFont(QStringLiteral("Arial"), 10)));
    EXPECT_EQ(first.findAll(QStringLiteral("txtKey")).size(), 1) << "other controls print with the first part";
    const Page second = doc.page(1);
    EXPECT_TRUE(second.findAll(QStringLiteral("txtKey")).isEmpty());
}

// A layout built in code: a growing text box wraps its text and pushes the section, a fixed
// one keeps its height, and the measurement of a rich-text box is the one it prints with.
TEST(ReportEngine, GrowingTextBoxWrapsAndPushesTheSection)
{
    Report report;
    report.margins() = Margins{720, 720, 720, 720};
    Section& detail = report.addSection(Section::Kind::Detail, QStringLiteral("Detail"));
    detail.setHeight(400);
    ReportControl& grows = detail.addControl(ReportControl::Kind::TextBox, QStringLiteral("txtGrows"));
    grows.setRect(QRect(0, 100, 1500, 270));
    grows.setCanGrow(true);
    grows.setText(QStringLiteral("a description long enough to wrap over several lines of its box"));
    ReportControl& fixed = detail.addControl(ReportControl::Kind::TextBox, QStringLiteral("txtFixed"));
    fixed.setRect(QRect(2000, 100, 1500, 270));
    fixed.setText(grows.text());
    Section& footer = report.addSection(Section::Kind::ReportFooter, QStringLiteral("ReportFooter"));
    footer.setHeight(300);
    footer.addControl(ReportControl::Kind::Label, QStringLiteral("lblEnd")).setRect(QRect(0, 0, 1000, 300));

    const Page& page = report.run().page(0);
    const DrawOp* grown = page.find(QStringLiteral("txtGrows"));
    EXPECT_GT(grown->rect.height(), 3 * 270 / 2) << "several lines";
    EXPECT_EQ(page.find(QStringLiteral("txtFixed"))->rect.height(), 270);
    EXPECT_EQ(page.find(QStringLiteral("lblEnd"))->rect.top(), 720 + 400 + grown->rect.height() - 270)
        << "the section grows by what the box grew, keeping the space below it";
}

TEST(ReportEngine, NoDataAndCancel)
{
    TestLayout empty({});
    const Document& doc = empty.run();
    EXPECT_EQ(empty.events,
              (QStringList{"DataInitialize", "ReportStart", "PageStart 1", "FetchData eof", "NoData", "ReportEnd pages=1"}));
    ASSERT_EQ(doc.pageCount(), 1);
    const Page page = doc.page(0);
    EXPECT_TRUE(page.findAll(QStringLiteral("txtKey")).isEmpty());
    EXPECT_EQ(doc.page(0).text(QStringLiteral("txtTotal")), QStringLiteral("0"));

    TestLayout cancelled({{"A", 1, 1, ""}});
    cancelled.cancelAtStart = true;
    EXPECT_EQ(cancelled.run().pageCount(), 0);
    EXPECT_EQ(cancelled.events, QStringList{QStringLiteral("DataInitialize")});
}

TEST(ReportEngine, MissingNamesFailLoudly)
{
    TestLayout report({});
    auto expectError = [](auto&& call, const QString& name) {
        try {
            call();
            ADD_FAILURE() << "no error for " << name.toStdString();
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), VsErrorNumber::SubscriptOutOfRange);
            EXPECT_TRUE(error.description().contains(name)) << error.description().toStdString();
        }
    };
    expectError([&] { report.control(QStringLiteral("txtMissing")); }, QStringLiteral("txtMissing"));
    expectError([&] { report.section(QStringLiteral("Detail")).control(QStringLiteral("lblTitle")); },
                QStringLiteral("lblTitle"));
    expectError([&] { report.section(QStringLiteral("NoSuchSection")); }, QStringLiteral("NoSuchSection"));
    expectError([&] { report.field(QStringLiteral("PageNum")); }, QStringLiteral("PageNum"));
    EXPECT_EQ(&report.control(QStringLiteral("TXTKEY")), &report.control(QStringLiteral("txtKey")))
        << "names are found without regard to case";
}

TEST(ReportEngine, LayoutDefinitionErrorsNameTheFault)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{ not json", "not a layout definition"},
        {R"({"sections": [{"name": "X", "kind": "sideways"}]})", "unknown section kind \"sideways\""},
        {R"({"sections": [{"name": "G", "kind": "groupHeader"}]})", "names no group field"},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "label", "name": "a", "rect": [1, 2]}]}]})",
         "a rect needs 4 numbers"},
        {R"({"paper": "A4"})", "unknown paper \"A4\""},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "label", "name": "a", "rect": [2147483600, 0, 100, 100]}]}]})",
         "a rect is not a length a page can hold"},
        {R"({"margins": [720, 720, 1e300, 720]})", "margins is not a length a page can hold"},
        {R"({"printWidth": 10.5})", "printWidth is not a length a page can hold"},
        {R"({"sections": [{"name": "D", "kind": "detail", "height": -99999}]})", "D height is not a length"},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "label", "name": "a", "rect": [0, 0, 1, 1], "font": {"size": 1e300}}]}]})",
         "the font size of a is not one a font can have"},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "label", "name": "a", "rect": [0, 0, 1, 1], "font": {"size": 0}}]}]})",
         "the font size of a"},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "image", "name": "a", "rect": [0, 0, 1, 1], "resource": "/dev/zero"}]}]})",
         "must be named by a resource name, not \"/dev/zero\""},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "image", "name": "a", "rect": [0, 0, 1, 1], "resource": "../x.png"}]}]})",
         "must be named by a resource name"},
        {R"({"sections": [{"name": "D", "kind": "detail", "controls": [{"type": "image", "name": "a", "rect": [0, 0, 1, 1], "resource": "missing.png"}]}]})",
         "(missing.png) is not one of the program's pictures"},
    };
    {
        Report report;
        try {
            LayoutLoader::loadFile(report, QStringLiteral("/nonexistent/layout.json"));
            ADD_FAILURE() << "loaded a missing layout file";
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), VsErrorNumber::FileNotFound);
            EXPECT_TRUE(error.description().contains(QStringLiteral("/nonexistent/layout.json")));
        }
    }
    for (const auto& [json, message] : cases) {
        Report report;
        try {
            LayoutLoader::load(report, json, QStringLiteral("broken"));
            ADD_FAILURE() << "accepted: " << json;
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().startsWith(QStringLiteral("Report layout broken: ")));
            EXPECT_TRUE(error.description().contains(QLatin1String(message))) << error.description().toStdString();
        }
    }
}

// A layout whose controls ask for more fonts than a page may is refused naming the ceiling; one
// at the ceiling loads.
TEST(ReportEngine, ALayoutOfMoreFontsThanAPageMayAskForIsRefused)
{
    const auto layoutOf = [](int fonts) {
        QStringList controls;
        for (int c = 0; c < fonts; ++c)
            controls.append(QStringLiteral(R"({"type": "label", "name": "lbl%1", "rect": [0, 0, 1440, 200], "font": {"size": %2}})")
                                .arg(c)
                                .arg(6 + c * 0.25));
        return QStringLiteral(R"({"sections": [{"name": "D", "kind": "detail", "controls": [%1]}]})")
            .arg(controls.join(u','))
            .toUtf8();
    };
    Report atTheCeiling;
    EXPECT_NO_THROW(LayoutLoader::load(atTheCeiling, layoutOf(64), QStringLiteral("fonts")));
    Report beyond;
    try {
        LayoutLoader::load(beyond, layoutOf(65), QStringLiteral("fonts"));
        ADD_FAILURE() << "loaded a layout of 65 fonts";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("Report layout fonts: its controls ask for more fonts than the 64 that one page may ask for"));
    }
}

// The protocol of the manifest form engines: a page is one group of the "PageNum" field;
// the engine counts its rows, skips the row that does not fit, raises PageNum and delivers
// the same record again; the first-page and continuation sections are shown by page number;
// blank rows fill the last page.
class PagedLayout : public Report
{
public:
    static constexpr int kRowsPerPage = 3;

    explicit PagedLayout(int records) : m_records(records)
    {
        LayoutLoader::load(*this, R"({
          "title": "Paged", "paper": "legal", "orientation": "landscape", "margins": [720, 432, 720, 432],
          "sections": [
            { "name": "PageNumHeader", "kind": "groupHeader", "groupField": "PageNum", "height": 500, "controls": [
              { "type": "label", "name": "lblContinued", "rect": [0, 0, 3000, 300], "text": "continued" } ] },
            { "name": "KeyHeader", "kind": "groupHeader", "groupField": "datKey", "height": 1000, "controls": [
              { "type": "label", "name": "lblFirst", "rect": [0, 0, 3000, 300], "text": "first page" },
              { "type": "checkBox", "name": "chkFirst", "rect": [3000, 0, 300, 300], "text": "YES", "checked": true } ] },
            { "name": "Detail", "kind": "detail", "height": 540, "controls": [
              { "type": "textBox", "name": "txtRow", "rect": [0, 0, 3000, 300], "dataField": "Row" } ] },
            { "name": "KeyFooter", "kind": "groupFooter", "height": 200, "newPageAfter": true },
            { "name": "PageNumFooter", "kind": "groupFooter", "height": 400, "newPageAfter": true, "controls": [
              { "type": "label", "name": "lblFooter", "rect": [0, 0, 3000, 300], "text": "first footer" } ] } ] })",
                               QStringLiteral("paged"));
        section(QStringLiteral("PageNumHeader")).onFormat([this] { showFrom(QStringLiteral("PageNumHeader"), false); });
        section(QStringLiteral("KeyHeader")).onFormat([this] { showFrom(QStringLiteral("KeyHeader"), true); });
        section(QStringLiteral("KeyFooter")).onFormat([this] { showFrom(QStringLiteral("KeyFooter"), false); });
        section(QStringLiteral("PageNumFooter")).onFormat([this] { showFrom(QStringLiteral("PageNumFooter"), true); });
        section(QStringLiteral("Detail")).onFormat([this] { detailFormat(); });
    }

protected:
    void dataInitialize() override
    {
        addField(QStringLiteral("PageNum"), 1);
        addField(QStringLiteral("datKey"), 7);
        addField(QStringLiteral("Row"));
    }

    void fetchData(bool& eof) override
    {
        eof = false;
        if (m_newPagePending) {
            field(QStringLiteral("PageNum")).value = field(QStringLiteral("PageNum")).value.longValue() + 1;
            m_newPagePending = false;
        } else if (m_done) {
            eof = true;
        } else if (++m_record <= m_records) {
            field(QStringLiteral("Row")).value = QStringLiteral("record %1").arg(m_record);
        } else {
            m_done = true;
            field(QStringLiteral("Row")).value = QString();
        }
    }

private:
    void showFrom(const QString& name, bool firstPage)
    {
        section(name).setVisible((pageNumber() == 1) == firstPage);
    }

    void detailFormat()
    {
        const bool fits = ++m_rowsOnPage <= kRowsPerPage;
        if (m_done) {
            setLayoutAction(fits ? LayoutAction::PrintAndStay : LayoutAction::SkipAndFetch);
            return;
        }
        if (!fits) {
            m_rowsOnPage = 0;
            m_newPagePending = true;
            setLayoutAction(LayoutAction::SkipAndFetch);
        }
    }

    int m_records;
    int m_record = 0;
    int m_rowsOnPage = 0;
    bool m_newPagePending = false;
    bool m_done = false;
};

TEST(ReportEngine, PageGroupProtocolOfTheFormEngines)
{
    PagedLayout report(7);
    const Document& doc = report.run();
    ASSERT_EQ(doc.pageCount(), 3);
    const QStringList expectedRows[] = {{"record 1", "record 2", "record 3"},
                                        {"record 4", "record 5", "record 6"},
                                        {"record 7", "", ""}};
    for (int i = 0; i < 3; ++i) {
        const Page& page = doc.page(i);
        EXPECT_EQ(page.width, 20160) << "legal landscape";
        EXPECT_EQ(page.height, 12240);
        EXPECT_EQ(pageTexts(page, QStringLiteral("txtRow")), expectedRows[i]) << "page " << i + 1;
        EXPECT_EQ(page.find(QStringLiteral("lblFirst")) != nullptr, i == 0);
        EXPECT_EQ(page.find(QStringLiteral("lblFooter")) != nullptr, i == 0);
        EXPECT_EQ(page.find(QStringLiteral("lblContinued")) != nullptr, i > 0);
    }
    const Page first = doc.page(0);   // the operations found live with the page
    const DrawOp* check = first.find(QStringLiteral("chkFirst"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->kind, DrawOp::Kind::CheckBox);
    EXPECT_TRUE(check->checked);
    const Page second = doc.page(1);
    EXPECT_EQ(second.find(QStringLiteral("txtRow"))->rect.top(), 432 + 500);
}

// A first-page header whose BeforePrint formats the total of every record: it prints
// before the records, so only the run's end knows the value it formats.
class HeaderTotalLayout : public Report
{
public:
    explicit HeaderTotalLayout(QList<double> amounts) : m_amounts(std::move(amounts))
    {
        LayoutLoader::load(*this, R"({ "sections": [
            { "name": "TotalsHeader", "kind": "groupHeader", "groupField": "Group", "height": 300, "controls": [
              { "type": "textBox", "name": "txtSum", "rect": [0, 0, 2000, 300], "dataField": "Amount", "format": "0.00",
                "summary": { "type": "grandTotal", "running": false } } ] },
            { "name": "Detail", "kind": "detail", "height": 300, "controls": [
              { "type": "textBox", "name": "txtAmount", "rect": [0, 0, 2000, 300], "dataField": "Amount" } ] },
            { "name": "TotalsFooter", "kind": "groupFooter", "height": 0 } ] })",
                               QStringLiteral("header total"));
        section(QStringLiteral("TotalsHeader")).onBeforePrint([this] {
            ReportControl& sum = control(QStringLiteral("txtSum"));
            const bool none = sum.text().toDouble() == 0;
            sum.setText(none ? QStringLiteral("NP") : sum.text() + QStringLiteral(" kg"));
            sum.setAlignment(none ? TextAlign::Right : TextAlign::Left);
            FontSpec font = sum.font();
            font.pointSize = none ? 8 : 6;
            sum.setFont(font);
        });
    }

protected:
    void dataInitialize() override
    {
        addField(QStringLiteral("Group"), 1);
        addField(QStringLiteral("Amount"));
    }
    void fetchData(bool& eof) override
    {
        eof = ++m_index >= m_amounts.size();
        if (!eof)
            field(QStringLiteral("Amount")).value = m_amounts.at(m_index);
    }

private:
    QList<double> m_amounts;
    qsizetype m_index = -1;
};

TEST(ReportEngine, BeforePrintFormatsFinalTotals)
{
    struct Case {
        QList<double> amounts;
        QString text;
        TextAlign align;
        double points;
    };
    const QList<Case> cases{{{2, 3.5}, "5.50 kg", TextAlign::Left, 6}, {{0, 0}, "NP", TextAlign::Right, 8}};
    for (const Case& c : cases) {
        HeaderTotalLayout report(c.amounts);
        const Page page = report.run().page(0);
        const DrawOp* sum = page.find(QStringLiteral("txtSum"));
        ASSERT_NE(sum, nullptr);
        EXPECT_EQ(sum->text, c.text);
        EXPECT_EQ(sum->align, c.align) << c.text.toStdString();
        EXPECT_EQ(sum->font.pointSize, c.points) << c.text.toStdString();
    }
}

// A subreport lists the lines of each parent record; a record without lines unloads its
// subreport, which then prints nothing.
class LinesSubreport : public Report
{
public:
    explicit LinesSubreport(int lines) : m_lines(lines)
    {
        LayoutLoader::load(*this, R"({ "sections": [
            { "name": "LinesHeader", "kind": "groupHeader", "groupField": "Parent", "height": 250, "controls": [
              { "type": "label", "name": "lblLines", "rect": [0, 0, 2000, 250], "text": "Lines" } ] },
            { "name": "Detail", "kind": "detail", "height": 250, "controls": [
              { "type": "textBox", "name": "txtLine", "rect": [100, 0, 2000, 250], "dataField": "Line" } ] },
            { "name": "LinesFooter", "kind": "groupFooter", "height": 0 } ] })",
                               QStringLiteral("lines"));
    }

protected:
    void dataInitialize() override
    {
        if (m_lines == 0) {
            cancel();
            return;
        }
        addField(QStringLiteral("Parent"), 1);
        addField(QStringLiteral("Line"));
    }
    void fetchData(bool& eof) override
    {
        eof = ++m_line > m_lines;
        field(QStringLiteral("Line")).value = QStringLiteral("line %1").arg(m_line);
    }

private:
    int m_lines;
    int m_line = 0;
};

class ParentReport : public Report
{
public:
    explicit ParentReport(QList<int> linesPerRecord) : m_lines(std::move(linesPerRecord))
    {
        LayoutLoader::load(*this, R"({ "margins": [720, 720, 720, 720], "sections": [
            { "name": "PageHeader", "kind": "pageHeader", "height": 300, "controls": [
              { "type": "label", "name": "lblHeader", "rect": [0, 0, 3000, 300], "text": "Parent" } ] },
            { "name": "Detail", "kind": "detail", "height": 900, "controls": [
              { "type": "textBox", "name": "txtRecord", "rect": [0, 0, 3000, 300], "dataField": "Record" },
              { "type": "subReport", "name": "srptLines", "rect": [500, 300, 5000, 270] },
              { "type": "label", "name": "lblBelow", "rect": [0, 700, 3000, 200], "text": "below" } ] },
            { "name": "PageFooter", "kind": "pageFooter", "height": 300, "controls": [
              { "type": "textBox", "name": "txtPage", "rect": [0, 0, 1000, 300], "summary": { "type": "pageCount", "running": true } } ] } ] })",
                               QStringLiteral("parent"));
        section(QStringLiteral("Detail")).onFormat([this] {
            control(QStringLiteral("srptLines")).setSubreport(std::make_unique<LinesSubreport>(m_lines.at(m_record - 1)));
        });
    }

protected:
    void dataInitialize() override { addField(QStringLiteral("Record")); }
    void fetchData(bool& eof) override
    {
        eof = ++m_record > m_lines.size();
        field(QStringLiteral("Record")).value = QStringLiteral("record %1").arg(m_record);
    }

private:
    QList<int> m_lines;
    int m_record = 0;
};

TEST(ReportEngine, SubreportsFlowInTheirSectionAndOverPageEnds)
{
    ParentReport report({2, 0, 80});
    const Document& doc = report.run();
    ASSERT_GE(doc.pageCount(), 2);
    const Page& first = doc.page(0);
    const int top = 720 + 300;
    EXPECT_EQ(pageTexts(first, QStringLiteral("txtRecord")).mid(0, 3), (QStringList{"record 1", "record 2", "record 3"}));
    const QList<const DrawOp*> lines = first.findAll(QStringLiteral("txtLine"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(first.find(QStringLiteral("lblLines"))->rect.topLeft(), QPoint(720 + 500, top + 300));
    EXPECT_EQ(lines.at(0)->rect.topLeft(), QPoint(720 + 500 + 100, top + 300 + 250));
    EXPECT_EQ(lines.at(1)->text, QStringLiteral("line 2"));
    // Record 1: header and two lines end at top + 300 + 750; the 130 twips the layout leaves
    // under the subreport come before record 2.
    const int secondTop = top + 300 + 750 + (900 - 570);
    EXPECT_EQ(first.findAll(QStringLiteral("txtRecord")).at(1)->rect.top(), secondTop);
    EXPECT_EQ(first.findAll(QStringLiteral("lblBelow")).at(0)->rect.top(), top + 700)
        << "the section's own controls print where the layout puts them";
    // Record 2 has no lines: its subreport prints nothing and keeps its design height.
    EXPECT_EQ(first.findAll(QStringLiteral("txtRecord")).at(2)->rect.top(), secondTop + 900);

    // Record 3's eighty lines continue over the page end under the parent's page header.
    QStringList all;
    for (const Page& page : doc.pages()) {
        all += pageTexts(page, QStringLiteral("txtLine"));
        EXPECT_EQ(page.findAll(QStringLiteral("lblHeader")).size(), 1);
        for (const DrawOp* line : page.findAll(QStringLiteral("txtLine")))
            EXPECT_LE(line->rect.bottom(), page.height - 720 - 300);
    }
    EXPECT_EQ(all.size(), 82);
    EXPECT_EQ(all.last(), QStringLiteral("line 80"));
    EXPECT_EQ(doc.page(1).text(QStringLiteral("txtPage")), QStringLiteral("2"));
    const Page second = doc.page(1);
    EXPECT_EQ(second.find(QStringLiteral("txtLine"))->rect.top(), top);
}

}
