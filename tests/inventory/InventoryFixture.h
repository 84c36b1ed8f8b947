#pragma once

#include "containers/ContainerTestData.h"
#include "core/Database.h"

#include "support/DataDbFixture.h"

#include <QDateTime>

// One inventory of every kind of row the views tell apart: a generator without a name, a
// container without a generator, location, class or hold reason, a decayed copy and its
// source, a container on a view-only manifest, a view-only and a bulked container (neither
// listed) and a container number of 30 characters.
struct InventoryFixture
{
    InventoryFixture()
    {
        using namespace ContainerTest;
        g1 = addGenerator("G1", Value::null());
        g2 = addGenerator("G2", "Beta Power");
        m1 = addManifest("M-1");
        const Value m2 = addManifest("M-2", {"ViewOnly"}, {true});
        const QStringList columns{"Location", "FormClass", "ReasonForBeingHeld", "ManifestKey", "PackageLastUpdated"};
        a = addContainer(g2, "A-100", columns, {"Pad 1", "AU", "Awaiting", m1, QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12))});
        b = addContainer(g1, "B-200");
        copy = addContainer(g1, "S-300", {"Location", "FormClass"}, {"Pad 2", "B"});
        source = addContainer(g1, "S-300", {"Location", "DecayedPackage"}, {"Pad 2", copy});
        ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET OriginalPackage = ? WHERE PackageKey = ?"), {source, copy});
        onViewOnlyManifest = addContainer(g2, "V-400", {"Location", "ManifestKey"}, {"Yard", m2});
        longNumber = addContainer(Value::null(), "123456789012345678901234567890", {"Location", "ManifestKey"}, {"Pad 1", m1});
        addContainer(g2, "X-900", {"ViewOnly"}, {true});
        addContainer(g2, "X-901", {"BulkedIntoPackageKey"}, {a});
        insert(QStringLiteral("tblPackageNotes"), {"PackageKey", "Note"}, {a, "Rusty drum, inspect"});
    }

    SharedConnectionFixture database;
    Value g1, g2, m1, a, b, copy, source, onViewOnlyManifest, longNumber;
};
