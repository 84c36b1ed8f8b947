#include "manifest_forms/PrintedActivities.h"

#include "manifest_forms/Form541Support.h"

#include <cstring>

ActivityTerms ActivityTermsOf(const Value& activityCi)
{
    const QString curies = Form541::printedCuries(activityCi);
    return {Form541::activityIn(curies, QStringLiteral("MBQ")), Form541::activityIn(curies, QStringLiteral("MCI"))};
}

ActivityTerms PrintedActivities::of(const Value& activityCi)
{
    // A number stored as text, or none, is rare: it is worked out each time.
    if (!activityCi.isDouble())
        return ActivityTermsOf(activityCi);
    const double number = activityCi.doubleValue();
    quint64 bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    const auto kept = m_terms.constFind(bits);
    if (kept != m_terms.constEnd())
        return *kept;
    const ActivityTerms terms = ActivityTermsOf(activityCi);
    m_terms.insert(bits, terms);
    return terms;
}
