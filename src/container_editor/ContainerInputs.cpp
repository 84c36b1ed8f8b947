#include "container_editor/ContainerInputs.h"

#include "container_editor/NuclideEntry.h"
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/UnitConversion.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "platform/value/ValueConvert.h"

#include <QDate>
#include <QStringList>

namespace {

const QString kNotApplicableText = QStringLiteral("N/A");
const QString StoredDoseUnit = QStringLiteral("MR/HR");
const QString StoredContaminationUnit = QStringLiteral("DPM");

// An activity that is no number, as a database from elsewhere may hold, stays as it stands.
template <class Nuclides>
void scaleActivities(Nuclides& nuclides, double newTotal, double oldTotal)
{
    for (auto& nuclide : nuclides) {
        if (nuclide.ActivityCi().isMissing())
            continue;
        if (const std::optional<double> curies = NumberForCalculation(nuclide.ActivityCi()))
            nuclide.setActivityCi(Value(newTotal * *curies / oldTotal));
    }
}

} // namespace

std::optional<double> TypedQuantity(const QString& text, const QString& unit, const QString& storageUnit, int digits)
{
    if (!IsNumeric(Value(text)))
        return std::nullopt;
    return CDbl(ConvertUnits(unit, storageUnit, Value(CDbl(Value(text))), digits));
}

bool IsMeasurementText(const QString& text)
{
    static const QStringList notApplicable{QStringLiteral("NA"), kNotApplicableText, QStringLiteral("N.A."),
                                           QStringLiteral("N\\A")};
    if (text.isEmpty() || notApplicable.contains(text.toUpper()))
        return true;
    return IsNumeric(Value(text.startsWith(QLatin1Char('<')) ? text.mid(1) : text));
}

TypedMeasurement TypedDoseRate(const QString& text, const QString& unit)
{
    const QString shown = FormatSignificant(Value(text), 4);
    return {shown, CStr(ConvertUnits(unit, StoredDoseUnit, Value(shown), 10))};
}

TypedMeasurement TypedContamination(const QString& text, const QString& unit)
{
    const QString shown = FormatSignificant(Value(text), 4);
    if (shown == kNotApplicableText)
        return {shown, shown};
    return {shown, CStr(ConvertUnits(unit.left(3), StoredContaminationUnit, Value(shown), 10))};
}

void RescaleTotalActivity(clsWastePackage& package, double newTotal)
{
    // An old total that is no number is none: nothing to scale from.
    const double oldTotal = NumberForCalculation(package.TotalActivity()).value_or(0.0);
    if (oldTotal != 0.0) {
        scaleActivities(package.Nuclides(), newTotal, oldTotal);
        for (clsWasteDescription& wasteDescription : package.WasteDescriptions())
            scaleActivities(wasteDescription.Nuclides(), newTotal, oldTotal);
    }
    package.setTotalActivity(Value(newTotal));
}

bool IsDuplicatePackageNumber(const Value& genKey, const QString& packageNumber, const Value& packageKey)
{
    QList<Value> params{genKey};
    QString sql = QStringLiteral("SELECT Count(*) FROM qryActivePackages WHERE GenKey = ? AND ")
        + StoredTextCondition(QStringLiteral("PackageNumber"), Value(packageNumber), params);
    if (!packageKey.isMissing()) {
        sql += QStringLiteral(" AND PackageKey <> ?");
        params.append(packageKey);
    }
    return CDbl(QueryRows(sql, params).at(0, 0)) > 0;
}

bool ShippingDateBarsEdit(const Value& manifestKey)
{
    // A value that is no key, as a database from elsewhere may hold, names no manifest.
    if (!IsRecordKey(manifestKey) || objOptions->AdminUser())
        return false;
    const std::optional<QDateTime> shipped = DateOf(GetManifestShippingDate(RecordKey(manifestKey)));
    return shipped && shipped->date() < QDate::currentDate();
}
