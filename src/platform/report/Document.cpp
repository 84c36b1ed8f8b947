#include "platform/report/Document.h"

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
        return RichTextLayout(op->text, op->rect.width(), twipFontOf(op->font)).plainText();
    }
    return op->text;
}

void Document::insertPage(int position, Page page)
{
    m_pages.insert(qBound(0, position, pageCount()), std::move(page));
}

void Document::append(const Document& other)
{
    const int offset = pageCount();
    m_pages.append(other.m_pages);
    for (TocEntry entry : other.m_toc) {
        entry.page += offset;
        m_toc.append(std::move(entry));
    }
}

void Document::clear()
{
    m_pages.clear();
    m_toc.clear();
}
