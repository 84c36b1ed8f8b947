#pragma once

#include "platform/report/ReportTypes.h"
#include "platform/report/TableOfContents.h"

#include <QByteArray>
#include <QByteArrayView>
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

// The pages a report produced, or pages joined from several reports or read from a report
// document file. A page is held packed once it is finished (PagePacker): a run packs each page as
// it begins the next, and a file's pages are packed as they are read, so that a run, a preview, a
// print and a save hold little more than the document's file. Reading a page gives a copy expanded
// from its block; changing one through page() expands it in place for good.
class Document
{
public:
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return int(m_pages.size()); }
    Page page(int index) const;
    Page& page(int index);
    // Every page, expanded: for a document of packed pages, a walk page by page holds less.
    QList<Page> pages() const;

    void addPage(Page page);
    // Adds a page whose operations are given serialized as a report document holds them (their
    // count, then each), once every one is checked: it is held packed as it stands.
    void addPackedPage(int width, int height, QByteArrayView serializedOps);
    // Packs a page drawn until now; its operations are then read from its block.
    void packPage(int index);
    // Compresses the pages packed since the last block was full; the blocks are compressed as
    // they fill, so this leaves the last one alone to compress.
    void finishPacking();
    void reservePages(qsizetype pages) { m_pages.reserve(pages); }
    // Inserts a page before position (position == pageCount() appends).
    void insertPage(int position, Page page);
    // Replaces an operation of a page, packed or not, without expanding it: a run fills in the
    // values known only once its last page is, on pages packed long before.
    void replaceOperation(int page, qsizetype index, const DrawOp& op);
    void setPageSize(int index, int width, int height);
    // Appends every page of another document, sharing the blocks of its packed pages.
    void appendPages(const Document& other);
    // Appends every page and table-of-contents entry of another document.
    void append(const Document& other);
    void clear();

    const TableOfContents& tableOfContents() const { return m_toc; }
    TableOfContents& tableOfContents() { return m_toc; }
    void addTocEntry(const TocEntry& entry) { m_toc.append(entry); }

    // Equal titles, contents and pages as drawn, packed or not.
    bool operator==(const Document& other) const;

private:
    // A page, or its size and where its operations lie packed (ops then empty) with the
    // operations replaced since. The block is shared with the pages packed beside it; it is null
    // while the page lies in the open block, not yet compressed.
    struct HeldPage {
        Page page;
        QByteArray packedBlock;
        qint32 packedFrom = 0;
        qint32 packedSize = -1;   // -1: drawn
        QList<std::pair<qsizetype, DrawOp>> replaced;

        bool drawn() const { return packedSize < 0; }
        bool inOpenBlock() const { return !drawn() && packedBlock.isNull(); }
    };

    QList<DrawOp> unpackedOpsOf(const HeldPage& held) const;
    // Makes the page the next of the open block; its operations, serialized, end the open block.
    void holdInOpenBlock(int index, qsizetype from);
    void compressOpenBlock();

    QString m_title;
    QList<HeldPage> m_pages;
    TableOfContents m_toc;
    // The pages packed since the last block was compressed, serialized one after another; they
    // are pages from m_openFirst on.
    QByteArray m_openBlock;
    int m_openFirst = 0;
    // The block expanded last: a walk through the pages, as printing and the exports take,
    // expands each block once.
    mutable QByteArray m_expandedBlockOf;
    mutable QByteArray m_expandedBlock;
};
