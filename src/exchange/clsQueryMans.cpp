/*
 * Gathers manifest keys, then reads the manifests and their child rows from the database one batch
 * of keys at a time. AddManifest fills the key set, the first RetrieveNextBatch hands it to the
 * batches, and each call that returns true replaces the four row arrays together. The accessors
 * run no query: they look into those arrays, so what they return changes with each batch. Field
 * numbers are positions in the SELECT lists, which ties the query texts to the column enums.
 */
#include "exchange/clsQueryMans.h"

namespace {

// A column's place here is its field number: ManifestType is 39 and ManifestNotes 46, so a column
// put in before them shifts the enum values. The %1 takes the batch's filter.
const QString kManifestSelect = QStringLiteral(
    "SELECT ManifestKey, ViewOnly, GenName, GenAddressLine1, GenAddressLine2, GenCity, GenState, "
    "GenZipCode, GenContact, GenContactPhone, GenNumber, GenType, GenEmergencyContact, "
    "GenEmergencyContactPhone, PermitNumber, ManifestNumber, CarrierName, CarrierAddressLine1, "
    "CarrierAddressLine2, CarrierCity, CarrierState, CarrierZipCode, CarrierPhone, CarrierContactName, "
    "CarrierEPAId, ShippingDate, ShipmentNumber, ExclusiveUse, EPAManifest, EPAManifestNumber, "
    "ConsigneeName, ConsigneeAddressLine1, ConsigneeAddressLine2, ConsigneeCity, ConsigneeState, "
    "ConsigneeZipCode, ConsigneeContactName, ConsigneePhone, RadiationLevelsInMilliSv, ManifestType, "
    "ShippedTo, IntermediateFacilityId, IntermediateFacilityProcMethod, ShipperShipmentIdNumber, "
    "TruckNumber, TrailerNumber, ManifestNotes, Block10Name, Block10Title, Block10Date, SignOrigName, "
    "SignOrigAddressLine1, SignOrigAddressLine2, SignOrigCity, SignOrigState, SignOrigZipCode, "
    "SignOrigPhone, EnvirocareHazardCheck, GenEPAId, CarrierStateID, Carrier2Name, Carrier2EPAId, "
    "Carrier2StateID, Carrier2Phone, ConsigneeEPAId, ConsigneeStateID, NonRegAdditionalDesc, NonRegCodes, "
    "NonRegHandling, GenSignature, CarrierSignature, Carrier2Signature, ConsigneeSignature, MSRTitle1, "
    "MSRTitle2, MSRShipperLicense, MSRConsigneeLicense, MSRBottomLine1, MSRBottomLine2, MSRBottomLine3, "
    "MSRBottomLine4, MSRBottomLine5, MSRCertificationText"
    " FROM tblManifests%1 ORDER BY ManifestKey");

const QString kDotSelect = QStringLiteral(
    "SELECT ManifestKey, DOTKey, DotDescription, WasteDescription, Label, TransportationIndex, PhysicalForm,"
    " ChemicalForm, LSA_SCO_Class, WeightAndVolume, IdentificationNumber, ModelNumber, DotDescriptionRTF, SortOrder"
    " FROM tblDOTDescriptions%1 ORDER BY ManifestKey, DOTKey");

// The LEFT JOIN keeps a generator line whose GenKey matches no generator; its GenNumber and
// GenName are then null.
const QString kGeneratorSelect = QStringLiteral(
    "SELECT f.F542GenKey, f.ManifestKey, f.GenKey, g.GenNumber, g.GenName, f.PreprocessedVolumeM3, f.WasteCode,"
    " f.OriginatingStateOrCompact, f.WasteDescription, f.MaximumPackageRadiationLevel, f.Weight"
    " FROM tbl542Generators f LEFT JOIN tblGenerators g ON g.GenKey = f.GenKey%1 ORDER BY f.ManifestKey, f.F542GenKey");

// The references reach their manifest only through the generator line, hence the join. Sorting by
// ManifestKey and F542GenKey matches the generator rows, so both can be walked in step.
const QString kGeneratorManifestSelect = QStringLiteral(
    "SELECT f.ManifestKey, m.F542ManKey, m.F542GenKey, m.ManifestId, m.ShippingDate"
    " FROM tbl542Generators f INNER JOIN tbl542Manifests m ON m.F542GenKey = f.F542GenKey"
    "%1 ORDER BY f.ManifestKey, m.F542GenKey, m.F542ManKey");

} // namespace

bool clsQueryMans::RetrieveNextBatch()
{
    if (!m_batches.IsStarted())
        m_batches.Start(m_keys);
    if (!m_batches.Next()) {
        // Without this the accessors would go on showing the last batch after the end.
        dropRows();
        return false;
    }
    // The %1 in the filter stands for the batch's keys. The four queries must cover the same keys,
    // or child rows would lack their manifest.
    m_manifests = m_batches.Select(kManifestSelect, QStringLiteral(" WHERE ManifestKey IN (%1)"));
    m_dotDescriptions = m_batches.Select(kDotSelect, QStringLiteral(" WHERE ManifestKey IN (%1)"));
    m_generators = m_batches.Select(kGeneratorSelect, QStringLiteral(" WHERE f.ManifestKey IN (%1)"));
    m_generatorManifests = m_batches.Select(kGeneratorManifestSelect, QStringLiteral(" WHERE f.ManifestKey IN (%1)"));
    return true;
}

void clsQueryMans::dropRows()
{
    m_manifests = RowArray();
    m_dotDescriptions = RowArray();
    m_generators = RowArray();
    m_generatorManifests = RowArray();
}

int clsQueryMans::ManCount() const
{
    return m_manifests.isDimensioned() ? m_manifests.rowCount() : 0;
}

Value clsQueryMans::ManData(int dataField, int dataRow) const
{
    return ExportCell(m_manifests, dataField, dataRow - 1);
}

Value clsQueryMans::DOTData(int dataField, int dotElem) const
{
    return ExportCell(m_dotDescriptions, dataField, dotElem);
}

// The index runs over the DOT rows of the whole batch, so a change of ManifestKey marks the end of
// one manifest's descriptions.
bool clsQueryMans::DOTValid(int dotElem) const
{
    return ExportRowValid(m_dotDescriptions, dotElem);
}

Value clsQueryMans::GenData(int dataField, int genElem) const
{
    return ExportCell(m_generators, dataField, genElem);
}

bool clsQueryMans::GenValid(int genElem) const
{
    return ExportRowValid(m_generators, genElem);
}

Value clsQueryMans::GenManData(int dataField, int genManElem) const
{
    return ExportCell(m_generatorManifests, dataField, genManElem);
}

bool clsQueryMans::GenManValid(int genManElem) const
{
    return ExportRowValid(m_generatorManifests, genManElem);
}

void clsQueryMans::AddManifest(qint64 lngKey)
{
    m_keys.Add(lngKey);
}
