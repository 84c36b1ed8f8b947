#pragma once

#include "containers/clsPackageNuclide.h"
#include "containers/clsWasteDescriptionNuclide.h"

#include <memory>
#include <variant>

// A nuclide of either level: of the container as a whole or of one of its waste descriptions,
// shared with the collection that holds it.
using ContainerNuclide = std::variant<std::shared_ptr<clsPackageNuclide>, std::shared_ptr<clsWasteDescriptionNuclide>>;

inline NuclideRecord& RecordOf(const ContainerNuclide& nuclide)
{
    return std::visit([](const auto& record) -> NuclideRecord& { return *record; }, nuclide);
}

inline bool IsPackageNuclide(const ContainerNuclide& nuclide)
{
    return std::holds_alternative<std::shared_ptr<clsPackageNuclide>>(nuclide);
}
