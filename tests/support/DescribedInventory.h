#pragma once

#include "core/Database.h"

#include <QString>
#include <QStringList>

#include <algorithm>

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


// Inventories as sites enter them, shaped after what packs furthest in an export.
struct InventoryShape {
    int containers = 0;
    int nuclides = 0;   // nuclides a container, at most 24
    // Alike: containers entered at nominal weight from a stream's scaling factors, alike but for
    // their number and date, with their nuclides at the container level. Otherwise weighed ones
    // (800 + i % 900 lb) whose activities step by 1 mCi, their nuclides on their waste description.
    bool alike = true;
    // Names as short as a site gives them: generator "Acme", containers T-00001, T-00002...
    bool shortNames = false;
    // Each container of number and generator alone, without waste description or nuclide, and of
    // its own generator, both numbered 1, 2...: the shortest records of a container and of a
    // generator, one of each a container.
    bool ownGenerators = false;
};

// Writes the containers DAW-1, DAW-2... (T-00001... under short names) of one generator, each with
// one waste description, or 1, 2... alone, each of its own generator, into the open shared database. Every figure is a decimal of few digits, so that it
// reads back from an export as the very number stored; each total is its nuclides' sum.
inline void FillShapedContainers(const InventoryShape& shape)
{
    static const QStringList names = {"H-3",    "C-14",   "Fe-55",  "Co-60",  "Ni-59",  "Ni-63",  "Sr-90",  "Nb-94",
                                      "Tc-99",  "I-129",  "Cs-137", "Pu-238", "Pu-239", "Pu-241", "Am-241", "Cm-242",
                                      "Cm-243", "Cm-244", "Mn-54",  "Co-58",  "Zn-65",  "Cs-134", "Ce-144", "Sb-125"};
    QStringList nuclides;
    for (int k = 0; k < std::min<int>(shape.nuclides, int(names.size())); ++k)
        nuclides << QStringLiteral("SELECT '%1' AS name, %2 AS k").arg(names.at(k)).arg(k);
    const QString weight = shape.alike ? QStringLiteral("1000") : QStringLiteral("800 + i % 900");
    const QString number = shape.ownGenerators ? QStringLiteral("CAST(i AS TEXT)")
                           : shape.shortNames  ? QStringLiteral("printf('T-%05d', i)")
                                               : QStringLiteral("'DAW-' || i");
    // Tenths of a mCi from a scaling factor for alike containers; whole mCi stepping with the
    // container otherwise.
    const QString activity = shape.alike ? QStringLiteral("(n.k * 37 % 97 + 1) / 10000.0")
                                         : QStringLiteral("((p.PackageKey * (n.k + 3)) % 40 + 1) / 1000.0");
    RunInTransaction([&] {
        InsertGenerators(shape.ownGenerators ? shape.containers : 1);
        if (shape.ownGenerators)
            ExecuteSql(QStringLiteral("UPDATE tblGenerators SET GenNumber = CAST(GenKey AS TEXT), GenName = NULL, GenCity = NULL"));
        else if (shape.shortNames)
            ExecuteSql(QStringLiteral("UPDATE tblGenerators SET GenName = 'Acme'"));
        ExecuteSql(InventorySequence().arg(shape.containers)
                   + QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, PackageWeight, PackageVolume, PhysicalForm,"
                                    " AsOfDate, UnitOfMeasureType, Overpack, ViewOnly, CreatedFromBulking, PercentOrActual)"
                                    " SELECT %3, %2, %1, 7.5, 'Solid', date('2025-01-01', '+' || (i % 365) || ' days'), 'US', 0,"
                                    " 0, 0, 'A'"
                                    " FROM seq")
                         .arg(weight, number, shape.ownGenerators ? QStringLiteral("i") : QStringLiteral("1")));
        if (!shape.ownGenerators)
            ExecuteSql(QStringLiteral("INSERT INTO tblPackageWasteDescriptions (PackageKey, GenKey, ChemicalForm, WasteWeightLbs,"
                                      " BarnwellCode2AG, BarnwellCode2AH, BarnwellCode2AI, BarnwellCode2AJ, BarnwellCode2AK,"
                                      " BarnwellCode2AL, WasteVolumeGtr85, SolidificationStabilizer)"
                                      " SELECT PackageKey, GenKey, 'Oxide', PackageWeight - 50, 0, 0, 0, 0, 0, 0, 0, 0 FROM tblWastePackages"));
        const QString owner = shape.alike ? QStringLiteral("tblPackageNuclides (PackageKey") : QStringLiteral("tblWasteDescriptionNuclides (WasteDescKey");
        const QString ownerKey = shape.alike ? QStringLiteral("p.PackageKey") : QStringLiteral("w.WasteDescKey");
        if (!nuclides.isEmpty())
            ExecuteSql(QStringLiteral("INSERT INTO %1, NuclideName, ActivityCi, ActivatedMetal, WeightUnit, LowerLimitOfDetection)"
                                      " SELECT %2, n.name, %3, 0, 'gms', 0 FROM tblWastePackages p"
                                      " JOIN tblPackageWasteDescriptions w ON w.PackageKey = p.PackageKey, (%4) n"
                                      " ORDER BY p.PackageKey, n.k")
                           .arg(owner, ownerKey, activity, nuclides.join(QStringLiteral(" UNION ALL "))));
        // The sum of whole tenths of a mCi, divided once: the decimal itself; 0 for none, as the
        // program's save stores the total of a container without nuclides.
        const QString tenths = QStringLiteral("SELECT COALESCE(SUM(CAST(round(ActivityCi * 10000) AS INTEGER)), 0) FROM %1").arg(shape.alike
            ? QStringLiteral("tblPackageNuclides x WHERE x.PackageKey = tblWastePackages.PackageKey")
            : QStringLiteral("tblWasteDescriptionNuclides x JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = x.WasteDescKey"
                             " WHERE w.PackageKey = tblWastePackages.PackageKey"));
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET TotalActivity = (%1) / 10000.0").arg(tenths));
    });
}
