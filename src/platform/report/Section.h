#pragma once

#include "platform/report/ReportControl.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// A band of a report layout: report header or footer, page header or footer, a group
// header or footer, or the detail. Group headers name the report field they group on; a
// group footer belongs to the group header of the same nesting level. The Format handler
// runs before a section is laid out (it may hide it, change texts, set the detail's layout
// action), BeforePrint after its height and summaries are known. A section that shows
// final values (summaries of the whole report) gets BeforePrint once more when the run has
// them, and those boxes print as that call leaves their text, alignment and font.
class Section
{
public:
    enum class Kind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

    Section(Kind kind, const QString& name) : m_kind(kind), m_name(name) {}

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }

    int height() const { return m_height; }
    void setHeight(int twips) { m_height = twips; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool newPageAfter() const { return m_newPageAfter; }
    void setNewPageAfter(bool newPage) { m_newPageAfter = newPage; }
    bool newPageBefore() const { return m_newPageBefore; }
    void setNewPageBefore(bool newPage) { m_newPageBefore = newPage; }
    // Group headers: the report field whose change starts a new group.
    QString groupField() const { return m_groupField; }
    void setGroupField(const QString& field) { m_groupField = field; }

    ReportControl& addControl(ReportControl::Kind kind, const QString& name);
    // The named control; a missing name raises a run-time error naming section and control.
    ReportControl& control(const QString& name) const;
    ReportControl* findControl(const QString& name) const;
    // Drops the named control; a missing name raises a run-time error.
    void removeControl(const QString& name);
    const std::vector<std::unique_ptr<ReportControl>>& controls() const { return m_controls; }

    void onFormat(std::function<void()> handler) { m_format = std::move(handler); }
    void onBeforePrint(std::function<void()> handler) { m_beforePrint = std::move(handler); }
    void raiseFormat() const { if (m_format) m_format(); }
    void raiseBeforePrint() const { if (m_beforePrint) m_beforePrint(); }

private:
    Kind m_kind;
    QString m_name;
    int m_height = 0;
    bool m_visible = true;
    bool m_newPageAfter = false;
    bool m_newPageBefore = false;
    QString m_groupField;
    std::vector<std::unique_ptr<ReportControl>> m_controls;
    // The controls by case-folded name, so adding and finding one never scans the others.
    QHash<QString, ReportControl*> m_controlsByName;
    std::function<void()> m_format;
    std::function<void()> m_beforePrint;
};
