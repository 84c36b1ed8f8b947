// The values a container derives from its nuclides, all in memory: total activity, the
// percentage check of percent entry and the concentrations.

#include "containers/clsWastePackage.h"

#include "core/UnitConversion.h"
#include "core/ValueText.h"
#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <limits>

namespace {

// Every nuclide of both levels: the container's own in collection order, then each waste
// description's in collection order. Every sum runs in this order.
template <class Package, class Visit>
void forEachNuclide(Package& package, Visit visit)
{
    for (auto& nuclide : package.Nuclides())
        visit(nuclide);
    for (auto& wasteDescription : package.WasteDescriptions())
        for (auto& nuclide : wasteDescription.Nuclides())
            visit(nuclide);
}

// The net weight of a waste description in grams; nullopt for one that is no number.
std::optional<double> grams(const clsWasteDescription& wasteDescription)
{
    const std::optional<double> pounds = NumberForCalculation(wasteDescription.WasteWeightLbs());
    if (!pounds)
        return std::nullopt;
    return CDbl(ConvertUnits(QStringLiteral("LBS"), QStringLiteral("GMS"), *pounds));
}

// The concentrations of nuclides in pCi/g of their activity in a net weight, Null without an
// activity. Without a weight above 0 nothing decides a concentration: it stays as stored or as
// the user entered it, never a 0 that a manifest would print as a measured figure. A weight or
// an activity that is no number, as a database from elsewhere may hold, leaves the
// concentration it would give as it stands too.
template <class Nuclides>
void setConcentrations(Nuclides& nuclides, std::optional<double> weightGrams)
{
    if (!weightGrams || !(*weightGrams > 0))
        return;
    for (NuclideRecord& nuclide : nuclides) {
        if (NzValue(nuclide.ActivityCi(), Value::null()).isNull()) {
            nuclide.setConcentration_pCiGm(Value::null());
            continue;
        }
        if (const std::optional<double> curies = NumberForCalculation(nuclide.ActivityCi()))
            nuclide.setConcentration_pCiGm(CDbl(ConvertUnits(QStringLiteral("CI"), QStringLiteral("PCI"), *curies)) / *weightGrams);
    }
}

} // namespace

Value clsWastePackage::nuclideSum(NullActivity nullActivity, SumOf which, const SavedNuclides& nuclides) const
{
    if (which == SumOf::SavedNuclides) {
        if (const std::optional<SavedNuclides::WrittenActivities> summed = nuclides.writtenActivities())
            return nullActivity == NullActivity::MakesSumNull && summed->anyNull ? Value::null() : Value(summed->sum);
    }
    Value total = 0.0;
    nuclides.forEach(m_wasteDescriptions.Count(), [&](const NuclideRecord& nuclide) {
        const Value& activity = nuclide.ActivityCi();
        if (total.isNull())
            return;
        // A nuclide a save does not write counts nothing towards what it stores, and an
        // activity that is no number (kept as stored, or refused naming its column) nothing
        // towards any total.
        if (which == SumOf::SavedNuclides && !nuclide.IsWritten())
            return;
        const std::optional<double> curies = NumberForCalculation(activity);
        if (!curies)
            return;
        if (nullActivity == NullActivity::MakesSumNull && activity.isNull())
            total = Value::null();
        else
            total = total.doubleValue() + *curies;
    });
    return total;
}

void clsWastePackage::CalculateActivity()
{
    m_fields.set(kTotalActivity, nuclideSum(NullActivity::CountsAsZero, SumOf::EveryNuclide, heldNuclides()));
}

Value clsWastePackage::TotalActivity()
{
    // A decayed copy's activities come from the decay program; its total follows them.
    if (!m_fields[kOriginalPackage].isNull())
        m_fields.set(kTotalActivity, nuclideSum(NullActivity::MakesSumNull, SumOf::EveryNuclide, heldNuclides()));
    return m_fields[kTotalActivity];
}

bool clsWastePackage::IsPercentEntry() const
{
    return CellText(PercentOrActual()) == QLatin1String("P");
}

Value clsWastePackage::TotalActivityToSave(const SavedNuclides& nuclides) const
{
    if (!m_fields[kOriginalPackage].isNull())
        return nuclideSum(NullActivity::MakesSumNull, SumOf::SavedNuclides, nuclides);
    if (IsPercentEntry())
        return m_fields[kTotalActivity];
    return nuclideSum(NullActivity::CountsAsZero, SumOf::SavedNuclides, nuclides);
}

qint32 clsWastePackage::TotalPercentage()
{
    int nuclides = 0;
    forEachNuclide(*this, [&nuclides](const NuclideRecord&) { ++nuclides; });
    if (nuclides == 0)
        return 0;
    // A total of 0 or none, or one that is no number, leaves nothing to divide by; the editor
    // then reports 0%. An activity that is no number counts nothing, as in the total.
    const double total = NumberForCalculation(TotalActivity()).value_or(0.0);
    if (total == 0)
        return 0;
    double percentage = 0;
    forEachNuclide(*this, [&](const NuclideRecord& nuclide) {
        percentage += 100 * NumberForCalculation(nuclide.ActivityCi()).value_or(0.0) / total;
    });
    const double rounded = RoundHalfEven(percentage);
    if (!(rounded >= std::numeric_limits<qint32>::min() && rounded <= std::numeric_limits<qint32>::max()))
        throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow"));
    return qint32(rounded);
}

void clsWastePackage::CalculateConcentrations()
{
    // The container-level nuclides have a net weight only through a single waste description.
    const std::optional<double> containerGrams = m_wasteDescriptions.Count() == 1
                                                     ? grams(*m_wasteDescriptions.FirstWasteDescription())
                                                     : std::nullopt;
    setConcentrations(m_nuclides, containerGrams);
    for (clsWasteDescription& wasteDescription : m_wasteDescriptions)
        setConcentrations(wasteDescription.Nuclides(), grams(wasteDescription));
}
