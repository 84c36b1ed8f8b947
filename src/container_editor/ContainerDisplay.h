#pragma once

#include "platform/value/Value.h"

#include <QString>

class clsWastePackage;

// What the container editor shows of a container's measured values, in the display units of
// its measurement system. The container keeps pounds, cubic feet, curies, mR/hr and
// DPM/100cm2 whatever the system.

struct ContainerUnits
{
    QString weight;
    QString volume;
    QString activity;
    QString dose;
    QString surfaceContamination;   // "DPM/100cm2" or "MBq/100cm2"
};

// The US preferences when the system is exactly "US"; the SI ones for anything else, Null
// included.
ContainerUnits DisplayUnits(const Value& unitOfMeasureType);

struct MeasuredTexts
{
    QString weight;
    QString volume;
    QString totalActivity;
    QString surfaceDose;
    QString surfaceContamination;
    QString betaGamma;
};

// The container's weight, volume, total activity, dose rate and contaminations as the editor
// shows them in `units`.
MeasuredTexts DisplayMeasuredValues(clsWastePackage& package, const ContainerUnits& units);

// "Entry Options (US-Actual)": the measurement system ("US" when blank) and the entry method
// ("Actual" unless it is "P").
QString EntryOptionsCaption(const clsWastePackage& package);
