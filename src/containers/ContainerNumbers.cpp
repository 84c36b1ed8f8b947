/*
 * Checks that the number columns of containers, their waste descriptions and their nuclides hold
 * numbers before a calculation relies on them. A table of descriptions drives one query per
 * database table, which fetches only rows where a requested column holds text or a blob. Each
 * requested value of such a row goes to NumberForCalculation, with a function that words which
 * record it belongs to. Long key lists are split into chunks, each checked by the same queries.
 */
#include "containers/ContainerNumbers.h"

#include "containers/NuclideRecord.h"
#include "containers/clsWasteDescription.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"

#include <QStringList>

namespace {

// One table of containers' numbers: its rows give the container's number, the record's name,
// then the values of the columns asked for.
struct NumberTable {
    const char* from;    // %1: the container keys; the containers as p
    const char* alias;   // of the table holding the columns
    const char* name;   // the record's name, Null where the container is the record
    QList<std::pair<ContainerNumber, QString>> columns;
    // Words the place of a value for a message; called only if NumberForCalculation asks for it.
    QString (*holder)(const QString& column, const Value& name, const Value& packageNumber);
};

// Leaves the name unused, as the container query selects NULL for it; the parameter is there to
// fit holder.
QString containerField(const QString& column, const Value&, const Value& packageNumber)
{
    return QStringLiteral("the %1 of container %2").arg(column, CellText(packageNumber));
}

// Each from text ends in its WHERE condition, because the query goes on with AND. NuclideActivity
// stands in two entries, so asking for it covers the nuclides of containers and of waste
// descriptions. The LEFT JOIN keeps descriptions whose code has no row in tblCodes.
const NumberTable kNumberTables[] = {
    {"tblWastePackages p WHERE p.PackageKey IN (%1)", "p", "NULL",
     {{ContainerNumber::PackageWeight, QStringLiteral("PackageWeight")},
      {ContainerNumber::PackageVolume, QStringLiteral("PackageVolume")},
      {ContainerNumber::TotalActivity, QStringLiteral("TotalActivity")}},
     &containerField},
    {"tblPackageWasteDescriptions t JOIN tblWastePackages p ON p.PackageKey = t.PackageKey"
     " LEFT JOIN tblCodes c ON c.CodeKey = t.WasteDesc1Code WHERE t.PackageKey IN (%1)",
     "t", "c.CodeDescription",
     {{ContainerNumber::WasteWeightLbs, QStringLiteral("WasteWeightLbs")},
      {ContainerNumber::WasteVolumeFt3, QStringLiteral("WasteVolumeFt3")}},
     &clsWasteDescription::FieldOf},
    {"tblPackageNuclides t JOIN tblWastePackages p ON p.PackageKey = t.PackageKey WHERE t.PackageKey IN (%1)", "t", "t.NuclideName",
     {{ContainerNumber::NuclideActivity, QStringLiteral("ActivityCi")}}, &NuclideRecord::FieldOf},
    {"tblWasteDescriptionNuclides t JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = t.WasteDescKey"
     " JOIN tblWastePackages p ON p.PackageKey = w.PackageKey WHERE w.PackageKey IN (%1)",
     "t", "t.NuclideName", {{ContainerNumber::NuclideActivity, QStringLiteral("ActivityCi")}}, &NuclideRecord::FieldOf},
};

} // namespace

// packageKeys is SQL placed inside IN (...), and params fills its placeholders; each query
// contains it once, so the same params fit every table.
void RequireContainerNumbers(const QString& packageKeys, const QList<Value>& params, const QList<ContainerNumber>& columns)
{
    for (const NumberTable& table : kNumberTables) {
        QStringList names;
        QStringList selected;
        QStringList notNumbers;
        for (const auto& [number, name] : table.columns) {
            if (!columns.contains(number))
                continue;
            names << name;
            const QString column = QLatin1String(table.alias) + QLatin1Char('.') + name;
            selected << column;
            notNumbers << QStringLiteral("typeof(%1) IN ('text', 'blob')").arg(column);
        }
        // None of this table's columns was asked for, and the query would have an empty column
        // list.
        if (names.isEmpty())
            continue;
        // For PackageWeight alone and one key this selects p.PackageNumber, NULL, p.PackageWeight
        // where typeof(p.PackageWeight) is text or blob. The order by number and rowid makes the
        // first value reported the same on each run.
        const RowArray rows =
            QueryRows(QStringLiteral("SELECT p.PackageNumber, %1, %2 FROM %3 AND (%4) ORDER BY p.PackageNumber, %5.rowid")
                          .arg(QLatin1String(table.name), selected.join(QStringLiteral(", ")), QLatin1String(table.from).arg(packageKeys),
                               notNumbers.join(QStringLiteral(" OR ")), QLatin1String(table.alias)),
                      params);
        // isDimensioned() comes first so that rowCount() is not asked of a result without rows.
        // Columns 0 and 1 are the container number and the name, so the first requested value is
        // in column 2.
        for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
            for (qsizetype column = 0; column < names.size(); ++column)
                NumberForCalculation(rows.at(int(column) + 2, row),
                                     [&] { return table.holder(names.at(column), rows.at(1, row), rows.at(0, row)); });
    }
}

void RequireContainerNumbersOf(const QList<Value>& keys, const QList<ContainerNumber>& columns)
{
    // Keeps each statement within kValuesPerStatement placeholders. If that were 3, seven keys
    // would give chunks of 3, 3 and 1, since mid() returns what is left at the end. An empty key
    // list runs no query.
    for (qsizetype first = 0; first < keys.size(); first += kValuesPerStatement) {
        const QList<Value> chunk = keys.mid(first, kValuesPerStatement);
        RequireContainerNumbers(QStringList(chunk.size(), QStringLiteral("?")).join(QLatin1Char(',')), chunk, columns);
    }
}
