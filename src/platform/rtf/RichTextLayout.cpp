#include "platform/rtf/RichTextLayout.h"

#include "platform/error/VsError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/WordBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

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

// More than the content can be tall: a line holds at least one character (an empty
// paragraph one line) and is less than three times its largest font size high.
double heightBound(const QTextDocument& document)
{
    int largestFont = document.defaultFont().pixelSize();
    for (const QTextFormat& format : document.allFormats())
        largestFont = qMax(largestFont, format.intProperty(QTextFormat::FontPixelSize));
    return (double(document.characterCount()) + document.blockCount()) * 3.0 * largestFont;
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

// Refuses content taller than the layout can hold before the document is laid out; the
// lines are measured, as the layout stacks them, only while they stay under the ceiling, so
// the refusal is quick.
void refuseTooTall(const QTextDocument& document, int widthTwips)
{
    if (heightBound(document) <= kMaxHeightTwips)
        return;
    double height = 0;
    for (QTextBlock block = document.begin(); block.isValid() && height <= kMaxHeightTwips; block = block.next()) {
        QTextLayout* layout = block.layout();
        layout->setTextOption(document.defaultTextOption());
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid() && height <= kMaxHeightTwips;
             line = layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(widthTwips);
            height += qCeil(line.height());
        }
        layout->endLayout();
    }
    if (height > kMaxHeightTwips)
        throw RtfReader::TooTallError();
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

// More changes of format, or of direction, inside one word than any real text has.
constexpr int kMaxFormatsInWord = 100;

[[noreturn]] void refuseWordOf(const char* changes)
{
    throw VsError(VsErrorNumber::InvalidFileFormat,
                  QStringLiteral("The rich text changes its %1 more than %2 times inside one word and cannot be laid out.")
                      .arg(QLatin1String(changes))
                      .arg(kMaxFormatsInWord),
                  QStringLiteral("RTF"));
}

bool endsWord(QChar c)
{
    return c.isSpace() || c == WordBreaks::kBreak;
}

// Counts the changes between the strong directions, left to right and right to left, inside
// the words of a block's text.
class DirectionChanges
{
public:
    void add(QStringView text)
    {
        for (const QChar c : text) {
            if (endsWord(c)) {
                m_changes = 0;
                m_last = QChar::DirON;
                continue;
            }
            const QChar::Direction direction = c.direction() == QChar::DirAL ? QChar::DirR : c.direction();
            if (direction != QChar::DirL && direction != QChar::DirR)
                continue;
            if (m_last != QChar::DirON && direction != m_last && ++m_changes > kMaxFormatsInWord)
                refuseWordOf("direction");
            m_last = direction;
        }
    }

private:
    int m_changes = 0;
    QChar::Direction m_last = QChar::DirON;   // none yet in the word
};

// The text layout measures a word again from its start at each change of format inside it,
// and at each change of direction, which it lays out as a run of its own: a word of thousands
// of fragments or runs takes seconds to lay out and a hostile file of them hours.
void refuseOverformattedWords(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int formatsInWord = 0;
        DirectionChanges directions;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QString text = it.fragment().text();
            directions.add(text);
            const auto lastBreak = std::find_if(text.rbegin(), text.rend(), endsWord);
            if (lastBreak == text.rend())
                ++formatsInWord;
            else
                formatsInWord = lastBreak == text.rbegin() ? 0 : 1;
            if (formatsInWord > kMaxFormatsInWord)
                refuseWordOf("format");
        }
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

// Whether every line laid out that holds a character is wider than `width`: each holds one
// character, too wide to show.
bool fitsNothing(const QTextDocument& document, int width)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            if (line.textLength() > 0 && line.naturalTextWidth() <= width)
                return false;
        }
    }
    return true;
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
    return document;
}

} // namespace

void RefuseUnlayableText(QTextDocument& document, int widthTwips)
{
    attachTwipLayout(document);
    refuseOverformattedWords(document);
    refuseTooTall(document, qMax(1, widthTwips));
}

RichTextLayout::RichTextLayout(const QString& text, int widthTwips, const QFont& defaultFont)
    : m_document(loadedDocument(text, defaultFont)), m_width(qMax(1, widthTwips))
{
    refuseTooTall(*m_document, m_width);
    m_document->setTextWidth(m_width);
}

RichTextLayout::RichTextLayout(std::unique_ptr<QTextDocument> whole, int widthTwips)
    : m_document(std::make_unique<QTextDocument>()), m_whole(std::move(whole)), m_width(qMax(1, widthTwips))
{
}

RichTextLayout RichTextLayout::linesDownTo(const QString& text, int widthTwips, const QFont& defaultFont, int bottom)
{
    RichTextLayout layout(loadedDocument(text, defaultFont), widthTwips);
    layout.layOutDownTo(bottom);
    return layout;
}

// The text is laid out a part at a time, each longer than the last by what its lines fell short
// of the bottom and at least twice as long, until the last line laid out lies below the bottom:
// the lines above it are then those of the whole text, the work at most a few times theirs.
void RichTextLayout::layOutDownTo(int bottom)
{
    while (m_whole && (m_kept == 0 || lastLineTop() < bottom)) {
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
    m_fitsNothing = fitsNothing(*m_document, m_width);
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
