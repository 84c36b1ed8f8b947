// Report documents of legal shape and hostile size, opened as the preview opens them and drawn
// as it draws them, at a size and twice it: each within max(2 s, 0.2 s per MB of the file), with
// the most memory the process held (peak_MB) beside 20 times the file and 100 MB (allowed_MB).
// The shapes: one cell of millions of characters or of line ends, empty pages, table of contents
// entries and rectangles on one page up to the counts a document may claim, pages full of lines
// that state hundreds of megabytes of content in a few, pages each of a long text of its own opened
// and exported to PDF and RTF, contents entries each
// of a text of its own far past what a report makes and up to the ceilings, pages full of alike
// operations, and pages of one picture that cannot be decoded, drawn page after page; a rich-text
// operation of one word of hundreds of thousands of letters; and text of tiny type that a few
// kilobytes expand to millions of characters (a notes page's rich text of words at half a point,
// a 22-inch cell at a tenth of a point, a page-size cell at a point, page-size cells on one page,
// and such text up to the ceilings), and pages each of a long text of its own, drawn page after page;
// rich text in a cell 10 twips wide, a line for each character, of characters that no break parts
// and of both directions; rich text of the layout's runs in cells narrower than any of its
// characters, or than all but a narrow letter, one or two on a page; and control names, font
// names and pictures far beyond what the program gives; pictures that decode far larger than they
// are (a GIF of a screen 5,700 pixels square drawn again and again, a PNG of millions of zero
// pixels, a PNG of compressed texts of 8 MB) and pages of four pictures of 1 MiB, also exported
// whole to PDF and RTF; a picture of the most pixels at 16 bits a sample drawn ten times, painted
// as the preview paints it and exported to PDF; PNG pictures of one pixel whose image data
// inflates to hundreds of mebibytes, differing only in a chunk that decoding passes over, painted
// one or several on a page, drawn and exported to PDF four a page, and copies of a picture of the
// most pixels that differ so, four a page, painted and exported to PDF; pages of one small text each, up to the page
// ceiling and past it; texts each at a size of its own, on one page and 64 a page, and a note
// whose words are each in a font of its own, up to the font ceilings and past them; and those
// opened and exported to PDF and to RTF.
// The files are written without the ceilings that saving keeps, as a hostile file would be.
#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/report/RtfExport.h"
#include "platform/rtf/FontCeiling.h"
#include "platform/text/TextCeiling.h"

#include "support/CraftedPictures.h"
#include "support/CraftedReportDocument.h"
#include "support/PeakResident.h"
#include "support/ScreenPage.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <stdexcept>

namespace {

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

// Writes the document that make builds, then lets it go, so that only the opening is measured.
QString savedHostileDocument(const QTemporaryDir& dir, const std::function<Document()>& make)
{
    const QString path = dir.filePath(QStringLiteral("hostile.rdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(CraftedReportDocument::fileOf(make())) < 0)
        throw std::runtime_error("cannot write the document");
    return path;
}

// Opens the document and draws its first page, or every page, on one renderer; a document
// refused ends there.
void openAndDraw(const QString& path, bool everyPage)
{
    const Document document = ReportDocumentFile::open(path);
    QPicture picture;
    QPainter painter(&picture);
    DecodedPictures pictures;
    PageRenderer renderer(painter, pictures);
    for (int p = 0; p < document.pageCount() && (p == 0 || everyPage); ++p)
        renderer.draw(document.page(p));
}

// Runs the work on the document that make builds at the benchmark's size, each time from a
// fresh peak, with the counters every reader keeps.
void measureHostileDocument(benchmark::State& state, const std::function<Document(qint64)>& make,
                            const std::function<void(const QString& path, const QTemporaryDir& dir)>& work)
{
    QTemporaryDir dir;
    const QString path = savedHostileDocument(dir, [&] { return make(state.range(0)); });
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PeakResident::Reset();
        state.ResumeTiming();
        try {
            work(path, dir);
        } catch (const VsError&) {
            // refused: as a document beyond the ceilings must be
        }
        peak = std::max(peak, PeakResident::Megabytes());
    }
    const double fileMegabytes = double(QFileInfo(path).size()) / kBytesPerMegabyte;
    state.counters["file_MB"] = fileMegabytes;
    state.counters["peak_MB"] = peak;
    state.counters["allowed_MB"] = 20 * fileMegabytes + 100;
    state.counters["allowed_s"] = std::max(2.0, 0.2 * fileMegabytes);
}

void BM_HostileReportDocument(benchmark::State& state, const std::function<Document(qint64)>& make, bool everyPage)
{
    measureHostileDocument(state, make, [everyPage](const QString& path, const QTemporaryDir&) { openAndDraw(path, everyPage); });
}

// The document opened and its first page painted on the screen's pixels at actual size, as the
// preview paints it: a recording would store every drawing of a picture whole.
void BM_HostileReportDocumentShown(benchmark::State& state, const std::function<Document(qint64)>& make)
{
    measureHostileDocument(state, make, [](const QString& path, const QTemporaryDir&) {
        const Document document = ReportDocumentFile::open(path);
        if (document.pageCount() > 0)
            PaintPageOnScreenPixels(document.page(0));
    });
}

// The document opened as the preview opens it and exported whole, as its PDF or RTF export writes it.
enum class Export { Pdf, Rtf };

void BM_HostileReportDocumentExport(benchmark::State& state, const std::function<Document(qint64)>& make, Export format)
{
    measureHostileDocument(state, make, [format](const QString& path, const QTemporaryDir& dir) {
        const Document document = ReportDocumentFile::open(path);
        if (format == Export::Pdf)
            PdfExport::write(document, dir.filePath(QStringLiteral("exported.pdf")));
        else
            RtfExport::write(document, dir.filePath(QStringLiteral("exported.rtf")));
    });
}

Document onePageOf(QList<DrawOp> ops)
{
    Document document;
    Page page;
    page.ops = std::move(ops);
    document.addPage(std::move(page));
    return document;
}

Document longTextCell(qint64 characters)
{
    DrawOp cell;
    cell.rect = QRect(0, 0, 1440, 200);   // one inch at 10 points
    cell.text = QString(characters, u'x');
    return onePageOf({cell});
}

// A cell of nothing but Windows line ends, each of which the drawing turns into a newline.
Document lineEndsCell(qint64 lineEnds)
{
    DrawOp cell;
    cell.rect = QRect(0, 0, 1440, 200);
    cell.text = QStringLiteral("\r\n").repeated(lineEnds);
    return onePageOf({cell});
}

Document emptyPages(qint64 pages)
{
    Document document;
    for (qint64 p = 0; p < pages; ++p)
        document.addPage(Page{});
    return document;
}

Document contentsEntries(qint64 entries)
{
    Document document = emptyPages(1);
    for (qint64 e = 0; e < entries; ++e)
        document.addTocEntry(TocEntry{});
    return document;
}

Document rectangles(qint64 count)
{
    DrawOp rectangle;
    rectangle.kind = DrawOp::Kind::Rectangle;
    rectangle.rect = QRect(0, 0, 1440, 200);
    return onePageOf(QList<DrawOp>(count, rectangle));
}

// A page-size rich-text operation of one word: the file packs it about a thousand to one.
Document longRichTextWord(qint64 letters)
{
    DrawOp richText;
    richText.kind = DrawOp::Kind::RichText;
    richText.rect = QRect(1440, 1440, 9000, 12960);
    richText.text = QStringLiteral("{\\rtf1\\ansi\\deff0 ") + QString(letters, u'a') + u'}';
    return onePageOf({richText});
}

// Pages of as many copies of the operation as a page may hold.
Document pagesOfOneOperation(qint64 pages, const DrawOp& op)
{
    Page page;
    page.ops = QList<DrawOp>(ReportDocumentFile::kMostOperationsOnAPage, op);
    Document document;
    for (qint64 p = 0; p < pages; ++p)
        document.addPage(page);
    return document;
}

// Pages of as many alike lines as a page may hold: the file packs them about three hundred to one,
// so that a few megabytes state hundreds of megabytes of content.
Document pagesFullOfLines(qint64 pages)
{
    DrawOp line;
    line.kind = DrawOp::Kind::Line;
    line.line = QLine(1440, 1440, 10800, 1440);
    return pagesOfOneOperation(pages, line);
}

// Pages of as many alike text cells as a page may hold: the file packs them about a thousand
// to one, and only the page drawn is expanded.
Document pagesFullOfOperations(qint64 pages)
{
    DrawOp cell;
    cell.name = QStringLiteral("txtCell");
    cell.rect = QRect(0, 0, 1440, 200);
    cell.text = QStringLiteral("cell");
    return pagesOfOneOperation(pages, cell);
}

// Pages of as many undecodable pictures as a page may hold.
Document pagesOfUndecodablePictures(qint64 pages)
{
    DrawOp picture;
    picture.kind = DrawOp::Kind::Image;
    picture.rect = QRect(0, 0, 1440, 1440);
    picture.image = QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(16, '\0');
    return pagesOfOneOperation(pages, picture);
}

using CraftedReportDocument::codeUnits;
using CraftedReportDocument::letterPageOf;
using CraftedReportDocument::textCell;

constexpr int k22Inches = 22 * 1440;
const QRect kLetterPage(0, 0, 12240, 15840);

Document halfPointWordsNote(qint64 size)
{
    return letterPageOf({CraftedReportDocument::halfPointWordsNote(size)});
}

Document cellOf22InchesAtATenthOfAPoint(qint64 characters)
{
    return letterPageOf({textCell(QRect(0, 0, k22Inches, k22Inches), 0.1, characters)});
}

Document pageSizeCellAtAPoint(qint64 characters)
{
    return letterPageOf({textCell(kLetterPage, 1, characters)});
}

Document pageSizeCellsOfAMillionCharacters(qint64 cells)
{
    return letterPageOf(QList<DrawOp>(cells, textCell(kLetterPage, 1, 1 << 20)));
}

// Page-size cells at a tenth of a point of 50,000 characters each, up to the characters a page
// may lay out: drawn, each cut to what a point's type shows.
Document tinyTypeCellsOfCharacters(qint64 characters)
{
    return letterPageOf(QList<DrawOp>(characters / 50000, textCell(kLetterPage, 0.1, 50000)));
}

// Pages each of a cell of a text of its own, as long as one text may be: a document holds the
// pages of long texts packed, as it holds pages of many operations.
Document pagesOfLongTexts(qint64 pages)
{
    Document document;
    DrawOp cell = textCell(QRect(0, 0, 1440, 200), 10, TextCeiling::kMostCharactersInALayout);
    for (qint64 p = 0; p < pages; ++p) {
        cell.text = QString::number(p) + QString(TextCeiling::kMostCharactersInALayout - 8, u'x');
        document.addPage(Page{12240, 15840, {cell}});
    }
    return document;
}

// Rich text of plain characters in a cell 10 twips wide, one character a line: laid out down to
// the page's bottom, whatever the characters or their number.
std::function<Document(qint64)> narrowRichTextCell(double points, const QString& pattern, int widthTwips = 10)
{
    return [points, pattern, widthTwips](qint64 characters) {
        return letterPageOf({CraftedReportDocument::narrowRichTextCell(widthTwips, points,
                                                                       CraftedReportDocument::repeatedTo(pattern, characters))});
    };
}

// Rich text of the layout's runs in cells side by side, each narrower than any of its characters
// (or than all but a narrow letter), page high: laid out down to the page's bottom, or refused.
std::function<Document(qint64)> narrowCellsOfRuns(int cells, int widthTwips, double points, const char* shape)
{
    return [=](qint64 characters) {
        DrawOp cell = CraftedReportDocument::narrowRichTextCell(
            widthTwips, points, CraftedReportDocument::repeatedTo(CraftedReportDocument::runsPattern(QLatin1String(shape)), characters));
        QList<DrawOp> ops;
        for (int c = 0; c < cells; ++c, cell.rect.translate(1440, 0))
            ops.append(cell);
        return letterPageOf(ops);
    };
}

// A text cell of a control name, or of a font name, of the characters given, far longer than
// the program gives.
Document controlNamedIn(qint64 characters)
{
    DrawOp cell = textCell(QRect(1440, 1440, 1440, 200), 10, 4);
    cell.name = QString(characters, u'n');
    return letterPageOf({cell});
}

Document cellInAFontNamedIn(qint64 characters)
{
    DrawOp cell = textCell(QRect(1440, 1440, 1440, 200), 10, 4);
    cell.font.family = QString(characters, u'f');
    return letterPageOf({cell});
}

// Cells each of a control name of 100,000 characters.
Document controlsNamedInAHundredThousandCharacters(qint64 controls)
{
    QList<DrawOp> cells;
    DrawOp cell = textCell(QRect(1440, 1440, 1440, 200), 10, 4);
    for (qint64 c = 0; c < controls; ++c) {
        cell.name = QString::number(c) + QString(100000, u'n');
        cells.append(cell);
    }
    return letterPageOf(cells);
}

// A title of the characters given, and contents entries each of 100,000 characters, far longer
// than a report gives.
Document titledIn(qint64 characters)
{
    Document document = letterPageOf({textCell(QRect(1440, 1440, 1440, 200), 10, 4)});
    document.setTitle(QString(characters, u't'));
    return document;
}

Document contentsEntriesOfAHundredThousandCharacters(qint64 entries)
{
    Document document = letterPageOf({textCell(QRect(1440, 1440, 1440, 200), 10, 4)});
    for (qint64 e = 0; e < entries; ++e)
        document.addTocEntry(TocEntry{QString::number(e) + QString(100000, u'e'), 0, 0});
    return document;
}

// Contents entries each of a text of its own of the characters given.
std::function<Document(qint64)> distinctContentsEntriesOf(qint64 characters)
{
    return [characters](qint64 entries) { return CraftedReportDocument::distinctContentsEntries(entries, characters); };
}

// Pictures of a megabyte each, up to what a page holds and past it.
Document picturesOfAMegabyte(qint64 pictures)
{
    return letterPageOf(QList<DrawOp>(pictures, CraftedReportDocument::pictureOf(CraftedPictures::storedPngOfBytes(1 << 20))));
}

// A GIF of a logical screen 5,700 pixels square holding one pixel, drawn the times given on a page.
Document gifScreensDrawn(qint64 times)
{
    return letterPageOf(QList<DrawOp>(times, CraftedReportDocument::pictureOf(CraftedPictures::gifOfOnePixelOnAScreen(5700))));
}

// A PNG picture of zeros, 8,000 pixels wide and the rows given, in colour and transparency.
Document pngOfZeroPixels(qint64 rows)
{
    return letterPageOf({CraftedReportDocument::pictureOf(CraftedPictures::zeroPng(8000, quint32(rows), CraftedPictures::Pixels::Rgba))});
}

// A 1 x 1 PNG picture of the compressed texts given, each of just under 8,000,000 bytes.
Document pngOfCompressedTexts(qint64 texts)
{
    return letterPageOf({CraftedReportDocument::pictureOf(CraftedPictures::pngOfCompressedTexts(int(texts)))});
}

// A PNG picture 2,048 pixels wide of the rows given, at 16 bits a sample, drawn ten times: at twice
// 1,024 rows, the most pixels a picture may have.
Document deepPngDrawnTenTimes(qint64 rows)
{
    return letterPageOf(QList<DrawOp>(
        10, CraftedReportDocument::pictureOf(CraftedPictures::zeroPng(2048, quint32(rows), CraftedPictures::Pixels::Rgba16))));
}

// Pages of four pictures of 1 MiB each, of stored zeros that the file packs about a thousand to one:
// eight such pages draw what a document of their file may, sixteen more.
Document pagesOfFourPicturesOfAMebibyte(qint64 pages)
{
    Document document;
    const Page page{12240, 15840, QList<DrawOp>(4, CraftedReportDocument::pictureOf(CraftedPictures::storedPngOfBytes(1 << 20)))};
    for (qint64 p = 0; p < pages; ++p)
        document.addPage(page);
    return document;
}

// PNG pictures of one pixel whose image data inflates far past what the pixel takes, differing from
// each other only in a chunk that decoding passes over: one inflating to the mebibytes given, as
// many as given inflating to a gibibyte on one page, and as many four a page.
Document pngOfOnePixelInflatingTo(qint64 mebibytes)
{
    return letterPageOf({CraftedReportDocument::pictureOf(CraftedPictures::pngOfOnePixelInflatingTo(mebibytes << 20))});
}

Document pngsOfOnePixelInflatingToAGibibyte(qint64 pictures)
{
    return CraftedReportDocument::numberedCopiesOf(CraftedPictures::pngOfOnePixelInflatingTo(qint64(1) << 30), int(pictures),
                                                   int(pictures));
}

Document pngsOfOnePixelInflatingToAGibibyteFourAPage(qint64 pictures)
{
    return CraftedReportDocument::numberedCopiesOf(CraftedPictures::pngOfOnePixelInflatingTo(qint64(1) << 30), int(pictures), 4);
}

// Copies of a picture of the most pixels at 16 bits a sample, four a page, differing only in a
// chunk that decoding passes over: one picture, decoded once.
Document copiesOfAPictureOfTheMostPixelsFourAPage(qint64 copies)
{
    return CraftedReportDocument::numberedCopiesOf(CraftedPictures::zeroPng(2048, 2048, CraftedPictures::Pixels::Rgba16),
                                                   int(copies), 4);
}

void twoSizes(benchmark::internal::Benchmark* benchmark, qint64 size)
{
    benchmark->Arg(size)->Arg(2 * size)->Unit(benchmark::kMillisecond)->Iterations(2);
}

BENCHMARK_CAPTURE(BM_HostileReportDocument, long_text_cell, longTextCell, false)
    ->Apply([](auto* b) { twoSizes(b, 8000000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, long_rich_text_word, longRichTextWord, false)
    ->Apply([](auto* b) { twoSizes(b, 500000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, line_ends_cell, lineEndsCell, false)
    ->Apply([](auto* b) { twoSizes(b, 4000000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, empty_pages, emptyPages, false)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostPages / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, contents_entries, contentsEntries, false)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostContentsEntries / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rectangles_on_one_page, rectangles, false)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostOperationsOnAPage / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_full_of_operations, pagesFullOfOperations, false)
    ->Apply([](auto* b) { twoSizes(b, 100); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, undecodable_pictures_every_page, pagesOfUndecodablePictures, true)
    ->Apply([](auto* b) { twoSizes(b, 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_of_half_point_words, halfPointWordsNote, false)
    ->Apply([](auto* b) { twoSizes(b, 4 << 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, cell_of_22_inches_at_a_tenth_of_a_point, cellOf22InchesAtATenthOfAPoint, false)
    ->Apply([](auto* b) { twoSizes(b, 4 << 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, page_size_cell_at_a_point, pageSizeCellAtAPoint, false)
    ->Apply([](auto* b) { twoSizes(b, 32 << 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, page_size_cells_of_a_million_characters, pageSizeCellsOfAMillionCharacters, false)
    ->Apply([](auto* b) { twoSizes(b, 64); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_of_half_point_words_up_to_its_ceiling, halfPointWordsNote, false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostRichTextOfALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, tiny_type_cells_up_to_the_page_ceiling, tinyTypeCellsOfCharacters, false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersOnAPage / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_of_long_texts_every_page, pagesOfLongTexts, true)
    ->Apply([](auto* b) { twoSizes(b, 400); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_of_long_texts_up_to_a_megabyte, pagesOfLongTexts, false)
    ->Apply([](auto* b) { twoSizes(b, 1250); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pages_of_long_texts_to_pdf, pagesOfLongTexts, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 100); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pages_of_long_texts_to_rtf, pagesOfLongTexts, Export::Rtf)
    ->Apply([](auto* b) { twoSizes(b, 1250); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_full_of_lines_of_hundreds_of_megabytes, pagesFullOfLines, false)
    ->Apply([](auto* b) { twoSizes(b, 400); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, narrow_rich_text_cell_of_lone_low_surrogates_at_half_a_point,
                  narrowRichTextCell(0.5, codeUnits(u"\xdc00")), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, narrow_rich_text_cell_of_lone_low_surrogates_at_2_points,
                  narrowRichTextCell(2, codeUnits(u"\xdc00")), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, narrow_rich_text_cell_of_low_surrogates_and_accents,
                  narrowRichTextCell(0.5, codeUnits(u"\xdc00\u0301")), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, narrow_rich_text_cell_of_latin_and_hebrew_letters,
                  narrowRichTextCell(0.5, codeUnits(u"a\u05d0")), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, narrow_rich_text_cell_of_hebrew_letters,
                  narrowRichTextCell(0.5, codeUnits(u"\u05d0")), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_hebrew_letters_and_digits,
                  narrowCellsOfRuns(1, 3, 0.5, "hebrew-letters-and-digits"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_hebrew_letters_and_digits,
                  narrowCellsOfRuns(1, 22, 2, "hebrew-letters-and-digits"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_latin_letters_and_arabic_indic_digits,
                  narrowCellsOfRuns(1, 3, 0.5, "latin-letters-and-arabic-indic-digits"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_latin_letters_and_arabic_indic_digits,
                  narrowCellsOfRuns(1, 22, 2, "latin-letters-and-arabic-indic-digits"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_latin_letters_in_embeddings,
                  narrowCellsOfRuns(1, 3, 0.5, "latin-letters-in-embeddings"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_latin_letters_in_embeddings,
                  narrowCellsOfRuns(1, 22, 2, "latin-letters-in-embeddings"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_latin_letters_in_isolates,
                  narrowCellsOfRuns(1, 3, 0.5, "latin-letters-in-isolates"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_latin_letters_in_isolates,
                  narrowCellsOfRuns(1, 22, 2, "latin-letters-in-isolates"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_nested_isolates,
                  narrowCellsOfRuns(1, 3, 0.5, "nested-isolates"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_nested_isolates,
                  narrowCellsOfRuns(1, 22, 2, "nested-isolates"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_nested_embeddings,
                  narrowCellsOfRuns(1, 3, 0.5, "nested-embeddings"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_nested_embeddings,
                  narrowCellsOfRuns(1, 22, 2, "nested-embeddings"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_words_of_99_direction_changes,
                  narrowCellsOfRuns(1, 3, 0.5, "words-of-99-direction-changes"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_words_of_99_direction_changes,
                  narrowCellsOfRuns(1, 22, 2, "words-of-99-direction-changes"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_narrow_latin_and_wide_hebrew_letters,
                  narrowCellsOfRuns(1, 22, 2, "words-of-99-direction-changes-of-narrow-latin-and-wide-hebrew-letters"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_22_twips_wide_at_2_points_of_wide_latin_and_narrow_arabic_letters,
                  narrowCellsOfRuns(1, 22, 2, "words-of-99-direction-changes-of-wide-latin-and-narrow-arabic-letters"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_3_twips_wide_at_half_a_point_of_words_after_a_narrow_letter,
                  narrowCellsOfRuns(1, 3, 0.5, "words-of-99-direction-changes-after-a-narrow-letter"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, two_rich_text_cells_3_twips_wide_of_words_after_a_narrow_letter,
                  narrowCellsOfRuns(2, 3, 0.5, "words-of-99-direction-changes-after-a-narrow-letter"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersOnAPage / 4); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, rich_text_cell_100_twips_wide_at_10_points_of_hebrew_letters_and_digits,
                  narrowCellsOfRuns(1, 100, 10, "hebrew-letters-and-digits"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, two_rich_text_cells_100_twips_wide_at_10_points_of_hebrew_letters_and_digits,
                  narrowCellsOfRuns(2, 100, 10, "hebrew-letters-and-digits"), false)
    ->Apply([](auto* b) { twoSizes(b, TextCeiling::kMostCharactersInALayout / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, control_name_of_millions_of_characters, controlNamedIn, false)
    ->Apply([](auto* b) { twoSizes(b, 16 << 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, font_name_of_millions_of_characters, cellInAFontNamedIn, false)
    ->Apply([](auto* b) { twoSizes(b, 32 << 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, controls_named_in_100000_characters, controlsNamedInAHundredThousandCharacters, false)
    ->Apply([](auto* b) { twoSizes(b, 200); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pictures_of_a_megabyte_on_one_page, picturesOfAMegabyte, false)
    ->Apply([](auto* b) { twoSizes(b, 4); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, title_of_millions_of_characters, titledIn, false)
    ->Apply([](auto* b) { twoSizes(b, 16 << 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, contents_entries_of_100000_characters, contentsEntriesOfAHundredThousandCharacters, false)
    ->Apply([](auto* b) { twoSizes(b, 200); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, distinct_contents_entries_of_255_characters, distinctContentsEntriesOf(255), false)
    ->Apply([](auto* b) { twoSizes(b, 240000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, distinct_contents_entries_of_255_characters_up_to_the_ceiling,
                  distinctContentsEntriesOf(255), false)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostContentsCharacters / 255); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, distinct_contents_entries_of_40_characters_up_to_the_ceiling,
                  distinctContentsEntriesOf(40), false)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostContentsEntries / 2); });


using CraftedReportDocument::pagesOfOneSmallText;

// Texts each at a size of its own, all on one page or 64 a page, and a note whose words are each in
// a font of its own.
Document cellsEachAtItsOwnSizeOnOnePage(qint64 cells)
{
    return CraftedReportDocument::cellsEachAtItsOwnSize(cells, cells);
}

Document cellsEachAtItsOwnSizeOnPagesOfAPagesCeiling(qint64 cells)
{
    return CraftedReportDocument::cellsEachAtItsOwnSize(cells, FontCeiling::kMostOnAPage);
}

Document noteOfWordsEachInAFontOfItsOwn(qint64 words)
{
    return letterPageOf({CraftedReportDocument::noteOfWordsEachInAFontOfItsOwn(words)});
}

// A letter of each of seven scripts that no installed font sets, in cells each at a size of its own,
// underlined or not, and in a note set at so many sizes.
Document cellsOfLettersNoFontSets(qint64 cells)
{
    return CraftedReportDocument::cellsOfTextEachAtItsOwnSize(CraftedReportDocument::lettersOfScriptsNoFontSets(), cells, false);
}

Document underlinedCellsOfLettersNoFontSets(qint64 cells)
{
    return CraftedReportDocument::cellsOfTextEachAtItsOwnSize(CraftedReportDocument::lettersOfScriptsNoFontSets(), cells, true);
}

Document noteOfLettersNoFontSetsAtSizes(qint64 sizes)
{
    return letterPageOf({CraftedReportDocument::noteOfTextAtSizes(CraftedReportDocument::lettersOfScriptsNoFontSets(), sizes)});
}

BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_of_one_small_text_every_page, pagesOfOneSmallText, true)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostPages / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_of_one_small_text_past_the_ceiling, pagesOfOneSmallText, false)
    ->Apply([](auto* b) { twoSizes(b, 200000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, cells_each_at_its_own_size, cellsEachAtItsOwnSizeOnOnePage, false)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostOnAPage / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, cells_each_at_its_own_size_past_the_ceiling, cellsEachAtItsOwnSizeOnOnePage, false)
    ->Apply([](auto* b) { twoSizes(b, 5000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, cells_each_at_its_own_size_64_a_page_every_page,
                  cellsEachAtItsOwnSizeOnPagesOfAPagesCeiling, true)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostInADocument / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, note_of_words_each_in_a_font_of_its_own, noteOfWordsEachInAFontOfItsOwn, false)
    ->Apply([](auto* b) { twoSizes(b, 480); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, letters_no_font_sets_in_cells_each_at_its_own_size, cellsOfLettersNoFontSets, false)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostOnAPage / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, letters_no_font_sets_in_underlined_cells_each_at_its_own_size,
                  underlinedCellsOfLettersNoFontSets, false)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostOnAPage / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, letters_no_font_sets_in_a_note_at_many_sizes, noteOfLettersNoFontSetsAtSizes, false)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostOnAPage / 2); });

BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pages_of_one_small_text_to_pdf, pagesOfOneSmallText, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostPages / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pages_of_one_small_text_to_rtf, pagesOfOneSmallText, Export::Rtf)
    ->Apply([](auto* b) { twoSizes(b, ReportDocumentFile::kMostPages / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, cells_each_at_its_own_size_64_a_page_to_pdf,
                  cellsEachAtItsOwnSizeOnPagesOfAPagesCeiling, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostInADocument / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, cells_each_at_its_own_size_64_a_page_to_rtf,
                  cellsEachAtItsOwnSizeOnPagesOfAPagesCeiling, Export::Rtf)
    ->Apply([](auto* b) { twoSizes(b, FontCeiling::kMostInADocument / 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, note_of_words_each_in_a_font_of_its_own_to_pdf,
                  noteOfWordsEachInAFontOfItsOwn, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 480); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, note_of_words_each_in_a_font_of_its_own_to_rtf,
                  noteOfWordsEachInAFontOfItsOwn, Export::Rtf)
    ->Apply([](auto* b) { twoSizes(b, 480); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, gif_of_a_5700_pixel_screen_drawn_again, gifScreensDrawn, false)
    ->Apply([](auto* b) { twoSizes(b, 5); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, png_of_8000_pixel_rows_of_zeros, pngOfZeroPixels, false)
    ->Apply([](auto* b) { twoSizes(b, 4000); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, png_of_compressed_texts_of_8_MB, pngOfCompressedTexts, false)
    ->Apply([](auto* b) { twoSizes(b, 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pages_of_four_pictures_of_1_MiB_every_page, pagesOfFourPicturesOfAMebibyte, true)
    ->Apply([](auto* b) { twoSizes(b, 16); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentShown, png_of_16_bit_pixels_up_to_the_most_drawn_ten_times, deepPngDrawnTenTimes)
    ->Apply([](auto* b) { twoSizes(b, 1024); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pdf_of_a_png_of_16_bit_pixels_up_to_the_most_drawn_ten_times,
                  deepPngDrawnTenTimes, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 1024); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pdf_of_a_gif_of_a_5700_pixel_screen_drawn_again, gifScreensDrawn, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pdf_of_a_png_of_compressed_texts_of_8_MB, pngOfCompressedTexts, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pdf_of_pages_of_four_pictures_of_1_MiB, pagesOfFourPicturesOfAMebibyte, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 4); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, rtf_of_pages_of_four_pictures_of_1_MiB, pagesOfFourPicturesOfAMebibyte, Export::Rtf)
    ->Apply([](auto* b) { twoSizes(b, 4); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, rtf_of_a_png_of_compressed_texts_of_8_MB, pngOfCompressedTexts, Export::Rtf)
    ->Apply([](auto* b) { twoSizes(b, 20); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentShown, png_of_1_pixel_inflating_to_mebibytes, pngOfOnePixelInflatingTo)
    ->Apply([](auto* b) { twoSizes(b, 512); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentShown, pngs_of_1_pixel_inflating_to_1_GiB_on_a_page, pngsOfOnePixelInflatingToAGibibyte)
    ->Apply([](auto* b) { twoSizes(b, 2); });
BENCHMARK_CAPTURE(BM_HostileReportDocument, pngs_of_1_pixel_inflating_to_1_GiB_4_a_page_every_page,
                  pngsOfOnePixelInflatingToAGibibyteFourAPage, true)
    ->Apply([](auto* b) { twoSizes(b, 16); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pdf_of_pngs_of_1_pixel_inflating_to_1_GiB_4_a_page,
                  pngsOfOnePixelInflatingToAGibibyteFourAPage, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 16); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentShown, copies_of_a_png_of_the_most_pixels_differing_in_a_text_chunk,
                  copiesOfAPictureOfTheMostPixelsFourAPage)
    ->Apply([](auto* b) { twoSizes(b, 16); });
BENCHMARK_CAPTURE(BM_HostileReportDocumentExport, pdf_of_copies_of_a_png_of_the_most_pixels_differing_in_a_text_chunk,
                  copiesOfAPictureOfTheMostPixelsFourAPage, Export::Pdf)
    ->Apply([](auto* b) { twoSizes(b, 16); });

}
