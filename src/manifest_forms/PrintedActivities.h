#pragma once

#include "platform/value/Value.h"

#include <QHash>

// A nuclide row's activity as Forms 541 and 542 add it to their totals: the printed curies,
// converted to each unit and rounded as printed.
struct ActivityTerms {
    double mbq = 0;
    double mci = 0;
};

ActivityTerms ActivityTermsOf(const Value& activityCi);

// The terms of the activities that a printout's forms have added, kept by the stored number:
// Form 542 adds again every nuclide row that Form 541 added, and formatting a row's curies and
// reading its conversions back costs more than the rest of its sums. One entry for each
// distinct number among the manifest's rows.
class PrintedActivities
{
public:
    ActivityTerms of(const Value& activityCi);

private:
    QHash<quint64, ActivityTerms> m_terms;   // by the number's bits
};
