#pragma once

#include "reports/UnmanifestedReport.h"

// "Unmanifested Isotope Report": per nuclide name the summed activity, over the container-
// and waste-description-level nuclides of the containers the containers report lists, with
// the total of ComputeUnmanifestedTotalActivity.
class rptUnmanifestedIsotopes : public UnmanifestedReport
{
public:
    rptUnmanifestedIsotopes();

    // The sum over containers of each container's sum of its nuclides' activities, each
    // activity and each container's sum kept to six significant digits; 0 without rows.
    double ComputeUnmanifestedTotalActivity() const;

protected:
    void dataInitialize() override;
    Value fieldValue(int column, const Value& stored) const override;

private:
    // The nuclide rows of the containers (name, curies, container key), one SELECT per
    // nuclide table joined by UNION ALL, and the filter's values once per part.
    QString nuclideRowsSql() const;
    QList<Value> nuclideRowsValues() const;
};
