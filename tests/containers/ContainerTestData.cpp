/*
 * Turns a loaded container into a list of text lines, so two loads can be compared with one
 * equality check and a difference can be read in the failure output. describe() gives the error
 * text, the container's own values, each waste description followed by its nuclides, and then the
 * container-level nuclides. Both kinds of nuclide go through describeNuclide, and text() renders
 * the single values.
 */
#include "ContainerTestData.h"

#include <gtest/gtest.h>

namespace ContainerTest {

namespace {

// GoogleTest's printer does the rendering, so a line shows a value as a failed expectation would.
QString text(const Value& value)
{
    return QString::fromStdString(testing::PrintToString(value));
}

QString describeNuclide(const NuclideRecord& nuclide)
{
    return QStringList{text(nuclide.key()), text(nuclide.owner()), text(nuclide.NuclideName()), text(nuclide.ActivityCi()),
                       text(nuclide.ActivatedMetal()), text(nuclide.Weight()), text(nuclide.WeightUnit()),
                       text(nuclide.LowerLimitOfDetection()), text(nuclide.Concentration_pCiGm()),
                       QString::number(nuclide.Status())}
        .join(QStringLiteral(" | "));
}

} // namespace

// Lines follow the order of the collection, so the same nuclides in another order compare as
// different.
QStringList describeNuclides(const clsWasteDescriptionNuclides& nuclides)
{
    QStringList lines;
    for (const clsWasteDescriptionNuclide& nuclide : nuclides)
        lines << QStringLiteral("  wd nuclide ") + describeNuclide(nuclide);
    return lines;
}

QStringList describe(const clsWastePackage& package)
{
    // The error text counts in the comparison, so a load that found no container differs from a
    // blank object.
    QStringList lines{QStringLiteral("wpErr ") + package.wpErr()};
    for (const Value& value : package.ColumnValues())
        lines << text(value);
    for (const Value& value : {package.GenNumber(), package.GenName(), package.PackageType(), package.ManifestNumber(),
                               package.ShippingDate()})
        lines << text(value);
    for (const clsWasteDescription& wd : package.WasteDescriptions()) {
        QStringList values;
        // Flags and status are wrapped in Value because the elements of a braced list in a range
        // for must share one type.
        for (const Value& value :
             {wd.WasteDescKey(), wd.PackageKey(), wd.GenKey(), wd.WasteDesc1Code(), wd.WasteDesc2Code(), wd.WasteDesc3Code(),
              Value(wd.BarnwellCode2AG()), Value(wd.BarnwellCode2AH()), Value(wd.BarnwellCode2AI()), Value(wd.BarnwellCode2AJ()),
              Value(wd.BarnwellCode2AK()), Value(wd.BarnwellCode2AL()), wd.WasteVolumeFt3(), Value(wd.WasteVolumeGtr85()),
              wd.WasteWeightLbs(), wd.SorptionCode(), wd.SolidificationCode(), Value(wd.SolidificationStabilizer()),
              wd.ChemicalForm(), wd.ChelatingAgent(), wd.ChelatingAgentPercentage(), wd.CTWasteStreamCode(),
              wd.CTProcMethodCode(), wd.MediaVendorAndBrandName(), wd.WasteDesc1(), wd.GenNumber(), wd.GenName(),
              Value(wd.Status())})
            values << text(value);
        lines << QStringLiteral("wd ") + values.join(QStringLiteral(" | "));
        lines << describeNuclides(wd.Nuclides());
    }
    for (const clsPackageNuclide& nuclide : package.Nuclides())
        lines << QStringLiteral("nuclide ") + describeNuclide(nuclide);
    return lines;
}

} // namespace ContainerTest
