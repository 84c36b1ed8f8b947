#pragma once

#include "containers/clsWastePackage.h"

#include <optional>

// Where a nuclide stands in its container: its own key and, for a nuclide of a waste
// description, the key of that waste description.
struct NuclidePlace
{
    bool packageNuclide = true;
    qint32 nuclideKey = 0;
    qint32 wasteDescKey = 0;
};

enum class NuclideMoveOutcome { Done, NuclideGone, TargetGone };

// Moves a nuclide to the container level (no target) or into the waste description keyed
// `targetWasteDescKey`: a new entry of the target's collection, under its temporary key,
// takes the seven values of the nuclide, which then leaves its own collection. A container
// nuclide moved to the container level stays as it is. Nothing changes when the nuclide or
// the target is no longer in the container.
NuclideMoveOutcome MoveNuclide(clsWastePackage& package, const NuclidePlace& from,
                               std::optional<qint32> targetWasteDescKey);
