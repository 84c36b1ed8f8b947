#include "inventory/ZedidedEstimate.h"

#include "core/UnitConversion.h"
#include "platform/text/NumberText.h"

#include <span>

namespace {

struct Co60Ratio {
    const char* nuclide;
    double unfiltered;
    double filtered;
};

// Co-60 itself heads the table; its row is the entered value.
constexpr Co60Ratio kRatios[] = {
    {"Co-60", 1, 1},
    {"Co-58", 0.19, 0.11},
    {"Fe-55", 1, 1},
    {"Ni-63", 0.08, 0.08},
    {"Ni-59", 0.0008, 0.0008},
    {"C-14", 0.015, 0.015},
    {"Mn-54", 0.08, 0.86},
    {"Zn-65", 0.008, 0.04},
    {"Sb-125", 0.005, 0.04},
    {"Cs-137", 0.004, 0.09},
    {"Cs-134", 0.0004, 0.01},
    {"Ag-110m", 0.006, 0.009},
    {"Sr-90", 0.0002, 0.005},
    {"Nb-94", 0.0002, 0.0002},
    {"Tc-99", 0.0004, 0.009},
    {"I-129", 0.0000002, 0.000004},
};

constexpr double kTritiumUCiPerCc = 0.005;
constexpr int kShownDecimals = 4;
constexpr int kMilliToMicroDigits = 18;

const QString kMicrocuries = QStringLiteral("uCi");

EstimatedNuclide shownRow(const QString& name, double microcuries, const QString& displayUnit)
{
    const Value shown = ConvertUnits(kMicrocuries, displayUnit, Value(microcuries));
    return {name, FormatSignificant(shown, kShownDecimals)};
}

} // namespace

double GetCo60Ratio(const QString& nuclide, bool unfiltered)
{
    for (const Co60Ratio& ratio : kRatios) {
        if (nuclide == QLatin1String(ratio.nuclide))
            return unfiltered ? ratio.unfiltered : ratio.filtered;
    }
    return 1.0;
}

QList<EstimatedNuclide> EstimateZedidedNuclides(const ZedidedInputs& inputs)
{
    QList<EstimatedNuclide> rows;
    if (!(Val(inputs.co60Text) > 0))
        return rows;
    const double co60 = inputs.displayUnit == QLatin1String("mCi")
                            ? Val(ConvertUnits(QStringLiteral("mCi"), kMicrocuries, inputs.co60Text, kMilliToMicroDigits).stringValue())
                            : Val(inputs.co60Text);
    rows << shownRow(QString::fromLatin1(kRatios[0].nuclide), co60, inputs.displayUnit);
    for (const Co60Ratio& ratio : std::span(kRatios).subspan(1)) {
        const QString name = QString::fromLatin1(ratio.nuclide);
        rows << shownRow(name, co60 * GetCo60Ratio(name, inputs.unfiltered), inputs.displayUnit);
    }
    if (inputs.waterPresent)
        rows << shownRow(QStringLiteral("H-3"), Val(inputs.waterAmountText) * kTritiumUCiPerCc, inputs.displayUnit);
    return rows;
}

QString EstimatedActivityCi(const EstimatedNuclide& row, const QString& displayUnit)
{
    return ConvertUnits(displayUnit, QStringLiteral("CI"), row.activity).stringValue();
}
