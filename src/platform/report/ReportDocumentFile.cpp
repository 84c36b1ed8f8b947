#include "platform/report/ReportDocumentFile.h"

#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/report/ContentDeflater.h"
#include "platform/report/ContentReader.h"
#include "platform/report/Document.h"
#include "platform/report/DrawOpStream.h"
#include "platform/report/FileOutput.h"
#include "platform/report/FontChoice.h"
#include "platform/report/PictureGate.h"
#include "platform/report/StreamExcerpt.h"
#include "platform/rtf/FontCeiling.h"
#include "platform/text/TextCeiling.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <limits>
#include <optional>

#include <zlib.h>

namespace ReportDocumentFile {

namespace {

const QByteArray kSignature("VSRDF\r\n\x1a", 8);
constexpr quint32 kVersion = 1;
// zlib never expands a byte to more than about a thousand.
constexpr qint64 kMaxExpansion = 1032;

[[noreturn]] void invalid(const QString& fileName, const QString& why)
{
    throw VsError(ReportFileError::InvalidFileFormat,
                  QStringLiteral("The file %1 %2").arg(QDir::toNativeSeparators(fileName), why),
                  QStringLiteral("Report"));
}

[[noreturn]] void damaged(const QString& fileName)
{
    invalid(fileName, QStringLiteral("is a damaged report document."));
}

[[noreturn]] void cannotRead(const QString& fileName, const QString& why)
{
    throw VsError(ReportFileError::PathFileAccess,
                  QStringLiteral("The file %1 cannot be read: %2").arg(QDir::toNativeSeparators(fileName), why),
                  QStringLiteral("Report"));
}

// A document that could not be opened again is not saved: one of more pages, operations on a
// page or contents entries than a report document may claim (a preview can join several
// reports into one), or of more content than one may hold.
[[noreturn]] void refuseToSave(const QString& fileName, qsizetype count, const QString& what, qint64 most)
{
    invalid(fileName, QStringLiteral("cannot be saved: the document has %1 %2, and a report document holds at most %3.")
                          .arg(count).arg(what).arg(most));
}

// Refuses to save a document that states more than a file of its bytes may.
[[noreturn]] void refuseToSaveForItsBytes(const QString& fileName, qint64 count, const QString& what, qint64 fileBytes, qint64 most)
{
    invalid(fileName, QStringLiteral("cannot be saved: the document has %1 %2, and a report document of %3 bytes holds at most %4.")
                          .arg(count).arg(what).arg(fileBytes).arg(most));
}

// Refuses a file that states more than a file of its bytes may.
[[noreturn]] void refuseForItsBytes(const QString& fileName, qint64 count, const QString& what, qint64 fileBytes, qint64 most)
{
    invalid(fileName, QStringLiteral("claims %1 %2; a report document of %3 bytes holds at most %4.")
                          .arg(count).arg(what).arg(fileBytes).arg(most));
}

// "more characters than the 40 that a control's name may have", and so on, for a message of
// the caller's own.
QString beyondControlName()
{
    return QStringLiteral("a control name of more characters than the %1 that a control's name may have")
        .arg(kMostControlNameCharacters);
}

QString beyondFontName()
{
    return QStringLiteral("a font name of more characters than the %1 that a font's name may have").arg(kMostFontNameCharacters);
}

QString beyondPicture()
{
    return QStringLiteral("a picture of more bytes than the %1 that a picture may have").arg(kMostPictureBytes);
}

QString beyondPicturesOfAPage()
{
    return QStringLiteral("pictures of more bytes than the %1 that one page may hold").arg(kMostPictureBytesOnAPage);
}

// Counts the fonts that a page's operations set text in: a form sets thousands of texts in a few
// fonts, each made once for the texts that follow in it.
class PageFonts
{
public:
    explicit PageFonts(FontCeiling::DistinctFonts& fonts) : m_fonts(fonts) { m_fonts.startPage(); }

    FontCeiling::DistinctFonts::Count count(const DrawOp& op)
    {
        if (!FontChoice::drawsInItsFont(op) || op.font == m_last)
            return FontCeiling::DistinctFonts::Count::Within;
        m_last = op.font;
        return m_fonts.count(twipFontOf(op.font));
    }

private:
    FontCeiling::DistinctFonts& m_fonts;
    std::optional<FontSpec> m_last;
};

[[noreturn]] void refusePicturesToSave(const QString& fileName, const PictureGate::Refusal& refusal, int pageNumber)
{
    if (refusal.counted.isEmpty())
        invalid(fileName, QStringLiteral("cannot be saved: the document holds on page %1 %2.").arg(pageNumber).arg(refusal.beyond));
    refuseToSave(fileName, refusal.count, QStringLiteral("%1 on page %2").arg(refusal.counted).arg(pageNumber), refusal.most);
}

// The ceilings of the strings of one operation and one page, and of the fonts of a page and the
// document, as opening holds them.
void refuseStringsBeyondCeilingsToSave(const QString& fileName, const Page& page, int pageNumber,
                                       FontCeiling::DistinctFonts& fonts)
{
    using namespace TextCeiling;
    const auto refuseBeyond = [&](qsizetype count, qsizetype most, const char* what) {
        if (count > most)
            refuseToSave(fileName, count, QString::fromLatin1(what).arg(pageNumber), most);
    };
    qsizetype text = 0;
    qsizetype richText = 0;
    qsizetype pictures = 0;
    PageFonts pageFonts(fonts);
    for (const DrawOp& op : page.ops) {
        const auto count = pageFonts.count(op);
        if (count == FontCeiling::DistinctFonts::Count::BeyondPage)
            refuseToSave(fileName, fonts.onPage(), QStringLiteral("fonts on page %1").arg(pageNumber), FontCeiling::kMostOnAPage);
        if (count == FontCeiling::DistinctFonts::Count::BeyondDocument)
            refuseToSave(fileName, fonts.inDocument(), QStringLiteral("fonts"), FontCeiling::kMostInADocument);
        refuseBeyond(op.name.size(), kMostControlNameCharacters, "characters in a control name on page %1");
        refuseBeyond(op.font.family.size(), kMostFontNameCharacters, "characters in a font name on page %1");
        refuseBeyond(op.image.size(), kMostPictureBytes, "bytes in a picture on page %1");
        pictures += op.image.size();
        text += op.name.size() + op.font.family.size();
        if (op.kind == DrawOp::Kind::RichText) {
            richText += op.text.size();
        } else {
            refuseBeyond(op.text.size(), kMostCharactersInALayout, "characters in one text on page %1");
            text += op.text.size();
        }
    }
    refuseBeyond(pictures, kMostPictureBytesOnAPage, "bytes of pictures on page %1");
    refuseBeyond(text, kMostCharactersOnAPage, "characters of text on page %1");
    refuseBeyond(richText, kMostRichTextOfALayout, "characters of rich text on page %1");
}

// What a page's pictures pass, as opening holds them, once their bytes are within the page's.
void refusePicturesBeyondCeilingsToSave(const QString& fileName, const Page& page, int pageNumber, DocumentPictures& pictures)
{
    const qint64 mostArea = PictureGate::mostAreaOnAPage(page.width, page.height);
    qint64 area = 0;
    for (const DrawOp& op : page.ops) {
        if (op.kind != DrawOp::Kind::Image)
            continue;
        area += PictureGate::areaOf(op.rect);
        if (area > mostArea)
            refuseToSave(fileName, area, QStringLiteral("square twips of pictures on page %1").arg(pageNumber), mostArea);
        if (const std::optional<PictureGate::Refusal> refusal = pictures.add(op.image))
            refusePicturesToSave(fileName, *refusal, pageNumber);
    }
}

void refuseContentsBeyondCeilingsToSave(const TableOfContents& contents, const QString& fileName)
{
    if (contents.size() > kMostContentsEntries)
        refuseToSave(fileName, contents.size(), QStringLiteral("table of contents entries"), kMostContentsEntries);
    qint64 characters = 0;
    for (const TocEntry& entry : contents) {
        if (entry.text.size() > kMostTitleCharacters)
            refuseToSave(fileName, entry.text.size(), QStringLiteral("characters in a table of contents entry"),
                         kMostTitleCharacters);
        characters += entry.text.size();
    }
    if (characters > kMostContentsCharacters)
        refuseToSave(fileName, characters, QStringLiteral("characters in its table of contents entries"),
                     kMostContentsCharacters);
}

// Refuses a document of more pages or contents entries, or a longer title or entry, than one may
// hold, before anything is written.
void refuseCountsBeyondCeilingsToSave(const Document& document, const QString& fileName, const Ceilings& ceilings)
{
    if (document.pageCount() > ceilings.pages)
        refuseToSave(fileName, document.pageCount(), QStringLiteral("pages"), ceilings.pages);
    if (document.title().size() > kMostTitleCharacters)
        refuseToSave(fileName, document.title().size(), QStringLiteral("characters in its title"), kMostTitleCharacters);
    refuseContentsBeyondCeilingsToSave(document.tableOfContents(), fileName);
}

[[noreturn]] void refuseContentToSave(const QString& fileName, qint64 most)
{
    invalid(fileName, QStringLiteral("cannot be saved: the document has more than %1 bytes of content, the most a report "
                                     "document holds.")
                          .arg(most));
}

// What a document states, held to what a file of its bytes may.
struct Stated {
    qint64 pages;
    qint64 contentBytes;
    qint64 characters;
};

void refuseBeyondItsBytesToSave(const QString& fileName, qint64 fileBytes, const Stated& stated, const Proportions& proportions)
{
    if (const qint64 most = proportions.mostPagesOf(fileBytes); stated.pages > most)
        refuseToSaveForItsBytes(fileName, stated.pages, QStringLiteral("pages"), fileBytes, most);
    if (const qint64 most = proportions.mostContentOf(fileBytes); stated.contentBytes > most)
        refuseToSaveForItsBytes(fileName, stated.contentBytes, QStringLiteral("bytes of content"), fileBytes, most);
    if (const qint64 most = proportions.mostCharactersOf(fileBytes); stated.characters > most)
        refuseToSaveForItsBytes(fileName, stated.characters, QStringLiteral("characters of text"), fileBytes, most);
}

[[noreturn]] void cannotWrite(const QString& fileName, const QString& why)
{
    throw VsError(ReportFileError::PathFileAccess,
                  QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(fileName), why),
                  QStringLiteral("Report"));
}

// Serializes the document's content, page by page as each is checked, into the deflater, which
// compresses it as it comes: the content is never held whole, and a document beyond the content
// ceiling is refused at the page that passes it. Gives the bytes of pictures drawn and the
// characters of text.
struct WrittenContent {
    qint64 drawnPictures = 0;
    qint64 characters = 0;
};

WrittenContent writeContent(const Document& document, const QString& fileName, ContentDeflater& content)
{
    QDataStream out(&content);
    out.setVersion(kReportStreamVersion);
    out << document.title() << qint32(document.pageCount());
    FontCeiling::DistinctFonts fonts;
    // The bytes drawn are held to the file's size once it is known.
    DocumentPictures pictures(std::numeric_limits<qint64>::max());
    qint64 characters = 0;
    for (int p = 0; p < document.pageCount(); ++p) {
        const Page page = document.page(p);
        if (page.ops.size() > kMostOperationsOnAPage)
            refuseToSave(fileName, page.ops.size(), QStringLiteral("drawing operations on page %1").arg(p + 1),
                         kMostOperationsOnAPage);
        refuseStringsBeyondCeilingsToSave(fileName, page, p + 1, fonts);
        refusePicturesBeyondCeilingsToSave(fileName, page, p + 1, pictures);
        out << qint32(page.width) << qint32(page.height) << qint32(page.ops.size());
        for (const DrawOp& op : page.ops) {
            out << op;
            if (op.kind != DrawOp::Kind::RichText)
                characters += op.text.size();
        }
        if (out.status() != QDataStream::Ok)
            break;
    }
    out << qint32(document.tableOfContents().size());
    for (const TocEntry& entry : document.tableOfContents())
        out << entry.text << qint32(entry.page) << qint32(entry.top);
    return WrittenContent{pictures.drawnBytes(), characters};
}

// The content's expanded size as the file states it (4 bytes, big-endian, as qCompress writes
// it, before the zlib stream). It is the writer's word only: it is held against the ceiling and
// what the compressed bytes can hold before anything is read, and the stream must expand to
// exactly that size.
// The content is the source's next contentBytes bytes.
qint64 statedContentBytes(QIODevice& source, qint64 contentBytes, qint64 mostContent, const QString& fileName)
{
    uchar header[4];
    if (contentBytes < 4 || source.read(reinterpret_cast<char*>(header), 4) != 4)
        damaged(fileName);
    const quint32 stated = qFromBigEndian<quint32>(header);
    if (stated == 0 || stated > mostContent || stated > (contentBytes - 4) * kMaxExpansion)
        damaged(fileName);
    return stated;
}

// Gives the document each page as it is read, checked: held where the file's stream holds it,
// as an excerpt of the stream (StreamExcerpt) shared by the pages of a stretch, when it ends
// within the excerpts' reach of the excerpt's start; packed afresh when the stream goes that far
// without a place to start one.
class PagesOfTheStream
{
public:
    PagesOfTheStream(Document& document, ContentReader& reader, qint64 reach, const QString& fileName)
        : m_document(document), m_reader(reader), m_reach(reach), m_fileName(fileName)
    {
    }

    // The page whose serialized operations were read from `from` in the content on, with where
    // an excerpt of it may start and the stream's bytes taken until then.
    void add(int width, int height, qint64 from, QByteArrayView serialized, const ContentReader::ExcerptStart& start,
             qint64 inputTaken)
    {
        const qint64 end = from + serialized.size();
        if (start.content < 0 || end - start.content > m_reach) {
            close();
            m_document.addPackedPage(width, height, serialized);
            return;
        }
        if (!m_pages.isEmpty() && start.content != m_start.content)
            close();
        if (m_pages.isEmpty()) {
            m_start = start;
            m_reader.keepInputFrom(StreamExcerpt::firstByte(start.start));
        }
        m_pages.append(Held{width, height, qint32(from - start.content), qint32(serialized.size())});
        m_end = end;
        m_inputEnd = inputTaken;
    }

    // Gives the document the pages of the last excerpt.
    void close()
    {
        if (m_pages.isEmpty())
            return;
        // The reader keeps the bytes from the excerpt's start on; should it not, the pages are
        // refused rather than read from bytes that are no longer there.
        const std::optional<QByteArrayView> input = m_reader.input(StreamExcerpt::firstByte(m_start.start), m_inputEnd);
        if (!input)
            damaged(m_fileName);
        const QByteArray excerpt = StreamExcerpt::make(m_start.start, *input, m_end - m_start.content);
        for (const Held& page : std::as_const(m_pages))
            m_document.addPageInBlock(page.width, page.height, excerpt, page.from, page.size);
        m_pages.clear();
        m_reader.keepInputFrom(-1);
    }

private:
    struct Held {
        int width;
        int height;
        qint32 from;
        qint32 size;
    };

    Document& m_document;
    ContentReader& m_reader;
    qint64 m_reach;
    const QString& m_fileName;
    ContentReader::ExcerptStart m_start;
    QList<Held> m_pages;
    qint64 m_end = 0;
    qint64 m_inputEnd = 0;
};

// A count of pages, operations or entries that the stream states, held against the most a
// report has: refused beyond it, damaged below 0. Once the stream has failed, 0.
template <typename Description>
qint32 claimedCount(ContentReader& in, qint32 most, const QString& fileName, Description what)
{
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok)
        return 0;
    if (count > most)
        invalid(fileName, QStringLiteral("claims %1 %2; no report has more than %3.").arg(count).arg(what()).arg(most));
    if (count < 0)
        in.setStatus(QDataStream::ReadCorruptData);
    return qMax(0, count);
}

// Reads the operations of one page, each string held to its ceiling before it is read: a text
// to what one text may lay out or, for rich text, be written in, a control's and a font's name to
// what the program gives, a picture to the largest it prints and to the picture gate; and all of
// the page's characters and pictures to those of a page, the area its pictures cover to the page's. The document holds no more than it may lay out and draw,
// however far its content expands.
class PageStrings
{
public:
    PageStrings(const QString& fileName, int pageNumber, qint64 mostPictureArea, DocumentPictures& pictures)
        : m_fileName(fileName), m_pageNumber(pageNumber), m_mostPictureArea(mostPictureArea), m_pictures(pictures)
    {
    }

    void read(ContentReader& in, DrawOp& op)
    {
        using namespace TextCeiling;
        OperationLengths lengths;
        readDrawOp(in, op,
                   OperationLimits{kMostRichTextOfALayout - m_richText,
                                   qMin(kMostCharactersInALayout, kMostCharactersOnAPage - m_characters),
                                   qMin(kMostPictureBytes, kMostPictureBytesOnAPage - m_pictureBytes)},
                   lengths);
        if (lengths.name > kMostControlNameCharacters)
            refuse(beyondControlName());
        if (lengths.fontName > kMostFontNameCharacters)
            refuse(beyondFontName());
        if (lengths.picture > kMostPictureBytes)
            refuse(beyondPicture());
        m_pictureBytes += lengths.picture;
        if (m_pictureBytes > kMostPictureBytesOnAPage)
            refuse(beyondPicturesOfAPage());
        if (op.kind == DrawOp::Kind::Image && in.status() == QDataStream::Ok)
            readPicture(op);
        // Names are no text a page lays out, but are counted with it: they are few and short.
        m_characters += lengths.name + lengths.fontName;
        if (op.kind == DrawOp::Kind::RichText) {
            if (lengths.text > kMostRichTextOfALayout - m_richText)
                refuse(beyondRichText());
            m_richText += lengths.text;
        } else {
            if (lengths.text > kMostCharactersInALayout)
                refuse(QStringLiteral("a text of ") + beyondLayout());
            m_characters += lengths.text;
            m_text += lengths.text;
        }
        if (m_characters > kMostCharactersOnAPage)
            refuse(beyondPage());
    }

    // The characters of the page's texts other than rich text.
    qint64 text() const { return m_text; }

private:
    void readPicture(const DrawOp& op)
    {
        m_pictureArea += PictureGate::areaOf(op.rect);
        if (m_pictureArea > m_mostPictureArea)
            refuse(PictureGate::beyondAreaOnAPage(m_mostPictureArea));
        if (const std::optional<PictureGate::Refusal> refusal = m_pictures.add(op.image))
            refuse(refusal->beyond);
    }

    [[noreturn]] void refuse(const QString& beyond) const
    {
        invalid(m_fileName, QStringLiteral("holds on page %1 %2.").arg(m_pageNumber).arg(beyond));
    }

    const QString& m_fileName;
    int m_pageNumber;
    qsizetype m_characters = 0;   // of the page's strings other than rich text
    qsizetype m_richText = 0;     // of its rich text
    qint64 m_text = 0;            // of its texts other than rich text
    qsizetype m_pictureBytes = 0;
    qint64 m_mostPictureArea;
    qint64 m_pictureArea = 0;     // square twips
    DocumentPictures& m_pictures;
};

// Reads the document's title or a table-of-contents entry, refused beyond the longest a report
// gives before it is read.
void readTitleText(ContentReader& in, QString& text, const QString& fileName, const QString& what)
{
    qsizetype length = 0;
    readBoundedText(in, text, kMostTitleCharacters, length);
    if (length > kMostTitleCharacters)
        invalid(fileName, QStringLiteral("holds %1 of more characters than the %2 that one may have.").arg(what).arg(kMostTitleCharacters));
}

// Refuses a font that passes the ceiling of its page or of the document.
void refuseFontsBeyondCeilings(FontCeiling::DistinctFonts::Count count, const QString& fileName, int pageNumber)
{
    using FontCeiling::DistinctFonts;
    if (count == DistinctFonts::Count::BeyondPage)
        invalid(fileName, QStringLiteral("holds on page %1 %2.").arg(pageNumber).arg(FontCeiling::beyondPage()));
    if (count == DistinctFonts::Count::BeyondDocument)
        invalid(fileName, QStringLiteral("holds %1.").arg(FontCeiling::beyondDocument()));
}

// Reads the table of contents into the document, which packs the entries as they come: each
// entry's text held to the longest a report gives before it is read, and all of them to the
// characters of the fullest contents.
void readContents(ContentReader& in, Document& document, const QString& fileName)
{
    const qint32 entries = claimedCount(in, kMostContentsEntries, fileName,
                                        [] { return QStringLiteral("table of contents entries"); });
    document.tableOfContents().reserve(entries);
    qint64 characters = 0;
    TocEntry entry;
    for (qint32 e = 0; e < entries && in.status() == QDataStream::Ok; ++e) {
        qint32 page = 0, top = 0;
        readTitleText(in, entry.text, fileName, QStringLiteral("a table of contents entry"));
        in >> page >> top;
        characters += entry.text.size();
        if (characters > kMostContentsCharacters)
            invalid(fileName, QStringLiteral("holds table of contents entries of more characters than the %1 that a "
                                             "report's contents may have.").arg(kMostContentsCharacters));
        entry.page = page;
        entry.top = top;
        document.addTocEntry(entry);
    }
}

Document documentOf(ContentReader& in, qint64 fileBytes, const QString& fileName, const Ceilings& ceilings)
{
    Document document;
    DocumentPictures pictures(PictureGate::mostDrawnBytesOf(fileBytes));
    QString title;
    readTitleText(in, title, fileName, QStringLiteral("a title"));
    document.setTitle(title);
    // Each list is given the size it claims at once, which the ceilings keep small, instead of
    // growing to it by copies.
    const qint32 pages = claimedCount(in, ceilings.pages, fileName, [] { return QStringLiteral("pages"); });
    if (const qint64 most = ceilings.proportions.mostPagesOf(fileBytes); pages > most)
        refuseForItsBytes(fileName, pages, QStringLiteral("pages"), fileBytes, most);
    document.reservePages(pages);
    // Each page is held as the file holds it, its count and operations, once every operation is
    // checked; one operation is read over and over, so checking them builds nothing.
    PagesOfTheStream held(document, in, ceilings.excerpts.reach, fileName);
    FontCeiling::DistinctFonts fonts;
    DrawOp checked;
    const qint64 mostCharacters = ceilings.proportions.mostCharactersOf(fileBytes);
    qint64 characters = 0;
    for (qint32 p = 0; p < pages && in.status() == QDataStream::Ok; ++p) {
        qint32 width = 0, height = 0;
        in >> width >> height;
        if (width <= 0 || height <= 0 || !IsPageLength(width) || !IsPageLength(height))
            in.setStatus(QDataStream::ReadCorruptData);
        const qint64 from = in.position();
        const ContentReader::ExcerptStart start = in.lastExcerptStart();
        in.startKeeping();
        const qint32 ops = claimedCount(in, kMostOperationsOnAPage, fileName,
                                        [p] { return QStringLiteral("drawing operations on page %1").arg(p + 1); });
        PageStrings strings(fileName, p + 1, PictureGate::mostAreaOnAPage(width, height), pictures);
        PageFonts pageFonts(fonts);
        for (qint32 o = 0; o < ops && in.status() == QDataStream::Ok; ++o) {
            strings.read(in, checked);
            // An operation the stream marks damaged (a size of no number) holds no font to count.
            if (in.status() == QDataStream::Ok)
                refuseFontsBeyondCeilings(pageFonts.count(checked), fileName, p + 1);
        }
        characters += strings.text();
        if (characters > mostCharacters)
            invalid(fileName, QStringLiteral("holds by page %1 more characters of text than the %2 that a report document of %3 "
                                             "bytes may hold.").arg(p + 1).arg(mostCharacters).arg(fileBytes));
        const QByteArrayView serialized = in.stopKeeping();
        if (in.status() == QDataStream::Ok)
            held.add(width, height, from, serialized, start, in.inputTaken());
    }
    held.close();
    document.finishPacking();
    readContents(in, document, fileName);
    if (in.status() != QDataStream::Ok || !in.readWhole()) {
        if (!in.readFailure().isEmpty())
            cannotRead(fileName, in.readFailure());
        damaged(fileName);
    }
    return document;
}

}

void save(const Document& document, const QString& fileName, const Ceilings& ceilings)
{
    refuseCountsBeyondCeilingsToSave(document, fileName, ceilings);
    // The compressed content is written aside as it is made: the checksum and its size, which
    // the file holds before it, are known only at its end.
    CheckedWorkFile compressed(QDir::tempPath());
    const auto cannotWriteAside = [&] {
        cannotWrite(fileName, QStringLiteral("%1 (its temporary file %2)")
                                  .arg(compressed.failure().isEmpty() ? compressed.errorString() : compressed.failure(),
                                       compressed.shownPath()));
    };
    if (!compressed.open())
        cannotWriteAside();
    ContentDeflater content(compressed, ceilings.contentBytes);
    const WrittenContent written = writeContent(document, fileName, content);
    if (content.beyondCeiling())
        refuseContentToSave(fileName, ceilings.contentBytes);
    if (!content.finish() || !compressed.flushWritten())
        cannotWriteAside();
    QByteArray statedSize(4, Qt::Uninitialized);
    qToBigEndian(quint32(content.taken()), statedSize.data());
    const qint64 fileBytes = statedSize.size() + compressed.size();
    if (const qint64 most = PictureGate::mostDrawnBytesOf(fileBytes); written.drawnPictures > most)
        refuseToSave(fileName, written.drawnPictures, QStringLiteral("bytes of pictures drawn"), most);
    refuseBeyondItsBytesToSave(fileName, fileBytes, {document.pageCount(), content.taken(), written.characters},
                               ceilings.proportions);
    QCryptographicHash checksum(QCryptographicHash::Sha256);
    checksum.addData(statedSize);
    if (!compressed.seek(0) || !checksum.addData(&compressed) || compressed.error() != QFileDevice::NoError)
        cannotWriteAside();
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(kReportStreamVersion);
    out.writeRawData(kSignature.constData(), int(kSignature.size()));
    out << kVersion << checksum.result();
    writeFileAtomically(fileName, [&](QIODevice& device) {
        device.write(header);
        device.write(statedSize);
        if (!compressed.seek(0))
            cannotWriteAside();
        QByteArray chunk;
        while (!(chunk = compressed.read(1 << 20)).isEmpty())
            device.write(chunk);
        // A read that failed part-way would leave the document short.
        if (compressed.error() != QFileDevice::NoError || !compressed.atEnd())
            cannotWriteAside();
    });
}

void save(const Document& document, const QString& fileName)
{
    save(document, fileName, kCeilings);
}

Document open(const QString& fileName, const Ceilings& ceilings)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        cannotRead(fileName, file.errorString());
    // Its header, the stated size and the content compressed, at most as zlib may make it.
    if (file.size() > kSignature.size() + 44 + qint64(compressBound(uLong(ceilings.contentBytes))))
        invalid(fileName, QStringLiteral("is larger than any report document."));
    if (file.read(kSignature.size()) != kSignature)
        invalid(fileName, QStringLiteral("is not a report document."));
    QDataStream in(&file);
    in.setVersion(kReportStreamVersion);
    quint32 version = 0;
    QByteArray checksum;
    in >> version >> checksum;
    if (in.status() != QDataStream::Ok)
        damaged(fileName);
    if (version > kVersion)
        invalid(fileName, QStringLiteral("was saved by a newer version of the program and cannot be opened."));
    // The content is read from the file twice, a chunk at a time, and never held whole: for its
    // checksum, then as it is expanded.
    const qint64 contentFrom = file.pos();
    const qint64 contentBytes = file.size() - contentFrom;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file) || file.error() != QFileDevice::NoError || !file.seek(contentFrom))
        cannotRead(fileName, file.errorString());
    if (hash.result() != checksum)
        damaged(fileName);
    const qint64 stated = statedContentBytes(file, contentBytes, ceilings.contentBytes, fileName);
    if (const qint64 most = ceilings.proportions.mostContentOf(contentBytes); stated > most)
        refuseForItsBytes(fileName, stated, QStringLiteral("bytes of content"), contentBytes, most);
    ContentReader reader(file, contentBytes - 4, stated, ceilings.excerpts.spacing, ceilings.excerpts.reach);
    if (!reader.isReadable())
        damaged(fileName);
    return documentOf(reader, contentBytes, fileName, ceilings);
}

Document open(const QString& fileName)
{
    return open(fileName, kCeilings);
}

}
