#pragma once

#include "containers/clsWastePackage.h"
#include "inventory/windows/frmCalculateWasteClass.h"
#include "inventory/windows/frmZedided.h"

#include <QStringList>

// The container editor as the calculator and the estimator see it: the container it holds
// and a record of what they asked of it.
class FakeContainerEditor : public WasteClassHost, public ZedidedHost
{
public:
    const clsWastePackage& EditedPackage() const override { return package; }
    clsWastePackage& EditedPackage() override { return package; }
    void setFormClassText(const QString& formClass) override { calls << "setFormClassText " + formClass; }
    void focusFormClass() override { calls << QStringLiteral("focusFormClass"); }
    void RefreshScreen() override { calls << QStringLiteral("RefreshScreen"); }

    // A waste description of the weight and volume, with nuclides of the names and curies.
    clsWasteDescription& addWasteDescription(const Value& pounds, const Value& cubicFeet,
                                             const QList<std::pair<QString, double>>& nuclides = {})
    {
        auto wasteDescription = package.WasteDescriptions().Item(0);
        wasteDescription->setWasteWeightLbs(pounds);
        wasteDescription->setWasteVolumeFt3(cubicFeet);
        for (const auto& [name, curies] : nuclides)
            addNuclide(wasteDescription->Nuclides(), name, curies);
        return *wasteDescription;
    }

    template <class Nuclides>
    static void addNuclide(Nuclides& nuclides, const QString& name, double curies)
    {
        auto nuclide = nuclides.Item(0);
        nuclide->setNuclideName(name);
        nuclide->setActivityCi(curies);
    }

    clsWastePackage package;
    QStringList calls;
};
