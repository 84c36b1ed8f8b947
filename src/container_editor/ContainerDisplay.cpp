#include "container_editor/ContainerDisplay.h"

#include "containers/clsWastePackage.h"
#include "core/UnitConversion.h"
#include "core/ValueText.h"
#include "core/cOptions.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

namespace {

const QString NotApplicable = QStringLiteral("N/A");

// A stored dose or contamination text in another unit. The number is converted as a number
// and only then written with four decimals in exponent form, a leading "<" kept: going
// through the four-decimal fixed text first would show small converted values as zero.
QString MeasurementText(const Value& stored, const QString& fromUnit, const QString& toUnit)
{
    const QString text = CellText(stored);
    const bool lessThan = text.startsWith(QLatin1Char('<'));
    const double number = Val(lessThan ? text.mid(1) : text);
    const QString shown = FormatSignificant(ConvertUnits(fromUnit, toUnit, Value(number)), 4);
    return lessThan ? QLatin1Char('<') + shown : shown;
}

// A weight or volume in the display unit, rounded to `digits` decimals; empty when there is none.
QString QuantityText(const Value& stored, const QString& fromUnit, const QString& toUnit, int digits)
{
    if (stored.isMissing())
        return QString();
    return CStr(ConvertUnits(fromUnit, toUnit, Value(CDbl(stored)), digits));
}

QString ContaminationText(const Value& stored, const ContainerUnits& units)
{
    if (CellText(stored) == NotApplicable)
        return NotApplicable;
    return MeasurementText(stored, QStringLiteral("DPM"), units.surfaceContamination.left(3));
}

} // namespace

ContainerUnits DisplayUnits(const Value& unitOfMeasureType)
{
    const cOptions& options = *objOptions;
    if (unitOfMeasureType.isString() && unitOfMeasureType.stringValue() == QLatin1String("US"))
        return {options.StdUSWgtUnit(), options.StdUSVolUnit(), options.StdUSActUnit(), options.StdUSDoseUnit(),
                QStringLiteral("DPM/100cm2")};
    return {options.StdSIWgtUnit(), options.StdSIVolUnit(), options.StdSIActUnit(), options.StdSIDoseUnit(),
            QStringLiteral("MBq/100cm2")};
}

MeasuredTexts DisplayMeasuredValues(clsWastePackage& package, const ContainerUnits& units)
{
    MeasuredTexts texts;
    texts.weight = QuantityText(package.PackageWeight(), QStringLiteral("LBS"), units.weight, 4);
    texts.volume = QuantityText(package.PackageVolume(), QStringLiteral("FT3"), units.volume, 6);
    const Value activity = package.TotalActivity().isMissing()
                               ? Value::null()
                               : ConvertUnits(QStringLiteral("CI"), units.activity, Value(CDbl(package.TotalActivity())), 20);
    texts.totalActivity = FormatSignificant(activity, 5);
    texts.surfaceDose = MeasurementText(package.RadLevelAtSurface(), QStringLiteral("MR/HR"), units.dose);
    texts.surfaceContamination = ContaminationText(package.SurfaceContamination(), units);
    texts.betaGamma = ContaminationText(package.BetaGamma(), units);
    return texts;
}

QString EntryOptionsCaption(const clsWastePackage& package)
{
    const QString system = CellText(package.UnitOfMeasureType());
    const bool percent = CellText(package.PercentOrActual()) == QLatin1String("P");
    return QStringLiteral("Entry Options (%1-%2)")
        .arg(system.isEmpty() ? QStringLiteral("US") : system,
             percent ? QStringLiteral("Percentage") : QStringLiteral("Actual"));
}
