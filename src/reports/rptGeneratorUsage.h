#pragma once

#include "reports/RowsReport.h"

// Everything that refers to one generator: its containers, waste descriptions of other
// generators' containers that belong to it, its untreated waste, its containers bulked into
// others, its waste descriptions inside other generators' bulked containers, and the
// manifests that list it on Form 542; one subreport each, top to bottom.
class rptGeneratorUsage : public Report
{
public:
    rptGeneratorUsage();

    qint32 lngGenKey = 0;

protected:
    void dataInitialize() override;
    void reportStart() override;
};

// One section of the generator usage report (1 to 6, as above). Without rows it prints
// nothing, not even its heading.
class rptGeneratorUsageSub : public RowsReport
{
public:
    explicit rptGeneratorUsageSub(int section);

    qint32 lngGenKey = 0;

protected:
    void dataInitialize() override;
    Value fieldValue(int column, const Value& stored) const override;

private:
    int m_section;
};
