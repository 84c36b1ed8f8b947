#pragma once

#include "core/Database.h"
#include "support/DescribedInventory.h"

#include <QList>
#include <QString>

#include <algorithm>

// Containers as a site enters them before their contents are known, written into the open
// shared database: their number, location, weights, radiation levels, labels, dates, model,
// reason held and serial number, no waste description and no nuclide, over the generators.
inline void FillBareContainers(int containers, int generators)
{
    const QString& sequence = InventorySequence();
    RunInTransaction([&] {
        InsertGenerators(generators);
        ExecuteSql(sequence.arg(containers)
                   + QStringLiteral("INSERT INTO tblWastePackages (GenKey, PackageNumber, Location, PackageWeight, PackageVolume,"
                                    " RadLevelAtSurface, RadLevelAtOneMeter, SurfaceContamination, Labels, AsOfDate,"
                                    " PackageReceived, PackageLastUpdated, UnitOfMeasureType, PhysicalForm, Overpack, HICInfo,"
                                    " ReasonForBeingHeld, PackageSerialNumber)"
                                    " SELECT 1 + i % %1, 'SITE-2026-' || i, 'Pad 4 row ' || (i % 40), 812.25, 7.5, '0.4', '0.1',"
                                    " 'N/A', 'Yellow II', '2026-01-01', '2025-12-15', '2026-01-02 08:30:00', 'US', 'Solid', 0,"
                                    " 'HIC-14', 'Awaiting sampling', 'SN-' || (100000 + i) FROM seq")
                         .arg(generators));
    });
}

// More nuclides at the container level of every container of the open shared database, named
// N-1, N-2..., so that each container lists as many nuclide lines more on a manifest.
inline void AddContainerNuclides(int each)
{
    RunInTransaction([&] {
        ExecuteSql(InventorySequence().arg(each)
                   + QStringLiteral("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi, ActivatedMetal, Weight,"
                                    " WeightUnit, LowerLimitOfDetection, Concentration_pCiGm)"
                                    " SELECT PackageKey, 'N-' || i, x * 1e-8, 0, printf('%.5E', x * 1e-10), 'gms', 0, printf('%.4g', x * 1e-4)"
                                    " FROM (SELECT PackageKey, i, (PackageKey * 48271 + i * 69621) % 999983 AS x FROM tblWastePackages, seq)"));
    });
}

// The containers 1 to `containers` of the open shared database, keys in order, put on manifests
// of the largest shipment's size, 8,000, the first half of each under one DOT description; the
// keys of the manifests.
inline QList<qint64> PutContainersOnManifests(int containers)
{
    constexpr int kContainersPerManifest = 8000;
    QList<qint64> manifests;
    RunInTransaction([&] {
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = NULL, DOTKey = NULL"));
        ExecuteSql(QStringLiteral("DELETE FROM tblManifests"));
        for (int first = 1; first <= containers; first += kContainersPerManifest) {
            const Value manifest = ExecuteInsert(QStringLiteral("INSERT INTO tblManifests (ManifestNumber, ManifestType, ShippingDate)"
                                                                " VALUES (?, 'NRC', '2026-02-01')"),
                                                 {QStringLiteral("M-%1").arg(first)});
            const Value dot = ExecuteInsert(QStringLiteral("INSERT INTO tblDOTDescriptions (ManifestKey, DotDescription, SortOrder)"
                                                           " VALUES (?, 'UN2910, Radioactive material, excepted package', 1)"),
                                            {manifest});
            const int last = std::min(containers, first + kContainersPerManifest - 1);
            ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET ManifestKey = ?, DOTKey = CASE WHEN PackageKey < ? THEN ? END"
                                      " WHERE PackageKey BETWEEN ? AND ?"),
                       {manifest, first + kContainersPerManifest / 2, dot, first, last});
            manifests.append(manifest.longValue());
        }
    });
    return manifests;
}
