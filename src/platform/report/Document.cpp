#include "platform/report/Document.h"

#include "platform/report/PagePacker.h"
#include "platform/rtf/RichTextLayout.h"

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
    QList<DrawOp> ops;
    if (held.inOpenBlock()) {
        ops = PagePacker::operationsOf(QByteArrayView(m_openBlock).sliced(held.packedFrom, held.packedSize));
    } else {
        // The block kept is held here, so no other block can take its place at its address.
        if (held.packedBlock.constData() != m_expandedBlockOf.constData()) {
            m_expandedBlock = qUncompress(held.packedBlock);
            m_expandedBlockOf = held.packedBlock;
        }
        ops = PagePacker::operationsOf(QByteArrayView(m_expandedBlock).sliced(held.packedFrom, held.packedSize));
    }
    for (const auto& [index, op] : held.replaced)
        if (index < ops.size())
            ops[index] = op;
    return ops;
}

Page Document::page(int index) const
{
    const HeldPage& held = m_pages.at(index);
    if (held.drawn())
        return held.page;
    Page page = held.page;
    page.ops = unpackedOpsOf(held);
    return page;
}

Page& Document::page(int index)
{
    HeldPage& held = m_pages[index];
    if (!held.drawn()) {
        held.page.ops = unpackedOpsOf(held);
        held.packedBlock.clear();
        held.packedSize = -1;
        held.replaced.clear();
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

void Document::addPage(Page page)
{
    m_pages.append(HeldPage{std::move(page), {}, 0, -1, {}});
}

void Document::addPackedPage(int width, int height, QByteArrayView serializedOps)
{
    const qsizetype from = m_openBlock.size();
    m_openBlock.append(serializedOps);
    m_pages.append(HeldPage{Page{width, height, {}}, {}, 0, -1, {}});
    holdInOpenBlock(pageCount() - 1, from);
}

void Document::packPage(int index)
{
    HeldPage& held = m_pages[index];
    if (!held.drawn())
        return;
    // The open block holds pages from its first on only.
    if (index < m_openFirst)
        compressOpenBlock();
    const qsizetype from = m_openBlock.size();
    PagePacker::appendSerialized(m_openBlock, held.page.ops);
    held.page.ops = QList<DrawOp>();
    holdInOpenBlock(index, from);
}

void Document::holdInOpenBlock(int index, qsizetype from)
{
    if (from == 0)
        m_openFirst = index;
    HeldPage& held = m_pages[index];
    held.packedBlock = QByteArray();
    held.packedFrom = qint32(from);
    held.packedSize = qint32(m_openBlock.size() - from);
    if (m_openBlock.size() >= PagePacker::kBlockBytes)
        compressOpenBlock();
}

void Document::compressOpenBlock()
{
    if (m_openBlock.isEmpty())
        return;
    const QByteArray block = PagePacker::compressed(m_openBlock);
    for (qsizetype i = m_openFirst; i < m_pages.size(); ++i)
        if (m_pages[i].inOpenBlock())
            m_pages[i].packedBlock = block;
    m_openBlock.resize(0);   // keeps its room for the next block
    m_openFirst = pageCount();
}

void Document::finishPacking()
{
    compressOpenBlock();
    m_openBlock.squeeze();
}

void Document::insertPage(int position, Page page)
{
    position = qBound(0, position, pageCount());
    // Pages after the open block's first would move: its pages are compressed first.
    if (position < pageCount())
        compressOpenBlock();
    m_pages.insert(position, HeldPage{std::move(page), {}, 0, -1, {}});
}

void Document::replaceOperation(int page, qsizetype index, const DrawOp& op)
{
    HeldPage& held = m_pages[page];
    if (held.drawn()) {
        held.page.ops[index] = op;
        return;
    }
    for (auto& [replacedIndex, replacement] : held.replaced)
        if (replacedIndex == index) {
            replacement = op;
            return;
        }
    held.replaced.append({index, op});
}

void Document::setPageSize(int index, int width, int height)
{
    m_pages[index].page.width = width;
    m_pages[index].page.height = height;
}

void Document::appendPages(const Document& other)
{
    // The other's open block is compressed for the pages taken from it, once.
    QByteArray otherOpenBlock;
    const QList<HeldPage> pages = other.m_pages;   // the other may be this document
    m_pages.reserve(m_pages.size() + pages.size());
    for (const HeldPage& held : pages) {
        m_pages.append(held);
        if (held.inOpenBlock()) {
            if (otherOpenBlock.isNull())
                otherOpenBlock = PagePacker::compressed(other.m_openBlock);
            m_pages.last().packedBlock = otherOpenBlock;
        }
    }
}

void Document::append(const Document& other)
{
    const int offset = pageCount();
    appendPages(other);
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
    m_openBlock.clear();
    m_openFirst = 0;
    m_expandedBlockOf.clear();
    m_expandedBlock.clear();
}
