#include "containers/ContainerTestData.h"
#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/ExchangeTestData.h"
#include "exchange/cImports.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QMap>

using namespace ContainerTest;

namespace {

// Two installations that ship manifests to each other through the program's own export and
// import. Each container carries where it was first entered in its serial number, which travels
// with it, so that a container held twice under two numbers shows.
class ManifestsBetweenSitesTest : public ::testing::Test
{
protected:
    SharedConnectionFixture folder;
    const QString siteA = NewDataDatabase(folder, QStringLiteral("siteA.mdb"));
    const QString siteB = NewDataDatabase(folder, QStringLiteral("siteB.mdb"));
    int files = 0;

    static void openSite(const QString& site)
    {
        objOptions->setVsMDB(site);
        ASSERT_TRUE(OpenDatabaseConnection());
    }

    static Value generator()
    {
        const RowArray found = QueryRows("SELECT GenKey FROM tblGenerators WHERE GenNumber = 'G1'");
        return found.rowCount() > 0 ? found.at(0, 0) : addGenerator("G1", "Generator One");
    }

    // A container of one waste description and one nuclide of the activity, on the manifest.
    static Value addEntered(const QString& number, const QString& origin, const Value& manifest, double activity = 0.001)
    {
        const Value genKey = generator();
        const Value container = addContainer(genKey, number, {"ManifestKey", "PackageSerialNumber", "TotalActivity", "Overpack"},
                                             {manifest, origin, activity, false});
        addWasteDescription(container, genKey, Value::null());
        addPackageNuclide(container, "Co-60", activity);
        return container;
    }

    static void addShipment(const QString& number, const QString& origin, int containers)
    {
        RunInTransaction([&] {
            const Value manifest = addManifest(number, {"ManifestType"}, {"NRC"});
            for (int n = 1; n <= containers; ++n)
                addEntered(QString::number(n), QStringLiteral("%1 %2").arg(origin).arg(n), manifest);
        });
    }

    // Exports every manifest of the open site; the archive's path.
    QString exportAllManifests()
    {
        QList<qint64> keys;
        const RowArray manifests = QueryRows("SELECT ManifestKey FROM tblManifests ORDER BY ManifestKey");
        for (int row = 0; row < manifests.rowCount(); ++row)
            keys << manifests.at(0, row).longValue();
        return ExchangeTest::ExportArchive(keys, true, folder.filePath(QStringLiteral("shipment%1.zip").arg(++files)));
    }

    // Imports every manifest of the archive, those marked "Duplicate" too, as a user who ticks
    // every row; the closing message.
    static QString importEveryManifest(const QString& archive)
    {
        cImports imports;
        imports.ReadFile(archive);
        for (int n = 1; n <= imports.ManifestCount(); ++n)
            imports.ImportManifest(n);
        imports.Run(false);
        return imports.Summary().Message(10);
    }

    // The containers of the inventory (neither superseded by a decayed copy nor bulked), each
    // "<origin> on <manifest>", with how many the site holds of each.
    static QMap<QString, int> inventory()
    {
        QMap<QString, int> held;
        const RowArray rows = QueryRows("SELECT p.PackageSerialNumber, COALESCE(m.ManifestNumber, '(none)') FROM tblWastePackages p"
                                        " LEFT JOIN tblManifests m ON m.ManifestKey = p.ManifestKey"
                                        " WHERE p.DecayedPackage IS NULL AND p.BulkedIntoPackageKey IS NULL");
        for (int row = 0; row < rows.rowCount(); ++row)
            ++held[CStr(rows.at(0, row)) + QStringLiteral(" on ") + CStr(rows.at(1, row))];
        return held;
    }

    // The activity of the inventory's containers, by their nuclides and by their totals, in µCi.
    static std::pair<qint64, qint64> inventoryActivity()
    {
        const RowArray rows = QueryRows("SELECT (SELECT round(sum(n.ActivityCi) * 1e6) FROM tblPackageNuclides n JOIN tblWastePackages p"
                                        "         ON p.PackageKey = n.PackageKey WHERE p.DecayedPackage IS NULL),"
                                        " (SELECT round(sum(TotalActivity) * 1e6) FROM tblWastePackages WHERE DecayedPackage IS NULL)");
        return {qRound64(rows.at(0, 0).toDouble()), qRound64(rows.at(1, 0).toDouble())};
    }

    // What a site should hold: each origin on its manifest, once.
    static QMap<QString, int> once(const QList<std::tuple<QString, int, QString>>& shipments)
    {
        QMap<QString, int> held;
        for (const auto& [origin, containers, manifest] : shipments)
            for (int n = 1; n <= containers; ++n)
                held[QStringLiteral("%1 %2 on %3").arg(origin).arg(n).arg(manifest)] = 1;
        return held;
    }
};

} // namespace

// Site A ships A-1 (containers 1 to 40) to site B, which holds B-1 (containers 1 to 20 of the same
// generator) and so stores A's 1 to 20 as "1-A-1" and so on. The sites then send each other all
// their manifests, three times each way, each file imported twice. A manifest that comes back
// takes the place of its own containers under whatever number the other site gave them: every
// container is held once, on its manifest, and the activity is what was entered.
TEST_F(ManifestsBetweenSitesTest, ManifestsSentBackAndForthHoldEachContainerOnce)
{
    openSite(siteA);
    addShipment("A-1", "A", 40);
    const QString first = exportAllManifests();
    openSite(siteB);
    addShipment("B-1", "B", 20);

    const QMap<QString, int> both = once({{"A", 40, "A-1"}, {"B", 20, "B-1"}});
    QString archive = first;
    for (int exchange = 1; exchange <= 7; ++exchange) {
        const QString& site = exchange % 2 == 1 ? siteB : siteA;
        for (const char* time : {"first", "again"}) {
            SCOPED_TRACE(QStringLiteral("exchange %1 into site %2, %3").arg(exchange).arg(site == siteA ? 'A' : 'B').arg(time).toStdString());
            importEveryManifest(archive);
            EXPECT_EQ(inventory(), both);
            EXPECT_EQ(inventoryActivity(), std::make_pair(qint64(60'000), qint64(60'000)));
            EXPECT_EQ(count("SELECT count(*) FROM tblManifests"), 2);
        }
        archive = exportAllManifests();
        openSite(site == siteA ? siteB : siteA);
    }
    openSite(siteA);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber LIKE '%-%'"), 20)
        << "A keeps its own numbers; only B's containers that share them are renamed";
}

// Site B ships MB-100: eight decayed copies (whose originals it keeps) and one container of its
// own. Site A, which holds containers of those numbers, stores the copies as "C-101-MB-100" and
// so on, takes one container off the manifest, changes the emergency phone and ships MB-100 back.
// B then holds each container once: seven copies and its own back on MB-100, the copy taken off
// in the inventory on no manifest, and the manifest's new phone.
TEST_F(ManifestsBetweenSitesTest, AManifestSentBackWithAContainerTakenOffHoldsEachContainerOnce)
{
    openSite(siteA);
    RunInTransaction([] {
        for (int n = 101; n <= 402; ++n)
            addEntered(QStringLiteral("C-%1").arg(n), QStringLiteral("A C-%1").arg(n), Value::null());
    });
    openSite(siteB);
    const Value mb100 = addManifest("MB-100", {"ManifestType", "GenEmergencyContactPhone"}, {"NRC", "800-555-0100"});
    RunInTransaction([&mb100] {
        for (int n = 101; n <= 108; ++n) {
            const QString number = QStringLiteral("C-%1").arg(n);
            const Value original = addEntered(number, "B original " + number, Value::null(), 1.0);
            const Value copy = addEntered(number, "B copy " + number, mb100, 0.5);
            ExecuteSql("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?", {copy, original});
            ExecuteSql("UPDATE tblWastePackages SET OriginalPackage = ? WHERE PackageKey = ?", {original, copy});
        }
        addEntered("X-1", "B own X-1", mb100, 0.5);
    });
    const auto heldAtB = [](const QString& copy108On) {
        QMap<QString, int> held;
        for (int n = 101; n <= 107; ++n)
            held[QStringLiteral("B copy C-%1 on MB-100").arg(n)] = 1;
        held["B copy C-108 on " + copy108On] = 1;
        held["B own X-1 on MB-100"] = 1;
        return held;
    };
    ASSERT_EQ(inventory(), heldAtB("MB-100"));
    const QString shipped = exportAllManifests();

    openSite(siteA);
    EXPECT_EQ(importEveryManifest(shipped).count(QStringLiteral("-MB-100")), 8) << "the copies are stored under new numbers";
    ExecuteSql("UPDATE tblWastePackages SET ManifestKey = NULL WHERE PackageNumber = 'C-108-MB-100'");
    ExecuteSql("UPDATE tblManifests SET GenEmergencyContactPhone = '800-555-0199'");
    const QString sentBack = exportAllManifests();

    openSite(siteB);
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again ? "again" : "first");
        const QString message = importEveryManifest(sentBack);
        EXPECT_TRUE(message.contains("Containers added: 0\n")) << message.toStdString();
        EXPECT_TRUE(message.contains("put in place of stored containers of the same generator and number: 8\n")) << message.toStdString();
        EXPECT_TRUE(message.contains("C-101-MB-100 -> C-101, in place of the stored container of that number")) << message.toStdString();
        EXPECT_EQ(message.endsWith("left in the inventory, on no manifest: 1\nC-108"), !again) << message.toStdString();
        EXPECT_EQ(inventory(), heldAtB("(none)"));
        EXPECT_EQ(inventoryActivity(), std::make_pair(qint64(4'500'000), qint64(4'500'000)));
        EXPECT_EQ(CStr(QueryRows("SELECT GenEmergencyContactPhone FROM tblManifests").at(0, 0)), "800-555-0199");
        EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber LIKE '%MB-100%'"), 0);
    }
}
