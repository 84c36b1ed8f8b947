#pragma once

#include "core/clsProgBar.h"
#include "manifest_forms/ContinuedCells.h"
#include "manifest_forms/ManifestFormEngine.h"
#include "manifest_forms/PrintedActivities.h"
#include "manifests/ManifestTypeInfo.h"
#include "platform/value/RowArray.h"
#include "platform/value/RowsByKey.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class ReportControl;

// The page engine of Form 541, the container and waste description pages, for every layout
// family. DataInitialize reads the manifest's containers, and their waste descriptions and
// nuclides are read a batch of containers at a time as they print; FetchData delivers one record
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
    // One detail row of the current record: the container's own columns, its waste
    // descriptions and nuclide lines four or five a row, closed by its Total line (and on
    // site styles Subtotal, SNM and Source lines); six rows on page 1 and nine on later
    // pages, then the "Shipment Totals" row and blank rows to the end of the last page.
    void DetailFormat() override;
    void ManifestKeyHeaderFormat() override;
    // Formats the first-page header's total boxes once their values are known.
    void ManifestKeyHeaderBeforePrint() override;
    void PageNumHeaderFormat() override;
    void PageNumFooterFormat() override;
    void ManifestKeyFooterFormat() override;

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
    // Container accumulators of the current record: the printed activities of its Total and
    // of its next Subtotal line, and its SNM and source weights.
    double dblPkgActMBq = 0;
    double dblPkgActMCi = 0;
    double dblSubActMBq = 0;
    double dblSubActMCi = 0;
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
    RowArray varWdNuclides;          // nuclide rows of the waste description being printed
    qint32 lngWdNucCount = 0;
    qint32 lngWdNucIndex = -1;
    qint16 intNucLines = 0;          // nuclide lines of the current row, 4 or 5; 0 reads as 5
    qint16 intRowsOnPage = 0;
    bool blnContinuationRow = false;
    bool blnSingleNuclideList = false;
    bool blnSubtotalPending = false;
    bool blnTotalPending = false;
    bool blnSnmPending = false;
    bool blnSourcePending = false;
    bool blnRowHasPkgNucs = false;
    bool blnRowHasWdNucs = false;
    bool blnRowHasWasteDesc = false;
    bool blnTotalsRowPending = false;
    bool blnNewPagePending = false;
    bool blnMilliSv = false;
    bool blnCollectorShipper = false;

private:
    // Columns of a container row, in query order.
    enum PackageColumn {
        PkgManifestKey, PkgKey, PkgNumber, PkgGenNumber, PkgWeight, PkgVolume, PkgTypeCode, PkgRadLevel,
        PkgSurfaceContamination, PkgBetaGamma, PkgFormClass, PkgGenKey, PkgOverpack, PkgHICInfo, PkgBarnwell1A,
        PkgSerialNumber, PkgEnvirocareCode, PkgGTS1A, PkgGTS2A, PkgATG1A, PkgATG2A, PkgRACE1A, PkgRACE2A
    };
    // Columns of a waste-description row, in query order.
    enum WasteDescColumn {
        WdPackageKey, WdKey, WdCode1, WdCode2, WdCode3, WdLetterG, WdLetterH, WdLetterI, WdLetterJ, WdLetterK,
        WdLetterL, WdVolumeFt3, WdVolumeGtr85, WdWeightLbs, WdSorptionCode, WdSolidificationCode, WdStabilizer,
        WdChemicalForm, WdChelatingAgent, WdChelatingPercent, WdMediaVendor, WdGenKey, WdGenNumber, WdCode1Name,
        WdCode2Name, WdCode3Name, WdCode1Description, WdCode2Description, WdCode3Description, WdSorptionName,
        WdSorptionDescription, WdSolidificationName, WdSolidificationDescription
    };
    // Columns of a nuclide row; the waste-description rows add WasteDescKey.
    enum NuclideColumn {
        NuclidePackageKey, NuclideNameColumn, NuclideActivityCi, NuclideWeight, NuclideWeightUnit, NuclideLowerLimit,
        NuclideConcentration, NuclideWasteDescKey
    };
    static constexpr int kNuclideColumns = 7;

    // What a step of DetailFormat decided for the row.
    enum class RowEnd { Open, Continue, Close };

    // Rows and pages.
    void clearRow();
    bool rowFits() const;
    void ShowShipmentTotalsRow();
    void openContainerRow(bool opensPage);
    RowEnd writePendingLines();
    RowEnd writeRowContent();
    RowEnd placePendingLines();
    RowEnd placeSubtotal();
    RowEnd placeTotal();
    RowEnd placeSnm();
    RowEnd placeSource();
    RowEnd afterTotal() const;

    // Row builders.
    // Whether this row's cells are free for the next waste description: none of them waits for,
    // or shows, the rest of a text before it.
    bool rowFreeForWasteDescription() const;
    void ShowWasteDescription();
    QString BuildWasteDescriptorText() const;
    // One descriptor code as printed: codes 20 to 43 by name, any other as "59-" and its
    // description.
    static QString FormatWasteDescriptorCode(const Value& codeName, const Value& description);
    QString BuildMediaText() const;
    void CollectWasteDescNuclides(qint64 wasteDescKey);
    void ShowNuclideLines(const QString& list);
    void writeNuclideLine(const RowArray& rows, int row, int line);
    void LayoutNuclideLabels();
    int FindFreeNuclideLine();
    void ShowSubtotalLine(int line);
    void ShowTotalLine(int line);
    void ShowSnmLine(int line);
    void ShowSourceLine(int line);
    void SetTotalLinesVisible(bool visible);
    void PlaceSubtotalLines(int y);
    void PlaceTotalLines(int y);
    void FormatHeaderNuclideTotal(const QString& stem);
    void FormatHeaderSnmTotal(const QString& stem);
    const Value& wasteDesc(int column) const;
    // The labels of a nuclide line, by column.
    enum class LineColumn { Name, ActivityMBQ, ActivityMCI, Concentration, Weight };
    ReportControl& lineLabel(LineColumn column, int line) const;
    bool showsConcentration() const;
    bool weighsInTons() const;

    void buildContainerRecord(bool& eof);
    void addWasteDescriptionSums();
    void mergeWasteDescriptionNuclides();
    void joinWasteDescriptionNuclides();
    void fillDoseAndContamination();
    int CollectPackageWasteDescs(qint64 packageKey);
    int CollectPackageNuclides(qint64 packageKey);
    int CollectPackageWdNuclides(qint64 packageKey);
    void SumPackageNuclides();
    void AddNuclideToTotals(const QString& name, bool lowerLimit, const Value& activityCi, const Value& weight,
                            const QString& weightUnit);
    QString readGeneratorIdText(qint64 genKey);
    QString siteCodeLine(const Value& codeKey, const QString& prefix, const QStringList& printedByName);
    const Value& package(int column) const;
    ReportControl& control(const QString& name) const;
    Value& field(const QString& name) const;
    void addToField(const QString& name, double amount);
    bool netMode() const { return strGrossOrNet == QLatin1String("NET"); }

    ManifestTypeInfo m_typeInfo;
    QString m_volFormat;
    QString m_wgtFormat;
    // The waste descriptions and nuclides of the containers of rows firstPackage to endPackage
    // (excluded) of m_packageRows, with the rows of each container by PackageKey.
    struct ContainerDetails {
        int firstPackage = 0;
        int endPackage = 0;
        RowArray wasteDescs;
        RowArray packageNuclides;
        RowArray wdNuclides;
        RowsByKey wasteDescsByPackage;
        RowsByKey packageNuclidesByPackage;
        RowsByKey wdNuclidesByPackage;
    };
    void readDetailsFrom(int packageRow);

    RowArray m_packageRows;
    ContainerDetails m_details;   // of a batch of containers that holds the current one
    bool m_packagesDone = false;
    bool m_containerClosed = false;              // its Total line is printed; only its texts go on
    std::optional<ContinuedCells> m_textCells;   // the container's and its waste descriptions' texts
    std::unique_ptr<clsProgBar> m_progBar;   // while a run shows progress
    std::shared_ptr<PrintedActivities> m_activities;
    QHash<qint64, QString> m_generatorIds;   // GetGeneratorIdText of this run, by GenKey
    mutable QHash<QString, ReportControl*> m_controls;
    mutable std::array<std::array<ReportControl*, 5>, 5> m_lineLabels{};
};
