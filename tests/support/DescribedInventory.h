#pragma once

#include "core/Database.h"

#include <QString>

// "WITH RECURSIVE seq(i)" over 1 to %1, to put before a statement that selects from seq.
inline const QString& InventorySequence()
{
    static const QString sequence = QStringLiteral("WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < %1) ");
    return sequence;
}

// The generators G-1, G-2..., named after their numbers, in the open shared database.
inline void InsertGenerators(int generators)
{
    ExecuteSql(InventorySequence().arg(generators)
               + QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName, GenCity) SELECT 'G-' || i, 'Generator ' || i,"
                                " 'Aiken' FROM seq"));
}

// A described inventory of containers C-1, C-2..., written into the open shared database: each
// with two waste descriptions, five nuclides at the container level and five at each waste
// description, spread over the generators. The measured figures vary from container to container
// and nuclide to nuclide as a site's do (weights, volumes, dates, activities, concentrations),
// drawn from a fixed sequence, so that an export packs as a described inventory's does rather
// than as one container repeated.
inline void FillDescribedContainers(int containers, int generators)
{
    const QString& sequence = InventorySequence();
    // %1 the owner's key column, %2 the owner table; x is a number of the owner and nuclide.
    const QString nuclides = QStringLiteral(
        " SELECT %1, n.name, x * 1e-8, n.i % 2, printf('%.5E', x * 1e-10), 'gms', 0, printf('%.4g', x * 1e-4)"
        " FROM (SELECT %1, n.name, n.i, (%1 * 48271 + n.i * 16807) % 999983 AS x FROM %2,"
        " (SELECT 'Co-60' AS name, 1 AS i UNION ALL SELECT 'Cs-137', 2 UNION ALL SELECT 'Fe-55', 3"
        " UNION ALL SELECT 'Ni-63', 4 UNION ALL SELECT 'Sr-90', 5) n) n");
    RunInTransaction([&] {
        InsertGenerators(generators);
        ExecuteSql(sequence.arg(containers)
                   + QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageWeight, PackageVolume,"
                                    " PhysicalForm, AsOfDate, UnitOfMeasureType, TotalActivity, Overpack)"
                                    " SELECT 1 + i % %1, 'C-' || i, 300 + (i * 7919 % 150000) / 100.0, 2 + (i * 104729 % 900) / 100.0,"
                                    " 'Solid', date('2024-01-01', '+' || (i * 37 % 730) || ' days'), 'US', (i * 65537 % 999983) * 1e-7, 0"
                                    " FROM seq")
                         .arg(generators));
        ExecuteSql(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey, ChemicalForm,"
                                  " WasteWeightLbs) SELECT PackageKey, GenKey, 'Oxide', (PackageKey * 7 % 5000) / 10.0 FROM tblWastePackages"
                                  " UNION ALL SELECT PackageKey, NULL, 'Resin', (PackageKey * 13 % 9000) / 10.0 FROM tblWastePackages"));
        const QString columns = QStringLiteral(" (%1, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
                                               " LowerLimitOfDetection, Concentration_pCiGm)");
        ExecuteSql(QStringLiteral("INSERT INTO tblPackageNuclides") + columns.arg(QStringLiteral("PackageKey"))
                   + nuclides.arg(QStringLiteral("PackageKey"), QStringLiteral("tblWastePackages")));
        ExecuteSql(QStringLiteral("INSERT INTO tblWasteDescriptionNuclides") + columns.arg(QStringLiteral("WasteDescKey"))
                   + nuclides.arg(QStringLiteral("WasteDescKey"), QStringLiteral("tblPackageWasteDescriptions")));
    });
}

