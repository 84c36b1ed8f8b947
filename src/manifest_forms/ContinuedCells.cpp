#include "manifest_forms/ContinuedCells.h"

#include "manifest_forms/FormCellText.h"
#include "platform/report/Section.h"
#include "platform/text/TextCeiling.h"

ContinuedCells::ContinuedCells(const Section& detail, const QStringList& names)
{
    for (const QString& name : names) {
        Cell& cell = m_cells[name];
        cell.control = &detail.control(name);
        cell.font = cell.control->font();
    }
}

ContinuedCells::Cell& ContinuedCells::cell(const QString& name)
{
    const auto found = m_cells.find(name);
    Q_ASSERT(found != m_cells.end());
    return *found;
}

void ContinuedCells::show(const QString& name, const QString& text)
{
    show(cell(name), text);
}

void ContinuedCells::show(Cell& shown, const QString& text)
{
    const FormCellText::Font& font = FormCellText::FontOf(shown.font);
    shown.waiting.clear();
    shown.continuedHere = false;
    const QString whole = headed(shown, text);
    shown.wentOn = !FormCellText::Fits(font, shown.control->rect().size(), whole);
    if (!shown.wentOn) {
        shown.control->setText(whole);
        return;
    }
    // A stored text longer than the widest text a form's cell is given, eight times the widest
    // text column (a handed-over database may hold one), goes on only to there: the cut is marked.
    const int width = shown.control->rect().width();
    shown.waiting = FormCellText::Lines(font, width, FormCellText::HeldStart(text, TextCeiling::kMostCharactersInALine));
    if (FormCellText::HoldsMore(text, TextCeiling::kMostCharactersInALine))
        shown.waiting.last() = FormCellText::Marked(font, width, shown.waiting.last());
    showLines(shown, shown.waiting);
}

QString ContinuedCells::headed(const Cell& cell, const QString& text)
{
    if (cell.heading.isEmpty())
        return text;
    return text.isEmpty() ? cell.heading : FormCellText::Joined({cell.heading, text});
}

void ContinuedCells::showFirstRow(bool repeated)
{
    for (Cell& shown : m_cells) {
        shown.heading.clear();
        shown.continuedHere = false;
        if (!repeated || !shown.wentOn)
            show(shown, shown.control->text());
        else if (!shown.waiting.isEmpty())
            showLines(shown, shown.waiting);
        else
            shown.control->setText(QString());
    }
}

void ContinuedCells::queue(const QString& name, const QString& text)
{
    cell(name).queued << text;
}

void ContinuedCells::showWaiting(const QString& headedCell, const QString& heading)
{
    for (auto found = m_cells.begin(); found != m_cells.end(); ++found) {
        Cell& shown = *found;
        shown.heading = found.key() == headedCell ? heading : QString();
        shown.continuedHere = false;
        if (!shown.waiting.isEmpty()) {
            showLines(shown, shown.waiting);
        } else if (!shown.queued.isEmpty()) {
            show(shown, shown.queued.takeFirst());
        } else if (!shown.heading.isEmpty()) {
            QStringList nothing;
            showLines(shown, nothing);
            shown.control->setVisible(true);
            continue;
        } else {
            continue;
        }
        shown.continuedHere = true;
        shown.control->setVisible(true);
    }
}

void ContinuedCells::showLines(Cell& cell, QStringList& lines)
{
    ReportControl& control = *cell.control;
    const FormCellText::Font& font = FormCellText::FontOf(cell.font);
    if (cell.heading.isEmpty()) {
        const int taken = FormCellText::LinesShown(font, control.rect().size(), lines);
        control.setText(FormCellText::Joined(lines.first(taken)));
        lines.remove(0, taken);
        return;
    }
    // The heading takes its lines first; a row it leaves no room in moves no line on. A heading
    // of one line, as a container's number makes, is not broken into lines; of a longer one, only
    // the part the cell can show is, whatever type it is then fitted in.
    const int width = control.rect().width();
    QStringList shown = FormCellText::Fits(font, QSize(width, font.lineHeight), cell.heading)
        ? QStringList{cell.heading}
        : FormCellText::Lines(font, width, FormCellText::HeldPart(cell.font, control.rect().size(), cell.heading));
    const qsizetype headingLines = shown.size();
    const qsizetype taken = qMax(qsizetype(0), FormCellText::LinesShown(font, control.rect().size(), shown + lines) - headingLines);
    shown += lines.first(taken);
    control.setText(FormCellText::Joined(shown));
    lines.remove(0, taken);
}

bool ContinuedCells::isTaken(const QString& name) const
{
    const auto found = m_cells.constFind(name);
    return found != m_cells.constEnd() && (!found->waiting.isEmpty() || !found->queued.isEmpty() || found->continuedHere);
}

bool ContinuedCells::anyWaiting() const
{
    for (const Cell& cell : m_cells)
        if (!cell.waiting.isEmpty() || !cell.queued.isEmpty())
            return true;
    return false;
}

void ContinuedCells::clear()
{
    for (Cell& cell : m_cells) {
        cell.waiting.clear();
        cell.queued.clear();
        cell.wentOn = false;
        cell.continuedHere = false;
        cell.heading.clear();
    }
}

QString ContinuedRecordName(const QString& name)
{
    const QString continued = QStringLiteral("(continued)");
    return name.trimmed().isEmpty() ? continued : name + u' ' + continued;
}
