#pragma once

#include <QString>

#include <functional>

// The destinations whose consignee block can print one of several facilities, each with
// its picker.
enum class FacilityPicker { ATG, Envirocare, EnergySolutions, WCS, EnergySolutionsTN };

// What the pressed button of a picker stored: the facility's name text and its number in
// the destination catalogue's order (0 for "No Default", and always 0 from the ATG picker).
struct FacilityChoice {
    QString Selection;
    qint16 intFacility = 0;
};

// Shows the picker without "No Default" and answers the choice.
using AskFacility = std::function<FacilityChoice(FacilityPicker picker)>;

// The stored consignee defaults of the two sites the preferences keep one for.
struct StoredConsigneeDefaults {
    QString DfltEnergySolutions;
    QString DfltATG;
};

// The facility number the printout's Form 540 prints the site's consignee block from, when
// "Site Default" is chosen: a stored default where the site has one, else the user's pick.
// A type without facilities, or a stored EnergySolutions text naming no facility, leaves
// the number as it was.
qint16 SettleSiteDefaultFacility(const QString& manifestType, qint16 facility, const StoredConsigneeDefaults& defaults,
                                 const AskFacility& ask);
