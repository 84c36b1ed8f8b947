#pragma once

#include "reports/UnmanifestedReport.h"

// "Unmanifested Containers Report": one line per container on no manifest that the report
// query form's filter admits, in the form's sort order, with the total of their activities.
class rptUnmanifestedPackages : public UnmanifestedReport
{
public:
    rptUnmanifestedPackages();

protected:
    void dataInitialize() override;
    void reportStart() override;
    void fillFields() override;
};
