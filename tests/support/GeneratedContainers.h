#pragma once

#include <QString>
#include <QStringList>

// Statements that fill a fresh data database as another program would: containers 1 to the
// count of generator 1, each with 3 waste descriptions of 5 nuclides and 5 container nuclides.
inline QStringList GeneratedContainersSql(qint64 count)
{
    const auto rowsUpTo = [](qint64 rows) {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(rows);
    };
    const auto nuclidesOf = [&rowsUpTo](const QString& table, const QString& ownerColumn, qint64 owners) {
        return QStringLiteral("INSERT INTO %1 (%2, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit, LowerLimitOfDetection, "
                              "Concentration_pCiGm) ")
                   .arg(table, ownerColumn)
            + rowsUpTo(5 * owners)
            + QStringLiteral("SELECT (i + 4) / 5, CASE (i - 1) % 5 WHEN 0 THEN 'Co-60' WHEN 1 THEN 'Cs-137' WHEN 2 THEN 'Fe-55' "
                             "WHEN 3 THEN 'Ni-63' ELSE 'Sr-90' END, 0.001 * ((i - 1) % 5 + 1), 0, '1.00000E-03', 'gms', 0, "
                             "'2.50000E+01' FROM n");
    };
    return {QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName) VALUES (1, 'G-1', 'Generated Power')"),
            QStringLiteral("INSERT INTO tblWastePackages (PackageKey, GenKey, PackageNumber, PackageWeight, PackageVolume, PhysicalForm, "
                           "AsOfDate, PercentOrActual, UnitOfMeasureType) ")
                + rowsUpTo(count)
                + QStringLiteral("SELECT i, 1, printf('C-%06d', i), 800.0 + i, 7.5, 'Solid', '2026-01-01 00:00:00', 'A', 'US' FROM n"),
            QStringLiteral("INSERT INTO tblPackageWasteDescriptions (WasteDescKey, PackageKey, GenKey, WasteDesc1Code, ChemicalForm, "
                           "WasteWeightLbs) ")
                + rowsUpTo(3 * count) + QStringLiteral("SELECT i, (i + 2) / 3, 1, 1, 'Oxide', 100.0 * ((i - 1) % 3 + 1) FROM n"),
            nuclidesOf(QStringLiteral("tblWasteDescriptionNuclides"), QStringLiteral("WasteDescKey"), 3 * count),
            nuclidesOf(QStringLiteral("tblPackageNuclides"), QStringLiteral("PackageKey"), count)};
}

// SQLite's statistics of the file (ANALYZE), each count of each row of sqlite_stat1 (a table's
// rows, then the rows that each prefix of an index's columns matches) then given as this one:
// "1" says every table holds one row and every index is unique, "0" that every table is empty,
// "1000000000" that every index matches every one of a billion rows.
inline QStringList StatisticsClaimingSql(const QString& count)
{
    return {QStringLiteral("ANALYZE"),
            QStringLiteral("UPDATE sqlite_stat1 SET stat = '%1' || replace(printf('%.*c', length(stat) - length(replace(stat, ' ', '')), "
                           "' '), ' ', ' %1')")
                .arg(count)};
}
