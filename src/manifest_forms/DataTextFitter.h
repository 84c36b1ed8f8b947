#pragma once

#include "platform/report/ReportTypes.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <functional>

class Report;
class ReportControl;
class Section;

// Keeps a form's cells from cutting the data they print. Before a section prints, each of its
// visible labels and text boxes whose text is no longer the layout's own, and whose cell does
// not show that text whole (a word wider than the cell, lines below its foot), gets the text in
// lines that fit the cell's width (FormCellText::Lines) and, while these need more height than the
// cell has, a font half a point smaller, down to 3.5 points; what even that cannot hold ends in
// "…". A text that fits keeps its lines and font. The engines continue the long texts of their
// rows on the next rows; this serves the cells that print once (header blocks, totals) and the
// short values of the rows.
class DataTextFitter
{
public:
    // Notes the layout's own texts of its controls (those texts are the form's, never fitted)
    // and fits every section of the layout before it prints, after the section's own
    // BeforePrint handler given by its name. The layout owns the fitter.
    explicit DataTextFitter(Report& layout, const QHash<QString, std::function<void()>>& beforePrint = {});

private:
    // A text a cell was given in a font, and the text and font in which it shows it.
    struct Fitted {
        QString given;
        FontSpec givenFont;
        QSize size;
        QString text;
        FontSpec font;
    };
    void fit(const Section& section);
    void fit(ReportControl& cell);
    // The text in the lines and type in which the cell of that size and font shows it.
    static Fitted fittedInto(const QSize& size, const FontSpec& original, const QString& given);

    QHash<const ReportControl*, QString> m_layoutTexts;
    // The font each fitted cell had before it was made smaller, and the cell's count of fonts given
    // once it was: the next print starts again from that font, unless the engine has given the
    // cell a font since, even the smaller one.
    QHash<const ReportControl*, std::pair<FontSpec, quint64>> m_shrunk;
    // The last text each cell was given that it did not show whole, as it was fitted: a cell given
    // the same text again, as a row's heading on every page, is fitted as it was, not laid out again.
    QHash<const ReportControl*, Fitted> m_fitted;
};
