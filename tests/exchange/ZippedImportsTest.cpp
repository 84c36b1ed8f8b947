// A zipped exchange or decay file is held to its archive's own bytes: its entry may expand no
// further than the program's own exports do, so a small archive cannot state the work of a huge
// text. The program's own exports of a described inventory still read and import whole.
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "core/Progress.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeInventoryReader.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "inventory/DecayImport.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"
#include "support/CraftedZip.h"
#include "support/DataDbFixture.h"
#include "support/DescribedInventory.h"
#include "support/ExpandingTexts.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// The expanded size over the packed size of the archive's one entry, as its directory states them.
double statedExpansion(const QString& archive)
{
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    return double(unzip.FileSize(1)) / double(unzip.FilePackedSize(1));
}

class ZippedImportsTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;

    QString writeArchive(const QString& name, const QByteArray& text) const
    {
        CraftedZip::Entry entry{name.toLatin1(), text};
        entry.deflated = true;   // at deflate's best
        return database.writeFile(name + QStringLiteral(".zip"), CraftedZip::archive({entry}));
    }
};

// The archives of the fault, each at a size and twice it: a container with K nuclide records of
// exactly 40 bytes, the charge of one (K of 250,000 and 500,000, a quarter of the sizes first
// met; their ratio is the same); 100,000 and 200,000 containers padded to exactly 150 bytes, the
// charge of one; decay lines of exactly 22 bytes, the shortest the decay export writes (875,000 and
// 1,750,000 lines, an eighth of the sizes first met). Each expands further than any export and is
// refused before it is extracted, naming the ceiling; the database is left as it was.
TEST_F(ZippedImportsTest, ArchivesExpandingFurtherThanAnyExportAreRefusedBeforeTheyAreExtracted)
{
    struct Case {
        const char* name;
        QByteArray text;
        bool decay;
    };
    const QList<Case> cases = {
        {"250,000 nuclide records", ExpandingTexts::nuclideRecords(250000), false},
        {"500,000 nuclide records", ExpandingTexts::nuclideRecords(500000), false},
        {"100,000 containers", ExpandingTexts::paddedContainers(100000), false},
        {"200,000 containers", ExpandingTexts::paddedContainers(200000), false},
        {"875,000 decay lines", ExpandingTexts::decayLines(875000), true},
        {"1,750,000 decay lines", ExpandingTexts::decayLines(1750000), true},
    };
    EXPECT_EQ(ExpandingTexts::nuclideRecords(2).size() - ExpandingTexts::nuclideRecords(1).size(), 40);
    EXPECT_EQ(ExpandingTexts::paddedContainers(2).size() - ExpandingTexts::paddedContainers(1).size(), 150);
    EXPECT_EQ(ExpandingTexts::decayLines(2).size() - ExpandingTexts::decayLines(1).size(), 22);
    const QByteArray before = ReadFileBytes(database.dataDbPath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = writeArchive(c.decay ? QStringLiteral("decay.vsd") : QStringLiteral("export.int"), c.text);
        EXPECT_GT(statedExpansion(archive), double(ExchangeFileReader::kMostExpansion));
        try {
            if (c.decay) {
                ReadInventoryExchangeFile(archive);
            } else {
                cImports imports;
                imports.ReadFile(archive);
            }
            ADD_FAILURE() << "read";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(
                QStringLiteral("no entry may expand to more than 32 times the bytes it is packed in, or 2097152 bytes for a small one")))
                << error.description().toStdString();
        }
    }
    EXPECT_EQ(ReadFileBytes(database.dataDbPath()), before);
}

// The program's own exports of a described inventory, zipped as it zips them, past the floor so
// that their ratio is what lets them through: the containers, imported whole into another
// database, and the decay export, zipped by the program's own writer, imported whole. The
// benchmark (bench_zip_expansion) reads them back at the program's largest scale.
TEST_F(ZippedImportsTest, TheProgramsOwnExportsOfADescribedInventoryImportWhole)
{
    constexpr int kContainers = 5000;
    FillDescribedContainers(kContainers, 50);
    const RowArray keys = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"));
    const QString containersArchive = database.filePath(QStringLiteral("containers.zip"));
    cExports containers;
    const QString decayText = database.filePath(QStringLiteral("decay.vsd"));
    cExports decay;
    for (int row = 0; row < keys.rowCount(); ++row) {
        containers.AddPackage(keys.at(0, row).longValue());
        decay.AddForDecay(keys.at(0, row).longValue());
    }
    containers.setFileName(containersArchive);
    containers.Run();
    decay.setDecayToDate(QDateTime(QDate(2027, 6, 30), QTime()));
    decay.setFileName(decayText);
    decay.Run();
    const QString decayArchive = database.filePath(QStringLiteral("decay.zip"));
    cZip zip;
    zip.setZipFile(decayArchive);
    zip.AddFileSpec(decayText);
    zip.Zip();
    for (const QString& archive : {containersArchive, decayArchive}) {
        cUnzip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        EXPECT_GT(unzip.FileSize(1), ExchangeFileReader::kExpansionFloorBytes) << archive.toStdString();
    }

    SilentCancellableProgress progress;
    EXPECT_TRUE(ImportDecayFileLines(ReadInventoryExchangeFile(decayArchive), progress));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE OriginalPackage IS NOT NULL")).at(0, 0),
              Value(qint64(kContainers)));

    OpenFreshDataDatabase(database, QStringLiteral("target.mdb"));
    cImports imports;
    imports.ReadFile(containersArchive);
    ASSERT_EQ(imports.PackageCount(), kContainers);
    for (int n = 1; n <= imports.PackageCount(); ++n)
        imports.ImportPackage(n, CStr(NzValue(imports.Package(n)->PackageNumber(), QString())));
    imports.Run(true);
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages")).at(0, 0), Value(qint64(kContainers)));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblWasteDescriptionNuclides")).at(0, 0), Value(qint64(10 * kContainers)));
}

} // namespace
