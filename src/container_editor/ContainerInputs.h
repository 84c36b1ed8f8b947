#pragma once

#include "platform/value/Value.h"

#include <QString>

#include <optional>

class clsWastePackage;

// What the container editor makes of the values typed into its inputs: each is read in the
// display unit of its label and kept in the container's storage unit.

// A weight, volume or total activity typed in `unit`, in `storageUnit` rounded to `digits`;
// nullopt for a text that is no number.
std::optional<double> TypedQuantity(const QString& text, const QString& unit, const QString& storageUnit, int digits);

// A dose rate or contamination as its box takes it: empty, a number, "<" and a number, or
// one of the spellings of "N/A" (any letter case).
bool IsMeasurementText(const QString& text);

// A measurement text accepted by IsMeasurementText, as the box shows it (four decimals in
// exponent form, "N/A" written the one way) and as it is stored in `storageUnit`.
struct TypedMeasurement
{
    QString shown;
    QString stored;
};
// A dose rate: "N/A" and the empty text are stored as zero.
TypedMeasurement TypedDoseRate(const QString& text, const QString& unit);
// A contamination, in "DPM/100cm2" or "MBq/100cm2": "N/A" is stored as it stands.
TypedMeasurement TypedContamination(const QString& text, const QString& unit);

// Sets the container's total activity, scaling every nuclide activity of both levels by the
// new total over the old one so that each keeps its share. Without an old total to divide
// by (Null or 0) the nuclides keep their activities.
void RescaleTotalActivity(clsWastePackage& package, double newTotal);

// Whether another active container of the generator has the number; the container's own key
// (when it has one) does not count.
bool IsDuplicatePackageNumber(const Value& genKey, const QString& packageNumber, const Value& packageKey);

// Whether the shipping date of the container's manifest has passed (a manifest without a
// date ships today), so that only the administrator may edit it.
bool ShippingDateBarsEdit(const Value& manifestKey);
