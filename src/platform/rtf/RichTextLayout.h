#pragma once

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QRect;
class QTextBlock;
class QTextDocument;
class QTextLine;

// Rich or plain text laid out at a fixed width in twips, exactly as a rich-text box prints
// it: the same layout measures the height a report section needs, splits text across
// pages at line boundaries, and draws it on a PDF page, a printer or the screen.
class RichTextLayout
{
public:
    // text: RTF when it begins with "{\rtf", otherwise plain text (see RtfReader::load);
    // defaultFont: the box's own font, a twip font (FontFamilies::twipFont).
    RichTextLayout(const QString& text, int widthTwips, const QFont& defaultFont);
    // The layout of the text's lines from its top down to `bottom` twips of it, for drawing what
    // lies above: each line as the layout of the whole text lays it out, and little of the text
    // below laid out. A cell that shows a slice of a long text lays out what it shows and the
    // lines above it, not the whole text; in a narrow cell, where the text layout measures the
    // rest of a long word again for each line of one character, that is what bounds the work.
    // A cell narrower than every character of its text, each in the narrowest form it takes (a
    // joined letter's), lays nothing out and shows nothing: no line of it fits.
    static RichTextLayout linesDownTo(const QString& text, int widthTwips, const QFont& defaultFont, int bottom);
    ~RichTextLayout();
    RichTextLayout(RichTextLayout&&) noexcept;
    RichTextLayout& operator=(RichTextLayout&&) noexcept;

    // Height of the laid-out content in twips (0 for empty text).
    int heightTwips() const;

    // The height of the slice that starts at `top` (a line boundary) and ends on the last
    // line boundary that fits into `available` twips; at least one line when any is left
    // and `forceOne` is set, else possibly 0.
    int sliceHeight(int top, int available, bool forceOne) const;

    // Lays out the lines down to `bottom` of a layout made by linesDownTo, if it has not.
    void layOutDownTo(int bottom);

    // Draws the slice [top, top + height) of the content into target (painter in twips). A
    // layout none of whose characters fits its width in any form, each on a line of its own,
    // draws nothing.
    void draw(QPainter& painter, const QRect& target, int top) const;

    // The position in the text of the first line whose bottom lies below `top` (a line boundary:
    // the line that starts there), or the end of the text when no line does.
    int positionAt(int top) const;

    QString plainText() const;
    // The plain text of the lines that lie in the slice [top, top + height).
    QString sliceText(int top, int height) const;
    const QTextDocument& document() const { return *m_document; }
    // The characters of the whole text, laid out or not.
    int characterCount() const;

private:
    RichTextLayout(std::unique_ptr<QTextDocument> whole, int widthTwips);

    // Lays out the first `kept` characters of the whole text, or all of them.
    void layOutFirst(int kept);
    // The top of the last line laid out, in the content.
    double lastLineTop() const;

    // Calls visit for the laid-out lines, in order, from the first whose bottom lies below
    // `top`, with each line's top and height in the content, until visit returns false.
    void forEachLineFrom(int top,
                         const std::function<bool(const QTextBlock&, const QTextLine&, double top, double height)>& visit) const;

    // The text laid out: the whole text, or the first part of it that a layout down to a
    // bottom takes; then the whole text is kept apart, never laid out.
    std::unique_ptr<QTextDocument> m_document;
    std::unique_ptr<QTextDocument> m_whole;
    int m_width = 0;
    int m_kept = 0;             // of the whole text's characters laid out
    bool m_fitsNothing = false; // no character fits the width: nothing is laid out
};

// Height in twips of RTF (or plain) text laid out at a width in twips, in the default
// font given; the measurement that decides whether a text fits its cell.
int MeasureRtfHeight(const QString& rtf, int widthTwips, const QFont& defaultFont);

// Refuses, with a run-time error, a document that no layout could lay out in reasonable time:
// a word that changes its run more often than the layout may be given (LayoutRuns), or content
// taller than 200 pages of 22 inches at the width in twips. Checked before
// a document is laid out, for the printed page and for the rich-text box alike; the document
// is given its layout on a device of twips, with nothing laid out yet.
void RefuseUnlayableText(QTextDocument& document, int widthTwips);
