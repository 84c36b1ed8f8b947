#pragma once

#include "platform/value/Value.h"

#include <QList>

// What a DOT description line shows of its containers, as the description editor, the
// manifest editor and the container editor fill it in.
struct PackageSummary
{
    Value PhysicalForm = Value::null();
    Value IdentificationNumber = Value::null();
    Value ModelNumber = Value::null();
    Value WeightAndVolume = Value::null();
    Value ChemicalForm = Value::null();
};

// Fills the summary from the stored containers: the first container's physical form, number
// and "HICInfo/serial number" (each Null when blank), the summed weight and volume of all the
// listed containers in the standard units of the first container's measurement system
// ("2401 LBS; 90 FT3"), and the first chemical form among the first container's waste
// descriptions. Without a row for the first container its three values stay as they were and
// the totals carry no unit names.
void GetPackageSummary(const QList<Value>& packageKeys, const Value& firstPackageKey, PackageSummary& summary);
