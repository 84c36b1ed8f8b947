/*
 * Reads the first container's row, sums weight and volume over the listed containers and looks up
 * one chemical form, writing each result into the caller's summary. The first container's row is
 * read before the totals because its measurement system picks their units. Sums are taken as
 * pounds and cubic feet and converted only for display.
 */
#include "manifests/PackageSummary.h"

#include "core/Database.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/value/ValueConvert.h"

#include <optional>

namespace {

struct StandardUnits
{
    QString weight;
    QString volume;
};

// The sum of one column over every chunk's row; nullopt when no listed container has a value.
std::optional<double> chunkedSum(const RowArray& rows, int column)
{
    // Starts empty rather than at zero, so a stored weight of 0 still gives a total while no
    // weight gives none; chunk sums of 1500 and 901 give 2401.
    std::optional<double> sum;
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (!rows.at(column, row).isMissing())
            sum = sum.value_or(0.0) + CDbl(rows.at(column, row));
    }
    return sum;
}

// A total in the unit, rounded as the manifest shows it; empty when there is none.
QString totalText(const std::optional<double>& total, const QString& storedUnit, const QString& unit)
{
    return total ? CStr(ConvertUnits(storedUnit, unit, Value(*total), 4)) : QString();
}

} // namespace

void GetPackageSummary(const QList<Value>& packageKeys, const Value& firstPackageKey, PackageSummary& summary)
{
    StandardUnits units;
    const RowArray first = QueryRows(
        QStringLiteral("SELECT PhysicalForm, PackageNumber, HICInfo, PackageSerialNumber, UnitOfMeasureType "
                       "FROM tblWastePackages WHERE PackageKey = ?"),
        {firstPackageKey});
    if (first.isDimensioned()) {
        const Value& hicInfo = first.at(2, 0);
        const Value& serialNumber = first.at(3, 0);
        // The slash appears only between two values: "A1" and "77" give "A1/77", but a Null on
        // either side leaves it out.
        const QString separator =
            !hicInfo.isNull() && !serialNumber.isNull() ? QStringLiteral("/") : QString();
        summary.PhysicalForm = NullIfBlank(first.at(0, 0));
        summary.IdentificationNumber = NullIfBlank(first.at(1, 0));
        summary.ModelNumber = NullIfBlank(Value(CellText(hicInfo) + separator + CellText(serialNumber)));
        const Value& system = first.at(4, 0);
        // Only the exact text "US" selects US units; other text and Null fall to the SI units.
        units = system.isString() && system.stringValue() == QLatin1String("US")
                    ? StandardUnits{objOptions->StdUSWgtUnit(), objOptions->StdUSVolUnit()}
                    : StandardUnits{objOptions->StdSIWgtUnit(), objOptions->StdSIVolUnit()};
    }

    const RowArray totals = QueryRowsForKeys(
        QStringLiteral("SELECT Sum(PackageWeight), Sum(PackageVolume) FROM tblWastePackages WHERE PackageKey IN (%1)"),
        packageKeys);
    summary.WeightAndVolume = Value(totalText(chunkedSum(totals, 0), QStringLiteral("LBS"), units.weight) +
                                    QLatin1Char(' ') + units.weight + QStringLiteral("; ") +
                                    totalText(chunkedSum(totals, 1), QStringLiteral("FT3"), units.volume) +
                                    QLatin1Char(' ') + units.volume);

    const RowArray chemical = QueryRows(
        QStringLiteral("SELECT ChemicalForm FROM tblPackageWasteDescriptions "
                       "WHERE PackageKey = ? AND ChemicalForm IS NOT NULL ORDER BY rowid LIMIT 1"),
        {firstPackageKey});
    // Unlike the three values above, this one is reset to Null when no row is found.
    summary.ChemicalForm = chemical.isDimensioned() ? chemical.at(0, 0) : Value::null();
}
