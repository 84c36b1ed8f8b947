#pragma once

#include "reports/RowsReport.h"

#include <QDate>

// Per generator and consignee, over the manifests shipped from StartDate to EndDate (both
// days whole): the number of shipments and the summed gross weight (lbs), gross volume
// (ft3) and activity (Ci) of that generator's containers on them.
class rptShipmentTotalsByGenerator : public RowsReport
{
public:
    rptShipmentTotalsByGenerator();

    QDate StartDate() const { return m_startDate; }
    void setStartDate(const QDate& date) { m_startDate = date; }
    QDate EndDate() const { return m_endDate; }
    void setEndDate(const QDate& date) { m_endDate = date; }

protected:
    void dataInitialize() override;

private:
    QDate m_startDate;
    QDate m_endDate;
};
