#pragma once

#include "platform/report/Report.h"

#include <QSet>

#include <map>
#include <optional>
#include <vector>

class RichTextLayout;

// One run of a report: raises its events in order, pages its sections, grows and splits
// growing controls, accumulates its summaries and fills the summaries that show final
// values once the last page is known. A subreport runs in a runner embedded in its host's:
// its sections flow on the host's pages at the subreport control's left edge, and only the
// host prints page headers and footers.
class ReportRunner
{
public:
    explicit ReportRunner(Report& report);
    void run();

private:
    struct SummaryState {
        double total = 0;
        QSet<QString> seenKeys;
        std::optional<Value> lastKey;   // the key of the row counted last
    };
    struct LateOp {
        int page;
        qsizetype op;
        const ReportControl* control;
        DrawOp drawn;   // as drawn, to be filled in on its page, packed by then
    };

    ReportRunner(Report& report, ReportRunner& host, int left);
    void runEmbedded();
    void runEvents();
    void emitWithSubreports(const Section& section, int height);
    static bool hasSubreports(const Section& section);
    void collectSections();
    void runRecords();
    int firstChangedGroup() const;
    std::vector<Value> groupKeys() const;
    bool printDetailRow();
    void print(Section* section);
    void place(Section& section);
    int sectionHeight(const Section& section) const;
    void emitSection(const Section& section, int height);
    void appendOp(const ReportControl& control, QPoint origin, int height, int sliceTop = 0);
    void emitSplit(const Section& section, const ReportControl& growing, int height);
    const ReportControl* splittableControl(const Section& section, int height) const;
    void bind(Section& section);
    void accumulateSummaries();
    void fillSummaries(const Section& section);
    Value summarySource(const ReportControl& control);
    bool hasSplittableControl(const Section& section) const;
    void breakPage();
    void ensurePage();
    void endPage();
    void placeFixed(Section& section, int top);
    void fillLateSummaries();
    Page& page();

    Report& m_report;
    Document& m_doc;
    ReportRunner* m_top;   // the runner that owns the pages: this one, or the host of a subreport
    int m_left;            // left edge of the sections on the page
    Section* m_reportHeader = nullptr;
    Section* m_pageHeader = nullptr;
    Section* m_detail = nullptr;
    Section* m_pageFooter = nullptr;
    Section* m_reportFooter = nullptr;
    std::vector<Section*> m_groupHeaders;   // outer to inner
    std::vector<Section*> m_groupFooters;   // outer to inner (paired with the headers)
    std::vector<ReportControl*> m_summaries;
    std::map<const ReportControl*, SummaryState> m_summaryState;
    std::vector<LateOp> m_lateOps;
    std::vector<Value> m_keys;
    int m_y = 0;
    int m_bodyTop = 0;
    int m_bodyBottom = 0;
    bool m_pageOpen = false;
    bool m_pagePending = false;
};
