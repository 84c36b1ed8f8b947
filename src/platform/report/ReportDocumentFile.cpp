#include "platform/report/ReportDocumentFile.h"

#include "platform/error/VsError.h"
#include "platform/report/Document.h"
#include "platform/report/FileOutput.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>

#include <zlib.h>

namespace ReportDocumentFile {

namespace {

const QByteArray kSignature("VSRDF\r\n\x1a", 8);
constexpr quint32 kVersion = 1;
constexpr auto kStreamVersion = QDataStream::Qt_6_0;
// Far above any real report document, compressed or expanded.
constexpr qint64 kMaxFileSize = 256 * 1024 * 1024;
constexpr quint32 kMaxContentSize = 256 * 1024 * 1024;
// zlib never expands a byte to more than about a thousand.
constexpr qint64 kMaxExpansion = 1032;

QDataStream& operator<<(QDataStream& out, const FontSpec& font)
{
    return out << font.family << font.pointSize << font.bold << font.italic << font.underline;
}

QDataStream& operator>>(QDataStream& in, FontSpec& font)
{
    return in >> font.family >> font.pointSize >> font.bold >> font.italic >> font.underline;
}

QDataStream& operator<<(QDataStream& out, const DrawOp& op)
{
    return out << qint32(op.kind) << op.name << op.rect << op.text << op.font << qint32(op.align) << op.wordWrap
               << op.line << qint32(op.penWidth) << op.checked << qint32(op.sliceTop) << op.image;
}

QDataStream& operator>>(QDataStream& in, DrawOp& op)
{
    qint32 kind = 0, align = 0, penWidth = 0, sliceTop = 0;
    in >> kind >> op.name >> op.rect >> op.text >> op.font >> align >> op.wordWrap >> op.line >> penWidth
        >> op.checked >> sliceTop >> op.image;
    if (kind < 0 || kind > qint32(DrawOp::Kind::Image) || align < 0 || align > 2)
        in.setStatus(QDataStream::ReadCorruptData);
    if (!IsPageLength(op.rect.left()) || !IsPageLength(op.rect.top()) || !IsPageLength(op.rect.right())
        || !IsPageLength(op.rect.bottom()) || !IsPageLength(op.line.x1()) || !IsPageLength(op.line.y1())
        || !IsPageLength(op.line.x2()) || !IsPageLength(op.line.y2()) || !IsPageLength(penWidth) || sliceTop < 0
        || !IsFontSize(op.font.pointSize))
        in.setStatus(QDataStream::ReadCorruptData);
    op.kind = DrawOp::Kind(kind);
    op.align = TextAlign(align);
    op.penWidth = penWidth;
    op.sliceTop = sliceTop;
    return in;
}

QByteArray contentOf(const Document& document)
{
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << document.title() << qint32(document.pageCount());
    for (const Page& page : document.pages()) {
        out << qint32(page.width) << qint32(page.height) << qint32(page.ops.size());
        for (const DrawOp& op : page.ops)
            out << op;
    }
    out << qint32(document.tableOfContents().size());
    for (const TocEntry& entry : document.tableOfContents())
        out << entry.text << qint32(entry.page) << qint32(entry.top);
    return qCompress(content);
}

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

// The content as qCompress wrote it: its expanded size (4 bytes, big-endian), then the zlib
// stream. The stated size is the writer's word only: it is held against the ceiling and what
// the compressed bytes can hold before anything is allocated, and the stream must expand to
// exactly that size.
QByteArray expand(const QByteArray& compressed, const QString& fileName)
{
    if (compressed.size() < 4)
        damaged(fileName);
    const auto* header = reinterpret_cast<const uchar*>(compressed.constData());
    const quint32 stated = quint32(header[0]) << 24 | quint32(header[1]) << 16 | quint32(header[2]) << 8 | header[3];
    if (stated == 0 || stated > kMaxContentSize || stated > (compressed.size() - 4) * kMaxExpansion)
        damaged(fileName);
    QByteArray expanded(qsizetype(stated), Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        damaged(fileName);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData() + 4));
    stream.avail_in = uInt(compressed.size() - 4);
    stream.next_out = reinterpret_cast<Bytef*>(expanded.data());
    stream.avail_out = uInt(stated);
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || stream.avail_out != 0)
        damaged(fileName);
    return expanded;
}

Document documentOf(const QByteArray& content, const QString& fileName)
{
    QDataStream in(content);
    in.setVersion(kStreamVersion);
    Document document;
    QString title;
    qint32 pages = 0;
    in >> title >> pages;
    document.setTitle(title);
    for (qint32 p = 0; p < pages && in.status() == QDataStream::Ok; ++p) {
        Page page;
        qint32 width = 0, height = 0, ops = 0;
        in >> width >> height >> ops;
        if (width <= 0 || height <= 0 || !IsPageLength(width) || !IsPageLength(height))
            in.setStatus(QDataStream::ReadCorruptData);
        page.width = width;
        page.height = height;
        for (qint32 o = 0; o < ops && in.status() == QDataStream::Ok; ++o) {
            DrawOp op;
            in >> op;
            page.ops.append(std::move(op));
        }
        document.addPage(std::move(page));
    }
    qint32 entries = 0;
    in >> entries;
    for (qint32 e = 0; e < entries && in.status() == QDataStream::Ok; ++e) {
        TocEntry entry;
        qint32 page = 0, top = 0;
        in >> entry.text >> page >> top;
        entry.page = page;
        entry.top = top;
        document.addTocEntry(std::move(entry));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || pages < 0)
        damaged(fileName);
    return document;
}

}

void save(const Document& document, const QString& fileName)
{
    const QByteArray content = contentOf(document);
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out.writeRawData(kSignature.constData(), int(kSignature.size()));
    out << kVersion << QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    writeFileAtomically(fileName, [&](QIODevice& device) {
        device.write(header);
        device.write(content);
    });
}

Document open(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw VsError(ReportFileError::PathFileAccess,
                      QStringLiteral("The file %1 cannot be read: %2")
                          .arg(QDir::toNativeSeparators(fileName), file.errorString()),
                      QStringLiteral("Report"));
    if (file.size() > kMaxFileSize)
        invalid(fileName, QStringLiteral("is larger than any report document."));
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith(kSignature))
        invalid(fileName, QStringLiteral("is not a report document."));
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    in.skipRawData(int(kSignature.size()));
    quint32 version = 0;
    QByteArray checksum;
    in >> version >> checksum;
    if (in.status() != QDataStream::Ok)
        damaged(fileName);
    if (version > kVersion)
        invalid(fileName, QStringLiteral("was saved by a newer version of the program and cannot be opened."));
    const QByteArray content = bytes.mid(in.device()->pos());
    if (QCryptographicHash::hash(content, QCryptographicHash::Sha256) != checksum)
        damaged(fileName);
    return documentOf(expand(content, fileName), fileName);
}

}
