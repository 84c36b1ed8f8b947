#include "platform/report/ReportControl.h"

#include "platform/report/CellTextPainter.h"
#include "platform/report/OutputFormat.h"
#include "platform/report/Report.h"
#include "platform/rtf/FontFallback.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/text/LineEnds.h"
#include "platform/text/TextCeiling.h"
#include "platform/text/WholeCharacters.h"

#include <QFontMetrics>
#include <QtMath>

ReportControl::ReportControl(Kind kind, const QString& name) : m_kind(kind), m_name(name) {}

ReportControl::~ReportControl() = default;

void ReportControl::setSubreport(std::unique_ptr<Report> report)
{
    m_subreport = std::move(report);
}

void ReportControl::setLine(const QLine& line)
{
    m_line = line;
    m_rect = QRect(QPoint(qMin(line.x1(), line.x2()), qMin(line.y1(), line.y2())),
                   QPoint(qMax(line.x1(), line.x2()), qMax(line.y1(), line.y2())));
}

void ReportControl::setText(const QString& text)
{
    m_text = text;
    if (m_kind == Kind::TextBox)
        m_value = Value(text);
}

void ReportControl::setValue(const Value& value)
{
    m_value = value;
    if (m_kind == Kind::TextBox || m_kind == Kind::RichText)
        m_text = formatOutput(value, m_outputFormat);
}

bool ReportControl::isChecked() const
{
    if (m_value.isBoolean())
        return m_value.boolValue();
    if (m_value.isNumber())
        return m_value.toDouble() != 0;
    return false;
}

void ReportControl::setSummary(SummaryType type, bool running, const QString& distinctField)
{
    m_summaryType = type;
    m_summaryRunning = running;
    m_distinctField = distinctField;
}

QFont ReportControl::twipFont() const
{
    return twipFontOf(m_font);
}

int ReportControl::requiredHeight() const
{
    if (!m_canGrow)
        return m_rect.height();
    const QFont font = twipFont();
    int needed = 0;
    if (m_kind == Kind::RichText) {
        needed = RichTextLayout(m_text, m_rect.width(), font).heightTwips();
    } else if (m_kind == Kind::TextBox || m_kind == Kind::Label) {
        // Measured up to what one text may lay out, and no further than what the cell shows grown
        // to the tallest page: a page draws no more of it. A longer text whose first part already
        // stands taller than any page grows its cell past the page, as any such text does, and
        // the page draws what fits; one that would not is refused.
        const int flags = Qt::AlignLeft | (m_wordWrap ? Qt::TextWordWrap : 0);
        const QString measured = CellTextPainter::shownPartOf(
            font, QRect(0, 0, m_rect.width(), kMaxPageTwips), QRect(), flags,
            LineEnds::crLfTo(WholeCharacters::leftClusters(m_text, TextCeiling::kMostCharactersInALayout), u'\n'));
        // Text of a script that Qt looks for among every font is measured with its runs given
        // their fonts (FontFallback), as the painter draws it.
        needed = FontFallback::formatsOf(measured, font).isEmpty()
                     ? QFontMetrics(font).boundingRect(QRect(0, 0, m_rect.width(), 1 << 24), flags, measured).height()
                     : CellTextPainter::heightOf(font, m_rect.width(), flags, measured);
        if (m_text.size() > TextCeiling::kMostCharactersInALayout && needed <= kMaxPageTwips)
            TextCeiling::refuseLayoutOf(m_text.size());
    }
    return qMax(m_rect.height(), needed);
}

void ReportControl::setShownSlice(int top, int height)
{
    m_shownSlice = std::pair{top, height};
}

DrawOp ReportControl::drawOp(QPoint origin, int height, int sliceTop) const
{
    DrawOp op;
    op.name = m_name;
    op.rect = QRect(m_rect.topLeft() + origin, QSize(m_rect.width(), height));
    op.text = m_text;
    op.font = m_font;
    op.align = m_align;
    op.wordWrap = m_wordWrap;
    op.penWidth = m_penWidth;
    switch (m_kind) {
    case Kind::Label:
    case Kind::TextBox:
        op.kind = DrawOp::Kind::Text;
        break;
    case Kind::CheckBox:
        op.kind = DrawOp::Kind::CheckBox;
        op.checked = isChecked();
        break;
    case Kind::RichText:
        op.kind = DrawOp::Kind::RichText;
        op.sliceTop = sliceTop;
        if (m_shownSlice) {
            op.sliceTop += m_shownSlice->first;
            op.rect.setHeight(m_shownSlice->second);
        }
        break;
    case Kind::Line:
        op.kind = DrawOp::Kind::Line;
        op.line = m_line.translated(origin);
        op.rect = m_rect.translated(origin);
        break;
    case Kind::Rectangle:
        op.kind = DrawOp::Kind::Rectangle;
        break;
    case Kind::Image:
    case Kind::SubReport:   // a subreport draws through its own sections
        op.kind = DrawOp::Kind::Image;
        op.image = m_image;
        break;
    }
    return op;
}
