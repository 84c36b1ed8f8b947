#include "controls/windows/ReportPageView.h"
#include "controls/windows/ReportViewer.h"
#include "controls/windows/frmPreview.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/text/TextCeiling.h"
#include "platform/ui/ScriptedUi.h"

#include "support/CraftedPictures.h"
#include "support/CraftedReportDocument.h"

#include <QAction>
#include <QComboBox>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A report of `records` rows, three to a letter page.
class PreviewRowsReport : public Report
{
public:
    explicit PreviewRowsReport(int records, std::function<void()> onRow = {}) : m_records(records), m_onRow(std::move(onRow))
    {
        LayoutLoader::load(*this, R"({
          "title": "Rows", "margins": [720, 720, 720, 720],
          "sections": [
            { "name": "Detail", "kind": "detail", "height": 4000, "controls": [
              { "type": "textBox", "name": "txtRow", "rect": [0, 0, 4000, 300], "dataField": "Row" } ] } ] })",
                               QStringLiteral("rows"));
        section(QStringLiteral("Detail")).onFormat([this] {
            addTocEntry(QStringLiteral("row %1").arg(m_record));
            if (m_onRow)
                m_onRow();
        });
    }

protected:
    void dataInitialize() override { addField(QStringLiteral("Row")); }
    void fetchData(bool& eof) override
    {
        eof = ++m_record > m_records;
        field(QStringLiteral("Row")).value = QStringLiteral("row %1").arg(m_record);
    }

private:
    int m_records;
    int m_record = 0;
    std::function<void()> m_onRow;
};

class PreviewTest : public ::testing::Test
{
protected:
    void trigger(frmPreview& window, const char* action)
    {
        QAction* found = window.findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }

    // Opens each file of the folder named in a window that shows a report: Open refuses each
    // with the engine's error, whose message ends as given.
    void expectOpenRefuses(const QString& folder, const QList<std::pair<const char*, QString>>& cases)
    {
        frmPreview window;
        window.RunReport(std::make_unique<PreviewRowsReport>(2));
        for (const auto& [file, message] : cases) {
            scripted.answer(QDir(folder).filePath(QLatin1String(file)).toUtf8().constData());
            trigger(window, "miFOpen");
            ASSERT_FALSE(scripted.messages().isEmpty());
            EXPECT_TRUE(scripted.messages().last().startsWith(QStringLiteral("321 - The file ")));
            EXPECT_TRUE(scripted.messages().last().endsWith(message)) << scripted.messages().last().toStdString();
        }
        EXPECT_EQ(scripted.messages().size(), cases.size());
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
};

TEST_F(PreviewTest, RunReportShowsPagesWithNavigation)
{
    auto* window = new frmPreview;
    window->RunReport(std::make_unique<PreviewRowsReport>(7));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Report Preview"));
    ReportViewer& viewer = window->arv();
    ASSERT_NE(viewer.reportSource(), nullptr);
    EXPECT_EQ(viewer.shownDocument().pageCount(), 3);
    auto* pageBox = viewer.findChild<QSpinBox*>(QStringLiteral("spnPage"));
    auto* count = viewer.findChild<QLabel*>(QStringLiteral("lblPageCount"));
    EXPECT_EQ(pageBox->value(), 1);
    EXPECT_EQ(count->text(), QStringLiteral("of 3"));
    viewer.findChild<QToolButton*>(QStringLiteral("cmdNextPage"))->click();
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.findChild<QToolButton*>(QStringLiteral("cmdLastPage"))->click();
    EXPECT_EQ(viewer.currentPage(), 2);
    EXPECT_FALSE(viewer.findChild<QToolButton*>(QStringLiteral("cmdNextPage"))->isEnabled());
    pageBox->setValue(2);
    EXPECT_EQ(viewer.currentPage(), 1);
    viewer.findChild<QToolButton*>(QStringLiteral("cmdFirstPage"))->click();
    EXPECT_EQ(viewer.currentPage(), 0);
    window->show();
    window->resize(1, 1);   // a tiny or minimised window does not fail
    window->showMinimized();
    window->close();
}

TEST_F(PreviewTest, AReportRunBeforeTheWindowShowsIsFittedToThePageWidth)
{
    frmPreview window;
    window.RunReport(std::make_unique<PreviewRowsReport>(2));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* scroll = window.arv().findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    const double pageWidth = window.arv().zoom() * window.logicalDpiX() * 12240 / 1440;   // letter, portrait
    EXPECT_GT(pageWidth, 0.8 * scroll->width());
    EXPECT_LE(pageWidth, scroll->width());
}

TEST_F(PreviewTest, CancelledFileDialogsChangeNothing)
{
    frmPreview window;
    window.RunReport(std::make_unique<PreviewRowsReport>(2));
    for (const char* action : {"miFOpen", "miFSave", "miFPDFExport", "miFRTFExport"})
        trigger(window, action);
    EXPECT_EQ(scripted.shown().size(), 4);
    EXPECT_TRUE(scripted.messages().isEmpty());
    EXPECT_TRUE(files().isEmpty());
    EXPECT_NE(window.arv().reportSource(), nullptr);
    EXPECT_EQ(window.arv().shownDocument().pageCount(), 1);
}

TEST_F(PreviewTest, SaveOpenAndExportThePagesShown)
{
    frmPreview window;
    window.RunReport(std::make_unique<PreviewRowsReport>(4));
    const Document produced = window.arv().shownDocument();
    scripted.answer(path("report.rdf").toUtf8().constData())
        .answer(path("report.pdf").toUtf8().constData())
        .answer(path("report.rtf").toUtf8().constData());
    trigger(window, "miFSave");
    trigger(window, "miFPDFExport");
    trigger(window, "miFRTFExport");
    EXPECT_EQ(files(), (QStringList{"report.pdf", "report.rdf", "report.rtf"}));
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('\n').toStdString();
    EXPECT_EQ(ReportDocumentFile::open(path("report.rdf")), produced);
    QFile pdf(path("report.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(scripted.shown().at(0).kind, ScriptedUi::Kind::SaveFile);

    // Opening a document replaces what is shown and detaches the report; saving then writes
    // the opened pages.
    frmPreview other;
    scripted.answer(path("report.rdf").toUtf8().constData()).answer(path("again.rdf").toUtf8().constData());
    other.RunReport(std::make_unique<PreviewRowsReport>(1));
    trigger(other, "miFOpen");
    EXPECT_EQ(other.arv().reportSource(), nullptr);
    EXPECT_EQ(other.arv().shownDocument(), produced);
    trigger(other, "miFSave");
    EXPECT_EQ(ReportDocumentFile::open(path("again.rdf")), produced);
}

TEST_F(PreviewTest, InsertedPagesAreWhatIsSaved)
{
    PreviewRowsReport first(2);
    PreviewRowsReport second(5);
    frmPreview window;
    for (Report* report : {static_cast<Report*>(&first), static_cast<Report*>(&second)}) {
        const Document& pages = report->run();
        for (int i = 0; i < pages.pageCount(); ++i)
            window.arv().pages().insertPage(window.arv().pages().pageCount(), pages.page(i));
    }
    window.arv().refresh();
    EXPECT_EQ(window.arv().shownDocument().pageCount(), 3);
    scripted.answer(path("joined.rdf").toUtf8().constData());
    trigger(window, "miFSave");
    const Document saved = ReportDocumentFile::open(path("joined.rdf"));
    ASSERT_EQ(saved.pageCount(), 3);
    EXPECT_EQ(saved.page(2).text(QStringLiteral("txtRow")), QStringLiteral("row 4"));
}

TEST_F(PreviewTest, RejectedDocumentReachesTheUserAsTheEnginesError)
{
    QFile foreign(path("notes.rdf"));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("plain text, not a report document");
    foreign.close();
    frmPreview window;
    window.RunReport(std::make_unique<PreviewRowsReport>(2));
    scripted.answer(path("notes.rdf").toUtf8().constData());
    trigger(window, "miFOpen");
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages().at(0).startsWith(QStringLiteral("321 - The file ")));
    EXPECT_TRUE(scripted.messages().at(0).endsWith(QStringLiteral("is not a report document.")));
}

// Documents that claim more than any report produces, each one count past its ceiling: Open
// refuses each before holding it and says which count was passed.
// Documents beyond the ceilings, which the program no longer saves, as the fuzzing regressions
// keep them.
TEST_F(PreviewTest, DocumentBeyondAnyReportIsRefusedNamingTheCountPassed)
{
    expectOpenRefuses(QStringLiteral(VS_RDF_REGRESSIONS_DIR), {
        {"1000001-empty-pages.rdf", QStringLiteral("claims 1000001 pages; no report has more than 80000.")},
        {"10001-rectangles-on-one-page.rdf", QStringLiteral("claims 10001 drawing operations on page 1; no report has more than 10000.")},
        {"1000001-contents-entries.rdf", QStringLiteral("claims 1000001 table of contents entries; no report has more than 100000.")},
    });
}

// Documents of a few kilobytes whose text expands to millions of characters (a cell of them at a
// tenth of a point, a page of a hundred such cells, a note of words at half a point), as the
// fuzzing regressions keep them: Open refuses each as it reads the text, naming the ceiling.
TEST_F(PreviewTest, DocumentOfMoreTextThanAPageLaysOutIsRefusedNamingTheCeiling)
{
    expectOpenRefuses(QStringLiteral(VS_RDF_LARGE_REGRESSIONS_DIR), {
        {"22-inch-cell-at-a-tenth-of-a-point-of-64M-characters.rdf",
         QStringLiteral("claims 134217867 bytes of content; a report document of 130585 bytes holds at most 62867808.")},
        {"rich-text-operation-of-8-MB-of-words-at-half-a-point.rdf",
         QStringLiteral("holds on page 1 more characters of rich text than the 1200000 that one text may be written in.")},
        {"127-page-size-cells-of-1M-characters-at-1-point.rdf",
         QStringLiteral("claims 266351169 bytes of content; a report document of 265725 bytes holds at most 75841248.")},
        {"3-page-size-cells-of-100000-characters-at-1-point.rdf",
         QStringLiteral("holds on page 1 more characters than the 200000 that one page may lay out.")},
    });
}

// Documents of a few kilobytes whose control names, font names, pictures, title or contents
// entries expand to far more than the program gives, as the fuzzing regressions keep them: Open refuses each before reading the
// name or picture, or the entries past the characters of the fullest contents, naming the ceiling.
TEST_F(PreviewTest, DocumentOfLongerNamesOrLargerPicturesThanTheProgramGivesIsRefusedNamingTheCeiling)
{
    const QString beyondName = QStringLiteral("holds on page 1 a control name of more characters than the 40 that a control's name may have.");
    expectOpenRefuses(QStringLiteral(VS_RDF_LARGE_REGRESSIONS_DIR), {
        {"control-name-of-16M-characters.rdf", beyondName},
        {"200-controls-named-in-100000-characters.rdf", beyondName},
        {"font-family-of-32M-characters.rdf",
         QStringLiteral("claims 67109001 bytes of content; a report document of 65340 bytes holds at most 56604288.")},
        {"1-picture-of-16M-bytes.rdf",
         QStringLiteral("holds on page 1 a picture of more bytes than the 1048576 that a picture may have.")},
        {"8-pictures-of-1M-bytes.rdf",
         QStringLiteral("holds on page 1 pictures of more bytes than the 4194304 that one page may hold.")},
        {"title-of-16M-characters.rdf", QStringLiteral("holds a title of more characters than the 255 that one may have.")},
        {"200-contents-entries-of-100000-characters.rdf",
         QStringLiteral("holds a table of contents entry of more characters than the 255 that one may have.")},
        {"240000-distinct-contents-entries-of-255-characters.rdf",
         QStringLiteral("claims 240000 table of contents entries; no report has more than 100000.")},
        {"31372-distinct-contents-entries-of-255-characters.rdf",
         QStringLiteral("holds table of contents entries of more characters than the 4000000 that a report's contents may have.")},
    });
}

// Documents of a few hundred bytes whose pictures decode far larger than they are, whose image
// data inflates far past what their rows take, or that draw more bytes of pictures than their file
// allows, as the fuzzing regressions keep them: Open refuses each before decoding any picture,
// naming the ceiling.
TEST_F(PreviewTest, DocumentOfPicturesBeyondWhatTheProgramPrintsIsRefusedNamingTheCeiling)
{
    const QString beyondRows =
        QStringLiteral("holds on page 1 a picture whose image data holds more than the 2 bytes that its rows of 1 x 1 pixels take.");
    expectOpenRefuses(QStringLiteral(VS_RDF_LARGE_REGRESSIONS_DIR), {
        {"gif-of-a-5700-pixel-screen-drawn-10-times.rdf",
         QStringLiteral("holds on page 1 a picture that is not a PNG picture that can be read.")},
        {"png-of-8000-by-4000-zero-pixels.rdf",
         QStringLiteral("holds on page 1 a picture of more pixels than the 4194304 that a picture may have.")},
        {"32-pages-of-4-pictures-of-1-MiB.rdf",
         QStringLiteral("claims 133985036 bytes of content; a report document of 152701 bytes holds at most 64990944.")},
        {"1-png-of-1-pixel-inflating-to-1024-MiB.rdf", beyondRows},
        {"4-pngs-of-1-pixel-inflating-to-1024-MiB.rdf", beyondRows},
        {"32-pngs-of-1-pixel-inflating-to-1024-MiB-4-a-page.rdf", beyondRows},
    });
}

// A seal that carries compressed texts of megabytes, on every page: Open shows it, drawn from its
// pixels alone, page after page, and both exports write it.
TEST_F(PreviewTest, APictureIsShownFromItsPixelsWhateverItsOtherChunks)
{
    QImage seal(64, 64, QImage::Format_RGB32);
    seal.fill(Qt::blue);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(seal.save(&png, "PNG"));
    constexpr qsizetype kAfterHeader = 8 + 12 + 13;
    const QByteArray withTexts =
        png.data().left(kAfterHeader) + CraftedPictures::compressedTextChunk().repeated(20) + png.data().mid(kAfterHeader);
    DrawOp picture = CraftedReportDocument::pictureOf(withTexts);
    picture.rect = QRect(1440, 1440, 2880, 2880);
    Document document;
    for (int p = 0; p < 3; ++p)
        document.addPage(Page{12240, 15840, {picture, picture}});
    QFile file(path("seal.rdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CraftedReportDocument::fileOf(document));
    file.close();

    frmPreview window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    scripted.answer(path("seal.rdf").toUtf8().constData())
        .answer(path("seal.pdf").toUtf8().constData())
        .answer(path("seal.rtf").toUtf8().constData());
    trigger(window, "miFOpen");
    auto* page = window.findChild<QWidget*>(QStringLiteral("pageView"));
    ASSERT_NE(page, nullptr);
    for (int p = 0; p < 3; ++p) {
        window.arv().setCurrentPage(p);
        window.arv().setZoom(1.0);
        const QImage shown = page->grab().toImage();
        // Two inches into the page: the middle of the picture, an inch square from one inch in.
        const int middle = qRound(2 * page->logicalDpiX() * shown.devicePixelRatio());
        EXPECT_EQ(shown.pixelColor(middle, middle), QColor(Qt::blue)) << "page " << p + 1;
    }
    trigger(window, "miFPDFExport");
    trigger(window, "miFRTFExport");
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join('\n').toStdString();
    QFile rtf(path("seal.rtf"));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf.readAll().count("\\pngblip"), 6);
    EXPECT_TRUE(QFile::exists(path("seal.pdf")));
}

// A document whose note, of no more rich text than a page may hold, lays out more characters than
// one text may: Open shows it, and its page shows blank with the refusal said once, however
// often the page is painted.
TEST_F(PreviewTest, APageWhoseNoteLaysOutMoreThanOneTextMayIsShownBlankAndSaidOnce)
{
    QFile file(path("note.rdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CraftedReportDocument::fileOf(
        CraftedReportDocument::letterPageOf({CraftedReportDocument::halfPointWordsNote(2 * TextCeiling::kMostCharactersInALayout)})));
    file.close();
    frmPreview window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    scripted.answer(path("note.rdf").toUtf8().constData());
    trigger(window, "miFOpen");
    EXPECT_TRUE(scripted.messages().isEmpty());
    auto* page = window.findChild<QWidget*>(QStringLiteral("pageView"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    page->repaint();
    page->repaint();
    QCoreApplication::processEvents();
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages().at(0).contains(QStringLiteral("more characters than the 150000 that one text may lay out")))
        << scripted.messages().at(0).toStdString();
}

// Documents of a few kilobytes of more pages than any report prints, or of texts each at a size of
// its own on a page or 64 a page, as the fuzzing regressions keep them: Open refuses each before
// holding its pages or drawing a text, naming the ceiling.
TEST_F(PreviewTest, DocumentOfMorePagesOrFontsThanTheProgramPrintsIsRefusedNamingTheCeiling)
{
    const QString beyondPage = QStringLiteral("holds on page 1 more fonts than the 64 that one page may ask for.");
    expectOpenRefuses(QStringLiteral(VS_RDF_LARGE_REGRESSIONS_DIR), {
        {"1000000-pages-of-one-small-text.rdf",
         QStringLiteral("claims 121000012 bytes of content; a report document of 410857 bytes holds at most 89773920.")},
        {"65-cells-each-at-its-own-size.rdf", beyondPage},
        {"10000-cells-each-at-its-own-size.rdf", beyondPage},
        {"129-cells-each-at-its-own-size-64-a-page.rdf",
         QStringLiteral("holds more fonts than the 128 that one document may ask for.")},
    });
}

// Documents at the ceilings of fonts: each page is shown at every zoom without a word; a note whose
// words ask for more fonts than a page may is shown blank, with the refusal said once.
TEST_F(PreviewTest, PagesUpToTheFontCeilingsAreShownAndANoteInMoreFontsIsRefusedOnce)
{
    frmPreview window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* zoom = window.findChild<QComboBox*>(QStringLiteral("cboZoom"));
    auto* page = window.findChild<QWidget*>(QStringLiteral("pageView"));
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(page, nullptr);
    const auto openAndShowEveryPage = [&](const char* file) {
        scripted.answer(QDir(QStringLiteral(VS_RDF_LARGE_REGRESSIONS_DIR)).filePath(QLatin1String(file)).toUtf8().constData());
        trigger(window, "miFOpen");
        for (int p = 0; p < window.arv().shownDocument().pageCount(); ++p) {
            window.arv().setCurrentPage(p);
            for (int choice = 0; choice < zoom->count(); ++choice) {
                zoom->setCurrentIndex(choice);
                page->repaint();
            }
        }
        QCoreApplication::processEvents();
    };
    openAndShowEveryPage("64-cells-each-at-its-own-size.rdf");
    openAndShowEveryPage("128-cells-each-at-its-own-size-64-a-page.rdf");
    EXPECT_EQ(window.arv().shownDocument().pageCount(), 2);
    EXPECT_TRUE(scripted.messages().isEmpty()) << scripted.messages().join(u'\n').toStdString();
    openAndShowEveryPage("rich-text-of-480-words-each-in-a-font-of-its-own.rdf");
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages().at(0).endsWith(
        QStringLiteral("The text has more fonts than the 64 that one page may ask for and cannot be laid out.")))
        << scripted.messages().at(0).toStdString();
}

// A document of 20,000 pages, each a text of its own with a contents entry: Open holds it, the
// last page is shown, and each entry chosen shows its page.
TEST_F(PreviewTest, ManyPagesAreShownAndTheirContentsLeadToThem)
{
    constexpr int kPages = 20000;
    // Each page also holds letters the file cannot pack, as a report's values are: a file may state
    // no more pages than its bytes hold.
    Document document = CraftedReportDocument::numberedPages(kPages);
    DrawOp values = CraftedReportDocument::textCell(QRect(1440, 2880, 9000, 200), 10, 0);
    quint32 seed = 1;
    for (int p = 0; p < kPages; ++p) {
        values.text.resize(0);
        for (int c = 0; c < 300; ++c) {
            seed = seed * 1103515245u + 12345u;
            values.text += QChar(u'a' + (seed >> 16) % 26);
        }
        document.editablePage(p).ops.append(values);
    }
    ReportDocumentFile::save(document, path("pages.rdf"));
    frmPreview window;
    window.show();
    scripted.answer(path("pages.rdf").toUtf8().constData());
    trigger(window, "miFOpen");
    ReportViewer& viewer = window.arv();
    ASSERT_EQ(viewer.shownDocument().pageCount(), kPages);
    viewer.findChild<QToolButton*>(QStringLiteral("cmdLastPage"))->click();
    EXPECT_EQ(viewer.currentPage(), kPages - 1);
    auto* list = window.findChild<QListView*>(QStringLiteral("lstContents"));
    auto* shown = window.findChild<ReportPageView*>(QStringLiteral("pageView"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->page()->text(QStringLiteral("txtPage")), QStringLiteral("Page 20000"));
    for (const int entry : {12345, 0, 7919}) {
        emit list->activated(list->model()->index(entry, 0));
        EXPECT_EQ(viewer.currentPage(), entry);
        EXPECT_EQ(shown->page()->text(QStringLiteral("txtPage")), QStringLiteral("Page %1").arg(entry + 1));
    }
    EXPECT_TRUE(scripted.messages().isEmpty());
}

// A document with as many contents entries as a document may hold: the list shows every entry
// at once, and the entry chosen shows its page.
TEST_F(PreviewTest, ContentsOfTheMostEntriesAreListedAndLeadToTheirPages)
{
    Document document;
    for (int p = 0; p < 3; ++p)
        document.addPage(Page{});
    for (int e = 1; e < ReportDocumentFile::kMostContentsEntries; ++e)
        document.addTocEntry(TocEntry{});
    document.addTocEntry(TocEntry{QStringLiteral("C-099999"), 2, 0});
    ReportDocumentFile::save(document, path("contents.rdf"));
    frmPreview window;
    window.show();
    scripted.answer(path("contents.rdf").toUtf8().constData());
    trigger(window, "miFOpen");
    auto* list = window.findChild<QListView*>(QStringLiteral("lstContents"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->model()->rowCount(), ReportDocumentFile::kMostContentsEntries);
    const QModelIndex last = list->model()->index(ReportDocumentFile::kMostContentsEntries - 1, 0);
    EXPECT_EQ(last.data().toString(), QStringLiteral("C-099999"));
    emit list->activated(last);
    EXPECT_EQ(window.arv().currentPage(), 2);
    EXPECT_TRUE(scripted.messages().isEmpty());
}

TEST_F(PreviewTest, ClosingTheWindowStopsItsReport)
{
    QPointer<frmPreview> window = new frmPreview;
    window->show();
    int rows = 0;
    window->RunReport(std::make_unique<PreviewRowsReport>(50, [&] {
        if (++rows == 4 && window)
            window->close();
    }));
    EXPECT_EQ(rows, 4) << "no row is formatted after the window closed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "the window is released when closed";
}

}
