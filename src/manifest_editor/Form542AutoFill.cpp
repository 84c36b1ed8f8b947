/*
 * Turns stored waste descriptions into Form 542 lines in two steps: Rows sums the weights in the
 * database, and Append adds to the manifest object what it lacks. Rows sees only what is stored,
 * so container edits still in memory do not count. Both steps need the same Grouping, because it
 * decides how rows are grouped and also what counts as a line already held.
 */
#include "manifest_editor/Form542AutoFill.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "manifests/clsManifest.h"
#include "platform/value/ValueConvert.h"

namespace Form542AutoFill {

namespace {

// SQLite has no First aggregate: with MIN as the only min/max aggregate of a grouped query,
// the bare waste text comes from the row of the group's lowest WasteDescKey.
const char* const kRowsSql =
    "SELECT G.GenKey, G.GenNumber, G.GenName, SUM(WD.WasteWeightLbs), WC.CodeDescription,"
    " MIN(WD.WasteDescKey) AS FirstWasteDesc"
    " FROM tblWastePackages AS P"
    " INNER JOIN tblPackageWasteDescriptions AS WD ON WD.PackageKey = P.PackageKey"
    " LEFT JOIN tblGenerators AS WG ON WG.GenKey = WD.GenKey"
    " INNER JOIN tblGenerators AS G ON G.GenKey = COALESCE(WG.GenKey, P.GenKey)"
    " LEFT JOIN tblCodes AS WC ON WC.CodeKey = WD.WasteDesc1Code"
    " WHERE P.ManifestKey = ?"
    " GROUP BY G.GenKey, G.GenNumber, G.GenName%1"
    " ORDER BY FirstWasteDesc";

bool sameText(const Value& first, const Value& second)
{
    // Two Nulls count as the same text, so a row without a waste text finds its earlier line; Null
    // and an empty text differ.
    if (first.isNull() || second.isNull())
        return first.isNull() && second.isNull();
    return CStr(first) == CStr(second);
}

bool holdsLine(const clsManifest& manifest, const Row& row, Grouping grouping)
{
    for (const auto& line : manifest.Gen542()) {
        if (line.GenKey().isNull() || CDbl(line.GenKey()) != CDbl(row.genKey))
            continue;
        if (grouping == Grouping::Generator || sameText(line.WasteDescription(), row.wasteText))
            return true;
    }
    return false;
}

} // namespace

QList<Row> Rows(const Value& manifestKey, Grouping grouping)
{
    if (manifestKey.isMissing())
        return {};
    // The waste text joins GROUP BY only under the waste grouping.
    const QString sql = QString::fromLatin1(kRowsSql).arg(
        grouping == Grouping::Generator ? QString() : QStringLiteral(", WC.CodeDescription"));
    const RowArray found = QueryRows(sql, {manifestKey});
    QList<Row> rows;
    for (int row = 0; row < found.rowCount(); ++row)
        rows << Row{found.at(0, row), found.at(1, row), found.at(2, row), found.at(3, row), found.at(4, row)};
    return rows;
}

int Append(clsManifest& manifest, const QList<Row>& rows, Grouping grouping)
{
    int added = 0;
    for (const Row& row : rows) {
        // A line already held is left as it is, its weight included, even when the row's sum
        // differs.
        if (holdsLine(manifest, row, grouping))
            continue;
        const qint32 genKey = RecordKey(row.genKey);
        // Asked before the line is added, so that a generator counts once: rows "Resin" and
        // "Trash" of generator 7 on an empty manifest add two lines but return 1.
        if (!manifest.Gen542().FindGenKey(genKey))
            ++added;
        const auto line = manifest.Gen542().Item(0, true);
        line->setGenKey(row.genKey);
        line->setGenNumber(row.genNumber);
        line->setGenName(row.genName);
        line->setManifestKey(manifest.ManifestKey());
        line->setWeight(row.weight);
        line->setWasteDescription(row.wasteText);
    }
    return added;
}

}
