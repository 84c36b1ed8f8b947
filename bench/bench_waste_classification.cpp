// Classifying containers: 10,000 generated containers, each with three waste descriptions of
// twenty nuclides whose names come in mixed letter case, must classify in under 1 s.
#include "containers/clsWastePackage.h"
#include "inventory/WasteClassification.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kClassifiedContainers = 10000;
constexpr int kClassifiedDescriptions = 3;
// Must not exceed the number of names in kNames, which is indexed by the nuclide's position.
constexpr int kClassifiedNuclidesPerDescription = 20;

// Names of every kind of row: Table 1, the alpha list, Table 2, the short-lived list and none.
const QStringList kNames{"Cs-137", "CO-60", "ni-63", "Sr-90", "H-3", "C-14", "NI-59", "Nb-94", "tc-99", "I-129",
                         "Pu-239", "AM-241", "pu-241", "Cm-242", "Ra-226", "Fe-55", "MN-54", "co-58", "U-238", "Zn-65"};

QString mixedCase(const QString& name, int variant)
{
    switch (variant % 3) {
    case 0: return name;
    case 1: return name.toUpper();
    default: return name.toLower();
    }
}

// Built on the first call and kept for the program's life, so both classification methods run over
// the same containers.
const std::vector<std::unique_ptr<clsWastePackage>>& generatedClassifiedContainers()
{
    static const std::vector<std::unique_ptr<clsWastePackage>> containers = [] {
        std::vector<std::unique_ptr<clsWastePackage>> generated;
        generated.reserve(kClassifiedContainers);
        for (int c = 0; c < kClassifiedContainers; ++c) {
            auto package = std::make_unique<clsWastePackage>();
            for (int w = 0; w < kClassifiedDescriptions; ++w) {
                // Key 0 has to yield a new description on each pass, or the container would not
                // end up with three; the same goes for the nuclides below.
                auto wasteDescription = package->WasteDescriptions().Item(0);
                // Weights run from 100 to 149 lb and volumes are 7.5, 8.5 and 9.5 ft3, so neither
                // is ever zero.
                wasteDescription->setWasteWeightLbs(100.0 + c % 50);
                wasteDescription->setWasteVolumeFt3(7.5 + w);
                for (int n = 0; n < kClassifiedNuclidesPerDescription; ++n) {
                    auto nuclide = wasteDescription->Nuclides().Item(0);
                    // The case shifts with each description: in container 0 the first name comes
                    // as "Cs-137", "CS-137" and "cs-137".
                    nuclide->setNuclideName(mixedCase(kNames.at(n), c + w + n));
                    // Cycles from 1e-6 to 1e-3 Ci: container 142, nuclide 5 gives 999 % 1000, so
                    // 1000 millionths.
                    nuclide->setActivityCi(1e-6 * double(1 + (c * 7 + n) % 1000));
                    nuclide->setActivatedMetal((c + n) % 4 == 0);
                }
            }
            generated.push_back(std::move(package));
        }
        return generated;
    }();
    return containers;
}

void BM_ClassifyTenThousandContainers(benchmark::State& state)
{
    const auto method = state.range(0) ? ClassificationMethod::EnergySolutions : ClassificationMethod::Cfr61;
    // Fetched ahead of the timed loop, so that generating the containers is not measured.
    const auto& containers = generatedClassifiedContainers();
    for (auto _ : state) {
        for (const auto& package : containers)
            benchmark::DoNotOptimize(ClassifyWaste(*package, method));
    }
    // Counts containers, so one pass in under 1 s shows as more than 10,000 items per second.
    state.SetItemsProcessed(state.iterations() * kClassifiedContainers);
}
// 0 runs the Cfr61 method, 1 EnergySolutions.
BENCHMARK(BM_ClassifyTenThousandContainers)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
