#include "containers/ContainerTestData.h"
#include "containers/clsWastePackage.h"
#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/TextHelpers.h"
#include "core/ValueHelpers.h"
#include "support/QStringPrinter.h"
#include "exchange/ExchangeInventoryReader.h"
#include "exchange/ExchangeTestData.h"
#include "exchange/ExchangeRecordBudget.h"
#include "exchange/ImportCodeLookups.h"
#include "exchange/cExports.h"
#include "exchange/cImports.h"
#include "inventory/InventoryExchangeFakes.h"
#include "manifests/clsManifest.h"
#include "core/ProgressSteps.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cUnzip.h"
#include "reference/clsGenerator.h"
#include "support/CraftedZip.h"
#include "support/DataDbFixture.h"
#include "support/SqliteWork.h"
#include "support/ChildProcess.h"
#include "support/WorkFiles.h"
#include "core/WorkFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QSqlError>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

using namespace ContainerTest;

namespace {

const QStringList kImportedTables = {"tblWastePackages", "tblPackageWasteDescriptions", "tblPackageNuclides",
                                     "tblWasteDescriptionNuclides", "tblGenerators", "tblCodes", "tblManifests",
                                     "tblDOTDescriptions", "tbl542Generators", "tbl542Manifests", "tblGenericManifests",
                                     "tblCtProcMethods", "tblCtWasteStreams"};

// Every row of the tables the importer writes, as text, to tell whether a failed import
// changed anything.
QStringList allRows()
{
    QStringList rows;
    for (const QString& table : kImportedTables) {
        const RowArray found = QueryRows(QStringLiteral("SELECT * FROM %1").arg(table));
        for (int row = 0; row < found.rowCount(); ++row) {
            QString text = table;
            for (int column = 0; column < found.columnCount(); ++column) {
                const Value& cell = found.at(column, row);
                text += QLatin1Char('|') + (cell.isMissing() ? QStringLiteral("<null>") : CStr(cell));
            }
            rows.append(text);
        }
    }
    return rows;
}

// The rows the query gives, each as its cells joined by '|' ("<null>" for Null).
QStringList rowsOf(const QString& sql)
{
    QStringList rows;
    const RowArray found = QueryRows(sql);
    for (int row = 0; row < found.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < found.columnCount(); ++column)
            cells << (found.at(column, row).isMissing() ? QStringLiteral("<null>") : CStr(found.at(column, row)));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

QByteArray fileBytes(const QStringList& lines, const char* lineEnd = "\r\n")
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + lineEnd;
    return bytes;
}

// An archive of the entries, each stored under the name given, as another program may write it.
// Stored: packed as the bytes stand, so that megabytes of one text repeated, far more alike than
// any export's, are taken as an export is and read for what the test is about.
enum class Packing { Deflated, Stored };

bool writeArchive(const QString& path, const QList<std::pair<QString, QByteArray>>& entries, Packing packing = Packing::Deflated)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, data] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, packing == Packing::Stored ? 0 : Z_DEFLATED))
            return false;
        file.write(data);
        file.close();
    }
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

QString fields(int n)
{
    return QStringLiteral("\"\",").repeated(n);
}

// A container record of the version 5.6 layout with only a generator and a number.
QString containerLine(const QString& genNumber, const QString& genName, const QString& number)
{
    return QStringLiteral("C\"\",\"%1\",\"%2\",\"%3\",").arg(genNumber, genName, number) + fields(22) + QStringLiteral("\"\", \"\"");
}

// The shortest records that make a container each, as many as asked.
QByteArray shortestContainers(int count)
{
    return QByteArray("C\"\",\"1\",\"\",\"1\"\r\n").repeated(count);
}

QString manifestLine(const QString& number)
{
    return QStringLiteral("M\"%1\",\"NRC\",").arg(number) + fields(62) + QStringLiteral("\"\"");
}

class cImportsTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;

    QString writeFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = database.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QByteArray readArchive(const QString& path) const
    {
        const QString folder = database.filePath(QStringLiteral("unzipped"));
        cUnzip unzip;
        unzip.setZipFile(path);
        unzip.setUnzipFolder(folder);
        unzip.Directory();
        unzip.Unzip();
        QFile file(QDir(folder).filePath(unzip.FileName(1)));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        file.close();
        QDir(folder).removeRecursively();
        return bytes;
    }

    // Exports the keys (containers, or manifests when asked) to an archive of the name.
    QString exportRecords(const QList<qint64>& keys, bool manifests, const QString& name) const
    {
        return ExchangeTest::ExportArchive(keys, manifests, database.filePath(name));
    }
    QString exportContainers(const QList<qint64>& keys, const QString& name = QStringLiteral("out.zip")) const
    {
        return exportRecords(keys, false, name);
    }
    QString exportManifests(const QList<qint64>& keys) const { return exportRecords(keys, true, QStringLiteral("out.zip")); }

    // Reads the file and marks every candidate under its own number.
    static void selectAll(cImports& imports)
    {
        for (int n = 1; n <= imports.PackageCount(); ++n)
            imports.ImportPackage(n, CStr(NzValue(imports.Package(n)->PackageNumber(), QString())));
        for (int n = 1; n <= imports.ManifestCount(); ++n)
            imports.ImportManifest(n);
    }

    static QList<qint64> keys(const QString& sql)
    {
        QList<qint64> found;
        const RowArray rows = QueryRows(sql);
        for (int row = 0; row < rows.rowCount(); ++row)
            found.append(rows.at(0, row).longValue());
        return found;
    }

    // Reads and imports bytes; the error text, or empty on success.
    static QString importBytes(const QByteArray& bytes, bool selectEverything = true)
    {
        try {
            cImports imports;
            imports.ReadBytes(bytes, QStringLiteral("test.int"));
            if (selectEverything)
                selectAll(imports);
            imports.Run(true);
            return {};
        } catch (const VsError& error) {
            return error.description().isEmpty() ? QStringLiteral("(empty message)") : error.description();
        }
    }
};

// Drops field 27 (the save time) of each C record, which a new save changes.
QByteArray withoutSaveTimes(QByteArray bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith("C\""))
            line = line.left(line.lastIndexOf(", \""));
    return lines.join('\n');
}

Value seedContainers()
{
    const Value g1 = insert("tblGenerators", {"GenNumber", "GenName", "GenCity"}, {"G-1", "Acme \"North\"", "Aiken"});
    const Value g2 = addGenerator("G-2", "Beta");
    const Value drum = insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"CONTAINER CODES", "1", "Drum"});
    const Value env = insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"ENVIROCARE CODES", "ENV1", "Class A"});
    const Value resin = insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"WASTE CODES", "4", "Resin beads"});
    const Value p1 = addContainer(
        g1, "PKG-1",
        {"AsOfDate", "PackageReceived", "UnitOfMeasureType", "PackageWeight", "PackageVolume", "TotalActivity", "PhysicalForm",
         "FormClass", "PackageTypeCode", "Overpack", "PackageSerialNumber", "RadLevelAtSurface", "SurfaceContamination",
         "BetaGamma", "EnvirocareCode", "HICInfo"},
        {QDate(2024, 3, 5), QDate(2024, 1, 2), "US", 100.5, 7.5, 0.001015, "Solid", "AU", drum, true, "S-1", "2", "N/A", "1000",
         env, "a \"quoted\"\r\nline"});
    const Value p2 = addContainer(g2, "PKG-2", {"TotalActivity"}, {3.0});
    addPackageNuclide(p2, "Sr-90", 3.0);
    const Value wd1 = addWasteDescription(p1, g2, resin, {"WasteVolumeFt3", "WasteWeightLbs", "ChemicalForm", "BarnwellCode2AG", "CTProcMethodCode"},
                                          {3.0, 40.25, "Oxide", true, "PM1"});
    const QStringList nuclideColumns = {"WasteDescKey", "NuclideName", "ActivityCi", "ActivatedMetal", "Weight",
                                        "WeightUnit", "LowerLimitOfDetection", "Concentration_pCiGm"};
    insert("tblWasteDescriptionNuclides", nuclideColumns, {wd1, "Co-60", 1.5e-5, true, 2.5, "kgs", false, 1e-3});
    insert("tblPackageNuclides", {"PackageKey", "NuclideName", "ActivityCi", "ActivatedMetal", "LowerLimitOfDetection"},
           {p1, "Am-241", 0.001, false, true});
    // Flags as every save stores them, never Null.
    ExecuteSql("UPDATE tblWastePackages SET Overpack = COALESCE(Overpack, 0)");
    ExecuteSql("UPDATE tblPackageWasteDescriptions SET SolidificationStabilizer = COALESCE(SolidificationStabilizer, 0), "
               "BarnwellCode2AG = COALESCE(BarnwellCode2AG, 0), BarnwellCode2AH = COALESCE(BarnwellCode2AH, 0), "
               "BarnwellCode2AI = COALESCE(BarnwellCode2AI, 0), BarnwellCode2AJ = COALESCE(BarnwellCode2AJ, 0), "
               "BarnwellCode2AK = COALESCE(BarnwellCode2AK, 0), BarnwellCode2AL = COALESCE(BarnwellCode2AL, 0)");
    return p1;
}

} // namespace

TEST_F(cImportsTest, ContainerFileRoundTripGivesTheSameFile)
{
    seedContainers();
    const QByteArray first = readArchive(exportContainers(keys("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey")));
    ExecuteSql("DELETE FROM tblWastePackages");

    cImports imports;
    imports.ReadFile(database.filePath("out.zip"));
    ASSERT_EQ(imports.ImportType(), 0);
    EXPECT_EQ(imports.Version(), Value(5.6));
    ASSERT_EQ(imports.PackageCount(), 2);
    EXPECT_EQ(imports.Package(1)->PackageNumber(), Value("PKG-1"));
    EXPECT_EQ(imports.Package(3), nullptr);
    EXPECT_EQ(imports.Manifest(1), nullptr) << "a container file has no manifests";
    selectAll(imports);
    imports.Run(false);

    EXPECT_EQ(count("SELECT count(*) FROM tblGenerators"), 2) << "generators are found, not added again";
    EXPECT_EQ(count("SELECT count(*) FROM tblCodes WHERE CodeDescription = 'Drum'"), 1);
    const QByteArray second = readArchive(exportContainers(keys("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"),
                                                           QStringLiteral("again.zip")));
    EXPECT_EQ(QString::fromLatin1(withoutSaveTimes(second)), QString::fromLatin1(withoutSaveTimes(first)));
}

// A manifest's containers wait for their manifest and are saved with it, its own first, then each
// DOT description's in turn: each is stored as the file gives it, under its DOT description,
// with its waste descriptions and nuclides, whether it holds nuclides or none.
TEST_F(cImportsTest, AManifestFileRoundTripGivesTheSameFile)
{
    const Value p1 = seedContainers();
    const Value g2 = QueryRows("SELECT GenKey FROM tblGenerators WHERE GenNumber = 'G-2'").at(0, 0);
    const Value m7 = addManifest("M7", {"ManifestType"}, {"NRC"});
    const Value d1 = insert("tblDOTDescriptions", {"ManifestKey", "DotDescription", "SortOrder", "IdentificationNumber"}, {m7, "LSA-I", 1, "PKG-3"});
    const Value d2 = insert("tblDOTDescriptions", {"ManifestKey", "DotDescription", "SortOrder"}, {m7, "LSA-II", 2});
    ExecuteSql("UPDATE tblWastePackages SET ManifestKey = ?", {m7});
    ExecuteSql("UPDATE tblWastePackages SET DOTKey = ? WHERE PackageNumber = 'PKG-2'", {d1});
    addContainer(g2, "PKG-3", {"ManifestKey", "DOTKey", "Overpack"}, {m7, d1, false});
    const Value p4 = addContainer(g2, "PKG-4", {"ManifestKey", "DOTKey", "Overpack", "TotalActivity"}, {m7, d2, false, 2.5});
    addPackageNuclide(p4, "Cs-137", 2.0);
    addPackageNuclide(p4, "H-3", 0.5);
    ASSERT_FALSE(p1.isNull());
    // Flags and totals as every save stores them: flags never Null, a total without nuclides 0.
    ExecuteSql("UPDATE tblManifests SET ViewOnly = 0, ExclusiveUse = 0, EPAManifest = 0, RadiationLevelsInMilliSv = 0, "
               "EnvirocareHazardCheck = 0");
    ExecuteSql("UPDATE tblWastePackages SET TotalActivity = 0 WHERE PackageNumber = 'PKG-3'");
    const QByteArray first = readArchive(exportManifests({m7.longValue()}));
    for (const char* table : {"tblWastePackages", "tblPackageWasteDescriptions", "tblPackageNuclides", "tblWasteDescriptionNuclides",
                              "tblDOTDescriptions", "tblManifests"})
        ExecuteSql(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));

    cImports imports;
    imports.ReadBytes(first, QStringLiteral("ship.mc"));
    ASSERT_EQ(imports.ManifestCount(), 1);
    imports.ImportManifest(1);
    imports.Run(false);

    const QByteArray second = readArchive(exportManifests(keys("SELECT ManifestKey FROM tblManifests")));
    EXPECT_EQ(QString::fromLatin1(withoutSaveTimes(second)), QString::fromLatin1(withoutSaveTimes(first)));
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages w JOIN tblDOTDescriptions d ON d.DOTKey = w.DOTKey"
                    " WHERE w.PackageNumber IN ('PKG-2', 'PKG-3') AND d.DotDescription = 'LSA-I'"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'PKG-1' AND DOTKey IS NULL AND ManifestKey IS NOT NULL"), 1);
}

TEST_F(cImportsTest, ContainerFileDuplicateReplacesTheStoredContainerInPlace)
{
    const Value p1 = seedContainers();
    const QString archive = exportContainers({p1.longValue()});
    // Links the file does not carry, which the replacement keeps.
    ExecuteSql("UPDATE tblWastePackages SET Location = 'Shed', ManifestKey = 7, DOTKey = 8, BulkedIntoPackageKey = 9,"
               " CreatedFromBulking = 1, DecayedPackage = 10, OriginalPackage = 11 WHERE PackageKey = ?",
               {p1});

    cImports imports;
    imports.ReadFile(archive);
    selectAll(imports);
    imports.Run(false);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'PKG-1'"), 1);
    EXPECT_EQ(count("SELECT PackageKey FROM tblWastePackages WHERE PackageNumber = 'PKG-1'"), p1.longValue());
    const RowArray links = QueryRows("SELECT ManifestKey, DOTKey, BulkedIntoPackageKey, CreatedFromBulking, DecayedPackage,"
                                     " OriginalPackage FROM tblWastePackages WHERE PackageKey = ?",
                                     {p1});
    QStringList kept;
    for (int column = 0; column < links.columnCount(); ++column)
        kept << CStr(links.at(column, 0));
    EXPECT_EQ(kept, QStringList({"7", "8", "9", "True", "10", "11"}));

    // A number changed in the window is saved as a new container.
    cImports renamed;
    renamed.ReadFile(archive);
    renamed.ImportPackage(1, QStringLiteral("PKG-9"));
    renamed.Run(false);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'PKG-9'"), 1);
}

TEST_F(cImportsTest, RefusedSaveAtTheThirdContainerRollsBackEverything)
{
    const QByteArray bytes = fileBytes({"Version:5.6", "Comment:", containerLine("N-1", "New one", "A1"),
                                        containerLine("N-2", "New two", "A2"), containerLine("N-3", "New three", "A3"),
                                        "G\"N-1\",\"New one\"," + fields(10) + "\"\""});
    const QStringList before = allRows();
    cImports imports;
    imports.ReadBytes(bytes, QStringLiteral("three.int"));
    imports.ImportPackage(1, QStringLiteral("A1"));
    imports.ImportPackage(2, QStringLiteral("A2"));
    imports.ImportPackage(3, QStringLiteral(" "));
    try {
        imports.Run(true);
        FAIL() << "a refused save must fail the import";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("three.int, line 5: Package Number not populated, Package cannot be saved."));
    }
    EXPECT_EQ(allRows(), before);

    // The same object imports once the number is given: nothing of the failed run remains.
    imports.ImportPackage(3, QStringLiteral("A3"));
    imports.Run(true);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM tblGenerators"), 3);
}

TEST_F(cImportsTest, BadFilesGiveTheirMessageAndChangeNothing)
{
    const QByteArray valid = fileBytes({"Version:5.6", "Comment:x", containerLine("G-1", "One", "A1"),
                                        "N\"Cs-137\",\"N\",\"1\",\"\",\"N\",\"\",\"\",\"A\""});
    QByteArray junk(4096, '\0');
    for (int i = 0; i < junk.size(); ++i)
        junk[i] = char(QRandomGenerator(7).bounded(256) ^ i);
    const QByteArray longLine = "Version:5.6\r\nComment:\r\nC\"" + QByteArray(10 * 1024 * 1024, 'x') + "\r\n";
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;   // part of the error; empty: the file reads without error but is no exchange file
        int type;
    };
    const QList<Case> cases = {
        {"empty", {}, {}, 3},
        {"two lines", fileBytes({"Version:5.6", "Comment:"}), {}, 3},
        {"binary junk", junk, {}, 3},
        {"unclosed block", fileBytes({"Version:5.6", "Comment:", "SECURE", manifestLine("M1"), "#MANIFEST NOTES", "text"}),
         "line 5: the block \"#MANIFEST NOTES\" is not closed", 1},
        {"version without maps", fileBytes({"Version:4.9", "Comment:", containerLine("G-1", "One", "A1")}),
         "exchange file of version \"4.9\"", 0},
        {"no version line", fileBytes({"Old file", "Comment:", containerLine("G-1", "One", "A1")}), "version \"\"", 0},
        {"container record without a field", fileBytes({"Version:5.6", "Comment:", "C\""}), "line 3: the C record holds no field", 0},
        {"nuclide record of one open field",
         fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1"), "N\"Cs-137"}), "line 4: the N record holds no field", 0},
        {"manifest record without a field", fileBytes({"Version:5.6", "Comment:", "NONSECURE", "M\"", manifestLine("M1")}),
         "line 4: the M record holds no field", 1},
        {"container record of empty fields", fileBytes({"Version:5.6", "Comment:", "C\"\",\"\", \"\""}),
         "line 3: the C record holds only empty fields", 0},
        {"waste description of empty fields", fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1"), "W\"\""}),
         "line 4: the W record holds only empty fields", 0},
        {"DOT description of empty fields over two lines",
         fileBytes({"Version:5.6", "Comment:", "NONSECURE", manifestLine("M1"), "D\"\"", "\"\"", "C\"\",\"G-1\""}),
         "line 5: the D record holds only empty fields", 1},
        {"Form 542 line of fewer empty fields than its kind has",
         fileBytes({"Version:5.6", "Comment:", "NONSECURE", manifestLine("M1"), "F\"\",\"\""}),
         "line 5: the F record holds only empty fields", 1},
        {"generator record of fewer empty fields than its kind has",
         fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1"), "G\"\",\"\""}),
         "line 4: the G record holds only empty fields", 0},
        {"manifest reference of more empty fields than its kind has",
         fileBytes({"Version:5.6", "Comment:", "NONSECURE", manifestLine("M1"), "F\"G-1\"", "L\"\",\"\",\"\""}),
         "line 6: the L record holds only empty fields", 1},
    };
    const QStringList before = allRows();
    for (const Case& c : cases) {
        cImports imports;
        QString message;
        try {
            imports.ReadBytes(c.bytes, QStringLiteral("bad.int"));
        } catch (const VsError& error) {
            message = error.description();
        }
        EXPECT_EQ(imports.ImportType(), c.type) << c.name;
        if (c.message.isEmpty())
            EXPECT_TRUE(message.isEmpty()) << c.name << ": " << message.toStdString();
        else
            EXPECT_TRUE(message.contains(c.message)) << c.name << ": " << message.toStdString();
        EXPECT_EQ(allRows(), before) << c.name;
    }
    // Files that read and import: cut at several points, other line ends, a long line.
    for (const qsizetype cut : {valid.size() - 3, valid.size() - 20, qsizetype(60), qsizetype(40)})
        EXPECT_NO_FATAL_FAILURE(importBytes(valid.left(cut))) << cut;
    EXPECT_EQ(importBytes(QByteArray(valid).replace("\r\n", "\n")), QString());
    EXPECT_EQ(importBytes(QByteArray(valid).replace("\r\n", "\r")), QString());
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'A1'"), 1) << "each import replaced A1";
    EXPECT_FALSE(importBytes(longLine).isEmpty()) << "a record of one open field is refused";
}

// The shipped structure database does not change while the program runs: each version's maps
// are read from it once, and a version it has none for is still refused by the file at hand.
TEST_F(cImportsTest, ColumnMapsAreReadOnceAndKept)
{
    const QByteArray valid = fileBytes({"Version:5.6", "Comment:x", containerLine("G-1", "One", "A1")});
    const QByteArray unknown = fileBytes({"Version:4.9", "Comment:", containerLine("G-1", "One", "A1")});
    const auto refusal = [&unknown](const QString& source) {
        cImports imports;
        try {
            imports.ReadBytes(unknown, source);
        } catch (const VsError& error) {
            return error.description();
        }
        return QString();
    };
    cImports first;
    first.ReadBytes(valid, QStringLiteral("first.int"));
    ASSERT_TRUE(refusal(QStringLiteral("first.int")).startsWith(QStringLiteral("first.int:")));

    ASSERT_TRUE(QFile::remove(AppPaths::structureDbPath()));
    cImports second;
    second.ReadBytes(valid, QStringLiteral("second.int"));
    EXPECT_EQ(second.ColumnMaps(), first.ColumnMaps());
    EXPECT_EQ(second.PackageCount(), 1);
    const QString message = refusal(QStringLiteral("second.int"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("second.int:"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("version \"4.9\""))) << message.toStdString();
}

TEST_F(cImportsTest, LoneLineBreakInsideAFieldSplitsTheRecordWithoutHarm)
{
    const QByteArray bytes = "Version:5.6\r\nComment:\r\nC\"\",\"G-1\",\"One\",\"A\rB\"\r\n";
    const QStringList before = allRows();
    const QString message = importBytes(bytes);
    EXPECT_TRUE(message.contains("Package Number not populated") || message.isEmpty()) << message.toStdString();
    if (!message.isEmpty())
        EXPECT_EQ(allRows(), before);
}

TEST_F(cImportsTest, ArchivesMustHoldExactlyOneEntryReadByItsBareName)
{
    const QByteArray text = fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1")});
    const QString two = database.filePath("two.zip");
    ASSERT_TRUE(writeArchive(two, {{"a.int", text}, {"b.int", text}}));
    cImports imports;
    EXPECT_THROW(imports.ReadFile(two), VsError);
    EXPECT_EQ(imports.ImportType(), 3);

    // A folder's record is an entry too, counted before any record is read.
    const QString inFolder = database.filePath("folder.zip");
    ASSERT_TRUE(writeArchive(inFolder, {{"folder/", {}}, {"folder/a.int", text}}));
    try {
        imports.ReadFile(inFolder);
        ADD_FAILURE() << "read";
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The archive %1 holds 2 entries, folders included, more than the 1 that one reading of it takes.").arg(inFolder));
    }

    // An entry stored as "../name" lands in the private folder as "name", never beside the archive.
    const QString escaping = database.filePath("escape.ZIP");
    ASSERT_TRUE(writeArchive(escaping, {{"../vs_import_escape.int", text}}));
    cImports fromZip;
    fromZip.ReadFile(escaping);
    EXPECT_EQ(fromZip.ImportType(), 0);
    EXPECT_EQ(fromZip.PackageCount(), 1);
    EXPECT_FALSE(QFile::exists(QDir(database.path()).filePath("../vs_import_escape.int")));
}

// An entry is read from where it was extracted, a window at a time: records on either side of
// the windows' edges read as from the same bytes held whole.
TEST_F(cImportsTest, AnArchiveBeyondTheReadersWindowReadsAsItsBytes)
{
    QByteArray text = fileBytes({"Version:5.6", "Comment:"});
    const QByteArray filler = QByteArray(1000, 'x') + "\r\n";
    for (int n = 1; n <= 40; ++n) {
        text += fileBytes({containerLine("G-1", "One", QStringLiteral("A%1").arg(n))});
        text += filler.repeated(1000 + n);   // a record now and then, at no edge in particular
    }
    ASSERT_GT(text.size(), 4 * ExchangeFileReader::kLongestRecordBytes) << "past two windows of twice the longest record";
    const QString archive = database.filePath("wide.zip");
    ASSERT_TRUE(writeArchive(archive, {{"wide.int", text}}, Packing::Stored));

    cImports fromArchive;
    fromArchive.ReadFile(archive);
    cImports fromBytes;
    fromBytes.ReadBytes(text, QStringLiteral("wide.int"));
    ASSERT_EQ(fromArchive.PackageCount(), 40);
    EXPECT_EQ(fromArchive.Count(), fromBytes.Count());
    EXPECT_EQ(fromArchive.PackageLines(), fromBytes.PackageLines());
    for (int n = 40; n >= 1; --n)   // backwards: each reaches back past the window it left
        EXPECT_EQ(fromArchive.Package(n)->PackageNumber(), Value(QStringLiteral("A%1").arg(n))) << n;
    for (const int line : fromBytes.PackageLines())
        EXPECT_EQ(fromArchive.Item(line), fromBytes.Item(line)) << line;
}

// Larger than any export, a line, record or block longer than any a writer writes, more lines
// than any export holds: each refuses the file, named with the figure, before it is held.
// A file of some megabytes, plain or zipped, moves the bar through its first half as its bytes are
// read or extracted, and through its second as its lines are found, before any record is read; a
// Cancel in either half stops the reading with the caller's text.
TEST_F(cImportsTest, ReadingALargeFileMovesTheBarAsItsBytesAreReadAndItsLinesFound)
{
    const QByteArray bytes = "Version:5.6\r\nComment:\r\n" + shortestContainers(250000);
    ASSERT_GT(bytes.size(), 3 * 1024 * 1024);
    const QString zipped = database.filePath(QStringLiteral("large.zip"));
    ASSERT_TRUE(writeArchive(zipped, {{QStringLiteral("large.int"), bytes}}, Packing::Stored));
    for (const QString& path : {writeFile(QStringLiteral("large.int"), bytes), zipped}) {
        SCOPED_TRACE(path.toStdString());
        InventoryFakes::ProgressScript watched;
        const std::unique_ptr<CancellableProgress> window = watched.window()(QString());
        ProgressSteps steps(*window, QStringLiteral("Stopped"));
        EXPECT_EQ(ExchangeFileReader::ReadFileLines(path, &steps).byteSize(), bytes.size());
        EXPECT_TRUE(std::is_sorted(watched.settings.cbegin(), watched.settings.cend()));
        const auto within = [&watched](int from, int to) {
            return std::count_if(watched.settings.cbegin(), watched.settings.cend(), [=](int v) { return v > from && v < to; });
        };
        EXPECT_GE(within(0, 50), 3) << "the bytes read or extracted";
        EXPECT_GE(within(50, 100), 3) << "the lines found";
        EXPECT_EQ(watched.settings.last(), 100);
        for (const int cancelAt : {10, 60}) {
            InventoryFakes::ProgressScript cancelling;
            cancelling.cancelAt = cancelAt;
            const std::unique_ptr<CancellableProgress> cancellable = cancelling.window()(QString());
            ProgressSteps stopped(*cancellable, QStringLiteral("Stopped"));
            try {
                ExchangeFileReader::ReadFileLines(path, &stopped);
                ADD_FAILURE() << "read on past Cancel at " << cancelAt;
            } catch (const VsError& error) {
                EXPECT_EQ(error.number(), VsErrorNumber::CancelError);
                EXPECT_EQ(error.description(), QStringLiteral("Stopped"));
            }
            // Stopped in the half it was pressed in.
            EXPECT_GE(cancelling.settings.last(), cancelAt);
            EXPECT_LT(cancelling.settings.last(), cancelAt + 40);
        }
    }
}

// An import killed while it extracts leaves its work folder behind; the next import,
// of an archive or of a plain file, and the next start remove them, and no other file.
TEST_F(cImportsTest, TheWorkFolderOfAKilledImportIsRemovedByTheNextImportAndStart)
{
    const ScopedTemporaryFolder temporary(database.filePath(QStringLiteral("tmp")));
    const QString work = WorkFolder::parentOf(WorkFolder::Kind::ExchangeImport);
    const QString usersFile = writeFile(QStringLiteral("tmp/vessimar-import-notes.txt"), "not a work folder");
    const QByteArray bytes = "Version:5.6\r\nComment:\r\n" + shortestContainers(100000);
    const QString archive = database.filePath(QStringLiteral("large.zip"));
    ASSERT_TRUE(writeArchive(archive, {{QStringLiteral("large.int"), bytes}}));
    const QByteArray small = fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1")});
    const QString plain = writeFile(QStringLiteral("small.int"), small);
    const QString smallArchive = database.filePath(QStringLiteral("small.zip"));
    ASSERT_TRUE(writeArchive(smallArchive, {{QStringLiteral("small.int"), small}}));
    const auto importsWorkFiles = [&] {
        QStringList paths = WorkFilesUnder(work, QStringLiteral("vessimar-import-"));
        paths.removeAll(usersFile);
        return paths;
    };
    const auto importOf = [](const QString& path) {
        return [path] {
            cImports imports;
            imports.ReadFile(path);
            EXPECT_EQ(imports.PackageCount(), 1);
        };
    };
    const std::pair<const char*, std::function<void()>> nextRuns[] = {
        {"a plain file's import", importOf(plain)},
        {"an archive's import", importOf(smallArchive)},
        {"the start", RemoveDeadWorkFiles},
    };
    for (const auto& [name, nextRun] : nextRuns) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
            InventoryFakes::ProgressScript watched;
            watched.onSetting = [&](int value) {
                if (value > 0 && value < 50)   // extracting
                    halt();
            };
            const std::unique_ptr<CancellableProgress> window = watched.window()(QString());
            ProgressSteps steps(*window, QStringLiteral("Stopped"));
            cImports imports;
            imports.ReadFile(archive, &steps);
        }));
        ASSERT_GE(importsWorkFiles().size(), 2) << "the killed import left its work folder and what it extracted";
        nextRun();
        EXPECT_TRUE(importsWorkFiles().isEmpty()) << importsWorkFiles().join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(ReadFileBytes(usersFile), "not a work folder");
}

TEST_F(cImportsTest, FilesBeyondWhatAnyWriterWritesAreRefusedNamingTheirCeiling)
{
    using namespace ExchangeFileReader;
    const QByteArray head = fileBytes({"Version:5.6", "Comment:", "NONSECURE", manifestLine("M1")});
    const QByteArray quarter = QByteArray(kLongestRecordBytes / 4, 'x') + "\r\n";
    CraftedZip::Entry stated{"stated.mc", head};
    stated.statedSize = quint64(kLargestFileBytes) + 1;
    const QString statedTooLarge = writeFile(QStringLiteral("stated.zip"), CraftedZip::archive({stated}));
    CraftedZip::Entry past{"past.mc", head + "D\"LSA\"\r\n"};
    past.statedSize = quint64(head.size());
    const QString runsPast = writeFile(QStringLiteral("past.zip"), CraftedZip::archive({past}));
    const QByteArray containerHead = "Version:5.6\r\nComment:\r\n";
    const QByteArray manifestHead = "Version:5.6\r\nComment:\r\nNONSECURE\r\n";
    const QByteArray shortestManifests = "M\"1\"\r\n";
    // The fewest bytes the writer writes for a container and for a manifest holding a number.
    const QByteArray writersContainer = "C\"\",\"1\",\"\",\"1\"" + QByteArray(",\"\"").repeated(23) + "\r\n";
    const QByteArray writersManifest = "M\"1\"" + QByteArray(",\"\"").repeated(64) + "\r\n";
    const auto askingMore = [](const QByteArray& bytes, char tag, int line) {
        return QStringLiteral("The file bad.mc holds more records than an exchange file of its size (%1 bytes) holds, from the %2 "
                              "record on line %3 on, and is not read.")
            .arg(bytes.size())
            .arg(QChar::fromLatin1(tag))
            .arg(line);
    };
    const QByteArray shortContainers = containerHead + shortestContainers(30000);
    const QByteArray shortManifestContainers = head + shortestContainers(30000);
    const QByteArray shortManifests = manifestHead + shortestManifests.repeated(20000);
    const QString tooLong = database.filePath("long.zip");
    ASSERT_TRUE(writeArchive(tooLong, {{"long.mc", head + QByteArray(kLongestRecordBytes + 1, '\0')}}, Packing::Stored));

    struct Case {
        const char* name;
        QString archive;   // read from this archive, else from the bytes
        QByteArray bytes;
        QString message;
    };
    const QList<Case> cases = {
        {"an entry stated larger than any export", statedTooLarge, {},
         QStringLiteral("The file stated.mc in %1 is larger than any exchange file (536870912 bytes) and is not read.").arg(statedTooLarge)},
        {"an entry whose data runs past its stated size", runsPast, {}, QStringLiteral("damaged")},
        {"a line of zeros in an archive", tooLong, {},
         QStringLiteral("long.mc in %1, line 5: the line is longer than any line of an exchange file (8388608 bytes); "
                        "the file is not read.")
             .arg(tooLong)},
        {"a line longer than any", {}, head + "C\"" + QByteArray(kLongestRecordBytes, 'x') + "\"\r\n",
         QStringLiteral("bad.mc, line 5: the line is longer than any line of an exchange file (8388608 bytes); the file is not read.")},
        {"a DOT description longer than any", {}, head + "D\"LSA\r\n" + quarter.repeated(4) + "\"\r\n",
         QStringLiteral("bad.mc, line 5: the D record is longer than any record of an exchange file (8388608 bytes).")},
        {"manifest notes longer than any", {}, head + "#MANIFEST NOTES\r\n" + quarter.repeated(4) + "#MANIFEST NOTES\r\n",
         QStringLiteral("bad.mc, line 5: the block \"#MANIFEST NOTES\" is longer than any block of an exchange file (8388608 bytes).")},
        {"more lines than any export", {}, head + QByteArray("\n").repeated(kMostLines),
         QStringLiteral("The file bad.mc holds more lines than any exchange file (16777216) and is not read.")},
        {"containers asking more than a file of their size pays for", {}, shortContainers, askingMore(shortContainers, 'C', 24969)},
        {"the same in a manifest", {}, shortManifestContainers, askingMore(shortManifestContainers, 'C', 24968)},
        {"manifests asking more than a file of their size pays for", {}, shortManifests, askingMore(shortManifests, 'M', 10595)},
        {"more containers than any export", {}, containerHead + writersContainer.repeated(100001),
         QStringLiteral("The file bad.mc holds more containers than any exchange file holds (100000) and is not read.")},
        {"more manifests than any export", {}, manifestHead + writersManifest.repeated(100001),
         QStringLiteral("The file bad.mc holds more manifests than any exchange file holds (100000) and is not read.")},
    };
    const QStringList before = allRows();
    for (const Case& c : cases) {
        cImports imports;
        QString message;
        try {
            if (c.archive.isEmpty())
                imports.ReadBytes(c.bytes, QStringLiteral("bad.mc"));
            else
                imports.ReadFile(c.archive);
        } catch (const VsError& error) {
            message = error.description();
        }
        EXPECT_TRUE(message.contains(c.message)) << c.name << ": " << message.toStdString();
    }
    EXPECT_EQ(allRows(), before);

    // At the ceilings themselves the file reads.
    cImports atCeiling;
    atCeiling.ReadBytes(head + "D\"LSA\r\n" + quarter.repeated(3) + QByteArray(kLongestRecordBytes / 4 - 30, 'x') + "\"\r\n",
                        QStringLiteral("fits.mc"));
    EXPECT_EQ(atCeiling.ManifestCount(), 1);
    cImports ofTheFloor;
    ofTheFloor.ReadBytes(containerHead + shortestContainers(24966), QStringLiteral("fits.int"));
    EXPECT_EQ(ofTheFloor.PackageCount(), 24966);
    cImports mostContainers;
    mostContainers.ReadBytes(containerHead + writersContainer.repeated(100000), QStringLiteral("fits.int"));
    EXPECT_EQ(mostContainers.PackageCount(), 100000);
}

// A container's nuclides listed in the order of its sums (its own, then its waste description's)
// and out of it (the two in turn), few enough to be held as read and too many to be, so read again
// from the file: every row as the file gives it, and the total summed as the save sums it, its own
// nuclides first.
TEST_F(cImportsTest, NuclidesInAnyOrderAreStoredAndSummedAsTheSaveSumsThemHeldOrNot)
{
    for (const bool inTurn : {false, true}) {
        for (const int count : {100, 5000}) {
            SCOPED_TRACE(testing::Message() << count << (inTurn ? " in turn" : " in order"));
            ExecuteSql("DELETE FROM tblWastePackages");
            QStringList lines{"Version:5.6", "Comment:", containerLine("G-1", "Acme", "BIG"),
                              QStringLiteral("W\"\",\"\",\"1\",") + fields(19) + QStringLiteral("\"\"")};
            QStringList own;
            QStringList ofWasteDescription;
            QStringList ownLines;
            QStringList wasteDescriptionLines;
            for (int k = 1; k <= count; ++k) {
                const QString activity = QString::number(k * 0.001 + 0.0003 * (k % 7), 'g', 15);
                const bool ofContainer = k % 2 == 0;
                (ofContainer ? own : ofWasteDescription) << QStringLiteral("N-%1 %2").arg(k).arg(activity);
                const QString line = QStringLiteral("N\"N-%1\",\"N\",\"%2\",\"\",\"N\",\"\",\"\",\"%3\"")
                                         .arg(k)
                                         .arg(activity, ofContainer ? "A" : "1");
                (inTurn || ofContainer ? ownLines : wasteDescriptionLines) << line;
            }
            lines << ownLines << wasteDescriptionLines;
            double total = 0;
            for (const QString& nuclide : own + ofWasteDescription)
                total += nuclide.section(u' ', 1).toDouble();
            cImports imports;
            imports.ReadBytes(fileBytes(lines), QStringLiteral("big.int"));
            imports.ImportPackage(1, QStringLiteral("BIG"));
            imports.Run(false);
            const auto stored = [](const char* table, const char* key) {
                const RowArray rows = QueryRows(QStringLiteral("SELECT NuclideName, printf('%.15g', ActivityCi) FROM %1 ORDER BY %2")
                                                    .arg(QLatin1String(table), QLatin1String(key)));
                QStringList nuclides;
                for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row)
                    nuclides << CStr(rows.at(0, row)) + u' ' + CStr(rows.at(1, row));
                return nuclides;
            };
            EXPECT_EQ(stored("tblPackageNuclides", "PackageNuclideKey"), own);
            EXPECT_EQ(stored("tblWasteDescriptionNuclides", "WasteDescNuclideKey"), ofWasteDescription);
            const RowArray container = QueryRows(QStringLiteral("SELECT TotalActivity FROM tblWastePackages"));
            ASSERT_EQ(container.rowCount(), 1);
            EXPECT_EQ(container.at(0, 0).toDouble(), total);
        }
    }
}

// Every kind of record is charged what it costs, and a file of short records of any one kind after
// their container or manifest is refused at the first record past what its size pays for, before
// anything is listed: the file cut before that record reads.
TEST_F(cImportsTest, ShortRecordsOfEveryKindAreRefusedAtTheFirstPastWhatTheFileSizePaysFor)
{
    const QByteArray containerFile = fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "Acme", "A-1")});
    const QByteArray manifestFile = fileBytes({"Version:5.6", "Comment:", "NONSECURE", manifestLine("M1")});
    const struct {
        char tag;
        QByteArray head;
        QByteArray record;
    } shapes[] = {
        {'W', containerFile, "W\"x\",\"\",\"1\",\"Resin\"\r\n"},
        {'N', containerFile, "N\"Co-60\",\"\",\"1\"\r\n"},
        {'G', containerFile, "G\"G-2\",\"x\"\r\n"},
        {'D', manifestFile, "D\"LSA\"\r\n"},
        {'F', manifestFile, "F\"G-1\",\"Acme\"\r\n"},
        // A reference is charged 8 bytes, the fewest of a blank one: a file of blank ones never asks
        // more than its size.
        {'L', manifestFile + "F\"G-1\"\r\n", "L\"1\"\r\n"},
        {'T', manifestFile, "T\"Site\"\r\n"},
        {'C', manifestFile, "C\"\",\"G-1\",\"\",\"A-1\"\r\n"},
    };
    const QRegularExpression refusal(QStringLiteral("from the (.) record on line (\\d+) on, and is not read\\.$"));
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.tag);
        // Fewer bytes than a file is charged at least, so the file cut short is charged against the same.
        const int count = int(ExchangeRecordBudget::kFloorBytes * 9 / 10 / shape.record.size());
        const QByteArray bytes = shape.head + shape.record.repeated(count);
        QString message;
        try {
            cImports imports;
            imports.ReadBytes(bytes, QStringLiteral("short.mc"));
        } catch (const VsError& error) {
            message = error.description();
        }
        const QRegularExpressionMatch match = refusal.match(message);
        ASSERT_TRUE(match.hasMatch()) << message.toStdString();
        EXPECT_EQ(match.captured(1), QString(QChar::fromLatin1(shape.tag)));
        const int line = match.captured(2).toInt();
        const QByteArray before = shape.head + shape.record.repeated(line - shape.head.count('\n') - 1);
        cImports cut;
        EXPECT_NO_THROW(cut.ReadBytes(before, QStringLiteral("short.mc")));
    }
}

// The record lines of a file, each with the places of the quotes that close its fields; lines of
// a block and a record's continuation lines are left out.
namespace {

struct RecordFieldEnds {
    int line;
    QList<qsizetype> fieldEnds;
};

QList<RecordFieldEnds> recordLinesOf(const QList<QByteArray>& lines)
{
    QList<RecordFieldEnds> records;
    QByteArray openBlock;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines.at(i);
        if (!openBlock.isEmpty()) {
            if (line == openBlock)
                openBlock.clear();
            continue;
        }
        if (line.startsWith('#')) {
            openBlock = line;
            continue;
        }
        if (line.size() < 2 || line.at(0) < 'A' || line.at(0) > 'Z' || line.at(1) != '"')
            continue;
        RecordFieldEnds record{i, {}};
        for (qsizetype at = line.indexOf('"'); at >= 0; at = line.indexOf('"', at + 1)) {
            at = line.indexOf('"', at + 1);
            if (at < 0)
                break;
            record.fieldEnds.append(at);
        }
        records.append(record);
    }
    return records;
}

} // namespace

// Each record of every kind that the program's own exports write, cut after fewer fields than it
// holds (its last field kept followed by the comma, as in "G\"G-1\","), is either refused with a
// message, changing nothing, or imported as the same record with its missing fields written empty:
// from the file as it stands and from an archive of it. Nothing reads a field the record lacks.
TEST_F(cImportsTest, RecordsOfEveryKindCutShortAreImportedAsTheirFieldsAllowOrRefused)
{
    const Value p1 = seedContainers();
    const QByteArray containers = readArchive(exportContainers(keys("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey")));
    insert("tblGenericManifests", {"ManifestName", "ManifestTitle", "ManifestStyle", "PermitTitle", "RTF540Footer"},
           {"Custom", "Custom Site", "NRC", "Permit", "{\\rtf1 footer}\r\n"});
    const Value m7 = addManifest("M7", {"ManifestType", "ManifestNotes"}, {"Custom", "a note"});
    const Value dot = insert("tblDOTDescriptions", {"ManifestKey", "DotDescription", "SortOrder", "DotDescriptionRTF"},
                             {m7, "LSA-I", 1, "{\\rtf1 x}"});
    ExecuteSql("UPDATE tblWastePackages SET ManifestKey = ?, DOTKey = ? WHERE PackageKey = ?", {m7, dot, p1});
    const Value g1 = QueryRows("SELECT GenKey FROM tblGenerators WHERE GenNumber = 'G-1'").at(0, 0);
    const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey", "WasteDescription", "Weight"}, {m7, g1, "Mixed", 12.5});
    insert("tbl542Manifests", {"F542GenKey", "ManifestId", "ShippingDate"}, {line, "R-1", QDate(2024, 4, 1)});
    const QByteArray manifests = readArchive(exportManifests({m7.longValue()}));

    // Every imported row as stored, but for the time of each container's save and the columns
    // left out.
    const auto importedRows = [](QStringList leftOut) {
        leftOut << QStringLiteral("PackageLastUpdated");
        QStringList rows;
        for (const QString& table : kImportedTables)
            rows += StoredBytes(table, leftOut);
        return rows;
    };
    QString kinds;   // each kind of record met, by file
    int databases = 0;
    const auto importInFreshDatabase = [&](const QByteArray& bytes, bool zipped,
                                           const QStringList& leftOut) -> std::pair<QString, QStringList> {
        OpenFreshDataDatabase(database, QStringLiteral("cut%1.mdb").arg(++databases));
        const QStringList before = importedRows({});
        QString message;
        if (zipped) {
            const QString archive = database.filePath(QStringLiteral("cut%1.zip").arg(databases));
            EXPECT_TRUE(writeArchive(archive, {{QStringLiteral("cut.int"), bytes}}));
            try {
                cImports imports;
                imports.ReadFile(archive);
                selectAll(imports);
                imports.Run(true);
            } catch (const VsError& error) {
                message = error.description().isEmpty() ? QStringLiteral("(empty message)") : error.description();
            }
        } else {
            message = importBytes(bytes);
        }
        if (!message.isEmpty())
            EXPECT_EQ(importedRows({}), before) << message.toStdString();
        return {message, importedRows(leftOut)};
    };
    for (const QByteArray& file : {containers, manifests}) {
        const QList<QByteArray> lines = file.split('\n');
        const QList<RecordFieldEnds> records = recordLinesOf(lines);
        QMap<char, QList<RecordFieldEnds>> ofKind;
        for (const RecordFieldEnds& record : records)
            ofKind[lines.at(record.line).at(0)].append(record);
        for (auto kind = ofKind.cbegin(); kind != ofKind.cend(); ++kind) {
            kinds += QLatin1Char(kind.key());
            qsizetype most = 0;
            for (const RecordFieldEnds& record : kind.value())
                most = std::max(most, record.fieldEnds.size());
            // No field, one, two, half and all but one.
            const QSet<qsizetype> cuts = {0, std::min<qsizetype>(1, most - 1), std::min<qsizetype>(2, most - 1), most / 2, most - 1};
            for (const qsizetype kept : cuts) {
                SCOPED_TRACE(QStringLiteral("%1 records cut to %2 fields").arg(QLatin1Char(kind.key())).arg(kept).toStdString());
                QList<QByteArray> cut = lines;
                QList<QByteArray> padded = lines;
                for (const RecordFieldEnds& record : kind.value()) {
                    const QByteArray& whole = lines.at(record.line);
                    const qsizetype fields = record.fieldEnds.size();
                    if (kept >= fields)
                        continue;
                    // Of no field, the tag and the quote that opens the first.
                    const QByteArray head = kept == 0 ? whole.left(1) : whole.left(record.fieldEnds.at(kept - 1) + 1);
                    cut[record.line] = head + (kept == 0 ? "\"" : ",") + (whole.endsWith('\r') ? "\r" : "");
                    padded[record.line] = (kept == 0 ? head + "\"\"" + QByteArray(",\"\"").repeated(fields - 1)
                                                     : head + QByteArray(",\"\"").repeated(fields - kept))
                                          + (whole.endsWith('\r') ? "\r" : "");
                }
                // A DOT description of no sort order takes the next, as one added on the manifest does.
                const QStringList leftOut = kind.key() == 'D' ? QStringList{QStringLiteral("SortOrder")} : QStringList();
                const auto [plainMessage, plainRows] = importInFreshDatabase(cut.join('\n'), false, leftOut);
                const auto [zippedMessage, zippedRows] = importInFreshDatabase(cut.join('\n'), true, leftOut);
                EXPECT_EQ(zippedMessage.isEmpty(), plainMessage.isEmpty()) << zippedMessage.toStdString();
                if (!plainMessage.isEmpty())
                    continue;
                const auto [paddedMessage, paddedRows] = importInFreshDatabase(padded.join('\n'), false, leftOut);
                EXPECT_EQ(paddedMessage, QString());
                EXPECT_EQ(plainRows, paddedRows);
                EXPECT_EQ(zippedRows, paddedRows);
            }
        }
    }
    EXPECT_EQ(kinds, QStringLiteral("CGNWCDFGLMNTW"));
}

// Lines end in CR LF, LF or CR alone, in any mix: each kind splits the same records, also where a
// CR LF pair straddles the edge of the window an archive's entry is read through, and where a
// file of CR-ended lines holds one LF far ahead.
TEST_F(cImportsTest, EveryKindOfLineEndSplitsTheSameLinesWhereverItFalls)
{
    const QStringList records = {"Version:5.6", "Comment:", containerLine("G-1", "One", "A1"), "x",
                                 containerLine("G-2", "Two", "A2"), "", containerLine("G-3", "Three", "A3")};
    const auto joined = [&records](const QList<QByteArray>& ends) {
        QByteArray bytes;
        for (int i = 0; i < records.size(); ++i)
            bytes += records.at(i).toLatin1() + ends.at(i % ends.size());
        return bytes;
    };
    // The window is twice the longest record: its edge falls between a filler's CR and its LF.
    const qsizetype window = 2 * ExchangeFileReader::kLongestRecordBytes;
    QByteArray straddling = joined({"\r\n"});
    const QByteArray filler = QByteArray(1000, 'x') + '\r';
    straddling += filler.repeated((window - straddling.size()) / filler.size() - 1);
    straddling += QByteArray(window - 1 - straddling.size(), 'y') + "\r\n" + joined({"\r"});
    ASSERT_EQ(straddling.at(window - 1), '\r');
    ASSERT_EQ(straddling.at(window), '\n');

    struct Case {
        const char* name;
        QByteArray bytes;
        int packages;
    };
    const QList<Case> cases = {
        {"CR LF", joined({"\r\n"}), 3},
        {"LF", joined({"\n"}), 3},
        {"CR alone", joined({"\r"}), 3},
        {"mixed", joined({"\r", "\n", "\r\n"}), 3},
        {"CR alone before one LF far ahead", joined({"\r"}) + QByteArray("lines-longer-than-16-bytes\r").repeated(20000) + "\n", 3},
        {"CR LF across the window's edge", straddling, 6},
    };
    for (const Case& c : cases) {
        const QList<QByteArray> expected = QByteArray(c.bytes).replace("\r\n", "\n").replace('\r', '\n').split('\n');
        const QString archive = database.filePath(QStringLiteral("ends.zip"));
        QFile::remove(archive);
        ASSERT_TRUE(writeArchive(archive, {{"ends.int", c.bytes}}, Packing::Stored));
        cImports fromBytes;
        fromBytes.ReadBytes(c.bytes, QStringLiteral("ends.int"));
        cImports fromArchive;
        fromArchive.ReadFile(archive);
        for (const cImports* imports : {&fromBytes, &fromArchive}) {
            ASSERT_EQ(imports->Count(), expected.size() - 1) << c.name;
            EXPECT_EQ(imports->PackageCount(), c.packages) << c.name;
            for (int line = 1; line <= imports->Count(); ++line)
                ASSERT_EQ(imports->Item(line), QString::fromLatin1(expected.at(line - 1))) << c.name << ", line " << line;
        }
    }
}

TEST_F(cImportsTest, CodeLookupsFindTrimmedTextsAndNumberNewCodes)
{
    for (const char* name : {"1", "2", "10A", "X"})
        insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"CONTAINER CODES", name, QStringLiteral("Type %1").arg(name)});
    const Value padded = insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"WASTE CODES", "3", "  Resin  "});
    const QStringList before = allRows();
    for (const Value& blank : {Value::null(), Value(""), Value("   ")}) {
        EXPECT_TRUE(GetOrAddContainerCode(blank).isNull());
        EXPECT_TRUE(GetOrAddCodeByName(blank, "GTS1A").isNull());
        EXPECT_TRUE(GetProcMethodCode(blank).isNull());
    }
    EXPECT_EQ(allRows(), before) << "blank input touches nothing";

    const Value drum = GetOrAddContainerCode(" Drum \"55\" o'clock ");
    EXPECT_EQ(QueryRows("SELECT CodeName, CodeDescription FROM tblCodes WHERE CodeKey = ?", {drum}).at(0, 0), Value("11"));
    EXPECT_EQ(QueryRows("SELECT CodeDescription FROM tblCodes WHERE CodeKey = ?", {drum}).at(0, 0), Value("Drum \"55\" o'clock"));
    EXPECT_EQ(GetOrAddContainerCode("drum \"55\" O'CLOCK"), drum) << "found again, letter case aside";
    EXPECT_EQ(GetOrAddWasteCode(" Resin"), padded) << "a row stored padded is found";
    EXPECT_EQ(NextCodeNumber("WASTE CODES"), QStringLiteral("4"));
    EXPECT_EQ(NextCodeNumber("NO SUCH LIST"), QStringLiteral("1"));
    const Value first = GetOrAddWasteCode("Sludge");
    EXPECT_EQ(QueryRows("SELECT CodeName FROM tblCodes WHERE CodeKey = ?", {first}).at(0, 0), Value("4"));

    const Value site = GetOrAddCodeByName(" B-7 ", "BARNWELL1A CODES");
    EXPECT_EQ(QueryRows("SELECT CodeName, CodeDescription FROM tblCodes WHERE CodeKey = ?", {site}).at(1, 0), Value("UNKNOWN"));
    EXPECT_EQ(GetOrAddCodeByName("B-7", "BARNWELL1A CODES"), site);
    const Value sorption = GetOrAddCodeByDescription(" Clay ", "SORPTION CODES");
    EXPECT_TRUE(QueryRows("SELECT CodeName FROM tblCodes WHERE CodeKey = ?", {sorption}).at(0, 0).isNull());
    EXPECT_EQ(GetProcMethodCode(" PM-2 "), Value("PM-2"));
    EXPECT_EQ(GetWasteStreamCode("WS-1"), Value("WS-1"));
    EXPECT_EQ(GetWasteStreamCode("WS-1"), Value("WS-1"));
    EXPECT_EQ(count("SELECT count(*) FROM tblCtWasteStreams WHERE Code = 'WS-1' AND Description = 'UNKNOWN'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblCtProcMethods WHERE Code = 'PM-2'"), 1);
}

// The lookups of one import answer from memory what the database's own search would answer:
// the first row by key of the trimmed text, the letter case of A to Z alone ignored, code
// types compared as their column compares them, and each new number one above the largest.
TEST_F(cImportsTest, CodeTableOfOneImportAnswersAsTheDatabaseSearchWould)
{
    const QString waste = QStringLiteral("WASTE CODES");
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {waste, "3", "  Resin  "});
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {waste, "7B", "Filter"});
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {waste, "8", "FILTER"});
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"waste codes", "9", "Ash"});
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {waste, "X", "\u00c9cume"});
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"GTS1A", " g-7 ", "UNKNOWN"});
    insert("tblCtProcMethods", {"Code", "Description"}, {" pm-1 ", "Press"});
    // The search the lookups answer for, run on the database as it stands after each step.
    const auto searched = [](const char* column, const QString& codeType, const QString& text) {
        return QueryRows(QStringLiteral("SELECT CodeKey FROM tblCodes WHERE CodeType = ? AND TRIM(%1) = ? COLLATE NOCASE "
                                        "ORDER BY CodeKey LIMIT 1")
                             .arg(QLatin1StringView(column)),
                         {codeType, TrimSpaces(text)})
            .at(0, 0);
    };
    const struct {
        const char* text;
        const char* codeType;   // empty: a waste code by description
        const char* newName;    // the CodeName a new row takes; empty: the text is found
    } steps[] = {
        {" resin", "", ""},
        {"filter", "", ""},
        {"ash", "", ""},
        {"\u00e9cume", "", "10"},
        {"New Waste", "", "11"},
        {"NEW WASTE ", "", ""},
        {"Another", "", "12"},
        {"G-7", "GTS1A", ""},
        {"g-8", "GTS1A", "g-8"},
        {" G-8", "GTS1A", ""},
    };
    ImportCodeTable table;
    for (const auto& step : steps) {
        const QString text = QString::fromUtf8(step.text);
        SCOPED_TRACE(text.toStdString());
        const int rowsBefore = count("SELECT count(*) FROM tblCodes");
        const bool byName = *step.codeType != 0;
        const Value key = byName ? table.codeByName(text, step.codeType) : table.wasteCode(text);
        EXPECT_EQ(count("SELECT count(*) FROM tblCodes"), rowsBefore + (*step.newName ? 1 : 0));
        EXPECT_EQ(key, byName ? searched("CodeName", step.codeType, text) : searched("CodeDescription", waste, text));
        if (*step.newName)
            EXPECT_EQ(QueryRows("SELECT CodeName FROM tblCodes WHERE CodeKey = ?", {key}).at(0, 0), Value(step.newName));
    }
    EXPECT_EQ(table.nextCodeNumber(waste), QStringLiteral("13"));
    EXPECT_EQ(table.nextCodeNumber("Waste Codes"), QStringLiteral("13")) << "the code type's letter case does not matter";
    EXPECT_EQ(table.procMethodCode("PM-1"), Value("PM-1"));
    table.procMethodCode("PM-2");
    table.procMethodCode("pm-2");
    EXPECT_EQ(count("SELECT count(*) FROM tblCtProcMethods"), 2) << "a stored code is found, a new one added once";
}

// A nuclide goes to the first waste description of its container whose ordinal it names, and
// is dropped when none has it.
TEST_F(cImportsTest, NuclidesJoinTheFirstWasteDescriptionTheyName)
{
    const auto wasteDescription = [](const char* ordinal) {
        return QStringLiteral("W\"\",\"\",\"%1\",").arg(QLatin1StringView(ordinal)) + fields(19) + QStringLiteral("\"\"");
    };
    const auto nuclide = [](const char* name, const char* link) {
        return QStringLiteral("N\"%1\",\"N\",\"1\",\"\",\"N\",\"\",\"\",\"%2\"").arg(QLatin1StringView(name), QLatin1StringView(link));
    };
    const QByteArray file = fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1"), wasteDescription("1"),
                                       wasteDescription("1"), wasteDescription("2"), nuclide("Cs-137", "1"), nuclide("Co-60", "2"),
                                       nuclide("Am-241", "3"), containerLine("G-1", "One", "A2"), wasteDescription("3"),
                                       nuclide("Sr-90", "1"), nuclide("Ni-63", "3")});
    ASSERT_EQ(importBytes(file), QString());
    const RowArray rows = QueryRows("SELECT p.PackageNumber, (SELECT group_concat(NuclideName) FROM tblWasteDescriptionNuclides n "
                                    "WHERE n.WasteDescKey = w.WasteDescKey) FROM tblPackageWasteDescriptions w "
                                    "JOIN tblWastePackages p ON p.PackageKey = w.PackageKey ORDER BY w.WasteDescKey");
    QStringList found;
    for (int row = 0; row < rows.rowCount(); ++row)
        found.append(CStr(rows.at(0, row)) + QLatin1Char(':') + CStr(NzValue(rows.at(1, row), QString())));
    EXPECT_EQ(found, (QStringList{"A1:Cs-137", "A1:", "A1:Co-60", "A2:Ni-63"}));
}

TEST_F(cImportsTest, ManifestFileRoundTripWithNotesDuplicatesAndSecureLine)
{
    const Value g1 = addGenerator("G-1", "One");
    const Value m7 = addManifest("M7", {"ManifestType", "ManifestNotes"}, {"NRC", "#1 first\r\n\r\n#MANIFEST NOTES\r\nlast\r\n"});
    const Value dot = insert("tblDOTDescriptions", {"ManifestKey", "DotDescription", "SortOrder", "DotDescriptionRTF"},
                             {m7, "LSA\r\nsecond", 1, "{\\rtf1 x}"});
    addContainer(g1, "A1", {"ManifestKey", "DOTKey", "Overpack"}, {m7, dot, false});
    const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey", "WasteDescription", "Weight"}, {m7, g1, "Mixed", 12.5});
    insert("tbl542Manifests", {"F542GenKey", "ManifestId", "ShippingDate"}, {line, "R-1", QDate(2024, 4, 1)});
    insert("tbl542Manifests", {"F542GenKey"}, {line});   // added and left blank: a record of empty fields
    const QByteArray first = readArchive(exportManifests({m7.longValue()}));
    ASSERT_TRUE(first.contains("\r\nL\"\",\"\"\r\n"));

    // Another installation writes "#" note lines unescaped and "secure" in lower case.
    QByteArray foreign = first;
    foreign.replace("&#35;1 first", "#1 first").replace("NONSECURE", "secure");
    cImports imports;
    imports.ReadBytes(foreign, QStringLiteral("ship.mc"));
    ASSERT_EQ(imports.ImportType(), 1);
    EXPECT_TRUE(imports.SecureManifest());
    ASSERT_EQ(imports.ManifestCount(), 1);
    imports.ImportManifest(1);
    imports.Run(false);

    EXPECT_EQ(count("SELECT count(*) FROM tblManifests WHERE ManifestNumber = 'M7'"), 1) << "the duplicate was replaced";
    const RowArray stored = QueryRows("SELECT ManifestNotes, ViewOnly, ManifestKey FROM tblManifests WHERE ManifestNumber = 'M7'");
    EXPECT_EQ(stored.at(0, 0), Value("#1 first\r\n\r\n#MANIFEST NOTES\r\nlast\r\n"));
    EXPECT_EQ(stored.at(1, 0), Value(true));
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber = 'A1' AND ManifestKey = ? AND ViewOnly = 1", {stored.at(2, 0)}), 1)
        << "the imported container takes the place of the replaced manifest's container of its number";
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE ManifestKey NOT IN (SELECT ManifestKey FROM tblManifests)"
                    " OR DOTKey NOT IN (SELECT DOTKey FROM tblDOTDescriptions)"),
              0)
        << "no container on a manifest or DOT row that is gone";
    EXPECT_EQ(count("SELECT count(*) FROM tbl542Manifests WHERE ManifestId = 'R-1'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tbl542Manifests WHERE ManifestId IS NULL AND ShippingDate IS NULL"), 1);
    EXPECT_EQ(QueryRows("SELECT DotDescriptionRTF FROM tblDOTDescriptions").at(0, 0), Value("{\\rtf1 x}"));
}

// A manifest's containers whose number and "<number>-<manifest number>" other containers of their
// generator hold are stored as "<number>-<manifest number>-2", "-3", ...: no two containers of a
// generator share a number, however many the file gives one number. The file imported again puts its manifest in place of the stored one and its
// container in place of that container; the container the site added to the stored manifest goes
// back to the inventory, and the message names what took the place of what and what was left.
TEST_F(cImportsTest, AManifestsContainersShareNoNumberAndTheReplacedManifestsOthersGoBackToTheInventory)
{
    const Value g1 = addGenerator("G-1", "One");
    const Value m7 = addManifest("M7", {"ManifestType"}, {"NRC"});
    for (int sent = 0; sent < 3; ++sent)
        addContainer(g1, "A1", {"ManifestKey"}, {m7});
    const QByteArray shipment = readArchive(exportManifests({m7.longValue()}));
    ExecuteSql("DELETE FROM tblManifests");
    ExecuteSql("DELETE FROM tblWastePackages");
    addContainer(g1, "A1");
    addContainer(g1, "A1-M7");
    const auto importShipment = [&shipment] {
        cImports imports;
        imports.ReadBytes(shipment, QStringLiteral("ship.mc"));
        imports.ImportManifest(1);
        imports.Run(false);
        return imports.Summary().Message(10);
    };
    const auto stored = [] {
        QStringList rows;
        const RowArray found = QueryRows("SELECT p.PackageNumber, m.ManifestNumber FROM tblWastePackages p "
                                         "LEFT JOIN tblManifests m ON m.ManifestKey = p.ManifestKey ORDER BY p.PackageNumber");
        for (int row = 0; row < found.rowCount(); ++row)
            rows << CStr(found.at(0, row)) + '|' + CStr(NzValue(found.at(1, row), QString()));
        return rows;
    };

    EXPECT_EQ(importShipment(), "Import completed\n\nContainers added: 3\nWaste descriptions: 0\nNuclides: 0\n\n"
                                "Containers stored under a new number (number in the file -> number stored): 3\n"
                                "A1 -> A1-M7-2\nA1 -> A1-M7-3\nA1 -> A1-M7-4");
    const QStringList once = {"A1|", "A1-M7|", "A1-M7-2|M7", "A1-M7-3|M7", "A1-M7-4|M7"};
    EXPECT_EQ(stored(), once);

    addContainer(g1, "X1", {"ManifestKey"}, {QueryRows("SELECT ManifestKey FROM tblManifests").at(0, 0)});
    EXPECT_EQ(importShipment(), "Import completed\n\n"
                                "Manifests put in place of the stored manifests of the same number: M7\n"
                                "Containers added: 0\n"
                                "Containers put in place of stored containers of the same generator and number: 3\n"
                                "Waste descriptions: 0\nNuclides: 0\n\n"
                                "Containers stored under a new number (number in the file -> number stored): 3\n"
                                "A1 -> A1-M7-2, in place of the stored container of that number\n"
                                "A1 -> A1-M7-3, in place of the stored container of that number\n"
                                "A1 -> A1-M7-4, in place of the stored container of that number\n\n"
                                "Containers of the replaced manifests left in the inventory, on no manifest: 1\nX1");
    EXPECT_EQ(stored(), once + QStringList{"X1|"});
    EXPECT_EQ(count("SELECT count(*) FROM tblManifests"), 1);
}

// Each import of a secure shipment leaves a view-only copy of its manifest and containers;
// they never make a later import of the same numbers dearer.
TEST_F(cImportsTest, ViewOnlyCopiesOfEarlierSecureImportsCostTheNextImportNothing)
{
    const Value acme = addGenerator("G-1", "Acme");
    const QByteArray shipment = fileBytes({"Version:5.6", "Comment:", "SECURE", manifestLine("M-1"), containerLine("G-1", "Acme", "A-1")});
    const auto addCopies = [&acme](int copies) {
        addViewOnlyCopies(QStringLiteral("tblManifests"), {"ManifestNumber"}, {"M-1"}, copies);
        addViewOnlyCopies(QStringLiteral("tblWastePackages"), {"GenKey", "PackageNumber"}, {acme, "A-1"}, copies);
    };
    const auto importWork = [&shipment] { return SqliteStepsOf([&shipment] { EXPECT_EQ(importBytes(shipment), QString()); }); };
    addCopies(10);
    importWork();   // statements prepared and cached before the count
    const qint64 beforeMoreCopies = importWork();
    addCopies(2000);
    EXPECT_EQ(importWork(), beforeMoreCopies);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages WHERE PackageNumber <> 'A-1'"), 0) << "no copy made a duplicate";
}

TEST_F(cImportsTest, RandomMutationsImportOrFailWithoutChangingAnything)
{
    seedContainers();
    const QByteArray valid = readArchive(exportContainers(keys("SELECT PackageKey FROM tblWastePackages")));
    QRandomGenerator random(48);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = valid;
        for (int change = 0, changes = random.bounded(1, 4); change < changes; ++change) {
            const qsizetype at = random.bounded(qsizetype(bytes.size()) + 1);
            switch (random.bounded(4)) {
            case 0: bytes.truncate(at); break;
            case 1: if (at < bytes.size()) bytes[at] = char(random.bounded(256)); break;
            case 2: bytes.insert(at, random.bounded(2) ? "\r\n" : "\r"); break;
            default: bytes.insert(at, "\r\n#MANIFEST NOTES\r\n"); break;
            }
        }
        const QStringList before = allRows();
        const QString message = importBytes(bytes);
        if (!message.isEmpty())
            EXPECT_EQ(allRows(), before) << round << ": " << message.toStdString();
    }
}

TEST_F(cImportsTest, KindVersionCommentAndLinesOfAFile)
{
    struct Case {
        QStringList lines;
        int type;
        Value version;
        Value comment;
    };
    const QList<Case> cases = {
        {{"Version:10.25", "Comment:a: b", containerLine("G", "N", "A")}, 0, Value(10.0), Value("a: b")},
        {{"Version:5.6", "Comment:", "nonsecure"}, 1, Value(5.6), Value("")},
        {{"Version:3.0", manifestLine("M1"), "C\"x\""}, 1, Value(3.0), Value::null()},
        {{"\"3\"", "***", "\"01/01/2024\",\"02/01/2024\",\"1\",\"A\",\"7\""}, 2, Value::null(), Value::null()},
        {{"version:5.6", "comment:x", "C\"\""}, 0, Value::null(), Value::null()},
        {{"Version:abc", "Comment:", "other"}, 3, Value(0.0), Value("")},
    };
    for (const Case& c : cases) {
        cImports imports;
        try {
            imports.ReadBytes(fileBytes(c.lines), QStringLiteral("kinds"));
        } catch (const VsError&) {
            // A file of an unknown version fails after its kind is known.
        }
        EXPECT_EQ(imports.ImportType(), c.type) << c.lines.first().toStdString();
        EXPECT_EQ(imports.Version(), c.version) << c.lines.first().toStdString();
        EXPECT_EQ(imports.Comment(), c.comment) << c.lines.first().toStdString();
    }

    cImports decay;
    decay.ReadBytes(fileBytes({"\"1\"", "***", "\"01/01/2024\",\"02/01/2024\",\"1\",\"A\",\"7\"", "\"Co-60\",\"1.00000E+00\",\"A\"", "***"}),
                    QStringLiteral("decay.vdx"));
    ASSERT_EQ(decay.ImportType(), 2);
    EXPECT_EQ(decay.Count(), 5);
    EXPECT_EQ(decay.Item(4), QStringLiteral("\"Co-60\",\"1.00000E+00\",\"A\""));
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    EXPECT_EQ(decay.Item(6), QString());
    EXPECT_EQ(scripted.messages(), QStringList{"End of file in cimports class"});
}

TEST_F(cImportsTest, AutomaticCalculationKeepsValuesWithoutAWeight)
{
    objOptions->setNuclideEntryUnitType(QStringLiteral("Concentration"));
    const QString wasteDescription = QStringLiteral("W\"\",\"\",\"%1\",") + fields(4) + QStringLiteral("\"%2\",") + fields(14) + QStringLiteral("\"\"");
    const QString nuclide = QStringLiteral("N\"%1\",\"N\",\"%2\",\"%3\",\"N\",\"\",\"\",\"%4\"");
    const QByteArray bytes = fileBytes({"Version:5.6", "Comment:", containerLine("G-1", "One", "A1"),
                                        wasteDescription.arg("1", "2.20462262"), wasteDescription.arg("2", ""),
                                        nuclide.arg("Co-60", "9", "1000000", "1"), nuclide.arg("Cs-137", "0.5", "7", "2"),
                                        containerLine("G-1", "One", "A2"), wasteDescription.arg("1", "0"),
                                        nuclide.arg("H-3", "0.25", "5", "A")});
    cImports imports;
    imports.ReadBytes(bytes, QStringLiteral("calc.int"));
    selectAll(imports);
    imports.setCalculatePCIGM(true);
    imports.Run(false);
    // 2.20462262 lbs are about 1000 g (by the program's factor): 1E6 pCi/g give about 1E-3 Ci.
    EXPECT_NEAR(QueryRows("SELECT ActivityCi FROM tblWasteDescriptionNuclides WHERE NuclideName = 'Co-60'").at(0, 0).toDouble(), 1e-3, 1e-7);
    EXPECT_EQ(QueryRows("SELECT ActivityCi FROM tblWasteDescriptionNuclides WHERE NuclideName = 'Cs-137'").at(0, 0), Value(0.5))
        << "a waste description without a weight keeps what was read";
    EXPECT_EQ(QueryRows("SELECT ActivityCi FROM tblPackageNuclides WHERE NuclideName = 'H-3'").at(0, 0), Value(0.25))
        << "a weight of 0 divides nothing";
}

// A container record with a total (field 9) and, when a weight is given, a waste description
// of that net weight (ordinal 1), then nuclides as name, activity, concentration and link.
QStringList containerWithNuclides(const QString& number, const QString& total, const QStringList& nuclides,
                                  const QString& weight = {})
{
    QStringList lines{QStringLiteral("C\"\",\"G-1\",\"One\",\"%1\",").arg(number) + fields(4) + QStringLiteral("\"%1\",").arg(total) +
                      fields(17) + QStringLiteral("\"\", \"\"")};
    if (!weight.isNull())
        lines << QStringLiteral("W\"\",\"\",\"1\",") + fields(4) + QStringLiteral("\"%1\",").arg(weight) + fields(14) + QStringLiteral("\"\"");
    for (const QString& nuclide : nuclides) {
        const QStringList parts = nuclide.split(QLatin1Char('|'));
        lines << QStringLiteral("N\"%1\",\"N\",\"%2\",\"%3\",\"N\",\"\",\"\",\"%4\"").arg(parts.at(0), parts.at(1), parts.at(2), parts.at(3));
    }
    return lines;
}

// A container file carries no entry method. A total that is not the sum of the container's
// nuclides of both levels in the file, beyond the rounding of their printed digits, is kept
// in percent entry, so that every later save keeps it; a total that is their sum is stored as
// the sum, as always. With the automatic calculation the file's own figures decide.
TEST_F(cImportsTest, ASendersTotalThatIsNotItsNuclidesSumIsKeptInPercentEntry)
{
    const struct {
        const char* number;
        const char* total;
        QStringList nuclides;   // name|activity|concentration|link
        double storedTotal;
        const char* entry;
    } cases[] = {
        {"P-SUM", "10", {"Co-60|6||A", "Cs-137|3||1"}, 10, "P"},
        {"A-SUM", "9", {"Co-60|6||A", "Cs-137|3||1"}, 9, "A"},
        {"A-ROUNDED", "0.3", {"H-3|0.1||A", "C-14|0.2||1"}, 0.1 + 0.2, "A"},
        {"A-15TH", "1.00000000000001", {"H-3|1||A"}, 1, "A"},
        {"P-14TH", "1.0000000000001", {"H-3|1||A"}, 1.0000000000001, "P"},
        {"P-NONE", "5", {}, 5, "P"},
        {"A-NO-TOTAL", "", {"H-3|2||A"}, 2, "A"},
        // A nuclide of no name counts in the sum as it is saved.
        {"A-NAMELESS", "9", {"H-3|2||A", "|7||A"}, 9, "A"},
        {"P-NAMELESS", "2", {"H-3|2||A", "|7||A"}, 2, "P"},
    };
    QStringList lines{"Version:5.6", "Comment:"};
    for (const auto& c : cases)
        lines += containerWithNuclides(c.number, c.total, c.nuclides, QStringLiteral("0"));
    ASSERT_EQ(importBytes(fileBytes(lines)), QString());
    const auto stored = [](const char* number) {
        return QueryRows("SELECT TotalActivity, PercentOrActual, PackageKey FROM tblWastePackages WHERE PackageNumber = ?", {number});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const RowArray row = stored(c.number);
        ASSERT_TRUE(row.isDimensioned());
        EXPECT_EQ(row.at(0, 0).toDouble(), c.storedTotal);
        EXPECT_EQ(row.at(1, 0), Value(c.entry));
    }
    clsWastePackage kept;
    kept.Load(qint32(stored("P-SUM").at(2, 0).longValue()), true);
    ASSERT_TRUE(kept.Save());
    EXPECT_EQ(stored("P-SUM").at(0, 0).toDouble(), 10) << "a later save keeps the sender's total";

    // Concentrations entered: 2.20462262 lbs are about 1000 g, so 1E6 pCi/g give about 1E-3 Ci.
    objOptions->setNuclideEntryUnitType(QStringLiteral("Concentration"));
    QStringList calculated{"Version:5.6", "Comment:"};
    calculated += containerWithNuclides("CALC-SUM", "9", {"Co-60|9|1000000|1"}, QStringLiteral("2.20462262"));
    calculated += containerWithNuclides("CALC-P", "20", {"Co-60|9|1000000|1"}, QStringLiteral("2.20462262"));
    cImports imports;
    imports.ReadBytes(fileBytes(calculated), QStringLiteral("calc.int"));
    selectAll(imports);
    imports.setCalculatePCIGM(true);
    imports.Run(false);
    EXPECT_NEAR(stored("CALC-SUM").at(0, 0).toDouble(), 1e-3, 1e-7) << "the calculated activities' sum, as always";
    EXPECT_EQ(stored("CALC-SUM").at(1, 0), Value("A"));
    EXPECT_EQ(stored("CALC-P").at(0, 0).toDouble(), 20);
    EXPECT_EQ(stored("CALC-P").at(1, 0), Value("P"));
}

// Containers written by this program come back as they were written: one in actual entry,
// whose total its printed digits round, and one in percent entry, whose nuclides do not add
// up to the total it keeps.
TEST_F(cImportsTest, ContainersOfEitherEntryMethodRoundTripByteForByte)
{
    const Value g1 = addGenerator("G-1", "One");
    const Value actual = addContainer(g1, "ACT", {"PercentOrActual"}, {"A"});
    const Value wd = addWasteDescription(actual, g1, Value::null(), {"WasteWeightLbs"}, {2.5});
    addPackageNuclide(actual, "C-14", 0.1);
    addPackageNuclide(actual, "H-3", 0.2);
    addWasteDescriptionNuclide(wd, "Co-60", 12345.6789);
    addWasteDescriptionNuclide(wd, "Cs-137", 1.5e-5);
    const Value percent = addContainer(g1, "PCT", {"PercentOrActual", "TotalActivity"}, {"P", 10.0});
    addPackageNuclide(percent, "Co-60", 6.0);
    addPackageNuclide(percent, "Cs-137", 3.0);
    // Stored as the program stores them: flags set, the actual total the sum of the nuclides.
    ExecuteSql("UPDATE tblWastePackages SET ViewOnly = 0, CreatedFromBulking = 0, Overpack = 0");
    ExecuteSql("UPDATE tblPackageWasteDescriptions SET BarnwellCode2AG = 0, BarnwellCode2AH = 0, BarnwellCode2AI = 0,"
               " BarnwellCode2AJ = 0, BarnwellCode2AK = 0, BarnwellCode2AL = 0, WasteVolumeGtr85 = 0, SolidificationStabilizer = 0");
    for (const Value& key : {actual, percent}) {
        clsWastePackage saved;
        saved.Load(qint32(key.longValue()), true);
        ASSERT_TRUE(saved.Save());
    }
    ASSERT_EQ(QueryRows("SELECT TotalActivity FROM tblWastePackages WHERE PackageKey = ?", {actual}).at(0, 0).toDouble(),
              0.1 + 0.2 + 12345.6789 + 1.5e-5);
    const QByteArray first = readArchive(exportContainers({actual.longValue(), percent.longValue()}));
    ExecuteSql("DELETE FROM tblWastePackages");

    ASSERT_EQ(importBytes(first), QString());
    const QByteArray second = readArchive(exportContainers(keys("SELECT PackageKey FROM tblWastePackages ORDER BY PackageKey"),
                                                           QStringLiteral("again.zip")));
    EXPECT_EQ(QString::fromLatin1(withoutSaveTimes(second)), QString::fromLatin1(withoutSaveTimes(first)));
    EXPECT_EQ(QueryRows("SELECT PercentOrActual FROM tblWastePackages WHERE PackageNumber = 'PCT'").at(0, 0), Value("P"));
}

// A nuclide row of no name, of either level, is exported as N"" with its activity and comes back
// with it through a container file and a manifest file alike: the imported total is the
// sender's, and the nuclides exported again are the first file's.
TEST_F(cImportsTest, NuclidesOfNoNameComeBackWithTheirActivitiesThroughEitherFile)
{
    const auto nuclideLines = [](const QByteArray& file) {
        QList<QByteArray> lines = file.split('\n');
        lines.removeIf([](const QByteArray& line) { return !line.startsWith("N\""); });
        return QString::fromLatin1(lines.join('\n'));
    };
    const Value g1 = addGenerator("G-1", "One");
    for (const bool manifestFile : {false, true}) {
        SCOPED_TRACE(manifestFile ? "manifest file" : "container file");
        const Value manifest = manifestFile ? addManifest("M-NONAME", {"ManifestType"}, {"NRC"}) : Value::null();
        const Value container = addContainer(g1, "NONAME", {"PercentOrActual", "ManifestKey"}, {"A", manifest});
        const Value wd = addWasteDescription(container, g1, Value::null(), {}, {});
        addPackageNuclide(container, "Co-60", 0.25);
        addPackageNuclide(container, Value::null(), 0.5);
        addPackageNuclide(container, "", 2.0);
        addWasteDescriptionNuclide(wd, Value::null(), 0.125);
        clsWastePackage saved;
        saved.Load(qint32(container.longValue()), true);
        ASSERT_TRUE(saved.Save());
        const QString archive = manifestFile ? exportManifests({manifest.longValue()}) : exportContainers({container.longValue()});
        const QByteArray first = readArchive(archive);
        ASSERT_EQ(first.count("\r\nN\"\","), 3);
        ASSERT_EQ(nuclideLines(first).count('\n'), 3);
        ExecuteSql("DELETE FROM tblWastePackages");
        ExecuteSql("DELETE FROM tblManifests");

        ASSERT_EQ(importBytes(first), QString());
        EXPECT_EQ(count("SELECT count(*) FROM tblPackageNuclides WHERE NuclideName IS NULL AND ActivityCi IN (0.5, 2)"), 2);
        EXPECT_EQ(count("SELECT count(*) FROM tblWasteDescriptionNuclides WHERE NuclideName IS NULL AND ActivityCi = 0.125"), 1);
        EXPECT_EQ(QueryRows("SELECT TotalActivity FROM tblWastePackages").at(0, 0), Value(2.875));
        const QByteArray second = readArchive(
            manifestFile ? exportManifests(keys("SELECT ManifestKey FROM tblManifests"))
                         : exportContainers(keys("SELECT PackageKey FROM tblWastePackages"), QStringLiteral("again.zip")));
        EXPECT_EQ(nuclideLines(second), nuclideLines(first));
        ExecuteSql("DELETE FROM tblWastePackages");
        ExecuteSql("DELETE FROM tblManifests");
    }
}

// Every code list is read whole on its first lookup: a name whose number no double holds is
// passed over when the next number is formed, and stops no lookup.
// A generator name stored in bytes that mix Windows-1252 and UTF-8 in more characters than the
// mixes are listed for is found by the text it shows: the import adds no second generator and no
// second container of the same visible number.
TEST_F(cImportsTest, TextsMixingTwoEncodingsInManyCharactersAreFoundByTheirShownText)
{
    // "Caf\u00E9 \u00E9\u00E9\u00E9\u00E9\u00E9": two as E9, four as C3 A9.
    const Value generator = insert("tblGenerators", {"GenNumber", "GenName"},
                                   {"G-1", Value::textBytes(QByteArray("Caf\xE9 \xC3\xA9\xE9\xC3\xA9\xC3\xA9\xC3\xA9"))});
    addContainer(generator, "A-1");
    const QString name = QStringLiteral(u"Caf\u00E9 \u00E9\u00E9\u00E9\u00E9\u00E9");
    QByteArray line = QStringLiteral("C\"\",\"G-1\",\"%1\",\"A-1\",").arg(name).toLatin1();
    line += QString(fields(22) + QStringLiteral("\"\", \"\"")).toLatin1();
    ASSERT_EQ(importBytes(QByteArray("Version:5.6\r\nComment:\r\n") + line + "\r\n"), QString());
    EXPECT_EQ(count("SELECT count(*) FROM tblGenerators"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tblWastePackages"), 1) << "the stored A-1 was replaced in place";
}

TEST_F(cImportsTest, CodeNamesBeyondADoublesRangeArePassedOver)
{
    const Value far = insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"GTS1A", "1E999", "Far"});
    insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"GTS1A", "4E400", "Farther"});
    for (const char* name : {"7", "-1E999", "&H100000000"})
        insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"WASTE CODES", name, QStringLiteral("Waste %1").arg(name)});
    const Value added = GetOrAddCodeByName("A1", "GTS1A");
    EXPECT_EQ(QueryRows("SELECT CodeName, CodeDescription FROM tblCodes WHERE CodeKey = ?", {added}).at(1, 0), Value("UNKNOWN"));
    EXPECT_EQ(GetOrAddCodeByName("1E999", "GTS1A"), far);
    EXPECT_EQ(NextCodeNumber("WASTE CODES"), QStringLiteral("8"));
    const Value sludge = GetOrAddWasteCode("Sludge");
    EXPECT_EQ(QueryRows("SELECT CodeName FROM tblCodes WHERE CodeKey = ?", {sludge}).at(0, 0), Value("8"));
}

TEST_F(cImportsTest, InventoryReadsDecayResultFilesThroughTheReader)
{
    const QByteArray text = fileBytes({"\"1\"", "***", "\"01/01/2024\",\"02/01/2024\",\"1\",\"A\",\"7\"", "***"}, "\n");
    const QString archive = database.filePath("decay.zip");
    ASSERT_TRUE(writeArchive(archive, {{"decay.vsd", text}}));
    const ExchangeFile file = ReadInventoryExchangeFile(archive);
    EXPECT_EQ(file.ImportType, ExchangeFile::Decay);
    EXPECT_EQ(file.lineCount, 4);
    EXPECT_EQ(file.line(2), "\"01/01/2024\",\"02/01/2024\",\"1\",\"A\",\"7\"");
    EXPECT_THROW(ReadInventoryExchangeFile(database.filePath("missing.vsd")), VsError);
}

TEST_F(cImportsTest, InventoryNamesADecayLineLongerThanAnyDecayLineAndDecodesNone)
{
    const QString nuclide = QStringLiteral("Co-60,0.5,A");
    const QString atBound = nuclide + QString(int(ExchangeFile::kLongestDecayLineBytes - nuclide.size()), u',');
    const QString over = atBound + u',';
    const QString header = QStringLiteral("H,01/15/2026,x,C-1,1");
    struct Case {
        const char* name;
        QStringList lines;
        int kind;
        int tooLongLine;
    };
    const Case cases[] = {
        {"a decay line at the bound", {"Decayed", "***", header, atBound, "***"}, ExchangeFile::Decay, 0},
        {"a decay line one byte over", {"Decayed", "***", header, over, "***"}, ExchangeFile::Decay, 4},
        {"the first of two", {over, "***", header, over}, ExchangeFile::Decay, 1},
        {"a header", {"Decayed", "***", header + over, "***"}, ExchangeFile::Decay, 3},
        {"a container file", {"Version:5.6", "Comment:" + over, containerLine("G-1", "One", "A1") + over}, ExchangeFile::Container, 0},
        {"a manifest file", {"Version:5.6", "Comment:", "NONSECURE", "M\"" + over + "\""}, ExchangeFile::Manifest, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExchangeFile file = ReadInventoryExchangeFile(writeFile(QStringLiteral("long.vsd"), fileBytes(c.lines)));
        EXPECT_EQ(file.ImportType, c.kind);
        EXPECT_EQ(file.tooLongLine, c.tooLongLine);
        QStringList lines;
        for (int i = 0; i < file.lineCount; ++i)
            lines << file.line(i);
        EXPECT_TRUE(lines == (c.tooLongLine > 0 ? QStringList() : c.lines)) << "lines read: " << lines.size();
    }
}

// Dates are read month/day/year as every installation writes them. A day-first date of a
// container, a manifest or a Form 542 reference refuses the file with its line, and nothing
// of the file is imported.
TEST_F(cImportsTest, ADateThatIsNoMonthDayYearDateRefusesTheFileNamingItsLine)
{
    const Value packageKey = seedContainers();
    const QByteArray containers = readArchive(exportContainers({packageKey.longValue()}, QStringLiteral("containers.zip")));
    const Value generator = addGenerator("G-9", "Nine");
    const Value manifest = addManifest("M7", {"ManifestType", "ShippingDate"}, {"NRC", QDate(2024, 6, 7)});
    const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey", "WasteDescription"}, {manifest, generator, "Mixed"});
    insert("tbl542Manifests", {"F542GenKey", "ManifestId", "ShippingDate"}, {line, "R-1", QDate(2024, 4, 1)});
    const QByteArray manifests = readArchive(exportManifests({manifest.longValue()}));
    // The line of the file that holds the text.
    const auto lineOf = [](const QByteArray& bytes, const QByteArray& text) {
        return int(bytes.left(bytes.indexOf(text)).count('\n')) + 1;
    };

    struct Refused {
        const char* name;
        const QByteArray& file;
        QByteArray written;    // the date as exported
        QByteArray replaced;   // what another program might have written instead
    };
    const Refused refused[] = {
        {"container as-of date", containers, "\"3/5/2024\"", "\"13/05/2024\""},
        {"container received date", containers, "\"1/2/2024\"", "\"31/01/2024\""},
        {"manifest shipping date", manifests, "\"6/7/2024\"", "\"13/06/2024\""},
        {"Form 542 reference date", manifests, "\"4/1/2024\"", "\"13/01/2024\""},
    };
    const QStringList before = allRows();
    for (const Refused& c : refused) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.file.contains(c.written));
        const QByteArray bytes = QByteArray(c.file).replace(c.written, c.replaced);
        const QString message = importBytes(bytes);
        EXPECT_TRUE(message.contains(QStringLiteral("test.int, line %1: %2 is not a date")
                                         .arg(lineOf(bytes, c.replaced))
                                         .arg(QString::fromLatin1(c.replaced))))
            << message.toStdString();
        EXPECT_EQ(allRows(), before);
    }

    // The dates as installations write them, with or without leading zeros, read as before.
    EXPECT_EQ(importBytes(QByteArray(containers).replace("\"3/5/2024\"", "\"03/05/2024\"")), QString());
    EXPECT_EQ(QueryRows("SELECT AsOfDate, PackageReceived FROM tblWastePackages WHERE PackageNumber = 'PKG-1'").at(0, 0),
              Value(QDate(2024, 3, 5)));
    EXPECT_EQ(importBytes(manifests), QString());
    EXPECT_EQ(QueryRows("SELECT ShippingDate FROM tbl542Manifests WHERE ManifestId = 'R-1'").at(0, 0), Value(QDate(2024, 4, 1)));
}

// A record line of the tag with that many fields, empty but for the texts given by place (from 0).
QString recordOfFields(QChar tag, int fieldCount, const QMap<int, QString>& texts)
{
    QStringList fields(fieldCount);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        fields[it.key()] = it.value();
    return tag + QLatin1Char('"') + fields.join(QStringLiteral("\",\"")) + QLatin1Char('"');
}

// A file names its generators in its containers, waste descriptions and Form 542 lines before
// its G records come. A generator that the import adds on the way takes every detail of its
// G record, overwrite or not; one that the database held before keeps its own details unless
// the import overwrites them.
TEST_F(cImportsTest, GeneratorsTheImportAddsTakeTheDetailsOfTheirRecords)
{
    using namespace ExchangeTest;
    const Value containerGenerator = AddFullGenerator(1);
    const Value wasteGenerator = AddFullGenerator(2);
    const Value form542Generator = AddFullGenerator(3);
    const Value manifest = addManifest("M7", {"ManifestType"}, {"NRC"});
    const Value container = addContainer(containerGenerator, "A1", {"ManifestKey"}, {manifest});
    addWasteDescription(container, wasteGenerator, Value::null());
    insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, form542Generator});
    const QStringList numbers = {"G-1", "G-2", "G-3"};
    QList<QStringList> sent;
    for (const QString& number : numbers)
        sent << GeneratorColumns(number);
    const struct {
        const char* kind;
        QString archive;
        int generators;   // how many of the three the file carries
    } files[] = {
        {"container file", exportContainers({container.longValue()}, QStringLiteral("containers.zip")), 2},
        {"manifest file", exportRecords({manifest.longValue()}, true, QStringLiteral("manifests.zip")), 3},
    };

    int databases = 0;
    for (const auto& file : files) {
        for (const bool overwrite : {false, true}) {
            for (const bool held : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, overwrite %2, G-1 held %3").arg(file.kind).arg(overwrite).arg(held).toStdString());
                OpenFreshDataDatabase(database, QStringLiteral("fresh%1.mdb").arg(++databases));
                if (held)
                    insert("tblGenerators", {"GenNumber", "GenName", "GenCity"}, {"G-1", "Generator 1", "Old town"});
                const QStringList heldBefore = GeneratorColumns("G-1");
                cImports imports;
                imports.ReadFile(file.archive);
                selectAll(imports);
                imports.Run(overwrite);
                for (int n = 0; n < file.generators; ++n)
                    EXPECT_EQ(GeneratorColumns(numbers[n]), n == 0 && held && !overwrite ? heldBefore : sent[n]) << numbers[n].toStdString();
            }
        }
    }
}


// A text that the import looks a code or a generator up by, and adds it with when it is
// missing, must fit the column that holds it: it is neither stored longer nor cut to another
// generator's number. A longer one refuses the file as an over-long field of the container
// does, naming the line, the field and its width, and nothing of the file is kept; a huge one
// just as quickly. Blanks around a text do not count: it is looked up and stored trimmed.
TEST_F(cImportsTest, LookedUpTextsLongerThanTheirColumnsRefuseTheFile)
{
    // As long as a text of a line the reader takes can be.
    constexpr int kHuge = int(ExchangeFileReader::kLongestRecordBytes) - 1024;
    const struct {
        QChar tag;
        int at;              // the field's place in its record, from 0
        const char* field;   // as the message names it
        int width;
        int length;          // of the refused text
    } cases[] = {
        {u'C', 13, "tblWastePackages.HICInfo", 40, 41},
        {u'C', 1, "GenNumber", 20, 21},
        {u'C', 2, "GenName", 80, 81},
        {u'C', 11, "PackageType", 50, 51},
        {u'C', 11, "PackageType", 50, 60},
        {u'C', 11, "PackageType", 50, kHuge},
        {u'C', 18, "Envirocarename", 10, 11},
        {u'C', 19, "Barnwell1AName", 10, 11},
        {u'C', 20, "GTS1Aname", 10, 14},
        {u'C', 21, "GTS2Aname", 10, 11},
        {u'C', 22, "ATG1Aname", 10, 11},
        {u'C', 23, "ATG2Aname", 10, 11},
        {u'C', 24, "RACE1Aname", 10, 11},
        {u'C', 25, "RACE2Aname", 10, 11},
        {u'W', 3, "WasteDesc1", 50, 51},
        {u'W', 4, "WasteDesc2", 50, 51},
        {u'W', 5, "WasteDesc3", 50, 51},
        {u'W', 8, "SorptionName", 50, 51},
        {u'W', 9, "SolidificationName", 50, 51},
        {u'W', 21, "CTWasteStreamCode", 10, 11},
        {u'W', 22, "CTProcMethodCode", 10, 11},
        {u'W', 0, "GenNumber", 20, 21},
        {u'W', 1, "GenName", 80, 81},
        {u'F', 0, "GenNumber", 20, 21},
        {u'F', 1, "GenName", 80, kHuge},
    };
    // The lines of a file whose last record holds the text in the field: container A1, with a
    // waste description for a waste description's field; manifest M1 for a Form 542 line's.
    const auto fileWith = [](QChar tag, int at, const QString& text) {
        if (tag == u'F')
            return QStringList{"Version:5.6", "Comment:", "NONSECURE", manifestLine("M1"), recordOfFields(u'F', 8, {{at, text}})};
        QMap<int, QString> container{{1, "G-1"}, {2, "One"}, {3, "A1"}};
        if (tag == u'C')
            container.insert(at, text);
        QStringList lines{"Version:5.6", "Comment:", recordOfFields(u'C', 27, container)};
        if (tag == u'W')
            lines << recordOfFields(u'W', 23, {{2, "1"}, {at, text}});
        return lines;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 of %2").arg(QLatin1StringView(c.field)).arg(c.length).toStdString());
        EXPECT_EQ(importBytes(fileBytes(fileWith(c.tag, c.at, QStringLiteral(" %1 ").arg(QString(c.width, u'x'))))), QString());
        const QStringList before = allRows();
        const QStringList refused = fileWith(c.tag, c.at, QString(c.length, u'y'));
        EXPECT_EQ(importBytes(fileBytes(refused)),
                  QStringLiteral("test.int, line %1: The field %2 is too small to accept the amount of data you attempted to add "
                                 "(%3 characters, the field holds %4).")
                      .arg(refused.size())
                      .arg(QLatin1StringView(c.field))
                      .arg(c.length)
                      .arg(c.width));
        EXPECT_TRUE(allRows() == before) << "nothing of the file is kept";
    }
}

// A generator that a container of a container file names and no stored row holds waits for its
// own record, which the export writes right after the container, and is added whole from it
// rather than added from the container and written again. Wherever its record comes, or if none
// comes, the database ends as it does when the records come only after every container, the
// order in which a generator is added as its container names it: the same keys, the same rows.
TEST_F(cImportsTest, AGeneratorAddedFromItsOwnRecordEndsAsOneAddedFromItsContainer)
{
    const auto generator = [](const QString& number, const QString& city) {
        return recordOfFields(u'G', 13, {{0, number}, {1, "Gen " + number.trimmed()}, {4, city}});
    };
    const auto wasteDescription = [](const QString& genNumber) {
        return recordOfFields(u'W', 23, {{0, genNumber}, {1, "Gen " + genNumber}, {2, "1"}});
    };
    // Each container (its lines) and the generator record that follows it in the export, if any.
    const QList<std::pair<QStringList, QString>> containers{
        {{containerLine("N-1", "Gen N-1", "A1")}, generator("N-1", "Aiken")},
        {{containerLine("N-2", "Gen N-2", "A2"), wasteDescription("N-3")}, generator("N-2", "Barnwell")},
        {{containerLine("N-1", "Gen N-1", "A3")}, {}},
        {{containerLine("N-4", "Gen N-4", "A4")}, generator(" N-4 ", "Clive")},   // another text: not its own record
        {{containerLine("N-5", "Gen N-5", "A5")}, {}},
        {{containerLine("H-1", "Gen H-1", "A6")}, generator("H-1", "Richland")},   // held before
        {{containerLine("N-6", "Gen N-6", "A7")}, generator("N-6", "Oak Ridge")},
    };
    const auto fileOf = [&](bool recordsAfterTheirContainers) {
        QStringList lines{"Version:5.6", "Comment:"};
        QStringList generators;
        for (const auto& [records, own] : containers) {
            lines << records;
            if (own.isEmpty())
                continue;
            (recordsAfterTheirContainers ? lines : generators) << own;
        }
        return fileBytes(lines + generators + QStringList{generator("N-3", "Wake")});
    };
    const auto importedRows = [&](const QByteArray& file, bool overwrite, int database) {
        OpenFreshDataDatabase(this->database, QStringLiteral("generators%1.mdb").arg(database));
        ContainerTest::insert("tblGenerators", {"GenNumber", "GenName", "GenCity"}, {"H-1", "Gen H-1", "Old town"});
        cImports imports;
        imports.ReadBytes(file, QStringLiteral("test.int"));
        selectAll(imports);
        imports.Run(overwrite);
        QStringList rows;
        for (const QString& sql : {QStringLiteral("SELECT * FROM tblGenerators ORDER BY GenKey"),
                                   QStringLiteral("SELECT PackageKey, GenKey, PackageNumber FROM tblWastePackages ORDER BY PackageKey"),
                                   QStringLiteral("SELECT WasteDescKey, PackageKey, GenKey FROM tblPackageWasteDescriptions")})
            rows << rowsOf(sql);
        return rows;
    };
    int databases = 0;
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "keep held generators");
        const QStringList reference = importedRows(fileOf(false), overwrite, ++databases);
        EXPECT_EQ(importedRows(fileOf(true), overwrite, ++databases), reference);
        EXPECT_EQ(reference.size(), 7 + 7 + 1);
        EXPECT_TRUE(reference.contains(QStringLiteral("2|N-1|Gen N-1|<null>|<null>|Aiken|") + QStringLiteral("<null>|").repeated(8) + "<null>"))
            << reference.join(QLatin1Char('\n')).toStdString();
    }
}

// A database that cannot take the import (full, or read-only) stops it with the database's own
// cause, naming no line of the file, which holds nothing wrong; nothing is imported.
TEST_F(cImportsTest, ADatabaseThatCannotTakeTheImportIsNamedAndNoLineOfTheFile)
{
    QStringList lines{"Version:5.6", "Comment:"};
    for (int n = 1; n <= 300; ++n)
        lines << containerLine(QStringLiteral("G-%1").arg(n), QStringLiteral("Generator %1").arg(n), QStringLiteral("P-%1").arg(n));
    const QByteArray bytes = fileBytes(lines);
    const QStringList before = allRows();
    const qint64 pages = count("PRAGMA page_count");
    const struct {
        const char* why;
        QString limit;
        QString unlimit;
        QString cause;
    } cases[] = {
        {"a full database", QStringLiteral("PRAGMA max_page_count = %1").arg(pages), QStringLiteral("PRAGMA max_page_count = 1073741823"),
         QStringLiteral("its disk is full")},
        {"a read-only database", QStringLiteral("PRAGMA query_only = 1"), QStringLiteral("PRAGMA query_only = 0"),
         QStringLiteral("is read-only")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExecuteSql(c.limit);
        const QString message = importBytes(bytes);
        ExecuteSql(c.unlimit);
        EXPECT_TRUE(message.contains(c.cause)) << message.toStdString();
        EXPECT_TRUE(message.startsWith(QStringLiteral("test.int could not be imported"))) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral(", line "))) << message.toStdString();
        EXPECT_EQ(allRows(), before);
        // A transaction that the engine rolled back itself is not rolled back again.
        EXPECT_EQ(objConnection()->database().lastError().type(), QSqlError::NoError)
            << objConnection()->database().lastError().text().toStdString();
    }
}

// A generator saved as the generators window saves a number of blanks is stored with no number
// (and no name when none was typed). The program's own exports of a container naming it, with a
// waste description of it, and of the manifest holding the container with a Form 542 line of it,
// are imported into an empty database whole, each record naming that one generator, and a second
// import of the same file leaves what the first left.
TEST_F(cImportsTest, AGeneratorOfANumberOfBlanksComesBackThroughTheProgramsOwnExportsOnce)
{
    struct Case {
        const char* name;
        QString number;
        QString genName;
        QString city;
    };
    const QList<Case> cases = {
        {"a number of blanks alone", QStringLiteral("   "), {}, {}},
        {"a number of blanks and a city", QStringLiteral(" "), {}, QStringLiteral("Aiken")},
        {"a number of blanks and a name", QStringLiteral("  "), QStringLiteral("Plant"), {}},
    };
    // Every generator, and the generator each container, waste description and Form 542 line names.
    const auto stored = [&](bool withManifest) {
        const QString generator = QStringLiteral("g.GenNumber, g.GenName, g.GenCity");
        QStringList rows = rowsOf(QStringLiteral("SELECT %1 FROM tblGenerators ORDER BY GenKey")
                                      .arg(ExchangeTest::CarriedGeneratorColumns().join(QLatin1Char(','))));
        rows << rowsOf(QStringLiteral("SELECT 'C', p.PackageNumber, %1 FROM tblWastePackages p"
                                      " LEFT JOIN tblGenerators g ON g.GenKey = p.GenKey ORDER BY p.PackageNumber").arg(generator));
        rows << rowsOf(QStringLiteral("SELECT 'W', p.PackageNumber, %1 FROM tblPackageWasteDescriptions w"
                                      " JOIN tblWastePackages p ON p.PackageKey = w.PackageKey"
                                      " LEFT JOIN tblGenerators g ON g.GenKey = w.GenKey").arg(generator));
        if (withManifest)
            rows << rowsOf(QStringLiteral("SELECT 'F', m.ManifestNumber, %1 FROM tbl542Generators f"
                                          " JOIN tblManifests m ON m.ManifestKey = f.ManifestKey"
                                          " LEFT JOIN tblGenerators g ON g.GenKey = f.GenKey").arg(generator));
        return rows;
    };
    const auto importArchive = [this](const QString& path) {
        try {
            cImports imports;
            imports.ReadFile(path);
            selectAll(imports);
            imports.Run(false);
            return QString();
        } catch (const VsError& error) {
            return error.description();
        }
    };
    int databases = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFreshDataDatabase(database, QStringLiteral("source%1.mdb").arg(++databases));
        clsGenerator generator;
        generator.setGenNumber(c.number);
        generator.setGenName(c.genName);
        generator.setGenCity(c.city);
        generator.Save(true);
        const Value genKey = generator.GenKey();
        ASSERT_FALSE(genKey.isNull());
        ASSERT_EQ(rowsOf("SELECT GenNumber FROM tblGenerators"), QStringList{"<null>"}) << "a number of blanks is stored as none";
        clsWastePackage container;
        container.setGenKey(genKey);
        container.setPackageNumber(QStringLiteral("A1"));
        ASSERT_TRUE(container.Save());
        addWasteDescription(container.PackageKey(), genKey, Value::null());
        const Value manifest = addManifest("M-1", {"ManifestType"}, {"NRC"});
        ExecuteSql("UPDATE tblWastePackages SET ManifestKey = ?", {manifest});
        insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, genKey});
        const QString containers = exportContainers({container.PackageKey().longValue()}, QStringLiteral("containers%1.zip").arg(databases));
        const QString manifests = exportRecords({manifest.longValue()}, true, QStringLiteral("manifests%1.zip").arg(databases));

        const QList<std::pair<QString, QStringList>> sources{{containers, stored(false)}, {manifests, stored(true)}};
        for (const auto& [archive, source] : sources) {
            OpenFreshDataDatabase(database, QStringLiteral("target%1.mdb").arg(++databases));
            for (const char* time : {"first", "second"}) {
                SCOPED_TRACE(QStringLiteral("%1 import of %2").arg(time, archive).toStdString());
                EXPECT_EQ(importArchive(archive), QString());
                EXPECT_EQ(stored(archive == manifests), source);
            }
        }
    }
}
