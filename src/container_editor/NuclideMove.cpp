#include "container_editor/NuclideMove.h"

NuclideMoveOutcome MoveNuclide(clsWastePackage& package, const NuclidePlace& from,
                               std::optional<qint32> targetWasteDescKey)
{
    // Key 0 would make a new item rather than find one.
    if (from.nuclideKey == 0 || (!from.packageNuclide && from.wasteDescKey == 0))
        return NuclideMoveOutcome::NuclideGone;
    clsWasteDescriptions::Pointer sourceOwner;
    std::shared_ptr<NuclideRecord> source;
    if (from.packageNuclide) {
        source = package.Nuclides().Item(from.nuclideKey);
    } else if ((sourceOwner = package.WasteDescriptions().Item(from.wasteDescKey))) {
        source = sourceOwner->Nuclides().Item(from.nuclideKey);
    }
    if (!source)
        return NuclideMoveOutcome::NuclideGone;

    if (!targetWasteDescKey) {
        if (from.packageNuclide)
            return NuclideMoveOutcome::Done;
        package.Nuclides().Item(0)->CopyValues(*source);
    } else {
        const clsWasteDescriptions::Pointer target =
            *targetWasteDescKey == 0 ? nullptr : package.WasteDescriptions().Item(*targetWasteDescKey);
        if (!target)
            return NuclideMoveOutcome::TargetGone;
        const auto moved = target->Nuclides().Item(0);
        moved->CopyValues(*source);
        moved->setWasteDescKey(target->WasteDescKey());
    }

    if (sourceOwner)
        sourceOwner->Nuclides().Remove(from.nuclideKey);
    else
        package.Nuclides().Remove(from.nuclideKey);
    return NuclideMoveOutcome::Done;
}
