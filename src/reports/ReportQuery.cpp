/*
 * Turns the texts of the report form into a query over containers. ReadReportInput() reads one
 * text according to its row's kind, BuildReportWhereClause() collects the conditions, and
 * ReportWhereClause::filter() makes filter pieces of them. QueryReportPreview() joins that filter
 * with the scope's and the sort order and runs the query. Rows and sort indexes are looked up by
 * position in two tables, which must keep the order of ReportFilterRow.
 */
#include "reports/ReportQuery.h"

#include "core/Database.h"
#include "platform/error/VsError.h"
#include "platform/text/DateText.h"
#include "platform/text/NumberText.h"

namespace {

// Decides both how ReadReportInput() reads a text and which comparison conditionPiece() builds
// from it.
enum class RowKind { Pattern, Number, Date };

struct RowColumn {
    RowKind kind;
    QString column;   // as PackageFilter names it; empty for the waste descriptions
};

// The column each filter row compares, in row order.
const RowColumn& rowColumn(ReportFilterRow row)
{
    // Indexed by ReportFilterRow. The compiler rejects a surplus entry but not a missing one: the
    // last element would then be a Pattern with an empty column, which conditionPiece() takes for
    // the waste descriptions.
    static const RowColumn columns[kReportFilterRows] = {
        {RowKind::Pattern, QStringLiteral("tblGenerators.GenName")},
        {RowKind::Pattern, QStringLiteral("PackageNumber")},
        {RowKind::Date, QStringLiteral("PackageReceived")},
        {RowKind::Pattern, QStringLiteral("Location")},
        {RowKind::Pattern, QStringLiteral("ReasonForBeingHeld")},
        {RowKind::Number, QStringLiteral("PackageWeight")},
        {RowKind::Number, QStringLiteral("PackageVolume")},
        {RowKind::Number, QStringLiteral("TotalActivity")},
        {RowKind::Pattern, QStringLiteral("PhysicalForm")},
        {RowKind::Pattern, QStringLiteral("tblManifests.ManifestNumber")},
        {RowKind::Date, QStringLiteral("tblManifests.ShippingDate")},
        {RowKind::Pattern, QStringLiteral("PTCodes.CodeDescription")},
        {RowKind::Pattern, QString()},
    };
    return columns[int(row)];
}

// The sort column of each sort index.
const QStringList& sortColumns()
{
    // The first twelve filter rows in the same order; the waste description cannot be sorted by.
    // The count must equal kReportSortColumns, the limit that ReportOrderBy::sql() checks against.
    static const QStringList columns{
        "tblGenerators.GenName", "PackageNumber",        "PackageReceived",         "Location",
        "ReasonForBeingHeld",    "PackageWeight",        "PackageVolume",           "TotalActivity",
        "PhysicalForm",          "tblManifests.ManifestNumber", "tblManifests.ShippingDate",            "PTCodes.CodeDescription"};
    return columns;
}

FilterPiece conditionPiece(const ReportCondition& condition)
{
    const RowColumn& column = rowColumn(condition.row);
    switch (column.kind) {
    case RowKind::Pattern:
        // Waste descriptions are not a column of the joined tables, so they get a piece of their
        // own.
        if (column.column.isEmpty())
            return FilterPiece::WasteCodeDescriptionMatches(condition.value.stringValue());
        return FilterPiece::Matches(column.column, condition.value.stringValue());
    case RowKind::Number:
        return FilterPiece::Compare(column.column, condition.comparison, condition.value);
    case RowKind::Date:
        break;
    }
    // Stands after the switch so that the function returns on every path; only date rows get here.
    return FilterPiece::CompareDay(column.column, condition.comparison, condition.value.dateValue().date());
}

} // namespace

ReportInput ReadReportInput(ReportFilterRow row, const QString& text)
{
    ReportInput input;
    // Leaves the reading at Empty, so the row adds no condition. A text of blanks is not empty and
    // is read like any other.
    if (text.isEmpty())
        return input;
    input.condition.row = row;
    const RowKind kind = rowColumn(row).kind;
    // Returns before the signs are looked at, so a leading ">" in a pattern row is part of the
    // pattern.
    if (kind == RowKind::Pattern) {
        input.reading = ReportInput::Reading::Condition;
        input.condition.value = text;
        return input;
    }
    QString rest = text;
    // Takes off one character only: ">5.5" becomes Greater with "5.5", while ">=5" leaves "=5" to
    // be read as the number.
    if (text.startsWith(QLatin1Char('>')) || text.startsWith(QLatin1Char('<'))) {
        input.condition.comparison =
            text.startsWith(QLatin1Char('>')) ? FilterComparison::Greater : FilterComparison::Less;
        rest = text.mid(1);
    }
    if (kind == RowKind::Number) {
        const std::optional<double> number = TextToNumber(rest);
        // On a failure the condition's value stays unset, so callers have to look at the reading
        // before they use the condition. Date rows below work the same way.
        input.reading = number ? ReportInput::Reading::Condition : ReportInput::Reading::NotANumber;
        if (number)
            input.condition.value = *number;
        return input;
    }
    const std::optional<QDateTime> date = TextToDate(rest);
    input.reading = date ? ReportInput::Reading::Condition : ReportInput::Reading::NotADate;
    // Keeps the calendar day and drops any time of day, to suit the comparison by day in
    // conditionPiece().
    if (date)
        input.condition.value = Value(date->date());
    return input;
}

PackageFilter ReportWhereClause::filter() const
{
    PackageFilter filter;
    for (const ReportCondition& condition : m_conditions)
        filter.add(conditionPiece(condition));
    // Added even when there are no conditions, so the filter is never empty. QueryReportPreview()
    // relies on this: it writes WHERE unconditionally, and the scope AllContainers contributes
    // nothing.
    filter.add(FilterPiece::IsNull(QStringLiteral("DecayedPackage")));
    return filter;
}

std::optional<ReportWhereClause> BuildReportWhereClause(const QStringList& inputTexts)
{
    QList<ReportCondition> conditions;
    // Stops at the shorter of the two lengths: surplus texts are ignored and missing ones count as
    // rows not filled in.
    for (int row = 0; row < kReportFilterRows && row < inputTexts.size(); ++row) {
        const ReportInput input = ReadReportInput(ReportFilterRow(row), inputTexts[row]);
        if (input.reading == ReportInput::Reading::Empty)
            continue;
        // One unreadable input gives up the whole filter; skipping just that row would list more
        // containers than were asked for. An empty clause, by contrast, means that no row was
        // filled in.
        if (input.reading != ReportInput::Reading::Condition)
            return std::nullopt;
        conditions << input.condition;
    }
    return ReportWhereClause(std::move(conditions));
}

QString ReportOrderBy::sql() const
{
    // Both indexes are checked before either is used, because QStringList does no range check of
    // its own in release builds. The default 0 and 1 sort by generator name, then package number.
    for (const qint16 index : {primary, secondary})
        if (index < 0 || index >= kReportSortColumns)
            throw VsError(VsErrorNumber::SubscriptOutOfRange, QStringLiteral("There is no sort column %1").arg(index));
    return PackageFilterColumn(sortColumns()[primary]) + QStringLiteral(", ")
        + PackageFilterColumn(sortColumns()[secondary]);
}

// Four scopes share the DecayedPackage test, which ReportWhereClause::filter() adds as well; in a
// preview it stands twice without changing the result.
PackageFilter ReportScopeFilter(ReportQueryScope scope)
{
    using P = FilterPiece;
    const P current = P::IsNull(QStringLiteral("DecayedPackage"));
    const P editable = P::IsFalse(QStringLiteral("ViewOnly"));
    const P notBulked = P::IsNull(QStringLiteral("BulkedIntoPackageKey"));
    switch (scope) {
    case ReportQueryScope::AllContainers:
        // Falls through to the empty filter at the end, which sets no condition.
        break;
    case ReportQueryScope::Unmanifested:
        // Tests the joined manifest, not the container's key, so it also finds a container whose
        // manifest has no number.
        return {P::IsNull(QStringLiteral("tblManifests.ManifestNumber")), editable, notBulked, current};
    case ReportQueryScope::RemainingInventory:
        return {P::IsNotNull(QStringLiteral("OriginalPackage")), current, editable, notBulked};
    case ReportQueryScope::AdhocContainers:
        return {current, editable, notBulked};
    case ReportQueryScope::AdhocBulkedContainers:
        return {current, editable, P::IsNotNull(QStringLiteral("BulkedIntoPackageKey"))};
    }
    return {};
}

// Starts with a blank because it is appended directly to a SELECT list. The left join to
// tblManifests matters to the Unmanifested scope: an inner join would drop the containers without
// a manifest before the filter saw them.
QString ReportPackagesFrom()
{
    return QStringLiteral(
        " FROM ((tblWastePackages INNER JOIN tblGenerators ON tblGenerators.GenKey = tblWastePackages.GenKey)"
        " LEFT JOIN tblManifests ON tblManifests.ManifestKey = tblWastePackages.ManifestKey)"
        " LEFT JOIN tblCodes AS PTCodes ON PTCodes.CodeKey = tblWastePackages.PackageTypeCode");
}

RowArray QueryReportPreview(const ReportWhereClause& where, const ReportOrderBy& orderBy, ReportQueryScope scope)
{
    PackageFilter filter = where.filter();
    // The scope has to be added before sql() and values() are read below, so that the SQL text and
    // the list of values come from the same complete filter.
    filter.add(ReportScopeFilter(scope));
    return QueryRows(QStringLiteral("SELECT tblWastePackages.PackageKey, tblGenerators.GenName,"
                                    " tblWastePackages.PackageNumber, tblWastePackages.PackageVolume,"
                                    " tblWastePackages.PackageWeight, tblWastePackages.PackageReceived,"
                                    " tblWastePackages.Location, tblWastePackages.ReasonForBeingHeld")
                         + ReportPackagesFrom() + QStringLiteral(" WHERE ") + filter.sql()
                         + QStringLiteral(" ORDER BY ") + orderBy.sql(),
                     filter.values());
}
