#include "manifest_forms/DataTextFitter.h"

#include "manifest_forms/FormCellText.h"
#include "platform/report/Report.h"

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
        if (cell.fontsGiven() == shrunk->second)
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
        m_shrunk.insert(&cell, {original, cell.fontsGiven()});
    }
}

DataTextFitter::Fitted DataTextFitter::fittedInto(const QSize& size, const FontSpec& original, const QString& given)
{
    const QString text = FormCellText::HeldPart(original, size, given);
    // The sizes the text may take, largest first: the cell's own, then each half a point smaller
    // down to the smallest.
    QList<FontSpec> sizes{original};
    while (sizes.last().pointSize - kPointStep >= FormCellText::kSmallestPoints) {
        sizes.append(sizes.last());
        sizes.last().pointSize -= kPointStep;
    }
    const qsizetype smallest = sizes.size() - 1;

    QStringList lines;
    int shown = 0;
    // A text longer than the most the cell shows at a size is never whole there.
    const auto tooLong = [&](qsizetype i) {
        return FormCellText::HoldsMore(text, FormCellText::MostShown(FormCellText::FontOf(sizes[i]), size));
    };
    // Whether the text shows whole at sizes[i], its lines then laid out at that size.
    const auto wholeAt = [&](qsizetype i) {
        if (i != smallest && tooLong(i))
            return false;
        const FormCellText::Font& measured = FormCellText::FontOf(sizes[i]);
        lines = FormCellText::FirstLines(measured, size, text);
        shown = FormCellText::LinesShown(measured, size, lines);
        return shown == lines.size();
    };
    const auto fittedAt = [&](qsizetype i) {
        if (shown < lines.size()) {
            // More than the smallest type holds, which no window takes but a text column can hold:
            // the cut is marked.
            lines = lines.first(shown);
            lines.last() = FormCellText::Marked(FormCellText::FontOf(sizes[i]), size.width(), lines.last());
        }
        return Fitted{given, original, size, FormCellText::Joined(lines), sizes[i]};
    };

    // A text is whole at every size below one it is whole at. Most texts that need a smaller
    // size take one of the first steps, so these are tried in turn; then the smallest, since
    // what that does not hold no larger size holds. Otherwise the largest size that holds it
    // is searched for up from the smallest, the end where long texts end, laying it out at a
    // few sizes rather than at each: every size a text is laid out at costs a layout and fonts
    // set up for each script it holds.
    qsizetype tooLarge = -1;   // the smallest size known not to hold it
    for (int laidOut = 0; tooLarge + 1 < smallest && laidOut < kStepsBeforeSmallest; ++tooLarge) {
        if (tooLong(tooLarge + 1))
            continue;
        ++laidOut;
        if (wholeAt(tooLarge + 1))
            return fittedAt(tooLarge + 1);
    }
    if (!wholeAt(smallest))
        return fittedAt(smallest);
    qsizetype holds = smallest;   // the largest size known to hold it
    for (qsizetype step = 1; holds - step > tooLarge; step *= 2) {
        if (!wholeAt(holds - step)) {
            tooLarge = holds - step;
            break;
        }
        holds -= step;
    }
    while (holds - tooLarge > 1) {
        const qsizetype middle = (tooLarge + holds) / 2;
        if (wholeAt(middle))
            holds = middle;
        else
            tooLarge = middle;
    }
    wholeAt(holds);   // its lines, kept from when it was tried
    return fittedAt(holds);
}
