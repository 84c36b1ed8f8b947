#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/DrawOpStream.h"
#include "platform/report/LayoutLoader.h"
#include "platform/report/PdfExport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/report/RtfExport.h"
#include "platform/report/ReportTypes.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/rtf/FontCeiling.h"
#include "platform/rtf/RtfReader.h"
#include "platform/text/TextCeiling.h"

#include "support/CraftedReportDocument.h"
#include "support/SampleReport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Writes the bytes as the folder's one report document file and returns its path.
QString writeDocumentFile(const QTemporaryDir& dir, const QByteArray& content)
{
    const QString path = dir.filePath(QStringLiteral("bad.rdf"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    return path;
}

TEST(DocumentExport, PdfReadsBackAsText)
{
    SampleReport report(longNote());
    const Document& doc = report.run();
    ASSERT_GE(doc.pageCount(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sample.pdf"));
    PdfExport::write(doc, pdf);
    expectPdfShowsSample(pdf, doc.pageCount());
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
    for (int i = 0; i < doc.pageCount(); ++i) {
        const QString firstLine = pages.at(i).section(QLatin1Char('\n'), 0, 0).trimmed();
        EXPECT_TRUE(firstLine.startsWith(QStringLiteral("Manifest {Total}"))) << "page header on page " << i + 1;
        EXPECT_TRUE(firstLine.endsWith(QString::number(i + 1))) << firstLine.toStdString();
    }
}

TEST(DocumentExport, FailedWriteLeavesNoFile)
{
    SampleReport report(QStringLiteral("short"));
    const Document& doc = report.run();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("missing/sub/out.pdf"));
    try {
        PdfExport::write(doc, target);
        FAIL() << "wrote into a folder that does not exist";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), 75);
        EXPECT_TRUE(error.description().contains(QStringLiteral("out.pdf")));
    }
    EXPECT_FALSE(QFile::exists(target));
}

TEST(DocumentExport, RtfKeepsTextPlacesAndEscapes)
{
    SampleReport report(longNote());
    const Document& doc = report.run();
    const QString rtf = RtfExport::toRtf(doc);
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\paperw20160\\paperh12240")));
    EXPECT_EQ(rtf.count(QStringLiteral("\\sectd")), doc.pageCount());
    EXPECT_TRUE(rtf.contains(QStringLiteral("Manifest \\{Total\\} \\\\ Check")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\posx720\\posy720"))) << "the title's frame sits at the margins";
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\pngblip")));
    QTextDocument back;
    RtfReader::read(rtf, back, QFont());
    const QString text = back.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Manifest {Total} \\ Check")));
    EXPECT_TRUE(text.contains(QStringLiteral("[X] YES")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.2346E+04")));
    EXPECT_TRUE(text.contains(QStringLiteral("Note line 1 {braced} caf\u00e9")));
    EXPECT_TRUE(text.contains(QStringLiteral("Note line 120 {braced} caf\u00e9")))
        << "every slice of the note is exported once";
    EXPECT_EQ(text.count(QStringLiteral("Note line 77 ")), 1);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample.rtf"));
    RtfExport::write(doc, file);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(bytes.contains("caf\\'e9"));
}

TEST(DocumentExport, EachPageShowsTheSliceOfItsOwnRichTextWhereNotesAndWidthsAlternate)
{
    const QString alpha = QStringLiteral("Alpha first words of the alpha note run on. Alpha later words.");
    const QString beta = QStringLiteral("Beta first words of the beta note run on. Beta later words.");
    const struct {
        QString text;
        int width;
    } pages[] = {{alpha, 9000}, {beta, 9000}, {alpha, 2000}, {alpha, 9000}, {beta, 2000}};
    Document doc;
    QStringList expected;
    for (const auto& shown : pages) {
        DrawOp op;
        op.kind = DrawOp::Kind::RichText;
        op.text = shown.text;
        op.rect = QRect(720, 720, shown.width, 300);   // one line of 10 points
        Page page;
        page.ops = {op};
        doc.addPage(page);
        expected << RichTextLayout(shown.text, shown.width, twipFontOf(op.font)).sliceText(0, op.rect.height()).trimmed();
    }
    ASSERT_NE(expected.at(0), expected.at(2)) << "the narrow cell breaks its first line earlier";

    const QStringList sections = RtfExport::toRtf(doc).split(QStringLiteral("\\sectd")).mid(1);
    ASSERT_EQ(sections.size(), doc.pageCount());
    for (int i = 0; i < doc.pageCount(); ++i) {
        QTextDocument back;
        RtfReader::read(QStringLiteral("{\\rtf1 ") + sections.at(i) + u'}', back, QFont());
        EXPECT_EQ(back.toPlainText().trimmed(), expected.at(i)) << "page " << i + 1;
    }
}

// A page whose cells show, and whose rich text lays out, more characters than a page may lay out
// is refused as it is drawn, before anything of it is; a page just below is drawn.
TEST(DocumentExport, APageOfMoreCharactersThanAPageLaysOutIsRefusedNamingTheCeiling)
{
    DrawOp cell;   // a letter page of 10-point text shows about 69,000 characters of it
    cell.rect = QRect(0, 0, 12240, 15840);
    cell.text = QStringLiteral("word ").repeated(TextCeiling::kMostCharactersInALayout / 5);
    DrawOp note = cell;
    note.kind = DrawOp::Kind::RichText;
    note.text = QStringLiteral("{\\rtf1 ") + cell.text + u'}';
    const struct {
        const char* page;
        QList<DrawOp> ops;
        bool drawn;
    } cases[] = {
        {"two cells", {cell, cell}, true},
        {"three cells", {cell, cell, cell}, false},
        {"a note", {note}, true},
        {"a note and a cell", {note, cell}, false},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        Document document;
        document.addPage(Page{12240, 15840, c.ops});
        const QString file = dir.filePath(QLatin1String(c.page) + QStringLiteral(".pdf"));
        try {
            PdfExport::write(document, file);
            EXPECT_TRUE(c.drawn) << c.page << " was drawn";
        } catch (const VsError& error) {
            EXPECT_FALSE(c.drawn) << c.page << ": " << error.description().toStdString();
            EXPECT_EQ(error.description(), QStringLiteral("The page has more characters than the 200000 that one page "
                                                          "may lay out and cannot be laid out."));
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

// Texts each in a font of its own, and notes whose words are, up to the fonts a page and a document
// may ask for and one past them: each export draws them or refuses them, before anything is written,
// naming the ceiling.
TEST(DocumentExport, FontsBeyondWhatAPageOrADocumentMayAskForAreRefusedNamingTheCeiling)
{
    using CraftedReportDocument::cellsEachAtItsOwnSize;
    using CraftedReportDocument::noteOfWordsEachInAFontOfItsOwn;
    const QString beyondPage = QStringLiteral("The page has more fonts than the 64 that one page may ask for and cannot be drawn.");
    const QString beyondDocument =
        QStringLiteral("The document has more fonts than the 128 that one document may ask for and cannot be drawn.");
    const QString beyondText = QStringLiteral("The text has more fonts than the 64 that one page may ask for and cannot be laid out.");
    // A note in the 40 fonts of its words, with texts at 30 sizes of which it has 3.
    Document noteAndCells = cellsEachAtItsOwnSize(30, 30);
    noteAndCells.editablePage(0).ops.prepend(noteOfWordsEachInAFontOfItsOwn(40));
    const struct {
        const char* document;
        Document pages;
        QString pdfRefusal;   // empty: drawn
        QString rtfRefusal;
    } cases[] = {
        {"64 sizes on a page", cellsEachAtItsOwnSize(64, 64), {}, {}},
        {"65 sizes on a page", cellsEachAtItsOwnSize(65, 65), beyondPage, {}},
        {"128 sizes, 64 a page", cellsEachAtItsOwnSize(128, 64), {}, {}},
        {"129 sizes, 64 a page", cellsEachAtItsOwnSize(129, 64), beyondDocument, {}},
        {"a note in 60 fonts", CraftedReportDocument::letterPageOf({noteOfWordsEachInAFontOfItsOwn(60)}), {}, {}},
        {"a note in 65 fonts", CraftedReportDocument::letterPageOf({noteOfWordsEachInAFontOfItsOwn(65)}), beyondText, beyondText},
        {"a note and texts in 67 fonts", noteAndCells, beyondPage, {}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        const auto expectExport = [&](const char* format, const QString& refusal, const auto& write) {
            const QString file = dir.filePath(QLatin1String(c.document) + QLatin1String(format));
            try {
                write(c.pages, file);
                EXPECT_TRUE(refusal.isEmpty()) << c.document << format << " was written";
                EXPECT_TRUE(QFile::exists(file)) << c.document << format;
            } catch (const VsError& error) {
                EXPECT_EQ(error.description(), refusal) << c.document << format;
                EXPECT_FALSE(QFile::exists(file)) << c.document << format;
            }
        };
        expectExport(".pdf", c.pdfRefusal, PdfExport::write);
        expectExport(".rtf", c.rtfRefusal, [](const Document& document, const QString& file) { RtfExport::write(document, file); });
    }
}

// Ceilings far below the program's, so that documents up to them and past them stay small.
// Small ceilings, whose floors of what a file may state for its bytes stand at them, so that they
// alone hold.
constexpr ReportDocumentFile::Ceilings kSmallCeilings{3000, 4 << 20, {3000, 1, 4 << 20, 1, 4 << 20, 1}};

// A document at the page ceiling, each page a text of its own, is held packed in blocks as it is
// opened: every page reads as it was saved, one after another and in any order. One page more is
// refused on saving, and a file that claims it on opening.
TEST(ReportDocumentFile, TheMostPagesAreOpenedAsTheyWereSaved)
{
    const Document document = CraftedReportDocument::numberedPages(kSmallCeilings.pages);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pages.rdf"));
    ReportDocumentFile::save(document, file, kSmallCeilings);
    const Document opened = ReportDocumentFile::open(file, kSmallCeilings);
    EXPECT_EQ(opened, document);
    for (const int p : {kSmallCeilings.pages - 1, 0, 1999, 1998, 2345}) {
        const Page page = opened.page(p);
        EXPECT_EQ(page.text(QStringLiteral("txtPage")), QStringLiteral("Page %1").arg(p + 1));
        EXPECT_EQ(page.height, p % 2 ? 15840 : 20160);
    }
    const Document onePageMore = CraftedReportDocument::numberedPages(kSmallCeilings.pages + 1);
    EXPECT_THROW(ReportDocumentFile::save(onePageMore, file, kSmallCeilings), VsError);
    QFile crafted(file);
    ASSERT_TRUE(crafted.open(QIODevice::WriteOnly | QIODevice::Truncate));
    crafted.write(CraftedReportDocument::fileOf(onePageMore));
    crafted.close();
    try {
        ReportDocumentFile::open(file, kSmallCeilings);
        ADD_FAILURE() << "opened a document of a page more than the ceiling";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().endsWith(QStringLiteral("claims 3001 pages; no report has more than 3000.")))
            << error.description().toStdString();
    }
}

namespace {

// The content size a report document file states, after its signature, version and checksum.
quint32 statedContentSize(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(52);
    return head.size() == 52 ? qFromBigEndian<quint32>(head.constData() + 48) : 0;
}

// Pages of a text of 20,000 characters each, packed as a run packs them: 40 KB of content a page.
Document pagesOfLongTexts(int pages)
{
    Document document;
    DrawOp cell;
    cell.rect = QRect(1440, 1440, 9000, 12000);
    for (int p = 0; p < pages; ++p) {
        cell.text = QString::number(p) + QString(20000, u'x');
        if (p > 0)
            document.packPage(p - 1);
        document.addPage(Page{12240, 15840, {cell}});
    }
    document.finishPacking();
    return document;
}

}

// The content is held to its ceiling as it is written: a document of twice as much is refused
// with no file left behind, one of exactly the ceiling is saved and opened as it was, one byte
// less refuses it.
TEST(ReportDocumentFile, ContentIsHeldToItsCeilingAsItIsWritten)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("content.rdf"));
    const Document twice = pagesOfLongTexts(2 * (kSmallCeilings.contentBytes / 40000));
    try {
        ReportDocumentFile::save(twice, file, kSmallCeilings);
        ADD_FAILURE() << "saved a document of twice the content a document may hold";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), 321);
        EXPECT_TRUE(error.description().endsWith(
            QStringLiteral("cannot be saved: the document has more than 4194304 bytes of content, the most a report document holds.")))
            << error.description().toStdString();
    }
    EXPECT_FALSE(QFile::exists(file));

    const Document document = pagesOfLongTexts(50);
    ReportDocumentFile::save(document, file, kSmallCeilings);
    const quint32 content = statedContentSize(file);
    const ReportDocumentFile::Ceilings exactly{kSmallCeilings.pages, content};
    ReportDocumentFile::save(document, file, exactly);
    EXPECT_EQ(ReportDocumentFile::open(file, exactly), document);
    EXPECT_THROW(ReportDocumentFile::open(file, {kSmallCeilings.pages, content - 1}), VsError);
    EXPECT_THROW(ReportDocumentFile::save(document, file, {kSmallCeilings.pages, content - 1}), VsError);
}

namespace {

// A report document as the program wrote one before saving streamed its content: the whole
// content serialized, then compressed at once by qCompress.
QByteArray wholeContentFileOf(const Document& document)
{
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    CraftedReportDocument::writeContent(out, document);
    return CraftedReportDocument::fileAround(qCompress(content));
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// A document saved by the writer that serialized its content whole opens, and is saved again byte
// for byte as it was: texts empty and null, pictures, pages of both sizes and the contents.
TEST(ReportDocumentFile, AnOpenedDocumentIsSavedAgainByteForByte)
{
    SampleReport report(longNote());
    Document document = report.run();
    DrawOp empty;
    empty.name = QStringLiteral("txtEmpty");
    empty.text = QStringLiteral("");
    empty.font.family = QStringLiteral("");
    empty.image = QByteArray("", 0);
    DrawOp null;
    null.kind = DrawOp::Kind::Line;
    document.addPage(Page{20160, 12240, {empty, null}});
    document.append(pagesOfLongTexts(30));
    QTemporaryDir dir;
    const QString before = dir.filePath(QStringLiteral("before.rdf"));
    QFile file(before);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(wholeContentFileOf(document));
    file.close();

    const QString again = dir.filePath(QStringLiteral("again.rdf"));
    ReportDocumentFile::save(ReportDocumentFile::open(before), again);
    EXPECT_EQ(bytesOf(again), bytesOf(before));
    ReportDocumentFile::save(document, again);
    EXPECT_EQ(bytesOf(again), bytesOf(before));
}

// A file's pages are held in its own compression, in excerpts of its stream that start where a
// deflate block ends, at any bit of a byte: however the stream is made, and however far apart
// its excerpts start and how far they reach (none: each page packed afresh), every page reads as
// it was saved, in order and backwards, and the document is saved again as it was.
TEST(ReportDocumentFile, PagesHeldInTheFilesCompressionReadAsTheyWereSaved)
{
    Document document = CraftedReportDocument::numberedPages(600);
    document.append(pagesOfLongTexts(8));
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("saved.rdf"));
    ReportDocumentFile::save(document, saved);
    const QString file = dir.filePath(QStringLiteral("crafted.rdf"));
    const QString again = dir.filePath(QStringLiteral("again.rdf"));
    const ReportDocumentFile::Excerpts excerpts[] = {
        ReportDocumentFile::kExcerpts, {0, 1 << 20}, {4096, 65536}, {0, 0}};
    for (const CraftedReportDocument::Compression& compression : CraftedReportDocument::kCompressions) {
        QFile crafted(file);
        ASSERT_TRUE(crafted.open(QIODevice::WriteOnly | QIODevice::Truncate));
        crafted.write(CraftedReportDocument::fileOf(document, compression));
        crafted.close();
        for (const ReportDocumentFile::Excerpts& excerpt : excerpts) {
            SCOPED_TRACE(testing::Message() << compression.name << ", excerpts " << excerpt.spacing << " apart reaching "
                                            << excerpt.reach);
            const ReportDocumentFile::Ceilings ceilings{ReportDocumentFile::kMostPages, ReportDocumentFile::kMostContentBytes,
                                                        ReportDocumentFile::kProportions, excerpt};
            const Document opened = ReportDocumentFile::open(file, ceilings);
            ASSERT_EQ(opened, document);
            for (int p = opened.pageCount() - 1; p >= 0; p -= 7)
                ASSERT_EQ(opened.page(p), document.page(p)) << "page " << p + 1;
            ReportDocumentFile::save(opened, again);
            EXPECT_EQ(bytesOf(again), bytesOf(saved));
        }
    }
}

TEST(ReportDocumentFile, ADocumentThatCouldNotBeOpenedAgainIsNotSaved)
{
    Document manyEntries;
    manyEntries.addPage(Page{});
    for (int e = 0; e <= ReportDocumentFile::kMostContentsEntries; ++e)
        manyEntries.addTocEntry(TocEntry{});
    Document crowdedPage;
    crowdedPage.addPage(Page{});
    crowdedPage.addPage(Page{});
    crowdedPage.editablePage(1).ops.resize(ReportDocumentFile::kMostOperationsOnAPage + 1);
    // A text beyond what one text may lay out, and texts that one by one are not but together
    // are beyond what a page may (counted with the names of their fonts).
    DrawOp cell;
    cell.text = QString(TextCeiling::kMostCharactersInALayout + 1, u'x');
    Document longText;
    longText.addPage(Page{});
    longText.addPage(Page{12240, 15840, {cell}});
    cell.text = QString(TextCeiling::kMostCharactersOnAPage / 2, u'x');
    Document fullPage;
    fullPage.addPage(Page{12240, 15840, {cell, cell, cell}});
    DrawOp note;
    note.kind = DrawOp::Kind::RichText;
    note.text = QString(TextCeiling::kMostRichTextOfALayout / 2 + 1, u'n');
    Document longNotes;
    longNotes.addPage(Page{12240, 15840, {note, note}});
    // Names and pictures longer than the program gives, and pictures that one by one are not but
    // together are more than a page holds.
    const auto onePageOf = [](const DrawOp& op, int copies = 1) {
        Document document;
        document.addPage(Page{12240, 15840, QList<DrawOp>(copies, op)});
        return document;
    };
    DrawOp named;
    named.name = QString(kMostControlNameCharacters + 1, u'n');
    DrawOp inFont;
    inFont.font.family = QString(kMostFontNameCharacters + 1, u'f');
    DrawOp picture;
    picture.kind = DrawOp::Kind::Image;
    picture.image = QByteArray(kMostPictureBytes + 1, 'p');
    DrawOp seal = picture;
    seal.image.chop(2);
    Document longTitle;
    longTitle.setTitle(QString(kMostTitleCharacters + 1, u't'));
    Document longEntry;
    longEntry.addPage(Page{});
    longEntry.addTocEntry(TocEntry{QString(kMostTitleCharacters + 1, u'e'), 0, 0});
    Document manyPages;
    for (int p = 0; p <= kSmallCeilings.pages; ++p)
        manyPages.addPage(Page{});
    const struct {
        Document document;
        QString told;
    } cases[] = {
        {manyEntries, QStringLiteral("has 100001 table of contents entries, and a report document holds at most 100000.")},
        {CraftedReportDocument::distinctContentsEntries(ReportDocumentFile::kMostContentsCharacters / 255 + 1, 255),
         QStringLiteral("has 4000185 characters in its table of contents entries, and a report document holds at most 4000000.")},
        {manyPages, QStringLiteral("has 3001 pages, and a report document holds at most 3000.")},
        {CraftedReportDocument::cellsEachAtItsOwnSize(FontCeiling::kMostOnAPage + 1, 100),
         QStringLiteral("has 65 fonts on page 1, and a report document holds at most 64.")},
        {CraftedReportDocument::cellsEachAtItsOwnSize(FontCeiling::kMostInADocument + 1, FontCeiling::kMostOnAPage),
         QStringLiteral("has 129 fonts, and a report document holds at most 128.")},
        {crowdedPage, QStringLiteral("has 10001 drawing operations on page 2, and a report document holds at most 10000.")},
        {longText, QStringLiteral("has 150001 characters in one text on page 2, and a report document holds at most 150000.")},
        {fullPage, QStringLiteral("has 300015 characters of text on page 1, and a report document holds at most 200000.")},
        {longNotes, QStringLiteral("has 1200002 characters of rich text on page 1, and a report document holds at most 1200000.")},
        {onePageOf(named), QStringLiteral("has 41 characters in a control name on page 1, and a report document holds at most 40.")},
        {onePageOf(inFont), QStringLiteral("has 32 characters in a font name on page 1, and a report document holds at most 31.")},
        {onePageOf(picture), QStringLiteral("has 1048577 bytes in a picture on page 1, and a report document holds at most 1048576.")},
        {onePageOf(seal, 5), QStringLiteral("has 5242875 bytes of pictures on page 1, and a report document holds at most 4194304.")},
        {longTitle, QStringLiteral("has 256 characters in its title, and a report document holds at most 255.")},
        {longEntry, QStringLiteral("has 256 characters in a table of contents entry, and a report document holds at most 255.")},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("joined.rdf"));
    for (const auto& c : cases) {
        try {
            ReportDocumentFile::save(c.document, file, kSmallCeilings);
            ADD_FAILURE() << "saved a document that no opening takes: " << c.told.toStdString();
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().endsWith(QStringLiteral("cannot be saved: the document ") + c.told))
                << error.description().toStdString();
        }
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A page of texts up to the ceilings, among pages beyond what a document holds expanded, is saved
// and opened as it was.
TEST(ReportDocumentFile, TextsUpToTheCeilingsAreSavedAndOpenedAsTheyWere)
{
    DrawOp note;
    note.kind = DrawOp::Kind::RichText;
    note.rect = QRect(1440, 1440, 9000, 12960);
    note.text = QStringLiteral("{\\rtf1 ") + QStringLiteral("Note ").repeated((TextCeiling::kMostCharactersInALayout - 8) / 5) + u'}';
    DrawOp caption;
    caption.rect = QRect(1440, 720, 9000, 300);
    caption.text = QString(TextCeiling::kMostCharactersOnAPage - note.text.size(), u'c');
    Document document;
    for (int p = 0; p < 60; ++p) {   // past what a document holds expanded
        caption.text[0] = QChar(u'0' + p % 10);
        document.addPage(Page{12240, 15840, {caption, note}});
    }
    // The file packs its texts of few letters to a few kilobytes: it may state them as a floor.
    ReportDocumentFile::Ceilings ceilings = ReportDocumentFile::kCeilings;
    ceilings.proportions.leastCharacters = 60 * TextCeiling::kMostCharactersOnAPage;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("notes.rdf"));
    ReportDocumentFile::save(document, file, ceilings);
    EXPECT_EQ(ReportDocumentFile::open(file, ceilings), document);
}

// A file that states more pages, content or characters of text than a file of its bytes may is
// refused, naming the count and the file's bytes, and a document that would make one is not saved;
// within them it opens as it was saved.
TEST(ReportDocumentFile, WhatAFileStatesIsHeldToItsOwnBytes)
{
    const ReportDocumentFile::Ceilings ceilings{ReportDocumentFile::kMostPages, ReportDocumentFile::kMostContentBytes,
                                                {100, 150, 1 << 20, 96, 100000, 4}};
    DrawOp rectangle;
    rectangle.kind = DrawOp::Kind::Rectangle;
    rectangle.rect = QRect(1440, 1440, 1440, 200);
    Document rectangles;
    for (int p = 0; p < 10; ++p)
        rectangles.addPage(Page{12240, 15840, QList<DrawOp>(2000, rectangle)});
    const struct {
        Document document;
        QString opened;
        QString saved;
    } cases[] = {
        {CraftedReportDocument::pagesOfOneSmallText(1000), QStringLiteral("claims 1000 pages; a report document of "),
         QStringLiteral("cannot be saved: the document has 1000 pages, and a report document of ")},
        {rectangles, QStringLiteral("bytes of content; a report document of "), QStringLiteral(" bytes of content, and a report document of ")},
        {pagesOfLongTexts(10), QStringLiteral("holds by page 6 more characters of text than the "),
         QStringLiteral("cannot be saved: the document has 200010 characters of text, and a report document of ")},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stated.rdf"));
    for (const auto& c : cases) {
        QFile crafted(file);
        ASSERT_TRUE(crafted.open(QIODevice::WriteOnly | QIODevice::Truncate));
        crafted.write(CraftedReportDocument::fileOf(c.document));
        crafted.close();
        try {
            ReportDocumentFile::open(file, ceilings);
            ADD_FAILURE() << "opened: " << c.opened.toStdString();
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(c.opened)) << error.description().toStdString();
        }
        const Document opened = ReportDocumentFile::open(file);
        EXPECT_EQ(opened, c.document);
        try {
            ReportDocumentFile::save(opened, file, ceilings);
            ADD_FAILURE() << "saved: " << c.saved.toStdString();
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(c.saved)) << error.description().toStdString();
        }
    }
}

TEST(ReportDocumentFile, SaveAndOpenRoundTrip)
{
    SampleReport report(longNote());
    const Document& doc = report.run();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sample.rdf"));
    ReportDocumentFile::save(doc, file);
    const Document opened = ReportDocumentFile::open(file);
    EXPECT_EQ(opened, doc);
    EXPECT_EQ(opened.title(), QStringLiteral("Sample {Report}"));
    EXPECT_EQ(opened.page(0).text(QStringLiteral("txtActivity")), QStringLiteral("1.2346E+04"));
    const Page first = opened.page(0);
    EXPECT_FALSE(first.find(QStringLiteral("imgSeal"))->image.isEmpty());
    EXPECT_EQ(opened.tableOfContents().size(), 1);
}

TEST(ReportDocumentFile, RejectsForeignDamagedAndNewerFiles)
{
    SampleReport report(QStringLiteral("note"));
    const Document& doc = report.run();
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.rdf"));
    ReportDocumentFile::save(doc, good);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    QByteArray flipped = bytes;
    flipped[flipped.size() - 5] = char(flipped[flipped.size() - 5] ^ 0x55);
    QByteArray newer = bytes;
    newer[11] = 9;   // the last byte of the big-endian format version after the 8-byte signature
    const std::pair<QByteArray, QString> cases[] = {
        {QByteArray("{\\rtf1 this is an RTF file}"), QStringLiteral("is not a report document.")},
        {QByteArray(), QStringLiteral("is not a report document.")},
        {flipped, QStringLiteral("is a damaged report document.")},
        {bytes.left(bytes.size() / 2), QStringLiteral("is a damaged report document.")},
        {bytes.left(10), QStringLiteral("is a damaged report document.")},
        {newer, QStringLiteral("newer version")},
    };
    for (const auto& [content, message] : cases) {
        const QString path = writeDocumentFile(dir, content);
        try {
            ReportDocumentFile::open(path);
            ADD_FAILURE() << "opened: " << message.toStdString();
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), 321);
            EXPECT_TRUE(error.description().contains(message)) << error.description().toStdString();
        }
    }
    try {
        ReportDocumentFile::open(dir.filePath(QStringLiteral("absent.rdf")));
        ADD_FAILURE() << "opened a missing file";
    } catch (const VsError& error) {
        EXPECT_EQ(error.number(), 75);
    }
}

namespace {

// A report document file around content that was never compressed by the writer, with the
// header and checksum a writer would give it.
QByteArray forgedDocument(const QByteArray& content)
{
    return CraftedReportDocument::fileAround(content);
}

// qCompress's form with the stated size replaced.
QByteArray withStatedSize(QByteArray compressed, quint32 size)
{
    qToBigEndian(size, compressed.data());
    return compressed;
}

QByteArray savedDocument(const Document& document, const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("saved.rdf"));
    ReportDocumentFile::save(document, path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

TEST(ReportDocumentFile, SizesTheFileCannotHoldAreDamage)
{
    QTemporaryDir dir;
    const QByteArray zeros = qCompress(QByteArray(1 << 20, '\0'));
    Document outsidePage;
    Page page;
    DrawOp far;
    far.rect = QRect(2147483000, 0, 100, 100);
    page.ops.append(far);
    outsidePage.addPage(page);
    Document nanFont;
    DrawOp nan;
    nan.font.pointSize = std::numeric_limits<double>::quiet_NaN();
    page.ops = {nan};
    nanFont.addPage(page);
    const QByteArray cases[] = {
        forgedDocument(withStatedSize(zeros, 0xFFFFFFF0u)),   // 4 GB promised by a few bytes
        forgedDocument(withStatedSize(zeros, 1000)),          // expands beyond what it states
        forgedDocument(withStatedSize(zeros, (1 << 20) + 1)), // expands short of what it states
        forgedDocument(QByteArray("\0\0", 2)),
        savedDocument(outsidePage, dir),
        savedDocument(nanFont, dir),
    };
    for (const QByteArray& content : cases) {
        const QString path = writeDocumentFile(dir, content);
        try {
            ReportDocumentFile::open(path);
            ADD_FAILURE() << "opened a document of " << content.size() << " bytes";
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), 321);
            EXPECT_TRUE(error.description().contains(QLatin1String("is a damaged report document.")))
                << error.description().toStdString();
        }
    }
}

// The content is read from the file a piece at a time: a stream over many pieces, stored
// uncompressed so that its bytes are many, opens whole; cut short anywhere, even by its check
// value alone after every byte it states, it is damaged, though its checksum holds.
TEST(ReportDocumentFile, AStreamReadInPiecesOpensWholeAndCutShortIsDamage)
{
    const Document document = CraftedReportDocument::distinctContentsEntries(2000, 100);
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    CraftedReportDocument::writeContent(out, document);
    const QByteArray stored = qCompress(content, 0);
    ASSERT_GT(stored.size(), 4 * 64 * 1024);
    QTemporaryDir dir;
    EXPECT_EQ(ReportDocumentFile::open(writeDocumentFile(dir, forgedDocument(stored))), document);
    for (const QByteArray& cut : {stored.chopped(4), stored.chopped(1), stored.left(64 * 1024 + 7), stored.left(4)}) {
        try {
            ReportDocumentFile::open(writeDocumentFile(dir, forgedDocument(cut)));
            ADD_FAILURE() << "opened a stream cut to " << cut.size() << " bytes";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(QLatin1String("is a damaged report document.")))
                << error.description().toStdString();
        }
    }
}

// Contents up to the characters they may hold, of null, empty and distinct texts over many blocks
// of entries: opened, they read as they were saved, and saved again they give the same bytes.
TEST(ReportDocumentFile, ContentsUpToTheCeilingAreOpenedAndSavedAgainByteForByte)
{
    Document document = CraftedReportDocument::letterPageOf({CraftedReportDocument::textCell(QRect(1440, 1440, 1440, 200), 10, 4)});
    document.addPage(Page{});
    qint64 characters = 0;
    for (int e = 0; characters + kMostTitleCharacters <= ReportDocumentFile::kMostContentsCharacters; ++e) {
        QString text = e % 7 == 0 ? QString() : e % 11 == 0 ? QStringLiteral("") : QString::number(e);
        if (e % 3 == 0)
            text += QString(kMostTitleCharacters - text.size(), QChar(u'\u05d0' + e % 20));
        characters += text.size();
        document.addTocEntry(TocEntry{text, e % 2, e});
    }
    QTemporaryDir dir;
    const QByteArray saved = savedDocument(document, dir);
    const Document opened = ReportDocumentFile::open(dir.filePath(QStringLiteral("saved.rdf")));
    EXPECT_EQ(opened, document);
    EXPECT_TRUE(opened.tableOfContents().at(7).text.isNull());
    EXPECT_FALSE(opened.tableOfContents().at(11).text.isNull()) << "an empty text stays empty";
    EXPECT_EQ(savedDocument(opened, dir), saved);
}

TEST(Document, AppendAndInsertKeepPagesAndContents)
{
    SampleReport first(QStringLiteral("first"));
    SampleReport second(longNote());
    Document joined = first.run();
    const Document& more = second.run();
    joined.append(more);
    ASSERT_EQ(joined.pageCount(), 1 + more.pageCount());
    EXPECT_EQ(joined.page(1), more.page(0));
    ASSERT_EQ(joined.tableOfContents().size(), 2);
    EXPECT_EQ(joined.tableOfContents().at(1).page, 1) << "entries of the appended document move with its pages";
    Page blank;
    joined.insertPage(0, blank);
    EXPECT_EQ(joined.page(0), blank);
    EXPECT_EQ(joined.page(1).text(QStringLiteral("rtfNote")), QStringLiteral("first"));
}

}
