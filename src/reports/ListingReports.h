#pragma once

#include "reports/RowsReport.h"

#include <QHash>

// A fixed listing of the Reports menu: one query without parameters run at data
// initialisation; without rows it says "No data to report" and prints its headings only.
class ListingReport : public RowsReport
{
protected:
    ListingReport(const QString& layoutName, QString sql, QStringList fieldNames);
    void dataInitialize() override;

private:
    QString m_sql;
    QStringList m_fieldNames;
};

// Every current container (neither bulked into another nor superseded by a decayed copy)
// with its location and generator.
class rptPkgsByLocation : public ListingReport
{
public:
    rptPkgsByLocation();
};

// Every current container that is on a manifest, with the manifest number and shipping date.
class rptManifestPkg : public ListingReport
{
public:
    rptManifestPkg();
};

// Every generator with its address and contacts, one card each.
class rptGeneratorList : public ListingReport
{
public:
    rptGeneratorList();

protected:
    void fillFields() override;

private:
    // The lines under the address move down by what the address needs beyond its one line.
    void placeCardLines();

    int m_detailHeight = 0;
    QHash<QString, int> m_designTops;
};
