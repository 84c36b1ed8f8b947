/*
 * Loads the container list with one query and answers later lookups from memory. RetrieveData
 * replaces the whole array, so rows found earlier may point at other containers after it runs
 * again. FindIndex turns a package key into a row counted from 0, which ContainerData accepts as
 * it is. The search depends on the query's ORDER BY and on PackageKey being its first column.
 */
#include "core/cVessimarData.h"

#include "core/Database.h"
#include "platform/error/VsError.h"
#include "platform/text/NumberText.h"

namespace {

// The containers with their generator (containers without one are left out) and the names
// of their codes; the 50th column is the constant False, which SQLite has no type for.
const QString kContainerQuery = QStringLiteral(
    "SELECT p.PackageKey, p.BulkedIntoPackageKey, p.ViewOnly, p.GenKey, p.ManifestKey, p.DOTKey, "
    "p.PackageNumber, p.Location, p.PhysicalForm, p.FormClass, p.PackageWeight, p.PackageVolume, "
    "p.PackageTypeCode, p.RadLevelAtSurface, p.RadLevelAtOneMeter, p.SurfaceContamination, p.FissileClass, "
    "p.Labels, p.CreatedFromBulking, p.AsOfDate, p.PackageLastUpdated, p.OriginalPackage, p.DecayedPackage, "
    "p.TotalActivity, p.PercentOrActual, p.UnitOfMeasureType, p.BetaGamma, p.PackageReceived, p.Overpack, "
    "p.HICInfo, p.ReasonForBeingHeld, p.Barnwell1ACode, p.PackageSerialNumber, p.EnvirocareCode, "
    "p.GTS1ACode, p.GTS2ACode, p.ATG1ACode, p.ATG2ACode, "
    "g.GenNumber, g.GenName, "
    "PackageTypeCodes.CodeDescription AS PackageType, CodesBarn1A.CodeName AS Barnwell1A, "
    "CodesGTS1A.CodeName AS GTS1A, CodesGTS2A.CodeName AS GTS2A, CodesATG1A.CodeName AS ATG1A, "
    "CodesATG2A.CodeName AS ATG2A, CodesEnvc.CodeName, CodesRACE1A.CodeName AS RACE1A, "
    "CodesRACE2A.CodeName AS RACE2A, 0 "
    "FROM tblWastePackages AS p "
    "INNER JOIN tblGenerators AS g ON g.GenKey = p.GenKey "
    "LEFT JOIN tblCodes AS PackageTypeCodes ON PackageTypeCodes.CodeKey = p.PackageTypeCode "
    "LEFT JOIN tblCodes AS CodesBarn1A ON CodesBarn1A.CodeKey = p.Barnwell1ACode "
    "LEFT JOIN tblCodes AS CodesGTS1A ON CodesGTS1A.CodeKey = p.GTS1ACode "
    "LEFT JOIN tblCodes AS CodesGTS2A ON CodesGTS2A.CodeKey = p.GTS2ACode "
    "LEFT JOIN tblCodes AS CodesATG1A ON CodesATG1A.CodeKey = p.ATG1ACode "
    "LEFT JOIN tblCodes AS CodesATG2A ON CodesATG2A.CodeKey = p.ATG2ACode "
    "LEFT JOIN tblCodes AS CodesRACE1A ON CodesRACE1A.CodeKey = p.RACE1ACode "
    "LEFT JOIN tblCodes AS CodesRACE2A ON CodesRACE2A.CodeKey = p.RACE2ACode "
    "LEFT JOIN tblCodes AS CodesEnvc ON CodesEnvc.CodeKey = p.EnvirocareCode "
    "ORDER BY p.PackageKey");

// The array counts columns from 0, so the 50th column is index 49. It must stay the last one
// selected, or the loop in RetrieveData overwrites real data.
constexpr int kFalseColumn = cVessimarData::kColumnCount - 1;

} // namespace

void cVessimarData::RetrieveData()
{
    m_rows = QueryRows(kContainerQuery);
    // The query can only deliver the number 0 here, so each row gets a real boolean in its place.
    for (int row = 0; row < m_rows.rowCount(); ++row)
        m_rows(kFalseColumn, row) = false;
}

qint32 cVessimarData::ContainerCount() const
{
    return m_rows.isDimensioned() ? m_rows.rowCount() : 0;
}

Value cVessimarData::ContainerData(qint32 row, qint32 column) const
{
    // Row and column have different bases: rows run from 0 to the count less 1, columns from 1 to
    // 50. Before any data is loaded the count is 0, so every row is refused.
    if (row < 0 || row >= ContainerCount() || column < 1 || column > kColumnCount)
        throw VsError(VsErrorNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // The array takes the column first and counts it from 0: column 1 here is index 0, the
    // PackageKey.
    return m_rows.at(column - 1, row);
}

std::optional<qint32> cVessimarData::FindIndex(qint32 packageKey) const
{
    if (!m_rows.isDimensioned())
        return std::nullopt;
    // A binary search over the inclusive range low to high. With keys 10, 20, 30 and 40, a search
    // for 30 starts at 0 and 3, takes 1.5 rounded to 2 as the middle, and finds the key at once.
    qint32 low = 0;
    qint32 high = m_rows.rowCount() - 1;
    while (low <= high) {
        // The sum is widened to 64 bits so that it cannot overflow, and halved as a floating-point
        // number so that the rounding decides between two middle rows.
        const auto middle = qint32(RoundHalfEven((qint64(low) + high) / 2.0));
        const qint64 middleKey = m_rows.at(0, middle).longValue();
        if (middleKey == packageKey)
            return middle;
        // Both branches leave the middle row out of the next range, so the range shrinks on each
        // pass and the loop ends when the key is absent.
        if (packageKey < middleKey)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return std::nullopt;
}
