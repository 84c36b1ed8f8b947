// Generator and container numbers longer than their columns, cut where the records, the
// manifest's container list and the inventory list show them: each cut falls before a whole
// character and a whole cluster, however the stored text runs on.
#include "manifests/ManifestTestData.h"

#include "containers/clsWastePackage.h"
#include "inventory/InventoryList.h"
#include "manifests/clsManifest.h"
#include "manifests/clsManifestPackages.h"

#include "support/CutTexts.h"
#include "support/QStringPrinter.h"

using namespace ManifestTest;

namespace {

using CutNumbersTest = ManifestFixture;

TEST_F(CutNumbersTest, NumbersLongerThanTheirColumnsAreCutBeforeAWholeCharacter)
{
    const QList<CutTexts::Case> generatorNumbers = CutTexts::cutAt(20);   // the column's width
    const QList<CutTexts::Case> containerNumbers = CutTexts::cutAt(25);
    for (qsizetype c = 0; c < generatorNumbers.size(); ++c) {
        SCOPED_TRACE(generatorNumbers[c].what);
        const CutTexts::Case& generatorNumber = generatorNumbers[c];
        const CutTexts::Case& containerNumber = containerNumbers[c];
        const Value manifest = addManifest(QStringLiteral("M-%1").arg(c));
        const Value genKey = ContainerTest::addGenerator(generatorNumber.stored, "Plant");
        const Value packageKey =
            ContainerTest::addContainer(genKey, containerNumber.stored, {"ManifestKey"}, {manifest});

        clsWastePackage container;
        container.Load(qint32(packageKey.longValue()), false);
        clsManifestPackages listed;
        listed.Load(qint32(manifest.longValue()));
        ASSERT_EQ(listed.Count(), 1);
        for (const clsWastePackage* shown : {&container, &*listed.begin()}) {
            EXPECT_EQ(CStr(shown->GenNumber()), generatorNumber.shown);
            EXPECT_EQ(CStr(shown->PackageNumber()), containerNumber.shown);
        }

        clsManifest record;
        record.setGenNumber(generatorNumber.stored);
        EXPECT_EQ(CStr(record.GenNumber()), generatorNumber.shown) << "kept whole when stored";
    }

    // The inventory's line: the container number cut to 26, the manifest number to 20.
    const QList<CutTexts::Case> inventoryNumbers = CutTexts::cutAt(26);
    for (qsizetype c = 0; c < inventoryNumbers.size(); ++c) {
        SCOPED_TRACE(inventoryNumbers[c].what);
        const QString line = InventoryPackageLine(inventoryNumbers[c].stored, generatorNumbers[c].stored, "01/02/2026", false);
        EXPECT_FALSE(CutTexts::holdsHalfACharacter(line)) << line.toStdString();
        EXPECT_EQ(line, QStringLiteral("   ") + inventoryNumbers[c].shown.leftJustified(26) +
                            generatorNumbers[c].shown.leftJustified(20) + QStringLiteral(" 01/02/2026"));
    }
}

} // namespace
