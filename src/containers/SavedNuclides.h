#pragma once

#include "containers/NuclideRecord.h"
#include "containers/clsPackageNuclides.h"
#include "containers/clsWasteDescriptions.h"

#include <QtGlobal>

#include <functional>
#include <optional>

// The nuclides a container save writes and sums, owner by owner: the container's own, then
// those of each of its waste descriptions, by the waste description's position in the
// container. The container's own collections give them unless a caller holds more nuclides
// than it could keep as records (a decay file's block) and gives them itself.
class SavedNuclides
{
public:
    using Visit = std::function<void(const NuclideRecord&)>;

    virtual ~SavedNuclides() = default;
    virtual void forEachOfContainer(const Visit& visit) const = 0;
    virtual void forEachOfWasteDescription(qsizetype position, const Visit& visit) const = 0;

    // Whether a nuclide may hold a stored row's key, which the save binds it against.
    virtual bool mayHoldStoredRows() const { return true; }
    // The activities of the nuclides a save writes, where the caller summed them as it read them,
    // in the order of forEach: their sum (each as NumberForCalculation reads it, those of none
    // skipped) and whether one of them is Null. Without it, the save walks them.
    struct WrittenActivities {
        double sum = 0;
        bool anyNull = false;
    };
    virtual std::optional<WrittenActivities> writtenActivities() const { return std::nullopt; }

    // Every nuclide, in the order every sum of a container runs: its own first, then those of
    // each of its `wasteDescriptions` waste descriptions.
    void forEach(qsizetype wasteDescriptions, const Visit& visit) const
    {
        forEachOfContainer(visit);
        for (qsizetype position = 0; position < wasteDescriptions; ++position)
            forEachOfWasteDescription(position, visit);
    }
};

// The nuclides a container holds in its collections.
class HeldNuclides : public SavedNuclides
{
public:
    HeldNuclides(const clsPackageNuclides& ofContainer, const clsWasteDescriptions& wasteDescriptions)
        : m_ofContainer(ofContainer)
        , m_wasteDescriptions(wasteDescriptions)
    {
    }

    void forEachOfContainer(const Visit& visit) const override
    {
        for (const NuclideRecord& nuclide : m_ofContainer)
            visit(nuclide);
    }
    void forEachOfWasteDescription(qsizetype position, const Visit& visit) const override
    {
        for (const NuclideRecord& nuclide : m_wasteDescriptions.At(position)->Nuclides())
            visit(nuclide);
    }

private:
    const clsPackageNuclides& m_ofContainer;
    const clsWasteDescriptions& m_wasteDescriptions;
};
