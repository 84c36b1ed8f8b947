#pragma once

#include "core/MainMenuEntries.h"
#include "core/PackageFilter.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QList>
#include <QStringList>

#include <optional>

// The filter rows of the report query form, top to bottom. Each of the first twelve is also
// the sort option of the same index.
enum class ReportFilterRow {
    GeneratorName,
    PackageNumber,
    PackageReceived,
    Location,
    ReasonForBeingHeld,
    PackageWeight,
    PackageVolume,
    TotalActivity,
    PhysicalForm,
    ManifestNumber,
    ShippingDate,
    PackageTypeDescription,
    WasteDescription,
};
constexpr int kReportFilterRows = 13;
constexpr int kReportSortColumns = 12;

// One condition of a filter row: a pattern (text, only "*" a wildcard), a number in the
// storage unit, or a calendar day, compared as given.
struct ReportCondition {
    ReportFilterRow row = ReportFilterRow::GeneratorName;
    FilterComparison comparison = FilterComparison::Equal;
    Value value;

    bool operator==(const ReportCondition&) const = default;
};

// What the text of a row's input stands for.
struct ReportInput {
    enum class Reading { Empty, Condition, NotANumber, NotADate };
    Reading reading = Reading::Empty;
    ReportCondition condition;
};
// Pattern rows take the text as it is; number and date rows take one leading ">" or "<" as
// the comparison ("=" without one) and the rest as the number or date.
ReportInput ReadReportInput(ReportFilterRow row, const QString& text);

// The form's filter: the conditions of the filled rows, in row order. Containers replaced by
// a decayed copy are always left out.
class ReportWhereClause
{
public:
    ReportWhereClause() = default;
    explicit ReportWhereClause(QList<ReportCondition> conditions) : m_conditions(std::move(conditions)) {}

    const QList<ReportCondition>& conditions() const { return m_conditions; }
    // Over the containers joined as ReportPackagesFrom() joins them.
    PackageFilter filter() const;

    bool operator==(const ReportWhereClause&) const = default;

private:
    QList<ReportCondition> m_conditions;
};

// The filter of the inputs' texts, one per row in row order; nothing when a number or date
// input does not read.
std::optional<ReportWhereClause> BuildReportWhereClause(const QStringList& inputTexts);

// The form's sort: a primary and a secondary column, by sort index (0 to 11).
struct ReportOrderBy {
    qint16 primary = 0;
    qint16 secondary = 1;

    // "column, column"; an index out of range raises an error.
    QString sql() const;
    bool operator==(const ReportOrderBy&) const = default;
};

// The menu's condition on the containers listed.
PackageFilter ReportScopeFilter(ReportQueryScope scope);

// The containers with their generator (inner join), their manifest and their container-type
// code under the alias PTCodes (left joins): the FROM clause every report query filters.
QString ReportPackagesFrom();

// The containers of the form's preview list: PackageKey, generator name, PackageNumber,
// PackageVolume, PackageWeight, PackageReceived, Location, ReasonForBeingHeld.
RowArray QueryReportPreview(const ReportWhereClause& where, const ReportOrderBy& orderBy, ReportQueryScope scope);
