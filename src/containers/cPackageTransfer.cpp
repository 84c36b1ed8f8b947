#include "containers/cPackageTransfer.h"

#include "core/Database.h"
#include "core/RecordKeys.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kInvalidKey = QStringLiteral("Invalid Manifest Key");
const QString kInvalidNumber = QStringLiteral("Invalid Manifest Number");
const QString kNotUnique = QStringLiteral("Manifest number is not unique.");
const QString kNoManifests = QStringLiteral("Manifests do not exist.");

} // namespace

void cPackageTransfer::setListOfContainers(const QList<qint32>& packageKeys)
{
    m_packageKeys.clear();
    for (const qint32 key : packageKeys)
        m_packageKeys << Value(key);
    // Each DOT key sits in one chunk only, so no description is counted twice.
    const RowArray rows = QueryRowsForKeys(
        QStringLiteral("SELECT COUNT(tblWastePackages.PackageKey) AS PackageCount"
                       " FROM tblManifests"
                       " INNER JOIN tblDOTDescriptions ON tblManifests.ManifestKey = tblDOTDescriptions.ManifestKey"
                       " INNER JOIN tblWastePackages ON tblWastePackages.DOTKey = tblDOTDescriptions.DOTKey"
                       " WHERE tblDOTDescriptions.DOTKey IN (%1)"
                       " GROUP BY tblManifests.ManifestNumber, tblManifests.ManifestKey, tblDOTDescriptions.DOTKey"),
        listedDotKeys());
    m_dotGroupCounts.clear();
    for (int row = 0; row < rows.rowCount(); ++row)
        m_dotGroupCounts << rows.at(0, row).longValue();
}

void cPackageTransfer::setCurrentManifestKey(qint32 manifestKey)
{
    lookUpNumber(m_current, manifestKey);
}

void cPackageTransfer::setCurrentManifestNumber(const QString& manifestNumber)
{
    lookUpKey(m_current, manifestNumber, kInvalidNumber);
}

void cPackageTransfer::setNewManifestKey(qint32 manifestKey)
{
    lookUpNumber(m_new, manifestKey);
}

void cPackageTransfer::setNewManifestNumber(const QString& manifestNumber)
{
    lookUpKey(m_new, manifestNumber, kInvalidKey);
}

bool cPackageTransfer::IsMultipleContainerDOTs() const
{
    return std::any_of(m_dotGroupCounts.cbegin(), m_dotGroupCounts.cend(), [](qint64 count) { return count > 1; });
}

void cPackageTransfer::ExecuteTransfer(bool copyDOTs)
{
    if (m_current.key == -1 || m_new.key == -1) {
        m_errorMessage = kNoManifests;
        return;
    }
    const Value newKey(m_new.key);
    RunInTransaction([&] {
        if (!copyDOTs) {
            ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = ?, DOTKey = NULL WHERE PackageKey IN (%1)"),
                              {newKey}, m_packageKeys);
            return;
        }
        const QList<Value> dotKeys = listedDotKeys();
        ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = ? WHERE PackageKey IN (%1)"), {newKey},
                          m_packageKeys);
        ExecuteSqlForKeys(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = ? WHERE DOTKey IN (%1)"), {newKey}, dotKeys);
        ExecuteSqlForKeys(
            QStringLiteral("UPDATE tblDOTDescriptions SET ManifestKey = ? WHERE ManifestKey = ? AND DOTKey IN (%1)"),
            {newKey, Value(m_current.key)}, dotKeys);
    });
}

void cPackageTransfer::lookUpNumber(Manifest& manifest, qint32 manifestKey)
{
    manifest.key = manifestKey;
    const RowArray rows =
        QueryRows(QStringLiteral("SELECT ManifestNumber FROM tblManifests WHERE ManifestKey = ?"), {Value(manifestKey)});
    if (!rows.isDimensioned()) {
        manifest.number.clear();
        m_errorMessage = kInvalidKey;
        return;
    }
    const Value& number = rows.at(0, 0);
    manifest.number = number.isString() ? number.stringValue() : QString();
    m_errorMessage.clear();
}

void cPackageTransfer::lookUpKey(Manifest& manifest, const QString& manifestNumber, const QString& notFoundMessage)
{
    manifest.number = manifestNumber;
    // Two rows are enough to tell that the number does not name one manifest.
    QList<Value> params;
    const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestKey FROM tblManifests WHERE %1 LIMIT 2")
                                        .arg(StoredTextCondition(QStringLiteral("ManifestNumber"), Value(manifestNumber), params)),
                                    params);
    if (rows.rowCount() != 1) {
        manifest.key = -1;
        m_errorMessage = rows.isDimensioned() ? kNotUnique : notFoundMessage;
        return;
    }
    manifest.key = RecordKey(rows.at(0, 0));
    m_errorMessage.clear();
}

QList<Value> cPackageTransfer::listedDotKeys() const
{
    const RowArray rows = QueryRowsForKeys(
        QStringLiteral("SELECT DISTINCT DOTKey FROM tblWastePackages WHERE DOTKey IS NOT NULL AND PackageKey IN (%1)"),
        m_packageKeys);
    QSet<qint64> seen;
    QList<Value> dotKeys;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const qint64 key = rows.at(0, row).longValue();
        if (!seen.contains(key)) {
            seen.insert(key);
            dotKeys << Value(key);
        }
    }
    return dotKeys;
}
