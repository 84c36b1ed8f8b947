#pragma once

#include "platform/report/ReportTypes.h"
#include "platform/report/TableOfContents.h"

#include <QByteArray>
#include <QLine>
#include <QList>
#include <QRect>
#include <QString>

// One drawing operation of a page. It keeps the name of the control that produced it, so a
// page can be read back by control name ("page 2, txtPackageId reads ...").
// A form printout holds hundreds of thousands of operations, so the members are ordered to
// leave no padding between them: the document takes fewer fresh memory pages.
struct DrawOp {
    enum class Kind : quint8 { Text, RichText, Line, Rectangle, CheckBox, Image };

    QString name;
    QString text;             // Text and CheckBox: the text; RichText: RTF or plain text
    QByteArray image;         // Image: encoded picture (PNG)
    FontSpec font;
    QRect rect;               // twips on the page
    QLine line;               // Line: end points on the page
    TextAlign align = TextAlign::Left;
    int penWidth = 15;        // Line and Rectangle, twips
    int sliceTop = 0;         // RichText: the first twip of the content shown in rect
    Kind kind = Kind::Text;
    bool wordWrap = true;
    bool checked = false;     // CheckBox

    bool operator==(const DrawOp&) const = default;
};

// It holds only Qt's implicitly shared values and plain numbers, so a growing list may move
// it by copying its bytes: a form page's list of hundreds of operations then grows by
// reallocating its block instead of moving every operation one by one into a new one.
Q_DECLARE_TYPEINFO(DrawOp, Q_RELOCATABLE_TYPE);

struct Page {
    int width = 12240;
    int height = 15840;
    QList<DrawOp> ops;

    // The first operation of the named control, or nullptr.
    const DrawOp* find(const QString& name) const;
    // Every operation of the named control, in drawing order.
    QList<const DrawOp*> findAll(const QString& name) const;
    // The text the named control shows: plain text for rich text; empty when absent.
    QString text(const QString& name) const;

    bool operator==(const Page&) const = default;
};

Q_DECLARE_TYPEINFO(Page, Q_RELOCATABLE_TYPE);   // as DrawOp

// A page read from a report document, held packed: its size, and where its operations, serialized
// after their count as the file holds them, lie in its block expanded.
struct PackedPage {
    int width = 0;
    int height = 0;
    qint32 from = 0;
    qint32 size = 0;
};

Q_DECLARE_TYPEINFO(PackedPage, Q_PRIMITIVE_TYPE);

// The pages a report produced, or pages joined from several reports or read from a
// report document file. The pages read from a file are held packed, a few dozen kilobytes of
// them compressed together in a block (PagePacker), until they are used, so that an opened
// document holds little more than its file: reading a page gives a copy expanded from it;
// changing one expands it in place for good.
class Document
{
public:
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return int(m_pages.size()); }
    Page page(int index) const;
    Page& page(int index);
    // Every page, expanded: for a document read from a file, a walk page by page holds less.
    QList<Page> pages() const;

    void addPage(Page page) { m_pages.append(HeldPage{std::move(page), {}}); }
    // Adds pages whose operations lie in one block that qCompress could have written, once every
    // operation is checked.
    void addPackedPages(const QByteArray& block, const QList<PackedPage>& pages);
    void reservePages(qsizetype pages) { m_pages.reserve(pages); }
    // Inserts a page before position (position == pageCount() appends).
    void insertPage(int position, Page page);
    // Appends every page and table-of-contents entry of another document.
    void append(const Document& other);
    void clear();

    const TableOfContents& tableOfContents() const { return m_toc; }
    TableOfContents& tableOfContents() { return m_toc; }
    void addTocEntry(const TocEntry& entry) { m_toc.append(entry); }

    // Equal titles, contents and pages as drawn, packed or not.
    bool operator==(const Document& other) const;

private:
    // A page, or its size and where its operations lie packed (ops then empty): the block is
    // shared with the pages packed beside it.
    struct HeldPage {
        Page page;
        QByteArray packedBlock;
        qint32 packedFrom = 0;
        qint32 packedSize = 0;
    };

    QList<DrawOp> unpackedOpsOf(const HeldPage& held) const;

    QString m_title;
    QList<HeldPage> m_pages;
    TableOfContents m_toc;
    // The block expanded last: a walk through the pages, as printing and the exports take,
    // expands each block once.
    mutable QByteArray m_expandedBlockOf;
    mutable QByteArray m_expandedBlock;
};
