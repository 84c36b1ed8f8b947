#include "manifest_forms/DataTextFitter.h"

#include "manifest_forms/FormCellText.h"
#include "platform/report/Report.h"

#include <utility>

namespace {

constexpr double kPointStep = 0.5;
// The sizes a text is laid out at before it is tried at the smallest.
constexpr int kStepsBeforeSmallest = 2;

}

DataTextFitter::DataTextFitter(Report& layout, const QHash<QString, std::function<void()>>& beforePrint)
{
    for (const auto& section : layout.sections()) {
        for (const auto& control : section->controls())
            m_layoutTexts.insert(control.get(), control->text());
        section->onBeforePrint([this, own = beforePrint.value(section->name()), printed = section.get()] {
            if (own)
                own();
            fit(*printed);
        });
    }
}

void DataTextFitter::fit(const Section& section)
{
    for (const auto& control : section.controls())
        if (control->isVisible()
            && (control->kind() == ReportControl::Kind::TextBox || control->kind() == ReportControl::Kind::Label))
            fit(*control);
}

void DataTextFitter::fit(ReportControl& cell)
{
    const auto shrunk = m_shrunk.constFind(&cell);
    if (shrunk != m_shrunk.constEnd()) {
        if (cell.font() == shrunk->second)
            cell.setFont(shrunk->first);
        m_shrunk.erase(shrunk);
    }
    const QSize size = cell.rect().size();
    if (cell.text().isEmpty() || cell.text() == m_layoutTexts.value(&cell)
        || FormCellText::Fits(FormCellText::FontOf(cell.font()), size, cell.text()))
        return;
    const FontSpec original = cell.font();
    Fitted& fitted = m_fitted[&cell];
    if (fitted.given != cell.text() || !(fitted.givenFont == original) || fitted.size != size)
        fitted = fittedInto(size, original, cell.text());
    cell.setText(fitted.text);
    if (!(fitted.font == original)) {
        cell.setFont(fitted.font);
        m_shrunk.insert(&cell, {original, fitted.font});
    }
}

DataTextFitter::Fitted DataTextFitter::fittedInto(const QSize& size, const FontSpec& original, const QString& given)
{
    const QString text = FormCellText::HeldPart(original, size, given);
    FontSpec font = original;
    QStringList lines;
    int shown = 0;
    const auto layOut = [&] {
        const FormCellText::Font& measured = FormCellText::FontOf(font);
        lines = FormCellText::FirstLines(measured, size, text);
        shown = FormCellText::LinesShown(measured, size, lines);
    };
    FontSpec smallest = original;
    while (smallest.pointSize - kPointStep >= FormCellText::kSmallestPoints)
        smallest.pointSize -= kPointStep;
    // Each step smaller lays the text out again, but not at a size at which it is longer than
    // the most the cell shows: it is never whole there. A text that the first steps do not fit
    // is tried at the smallest size at once: what that does not hold no larger size holds, and
    // the steps between are not laid out.
    for (int laidOut = 0;; font.pointSize -= kPointStep) {
        const bool atSmallest = font.pointSize == smallest.pointSize;
        if (!atSmallest
            && FormCellText::HoldsMore(text, FormCellText::MostShown(FormCellText::FontOf(font), size)))
            continue;
        if (!atSmallest && laidOut++ == kStepsBeforeSmallest) {
            const FontSpec step = std::exchange(font, smallest);
            layOut();
            if (shown < lines.size())
                break;
            font = step;
        }
        layOut();
        if (atSmallest || shown == lines.size())
            break;
    }
    if (shown < lines.size()) {
        // More than the smallest type holds, which no window takes but a text column can hold:
        // the cut is marked.
        lines = lines.first(shown);
        lines.last() = FormCellText::Marked(FormCellText::FontOf(font), size.width(), lines.last());
    }
    return {given, original, size, FormCellText::Joined(lines), font};
}
