#include "platform/report/Document.h"

#include "platform/report/PagePacker.h"
#include "platform/rtf/RichTextLayout.h"

#include <QHash>
#include <QSet>

#include <utility>

const DrawOp* Page::find(const QString& name) const&
{
    for (const DrawOp& op : ops)
        if (op.name == name)
            return &op;
    return nullptr;
}

QList<const DrawOp*> Page::findAll(const QString& name) const&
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

Document::Document() : m_mostUncompressedBytes(PagePacker::kMostUncompressedBytes) {}

QList<DrawOp> Document::unpackedOpsOf(const HeldPage& held) const
{
    QByteArrayView block;
    if (held.inOpenBlock()) {
        block = m_openBlock;
    } else if (!held.compressed) {
        block = held.packedBlock;
    } else {
        // The block kept is held here, so no other block can take its place at its address.
        if (held.packedBlock.constData() != m_expandedBlockOf.constData()) {
            m_expandedBlock = PagePacker::expanded(held.packedBlock);
            m_expandedBlockOf = held.packedBlock;
        }
        block = m_expandedBlock;
    }
    QList<DrawOp> ops = PagePacker::operationsOf(block.sliced(held.packedFrom, held.packedSize), m_expandedOps);
    for (const auto& [index, op] : held.replaced)
        if (index < ops.size())
            ops[index] = op;
    m_expandedOps = ops;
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

Page& Document::editablePage(int index) &
{
    HeldPage& held = m_pages[index];
    if (!held.drawn()) {
        held.page.ops = unpackedOpsOf(held);
        m_expandedOps.clear();   // the page is changed in place: it shares its list with no copy
        held.packedBlock.clear();
        held.packedSize = -1;
        held.compressed = false;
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
    m_pages.append(HeldPage{std::move(page), {}, 0, -1, false, {}});
}

void Document::addPackedPage(int width, int height, QByteArrayView serializedOps)
{
    // A file's pages may expand to any multiple of its bytes: they are held compressed.
    if (!m_compressesBlocks) {
        m_compressesBlocks = true;
        holdUncompressed(0);
    }
    const qsizetype from = m_openBlock.size();
    m_openBlock.append(serializedOps);
    m_pages.append(HeldPage{Page{width, height, {}}, {}, 0, -1, false, {}});
    holdInOpenBlock(pageCount() - 1, from);
}

void Document::addPageInBlock(int width, int height, const QByteArray& block, qint32 from, qint32 size)
{
    m_pages.append(HeldPage{Page{width, height, {}}, block, from, size, true, {}});
}

void Document::packPage(int index)
{
    HeldPage& held = m_pages[index];
    if (!held.drawn())
        return;
    // The open block holds pages from its first on only.
    if (index < m_openFirst)
        closeOpenBlock();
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
    held.compressed = false;
    if (m_openBlock.size() >= PagePacker::kBlockBytes)
        closeOpenBlock();
}

void Document::closeOpenBlock()
{
    if (m_openBlock.isEmpty())
        return;
    // A block of its own size, and the open block as much room for the next: an uncompressed
    // block takes the open block's bytes where they lie, its spare room given back.
    QByteArray block;
    if (m_compressesBlocks) {
        block = PagePacker::compressed(m_openBlock);
        m_openBlock.resize(0);
    } else {
        const qsizetype room = m_openBlock.capacity();
        block = std::exchange(m_openBlock, QByteArray());
        block.squeeze();
        m_openBlock.reserve(room);
    }
    for (qsizetype i = m_openFirst; i < m_pages.size(); ++i)
        if (m_pages[i].inOpenBlock()) {
            m_pages[i].packedBlock = block;
            m_pages[i].compressed = m_compressesBlocks;
        }
    m_openFirst = pageCount();
    if (!m_compressesBlocks)
        holdUncompressed(block.size());
}

void Document::holdUncompressed(qsizetype bytes)
{
    m_uncompressedBytes += bytes;
    if (!m_compressesBlocks && m_uncompressedBytes <= m_mostUncompressedBytes)
        return;
    m_compressesBlocks = true;
    m_uncompressedBytes = 0;
    // Each block once, whichever of its pages comes first; the uncompressed block is let go
    // with its last page, unless another document holds it too.
    QHash<const char*, QByteArray> compressedBlocks;
    for (HeldPage& held : m_pages) {
        if (!held.inUncompressedBlock())
            continue;
        auto compressed = compressedBlocks.constFind(held.packedBlock.constData());
        if (compressed == compressedBlocks.cend())
            compressed = compressedBlocks.insert(held.packedBlock.constData(), PagePacker::compressed(held.packedBlock));
        held.packedBlock = *compressed;
        held.compressed = true;
    }
}

void Document::finishPacking()
{
    closeOpenBlock();
    m_openBlock.squeeze();
}

void Document::insertPage(int position, Page page)
{
    position = qBound(0, position, pageCount());
    // Pages after the open block's first would move: its pages take their block first.
    if (position < pageCount())
        closeOpenBlock();
    m_pages.insert(position, HeldPage{std::move(page), {}, 0, -1, false, {}});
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
    // The pages in the other's open block take a block of its bytes, as it would close it.
    QByteArray otherOpenBlock;
    if (!other.m_openBlock.isEmpty())
        otherOpenBlock = QByteArray(other.m_openBlock.constData(), other.m_openBlock.size());
    // Each uncompressed block taken counts once.
    QSet<const char*> uncompressedBlocks;
    qsizetype uncompressedBytes = otherOpenBlock.size();
    const QList<HeldPage> pages = other.m_pages;   // the other may be this document
    m_pages.reserve(m_pages.size() + pages.size());
    for (const HeldPage& held : pages) {
        m_pages.append(held);
        if (held.inOpenBlock()) {
            m_pages.last().packedBlock = otherOpenBlock;
        } else if (held.inUncompressedBlock() && !uncompressedBlocks.contains(held.packedBlock.constData())) {
            uncompressedBlocks.insert(held.packedBlock.constData());
            uncompressedBytes += held.packedBlock.size();
        }
    }
    if (uncompressedBytes > 0)
        holdUncompressed(uncompressedBytes);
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
    m_uncompressedBytes = 0;
    m_compressesBlocks = false;
    m_expandedBlockOf.clear();
    m_expandedBlock.clear();
    m_expandedOps.clear();
}
