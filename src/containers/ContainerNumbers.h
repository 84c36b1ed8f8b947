#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

// The number columns of containers that a calculation over many of them reads.
enum class ContainerNumber {
    PackageWeight,     // tblWastePackages
    PackageVolume,
    TotalActivity,
    WasteWeightLbs,    // tblPackageWasteDescriptions
    WasteVolumeFt3,
    NuclideActivity,   // ActivityCi of tblPackageNuclides and of tblWasteDescriptionNuclides
};

// Refuses a calculation over containers when one of them holds, in one of the columns named, a
// value that is no number (a word or bytes that a site's converted file holds in a number
// column): raises the type mismatch of NumberForCalculation, naming the field, its record and
// its container ("the ActivityCi of nuclide Co-60 of container C-100 holds 'lots', which is no
// number."). SQL's sums and casts would count such a value as 0 without a word. `packageKeys` is
// what goes in "PackageKey IN (...)": a SELECT of the containers' keys whose own values `params`
// binds. Only the rows holding a text or a blob in those columns are read.
void RequireContainerNumbers(const QString& packageKeys, const QList<Value>& params, const QList<ContainerNumber>& columns);
// The same over a list of container keys, bound in chunks.
void RequireContainerNumbersOf(const QList<Value>& keys, const QList<ContainerNumber>& columns);
