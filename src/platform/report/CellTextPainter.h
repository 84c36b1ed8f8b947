#pragma once

#include <QCache>
#include <QList>
#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class QGlyphRun;
class QPainter;
class QRect;
class QTextLayout;

// Draws a cell's text exactly as QPainter::drawText(rect, flags, text) does, but keeps the
// layout of each text it drew. A form printout draws the same captions, codes and names on
// hundreds of pages; shaping and breaking them into lines once instead of on every page is
// most of the cost of drawing their text.
//
// One painter owns one CellTextPainter: the layouts belong to the painter's device.
class CellTextPainter
{
public:
    CellTextPainter();
    ~CellTextPainter();
    CellTextPainter(const CellTextPainter&) = delete;
    CellTextPainter& operator=(const CellTextPainter&) = delete;

    // Draws text in rect with the painter's font and pen. flags: a horizontal alignment,
    // Qt::AlignTop and optionally Qt::TextWordWrap; other flags are drawn by QPainter itself.
    // Of a text far longer than the cell can show, only the part it can show is laid out; a
    // part of more characters than one text may lay out (TextCeiling) is refused.
    void draw(QPainter& painter, const QRect& rect, int flags, const QString& text);
    // Draws as draw() does a text already cut to what the cell shows (shownPartOf), for a caller
    // that counts the characters it lays out first.
    void drawShown(QPainter& painter, const QRect& rect, int flags, const QString& shown);

    // The part of text that a cell of font (a twip font) shows, drawn with flags, on the page
    // (in the painter's coordinates; a null page: the cell alone): never less than the cell
    // shows in the Liberation fonts at a point or more, and the whole text when it fits. Each
    // run of marks in it is held to the most a character carries (StreamSafe): the rest of a
    // longer run draws nothing more and would cost the shaping far more than its length.
    static QString shownPartOf(const QFont& font, const QRect& cell, const QRect& page, int flags,
                               const QString& text);

    // The height that every line of text takes, laid out with font in a cell of that width as
    // draw() lays it out on a painter in the application's direction (its runs of marks held):
    // the least height of a cell that shows the whole text. 0 for no text; a text of more
    // characters than one text may lay out is refused.
    static int heightOf(const QFont& font, int width, int flags, const QString& text);
    // The width of the widest line of text and the height of every line, laid out as heightOf
    // lays it out: one layout tells a cell both.
    static QSizeF extentOf(const QFont& font, int width, int flags, const QString& text);
    // The extents of the starts of text that end at each of the ends given (ascending indexes of
    // text, whose runs of marks are held already), each as extentOf lays it out, all from one layout
    // of the text: a cell's count of the lines it shows lays its text out once. A start's last line
    // is as high as it is with the line end after it, never lower than in extentOf. The lines after
    // the first whose foot reaches stopAt are not laid out, nor their starts given. Empty where
    // QPainter lays the text out itself: each start is then laid out on its own.
    static QList<QSizeF> extentsOfStarts(const QFont& font, int width, int flags, const QString& text,
                                         const QList<qsizetype>& ends, qreal stopAt);

private:
    struct Key {
        QString text;
        QFont font;
        QSize size;
        int flags = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed);

    struct LaidOutText;

    // Whether QPainter lays the text out in a way this class does not repeat, unless the text holds
    // runs of a script given its own font (drawnByPainterOnly).
    static bool laidOutByPainter(const QFont& font, Qt::LayoutDirection direction, int flags, const QString& text);
    // Whether QPainter lays the text out in a way this class does not repeat.
    static bool drawnByPainterOnly(const QFont& font, Qt::LayoutDirection direction, int flags, const QString& text);
    LaidOutText* laidOut(const QPainter& painter, const QRect& rect, int flags, const QString& text);
    // Whether a text's glyphs may be drawn gathered by font (glyphsByFontOf).
    static bool gathersGlyphsByFont(const QFont& font, const QString& text);
    // The glyphs of the laid-out text gathered by font, each line's placed at the offset its advance
    // gives, where a line holds runs of several fonts: each run is one text object of the page, with
    // its own state, so that a line of many scripts drawn run by run costs the page far more than
    // its glyphs. Empty where every line is set in one font.
    static const QList<QGlyphRun>& glyphsByFontOf(LaidOutText& laid, const std::function<qreal(qreal)>& offsetFor);

    QCache<Key, LaidOutText> m_layouts;
    std::unique_ptr<LaidOutText> m_oversized;   // the last layout too long to keep
};
