#pragma once

#include "containers/ContainerTestData.h"
#include "core/Database.h"
#include "manifests/NewKeys.h"
#include "platform/value/Value.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>

// Rows stored straight into the fixture database for the manifest tests, and reads of what
// a save left there, apart from the code under test.
namespace ManifestTest {

using ContainerTest::addManifest;
using ContainerTest::addViewOnlyCopies;
using ContainerTest::count;
using ContainerTest::insert;

inline Value addDescription(const Value& manifestKey, const QStringList& columns = {}, const QList<Value>& values = {})
{
    return insert(QStringLiteral("tblDOTDescriptions"), QStringList{"ManifestKey"} + columns,
                  QList<Value>{manifestKey} + values);
}

inline Value addLine(const Value& manifestKey, const Value& genKey, const Value& wasteDescription = Value::null())
{
    return insert(QStringLiteral("tbl542Generators"), {"ManifestKey", "GenKey", "WasteDescription"},
                  {manifestKey, genKey, wasteDescription});
}

inline Value addReference(const Value& lineKey, const Value& manifestId, const Value& shippingDate = Value::null())
{
    return insert(QStringLiteral("tbl542Manifests"), {"F542GenKey", "ManifestId", "ShippingDate"},
                  {lineKey, manifestId, shippingDate});
}

// The cells of one column over the rows the query returns, in order.
inline QList<Value> column(const QString& sql, const QList<Value>& params = {}, int columnIndex = 0)
{
    const RowArray rows = QueryRows(sql, params);
    QList<Value> cells;
    for (int row = 0; row < rows.rowCount(); ++row)
        cells << rows.at(columnIndex, row);
    return cells;
}

// A child list's save as the manifest's save runs it: inside a transaction, the new keys
// applied only after the commit.
template <class Save>
void saveCommitted(Save&& save)
{
    NewKeys newKeys;
    BeginTransaction();
    try {
        save(newKeys);
    } catch (...) {
        RollbackTransaction();
        throw;
    }
    CommitTransaction();
    newKeys.Apply();
}

// The shared connection open on a fresh data database with one manifest row.
class ManifestFixture : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
    const qint32 manifestKey = qint32(addManifest().longValue());
};

} // namespace ManifestTest
