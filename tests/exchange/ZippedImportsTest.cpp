// A zipped exchange or decay file is read as the plain file of its text is: however far its
// entry expands, short of deflate's own limit. The program's own exports of every shape of
// inventory read back and import whole.
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "core/Progress.h"
#include "exchange/ExchangeFileReader.h"
#include "exchange/ExchangeInventoryReader.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "inventory/DecayImport.h"
#include "manifests/clsGenericManifest.h"
#include "manifests/clsManifest.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"
#include "support/ChildProcess.h"
#include "support/CraftedZip.h"
#include "support/DataDbFixture.h"
#include "support/DescribedInventory.h"
#include "support/ExpandingTexts.h"
#include "support/WorkFiles.h"

#include <QDir>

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

    // The target's rows, row for row the source's; then both databases go.
    void expectTheSourcesRows(const QStringList& target, const QStringList& source) const
    {
        ASSERT_EQ(target.size(), source.size());
        for (qsizetype row = 0; row < source.size(); ++row)
            ASSERT_EQ(target.at(row).toStdString(), source.at(row).toStdString()) << "row " << row;
        QFile::remove(database.filePath(QStringLiteral("source.mdb")));
        QFile::remove(database.filePath(QStringLiteral("target.mdb")));
    }
};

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

// What an entry holds is charged as the plain file of its text is: the texts that ask more work
// than their size pays for (a container of nuclide records of 40 bytes), and those that do not
// (containers padded to their charge, decay lines of the shortest the decay export writes), give
// the same answer zipped as plain, though they pack 50 to 400 times.
TEST_F(ZippedImportsTest, AnEntryIsReadAsThePlainFileOfItsText)
{
    struct Case {
        const char* name;
        QByteArray text;
        bool decay;
    };
    const QList<Case> cases = {
        {"250,000 nuclide records", ExpandingTexts::nuclideRecords(250000), false},
        {"100,000 containers", ExpandingTexts::paddedContainers(100000), false},
        {"875,000 decay lines", ExpandingTexts::decayLines(875000), true},
    };
    const auto answer = [](const QString& path, bool decay) {
        try {
            if (decay)
                return QStringLiteral("lines %1").arg(ReadInventoryExchangeFile(path).lineCount);
            cImports imports;
            imports.ReadFile(path);
            return QStringLiteral("containers %1").arg(imports.PackageCount());
        } catch (const VsError& error) {
            // The message names the file; the entry is named in the archive.
            return QStringLiteral("refused: ") + error.description().section(path, -1);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = c.decay ? QStringLiteral("decay.vsd") : QStringLiteral("export.int");
        const QString archive = writeArchive(name, c.text);
        EXPECT_GT(statedExpansion(archive), 50.0);
        const QString plain = database.writeFile(name, c.text);
        EXPECT_EQ(answer(archive, c.decay), answer(plain, c.decay));
    }
}

// A plain exchange or decay file, copied into a work folder where the temporary folder has too
// little room (a small tmpfs, the test's own, in a child of its own mount namespace), is refused
// naming the file, the work folder where it lies, and the system's cause; never a path through
// the folder that the program holds.
TEST_F(ZippedImportsTest, AFileWithoutRoomInTheTemporaryFolderNamesItAndTheCause)
{
    const QString temporary = database.filePath(QStringLiteral("temporary"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    const QString containers = database.writeFile(QStringLiteral("export.int"), ExpandingTexts::paddedContainers(2000));
    const QString decay = database.writeFile(QStringLiteral("decay.vsd"), ExpandingTexts::decayLines(20000));
    const QString outcome = ChildProcess::RunWithOwnMounts([&] {
        if (!ChildProcess::MountTmpfs(temporary, "size=64k"))
            return QStringLiteral("skip: nothing mounted");
        const ScopedTemporaryFolder scoped(temporary);
        QStringList messages;
        for (const QString& path : {containers, decay})
            try {
                if (path == decay)
                    ReadInventoryExchangeFile(path);
                else
                    cImports().ReadFile(path);
                messages << QStringLiteral("read");
            } catch (const VsError& error) {
                messages << error.description();
            }
        return messages.join(QLatin1Char('\n'));
    });
    if (outcome.startsWith(QStringLiteral("skip: ")))
        GTEST_SKIP() << outcome.toStdString();
    const QStringList messages = outcome.split(QLatin1Char('\n'));
    ASSERT_EQ(messages.size(), 2) << outcome.toStdString();
    for (int i = 0; i < 2; ++i) {
        const QString& message = messages[i];
        EXPECT_TRUE(message.contains(i == 0 ? containers : decay)) << message.toStdString();
        EXPECT_TRUE(message.contains(temporary + QStringLiteral("/vessimar-import-"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("/proc/self/fd"))) << message.toStdString();
    }
}

// An entry stated to expand past deflate's own limit was made by no writer: refused before
// anything is extracted, naming the limit, and the database is left as it was.
TEST_F(ZippedImportsTest, AnEntryStatedPastDeflatesLimitIsRefusedUnextracted)
{
    CraftedZip::Entry entry{"export.int", ExpandingTexts::paddedContainers(10)};
    entry.deflated = true;
    cUnzip unzip;
    unzip.setZipFile(database.writeFile(QStringLiteral("probe.zip"), CraftedZip::archive({entry})));
    unzip.Directory();
    entry.statedSize = quint64(std::max(ExchangeFileReader::kExpansionFloorBytes, unzip.FilePackedSize(1) * ExchangeFileReader::kMostExpansion) + 1);
    const QString archive = database.writeFile(QStringLiteral("stated.zip"), CraftedZip::archive({entry}));
    const QByteArray before = ReadFileBytes(database.dataDbPath());
    try {
        cImports imports;
        imports.ReadFile(archive);
        ADD_FAILURE() << "read";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("no entry may expand to more than 1032 times"))) << error.description().toStdString();
    }
    EXPECT_EQ(ReadFileBytes(database.dataDbPath()), before);
}

// The rows of the tables an import writes, each value's storage class and bytes, without the time
// of each save; an empty target gives its containers and waste descriptions the source's keys.
// The export writes a container's nuclides by name: they are compared in that order, under
// their owner, without the keys the target gives them anew.
QStringList importedRows()
{
    QStringList rows;
    for (const char* table : {"tblGenerators", "tblWastePackages", "tblPackageWasteDescriptions"})
        rows << QString::fromLatin1(table) << StoredBytes(QString::fromLatin1(table), {QStringLiteral("PackageLastUpdated")});
    for (const char* table : {"tblPackageNuclides", "tblWasteDescriptionNuclides"}) {
        QStringList nuclides = StoredBytes(QString::fromLatin1(table), {QStringLiteral("PackageNuclideKey"), QStringLiteral("WasteDescNuclideKey")});
        nuclides.sort();
        rows << QString::fromLatin1(table) << nuclides;
    }
    return rows;
}

// The activities summed as the inventory reports them.
QStringList activitySums()
{
    const RowArray sums = QueryRows(QStringLiteral("SELECT (SELECT printf('%.15g', TOTAL(TotalActivity)) FROM tblWastePackages),"
                                                   " (SELECT printf('%.15g', TOTAL(ActivityCi)) FROM tblPackageNuclides),"
                                                   " (SELECT printf('%.15g', TOTAL(ActivityCi)) FROM tblWasteDescriptionNuclides)"));
    return {CStr(sums.at(0, 0)), CStr(sums.at(1, 0)), CStr(sums.at(2, 0))};
}

// Each shape of inventory that packs far, exported by the program itself (zipped as it zips),
// and imported into an empty database: every container, waste description and nuclide row, and
// the activity sums, as the source holds them. The benchmark reads back 100,000 containers of
// 24 nuclides (BM_ImportContainerExport/nuclides_24).
TEST_F(ZippedImportsTest, TheProgramsOwnExportsOfEveryShapeImportWhole)
{
    struct Case {
        const char* name;
        InventoryShape shape;
    };
    const QList<Case> cases = {
        {"10,000 alike, 5 nuclides", {10000, 5, true}},
        {"10,000 alike, 24 nuclides", {10000, 24, true}},
        {"8,000 weighed, 5 nuclides", {8000, 5, false}},
        {"1,000 alike, 24 nuclides", {1000, 24, true}},
        // The shortest records an inventory gives, under the shortest names: tritium-only waste.
        {"20,000 alike, 1 nuclide, short names", {20000, 1, true, true}},
        {"20,000 alike, no nuclide, short names", {20000, 0, true, true}},
        {"20,000 of number and generator alone, each of its own generator", {20000, 0, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFreshDataDatabase(database, QStringLiteral("source.mdb"));
        FillShapedContainers(c.shape);
        const QStringList source = importedRows();
        const QStringList sums = activitySums();
        const RowArray keys = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"));
        const QString archive = database.filePath(QStringLiteral("containers.zip"));
        QFile::remove(archive);
        cExports exports;
        for (int row = 0; row < keys.rowCount(); ++row)
            exports.AddPackage(keys.at(0, row).longValue());
        exports.setFileName(archive);
        exports.Run();
        // Alike containers pack past 32 times, but for their own generators.
        if (c.shape.alike && !c.shape.ownGenerators)
            EXPECT_GT(statedExpansion(archive), 32.0);

        OpenFreshDataDatabase(database, QStringLiteral("target.mdb"));
        cImports imports;
        imports.ReadFile(archive);
        ASSERT_EQ(imports.PackageCount(), c.shape.containers);
        for (int n = 1; n <= imports.PackageCount(); ++n)
            imports.ImportPackage(n, CStr(NzValue(imports.Package(n)->PackageNumber(), QString())));
        imports.Run(true);
        EXPECT_EQ(activitySums(), sums);
        ASSERT_NO_FATAL_FAILURE(expectTheSourcesRows(importedRows(), source));
    }
}

// Manifests as the program saves them, whose records are the shortest its writer writes: DOT
// descriptions with every field blank but the order the program gives each, Form 542 lines of a
// generator numbered "1" and nothing else, manifest references left blank or, where asked, of
// manifest number "1" alone, and, where asked, each manifest of a generic type of its own named by
// its number alone. Bare records hold nothing at
// all: DOT descriptions without an order (as one imported from a file that left it blank is
// saved) and Form 542 lines without a generator (as one whose generator row went missing is
// exported), written as records whose every field is empty.
struct ManifestShape {
    int manifests = 1;
    int dotDescriptions = 0;   // each manifest's
    int lines = 0;             // Form 542 lines of each manifest
    int references = 0;        // of each line
    bool genericTypes = false;
    bool bare = false;
    bool numberedReferences = false;
};

void FillShortestManifests(const ManifestShape& shape)
{
    // The export writes the generators its lines name.
    const Value genKey = shape.lines > 0 && !shape.bare ? ExecuteInsert(QStringLiteral("INSERT INTO tblGenerators (GenNumber) VALUES ('1')")) : Value::null();
    for (int m = 1; m <= shape.manifests; ++m) {
        clsManifest manifest;
        manifest.Let(QStringLiteral("ManifestNumber"), QString::number(m));
        manifest.setViewOnly(false);
        if (shape.genericTypes) {
            clsGenericManifest type;
            type.setManifestName(QString::number(m));
            type.Save();
            manifest.Let(QStringLiteral("ManifestType"), QString::number(m));
        }
        for (int d = 0; d < shape.dotDescriptions; ++d) {
            const auto description = manifest.DOT().Item(0, true);
            if (shape.bare)
                description->setSortOrder(Value::null());
        }
        for (int l = 0; l < shape.lines; ++l) {
            const auto line = manifest.Gen542().Item(0, true);
            line->setGenKey(genKey);
            for (int r = 0; r < shape.references; ++r) {
                const auto reference = line->Man542().Item(0, true);
                if (shape.numberedReferences)
                    reference->setManifestID(QStringLiteral("1"));
            }
        }
        manifest.Save(false);
    }
}

QStringList importedManifestRows()
{
    return StoredBytesOf({QStringLiteral("tblGenerators"), QStringLiteral("tblGenericManifests"), QStringLiteral("tblManifests"),
                          QStringLiteral("tblDOTDescriptions"), QStringLiteral("tbl542Generators"), QStringLiteral("tbl542Manifests")});
}

// The program's own export of manifests of the shortest records it writes, zipped as it zips,
// imported into an empty database: every manifest, generic type, DOT description, Form 542 line
// and reference row as the source holds it. Each shape is more records than a file of its size
// held when these records were charged more than the writer's bytes for them.
TEST_F(ZippedImportsTest, TheProgramsOwnManifestExportsOfTheShortestRecordsImportWhole)
{
    struct Case {
        const char* name;
        ManifestShape shape;
    };
    const QList<Case> cases = {
        {"12,000 blank DOT descriptions", {1, 12000}},
        {"24,000 Form 542 lines of a generator number alone", {1, 0, 24000}},
        {"120,000 blank manifest references of 12 lines", {1, 0, 12, 10000}},
        {"120,000 manifest references of 12 lines, each of manifest number \"1\" alone", {1, 0, 12, 10000, false, false, true}},
        {"200 manifests of their own generic types, each of 30 DOT descriptions and 60 lines of 2 references",
         {200, 30, 60, 2, true}},
        {"DOT descriptions without an order and Form 542 lines without a generator, every field empty",
         {3, 40, 40, 2, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFreshDataDatabase(database, QStringLiteral("source.mdb"));
        FillShortestManifests(c.shape);
        const QStringList source = importedManifestRows();
        const QString archive = database.filePath(QStringLiteral("manifests.zip"));
        QFile::remove(archive);
        cExports exports;
        const RowArray keys = QueryRows(QStringLiteral("SELECT ManifestKey FROM tblManifests ORDER BY ManifestKey"));
        for (int row = 0; row < keys.rowCount(); ++row)
            exports.AddManifest(keys.at(0, row).longValue());
        exports.setFileName(archive);
        exports.Run();

        OpenFreshDataDatabase(database, QStringLiteral("target.mdb"));
        cImports imports;
        try {
            imports.ReadFile(archive);
        } catch (const VsError& error) {
            ADD_FAILURE() << error.description().toStdString();
            continue;
        }
        ASSERT_EQ(imports.ManifestCount(), c.shape.manifests);
        for (int n = 1; n <= imports.ManifestCount(); ++n)
            imports.ImportManifest(n);
        imports.Run(true);
        ASSERT_NO_FATAL_FAILURE(expectTheSourcesRows(importedManifestRows(), source));
    }
}

// The fields of a line of a decay file.
QStringList decayFields(const QString& line)
{
    QStringList fields = line.split(QStringLiteral("\",\""));
    if (!fields.isEmpty()) {
        fields.first().remove(0, 1);
        fields.last().chop(1);
    }
    return fields;
}

// The decay road of alike containers: their decay file, decayed by halving each activity as the
// decay program would, zipped, and imported: each container gets a decayed copy whose nuclides
// are the file's, name for name and activity for activity.
TEST_F(ZippedImportsTest, ADecayFileOfAlikeContainersImportsWhole)
{
    constexpr int kContainers = 10000;
    FillShapedContainers({kContainers, 24, true});
    const RowArray keys = QueryRows(QStringLiteral("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"));
    cExports exports;
    for (int row = 0; row < keys.rowCount(); ++row)
        exports.AddForDecay(keys.at(0, row).longValue());
    exports.setDecayToDate(QDateTime(QDate(2027, 6, 30), QTime()));
    const QString exported = database.filePath(QStringLiteral("exported.vsd"));
    exports.setFileName(exported);
    exports.Run();

    QStringList decayed;
    QStringList expected;
    QString number;
    for (const QString& line : QString::fromLatin1(ReadFileBytes(exported)).split(QStringLiteral("\r\n"))) {
        QStringList fields = decayFields(line);
        if (fields.size() == 5)
            number = fields.at(3);
        if (fields.size() == 3) {
            fields[1] = QString::asprintf("%.5E", fields.at(1).toDouble() / 2);
            expected << number + u'|' + fields.at(0) + u'|' + fields.at(1);
            decayed << u'"' + fields.join(QStringLiteral("\",\"")) + u'"';
            continue;
        }
        decayed << line;
    }
    ASSERT_EQ(expected.size(), 24 * kContainers);
    const QString text = database.writeFile(QStringLiteral("decay.vsd"), decayed.join(QStringLiteral("\r\n")).toLatin1());
    const QString archive = database.filePath(QStringLiteral("decay.zip"));
    cZip zip;
    zip.setZipFile(archive);
    zip.AddFileSpec(text);
    zip.Zip();
    EXPECT_GT(statedExpansion(archive), 32.0);

    SilentCancellableProgress progress;
    EXPECT_TRUE(ImportDecayFileLines(ReadInventoryExchangeFile(archive), progress));
    QStringList imported;
    const RowArray rows = QueryRows(QStringLiteral("SELECT o.PackageNumber, n.NuclideName, n.ActivityCi FROM tblWastePackages c"
                                                   " JOIN tblWastePackages o ON o.PackageKey = c.OriginalPackage"
                                                   " JOIN tblPackageNuclides n ON n.PackageKey = c.PackageKey"));
    for (int row = 0; row < rows.rowCount(); ++row)
        imported << CStr(rows.at(0, row)) + u'|' + CStr(rows.at(1, row)) + u'|' + QString::asprintf("%.5E", rows.at(2, row).toDouble());
    imported.sort();
    expected.sort();
    EXPECT_EQ(imported, expected);
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE OriginalPackage IS NOT NULL")).at(0, 0),
              Value(qint64(kContainers)));
}

} // namespace
