/*
 * Sums activity per nuclide name in SQL and converts each sum as it is shown, while the report
 * total is worked out separately, container by container. Both use the same nuclide rows, built by
 * nuclideRowsSql and bound with nuclideRowsValues, so those two must change together.
 */
#include "reports/rptUnmanifestedIsotopes.h"

#include "core/Database.h"
#include "core/QueriedRows.h"
#include "core/UnitConversion.h"
#include "platform/text/NumberText.h"

namespace {

// Six significant digits, as the printed total shows them.
double significant(const Value& value)
{
    // The value goes through its printed text and back, so that sums add up the rounded figures.
    return Val(FormatSignificant(value, 5));
}

} // namespace

rptUnmanifestedIsotopes::rptUnmanifestedIsotopes() : UnmanifestedReport(QStringLiteral("rptUnmanifestedIsotopes")) {}

QString rptUnmanifestedIsotopes::nuclideRowsSql() const
{
    const QString where = QStringLiteral(" WHERE ") + containerFilter().sql();
    const QString select = QStringLiteral("SELECT %1.NuclideName AS NuclideName, %1.ActivityCi AS ActivityCi,"
                                          " tblWastePackages.PackageKey AS PackageKey")
        + ReportPackagesFrom();
    // UNION ALL keeps identical rows; a plain UNION would merge two equal entries of one container
    // and lose activity.
    return select.arg(QStringLiteral("tblWasteDescriptionNuclides"))
        + QStringLiteral(" INNER JOIN tblPackageWasteDescriptions"
                         " ON tblPackageWasteDescriptions.PackageKey = tblWastePackages.PackageKey"
                         " INNER JOIN tblWasteDescriptionNuclides"
                         " ON tblWasteDescriptionNuclides.WasteDescKey = tblPackageWasteDescriptions.WasteDescKey")
        + where + QStringLiteral(" UNION ALL ") + select.arg(QStringLiteral("tblPackageNuclides"))
        + QStringLiteral(" INNER JOIN tblPackageNuclides ON tblPackageNuclides.PackageKey = tblWastePackages.PackageKey")
        + where;
}

QList<Value> rptUnmanifestedIsotopes::nuclideRowsValues() const
{
    const QList<Value> values = containerFilter().values();
    // The filter text occurs in both halves of the union, so its placeholders need the values
    // twice, in the same order.
    return values + values;
}

void rptUnmanifestedIsotopes::dataInitialize()
{
    requireNumbers({ContainerNumber::NuclideActivity});
    setRows(QueryRows(QStringLiteral("SELECT NuclideName, Sum(ActivityCi) AS NuclideActivity FROM (%1)"
                                     " GROUP BY NuclideName ORDER BY NuclideName")
                          .arg(nuclideRowsSql()),
                      nuclideRowsValues()),
            {QStringLiteral("fldIsotope"), QStringLiteral("fldActivity")});
    // Rounding is done per container here, so this total can differ slightly from the sum of the
    // printed lines.
    addField(QStringLiteral("fldTotalActivity"), ComputeUnmanifestedTotalActivity());
}

Value rptUnmanifestedIsotopes::fieldValue(int column, const Value& stored) const
{
    if (column == 0)
        return stored.isMissing() ? Value(QString()) : stored;
    return convertedActivity(stored);
}

// The nuclide rows are walked as they are read, never held together: an inventory's can run to
// millions.
double rptUnmanifestedIsotopes::ComputeUnmanifestedTotalActivity() const
{
    double total = 0;
    double subtotal = 0;
    Value previousKey;
    bool first = true;
    ForEachQueriedRow(
        QStringLiteral("SELECT NuclideName, ActivityCi, PackageKey FROM (%1) ORDER BY PackageKey").arg(nuclideRowsSql()),
        nuclideRowsValues(), [&](const RowArray& row) {
            const Value& key = row.at(2, 0);
            // A new key closes the previous container, which is why the query orders by
            // PackageKey. On the very first row the subtotal added is still 0.
            if (first || key != previousKey) {
                total += significant(subtotal);
                subtotal = 0;
            }
            first = false;
            previousKey = key;
            subtotal += significant(convertedActivity(row.at(1, 0)));
        });
    // No row follows the last container to close it. With rows of 1.5 and 2.5 for one container
    // and 3 for the next, 4 is added at the key change and 3 here, giving 7.
    if (subtotal > 0)
        total += significant(subtotal);
    return total;
}
