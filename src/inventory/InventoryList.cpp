#include "inventory/InventoryList.h"

#include "core/Database.h"
#include "core/StoredDates.h"
#include "core/TextHelpers.h"
#include "core/ValueText.h"
#include "inventory/InventoryViews.h"

namespace {

const QString kNullGroupKey = QStringLiteral("~NULL~");

const QString kActiveCondition = QStringLiteral(
    "tblWastePackages.DecayedPackage IS NULL AND COALESCE(tblWastePackages.ViewOnly, 0) = 0"
    " AND tblWastePackages.BulkedIntoPackageKey IS NULL");

// The group key, caption, joins and order of the views that query their groups. Keys and
// captions compare without regard to case, as the columns they come from do.
struct GroupQuery
{
    QString key;
    QString caption;
    QString from;
    QString extraCondition;
    QString orderBy;
};

QString generatorCaption(const char* first, const char* second)
{
    return QStringLiteral("CASE WHEN tblGenerators.GenNumber IS NULL AND tblGenerators.GenName IS NULL THEN 'UNKNOWN'"
                          " ELSE IFNULL(tblGenerators.%1, '') || ' (' || IFNULL(tblGenerators.%2, '') || ')' END")
        .arg(QLatin1String(first), QLatin1String(second));
}

GroupQuery columnGroups(const QString& column)
{
    return {QStringLiteral("IFNULL(tblWastePackages.%1, '~NULL~') COLLATE NOCASE").arg(column),
            QStringLiteral("IFNULL(tblWastePackages.%1, 'UNKNOWN') COLLATE NOCASE").arg(column),
            QStringLiteral("tblWastePackages"), QString(), QStringLiteral("GroupKey")};
}

GroupQuery groupQuery(const QString& viewMode)
{
    using namespace InventoryViewCode;
    const QString generators =
        QStringLiteral("tblWastePackages LEFT JOIN tblGenerators ON tblWastePackages.GenKey = tblGenerators.GenKey");
    if (viewMode == kGeneratorNumber || viewMode == kGeneratorName) {
        const bool byNumber = viewMode == kGeneratorNumber;
        return {QStringLiteral("tblWastePackages.GenKey"),
                byNumber ? generatorCaption("GenNumber", "GenName") : generatorCaption("GenName", "GenNumber"), generators,
                QString(), QStringLiteral("GroupCaption COLLATE NOCASE, GroupKey")};
    }
    if (viewMode == kManifest) {
        // Manifest keys are numbers, which sort before the text of the unassigned group.
        return {QStringLiteral("IFNULL(tblManifests.ManifestKey, '~NULL~')"),
                QStringLiteral("IFNULL(tblManifests.ManifestNumber, 'UNASSIGNED')"),
                QStringLiteral("tblWastePackages LEFT JOIN tblManifests ON tblWastePackages.ManifestKey = tblManifests.ManifestKey"),
                QStringLiteral("(COALESCE(tblManifests.ViewOnly, 0) = 0 OR tblManifests.ManifestKey IS NULL)"),
                QStringLiteral("GroupKey")};
    }
    if (viewMode == kLocation)
        return columnGroups(QStringLiteral("Location"));
    if (viewMode == kWasteClass)
        return columnGroups(QStringLiteral("FormClass"));
    if (viewMode == kHoldReason)
        return columnGroups(QStringLiteral("ReasonForBeingHeld"));
    InventoryViewOf(viewMode);   // raises for an unknown code
    return {};
}

// The condition that picks one group's containers, with its bound value if it has one.
// Generators are grouped by key; containers without one form the group of the empty key.
void addGroupCondition(const QString& viewMode, const Value& groupKey, QStringList& conditions, QList<Value>& values)
{
    using namespace InventoryViewCode;
    QString column;
    if (viewMode == kAllContainers)
        return;
    if (viewMode == kGeneratorNumber || viewMode == kGeneratorName) {
        if (CellText(groupKey).isEmpty()) {
            conditions << QStringLiteral("tblWastePackages.GenKey IS NULL");
            return;
        }
        conditions << QStringLiteral("tblWastePackages.GenKey = ?");
        values << groupKey;
        return;
    }
    if (viewMode == kManifest)
        column = QStringLiteral("ManifestKey");
    else if (viewMode == kLocation)
        column = QStringLiteral("Location");
    else if (viewMode == kWasteClass)
        column = QStringLiteral("FormClass");
    else if (viewMode == kHoldReason)
        column = QStringLiteral("ReasonForBeingHeld");
    else
        InventoryViewOf(viewMode);   // raises for an unknown code
    if (CellText(groupKey) == kNullGroupKey) {
        conditions << QStringLiteral("tblWastePackages.%1 IS NULL").arg(column);
        return;
    }
    conditions << QStringLiteral("tblWastePackages.%1 = ?").arg(column);
    values << groupKey;
}

void addSearch(const InventorySearch& search, QStringList& conditions, QList<Value>& values)
{
    if (!search.isEmpty()) {
        conditions << search.sql;
        values << search.values;
    }
}

} // namespace

InventorySearch BuildInventorySearchFilter(const QString& searchText)
{
    InventorySearch search;
    if (searchText.isEmpty())
        return search;
    QStringList conditions;
    for (const QString& word : searchText.split(QLatin1Char(' '))) {
        conditions << QStringLiteral(
            "(tblWastePackages.PackageNumber LIKE ? OR tblWastePackages.Location LIKE ?"
            " OR tblWastePackages.PackageKey IN (SELECT tblPackageNotes.PackageKey FROM tblPackageNotes"
            " WHERE tblPackageNotes.Note LIKE ?))");
        const QString pattern = QLatin1Char('%') + word + QLatin1Char('%');
        search.values << pattern << pattern << pattern;
    }
    search.sql = QLatin1Char('(') + conditions.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    return search;
}

QList<InventoryGroup> InventoryGroups(const QString& viewMode, const InventorySearch& search)
{
    if (viewMode == InventoryViewCode::kAllContainers)
        return {{Value(QStringLiteral("ALL")), QStringLiteral("ALL CONTAINERS")}};
    const GroupQuery query = groupQuery(viewMode);
    QStringList conditions{kActiveCondition};
    if (!query.extraCondition.isEmpty())
        conditions << query.extraCondition;
    QList<Value> values;
    addSearch(search, conditions, values);
    const RowArray rows =
        QueryRows(QStringLiteral("SELECT DISTINCT %1 AS GroupKey, %2 AS GroupCaption FROM %3 WHERE %4 ORDER BY %5")
                      .arg(query.key, query.caption, query.from, conditions.join(QStringLiteral(" AND ")), query.orderBy),
                  values);
    QList<InventoryGroup> groups;
    groups.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& key = rows.at(0, row);
        groups.append({key.isMissing() ? Value(QString()) : key, CellText(rows.at(1, row))});
    }
    return groups;
}

QList<InventoryLine> InventoryGroupPackages(const QString& viewMode, const Value& groupKey, const InventorySearch& search)
{
    QStringList conditions{kActiveCondition};
    QList<Value> values;
    // The search's values come first, then the group's key.
    addSearch(search, conditions, values);
    addGroupCondition(viewMode, groupKey, conditions, values);
    // A container row joins at most one manifest, so its key alone keeps rows distinct.
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT tblWastePackages.PackageKey, tblWastePackages.PackageNumber, tblManifests.ManifestNumber,"
                       " strftime('%m/%d/%Y', %1), tblWastePackages.OriginalPackage"
                       " FROM tblWastePackages LEFT JOIN tblManifests ON tblWastePackages.ManifestKey = tblManifests.ManifestKey"
                       " WHERE ")
                .arg(StoredDateSql(QStringLiteral("tblWastePackages.PackageLastUpdated")))
            + conditions.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY tblWastePackages.PackageNumber"),
        values);
    QList<InventoryLine> lines;
    lines.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        lines.append({rows.at(0, row), InventoryPackageLine(rows.at(1, row), rows.at(2, row), CellText(rows.at(3, row)),
                                                            !rows.at(4, row).isMissing())});
    return lines;
}

QString InventoryPackageLine(const Value& packageNumber, const Value& manifestNumber, const QString& lastUpdated,
                             bool decayedCopy)
{
    return QStringLiteral("  ") + (decayedCopy ? QLatin1Char('*') : QLatin1Char(' ')) + PadToWidth(CellText(packageNumber), 26) +
           PadToWidth(CellText(manifestNumber), 20) + QLatin1Char(' ') + lastUpdated;
}

QList<Value> ActivePackageKeys()
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT tblWastePackages.PackageKey FROM tblWastePackages WHERE ") +
                                    kActiveCondition);
    QList<Value> keys;
    keys.reserve(rows.rowCount());
    for (int row = 0; row < rows.rowCount(); ++row)
        keys << rows.at(0, row);
    return keys;
}
