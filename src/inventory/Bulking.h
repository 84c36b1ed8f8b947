#pragma once

#include "platform/value/Value.h"

#include <QList>

class clsWastePackage;

// How the sources' nuclides reach the new container.
enum class BulkingOption {
    // Every nuclide of the sources, both levels, summed by name at the container level.
    Radionuclide = 1,
    // The sources' container-level nuclides summed by name; their waste descriptions copied
    // whole, each with its nuclides.
    WasteDescription = 2,
};

// Fills the new container in memory from the source containers: the summed nuclides (names
// grouped without regard to case; a sum of missing activities is missing), for the second
// option the copied waste descriptions, the total activity, and the mark of a bulk
// container. The source keys are bound in chunks, so any number of sources may be given.
void FillBulkedPackage(clsWastePackage& package, BulkingOption option, const QList<Value>& sourceKeys);

// Saves the new container and marks every source as bulked into it, in the save's one
// transaction: either all of it is written or nothing. False when the save refused or failed
// (it has shown its message).
bool SaveBulkedPackage(clsWastePackage& package, const QList<Value>& sourceKeys);
