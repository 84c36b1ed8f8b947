#pragma once

#include <QList>
#include <QString>

// The Co-60 scaling-ratio estimate for shipyard waste (the Zedided ratios): from one
// measured Co-60 activity, the activities of fifteen more nuclides by fixed ratios for
// filtered or unfiltered waste, and H-3 from the volume of water present.

struct ZedidedInputs {
    QString co60Text;           // the entered Co-60 activity, in the display unit
    QString displayUnit;        // "mCi" converts; any other text is taken as uCi
    bool unfiltered = false;    // the filtered ratios apply until "Unfiltered" is chosen
    bool waterPresent = false;
    QString waterAmountText;    // cubic centimetres of water
};

// One row of the estimate: the nuclide and its activity in the display unit, as shown
// ("0.0000E+00").
struct EstimatedNuclide {
    QString name;
    QString activity;
};

// The ratio of the nuclide's activity to Co-60's; 1 for a name the table does not hold.
double GetCo60Ratio(const QString& nuclide, bool unfiltered);

// Co-60, the fifteen ratio nuclides in table order and, with water present, H-3 last; no
// rows when the Co-60 activity is not above 0.
QList<EstimatedNuclide> EstimateZedidedNuclides(const ZedidedInputs& inputs);

// The activity of a row as a nuclide stores it: the shown text converted from the display
// unit to curies ("1.0000E+00" uCi gives "1.0000E-06"), so the rounded value shown is stored.
QString EstimatedActivityCi(const EstimatedNuclide& row, const QString& displayUnit);

// Appends each row as a new nuclide of the collection (a container's or a waste
// description's), under the next temporary key.
template <class Nuclides>
void AddEstimatedNuclides(Nuclides& nuclides, const QList<EstimatedNuclide>& rows, const QString& displayUnit)
{
    for (const EstimatedNuclide& row : rows) {
        auto nuclide = nuclides.Item(0);
        nuclide->setNuclideName(row.name);
        nuclide->setActivityCi(EstimatedActivityCi(row, displayUnit));
    }
}
