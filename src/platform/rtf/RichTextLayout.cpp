#include "platform/rtf/RichTextLayout.h"

#include "platform/error/VsError.h"
#include "platform/rtf/FontFallback.h"
#include "platform/rtf/LayoutRuns.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/WordBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The tallest text laid out is below the height the text layout can hold: it counts in 64ths
// of a device unit (here a twip) in 32 bits and never finishes once its content passes about
// 8.4 million units.
using RtfReader::kMaxHeightTwips;

// A paint device of 1440 dots per inch: one device pixel is one twip, so lengths that the
// text layout takes in points or device units come out in twips.
QPaintDevice* twipDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = qRound(1440 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Gives the document its layout on the twip device without laying anything out: a layout is
// laid out as soon as it is made, on the screen at no width, unless the page has no size.
// Attached, it sets the height of a line that holds nothing but a break, which the text
// layout takes from the paragraph's own format and not from the break's.
void attachTwipLayout(QTextDocument& document)
{
    document.setPageSize(QSizeF(0, 0));
    document.documentLayout()->setPaintDevice(twipDevice());
}

// The height of a block's lines laid out at the width, as the document's layout lays them out.
struct BlockHeight {
    double height = 0;
    bool wideCharacters = false;   // a line held a character wider than the width
};

// The block's lines laid out at the width, measured while they stay under `most`. A line that even
// broken anywhere is wider than the width (a character wider than the cell) is laid out at its
// own width, and from then on the layout breaks the block's lines at words only, each word whole
// on a line however wide: each later line measures its own words and no more, where breaking
// anywhere would measure the rest of the word again for each line of one character.
BlockHeight linesOf(QTextLayout& layout, QTextOption option, int widthTwips, double most)
{
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    layout.setTextOption(option);
    layout.beginLayout();
    BlockHeight measured;
    for (QTextLine line = layout.createLine(); line.isValid() && measured.height <= most; line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(widthTwips);
        if (line.naturalTextWidth() > widthTwips) {
            measured.wideCharacters = true;
            if (wordOrAnywhere) {
                option.setWrapMode(QTextOption::WrapAnywhere);
                layout.setTextOption(option);
            }
            line.setLineWidth(qMax<qreal>(line.naturalTextWidth(), widthTwips));
            if (wordOrAnywhere) {
                option.setWrapMode(QTextOption::WordWrap);
                layout.setTextOption(option);
            }
        }
        measured.height += qCeil(line.height());
    }
    layout.endLayout();
    return measured;
}

// The height of a block's lines, laid out at the width as the document's layout lays them out,
// measured while it stays under `most`: each line as its fonts set it, whatever their height, in
// the block's own layout. A block with characters wider than the width is measured again with
// every run shaped, as the document's layout finds it.
double blockHeightAsLaidOut(const QTextBlock& block, const QTextOption& documentOption, int widthTwips, double most)
{
    QTextOption option = documentOption;
    option.setTextDirection(block.textDirection());
    QTextLayout& layout = *block.layout();
    const BlockHeight first = linesOf(layout, option, widthTwips, most);
    if (!first.wideCharacters)
        return first.height;
    FontFallback::shapeEveryRun(layout);
    return linesOf(layout, option, widthTwips, most).height;
}

// Refuses content taller than the layout can hold before the document is laid out. Every line is
// measured as its fonts set it, however tall, only while the content stays under the ceiling, so
// the refusal comes as the ceiling is reached.
void refuseTooTall(const QTextDocument& document, int widthTwips)
{
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        height += blockHeightAsLaidOut(block, document.defaultTextOption(), widthTwips, kMaxHeightTwips - height);
        if (height > kMaxHeightTwips)
            throw RtfReader::TooTallError();
    }
}

// The text layout multiplies tab stops by the paint device's resolution over the screen's,
// so a tab stop given in twips would land fifteen times too far and push the text after a
// tab onto the next line. The factor is read from a laid-out tab, once.
qreal tabStopScale()
{
    static const qreal scale = [] {
        constexpr qreal probeStop = 1000;
        QTextDocument probe;
        probe.setDocumentMargin(0);
        QTextOption option = probe.defaultTextOption();
        option.setTabStopDistance(probeStop);
        probe.setDefaultTextOption(option);
        probe.setPlainText(QStringLiteral("\tx"));
        probe.documentLayout()->setPaintDevice(twipDevice());
        probe.setTextWidth(100 * probeStop);
        probe.size();   // lays the text out
        const QTextLayout* layout = probe.firstBlock().layout();
        const qreal x = layout->lineCount() > 0 ? layout->lineAt(0).cursorToX(1) : probeStop;
        return x > 0 ? x / probeStop : 1.0;
    }();
    return scale;
}

// A word of more runs than the ceiling allows (LayoutRuns) is refused before it is laid out.
void refuseOverformattedWords(const QTextDocument& document)
{
    std::vector<int> formatStarts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        formatStarts.clear();
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            formatStarts.push_back(it.fragment().position() - block.position());
        const QString over = LayoutRuns::overTheCeiling(block.text(), formatStarts);
        if (!over.isEmpty())
            throw VsError(VsErrorNumber::InvalidFileFormat,
                          QStringLiteral("The rich text %1 and cannot be laid out.").arg(LayoutRuns::changesInAWord(over)),
                          QStringLiteral("RTF"));
    }
}

// The first part of a text laid out for the lines down to a bottom, in characters: a letter
// page's body of one character a line at half a point.
constexpr int kFirstPart = 1024;

// The end of the first `kept` characters of the document, moved past the table they end in, so
// that the part leaves the text after it out and the table whole.
int endOfPart(QTextDocument& document, int kept)
{
    QTextCursor cursor(&document);
    cursor.setPosition(qMin(kept, document.characterCount() - 1));
    const QTextFrame* outermost = nullptr;
    for (const QTextFrame* frame = cursor.currentFrame(); frame && frame != document.rootFrame(); frame = frame->parentFrame())
        outermost = frame;
    return outermost ? outermost->lastPosition() + 1 : cursor.position();
}

// The narrowest a character is set in its font: a letter that joins its neighbours (Arabic, Syriac,
// N'Ko...) takes in a word a joined form, often far narrower than the letter standing alone.
qreal narrowestAdvance(const QFontMetricsF& metrics, const QString& character, char32_t codePoint)
{
    qreal advance = metrics.horizontalAdvance(character);
    const QChar::JoiningType joining = QChar::joiningType(codePoint);
    if (joining == QChar::Joining_None || joining == QChar::Joining_Transparent)
        return advance;
    const QChar joiner(0x200D);
    for (const QString& form : {joiner + character, character + joiner, joiner + character + joiner})
        advance = qMin(advance, metrics.horizontalAdvance(form));
    return advance;
}

// Whether the text has characters that take room and each is wider than `width` in its font in
// the narrowest form it takes: then no line shows anything, each holding one character too wide
// for it. Decided before anything is laid out, each character's width measured once in each
// format, and decided at the first that fits.
bool fitsNothing(const QTextDocument& document, int width)
{
    enum Width { NoRoom, Fits, TooWide };
    QHash<quint64, Width> widths;   // by format and character
    bool anyTakesRoom = false;
    std::vector<std::optional<QFontMetricsF>> metrics;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int format = fragment.charFormatIndex();
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                char32_t codePoint = text.at(i).unicode();
                qsizetype length = 1;
                if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                    codePoint = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
                    length = 2;
                }
                const quint64 key = (quint64(format) << 32) | codePoint;
                auto known = widths.constFind(key);
                if (known == widths.constEnd()) {
                    if (metrics.size() <= size_t(format))
                        metrics.resize(format + 1);
                    if (!metrics[format])
                        metrics[format].emplace(fragment.charFormat().font().resolve(document.defaultFont()), twipDevice());
                    const qreal advance = QChar::isSpace(codePoint)
                                              ? 0
                                              : narrowestAdvance(*metrics[format], text.mid(i, length), codePoint);
                    known = widths.insert(key, advance <= 0 ? NoRoom : advance <= width ? Fits : TooWide);
                }
                if (*known == Fits)
                    return false;
                anyTakesRoom |= *known == TooWide;
                i += length - 1;
            }
        }
    }
    return anyTakesRoom;
}

// A document of the text, read and its words checked, its layout attached with nothing laid
// out; its height is checked as it is laid out, whole or in part.
std::unique_ptr<QTextDocument> loadedDocument(const QString& text, const QFont& defaultFont)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setTabStopDistance(720 / tabStopScale());   // half an inch, as the rich-text box sets its tabs
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    RtfReader::load(text, *document, defaultFont);
    // The layout is attached after loading, so the text is laid out once rather than after
    // every insertion.
    attachTwipLayout(*document);
    refuseOverformattedWords(*document);
    FontFallback::setRunFonts(*document);
    return document;
}

} // namespace

void RefuseUnlayableText(QTextDocument& document, int widthTwips)
{
    attachTwipLayout(document);
    refuseOverformattedWords(document);
    // The text is measured as the box shows it: with the fonts of its runs (ShowRichText).
    FontFallback::setRunFonts(document);
    refuseTooTall(document, qMax(1, widthTwips));
}

RichTextLayout::RichTextLayout(const QString& text, int widthTwips, const QFont& defaultFont)
    : m_document(loadedDocument(text, defaultFont)), m_width(qMax(1, widthTwips))
{
    refuseTooTall(*m_document, m_width);
    m_document->setTextWidth(m_width);
}

RichTextLayout::RichTextLayout(std::unique_ptr<QTextDocument> whole, int widthTwips)
    : m_document(std::make_unique<QTextDocument>()), m_whole(std::move(whole)), m_width(qMax(1, widthTwips)),
      m_fitsNothing(fitsNothing(*m_whole, m_width))
{
}

RichTextLayout RichTextLayout::linesDownTo(const QString& text, int widthTwips, const QFont& defaultFont, int bottom)
{
    RichTextLayout layout(loadedDocument(text, defaultFont), widthTwips);
    layout.layOutDownTo(bottom);   // nothing, when nothing fits
    return layout;
}

// The text is laid out a part at a time, each longer than the last by what its lines fell short
// of the bottom and at least twice as long, until the last line laid out lies below the bottom:
// the lines above it are then those of the whole text, the work at most a few times theirs.
void RichTextLayout::layOutDownTo(int bottom)
{
    while (m_whole && !m_fitsNothing && (m_kept == 0 || lastLineTop() < bottom)) {
        const double shortBy = m_kept == 0 ? 1 : bottom / qMax(1.0, lastLineTop());
        layOutFirst(int(qMin<double>(m_whole->characterCount(), qMax<double>(kFirstPart, m_kept * qMax(2.0, 1.25 * shortBy)))));
    }
}

void RichTextLayout::layOutFirst(int kept)
{
    const int end = endOfPart(*m_whole, kept);
    if (end >= m_whole->characterCount() - 1) {
        m_document = std::move(m_whole);
    } else {
        m_document.reset(m_whole->clone());
        m_document->setUndoRedoEnabled(false);
        QTextCursor rest(m_document.get());
        rest.beginEditBlock();
        rest.setPosition(end);
        rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        rest.removeSelectedText();
        rest.endEditBlock();
        attachTwipLayout(*m_document);
    }
    m_kept = kept;
    // The lines above the bottom are those of the whole text: a part too tall to lay out is
    // part of a text too tall.
    refuseTooTall(*m_document, m_width);
    m_document->setTextWidth(m_width);
    m_document->size();   // lays every line of the part out
}

double RichTextLayout::lastLineTop() const
{
    const QTextBlock last = m_document->lastBlock();
    const double blockTop = m_document->documentLayout()->blockBoundingRect(last).top();
    const QTextLayout* layout = last.layout();
    return layout->lineCount() > 0 ? blockTop + layout->lineAt(layout->lineCount() - 1).y() : blockTop;
}

int RichTextLayout::characterCount() const
{
    return (m_whole ? m_whole : m_document)->characterCount();
}

RichTextLayout::~RichTextLayout() = default;
RichTextLayout::RichTextLayout(RichTextLayout&&) noexcept = default;
RichTextLayout& RichTextLayout::operator=(RichTextLayout&&) noexcept = default;

int RichTextLayout::heightTwips() const
{
    if (m_document->isEmpty())
        return 0;
    return qCeil(m_document->size().height());
}

int RichTextLayout::sliceHeight(int top, int available, bool forceOne) const
{
    const int total = heightTwips();
    if (top >= total)
        return 0;
    if (total - top <= available)
        return total - top;
    // The last line bottom that fits.
    int fit = 0;
    int firstLine = 0;
    forEachLineFrom(top, [&](const QTextBlock&, const QTextLine&, double lineTop, double lineHeight) {
        const int bottom = qCeil(lineTop + lineHeight);
        if (firstLine == 0)
            firstLine = bottom - top;
        if (bottom - top > available)
            return false;
        fit = bottom - top;
        return true;
    });
    return fit > 0 ? fit : (forceOne ? firstLine : 0);
}

void RichTextLayout::forEachLineFrom(
    int top, const std::function<bool(const QTextBlock&, const QTextLine&, double top, double height)>& visit) const
{
    // Blocks and their lines are stacked in document order: the first line is found by halving,
    // so slicing a text into pages walks each line once, not once for every page.
    auto* layout = m_document->documentLayout();
    int low = 0;
    for (int high = m_document->blockCount(); low < high;) {
        const int middle = low + (high - low) / 2;
        if (layout->blockBoundingRect(m_document->findBlockByNumber(middle)).bottom() <= top)
            low = middle + 1;
        else
            high = middle;
    }
    for (QTextBlock block = m_document->findBlockByNumber(low); block.isValid(); block = block.next()) {
        const double blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* textLayout = block.layout();
        int first = 0;
        for (int last = textLayout->lineCount(); first < last;) {
            const int middle = first + (last - first) / 2;
            const QTextLine line = textLayout->lineAt(middle);
            if (blockTop + line.y() + line.height() <= top)
                first = middle + 1;
            else
                last = middle;
        }
        for (int i = first; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            if (!visit(block, line, blockTop + line.y(), line.height()))
                return;
        }
    }
}

void RichTextLayout::draw(QPainter& painter, const QRect& target, int top) const
{
    if (m_fitsNothing)
        return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.left(), target.top() - top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, top, target.width(), target.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

int RichTextLayout::positionAt(int top) const
{
    int position = m_document->characterCount() - 1;
    forEachLineFrom(top, [&](const QTextBlock& block, const QTextLine& line, double, double) {
        position = block.position() + line.textStart();
        return false;
    });
    return position;
}

QString RichTextLayout::plainText() const
{
    return WordBreaks::plainText(m_whole ? *m_whole : *m_document);
}

QString RichTextLayout::sliceText(int top, int height) const
{
    QStringList lines;
    forEachLineFrom(top, [&](const QTextBlock& block, const QTextLine& line, double lineTop, double) {
        if (lineTop >= top + height)
            return false;
        if (lineTop >= top)
            lines << WordBreaks::textOf(block, line.textStart(), line.textLength()).trimmed();
        return true;
    });
    return lines.join(QLatin1Char('\n'));
}

int MeasureRtfHeight(const QString& rtf, int widthTwips, const QFont& defaultFont)
{
    return RichTextLayout(rtf, widthTwips, defaultFont).heightTwips();
}
