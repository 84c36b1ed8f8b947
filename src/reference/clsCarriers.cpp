/*
 * Binds a text record to the carriers table and hands loading, saving and deleting on to it.
 */
#include "reference/clsCarriers.h"

namespace {

const RecordTable& carrierTable()
{
    // The names must stay in the order of the Column enum, whose values index them. Being static,
    // the table outlives the call, as each record keeps a reference to it.
    static const RecordTable table(
        QStringLiteral("tblCarriers"), QStringLiteral("CarrierKey"),
        {QStringLiteral("Name"), QStringLiteral("AddressLine1"), QStringLiteral("AddressLine2"), QStringLiteral("City"),
         QStringLiteral("State"), QStringLiteral("ZipCode"), QStringLiteral("Phone"), QStringLiteral("ContactName"),
         QStringLiteral("EPAId"), QStringLiteral("Comments")});
    return table;
}

} // namespace

clsCarriers::clsCarriers()
    : m_row(carrierTable())
{
}

void clsCarriers::Load(qint32 carrierKey)
{
    m_row.load(carrierKey);
}

void clsCarriers::Save()
{
    m_row.save();
}

void clsCarriers::Delete()
{
    m_row.remove();
}
