/*
 * Answers from the database whether a view-only manifest or container holds a number, by asking
 * for one matching row and testing whether any came back. ViewOnlyContainers asks once, when
 * built, whether view-only containers can exist at all.
 */
#include "exchange/ViewOnlyHeld.h"

#include "core/Database.h"

bool ViewOnlyManifestHeld(const Value& manifestNumber)
{
    QList<Value> params;
    const QString condition = StoredTextCondition(QStringLiteral("ManifestNumber"), manifestNumber, params);
    return QueryRows(QStringLiteral("SELECT 1 FROM tblManifests WHERE %1 AND COALESCE(ViewOnly, 0) <> 0 LIMIT 1").arg(condition), params)
        .isDimensioned();
}

bool ViewOnlyContainerHeld(const Value& genKey, const Value& packageNumber)
{
    // A container number counts only within its generator, so without one nothing can match.
    if (genKey.isMissing())
        return false;
    QList<Value> params;
    const QString condition = StoredTextCondition(QStringLiteral("PackageNumber"), packageNumber, params);
    params << genKey;
    return QueryRows(
               QStringLiteral("SELECT 1 FROM tblWastePackages WHERE %1 AND GenKey = ? AND COALESCE(ViewOnly, 0) <> 0 LIMIT 1").arg(condition),
               params)
        .isDimensioned();
}

ViewOnlyContainers::ViewOnlyContainers(bool importAddsViewOnly)
    : m_any(importAddsViewOnly || QueryRows(QStringLiteral("SELECT 1 FROM tblWastePackages WHERE COALESCE(ViewOnly, 0) <> 0 LIMIT 1")).isDimensioned())
{
}
