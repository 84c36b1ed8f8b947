#pragma once

#include "platform/report/Document.h"
#include "platform/report/ReportTypes.h"
#include "platform/report/Section.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QString>

#include <memory>
#include <deque>
#include <vector>

// A report field: a named value the layout's bound controls and groups read. Layouts add
// their fields at run time (usually in dataInitialize) and fill them in fetchData.
struct ReportField {
    QString name;
    Value value;
};

// A banded report: its layout (sections in print order with their named controls, paper,
// orientation, margins, fields) and its run. A layout class derives from Report, builds or
// loads its sections, and handles the report events by overriding the virtual handlers and
// by the Format and BeforePrint handlers of its sections.
//
// Order of events in a run: dataInitialize, reportStart, then the first fetchData (when it
// reports the end at once: noData); per record the group footers and headers whose key
// changed, then the detail's Format once per row until its layout action asks for the next
// record; after the last record the group footers and the report footer; reportEnd once the
// page count is known. A new page is counted as soon as the previous one ends (a section
// that starts a new page after it, or one that does not fit), so the sections formatted
// next see its number; it opens, with pageStart and its page header, when the first section
// with content prints on it, so a run that ends on a page break leaves no empty page.
class Report
{
public:
    enum class LayoutAction {
        PrintAndFetch,   // default: print the row and fetch the next record
        PrintAndStay,    // print the row and format the same record again as the next row
        SkipAndFetch,    // print nothing and fetch the next record
    };

    Report();
    virtual ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    // --- layout -------------------------------------------------------------------------
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    int printWidth() const { return m_printWidth; }
    void setPrintWidth(int twips) { m_printWidth = twips; }
    PaperSize paperSize() const { return m_paper; }
    void setPaperSize(PaperSize paper) { m_paper = paper; }
    Orientation orientation() const { return m_orientation; }
    void setOrientation(Orientation orientation) { m_orientation = orientation; }
    Margins& margins() { return m_margins; }
    const Margins& margins() const { return m_margins; }
    // With fixed page breaks a section never moves to a new page for lack of room and a
    // growing box is never split: pages end only after or before a section that says so,
    // for layouts whose handlers count the rows of each page themselves.
    bool fixedPageBreaks() const { return m_fixedPageBreaks; }
    void setFixedPageBreaks(bool fixed) { m_fixedPageBreaks = fixed; }

    // Sections print in the order they are added; group headers nest outer to inner and
    // their footers follow the detail inner to outer.
    Section& addSection(Section::Kind kind, const QString& name);
    Section& section(const QString& name) const;
    Section* findSection(const QString& name) const;
    const std::vector<std::unique_ptr<Section>>& sections() const { return m_sections; }
    // A control of any section by name; a missing name raises a run-time error.
    ReportControl& control(const QString& name) const;
    ReportControl* findControl(const QString& name) const;

    // --- fields -------------------------------------------------------------------------
    ReportField& addField(const QString& name, const Value& initial = Value());
    bool hasField(const QString& name) const;
    // The named field, or nullptr.
    const ReportField* findField(const QString& name) const;
    // The named field; a missing name raises a run-time error.
    ReportField& field(const QString& name);
    const std::deque<ReportField>& fields() const { return m_fields; }

    // --- run ----------------------------------------------------------------------------
    // Runs the report to its end and returns its pages (also kept in document()).
    const Document& run();
    const Document& document() const { return m_document; }
    // Stops a run: no further records or pages are produced.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }
    bool isRunning() const { return m_running; }

    // The number of the page being formatted, 1 for the first.
    int pageNumber() const { return m_pageNumber; }
    // The detail's layout action, set by the detail's Format handler for the current row.
    LayoutAction layoutAction() const { return m_layoutAction; }
    void setLayoutAction(LayoutAction action) { m_layoutAction = action; }
    // Adds a table-of-contents entry pointing at the current print position.
    void addTocEntry(const QString& text);

protected:
    virtual void dataInitialize() {}
    virtual void reportStart() {}
    // Delivers the next record into the fields, or sets eof. By default a report without
    // a data source delivers one record, so its detail prints once.
    virtual void fetchData(bool& eof);
    virtual void pageStart() {}
    virtual void pageEnd() {}
    virtual void reportEnd() {}
    virtual void noData() {}

private:
    friend class ReportRunner;

    // The index of the named field, or -1.
    int fieldIndex(const QString& name) const;

    QString m_title;
    int m_printWidth = 0;
    PaperSize m_paper = PaperSize::Letter;
    Orientation m_orientation = Orientation::Portrait;
    Margins m_margins;
    bool m_fixedPageBreaks = false;
    std::vector<std::unique_ptr<Section>> m_sections;
    std::deque<ReportField> m_fields;
    QHash<QString, int> m_fieldIndex;   // lower-case name -> index
    // Names as the handlers spell them -> index. Runs look fields up by the same few names
    // for every record; a spelling met before is found without lower-casing it again.
    // Fields are never removed, so a remembered index stays right.
    mutable QHash<QString, int> m_fieldIndexBySpelling;
    Document m_document;
    bool m_cancelled = false;
    bool m_running = false;
    int m_pageNumber = 0;
    int m_defaultFetches = 0;
    LayoutAction m_layoutAction = LayoutAction::PrintAndFetch;
    int m_tocTop = 0;
};
