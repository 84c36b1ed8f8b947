#pragma once

#include "containers/ContainerNumbers.h"
#include "reports/ReportQuery.h"
#include "reports/RowsReport.h"

// What the unmanifested containers and isotopes reports share: the report query form's
// filter and sort, the unit activities print in, and the containers both take, those on no
// manifest that are not view-only. Containers bulked into another one are left out too:
// the bulk container holds their activity, so counting them again would count it twice.
class UnmanifestedReport : public RowsReport
{
public:
    void setWhereClause(const ReportWhereClause& where) { m_where = where; }
    void setOrderBy(const ReportOrderBy& orderBy) { m_orderBy = orderBy; }
    // A unit code as ConvertUnits knows it; "CI" unless set.
    void setActivityUnit(const QString& unit) { m_activityUnit = unit; }

protected:
    explicit UnmanifestedReport(const QString& layoutName);

    void reportStart() override;

    const ReportWhereClause& whereClause() const { return m_where; }
    const ReportOrderBy& orderBy() const { return m_orderBy; }
    // The containers the reports take, over the joins of ReportPackagesFrom().
    PackageFilter containerFilter() const;
    // Refuses the report when one of those containers holds a value that is no number in a
    // column it sums (RequireContainerNumbers).
    void requireNumbers(const QList<ContainerNumber>& columns) const;
    // An activity in curies in the report's unit.
    Value convertedActivity(const Value& curies) const;

private:
    void formatPageFooter();

    ReportWhereClause m_where;
    ReportOrderBy m_orderBy;
    QString m_activityUnit = QStringLiteral("CI");
};
