#pragma once

#include "exchange/ExportRows.h"

// Reads a set of containers for an export a batch at a time (ExportKeyBatches): the containers
// not bulked into another, their waste descriptions and their nuclides at both levels, four
// queries each ordered by PackageKey first so that the writer walks them side by side. Cells come
// as ExportCell gives them. Database errors reach the caller.
class clsQueryPkgs
{
public:
    // Container rows, by column: 0 PackageKey ... 37 ATG2ACode as in tblWastePackages, then
    // 38 GenNumber, 39 GenName, 40 PackageType, 41 Barnwell1A, 42 GTS1A, 43 GTS2A, 44 ATG1A,
    // 45 ATG2A, 46 the Envirocare code name, 47 RACE1A, 48 RACE2A.
    enum PkgColumn {
        kPackageKey = 0, kGenKey = 3, kPackageNumber = 6, kPhysicalForm = 8, kFormClass = 9, kPackageWeight = 10,
        kPackageVolume = 11, kRadLevelAtSurface = 13, kSurfaceContamination = 15, kAsOfDate = 19,
        kPackageLastUpdated = 20, kTotalActivity = 23, kUnitOfMeasureType = 25, kBetaGamma = 26,
        kPackageReceived = 27, kOverpack = 28, kHICInfo = 29, kPackageSerialNumber = 32, kGenNumber = 38,
        kGenName = 39, kPackageType = 40, kBarnwell1A = 41, kGTS1A = 42, kGTS2A = 43, kATG1A = 44, kATG2A = 45,
        kEnvirocare = 46, kRACE1A = 47, kRACE2A = 48,
    };
    // Waste-description rows: 0 PackageKey, 1 WasteDescKey, 2 GenKey, 3-23 the columns of
    // tblPackageWasteDescriptions from WasteDesc1Code on, 24 GenNumber, 25 GenName,
    // 26-28 WasteDesc1-3, 29 Sorption, 30 Solidification (code descriptions).
    enum WdColumn {
        kWdPackageKey = 0, kWasteDescKey = 1, kWdGenKey = 2, kBarnwellCode2AG = 6, kWasteVolumeFt3 = 12,
        kWasteWeightLbs = 14, kSolidificationStabilizer = 17, kChemicalForm = 18, kChelatingAgent = 19,
        kChelatingAgentPercentage = 20, kCTWasteStreamCode = 21, kCTProcMethodCode = 22,
        kMediaVendorAndBrandName = 23, kWdGenNumber = 24, kWdGenName = 25, kWasteDesc1 = 26, kSorption = 29,
        kSolidification = 30,
    };
    // Container-nuclide rows: 0 PackageNuclideKey, 1 PackageKey, 2 NuclideName, 3 ActivityCi,
    // 4 ActivatedMetal, 5 Weight, 6 WeightUnit, 7 LowerLimitOfDetection, 8 Concentration_pCiGm.
    // Waste-description-nuclide rows: 0 PackageKey, 1 WasteDescNuclideKey, 2 WasteDescKey,
    // then the same nuclide columns one place later (3 NuclideName ... 9 Concentration_pCiGm).

    const Value& QueryCondition() const { return m_queryCondition; }
    void setQueryCondition(const Value& condition) { m_queryCondition = condition; }

    // Runs the four queries for the next batch of the key set (every container when it is
    // empty), their rows taking the place of the last batch's; false, with no rows, once every
    // batch was read. Keys are added before the first batch is read.
    bool RetrieveNextBatch();
    // The keys of the set, and those of the batches before the current one.
    qsizetype KeyCount() const { return m_batches.KeyCount(); }
    qsizetype KeysBefore() const { return m_batches.KeysBefore(); }

    int PkgCount() const;
    // Row counted from 1.
    Value PkgData(int dataField, int dataRow) const;
    // Rows counted from 0 for the other three.
    Value WdData(int dataField, int wdElem) const;
    bool WdValid(int wdElem) const;
    Value PkgNucData(int dataField, int pkgNucElem) const;
    bool PkgNucValid(int nucElem) const;
    Value WdNucData(int dataField, int wdNucElem) const;
    bool WdNucValid(int nucElem) const;

    void AddPackage(qint64 lngKey);
    const ExportKeySet& Keys() const { return m_keys; }
    // Drops the rows, the keys and the batches read, so the object serves the next set.
    void Clear();

private:
    void dropRows();

    ExportKeySet m_keys;
    ExportKeyBatches m_batches;
    Value m_queryCondition;
    RowArray m_packages;
    RowArray m_wasteDescriptions;
    RowArray m_packageNuclides;
    RowArray m_wasteDescriptionNuclides;
};
