// Writes a report document reproducer too large to keep in the repository, a letter page of
// text, or a title or contents, that expands to millions of characters, or pictures that decode
// far larger than they are: make_rdf_reproducer <target>/<file> <output>.
#include "support/CraftedPictures.h"
#include "support/CraftedReportDocument.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cstdio>
#include <optional>

namespace {

using CraftedReportDocument::codeUnits;
using CraftedReportDocument::halfPointWordsNote;
using CraftedReportDocument::narrowRichTextCell;
using CraftedReportDocument::repeatedTo;
using CraftedReportDocument::runsPattern;
using CraftedReportDocument::textCell;

constexpr int k22Inches = 22 * 1440;

// Rich text in cells far narrower than a line, page high, side by side: "rdf/rich-text-cell-<width>-
// twips-wide-at-<size>-of-<count>-<characters>.rdf", or "rdf/<cells>-rich-text-cells-..." for more
// than one.
std::optional<QList<DrawOp>> narrowCellsOf(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral(
        R"(^rdf/(?:(\d+)-rich-text-cells|rich-text-cell)-(\d+)-twips-wide-at-(half-a-point|2-points|10-points)-of-(\d+)-([a-z0-9-]+)\.rdf$)"));
    const QRegularExpressionMatch match = shape.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QHash<QString, QString> patterns{
        {QStringLiteral("lone-low-surrogates"), codeUnits(u"\xdc00")},
        {QStringLiteral("low-surrogates-and-accents"), codeUnits(u"\xdc00\u0301")},
        {QStringLiteral("latin-and-hebrew-letters"), codeUnits(u"a\u05d0")},
    };
    const QString pattern = patterns.value(match.captured(5), runsPattern(match.captured(5)));
    if (pattern.isEmpty())
        return std::nullopt;
    const QHash<QString, double> sizes{
        {QStringLiteral("half-a-point"), 0.5}, {QStringLiteral("2-points"), 2}, {QStringLiteral("10-points"), 10}};
    DrawOp cell = narrowRichTextCell(match.captured(2).toInt(), sizes.value(match.captured(3)),
                                     repeatedTo(pattern, match.captured(4).toLongLong()));
    QList<DrawOp> cells;
    for (int c = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt(); c > 0; --c) {
        cells.append(cell);
        cell.rect.translate(1440, 0);
    }
    return cells;
}

// Control names and font families far longer than any the program gives.
std::optional<QList<DrawOp>> longStringsOf(const QString& name)
{
    DrawOp cell = textCell(QRect(1440, 1440, 1440, 200), 10, 4);
    if (name == QLatin1String("rdf/control-name-of-16M-characters.rdf")
        || name == QLatin1String("rdf/control-name-of-32M-characters.rdf")) {
        cell.name = QString((name.contains(QLatin1String("16M")) ? 16 : 32) << 20, u'n');
        return QList<DrawOp>{cell};
    }
    if (name == QLatin1String("rdf/font-family-of-32M-characters.rdf")
        || name == QLatin1String("rdf/font-family-of-64M-characters.rdf")) {
        cell.font.family = QString((name.contains(QLatin1String("32M")) ? 32 : 64) << 20, u'f');
        return QList<DrawOp>{cell};
    }
    static const QRegularExpression pictures(QStringLiteral(R"(^rdf/(\d+)-pictures?-of-(\d+)M-bytes\.rdf$)"));
    if (const QRegularExpressionMatch match = pictures.match(name); match.hasMatch()) {
        const DrawOp picture = CraftedReportDocument::pictureOf(CraftedPictures::storedPngOfBytes(match.captured(2).toInt() << 20));
        return QList<DrawOp>(match.captured(1).toInt(), picture);
    }
    if (name == QLatin1String("rdf/200-controls-named-in-100000-characters.rdf")
        || name == QLatin1String("rdf/400-controls-named-in-100000-characters.rdf")) {
        QList<DrawOp> cells;
        for (int c = name.startsWith(QLatin1String("rdf/200")) ? 200 : 400; c > 0; --c) {
            cell.name = QString::number(c) + QString(100000, u'n');
            cells.append(cell);
        }
        return cells;
    }
    return std::nullopt;
}

// The operations of the one letter page of the document named.
std::optional<QList<DrawOp>> pageOf(const QString& name)
{
    const QRect page(0, 0, 12240, 15840);
    if (name == QLatin1String("rdf/22-inch-cell-at-a-tenth-of-a-point-of-8M-characters.rdf"))
        return QList<DrawOp>{textCell(QRect(0, 0, k22Inches, k22Inches), 0.1, 8 << 20)};
    if (name == QLatin1String("rdf/22-inch-cell-at-a-tenth-of-a-point-of-64M-characters.rdf"))
        return QList<DrawOp>{textCell(QRect(0, 0, k22Inches, k22Inches), 0.1, 64 << 20)};
    if (name == QLatin1String("rdf/page-size-cell-at-1-point-of-64M-characters.rdf"))
        return QList<DrawOp>{textCell(page, 1, 64 << 20)};
    if (name == QLatin1String("rdf/127-page-size-cells-of-1M-characters-at-1-point.rdf"))
        return QList<DrawOp>(127, textCell(page, 1, 1 << 20));
    if (name == QLatin1String("rdf/3-page-size-cells-of-100000-characters-at-1-point.rdf"))
        return QList<DrawOp>(3, textCell(page, 1, 100000));
    if (name == QLatin1String("rdf/rich-text-operation-of-8-MB-of-words-at-half-a-point.rdf"))
        return QList<DrawOp>{halfPointWordsNote(8 << 20)};
    if (auto ops = narrowCellsOf(name))
        return ops;
    return longStringsOf(name);
}

// Pictures that decode far larger than they are, drawn again and again: a GIF whose screen is
// 5,700 pixels square, PNG pictures of millions of zero pixels or of compressed texts of 8 MB,
// and pages of four pictures of 1 MiB; pictures of the other formats an image library reads,
// whose headers claim 20,000 pixels square; and PNG pictures of one pixel whose image data
// inflates to hundreds of mebibytes, differing only in a chunk that decoding passes over, all on
// one page or so many a page: "rdf/<n>-pngs-of-1-pixel-inflating-to-<m>-MiB[-<k>-a-page].rdf".
std::optional<Document> picturesOf(const QString& name)
{
    using CraftedReportDocument::pictureOf;
    static const QRegularExpression gif(QStringLiteral(R"(^rdf/gif-of-a-5700-pixel-screen-drawn-(\d+)-times\.rdf$)"));
    static const QRegularExpression zeros(QStringLiteral(R"(^rdf/png-of-8000-by-(\d+)-zero-pixels\.rdf$)"));
    static const QRegularExpression texts(QStringLiteral(R"(^rdf/png-of-(\d+)-compressed-texts-of-8-MB\.rdf$)"));
    static const QRegularExpression pages(QStringLiteral(R"(^rdf/(\d+)-pages-of-4-pictures-of-1-MiB\.rdf$)"));
    static const QRegularExpression claiming(QStringLiteral(R"(^rdf/([a-z-]+)-claiming-20000-pixels-square-drawn-10-times\.rdf$)"));
    static const QRegularExpression inflating(QStringLiteral(R"(^rdf/(\d+)-pngs?-of-1-pixel-inflating-to-(\d+)-MiB(-(\d+)-a-page)?\.rdf$)"));
    if (const QRegularExpressionMatch match = gif.match(name); match.hasMatch())
        return CraftedReportDocument::letterPageOf(
            QList<DrawOp>(match.captured(1).toInt(), pictureOf(CraftedPictures::gifOfOnePixelOnAScreen(5700))));
    if (const QRegularExpressionMatch match = zeros.match(name); match.hasMatch())
        return CraftedReportDocument::letterPageOf(
            {pictureOf(CraftedPictures::zeroPng(8000, match.captured(1).toUInt(), CraftedPictures::Pixels::Rgba))});
    if (const QRegularExpressionMatch match = texts.match(name); match.hasMatch())
        return CraftedReportDocument::letterPageOf(
            {pictureOf(CraftedPictures::pngOfCompressedTexts(match.captured(1).toInt()))});
    if (const QRegularExpressionMatch match = pages.match(name); match.hasMatch()) {
        const Page page{12240, 15840, QList<DrawOp>(4, pictureOf(CraftedPictures::storedPngOfBytes(1 << 20)))};
        Document document;
        for (int p = match.captured(1).toInt(); p > 0; --p)
            document.addPage(page);
        return document;
    }
    if (const QRegularExpressionMatch match = inflating.match(name); match.hasMatch()) {
        const int pictures = match.captured(1).toInt();
        return CraftedReportDocument::numberedCopiesOf(CraftedPictures::pngOfOnePixelInflatingTo(match.captured(2).toLongLong() << 20),
                                                       pictures, match.hasCaptured(4) ? match.captured(4).toInt() : pictures);
    }
    if (const QRegularExpressionMatch match = claiming.match(name); match.hasMatch()) {
        const QByteArray picture = CraftedPictures::headerClaimingManyPixels(match.captured(1));
        if (!picture.isEmpty())
            return CraftedReportDocument::letterPageOf(QList<DrawOp>(10, pictureOf(picture)));
    }
    return std::nullopt;
}

// A title, or table-of-contents entries, far longer than any a report gives, or entries each of a
// text of its own of the characters given, over a page of one cell: "rdf/title-of-<n>M-characters.rdf",
// "rdf/<n>-contents-entries-of-<m>-characters.rdf", "rdf/<n>-distinct-contents-entries-of-<m>-characters.rdf".
std::optional<Document> longTitlesOf(const QString& name)
{
    static const QRegularExpression title(QStringLiteral(R"(^rdf/title-of-(\d+)M-characters\.rdf$)"));
    static const QRegularExpression entries(QStringLiteral(R"(^rdf/(\d+)-contents-entries-of-(\d+)-characters\.rdf$)"));
    static const QRegularExpression distinct(QStringLiteral(R"(^rdf/(\d+)-distinct-contents-entries-of-(\d+)-characters\.rdf$)"));
    if (const QRegularExpressionMatch match = distinct.match(name); match.hasMatch())
        return CraftedReportDocument::distinctContentsEntries(match.captured(1).toLongLong(), match.captured(2).toLongLong());
    Document document = CraftedReportDocument::letterPageOf({textCell(QRect(1440, 1440, 1440, 200), 10, 4)});
    if (const QRegularExpressionMatch match = title.match(name); match.hasMatch()) {
        document.setTitle(QString(match.captured(1).toInt() << 20, u't'));
        return document;
    }
    if (const QRegularExpressionMatch match = entries.match(name); match.hasMatch()) {
        for (int e = match.captured(1).toInt(); e > 0; --e)
            document.addTocEntry(TocEntry{QString::number(e) + QString(match.captured(2).toInt(), u'e'), 0, 0});
        return document;
    }
    return std::nullopt;
}

// Many pages of one small text, or many texts each in a font of its own, on one page or so many
// a page: "rdf/<n>-pages-of-one-small-text.rdf", "rdf/<n>-cells-each-at-its-own-size[-<m>-a-page].rdf",
// "rdf/rich-text-of-<n>-words-each-in-a-font-of-its-own.rdf".
std::optional<Document> manyPagesOrSizesOf(const QString& name)
{
    static const QRegularExpression pages(QStringLiteral(R"(^rdf/(\d+)-pages-of-one-small-text\.rdf$)"));
    static const QRegularExpression sizes(QStringLiteral(R"(^rdf/(\d+)-cells-each-at-its-own-size(-(\d+)-a-page)?\.rdf$)"));
    static const QRegularExpression words(QStringLiteral(R"(^rdf/rich-text-of-(\d+)-words-each-in-a-font-of-its-own\.rdf$)"));
    if (const QRegularExpressionMatch match = pages.match(name); match.hasMatch())
        return CraftedReportDocument::pagesOfOneSmallText(match.captured(1).toLongLong());
    if (const QRegularExpressionMatch match = sizes.match(name); match.hasMatch())
        return CraftedReportDocument::cellsEachAtItsOwnSize(
            match.captured(1).toLongLong(), match.hasCaptured(3) ? match.captured(3).toLongLong() : match.captured(1).toLongLong());
    if (const QRegularExpressionMatch match = words.match(name); match.hasMatch())
        return CraftedReportDocument::letterPageOf({CraftedReportDocument::noteOfWordsEachInAFontOfItsOwn(match.captured(1).toLongLong())});
    return std::nullopt;
}

// A letter of each of seven scripts that no installed font sets, in cells each at a size of its
// own, underlined or not, or in a note at so many sizes:
// "rdf/<n>-[underlined-]cells-each-at-its-own-size-of-letters-no-font-sets.rdf",
// "rdf/note-at-<n>-sizes-of-letters-no-font-sets.rdf".
std::optional<Document> lettersNoFontSetsOf(const QString& name)
{
    static const QRegularExpression cells(
        QStringLiteral(R"(^rdf/(\d+)-(underlined-)?cells-each-at-its-own-size-of-letters-no-font-sets\.rdf$)"));
    static const QRegularExpression note(QStringLiteral(R"(^rdf/note-at-(\d+)-sizes-of-letters-no-font-sets\.rdf$)"));
    const QString letters = CraftedReportDocument::lettersOfScriptsNoFontSets();
    if (const QRegularExpressionMatch match = cells.match(name); match.hasMatch())
        return CraftedReportDocument::cellsOfTextEachAtItsOwnSize(letters, match.captured(1).toLongLong(), match.hasCaptured(2));
    if (const QRegularExpressionMatch match = note.match(name); match.hasMatch())
        return CraftedReportDocument::letterPageOf({CraftedReportDocument::noteOfTextAtSizes(letters, match.captured(1).toLongLong())});
    return std::nullopt;
}

std::optional<Document> documentOf(const QString& name)
{
    if (const std::optional<QList<DrawOp>> ops = pageOf(name))
        return CraftedReportDocument::letterPageOf(*ops);
    if (auto document = manyPagesOrSizesOf(name))
        return document;
    if (auto document = lettersNoFontSetsOf(name))
        return document;
    if (std::optional<Document> document = picturesOf(name))
        return document;
    return longTitlesOf(name);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    const std::optional<Document> document = documentOf(QString::fromLocal8Bit(argv[1]));
    if (!document) {
        std::fprintf(stderr, "No report document reproducer is named %s\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = CraftedReportDocument::fileOf(*document);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() ? 0 : 1;
}
