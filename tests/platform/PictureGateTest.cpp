#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/PdfExport.h"
#include "platform/report/PictureGate.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/report/RtfExport.h"

#include "support/CraftedPictures.h"
#include "support/CraftedReportDocument.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using CraftedPictures::pngChunk;
using CraftedPictures::Pixels;
using CraftedPictures::zeroPng;
using CraftedReportDocument::pictureOf;

QByteArray encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return buffer.data();
}

QImage blueSquare(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::darkBlue);
    return image;
}

// A PNG picture's chunks with another chunk put in after its header chunk.
QByteArray withChunkAfterHeader(const QByteArray& png, const QByteArray& chunk)
{
    constexpr qsizetype kAfterHeader = 8 + 12 + 13;
    return png.left(kAfterHeader) + chunk + png.mid(kAfterHeader);
}

Document onePageOf(const QList<DrawOp>& ops)
{
    Document document;
    document.addPage(Page{12240, 15840, ops});
    return document;
}

// A distinct picture of 1,024 pixels square, told apart by the text chunk it carries.
DrawOp distinctPicture(int number)
{
    return pictureOf(zeroPng(1024, 1024, Pixels::Grey, {pngChunk("tEXt", "Number" + QByteArray(1, '\0') + QByteArray::number(number))}));
}

}

// Only PNG pictures pass, of no more pixels than the most, and what decodes is the image alone,
// whatever ancillary chunks it carries.
TEST(PictureGate, OnlyPngPicturesWithinTheirPixelsAreDecodedFromTheirImageChunks)
{
    const QImage square = blueSquare(16);
    const QByteArray png = encoded(square, "PNG");
    const QByteArray withTexts = withChunkAfterHeader(png, QList<QByteArray>(3, pngChunk("zTXt", "Comment" + QByteArray(1, '\0') + QByteArray(1, '\0') + qCompress(QByteArray(100000, 'x')).mid(4))).join());
    const QByteArray unknownAncillary = withChunkAfterHeader(png, pngChunk("abCd", QByteArray(64, 'z')));
    const struct {
        const char* what;
        QByteArray picture;
        std::optional<qint64> pixels;
    } cases[] = {
        {"PNG", png, 256},
        {"PNG with compressed texts", withTexts, 256},
        {"PNG with an unknown ancillary chunk", unknownAncillary, 256},
        {"PNG of the most pixels", zeroPng(2048, 2048), PictureGate::kMostPixels},
        {"PNG of a row more", zeroPng(2048, 2049), 2048 * 2049},
        {"GIF", CraftedPictures::gifOfOnePixelOnAScreen(16), std::nullopt},
        {"ICO", encoded(square, "ICO"), std::nullopt},
        {"JPEG", encoded(square, "JPEG"), std::nullopt},
        {"BMP", encoded(square, "BMP"), std::nullopt},
        {"PPM", encoded(square, "PPM"), std::nullopt},
        {"XPM", encoded(square, "XPM"), std::nullopt},
        {"PNG cut short", png.left(png.size() - 6), std::nullopt},
        {"PNG of no end chunk", png.left(png.size() - 12), std::nullopt},
        {"PNG whose first chunk is no header", withChunkAfterHeader(png.left(8), png.mid(8)).replace("IHDR", "IHDX"), std::nullopt},
        {"PNG whose chunk claims more than the picture holds", png.left(33) + QByteArray("\x7f\xff\xff\xff" "IDAT", 8), std::nullopt},
        {"signature alone", png.left(8), std::nullopt},
        {"nothing", QByteArray(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PictureGate::pixelsOf(c.picture), c.pixels);
        const QImage image = PictureGate::decoded(c.picture);
        const bool passes = c.pixels && *c.pixels <= PictureGate::kMostPixels;
        EXPECT_EQ(image.isNull(), !passes);
        EXPECT_EQ(PictureGate::faultOf(c.picture).isEmpty(), passes);
        if (passes && *c.pixels == 256)
            EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), square);
    }
}

// A picture is decoded once however often it is drawn, and a document's pictures in all are held
// to what one document may hold.
TEST(PictureGate, DecodedPicturesDecodeEachPictureOnce)
{
    DecodedPictures pictures;
    const QByteArray seal = encoded(blueSquare(16), "PNG");
    const qint64 first = pictures.of(seal).cacheKey();
    EXPECT_EQ(pictures.of(QByteArray(seal.constData(), seal.size())).cacheKey(), first) << "the same bytes, held apart";
    EXPECT_TRUE(pictures.of(CraftedPictures::gifOfOnePixelOnAScreen(16)).isNull());
    // Pictures of more pixels in all than a document may hold start the pictures again.
    for (int number = 0; number < 4; ++number)
        EXPECT_FALSE(pictures.of(distinctPicture(number).image).isNull());
    EXPECT_NE(pictures.of(seal).cacheKey(), first);
}

// A report document's pictures are held as it is opened, each before it is decoded: their
// format, the pixels of each, of the distinct ones in all, and the bytes drawn in all; saving
// refuses what opening would.
TEST(PictureGate, ReportDocumentPicturesBeyondTheCeilingsAreRefusedAtOpenAndSave)
{
    const DrawOp seal = pictureOf(encoded(blueSquare(16), "PNG"));
    QList<DrawOp> distinct;
    for (int number = 0; number < 5; ++number)
        distinct.append(distinctPicture(number));
    DrawOp pageSize = seal;
    pageSize.rect = QRect(0, 0, 12240, 15840);
    Document drawnOften;
    // Pictures of 1 MiB, four to a page: the drawn bytes pass what a document of its file may draw.
    const Page fullPage{12240, 15840, QList<DrawOp>(4, pictureOf(CraftedPictures::storedPngOfBytes(1 << 20)))};
    for (int p = 0; p < 9; ++p)
        drawnOften.addPage(fullPage);
    const struct {
        Document document;
        QString opened;
        QString saved;
    } cases[] = {
        {onePageOf({seal, pictureOf(CraftedPictures::gifOfOnePixelOnAScreen(5700))}),
         QStringLiteral("holds on page 1 a picture that is not a PNG picture that can be read."),
         QStringLiteral("holds on page 1 a picture that is not a PNG picture that can be read.")},
        {onePageOf({pictureOf(zeroPng(8000, 4000, Pixels::Rgba))}),
         QStringLiteral("holds on page 1 a picture of more pixels than the 4194304 that a picture may have."),
         QStringLiteral("has 32000000 pixels in a picture on page 1, and a report document holds at most 4194304.")},
        {onePageOf(distinct),
         QStringLiteral("holds on page 1 pictures of more pixels in all than the 4194304 that one document may hold "
                        "(each counted as at least 16384)."),
         QStringLiteral("has 5242880 pixels in its distinct pictures on page 1, and a report document holds at most 4194304.")},
        {onePageOf({pageSize, seal}),
         QStringLiteral("holds on page 1 pictures that cover more than the 193881600 square twips of their page."),
         QStringLiteral("has 195955200 square twips of pictures on page 1, and a report document holds at most 193881600.")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pictures.rdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(CraftedReportDocument::fileOf(c.document));
        file.close();
        try {
            ReportDocumentFile::open(path);
            ADD_FAILURE() << "opened";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().endsWith(c.opened)) << error.description().toStdString();
        }
        try {
            ReportDocumentFile::save(c.document, path);
            ADD_FAILURE() << "saved";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().endsWith(QStringLiteral("cannot be saved: the document ") + c.saved))
                << error.description().toStdString();
        }
    }
    // Drawn bytes: the file packs each picture of stored zeros about a thousand to one.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(CraftedReportDocument::fileOf(drawnOften));
    file.close();
    try {
        ReportDocumentFile::open(path);
        ADD_FAILURE() << "opened";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral(
            "holds on page 9 pictures drawn of more bytes in all than the ")))
            << error.description().toStdString();
    }
    try {
        ReportDocumentFile::save(drawnOften, path);
        ADD_FAILURE() << "saved";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("bytes of pictures drawn, and a report document holds at most")))
            << error.description().toStdString();
    }
}

// Pictures that cover more than their page in all are refused as the page is drawn, exported or
// printed, before any is decoded: each drawing fills what it covers.
TEST(PictureGate, PicturesCoveringMoreThanTheirPageAreRefusedAsThePageIsDrawn)
{
    DrawOp pageSize = pictureOf(encoded(blueSquare(16), "PNG"));
    pageSize.rect = QRect(0, 0, 12240, 15840);
    QTemporaryDir dir;
    PdfExport::write(onePageOf({pageSize}), dir.filePath(QStringLiteral("one.pdf")));
    try {
        PdfExport::write(onePageOf(QList<DrawOp>(10000, pageSize)), dir.filePath(QStringLiteral("many.pdf")));
        ADD_FAILURE() << "exported";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The page has pictures that cover more than the 193881600 square twips of their page and cannot be drawn."));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("many.pdf"))));
}

// The pictures the program prints, up to the ceilings, are saved, opened and exported as they
// were: a seal with its ancillary chunks drawn on every page, and a picture of the most pixels.
TEST(PictureGate, PicturesUpToTheCeilingsAreSavedOpenedAndExported)
{
    const QByteArray seal = withChunkAfterHeader(encoded(blueSquare(64), "PNG"), pngChunk("tEXt", "Title" + QByteArray(1, '\0') + "NRC"));
    Document document;
    for (int p = 0; p < 300; ++p)
        document.addPage(Page{12240, 15840, {pictureOf(seal), pictureOf(seal)}});
    document.addPage(Page{12240, 15840, {pictureOf(zeroPng(2048, 2048 - 128)), pictureOf(seal)}});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seals.rdf"));
    ReportDocumentFile::save(document, path);
    EXPECT_EQ(ReportDocumentFile::open(path), document);
    const QString rtf = RtfExport::toRtf(document);
    EXPECT_EQ(rtf.count(QStringLiteral("\\pngblip")), 602);
    EXPECT_TRUE(rtf.contains(QString::fromLatin1(seal.toHex())));
    EXPECT_TRUE(rtf.endsWith(QStringLiteral("\\par\n\n}\n")));
}
