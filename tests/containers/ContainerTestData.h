#pragma once

#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rows stored straight into the fixture database for the container tests, and a plain
// dump of a loaded container to compare loads by.
namespace ContainerTest {

// Inserts one row; the columns are named in the text, the values bound.
inline Value insert(const QString& table, const QStringList& columns, const QList<Value>& values)
{
    QStringList marks(columns.size(), QStringLiteral("?"));
    return ExecuteInsert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(','), marks.join(',')), values);
}

inline Value addGenerator(const Value& number, const Value& name)
{
    return insert(QStringLiteral("tblGenerators"), {"GenNumber", "GenName"}, {number, name});
}

inline Value addCode(const QString& type, const Value& description)
{
    return insert(QStringLiteral("tblCodes"), {"CodeType", "CodeName", "CodeDescription"}, {type, "X", description});
}

inline Value addContainer(const Value& genKey, const Value& packageNumber, const QStringList& columns = {},
                          const QList<Value>& values = {})
{
    return insert(QStringLiteral("tblWastePackages"), QStringList{"GenKey", "PackageNumber"} + columns,
                  QList<Value>{genKey, packageNumber} + values);
}

inline Value addWasteDescription(const Value& packageKey, const Value& genKey, const Value& wasteDesc1Code,
                                 const QStringList& columns = {}, const QList<Value>& values = {})
{
    return insert(QStringLiteral("tblPackageWasteDescriptions"), QStringList{"PackageKey", "GenKey", "WasteDesc1Code"} + columns,
                  QList<Value>{packageKey, genKey, wasteDesc1Code} + values);
}

// A nuclide of a container (table tblPackageNuclides, owner PackageKey) or of a waste
// description (tblWasteDescriptionNuclides, owner WasteDescKey).
inline Value addNuclide(const QString& table, const QString& ownerColumn, const Value& owner, const Value& name,
                        const Value& activity, const Value& weightUnit = Value::null(), const Value& flags = false)
{
    return insert(table, {ownerColumn, "NuclideName", "ActivityCi", "ActivatedMetal", "Weight", "WeightUnit",
                          "LowerLimitOfDetection", "Concentration_pCiGm"},
                  {owner, name, activity, flags, "1.00000E+00", weightUnit, flags, "2.5"});
}

inline Value addPackageNuclide(const Value& packageKey, const Value& name, const Value& activity)
{
    return addNuclide(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), packageKey, name, activity);
}

inline Value addWasteDescriptionNuclide(const Value& wasteDescKey, const Value& name, const Value& activity)
{
    return addNuclide(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), wasteDescKey, name,
                      activity);
}

inline Value addManifest(const Value& number = "M-1", const QStringList& columns = {}, const QList<Value>& values = {})
{
    return insert(QStringLiteral("tblManifests"), QStringList{"ManifestNumber"} + columns, QList<Value>{number} + values);
}

// Stores view-only copies of a row, each with the values given, as repeated imports of secure
// shipments leave them under one number.
inline void addViewOnlyCopies(const QString& table, const QStringList& columns, const QList<Value>& values, int copies)
{
    const QStringList marks(columns.size(), QStringLiteral("?"));
    ExecuteSql(QStringLiteral("WITH RECURSIVE copy(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM copy WHERE n < ?)"
                              " INSERT INTO %1 (%2, ViewOnly) SELECT %3, 1 FROM copy")
                   .arg(table, columns.join(','), marks.join(',')),
               QList<Value>{copies} + values);
}

// The single number a COUNT query returns.
inline qint64 count(const QString& sql, const QList<Value>& params = {})
{
    return QueryRows(sql, params).at(0, 0).longValue();
}

QStringList describe(const clsWastePackage& package);
QStringList describeNuclides(const clsWasteDescriptionNuclides& nuclides);

} // namespace ContainerTest
