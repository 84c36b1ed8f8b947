/*
 * Turns a set of container keys into four row arrays, refilled batch by batch, from which an
 * export picks single cells. Control runs from AddPackage through repeated RetrieveNextBatch calls
 * until one returns false; in between, the accessors read only the arrays of the current batch.
 * Child rows carry their PackageKey, and waste-description nuclides a WasteDescKey too, so that
 * they can be matched to their parents. Clear empties the object for another round.
 */
#include "exchange/clsQueryPkgs.h"

namespace {

// Each code column needs its own join to tblCodes; LEFT keeps a container whose code is missing,
// with a null name. The INNER JOIN drops a container whose GenKey matches no generator, and a
// bulked container is left out even when its key is in the set.
const QString kPackageSelect = QStringLiteral(
    "SELECT p.PackageKey, p.BulkedIntoPackageKey, p.ViewOnly, p.GenKey, p.ManifestKey, p.DOTKey, p.PackageNumber,"
    " p.Location, p.PhysicalForm, p.FormClass, p.PackageWeight, p.PackageVolume, p.PackageTypeCode,"
    " p.RadLevelAtSurface, p.RadLevelAtOneMeter, p.SurfaceContamination, p.FissileClass, p.Labels,"
    " p.CreatedFromBulking, p.AsOfDate, p.PackageLastUpdated, p.OriginalPackage, p.DecayedPackage, p.TotalActivity,"
    " p.PercentOrActual, p.UnitOfMeasureType, p.BetaGamma, p.PackageReceived, p.Overpack, p.HICInfo,"
    " p.ReasonForBeingHeld, p.Barnwell1ACode, p.PackageSerialNumber, p.EnvirocareCode, p.GTS1ACode, p.GTS2ACode,"
    " p.ATG1ACode, p.ATG2ACode, g.GenNumber, g.GenName, pt.CodeDescription, b1a.CodeName, gts1.CodeName,"
    " gts2.CodeName, atg1.CodeName, atg2.CodeName, env.CodeName, race1.CodeName, race2.CodeName"
    " FROM tblWastePackages p INNER JOIN tblGenerators g ON g.GenKey = p.GenKey"
    " LEFT JOIN tblCodes pt ON pt.CodeKey = p.PackageTypeCode"
    " LEFT JOIN tblCodes b1a ON b1a.CodeKey = p.Barnwell1ACode"
    " LEFT JOIN tblCodes gts1 ON gts1.CodeKey = p.GTS1ACode"
    " LEFT JOIN tblCodes gts2 ON gts2.CodeKey = p.GTS2ACode"
    " LEFT JOIN tblCodes atg1 ON atg1.CodeKey = p.ATG1ACode"
    " LEFT JOIN tblCodes atg2 ON atg2.CodeKey = p.ATG2ACode"
    " LEFT JOIN tblCodes env ON env.CodeKey = p.EnvirocareCode"
    " LEFT JOIN tblCodes race1 ON race1.CodeKey = p.RACE1ACode"
    " LEFT JOIN tblCodes race2 ON race2.CodeKey = p.RACE2ACode"
    " WHERE p.BulkedIntoPackageKey IS NULL%1 ORDER BY p.PackageKey");

// Codes and their descriptions are both read: WasteDesc1Code is field 3, its description field 26.
// Unlike the container query, this one does not leave out bulked containers, so a row's PackageKey
// may have no container row.
const QString kWasteDescriptionSelect = QStringLiteral(
    "SELECT w.PackageKey, w.WasteDescKey, w.GenKey, w.WasteDesc1Code, w.WasteDesc2Code, w.WasteDesc3Code,"
    " w.BarnwellCode2AG, w.BarnwellCode2AH, w.BarnwellCode2AI, w.BarnwellCode2AJ, w.BarnwellCode2AK,"
    " w.BarnwellCode2AL, w.WasteVolumeFt3, w.WasteVolumeGtr85, w.WasteWeightLbs, w.SorptionCode,"
    " w.SolidificationCode, w.SolidificationStabilizer, w.ChemicalForm, w.ChelatingAgent,"
    " w.ChelatingAgentPercentage, w.CTWasteStreamCode, w.CTProcMethodCode, w.MediaVendorAndBrandName,"
    " g.GenNumber, g.GenName, d1.CodeDescription, d2.CodeDescription, d3.CodeDescription, so.CodeDescription,"
    " sd.CodeDescription"
    " FROM tblPackageWasteDescriptions w LEFT JOIN tblGenerators g ON g.GenKey = w.GenKey"
    " LEFT JOIN tblCodes d1 ON d1.CodeKey = w.WasteDesc1Code"
    " LEFT JOIN tblCodes d2 ON d2.CodeKey = w.WasteDesc2Code"
    " LEFT JOIN tblCodes d3 ON d3.CodeKey = w.WasteDesc3Code"
    " LEFT JOIN tblCodes so ON so.CodeKey = w.SorptionCode"
    " LEFT JOIN tblCodes sd ON sd.CodeKey = w.SolidificationCode"
    "%1 ORDER BY w.PackageKey, w.WasteDescKey");

const QString kPackageNuclideSelect = QStringLiteral(
    "SELECT PackageNuclideKey, PackageKey, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
    " LowerLimitOfDetection, Concentration_pCiGm FROM tblPackageNuclides%1 ORDER BY PackageKey, NuclideName");

// The join supplies the PackageKey, by which these rows are filtered and sorted. WasteDescKey
// comes next in the order, as in the waste descriptions, so both can be walked in step.
const QString kWasteDescriptionNuclideSelect = QStringLiteral(
    "SELECT w.PackageKey, n.WasteDescNuclideKey, n.WasteDescKey, n.NuclideName, n.ActivityCi, n.ActivatedMetal,"
    " n.Weight, n.WeightUnit, n.LowerLimitOfDetection, n.Concentration_pCiGm"
    " FROM tblWasteDescriptionNuclides n INNER JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = n.WasteDescKey"
    "%1 ORDER BY w.PackageKey, n.WasteDescKey, n.NuclideName");

} // namespace

bool clsQueryPkgs::RetrieveNextBatch()
{
    // The key set is handed over once, on the first call; later calls go straight on to the next
    // batch.
    if (!m_batches.IsStarted())
        m_batches.Start(m_keys);
    if (!m_batches.Next()) {
        dropRows();
        return false;
    }
    // The container query already has a WHERE, so its filter must begin with AND; the other three
    // bring their own WHERE.
    m_packages = m_batches.Select(kPackageSelect, QStringLiteral(" AND p.PackageKey IN (%1)"));
    m_wasteDescriptions = m_batches.Select(kWasteDescriptionSelect, QStringLiteral(" WHERE w.PackageKey IN (%1)"));
    m_packageNuclides = m_batches.Select(kPackageNuclideSelect, QStringLiteral(" WHERE PackageKey IN (%1)"));
    m_wasteDescriptionNuclides = m_batches.Select(kWasteDescriptionNuclideSelect, QStringLiteral(" WHERE w.PackageKey IN (%1)"));
    return true;
}

void clsQueryPkgs::dropRows()
{
    m_packages = RowArray();
    m_wasteDescriptions = RowArray();
    m_packageNuclides = RowArray();
    m_wasteDescriptionNuclides = RowArray();
}

int clsQueryPkgs::PkgCount() const
{
    return m_packages.isDimensioned() ? m_packages.rowCount() : 0;
}

Value clsQueryPkgs::PkgData(int dataField, int dataRow) const
{
    // Only containers count from 1, so only this accessor takes one off: row 1 is element 0.
    return ExportCell(m_packages, dataField, dataRow - 1);
}

Value clsQueryPkgs::WdData(int dataField, int wdElem) const
{
    return ExportCell(m_wasteDescriptions, dataField, wdElem);
}

bool clsQueryPkgs::WdValid(int wdElem) const
{
    return ExportRowValid(m_wasteDescriptions, wdElem);
}

// The nuclides of all the batch's containers share one array; field 1, PackageKey, tells where
// those of one container end.
Value clsQueryPkgs::PkgNucData(int dataField, int pkgNucElem) const
{
    return ExportCell(m_packageNuclides, dataField, pkgNucElem);
}

bool clsQueryPkgs::PkgNucValid(int nucElem) const
{
    return ExportRowValid(m_packageNuclides, nucElem);
}

Value clsQueryPkgs::WdNucData(int dataField, int wdNucElem) const
{
    return ExportCell(m_wasteDescriptionNuclides, dataField, wdNucElem);
}

bool clsQueryPkgs::WdNucValid(int nucElem) const
{
    return ExportRowValid(m_wasteDescriptionNuclides, nucElem);
}

void clsQueryPkgs::AddPackage(qint64 lngKey)
{
    m_keys.Add(lngKey);
}

// Keys, batches and rows go together: batches left started would keep the next RetrieveNextBatch
// from taking up the new keys. The query condition stays as set.
void clsQueryPkgs::Clear()
{
    m_keys.Clear();
    m_batches.Clear();
    dropRows();
}
