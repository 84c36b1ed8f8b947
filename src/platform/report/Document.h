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

    // The first operation of the named control, or nullptr. They point into this page, so a
    // page that is about to go (a copy just read from a document) cannot give them.
    const DrawOp* find(const QString& name) const&;
    const DrawOp* find(const QString& name) const&& = delete;
    // Every operation of the named control, in drawing order.
    QList<const DrawOp*> findAll(const QString& name) const&;
    QList<const DrawOp*> findAll(const QString& name) const&& = delete;
    // The text the named control shows: plain text for rich text; empty when absent.
    QString text(const QString& name) const;

    bool operator==(const Page&) const = default;
};

Q_DECLARE_TYPEINFO(Page, Q_RELOCATABLE_TYPE);   // as DrawOp

// The pages a report produced, or pages joined from several reports or read from a report
// document file. A page is held packed once it is finished (PagePacker): a run packs each page as
// it begins the next, and a file's pages are held as they are read, in the file's own compression
// (addPageInBlock). The blocks of a run are compressed once their bytes pass
// PagePacker::kMostUncompressedBytes, and from then on as they fill, so that a large run, preview,
// print or save holds little more than the document's file, while a small run costs no
// compression. Reading a page gives a copy expanded from its block; changing one through
// editablePage() expands it in place for good.
class Document
{
public:
    // A document that compresses its blocks once they pass PagePacker::kMostUncompressedBytes.
    Document();
    // A document that compresses its blocks once they pass these bytes (0: each as it closes).
    explicit Document(qsizetype mostUncompressedBytes) : m_mostUncompressedBytes(mostUncompressedBytes) {}

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return int(m_pages.size()); }
    // A copy of the page, expanded from its block when it is held packed: it stays whole
    // whatever becomes of the document.
    Page page(int index) const;
    // The page itself, to change in place: expanded for good when it is held packed. Only of a
    // document that outlives the reference: a temporary document's page would go with it.
    Page& editablePage(int index) &;
    Page& editablePage(int index) && = delete;
    // Every page, expanded: for a document of packed pages, a walk page by page holds less.
    QList<Page> pages() const;

    void addPage(Page page);
    // Adds a page whose operations are given serialized as a report document holds them (their
    // count, then each), once every one is checked: it is held packed as it stands.
    void addPackedPage(int width, int height, QByteArrayView serializedOps);
    // Adds a page whose operations lie, serialized so and checked, at from in a block that expands
    // on its own (PagePacker::expanded), shared with the pages beside it.
    void addPageInBlock(int width, int height, const QByteArray& block, qint32 from, qint32 size);
    // Packs a page drawn until now; its operations are then read from its block.
    void packPage(int index);
    // Closes the block of the pages packed since the last one was full, compressed if the
    // document's blocks are: the blocks close as they fill, so this leaves the last one alone.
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
    // while the page lies in the open block.
    struct HeldPage {
        Page page;
        QByteArray packedBlock;
        qint32 packedFrom = 0;
        qint32 packedSize = -1;   // -1: drawn
        bool compressed = false;  // a block that PagePacker::expanded expands
        QList<std::pair<qsizetype, DrawOp>> replaced;

        bool drawn() const { return packedSize < 0; }
        bool inOpenBlock() const { return !drawn() && packedBlock.isNull(); }
        bool inUncompressedBlock() const { return !drawn() && !packedBlock.isNull() && !compressed; }
    };

    QList<DrawOp> unpackedOpsOf(const HeldPage& held) const;
    // Makes the page the next of the open block; its operations, serialized, end the open block.
    void holdInOpenBlock(int index, qsizetype from);
    // Gives the open block's pages a block of their own, the open block's bytes, compressed when
    // the document's blocks are.
    void closeOpenBlock();
    // Counts the bytes of blocks taken uncompressed; once they pass the most a document holds so,
    // compresses every block held, and each block from then on.
    void holdUncompressed(qsizetype bytes);

    QString m_title;
    QList<HeldPage> m_pages;
    TableOfContents m_toc;
    // The pages packed since the last block was compressed, serialized one after another; they
    // are pages from m_openFirst on.
    QByteArray m_openBlock;
    int m_openFirst = 0;
    // The bytes of the closed blocks held uncompressed, and whether the blocks are compressed.
    qsizetype m_mostUncompressedBytes;
    qsizetype m_uncompressedBytes = 0;
    bool m_compressesBlocks = false;
    // The block expanded last: a walk through the pages, as printing and the exports take,
    // expands each block once.
    mutable QByteArray m_expandedBlockOf;
    mutable QByteArray m_expandedBlock;
    // The operations of the page expanded last, whose strings the next page expanded shares
    // where they are equal: a form's pages repeat most of them, operation by operation.
    mutable QList<DrawOp> m_expandedOps;
};
