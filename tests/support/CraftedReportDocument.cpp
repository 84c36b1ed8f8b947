#include "support/CraftedReportDocument.h"

#include "support/CraftedPictures.h"

#include "platform/report/ContentDeflater.h"
#include "platform/report/DrawOpStream.h"
#include "platform/rtf/RtfWriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <limits>

#include <zlib.h>

namespace CraftedReportDocument {

void writeContent(QDataStream& out, const Document& document)
{
    out.setVersion(kReportStreamVersion);
    out << document.title() << qint32(document.pageCount());
    for (int p = 0; p < document.pageCount(); ++p) {
        const Page page = document.page(p);
        out << qint32(page.width) << qint32(page.height) << qint32(page.ops.size());
        for (const DrawOp& op : page.ops)
            out << op;
    }
    out << qint32(document.tableOfContents().size());
    for (const TocEntry& entry : document.tableOfContents())
        out << entry.text << qint32(entry.page) << qint32(entry.top);
}

QByteArray fileAround(const QByteArray& compressedContent)
{
    QByteArray file;
    QDataStream header(&file, QIODevice::WriteOnly);
    header.setVersion(kReportStreamVersion);
    header.writeRawData("VSRDF\r\n\x1a", 8);
    header << quint32(1) << QCryptographicHash::hash(compressedContent, QCryptographicHash::Sha256);
    return file + compressedContent;
}

QByteArray fileOf(const Document& document)
{
    QBuffer deflated;
    deflated.open(QIODevice::WriteOnly);
    ContentDeflater deflating(deflated, std::numeric_limits<quint32>::max());
    QDataStream out(&deflating);
    writeContent(out, document);
    deflating.finish();
    QByteArray content(4, '\0');
    qToBigEndian<quint32>(quint32(deflating.taken()), content.data());
    return fileAround(content + deflated.data());
}

const Compression kCompressions[6] = {
    {"zlib's default", Z_DEFAULT_COMPRESSION, 8, Z_DEFAULT_STRATEGY, Z_NO_FLUSH},
    {"short blocks", 9, 1, Z_DEFAULT_STRATEGY, Z_NO_FLUSH},
    {"short fixed blocks", 1, 1, Z_FIXED, Z_NO_FLUSH},
    {"Huffman codes only", 6, 1, Z_HUFFMAN_ONLY, Z_NO_FLUSH},
    {"stored", 0, 8, Z_DEFAULT_STRATEGY, Z_NO_FLUSH},
    {"flushed", 6, 8, Z_DEFAULT_STRATEGY, Z_FULL_FLUSH},
};

QByteArray fileOf(const Document& document, const Compression& compression)
{
    QByteArray content;
    {
        QDataStream out(&content, QIODevice::WriteOnly);
        writeContent(out, document);
    }
    z_stream stream{};
    if (deflateInit2(&stream, compression.level, Z_DEFLATED, MAX_WBITS, compression.memLevel, compression.strategy) != Z_OK)
        return {};
    QByteArray compressed(4, Qt::Uninitialized);
    qToBigEndian(quint32(content.size()), compressed.data());
    constexpr qsizetype kPart = 5000;
    char out[16384];
    for (qsizetype from = 0; from <= content.size(); from += kPart) {
        const bool last = from + kPart > content.size();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.constData() + from));
        stream.avail_in = uInt(qMin(kPart, content.size() - from));
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out);
            stream.avail_out = sizeof out;
            deflate(&stream, last ? Z_FINISH : compression.flush);
            compressed.append(out, qsizetype(sizeof out - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return fileAround(compressed);
}

Document letterPageOf(const QList<DrawOp>& ops)
{
    Document document;
    document.setTitle(QStringLiteral("Crafted"));
    document.addPage(Page{12240, 15840, ops});
    return document;
}

DrawOp pictureOf(const QByteArray& encoded)
{
    DrawOp picture;
    picture.kind = DrawOp::Kind::Image;
    picture.rect = QRect(1440, 1440, 1440, 1440);
    picture.image = encoded;
    return picture;
}

Document numberedCopiesOf(const QByteArray& png, int copies, int aPage)
{
    Document document;
    for (int first = 0; first < copies; first += aPage) {
        Page page{12240, 15840, {}};
        for (int number = first; number < qMin(copies, first + aPage); ++number)
            page.ops.append(pictureOf(CraftedPictures::numbered(png, number)));
        document.addPage(page);
    }
    return document;
}

DrawOp textCell(const QRect& rect, double points, qsizetype characters)
{
    DrawOp cell;
    cell.name = QStringLiteral("txtCell");
    cell.rect = rect;
    cell.font.pointSize = points;
    cell.text = QString(characters, u'x');
    return cell;
}

Document numberedPages(qsizetype pages)
{
    Document document;
    DrawOp cell = textCell(QRect(1440, 1440, 1440, 200), 10, 0);
    cell.name = QStringLiteral("txtPage");
    for (qsizetype p = 0; p < pages; ++p) {
        cell.text = QStringLiteral("Page %1").arg(p + 1);
        document.addPage(Page{12240, p % 2 ? 15840 : 20160, {cell}});
        document.addTocEntry(TocEntry{cell.text, int(p), 0});
    }
    return document;
}

Document pagesOfOneSmallText(qsizetype pages)
{
    Document document;
    document.reservePages(pages);
    const Page page{12240, 15840, {textCell(QRect(1440, 1440, 1440, 200), 10, 4)}};
    for (qsizetype p = 0; p < pages; ++p)
        document.addPage(page);
    return document;
}

Document distinctContentsEntries(qsizetype entries, qsizetype characters)
{
    Document document = letterPageOf({textCell(QRect(1440, 1440, 1440, 200), 10, 4)});
    for (qsizetype e = 0; e < entries; ++e) {
        const QString number = QString::number(e);
        document.addTocEntry(TocEntry{number + QString(qMax(qsizetype(0), characters - number.size()), u'e'), 0, 0});
    }
    return document;
}

Document cellsEachAtItsOwnSize(qsizetype cells, qsizetype cellsOnAPage)
{
    Document document;
    document.setTitle(QStringLiteral("Crafted"));
    for (qsizetype c = 0; c < cells; ++c) {
        if (c % cellsOnAPage == 0)
            document.addPage(Page{12240, 15840, {}});
        document.editablePage(document.pageCount() - 1).ops.append(textCell(QRect(1440, 1440, 1440, 200), 1 + c / double(Twips::PerPoint), 4));
    }
    return document;
}

QString lettersOfScriptsNoFontSets()
{
    return QStringLiteral(u"\u0B85\u0C05\u0D05\u0A85\u0985\u0905\u1780");
}

Document cellsOfTextEachAtItsOwnSize(const QString& text, qsizetype cells, bool underlined)
{
    QList<DrawOp> ops;
    for (qsizetype c = 0; c < cells; ++c) {
        DrawOp cell = textCell(QRect(1440, 1440 + int(c % 60) * 200, 1440, 200), 1 + c / double(Twips::PerPoint), 0);
        cell.text = text;
        cell.font.underline = underlined;
        ops.append(cell);
    }
    return letterPageOf(ops);
}

DrawOp noteOfTextAtSizes(const QString& text, qsizetype sizes)
{
    DrawOp note = halfPointWordsNote(0);
    note.text = QStringLiteral("{\\rtf1\\ansi ");
    for (qsizetype s = 0; s < sizes; ++s)
        note.text += QStringLiteral("\\fs%1 %2 ").arg(2 + s).arg(RtfBuilder::escape(text));
    note.text += u'}';
    return note;
}

DrawOp noteOfWordsEachInAFontOfItsOwn(qsizetype words)
{
    DrawOp note = halfPointWordsNote(0);
    note.text = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}{\\f2 Courier New;}}");
    // Small type, so that the words fit on the page: 40 sizes, 8 styles, 3 families.
    for (qsizetype w = 0; w < words; ++w) {
        const qsizetype style = w / 40 % 8;
        note.text += QStringLiteral("\\plain\\f%1\\fs%2%3%4%5 Co-60 ")
                         .arg(w / 320 % 3)
                         .arg(1 + w % 40)
                         .arg(style & 1 ? QLatin1String("\\b") : QLatin1String(""))
                         .arg(style & 2 ? QLatin1String("\\i") : QLatin1String(""))
                         .arg(style & 4 ? QLatin1String("\\ul") : QLatin1String(""));
    }
    note.text += u'}';
    return note;
}

DrawOp halfPointWordsNote(qsizetype size)
{
    DrawOp note;
    note.kind = DrawOp::Kind::RichText;
    note.name = QStringLiteral("rtfManifestNotes");
    note.rect = QRect(1620, 2610, 9000, 12960);
    note.font.pointSize = 8;
    const QString head = QStringLiteral("{\\rtf1\\ansi\\deff0 \\fs1 ");
    note.text = head + QStringLiteral("word ").repeated((size - head.size()) / 5) + u'}';
    return note;
}

DrawOp narrowRichTextCell(int widthTwips, double points, const QString& text)
{
    DrawOp cell;
    cell.kind = DrawOp::Kind::RichText;
    cell.name = QStringLiteral("rtfNotes");
    cell.rect = QRect(1440, 1440, widthTwips, 12960);
    cell.font.pointSize = points;
    cell.text = text;
    return cell;
}

QString runsPattern(const QString& name)
{
    constexpr int kDeepest = 125;   // the deepest embedding the bidirectional algorithm keeps
    if (name == QLatin1String("hebrew-letters-and-digits"))
        return QStringLiteral(u"\u05d01");
    if (name == QLatin1String("latin-letters-and-arabic-indic-digits"))
        return QStringLiteral(u"a\u0661");
    if (name == QLatin1String("latin-letters-in-embeddings"))
        return QStringLiteral(u"a\u202ba\u202c");
    if (name == QLatin1String("latin-letters-in-isolates"))
        return QStringLiteral(u"a\u2067a\u2069");
    if (name == QLatin1String("nested-isolates"))
        return QStringLiteral(u"\u2067a").repeated(kDeepest) + QStringLiteral(u"\u2069").repeated(kDeepest);
    if (name == QLatin1String("nested-embeddings"))
        return QStringLiteral(u"\u202ba").repeated(kDeepest) + QStringLiteral(u"\u202c").repeated(kDeepest);
    // Words of 256 units whose first 99 letters alternate between two of both directions.
    const auto wordsOfChanges = [](QChar latin, QChar rightToLeft) {
        const QString changes = (QString(latin) + rightToLeft).repeated(50).chopped(1);
        return changes + QString(255 - changes.size(), latin) + u' ';
    };
    if (name == QLatin1String("words-of-99-direction-changes"))
        return wordsOfChanges(u'a', QChar(0x05d0));
    // A narrow letter ("i") fits a cell that none of the others fits.
    if (name == QLatin1String("words-of-99-direction-changes-after-a-narrow-letter"))
        return u'i' + wordsOfChanges(u'a', QChar(0x05d0));
    // Letters that fit the cell between letters wider than it: "i" between Hebrew alefs, an Arabic
    // alef between "a"s.
    if (name == QLatin1String("words-of-99-direction-changes-of-narrow-latin-and-wide-hebrew-letters"))
        return wordsOfChanges(u'i', QChar(0x05d0));
    if (name == QLatin1String("words-of-99-direction-changes-of-wide-latin-and-narrow-arabic-letters"))
        return wordsOfChanges(u'a', QChar(0x0627));
    return {};
}

QString codeUnits(std::u16string_view units)
{
    return QString(reinterpret_cast<const QChar*>(units.data()), qsizetype(units.size()));
}

QString repeatedTo(const QString& pattern, qsizetype characters)
{
    return pattern.repeated(characters / pattern.size() + 1).first(characters);
}

}
