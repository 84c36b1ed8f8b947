#include "platform/report/Document.h"

#include "platform/report/DrawOpStream.h"
#include "platform/rtf/RichTextLayout.h"

namespace {

QList<DrawOp> opsOf(const QByteArray& serialized)
{
    QDataStream in(serialized);
    in.setVersion(kReportStreamVersion);
    qint32 count = 0;
    in >> count;
    QList<DrawOp> ops;
    ops.reserve(qMax(0, count));
    for (qint32 o = 0; o < count && in.status() == QDataStream::Ok; ++o) {
        DrawOp op;
        in >> op;
        ops.append(std::move(op));
    }
    return ops;
}

}

const DrawOp* Page::find(const QString& name) const
{
    for (const DrawOp& op : ops)
        if (op.name == name)
            return &op;
    return nullptr;
}

QList<const DrawOp*> Page::findAll(const QString& name) const
{
    QList<const DrawOp*> found;
    for (const DrawOp& op : ops)
        if (op.name == name)
            found.append(&op);
    return found;
}

QString Page::text(const QString& name) const
{
    const DrawOp* op = find(name);
    if (!op)
        return QString();
    if (op->kind == DrawOp::Kind::RichText) {
        return RichTextLayout::linesDownTo(op->text, op->rect.width(), twipFontOf(op->font), 0).plainText();
    }
    return op->text;
}

QList<DrawOp> Document::unpackedOpsOf(const HeldPage& held) const
{
    // The block kept is held here, so no other block can take its place at its address.
    if (held.packedBlock.constData() != m_expandedBlockOf.constData()) {
        m_expandedBlock = qUncompress(held.packedBlock);
        m_expandedBlockOf = held.packedBlock;
    }
    return opsOf(QByteArray::fromRawData(m_expandedBlock.constData() + held.packedFrom, held.packedSize));
}

Page Document::page(int index) const
{
    const HeldPage& held = m_pages.at(index);
    if (held.packedBlock.isEmpty())
        return held.page;
    Page page = held.page;
    page.ops = unpackedOpsOf(held);
    return page;
}

Page& Document::page(int index)
{
    HeldPage& held = m_pages[index];
    if (!held.packedBlock.isEmpty()) {
        held.page.ops = unpackedOpsOf(held);
        held.packedBlock.clear();
    }
    return held.page;
}

QList<Page> Document::pages() const
{
    QList<Page> pages;
    pages.reserve(pageCount());
    for (int i = 0; i < pageCount(); ++i)
        pages.append(page(i));
    return pages;
}

void Document::addPackedPages(const QByteArray& block, const QList<PackedPage>& pages)
{
    for (const PackedPage& packed : pages)
        m_pages.append(HeldPage{Page{packed.width, packed.height, {}}, block, packed.from, packed.size});
}

void Document::insertPage(int position, Page page)
{
    m_pages.insert(qBound(0, position, pageCount()), HeldPage{std::move(page), {}});
}

void Document::append(const Document& other)
{
    const int offset = pageCount();
    m_pages.append(other.m_pages);
    m_toc.append(other.m_toc, offset);
}

bool Document::operator==(const Document& other) const
{
    if (m_title != other.m_title || m_toc != other.m_toc || pageCount() != other.pageCount())
        return false;
    for (int i = 0; i < pageCount(); ++i)
        if (page(i) != other.page(i))
            return false;
    return true;
}

void Document::clear()
{
    m_pages.clear();
    m_toc.clear();
    m_expandedBlockOf.clear();
    m_expandedBlock.clear();
}
