#include "platform/report/ReportRunner.h"

#include "platform/error/VsError.h"
#include "platform/report/OutputFormat.h"
#include "platform/rtf/RichTextLayout.h"

#include <algorithm>

namespace {

// A run that keeps producing pages without end is a fault in its layout's handlers.
constexpr int kMaxPages = 100000;

QString keyText(const Value& value)
{
    return formatOutput(value, QString()) + QChar(0x1F) + QString::number(int(value.type()));
}

}

ReportRunner::ReportRunner(Report& report)
    : m_report(report), m_doc(report.m_document), m_top(this), m_left(report.m_margins.left)
{
}

ReportRunner::ReportRunner(Report& report, ReportRunner& host, int left)
    : m_report(report), m_doc(host.m_doc), m_top(host.m_top), m_left(left)
{
}

void ReportRunner::run()
{
    m_doc.clear();
    m_doc.setTitle(m_report.m_title);
    m_report.m_pageNumber = 0;
    runEvents();
    if (m_doc.pageCount() > 0)
        m_doc.packPage(m_doc.pageCount() - 1);
    m_doc.finishPacking();
}

void ReportRunner::runEmbedded()
{
    m_report.m_pageNumber = m_top->m_report.m_pageNumber;
    runEvents();
}

void ReportRunner::runEvents()
{
    m_report.m_cancelled = false;
    m_report.m_defaultFetches = 0;
    m_report.m_running = true;
    struct RunningGuard {
        Report& report;
        ~RunningGuard() { report.m_running = false; }
    } guard{m_report};

    collectSections();
    m_report.dataInitialize();
    if (m_report.m_cancelled)
        return;
    m_report.reportStart();
    if (m_report.m_cancelled)
        return;
    const bool ownsPages = m_top == this;
    if (ownsPages) {
        breakPage();
        ensurePage();
    }
    print(m_reportHeader);
    runRecords();
    print(m_reportFooter);
    if (ownsPages)
        endPage();
    fillLateSummaries();
    m_report.reportEnd();
}

bool ReportRunner::hasSubreports(const Section& section)
{
    for (const auto& control : section.controls())
        if (control->kind() == ReportControl::Kind::SubReport && control->isVisible() && control->subreport())
            return true;
    return false;
}

// The section's own controls print at its top; its subreports follow one another down
// the page (and over page ends) from their places, each keeping the space the layout
// leaves between it and the next.
void ReportRunner::emitWithSubreports(const Section& section, int height)
{
    const int sectionTop = m_top->m_y;
    std::vector<const ReportControl*> subreports;
    for (const auto& control : section.controls()) {
        if (!control->isVisible())
            continue;
        if (control->kind() == ReportControl::Kind::SubReport) {
            if (control->subreport())
                subreports.push_back(control.get());
            continue;
        }
        appendOp(*control, QPoint(m_left, sectionTop), control->rect().height());
    }
    std::stable_sort(subreports.begin(), subreports.end(),
                     [](const ReportControl* a, const ReportControl* b) { return a->rect().top() < b->rect().top(); });
    int y = sectionTop;
    int previousBottom = 0;
    for (const ReportControl* sub : subreports) {
        y += qMax(0, sub->rect().top() - previousBottom);
        m_top->m_y = y;
        const int page = m_doc.pageCount();
        ReportRunner(*sub->subreport(), *this, m_left + sub->rect().left()).runEmbedded();
        // A subreport takes at least its own height while it stays on the page it began on.
        y = m_doc.pageCount() == page ? qMax(m_top->m_y, y + sub->rect().height()) : m_top->m_y;
        previousBottom = sub->rect().bottom() + 1;
    }
    m_top->m_y = y + qMax(0, height - previousBottom);
}

void ReportRunner::collectSections()
{
    for (const auto& owned : m_report.m_sections) {
        Section* section = owned.get();
        switch (section->kind()) {
        case Section::Kind::ReportHeader: m_reportHeader = section; break;
        case Section::Kind::PageHeader: m_pageHeader = section; break;
        case Section::Kind::GroupHeader: m_groupHeaders.push_back(section); break;
        case Section::Kind::Detail: m_detail = section; break;
        case Section::Kind::GroupFooter: m_groupFooters.insert(m_groupFooters.begin(), section); break;
        case Section::Kind::PageFooter: m_pageFooter = section; break;
        case Section::Kind::ReportFooter: m_reportFooter = section; break;
        }
        for (const auto& control : section->controls())
            if (control->summaryType() != ReportControl::SummaryType::None)
                m_summaries.push_back(control.get());
    }
    if (m_groupFooters.size() != m_groupHeaders.size())
        throw VsError(VsErrorNumber::InvalidProcedureCall,
                      QStringLiteral("Report %1 needs one group footer for each group header").arg(m_report.m_title),
                      QStringLiteral("Report"));
}

void ReportRunner::runRecords()
{
    bool eof = false;
    m_report.fetchData(eof);
    if (eof) {
        m_report.noData();
        return;
    }
    const int groups = int(m_groupHeaders.size());
    bool first = true;
    while (!m_report.m_cancelled) {
        const int changed = first ? 0 : firstChangedGroup();
        if (!first)
            for (int i = groups - 1; i >= changed; --i)
                print(m_groupFooters[i]);
        for (int i = changed; i < groups; ++i)
            print(m_groupHeaders[i]);
        m_keys = groupKeys();
        first = false;
        while (!m_report.m_cancelled && printDetailRow()) {
        }
        if (m_report.m_cancelled)
            return;
        eof = false;
        m_report.fetchData(eof);
        if (eof)
            break;
    }
    for (int i = groups - 1; i >= 0 && !m_report.m_cancelled; --i)
        print(m_groupFooters[i]);
}

std::vector<Value> ReportRunner::groupKeys() const
{
    std::vector<Value> keys;
    for (const Section* header : m_groupHeaders) {
        const ReportField* field = m_report.findField(header->groupField());
        keys.push_back(field ? field->value : Value());
    }
    return keys;
}

int ReportRunner::firstChangedGroup() const
{
    const std::vector<Value> keys = groupKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (i >= m_keys.size() || keys[i] != m_keys[i])
            return int(i);
    return int(keys.size());
}

// Formats and places one detail row; true when the same record is to be formatted again.
bool ReportRunner::printDetailRow()
{
    if (!m_detail)
        return false;
    m_report.m_layoutAction = Report::LayoutAction::PrintAndFetch;
    bind(*m_detail);
    m_detail->raiseFormat();
    const Report::LayoutAction action = m_report.m_layoutAction;
    if (m_report.m_cancelled || action == Report::LayoutAction::SkipAndFetch)
        return false;
    if (m_detail->isVisible()) {
        accumulateSummaries();
        place(*m_detail);
    }
    return action == Report::LayoutAction::PrintAndStay;
}

void ReportRunner::print(Section* section)
{
    if (!section || m_report.m_cancelled)
        return;
    bind(*section);
    section->raiseFormat();
    if (section->isVisible() && !m_report.m_cancelled)
        place(*section);
}

void ReportRunner::place(Section& section)
{
    const int height = sectionHeight(section);
    const qsizetype tocBefore = m_doc.tableOfContents().size();
    if (height > 0 || !section.controls().empty()) {
        m_top->ensurePage();
        // A section moves to a new page when it does not fit, unless it would not fit on an
        // empty page either and can continue on the next one.
        const bool overflows = !m_top->m_report.fixedPageBreaks() && m_top->m_y + height > m_top->m_bodyBottom
            && m_top->m_y > m_top->m_bodyTop
            && (height <= m_top->m_bodyBottom - m_top->m_bodyTop || !hasSplittableControl(section));
        if ((section.newPageBefore() && m_top->m_y > m_top->m_bodyTop) || overflows) {
            m_top->breakPage();
            m_top->ensurePage();
        }
    }
    fillSummaries(section);
    section.raiseBeforePrint();
    // Entries added while the section was formatted point at where it printed.
    for (qsizetype i = tocBefore; i < m_doc.tableOfContents().size(); ++i)
        m_doc.tableOfContents().setPlace(i, m_doc.pageCount() - 1, m_top->m_y);
    if (hasSubreports(section))
        emitWithSubreports(section, height);
    else if (const ReportControl* growing = splittableControl(section, height))
        emitSplit(section, *growing, height);
    else
        emitSection(section, height);
    if (section.newPageAfter())
        m_top->breakPage();
}

bool ReportRunner::hasSplittableControl(const Section& section) const
{
    for (const auto& control : section.controls())
        if (control->isVisible() && control->canGrow() && control->kind() == ReportControl::Kind::RichText)
            return true;
    return false;
}

int ReportRunner::sectionHeight(const Section& section) const
{
    int growth = 0;
    for (const auto& control : section.controls())
        if (control->isVisible() && control->canGrow())
            growth = qMax(growth, control->requiredHeight() - control->rect().height());
    return section.height() + growth;
}

void ReportRunner::emitSection(const Section& section, int height)
{
    const QPoint origin(m_left, m_top->m_y);
    for (const auto& control : section.controls())
        if (control->isVisible() && control->kind() != ReportControl::Kind::SubReport)
            appendOp(*control, origin, control->canGrow() ? control->requiredHeight() : control->rect().height());
    m_top->m_y += height;
}

// Draws a control on the current page; a summary that shows a final value is noted so the
// value is filled in when the run ends.
void ReportRunner::appendOp(const ReportControl& control, QPoint origin, int height, int sliceTop)
{
    Page& target = m_top->page();
    target.ops.append(control.drawOp(origin, height, sliceTop));
    if (control.summaryType() != ReportControl::SummaryType::None && !control.summaryRunning())
        m_lateOps.push_back(LateOp{m_doc.pageCount() - 1, target.ops.size() - 1, &control, target.ops.last()});
}

// A growing rich-text box that does not fit on the rest of the page continues on the next
// pages, cut at line boundaries; the section's other controls print with its first part.
const ReportControl* ReportRunner::splittableControl(const Section& section, int height) const
{
    if (m_top->m_report.fixedPageBreaks() || m_top->m_y + height <= m_top->m_bodyBottom)
        return nullptr;
    for (const auto& control : section.controls())
        if (control->isVisible() && control->canGrow() && control->kind() == ReportControl::Kind::RichText
            && m_top->m_y + control->rect().top() + control->requiredHeight() > m_top->m_bodyBottom)
            return control.get();
    return nullptr;
}

void ReportRunner::emitSplit(const Section& section, const ReportControl& growing, int height)
{
    const RichTextLayout layout(growing.text(), growing.rect().width(), growing.twipFont());
    const int total = layout.heightTwips();
    const int below = height - (growing.rect().top() + total);   // the section's space under the box
    {
        // The first part: every other control, and as much of the box as fits.
        const QPoint origin(m_left, m_top->m_y);
        for (const auto& control : section.controls())
            if (control->isVisible() && control.get() != &growing)
                appendOp(*control, origin, control->rect().height());
    }
    int sliceTop = 0;
    bool firstPart = true;
    while (sliceTop < total && !m_report.m_cancelled) {
        const int top = firstPart ? growing.rect().top() : 0;
        const int slice = layout.sliceHeight(sliceTop, m_top->m_bodyBottom - (m_top->m_y + top), m_top->m_y <= m_top->m_bodyTop);
        if (slice > 0) {
            appendOp(growing, QPoint(m_left, m_top->m_y + top - growing.rect().top()), slice, sliceTop);
            sliceTop += slice;
            m_top->m_y += top + slice;
        }
        if (sliceTop < total) {
            m_top->breakPage();
            m_top->ensurePage();
        }
        firstPart = false;
    }
    m_top->m_y += qMax(0, below);
}

void ReportRunner::bind(Section& section)
{
    m_report.m_tocTop = m_top->m_y;
    m_report.m_pageNumber = m_top->m_report.m_pageNumber;
    for (const auto& control : section.controls()) {
        if (control->dataField().isEmpty() || control->summaryType() != ReportControl::SummaryType::None)
            continue;
        if (const ReportField* field = m_report.findField(control->dataField()))
            control->setValue(field->value);
    }
    // Format handlers read running summaries too ("PAGE " and the page number).
    fillSummaries(section);
}

Value ReportRunner::summarySource(const ReportControl& control)
{
    if (const ReportField* field = m_report.findField(control.dataField()))
        return field->value;
    if (m_detail)
        if (const ReportControl* source = m_detail->findControl(control.dataField()))
            return source->value();
    return Value();
}

void ReportRunner::accumulateSummaries()
{
    for (ReportControl* control : m_summaries) {
        if (control->summaryType() != ReportControl::SummaryType::GrandTotal)
            continue;
        SummaryState& state = m_summaryState[control];
        const QString distinctField = control->summaryDistinctField();
        if (!distinctField.isEmpty()) {
            const ReportField* field = m_report.findField(distinctField);
            // The rows of one record repeat its key, which was counted with its first row.
            // Dates are left out: equal instants may still be written differently.
            if (field && state.lastKey && !field->value.isDate() && field->value == *state.lastKey)
                continue;
            state.lastKey = field ? std::optional<Value>(field->value) : std::nullopt;
            const QString key = field ? keyText(field->value) : QString();
            if (state.seenKeys.contains(key))
                continue;
            state.seenKeys.insert(key);
        }
        state.total += summaryNumber(summarySource(*control));
    }
}

// Running summaries show the value reached so far; the others are filled after the run.
void ReportRunner::fillSummaries(const Section& section)
{
    for (const auto& control : section.controls()) {
        if (control->summaryType() == ReportControl::SummaryType::None || !control->summaryRunning())
            continue;
        if (control->summaryType() == ReportControl::SummaryType::PageCount)
            control->setValue(Value(m_top->m_report.m_pageNumber));
        else
            control->setValue(Value(m_summaryState[control.get()].total));
    }
}

void ReportRunner::fillLateSummaries()
{
    for (ReportControl* control : m_summaries) {
        if (control->summaryRunning())
            continue;
        if (control->summaryType() == ReportControl::SummaryType::PageCount)
            control->setValue(Value(m_doc.pageCount()));
        else
            control->setValue(Value(m_summaryState[control].total));
    }
    // A section that shows final values formats them in its BeforePrint handler once more,
    // now that they are known; its final-value boxes are drawn again as that leaves them.
    QSet<const ReportControl*> lateControls;
    for (const LateOp& late : m_lateOps)
        lateControls.insert(late.control);
    for (const auto& section : m_report.m_sections)
        if (std::any_of(section->controls().begin(), section->controls().end(),
                        [&lateControls](const auto& control) { return lateControls.contains(control.get()); }))
            section->raiseBeforePrint();
    for (const LateOp& late : m_lateOps) {
        DrawOp op = late.drawn;
        op.text = late.control->text();
        op.align = late.control->alignment();
        op.font = late.control->font();
        m_doc.replaceOperation(late.page, late.op, op);
    }
}

Page& ReportRunner::page()
{
    return m_doc.editablePage(m_doc.pageCount() - 1);
}

// Ends the current page; the next page is counted at once, so the sections formatted
// before anything prints on it see its number, but it is opened only when a section with
// content prints there (a run that ends on a page break leaves no empty page).
void ReportRunner::breakPage()
{
    endPage();
    if (m_pagePending)
        return;
    m_pagePending = true;
    ++m_report.m_pageNumber;
}

void ReportRunner::ensurePage()
{
    if (!m_pagePending)
        return;
    m_pagePending = false;
    if (m_doc.pageCount() >= kMaxPages)
        throw VsError(VsErrorNumber::Overflow,
                      QStringLiteral("Report %1 did not end after %2 pages").arg(m_report.m_title).arg(kMaxPages),
                      QStringLiteral("Report"));
    m_report.pageStart();
    const PaperDimensions size = paperDimensions(m_report.m_paper, m_report.m_orientation);
    Page page;
    page.width = size.width;
    page.height = size.height;
    // The pages of a run hold about as many operations as the one before: taking that room at
    // once spares the list its growing steps. The page before is finished, and held packed.
    if (m_doc.pageCount() > 0) {
        page.ops.reserve(m_doc.page(m_doc.pageCount() - 1).ops.size());
        m_doc.packPage(m_doc.pageCount() - 1);
    }
    m_doc.addPage(std::move(page));
    m_pageOpen = true;
    m_y = m_report.m_margins.top;
    m_bodyTop = m_y;
    m_bodyBottom = size.height - m_report.m_margins.bottom - (m_pageFooter ? m_pageFooter->height() : 0);
    if (m_pageHeader) {
        bind(*m_pageHeader);
        m_pageHeader->raiseFormat();
        if (m_pageHeader->isVisible())
            placeFixed(*m_pageHeader, m_y);
    }
    m_bodyTop = m_y;
}

void ReportRunner::endPage()
{
    if (!m_pageOpen)
        return;
    if (m_pageFooter) {
        bind(*m_pageFooter);
        m_pageFooter->raiseFormat();
        if (m_pageFooter->isVisible())
            placeFixed(*m_pageFooter, page().height - m_report.m_margins.bottom - m_pageFooter->height());
    }
    m_report.pageEnd();
    m_pageOpen = false;
}

// Page header and footer: placed where the page reserves them, never paged themselves.
void ReportRunner::placeFixed(Section& section, int top)
{
    const int saved = m_y;
    m_y = top;
    fillSummaries(section);
    section.raiseBeforePrint();
    emitSection(section, section.height());
    m_y = section.kind() == Section::Kind::PageHeader ? m_y : saved;
}
