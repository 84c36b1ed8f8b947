#include "platform/report/ReportDocumentFile.h"

#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/report/ContentDeflater.h"
#include "platform/report/Document.h"
#include "platform/report/DrawOpStream.h"
#include "platform/report/FileOutput.h"
#include "platform/report/FontChoice.h"
#include "platform/report/PictureGate.h"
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

[[noreturn]] void cannotRead(const QString& fileName, const QString& why)
{
    throw VsError(ReportFileError::PathFileAccess,
                  QStringLiteral("The file %1 cannot be read: %2").arg(QDir::toNativeSeparators(fileName), why),
                  QStringLiteral("Report"));
}

[[noreturn]] void damaged(const QString& fileName)
{
    invalid(fileName, QStringLiteral("is a damaged report document."));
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

// The content as qCompress wrote it: its expanded size (4 bytes, big-endian), then the zlib
// stream, read from the file and expanded a chunk at a time, so that neither the file's bytes nor
// an expanded copy of the content is held. The stated size is the writer's word only: it is held
// against the ceiling and what the compressed bytes can hold before anything is read, and the
// stream must expand to exactly that size. It can keep the bytes read between two points, as they
// were in the file.
class ContentInflater : public QIODevice
{
public:
    // The content is the source's next compressedBytes bytes.
    ContentInflater(QIODevice& source, qint64 compressedBytes, qint64 mostContent, const QString& fileName)
        : m_source(source), m_unread(compressedBytes)
    {
        uchar header[4];
        if (compressedBytes < 4 || source.read(reinterpret_cast<char*>(header), 4) != 4)
            damaged(fileName);
        m_unread -= 4;
        const quint32 stated = qFromBigEndian<quint32>(header);
        if (stated == 0 || stated > mostContent || stated > m_unread * kMaxExpansion || inflateInit(&m_stream) != Z_OK)
            damaged(fileName);
        m_unexpanded = stated;
        m_stated = stated;
        // Unbuffered: the chunk is the only buffer, so what is read is exactly what the reader took.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    ~ContentInflater() override { inflateEnd(&m_stream); }

    // The content's size as the file states it, held within what its bytes can hold.
    qint64 stated() const { return m_stated; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return m_unexpanded + (m_chunk.size() - m_next); }
    // Why the file could not be read to the content's end; empty when it could.
    const QString& readFailure() const { return m_readFailure; }

    // Whether every byte was read and the stream ended exactly there.
    bool readWhole()
    {
        if (bytesAvailable() != 0 || m_failed)
            return false;
        // The stream's last bytes, its checksum, may lie beyond the input taken so far.
        char beyond = 0;
        while (!m_ended) {
            if (m_stream.avail_in == 0 && !takeInput())
                return false;
            m_stream.next_out = reinterpret_cast<Bytef*>(&beyond);
            m_stream.avail_out = 1;
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            if (m_stream.avail_out == 0 || (result != Z_OK && result != Z_STREAM_END))
                return false;
            m_ended = result == Z_STREAM_END;
        }
        return true;
    }

    // Keeps every byte read from now on until stopKeeping(), in the room the bytes kept last
    // time took.
    void startKeeping()
    {
        m_kept.resize(0);
        m_keeping = true;
        m_keptFrom = m_next;
    }
    const QByteArray& stopKeeping()
    {
        keepChunkRead();
        m_keeping = false;
        return m_kept;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        qint64 given = 0;
        while (given < maxSize && (m_next < m_chunk.size() || expandChunk())) {
            const qint64 part = qMin(maxSize - given, m_chunk.size() - m_next);
            memcpy(data + given, m_chunk.constData() + m_next, part);
            m_next += part;
            given += part;
        }
        return given > 0 || !m_failed ? given : -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    static constexpr qint64 kChunkSize = 64 * 1024;

    // Keeps what was read of the chunk since keeping started or the chunk was expanded.
    void keepChunkRead()
    {
        if (m_keeping)
            m_kept.append(m_chunk.constData() + m_keptFrom, m_next - m_keptFrom);
        m_keptFrom = m_next;
    }

    // Gives the stream the file's next compressed bytes; false once they are all taken or the
    // file cannot be read.
    bool takeInput()
    {
        if (m_unread == 0 || !m_readFailure.isEmpty())
            return false;
        m_input.resize(qMin(kChunkSize, m_unread));
        const qint64 read = m_source.read(m_input.data(), m_input.size());
        if (read <= 0) {
            m_readFailure = read < 0 ? m_source.errorString() : QStringLiteral("it ends before its content");
            return false;
        }
        m_unread -= read;
        m_stream.next_in = reinterpret_cast<Bytef*>(m_input.data());
        m_stream.avail_in = uInt(read);
        return true;
    }

    bool expandChunk()
    {
        if (m_unexpanded == 0 || m_failed)
            return false;
        keepChunkRead();
        m_keptFrom = 0;
        m_chunk.resize(qMin(kChunkSize, m_unexpanded));
        m_next = 0;
        m_stream.next_out = reinterpret_cast<Bytef*>(m_chunk.data());
        m_stream.avail_out = uInt(m_chunk.size());
        int result = Z_OK;
        while (result == Z_OK && m_stream.avail_out > 0 && (m_stream.avail_in > 0 || takeInput()))
            result = inflate(&m_stream, Z_NO_FLUSH);
        const qint64 produced = m_chunk.size() - m_stream.avail_out;
        m_chunk.resize(produced);
        m_unexpanded -= produced;
        m_ended = result == Z_STREAM_END;
        // A stream that ends or stops short of the stated size is damaged.
        if ((result != Z_OK && result != Z_STREAM_END) || (m_ended && m_unexpanded != 0) || produced == 0)
            m_failed = true;
        return produced > 0;
    }

    QIODevice& m_source;
    qint64 m_unread;          // compressed bytes not yet taken from the source
    QByteArray m_input;
    QString m_readFailure;
    z_stream m_stream{};
    qint64 m_stated = 0;
    qint64 m_unexpanded = 0;
    QByteArray m_chunk;
    qint64 m_next = 0;
    bool m_failed = false;
    bool m_ended = false;
    bool m_keeping = false;
    qint64 m_keptFrom = 0;
    QByteArray m_kept;
};

// A count of pages, operations or entries that the stream states, held against the most a
// report has: refused beyond it, damaged below 0. Once the stream has failed, 0.
template <typename Description>
qint32 claimedCount(QDataStream& in, qint32 most, const QString& fileName, Description what)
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

    void read(QDataStream& in, DrawOp& op)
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
void readTitleText(QDataStream& in, QString& text, const QString& fileName, const QString& what)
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
void readContents(QDataStream& in, Document& document, const QString& fileName)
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

Document documentOf(ContentInflater& content, qint64 fileBytes, const QString& fileName, const Ceilings& ceilings)
{
    QDataStream in(&content);
    in.setVersion(kReportStreamVersion);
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
    // Each page is kept packed as the file holds it, its count and operations, once every
    // operation is checked; one operation is read over and over, so checking them builds nothing.
    FontCeiling::DistinctFonts fonts;
    DrawOp checked;
    const qint64 mostCharacters = ceilings.proportions.mostCharactersOf(fileBytes);
    qint64 characters = 0;
    for (qint32 p = 0; p < pages && in.status() == QDataStream::Ok; ++p) {
        qint32 width = 0, height = 0;
        in >> width >> height;
        if (width <= 0 || height <= 0 || !IsPageLength(width) || !IsPageLength(height))
            in.setStatus(QDataStream::ReadCorruptData);
        content.startKeeping();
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
        document.addPackedPage(width, height, content.stopKeeping());
    }
    document.finishPacking();
    readContents(in, document, fileName);
    if (in.status() != QDataStream::Ok || !content.readWhole()) {
        if (!content.readFailure().isEmpty())
            cannotRead(fileName, content.readFailure());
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
                                       QDir::toNativeSeparators(compressed.fileName())));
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
    ContentInflater expanded(file, contentBytes, ceilings.contentBytes, fileName);
    if (const qint64 most = ceilings.proportions.mostContentOf(contentBytes); expanded.stated() > most)
        refuseForItsBytes(fileName, expanded.stated(), QStringLiteral("bytes of content"), contentBytes, most);
    return documentOf(expanded, contentBytes, fileName, ceilings);
}

Document open(const QString& fileName)
{
    return open(fileName, kCeilings);
}

}
