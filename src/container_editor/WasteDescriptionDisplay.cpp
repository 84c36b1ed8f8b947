#include "container_editor/WasteDescriptionDisplay.h"

#include "core/UnitConversion.h"
#include "platform/text/NumberFormat.h"
#include "platform/value/ValueConvert.h"

QString WasteQuantityText(const Value& stored, const QString& storageUnit, const QString& displayUnit)
{
    // What the conversion writes for an empty text with four decimals.
    if (!IsNumeric(stored))
        return QStringLiteral("0.0000");
    return CStr(ConvertUnits(storageUnit, displayUnit, Value(CDbl(stored)), 4));
}

QString WasteNuclideActivityText(const Value& curies, const QString& unit)
{
    const Value activity = IsNumeric(curies) ? ConvertUnits(QStringLiteral("CI"), unit, Value(CDbl(curies)), 20) : Value(0.0);
    return FormatSignificant(activity, 5);
}

QString ActivitySortKey(const QString& activityText)
{
    if (activityText.size() < 4)
        return activityText;
    const QChar sign = activityText.at(activityText.size() - 3);
    const QString digits = activityText.right(2);
    const QString mantissa = activityText.left(activityText.size() - 4);
    const int exponent = digits.toInt();
    if (sign == QLatin1Char('-') && exponent != 0)
        return QLatin1Char('A') + FormatNumber(1.0 / exponent, QStringLiteral(".00000")) + mantissa;
    return QLatin1Char('B') + digits + mantissa;
}
