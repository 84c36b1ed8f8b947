#pragma once

#include "exchange/ExportRows.h"

// Reads a set of manifests for an export a batch at a time (ExportKeyBatches): the manifests, their DOT descriptions, their Form 542
// generator lines and those lines' manifest references, four queries each ordered by
// ManifestKey first (the references by F542GenKey next) so that the writer walks them side by
// side. Cells come as ExportCell gives them. Database errors reach the caller.
class clsQueryMans
{
public:
    // Manifest rows: the 83 columns of tblManifests in table order (0 ManifestKey,
    // 15 ManifestNumber, 39 ManifestType, 46 ManifestNotes, ...).
    enum ManColumn { kManifestKey = 0, kManifestType = 39, kManifestNotes = 46 };
    // DOT rows: 0 ManifestKey, 1 DOTKey, 2 DotDescription, 3 WasteDescription, 4 Label,
    // 5 TransportationIndex, 6 PhysicalForm, 7 ChemicalForm, 8 LSA_SCO_Class, 9 WeightAndVolume,
    // 10 IdentificationNumber, 11 ModelNumber, 12 DotDescriptionRTF, 13 SortOrder.
    enum DotColumn { kDotManifestKey = 0, kDOTKey = 1, kDotDescriptionRTF = 12 };
    // Form 542 generator rows: 0 F542GenKey, 1 ManifestKey, 2 GenKey, 3 GenNumber, 4 GenName,
    // 5 PreprocessedVolumeM3, 6 WasteCode, 7 OriginatingStateOrCompact, 8 WasteDescription,
    // 9 MaximumPackageRadiationLevel, 10 Weight.
    enum GenColumn { kF542GenKey = 0, kGenManifestKey = 1, kGenKey = 2 };
    // Manifest-reference rows: 0 ManifestKey, 1 F542ManKey, 2 F542GenKey, 3 ManifestId,
    // 4 ShippingDate.
    enum GenManColumn { kRefManifestKey = 0, kRefF542GenKey = 2, kManifestId = 3 };

    // Runs the four queries for the next batch of the key set (every manifest when it is
    // empty), their rows taking the place of the last batch's; false, with no rows, once every
    // batch was read. Keys are added before the first batch is read.
    bool RetrieveNextBatch();
    // The keys of the set, and those of the batches before the current one.
    qsizetype KeyCount() const { return m_batches.KeyCount(); }
    qsizetype KeysBefore() const { return m_batches.KeysBefore(); }

    int ManCount() const;
    // Manifest counted from 1; rows counted from 0 for the other three.
    Value ManData(int dataField, int dataRow) const;
    Value DOTData(int dataField, int dotElem) const;
    bool DOTValid(int dotElem) const;
    Value GenData(int dataField, int genElem) const;
    bool GenValid(int genElem) const;
    Value GenManData(int dataField, int genManElem) const;
    bool GenManValid(int genManElem) const;

    void AddManifest(qint64 lngKey);
    const ExportKeySet& Keys() const { return m_keys; }

private:
    void dropRows();

    ExportKeySet m_keys;
    ExportKeyBatches m_batches;
    RowArray m_manifests;
    RowArray m_dotDescriptions;
    RowArray m_generators;
    RowArray m_generatorManifests;
};
