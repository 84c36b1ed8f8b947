/*
 * Maps a block 10 signature onto its row of tblAuthSign, leaving the reading, change tracking and
 * writing to the shared text record. Both ways of loading end in a load by key.
 */
#include "manifest_editor/clsAuthSign.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "platform/value/ValueConvert.h"

namespace {

// The columns must stand in the order of the Column enum in the header, whose values serve as
// positions in the record.
const RecordTable& authSignTable()
{
    static const RecordTable table(
        QStringLiteral("tblAuthSign"), QStringLiteral("AuthSignID"),
        {QStringLiteral("Block10Name"), QStringLiteral("Block10Title"), QStringLiteral("SignOrigName"),
         QStringLiteral("SignOrigAddressLine1"), QStringLiteral("SignOrigAddressLine2"), QStringLiteral("SignOrigCity"),
         QStringLiteral("SignOrigState"), QStringLiteral("SignOrigZipCode"), QStringLiteral("SignOrigPhone")});
    return table;
}

} // namespace

clsAuthSign::clsAuthSign()
    : m_row(authSignTable(), TextRecord::VanishedRow::PassOver)
{
}

void clsAuthSign::Load(qint32 authSignId)
{
    m_row.load(authSignId);
}

void clsAuthSign::LoadByName(const QString& block10Name)
{
    QList<Value> params;
    // Ordering by key makes the choice definite when several rows share a name: the lowest
    // AuthSignID wins.
    const RowArray rows = QueryRows(QStringLiteral("SELECT AuthSignID FROM tblAuthSign WHERE %1 ORDER BY AuthSignID")
                                        .arg(StoredTextCondition(QStringLiteral("Block10Name"), Value(block10Name), params)),
                                    params);
    // Without a match nothing is loaded, and the record keeps its earlier values.
    if (rows.isDimensioned())
        m_row.load(RecordKey(rows.at(0, 0)));
}

void clsAuthSign::Save()
{
    m_row.save();
}

void clsAuthSign::Delete() const
{
    m_row.remove();
}
