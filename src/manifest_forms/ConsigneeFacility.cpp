/*
 * Settles which facility number a manifest gets from its type. EnergySolutions and ATG use a
 * stored default unless it reads "No Default", in which case the user is asked through the
 * callback; Envirocare, WCS and EnergySolutions TN ask each time. Other types keep the facility
 * passed in.
 */
#include "manifest_forms/ConsigneeFacility.h"

namespace {

const QString kFacilityNoDefault = QStringLiteral("No Default");

// The ATG catalogue lists California first and Washington second.
qint16 atgFacilityOf(const QString& selection)
{
    // Any text other than "Washington", an empty one included, gives 1.
    return selection == QLatin1String("Washington") ? 2 : 1;
}

// Turns the stored name into its number. A text that matches none of the three leaves the given
// facility unchanged.
qint16 energySolutionsFacilityOf(const QString& stored, qint16 facility)
{
    if (stored == QLatin1String("Bulk Waste Facility"))
        return 1;
    if (stored == QLatin1String("Containerized Waste Facility"))
        return 2;
    if (stored == QLatin1String("Treatment Facility"))
        return 3;
    return facility;
}

}

qint16 SettleSiteDefaultFacility(const QString& manifestType, qint16 facility, const StoredConsigneeDefaults& defaults,
                                 const AskFacility& ask)
{
    if (manifestType == QLatin1String("EnergySolutions")) {
        if (defaults.DfltEnergySolutions != kFacilityNoDefault)
            return energySolutionsFacilityOf(defaults.DfltEnergySolutions, facility);
        return ask(FacilityPicker::EnergySolutions).intFacility;
    }
    if (manifestType == QLatin1String("Envirocare"))
        return ask(FacilityPicker::Envirocare).intFacility;
    if (manifestType == QLatin1String("WCS"))
        return ask(FacilityPicker::WCS).intFacility;
    if (manifestType == QLatin1String("EnergySolutions TN"))
        return ask(FacilityPicker::EnergySolutionsTN).intFacility;
    if (manifestType == QLatin1String("ATG")) {
        if (defaults.DfltATG != kFacilityNoDefault)
            return atgFacilityOf(defaults.DfltATG);
        // This picker's answer is read as text and mapped like the stored default, while the other
        // pickers return the number directly.
        return atgFacilityOf(ask(FacilityPicker::ATG).Selection);
    }
    return facility;
}
