/*
 * Loads, saves and searches the generator lines of one manifest. Loading takes two queries, one
 * for the lines and one for the references of them all, which are then handed to their lines by
 * key. Saving writes the lines first, because their references need the line rows' keys.
 * References of updated lines are saved line by line, while those of newly inserted lines are
 * gathered into one shared batch.
 */
#include "manifests/cls542Generators.h"

#include "containers/QualifiedColumns.h"
#include "core/Database.h"
#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"
#include "platform/value/ValueCompare.h"
#include "platform/value/ValueConvert.h"

namespace {

const ChildTable& lineTable()
{
    static const ChildTable table(QStringLiteral("tbl542Generators"), QStringLiteral("F542GenKey"),
                                  QStringLiteral("ManifestKey"), cls542Generator::SavedColumns());
    return table;
}

bool hasGenKey(const cls542Generator& line, qint32 genKey)
{
    // The Null test comes first, so a line without a generator matches no key.
    return !line.GenKey().isNull() && ValuesEqual(line.GenKey(), Value(genKey));
}

} // namespace

void cls542Generators::Load(qint32 manifestKey)
{
    const QString table = QStringLiteral("tbl542Generators");
    // Column names are qualified because both joined tables have a GenKey.
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT ")
            + QualifiedColumns(table, QStringList{"F542GenKey", "ManifestKey"} + cls542Generator::SavedColumns())
            + QStringLiteral(", tblGenerators.GenNumber, tblGenerators.GenName FROM tbl542Generators"
                             " LEFT JOIN tblGenerators ON tblGenerators.GenKey = tbl542Generators.GenKey"
                             " WHERE tbl542Generators.ManifestKey = ? ORDER BY tbl542Generators.F542GenKey"),
        {manifestKey});
    for (int row = 0; row < rows.rowCount(); ++row)
        m_items.Item(RecordKey(rows.at(0, row)), true)->setStoredValues(rows, row);

    // The references of every line at once, each added to the list of its line.
    const RowArray references =
        QueryRows(QStringLiteral("SELECT ") + cls542Manifests::SelectColumns()
                      + QStringLiteral(" FROM tbl542Manifests INNER JOIN tbl542Generators"
                                       " ON tbl542Generators.F542GenKey = tbl542Manifests.F542GenKey"
                                       " WHERE tbl542Generators.ManifestKey = ? ORDER BY tbl542Manifests.F542ManKey"),
                  {manifestKey});
    // Column 1 is the reference's F542GenKey. The lookup adds nothing, so a reference whose line
    // is not listed is skipped.
    for (int row = 0; row < references.rowCount(); ++row)
        if (const Pointer line = m_items.Item(RecordKey(references.at(1, row)), false))
            line->Man542().AddLoadedRow(references, row);
}

void cls542Generators::Save(qint32 manifestKey, ParentRow manifestRow, NewKeys& newKeys)
{
    // The references of the lines inserted now go in together, several to a statement, however
    // few each line holds.
    ChildRowBatch references(cls542Manifests::Table());
    // Each inserted line with the batch position of its first reference: if the first two lines
    // hold 3 and 2 references, they start at 0 and 3.
    QList<std::pair<cls542Generator*, qsizetype>> insertedLines;
    m_items.SaveRows(lineTable(), manifestKey, manifestRow, newKeys, [&](cls542Generator& line, qint32 rowKey, ParentRow lineRow) {
        if (lineRow == ParentRow::InsertedNow)
            insertedLines.append({&line, line.Man542().AddToBatch(references, rowKey)});
        else
            line.Man542().Save(rowKey, lineRow, newKeys);
    });
    // The batch must be finished before the loop below, which reads the new keys from it by
    // position.
    references.finish();
    for (const auto& [line, first] : insertedLines)
        line->Man542().TakeBatchRows(references, first, newKeys);
}

cls542Generators::Pointer cls542Generators::FindGenKey(qint32 genKey) const
{
    for (qsizetype at = 0; at < m_items.Count(); ++at)
        if (hasGenKey(*m_items.At(at), genKey))
            return m_items.At(at);
    return nullptr;
}

cls542Generators::Pointer cls542Generators::FindGenKeyAndWaste(qint32 genKey, const QString& waste) const
{
    for (qsizetype at = 0; at < m_items.Count(); ++at) {
        const cls542Generator& line = *m_items.At(at);
        // WasteDescription returns by value; binding it to a const reference keeps that value
        // alive for this pass of the loop.
        const Value& description = line.WasteDescription();
        if (hasGenKey(line, genKey) && !description.isMissing() && CompareValueWithText(description, waste) == 0)
            return m_items.At(at);
    }
    return nullptr;
}
