#include "support/CraftedReportDocument.h"

#include "platform/report/DrawOpStream.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace CraftedReportDocument {

namespace {

// Deflates what is written into a zlib stream, as qCompress does.
class DeflatingDevice : public QIODevice
{
public:
    DeflatingDevice()
    {
        deflateInit(&m_stream, Z_DEFAULT_COMPRESSION);
        open(QIODevice::WriteOnly);
    }
    ~DeflatingDevice() override { deflateEnd(&m_stream); }

    // The content as qCompress writes it: its expanded size, then the stream.
    QByteArray finish()
    {
        deflateChunk(nullptr, 0, Z_FINISH);
        QByteArray content(4, '\0');
        qToBigEndian<quint32>(quint32(m_written), content.data());
        return content + m_deflated;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        deflateChunk(data, size, Z_NO_FLUSH);
        m_written += size;
        return size;
    }

private:
    void deflateChunk(const char* data, qint64 size, int flush)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        m_stream.avail_in = uInt(size);
        char out[1 << 16];
        do {
            m_stream.next_out = reinterpret_cast<Bytef*>(out);
            m_stream.avail_out = sizeof out;
            deflate(&m_stream, flush);
            m_deflated.append(out, qsizetype(sizeof out - m_stream.avail_out));
        } while (m_stream.avail_out == 0);
    }

    z_stream m_stream{};
    QByteArray m_deflated;
    qint64 m_written = 0;
};

} // namespace

QByteArray fileOf(const Document& document)
{
    DeflatingDevice deflating;
    QDataStream out(&deflating);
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
    const QByteArray content = deflating.finish();
    QByteArray file;
    QDataStream header(&file, QIODevice::WriteOnly);
    header.setVersion(kReportStreamVersion);
    header.writeRawData("VSRDF\r\n\x1a", 8);
    header << quint32(1) << QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    return file + content;
}

Document letterPageOf(const QList<DrawOp>& ops)
{
    Document document;
    document.setTitle(QStringLiteral("Crafted"));
    document.addPage(Page{12240, 15840, ops});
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
    if (name == QLatin1String("words-of-99-direction-changes")
        || name == QLatin1String("words-of-99-direction-changes-after-a-narrow-letter")) {
        // A narrow letter ("i") fits a cell that none of the others fits.
        const QString changes = QStringLiteral(u"a\u05d0").repeated(50).chopped(1);
        const QString word = changes + QString(255 - changes.size(), u'a') + u' ';
        return name.endsWith(QLatin1String("letter")) ? u'i' + word : word;
    }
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
