#pragma once

#include "core/clsProgBar.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/value/RowArray.h"

#include <QString>
#include <QStringList>

#include <memory>

class ReportControl;

// The page engine of Form 541, the container and waste description pages, for every layout
// family. DataInitialize reads the whole manifest at once; FetchData then delivers one record
// per container with its columns converted into the units of the form, its nuclide totals and
// its identification and description texts, and keeps the shipment totals. The record after
// the last container carries the "Shipment Totals" row.
class clsManifest541 : public ManifestFormEngine
{
public:
    // Settings, set by the layout before DataInitialize.
    bool blnShowProgress = true;
    qint16 intVolPrecision = 4;
    qint16 intWgtPrecision = 4;
    qint32 lngManifestKey = 0;
    Report* rptCurrent = nullptr;   // not owned
    QString strManType = QStringLiteral("NRC");
    QString strProgMsg;
    QString strGrossOrNet;

    void Configure(const ManifestFormSettings& settings, const ManifestFormFamily& family, Report& layout) override;
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool& eof) override;
    void ReportEnd() override;
    void ManifestKeyHeaderFormat() override {}
    void PageNumHeaderFormat() override {}
    void DetailFormat() override {}
    void PageNumFooterFormat() override {}
    void ManifestKeyFooterFormat() override {}

    void SetPackageFieldsVisible(bool visible);

    // The identification printed after a container number: the generator number, or on
    // the permit styles the South Carolina permit or, when it is shared or missing, the
    // generator's address block.
    QString GetGeneratorIdText(qint64 genKey);
    // The current container's type, site codes, overpack mark, HIC information and serial
    // number, one item a line.
    QString BuildContainerDescription();

    // Shipment totals, complete once the record after the last container is delivered.
    double dblShipActMBq = 0;
    double dblShipActMCi = 0;
    double dblShipSnmG = 0;
    double dblShipSourceKg = 0;
    double dblShipVolFt3 = 0;
    double dblShipVolM3 = 0;
    double dblShipWgtKg = 0;
    double dblShipWgtLb = 0;
    double dblShipWgtTon = 0;
    double dblShipGramWeight = 0;
    // Container accumulators of the current record.
    double dblPkgSourceKg = 0;
    double dblPkgGramWeight = 0;

    // State of the current container, shared with the row builders.
    RowArray aryPkgWasteDescs;
    RowArray aryPkgNuclides;
    RowArray aryPkgWdNuclides;
    qint32 lngPkgIndex = -1;
    qint32 lngWdCount = 0;
    qint32 lngWdIndex = -1;
    qint32 lngPkgNucCount = 0;
    qint32 lngPkgNucIndex = -1;
    qint32 lngPkgWdNucCount = 0;
    bool blnTotalsRowPending = false;
    bool blnNewPagePending = false;
    bool blnMilliSv = false;
    bool blnCollectorShipper = false;

private:
    void buildContainerRecord(bool& eof);
    void addWasteDescriptionSums();
    void mergeWasteDescriptionNuclides();
    void fillDoseAndContamination();
    int CollectPackageWasteDescs(qint64 packageKey);
    int CollectPackageNuclides(qint64 packageKey);
    int CollectPackageWdNuclides(qint64 packageKey);
    void SumPackageNuclides();
    void AddNuclideToTotals(const QString& name, bool lowerLimit, const Value& activityCi, const Value& weight,
                            const QString& weightUnit);
    QString siteCodeLine(const Value& codeKey, const QString& prefix, const QStringList& printedByName);
    const Value& package(int column) const;
    ReportControl& control(const QString& name) const;
    Value& field(const QString& name) const;
    void addToField(const QString& name, double amount);
    bool netMode() const { return strGrossOrNet == QLatin1String("NET"); }

    ManifestTypeInfo m_typeInfo;
    QString m_volFormat;
    QString m_wgtFormat;
    RowArray m_packageRows;
    RowArray m_wasteDescRows;
    RowArray m_packageNuclideRows;
    RowArray m_wdNuclideRows;
    bool m_packagesDone = false;
    std::unique_ptr<clsProgBar> m_progBar;   // while a run shows progress
};
