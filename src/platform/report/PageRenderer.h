#pragma once

#include "platform/report/CellTextPainter.h"
#include "platform/report/FontChoice.h"
#include "platform/report/PictureGate.h"
#include "platform/report/RichTextLayoutCache.h"
#include "platform/report/ReportTypes.h"

#include <QLine>
#include <QRect>
#include <QVarLengthArray>

#include <optional>

class QPainter;
struct Page;
struct DrawOp;

// Draws pages for the screen, PDF and the printer alike: the painter's coordinates are twips
// from the page's top-left corner (scale it for the device), fonts are twip fonts of the
// Liberation families and rich text is laid out by the same code that measured it. One
// renderer draws every page of a document on one painter, so the texts the pages share, and a
// note that runs over them, are laid out once. Its pictures are decoded through the pictures
// given, which the caller keeps for every page it draws of the document.
class PageRenderer
{
public:
    PageRenderer(QPainter& painter, DecodedPictures& pictures) : m_painter(painter), m_pictures(pictures) {}

    void draw(const Page& page);

    // The cell that a text or check-box operation's text is drawn in, and the height that text
    // takes there, laid out as draw() lays it out: a text taller than its cell is cut.
    static QRect textCellOf(const DrawOp& op);
    static int textHeightOf(const DrawOp& op);

private:
    void draw(const DrawOp& op);
    void drawText(const DrawOp& op, const QRect& rect);
    void layOutOnPage(qsizetype characters);
    void drawCheckBox(const DrawOp& op);
    void queueLine(const DrawOp& op);
    void drawQueuedLines();

    QPainter& m_painter;
    FontChoice m_fonts;
    DecodedPictures& m_pictures;
    CellTextPainter m_cellTexts;
    RichTextLayoutCache m_richTexts;
    std::optional<FontSpec> m_textFont;   // the painter's font, set for a text cell
    QRect m_page;                         // the page drawn, whose cells show what lies on it
    qsizetype m_pageCharacters = 0;       // of the text the page has laid out
    qint64 m_pictureArea = 0;             // square twips the page's pictures cover
    QVarLengthArray<QLine, 256> m_queuedLines;
    int m_queuedPenWidth = 0;
};
