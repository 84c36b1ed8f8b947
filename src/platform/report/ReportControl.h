#pragma once

#include "platform/report/Document.h"
#include "platform/report/ReportTypes.h"
#include "platform/value/Value.h"

#include <QByteArray>
#include <QFont>
#include <QLine>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class Report;

// A named control of a report section: label, text box, check box, rich-text box, line,
// rectangle, picture or subreport. Positions are twips within the section. A text box may be bound to
// a report field (dataField) and may be a summary: a grand total of a field, optionally
// counted once per distinct value of a key field, or a page count; running summaries show
// the value reached where they print, the others the final value of the whole report.
class ReportControl
{
public:
    enum class Kind { Label, TextBox, CheckBox, RichText, Line, Rectangle, Image, SubReport };
    enum class SummaryType { None, GrandTotal, PageCount };

    ReportControl(Kind kind, const QString& name);
    ~ReportControl();

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    QRect rect() const { return m_rect; }
    void setRect(const QRect& rect) { m_rect = rect; }
    // Line end points (lines only); the rect is their bounding box.
    QLine line() const { return m_line; }
    void setLine(const QLine& line);

    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // What the control shows: a label's caption, a text box's text, a check box's caption,
    // a rich-text box's RTF (or plain) text.
    QString text() const { return m_text; }
    void setText(const QString& text);
    QString caption() const { return m_text; }
    void setCaption(const QString& caption) { setText(caption); }
    // The name of the shared text the layout gave the control in place of a text of its own
    // (LayoutLoader's "textEntry"); empty for a control with its own text.
    const QString& textEntry() const { return m_textEntry; }
    void setTextEntry(const QString& entry) { m_textEntry = entry; }

    // A text box's value (shown through its output format) or a check box's state.
    Value value() const { return m_value; }
    void setValue(const Value& value);
    bool isChecked() const;

    QString dataField() const { return m_dataField; }
    void setDataField(const QString& field) { m_dataField = field; }
    QString outputFormat() const { return m_outputFormat; }
    void setOutputFormat(const QString& format) { m_outputFormat = format; }

    FontSpec font() const { return m_font; }
    void setFont(const FontSpec& font)
    {
        m_font = font;
        ++m_fontsGiven;
    }
    // How many times the control was given a font: so a font given since it was last looked at
    // is told from the one it had, even where the two are the same.
    quint64 fontsGiven() const { return m_fontsGiven; }
    TextAlign alignment() const { return m_align; }
    void setAlignment(TextAlign align) { m_align = align; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    // A growing control takes the height its content needs and pushes its section down.
    bool canGrow() const { return m_canGrow; }
    void setCanGrow(bool grow) { m_canGrow = grow; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int twips) { m_penWidth = twips; }
    QByteArray image() const { return m_image; }
    void setImage(const QByteArray& encoded) { m_image = encoded; }

    // A subreport control's report: it runs each time the section prints, its sections
    // flowing at the control's place, and the section grows with it. Owned by the control.
    Report* subreport() const { return m_subreport.get(); }
    void setSubreport(std::unique_ptr<Report> report);

    SummaryType summaryType() const { return m_summaryType; }
    bool summaryRunning() const { return m_summaryRunning; }
    QString summaryDistinctField() const { return m_distinctField; }
    void setSummary(SummaryType type, bool running, const QString& distinctField = QString());

    // A rich-text box that shows a part of its text, the whole lines of [top, top + height)
    // of the text laid out at its width, at its top: the rows of a form that go on with a text
    // too long for one row's cell. Cleared, the box shows its text from the start.
    void setShownSlice(int top, int height);
    void clearShownSlice() { m_shownSlice.reset(); }

    // The height the control's content needs at its width (its own height when it does
    // not grow or needs less).
    int requiredHeight() const;

    // The control drawn with its section's top-left corner at origin; height is the
    // control's laid-out height, sliceTop the first twip of rich text shown.
    DrawOp drawOp(QPoint origin, int height, int sliceTop = 0) const;

    // The control's font as a twip font for measuring and drawing.
    QFont twipFont() const;

private:
    Kind m_kind;
    QString m_name;
    QRect m_rect;
    QLine m_line;
    bool m_visible = true;
    QString m_text;
    QString m_textEntry;
    Value m_value;
    QString m_dataField;
    QString m_outputFormat;
    FontSpec m_font;
    quint64 m_fontsGiven = 0;
    TextAlign m_align = TextAlign::Left;
    bool m_wordWrap = true;
    bool m_canGrow = false;
    int m_penWidth = 15;
    QByteArray m_image;
    SummaryType m_summaryType = SummaryType::None;
    bool m_summaryRunning = false;
    QString m_distinctField;
    std::optional<std::pair<int, int>> m_shownSlice;   // top and height
    std::unique_ptr<Report> m_subreport;
};

