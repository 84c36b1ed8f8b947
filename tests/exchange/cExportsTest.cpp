/*
 * Fills a small test database, has cExports write its files and compares what lands on disk, often
 * byte for byte. A test hands over keys with the Add calls, sets the file name and calls Run;
 * containers and manifests come back as a one-entry zip of tagged text records, decay keys as a
 * plain text file. The golden tests fix the formats, and a random test holds the batched decay
 * reader to a single-query reference. The others cover failing, cut-off and killed exports, linked
 * paths, the import's minimum record sizes and the progress shown.
 */
#include "containers/ContainerTestData.h"
#include "core/AppPaths.h"
#include "core/ProgressWindow.h"
#include "exchange/ExchangeFileOutput.h"
#include "exchange/ExchangeRecordBudget.h"
#include "exchange/ImportColumnMaps.h"
#include "exchange/cExports.h"
#include "core/WorkFolder.h"
#include "platform/error/VsError.h"
#include "platform/text/DateText.h"
#include "core/UnitConversion.h"
#include "platform/file/WorkFileRecord.h"
#include "platform/zip/cUnzip.h"
#include "support/ChildProcess.h"
#include "support/DataDbFixture.h"
#include "support/PlantedLinks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <utility>

using namespace ContainerTest;

namespace {

// `n` empty fields, each followed by the plain separator.
QString emptyFields(int n)
{
    // The separator follows the last field too, so a record that ends in an empty field needs a
    // closing \"\" after this text: emptyFields(2) gives \"\",\"\", and the next field is appended
    // directly.
    return QStringLiteral("\"\",").repeated(n);
}

// Ends every line with CR LF, the last one included, which is how the expected files end. The
// conversion is to Latin-1, so expected texts have to stay within that character set.
QByteArray exchangeFileBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// Google Test builds a new object of this class for each test, so no rows or files are shared
// through it. The helpers keep their paths inside the database fixture's folder, which is why a
// listing of that folder can show leftovers.
class cExportsTest : public ::testing::Test
{
protected:
    // Supplies both the database rows and the folder for the files; filePath turns a bare name
    // into a path in that folder.
    SharedConnectionFixture database;

    QString archivePath(const QString& name = QStringLiteral("export.zip")) const { return database.filePath(name); }

    // The one entry of the archive: its name and bytes.
    std::pair<QString, QByteArray> readArchive(const QString& path) const
    {
        // Unpacks into a folder of its own, so that the entry cannot land on a file of the same
        // name beside the archive, such as the user's export.int in the tests below.
        const QString folder = database.filePath(QStringLiteral("unzipped"));
        cUnzip unzip;
        unzip.setZipFile(path);
        unzip.setUnzipFolder(folder);
        unzip.Directory();
        // EXPECT with a separate return, because the fatal ASSERT macros can be used only in
        // functions returning void. On a wrong count the caller gets an empty name and no bytes,
        // and its own comparisons fail as well.
        EXPECT_EQ(unzip.FileCount(), 1);
        if (unzip.FileCount() != 1)
            return {};
        unzip.Unzip();
        // Entries are numbered from 1, so this is the first and sole one.
        const QString name = unzip.FileName(1);
        const QByteArray bytes = ReadFileBytes(QDir(folder).filePath(name));
        // Removed before returning, so that a later folderFiles() does not list the unpacked copy
        // and a second call starts from an empty place.
        QDir(folder).removeRecursively();
        return {name, bytes};
    }

    // Lists folders as well as files, sorted by name, so two listings can be compared directly and
    // a leftover work folder would show up too.
    QStringList folderFiles() const
    {
        return QDir(database.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    // For exports expected to end without an error. Run returns false here both when a file was
    // written and when there was nothing to write, so a caller has to look at the file or at
    // ContainersWritten() to tell the two apart; failures arrive as a thrown VsError instead.
    void run(cExports& exports, const QString& fileName, const QString& comment = QString())
    {
        exports.setComment(comment);
        exports.setFileName(fileName);
        EXPECT_FALSE(exports.Run());
    }

    // An archive of a hundred containers and a decay file of them, each larger than a few
    // kilobytes, to be written into the folder "out".
    struct ExportsOfAHundredContainers {
        // Both exports get the same hundred keys. A decay block here takes at least 65 bytes (33
        // for the heading, 27 for the nuclide, 5 for the asterisks, line ends included), so the
        // decay file exceeds 6,500 bytes and outgrows the 4096 that the cut-off and killed tests
        // pass.
        explicit ExportsOfAHundredContainers(cExportsTest& test)
        {
            const Value g = addGenerator("G-1", "One");
            for (int n = 1; n <= 100; ++n) {
                const Value key = addContainer(g, QStringLiteral("PKG-%1").arg(n));
                addPackageNuclide(key, "Co-60", n * 1.5);
                containers.AddPackage(key.longValue());
                decay.AddForDecay(key.longValue());
            }
            decay.setDecayToDate(QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
            // Has to exist before a run: an export into a missing folder throws.
            QDir(test.database.path()).mkpath(QStringLiteral("out"));
        }

        // The pointers lead to the members below, so this object must outlive the loop that uses
        // them and must not be moved meanwhile. The extension decides nothing about the kind of
        // export; that follows from the Add calls made in the constructor.
        std::array<std::pair<cExports*, const char*>, 2> each() { return {{{&containers, "out/export.zip"}, {&decay, "out/decay.vdx"}}}; }

        cExports containers;
        cExports decay;
    };
};

} // namespace

// Pins the container file: field order, escaping, number and date forms, and the order of records.
// The keys are added out of order, once repeated and once naming a bulked container, to show that
// the file depends on the set of keys and not on the calls.
TEST_F(cExportsTest, ContainerFileGoldenBytes)
{
    // The quotes in the name must come out as &quot;, since a bare quote would end the field. The
    // city is there to show its place in the generator record at the end of the file.
    const Value g1 = insert("tblGenerators", {"GenNumber", "GenName", "GenCity"}, {"G-1", "Acme \"North\"", "Aiken"});
    const Value g2 = addGenerator("G-2", "Beta");
    const Value drum = addCode("PackageType", "Drum");
    const Value env = insert("tblCodes", {"CodeType", "CodeName", "CodeDescription"}, {"Envirocare", "ENV1", "Class A"});
    const Value resin = addCode("WasteDescription", "Resin beads");

    // Fills fields of many types in one row: dates lose their leading zeros (3/5/2024), true
    // becomes Y, and the type and Envirocare keys are replaced by their code names, Drum and ENV1.
    // The update time of 14:07:09 is written as 2:07:09 PM.
    const Value p1 = addContainer(
        g1, "PKG-1",
        {"AsOfDate", "PackageReceived", "UnitOfMeasureType", "PackageWeight", "PackageVolume", "TotalActivity",
         "PhysicalForm", "FormClass", "PackageTypeCode", "Overpack", "PackageSerialNumber", "RadLevelAtSurface",
         "SurfaceContamination", "BetaGamma", "EnvirocareCode", "PackageLastUpdated"},
        {QDate(2024, 3, 5), QDate(2024, 1, 2), "US", 100.5, 7.5, 0.00125, "Solid", "AU", drum, true, "S-1", "2", "N/A",
         "1000", env, QDateTime(QDate(2024, 3, 6), QTime(14, 7, 9))});
    // Bulked into the next container: its rows lie between those of the two exported ones.
    const Value p3 = addContainer(g1, "PKG-3");
    // Added after PKG-3, so its key is the higher one and the bulked container sits between the
    // two exported ones in key order.
    const Value p2 = addContainer(g2, "PKG-2");
    ExecuteSql("UPDATE tblWastePackages SET BulkedIntoPackageKey = ? WHERE PackageKey = ?", {p2, p3});
    // These nuclides belong to the bulked container and must not appear. If the reader failed to
    // skip its rows, Pu-239 or Pu-238 would turn up under PKG-1 or PKG-2.
    addWasteDescriptionNuclide(addWasteDescription(p3, g1, Value::null()), "Pu-239", 1.0);
    addPackageNuclide(p3, "Pu-238", 1.0);
    addPackageNuclide(p2, "Sr-90", 3.0);

    // Uses a generator other than the container's, so the W record has to carry G-2 while the C
    // record carries G-1. The line break inside the chemical form is coded as &#13;&#10;, which
    // keeps the record on one line.
    const Value wd1 = addWasteDescription(p1, g2, resin,
                                          {"WasteVolumeFt3", "WasteWeightLbs", "SolidificationStabilizer", "ChemicalForm",
                                           "BarnwellCode2AG"},
                                          {3.0, 40.25, false, "Oxide\r\n", true});
    // With neither generator nor description the record still has to be written, as its number 2
    // is what the H-3 nuclide refers to.
    const Value wd2 = addWasteDescription(p1, Value::null(), Value::null());
    const QStringList nuclideColumns = {"WasteDescKey", "NuclideName", "ActivityCi", "ActivatedMetal", "Weight",
                                        "WeightUnit", "LowerLimitOfDetection", "Concentration_pCiGm"};
    // Inserted before Co-60 but expected after it, which shows that nuclides are sorted by name
    // and not left in insertion order. The weight is null, yet the unit still becomes g.
    insert("tblWasteDescriptionNuclides", nuclideColumns, {wd1, "Cs-137", 0.5, false, Value::null(), "gms", false, Value::null()});
    insert("tblWasteDescriptionNuclides", nuclideColumns, {wd1, "Co-60", 1.5e-5, true, "2.5", "kgs", false, "1E-3"});
    // Units are matched by exact spelling: gms gives g and kgs gives kg, while the capitals KGS
    // match nothing and leave the field empty. The null weight is not the cause, since Cs-137 has
    // none either and keeps its unit.
    insert("tblWasteDescriptionNuclides", nuclideColumns, {wd2, "H-3", 2.0, false, Value::null(), "KGS", false, Value::null()});
    insert("tblPackageNuclides", {"PackageKey", "NuclideName", "ActivityCi", "ActivatedMetal", "LowerLimitOfDetection"},
           {p1, "Am-241", 0.001, false, false});

    cExports exports;
    // Four calls for two written containers: PKG-1 comes twice and PKG-3 is bulked. PKG-2 is added
    // first but is expected second, because the file follows key order.
    exports.AddPackage(p2.longValue());
    exports.AddPackage(p1.longValue());
    exports.AddPackage(p3.longValue());
    exports.AddPackage(p1.longValue());
    // The comment line is not a quoted field, so its quotes stay as they are instead of turning
    // into &quot;.
    run(exports, archivePath(), QStringLiteral("Backup \"one\""));
    EXPECT_EQ(exports.ContainersWritten(), 2) << "the bulked container and the key added twice are not written";

    const auto [name, bytes] = readArchive(archivePath());
    EXPECT_EQ(name, QStringLiteral("export.int"));
    // The last field of an N record links the nuclide to its place: A for one held by the
    // container itself, otherwise the number of the waste description within the container, 1 or 2
    // here, and not its database key. Both C records have 27 fields, for PKG-2 4 named or empty
    // ones, 21 from emptyFields and 2 at the end. The generators follow once each, after the
    // containers that name them.
    const QByteArray expected = exchangeFileBytes({
        "Version:5.6",
        "Comment:Backup \"one\"",
        "C\"3/5/2024\",\"G-1\",\"Acme &quot;North&quot;\",\"PKG-1\",\"1/2/2024\",\"US\",\"100.5\",\"7.5\",\"0.00125\","
        "\"Solid\",\"AU\",\"Drum\",\"Y\",\"\",\"S-1\",\"2\",\"N/A\",\"1000\",\"ENV1\","
            + emptyFields(7) + " \"3/6/2024 2:07:09 PM\"",
        "W\"G-2\",\"Beta\",\"1\",\"Resin beads\",\"\",\"\",\"3\",\"40.25\",\"\",\"\",\"N\",\"\",\"Oxide&#13;&#10;\","
        "\"\",\"\",\"Y\"," + emptyFields(6) + "\"\"",
        "W\"\",\"\",\"2\"," + emptyFields(19) + "\"\"",
        "N\"Am-241\",\"N\",\"0.001\",\"\",\"N\",\"\",\"\",\"A\"",
        "N\"Co-60\",\"Y\",\"1.5E-05\",\"1E-3\",\"N\",\"2.5\",\"kg\",\"1\"",
        "N\"Cs-137\",\"N\",\"0.5\",\"\",\"N\",\"\",\"g\",\"1\"",
        "N\"H-3\",\"N\",\"2\",\"\",\"N\",\"\",\"\",\"2\"",
        "C\"\",\"G-2\",\"Beta\",\"PKG-2\"," + emptyFields(21) + "\"\", \"\"",
        "N\"Sr-90\",\"N\",\"3\",\"2.5\",\"N\",\"1.00000E+00\",\"\",\"A\"",
        "G\"G-1\",\"Acme &quot;North&quot;\",\"\",\"\",\"Aiken\"," + emptyFields(7) + "\"\"",
        "G\"G-2\",\"Beta\"," + emptyFields(10) + "\"\"",
    });
    EXPECT_EQ(bytes, expected);
    EXPECT_FALSE(folderFiles().contains("export.int")) << "no text file is left beside the archive";
}

// Pins the manifest file, in which containers, DOT descriptions and 542 lines hang below their
// manifest. The position of a record carries meaning here, so a change in the order of the lines
// is a change of content.
TEST_F(cExportsTest, ManifestFileGoldenBytes)
{
    const Value g1 = addGenerator("G-1", "One");
    const Value g2 = addGenerator("G-2", "Two");
    const Value g3 = addGenerator("G-3", "Gamma");
    // The footer ends in a line break of its own, so the expected block has an empty line before
    // its closing marker.
    insert("tblGenericManifests", {"ManifestName", "ManifestTitle", "ManifestStyle", "PermitTitle", "RTF540Footer"},
           {"Custom", "Custom Site", "NRC", "Permit", "{\\rtf1 footer}\r\n"});
    // The line break in the certification text is coded inside the field. The notes are left null,
    // which still gives a pair of markers with one empty line between them.
    const Value m1 = addManifest("M-1",
                                 {"ManifestType", "ExclusiveUse", "GenName", "ShippingDate", "MSRCertificationText"},
                                 {"Custom", true, "Ship \"Co\"", QDate(2024, 4, 1), "I certify\r\nthat"});
    // A note line starting with # would look like a marker line, so that character is written as
    // &#35;. The type CUSTOM differs from Custom in case only, and the expected file has a single
    // T record for both.
    const Value m2 = addManifest("M-2", {"ManifestType", "ManifestNotes"}, {"CUSTOM", "#1 note\r\nplain"});
    // Has no type, notes or containers: it shows the smallest manifest, 65 fields with just the
    // first one filled.
    const Value m3 = addManifest("M-3");
    addManifest("M-4", {"ManifestType"}, {"Other"});
    const QStringList dotColumns = {"ManifestKey", "DotDescription", "Label", "SortOrder", "DotDescriptionRTF"};
    // Unlike the certification text, the description keeps its line break as it is, so this D
    // record runs over two lines of the file. The null RTF gives no marker block at all, whereas
    // null notes do.
    const Value dot1 = insert("tblDOTDescriptions", dotColumns,
                              {m1, "Radioactive \"LSA\"\r\nsecond line", "WHITE-I", 1, Value::null()});
    insert("tblDOTDescriptions", dotColumns, {m1, "Second", Value::null(), 2, "{\\rtf1 x}"});
    // PKG-B is tied to the first DOT description and PKG-A to none. PKG-A therefore comes right
    // after the manifest and PKG-B after the D record it belongs to, although PKG-B was inserted
    // first.
    addContainer(g2, "PKG-B", {"ManifestKey", "DOTKey"}, {m1, dot1});
    addContainer(g1, "PKG-A", {"ManifestKey"}, {m1});
    const Value decayed = addContainer(g1, "PKG-C");
    // On the manifest but made from PKG-C by decay, and expected to be absent from the file along
    // with PKG-C.
    addContainer(g1, "PKG-D", {"ManifestKey", "DOTKey", "DecayedPackage"}, {m1, dot1, decayed});
    // G-3 owns no container and is reached only through this line, yet it must appear among the
    // generators at the end.
    const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey", "WasteDescription", "Weight"},
                              {m1, g3, "Mixed", 12.5});
    insert("tbl542Manifests", {"F542GenKey", "ManifestId", "ShippingDate"}, {line, "R-1", QDate(2024, 4, 1)});
    insert("tbl542Manifests", {"F542GenKey", "ManifestId"}, {line, "R-2"});
    // Three rows under one line must all follow the same F record, without repeating it.
    insert("tbl542Manifests", {"F542GenKey", "ManifestId"}, {line, "R-3"});

    cExports exports;
    exports.AddManifest(m3.longValue());
    exports.AddManifest(m2.longValue());
    exports.AddManifest(m1.longValue());
    // A container key added beside manifests: PKG-C is not on any of them, and no record of it is
    // expected in the file.
    exports.AddPackage(decayed.longValue());
    // Accounts for the SECURE line below the comment.
    exports.setSecureManifest(true);
    run(exports, archivePath(QStringLiteral("shipments.ZIP")));

    // The capital extension shows that .ZIP is recognised as well. The entry takes the archive's
    // base name, with mc for manifests where containers have int.
    const auto [name, bytes] = readArchive(archivePath(QStringLiteral("shipments.ZIP")));
    EXPECT_EQ(name, QStringLiteral("shipments.mc"));
    // The rest of a C record with just the generator and number filled, starting with the quote
    // that closes the container number. The last separator has a blank after the comma, unlike the
    // others.
    const QString plainContainer = QStringLiteral("\",") + emptyFields(21) + QStringLiteral("\"\", \"\"");
    const QByteArray expected = exchangeFileBytes({
        "Version:5.6",
        "Comment:",
        "SECURE",
        "M\"M-1\",\"Custom\",\"\",\"\",\"Y\",\"\",\"\",\"Ship &quot;Co&quot;\"," + emptyFields(20) + "\"4/1/2024\","
            + emptyFields(35) + "\"I certify&#13;&#10;that\"",
        "#MANIFEST NOTES",
        "",
        "#MANIFEST NOTES",
        "C\"\",\"G-1\",\"One\",\"PKG-A" + plainContainer,
        "D\"Radioactive &quot;LSA&quot;",
        "second line\",\"WHITE-I\"," + emptyFields(8) + " \"1\"",
        "C\"\",\"G-2\",\"Two\",\"PKG-B" + plainContainer,
        "D\"Second\"," + emptyFields(9) + " \"2\"",
        "#DOT DESCRIPTION RTF",
        "{\\rtf1 x}",
        "#DOT DESCRIPTION RTF",
        "F\"G-3\",\"Gamma\",\"\",\"\",\"\",\"Mixed\",\"\",\"12.5\"",
        "L\"R-1\",\"4/1/2024\"",
        "L\"R-2\",\"\"",
        "L\"R-3\",\"\"",
        "M\"M-2\",\"CUSTOM\"," + emptyFields(62) + "\"\"",
        "#MANIFEST NOTES",
        "&#35;1 note",
        "plain",
        "#MANIFEST NOTES",
        "M\"M-3\"," + emptyFields(63) + "\"\"",
        "#MANIFEST NOTES",
        "",
        "#MANIFEST NOTES",
        "G\"G-1\",\"One\"," + emptyFields(10) + "\"\"",
        "G\"G-2\",\"Two\"," + emptyFields(10) + "\"\"",
        "G\"G-3\",\"Gamma\"," + emptyFields(10) + "\"\"",
        "T\"Custom\",\"Custom Site\",\"NRC\",\"Permit\"",
        "#GENERIC MANIFEST INFO",
        "{\\rtf1 footer}",
        "",
        "#GENERIC MANIFEST INFO",
    });
    EXPECT_EQ(bytes, expected);
}

// Pins the decay file: a count line, then one block per container that has nuclides, with lines of
// asterisks as separators. It carries database keys, where the container file carries generator
// numbers.
TEST_F(cExportsTest, DecayFileGoldenBytes)
{
    const Value g = addGenerator("G-1", "One");
    const Value x = addContainer(g, "P-1", {"AsOfDate"}, {QDate(2024, 3, 5)});
    const Value y = addContainer(g, "P-2", {"AsOfDate"}, {QDate(2024, 3, 5)});
    const Value z = addContainer(g, "P-3");
    addPackageNuclide(x, "Co-60", 1.5);
    // The keys 10 and 9 are chosen for their sorting. Links are ordered as text, so 10 comes
    // before 9, and A comes after both because letters follow digits.
    insert("tblPackageWasteDescriptions", {"WasteDescKey", "PackageKey"}, {10, x});
    insert("tblPackageWasteDescriptions", {"WasteDescKey", "PackageKey"}, {9, x});
    addWasteDescriptionNuclide(10, "H-3", 0.25);
    addWasteDescriptionNuclide(9, "Cs-137", 2e-7);
    addWasteDescriptionNuclide(9, "Am-241", 1.0);
    // Written as 1.23457E+04: five decimals, rounded, with a two-digit exponent.
    addPackageNuclide(z, "Sr-90", 12345.678);

    cExports exports;
    // The count line repeats the number of calls, 4, with the duplicate and the container without
    // nuclides included. ContainersWritten() counts blocks instead and gives 2.
    for (const Value& key : {x, y, z, x})
        exports.AddForDecay(key.longValue());
    exports.setDecayToDate(QDateTime(QDate(2025, 1, 31), QTime(0, 0)));
    const QString path = database.filePath(QStringLiteral("decay.vdx"));
    run(exports, path);
    EXPECT_EQ(exports.ContainersWritten(), 2) << "a block for each container with nuclides";

    const QString gen = QString::number(g.longValue());
    EXPECT_EQ(ReadFileBytes(path),
              exchangeFileBytes({
                  "\"4\"",
                  "***",
                  QStringLiteral("\"03/05/2024\",\"01/31/2025\",\"%1\",\"P-1\",\"%2\"").arg(gen).arg(x.longValue()),
                  "\"H-3\",\"2.50000E-01\",\"10\"",
                  "\"Am-241\",\"1.00000E+00\",\"9\"",
                  "\"Cs-137\",\"2.00000E-07\",\"9\"",
                  "\"Co-60\",\"1.50000E+00\",\"A\"",
                  "***",
                  QStringLiteral("\"\",\"01/31/2025\",\"%1\",\"P-3\",\"%2\"").arg(gen).arg(z.longValue()),
                  "\"Sr-90\",\"1.23457E+04\",\"A\"",
                  "***",
              }));

    // Without a single nuclide row the file is still written and replaces the earlier one: the
    // count of 2, then the opening and closing separators with nothing between them.
    cExports none;
    none.AddForDecay(y.longValue());
    none.AddForDecay(y.longValue());
    run(none, path);
    EXPECT_EQ(ReadFileBytes(path), exchangeFileBytes({"\"2\"", "***", "***"}));
    EXPECT_EQ(none.ContainersWritten(), 0);
}

namespace {

// The decay file as a writer reading every nuclide row of the chosen containers in one query
// writes it: the reference the batched writer is held to.
QByteArray decayFileReadInOneQuery(const QList<qint64>& decayKeys, const QDateTime& decayTo, const QString& path)
{
    ExchangeFileOutput out(path, SafeSaveFile::Durability::ThisRunOnly);
    // Counts the keys as given, repeats included, so it has to be written from the list and not
    // from the set built below.
    out.WriteLine(QStringLiteral("\"%1\"").arg(decayKeys.size()));
    out.WriteLine(QStringLiteral("***"));
    // Repeats are dropped so that the query binds one parameter per distinct key. The set's order
    // does not matter, as the query sorts the rows.
    QSet<qint64> unique(decayKeys.cbegin(), decayKeys.cend());
    QList<Value> keys;
    for (const qint64 key : unique)
        keys.append(Value(key));
    // Joins the two levels of nuclides under one Link column. The cast to text makes the sort
    // treat keys as strings and lets them share the column with 'A'. Ordering by PackageKey first
    // keeps a container's rows together, which the loop below relies on to find where a block
    // starts. The number of placeholders equals the number of values bound.
    const RowArray rows = QueryRows(
        QStringLiteral("SELECT p.AsOfDate, p.GenKey, p.PackageNumber, p.PackageKey, x.NuclideName, x.ActivityCi, x.Link"
                       " FROM tblWastePackages p INNER JOIN ("
                       "SELECT PackageKey, NuclideName, ActivityCi, 'A' AS Link FROM tblPackageNuclides"
                       " UNION ALL SELECT w.PackageKey, n.NuclideName, n.ActivityCi, CAST(w.WasteDescKey AS TEXT)"
                       " FROM tblPackageWasteDescriptions w"
                       " INNER JOIN tblWasteDescriptionNuclides n ON n.WasteDescKey = w.WasteDescKey"
                       ") x ON x.PackageKey = p.PackageKey"
                       " WHERE x.PackageKey IN (%1) ORDER BY p.PackageKey, x.Link, x.NuclideName")
            .arg(QStringList(keys.size(), QStringLiteral("?")).join(u',')),
        keys);
    // Keys are written as whole numbers without an exponent or decimals; null and other kinds give
    // an empty field.
    const auto text = [](const Value& cell) {
        return cell.isNumber() ? QString::number(qint64(cell.toDouble())) : cell.isString() ? cell.stringValue() : QString();
    };
    const auto line = [](const QStringList& fields) { return QLatin1Char('"') + fields.join(QStringLiteral("\",\"")) + QLatin1Char('"'); };
    // An invalid date stands for none and leaves the second heading field empty.
    const QString to = decayTo.isValid() ? FormatDate(decayTo, QStringLiteral("mm/dd/yyyy")) : QString();
    // An array without rows is not dimensioned, so that is asked before rowCount(). The loop is
    // then skipped and just the two separators are written.
    for (int r = 0; rows.isDimensioned() && r < rows.rowCount(); ++r) {
        // Cells are addressed by column, then row, so 3 is PackageKey. The test for row 0 comes
        // first because there is no row before it to compare with.
        if (r == 0 || rows.at(3, r) != rows.at(3, r - 1)) {
            // Separates two blocks. The first block is skipped because the separator under the
            // count line already precedes it.
            if (r > 0)
                out.WriteLine(QStringLiteral("***"));
            const Value& asOf = rows.at(0, r);
            out.WriteLine(line({asOf.isDate() ? FormatDate(asOf.dateValue(), QStringLiteral("mm/dd/yyyy")) : QString(), to,
                                text(rows.at(1, r)), text(rows.at(2, r)), text(rows.at(3, r))}));
        }
        out.WriteLine(line({text(rows.at(4, r)), FormatSignificant(rows.at(5, r), 5), text(rows.at(6, r))}));
    }
    out.WriteLine(QStringLiteral("***"));
    out.Commit();
    return ReadFileBytes(path);
}

// A small random inventory, in an emptied database: containers of random dates and numbers
// with nuclides at both levels (names repeated, activities of every size or none), some of
// them then deleted (containers, waste descriptions, nuclide rows); the decay keys, in random
// order with repeats, name the containers kept, those deleted and keys of containers long gone
// among them, so that the containers fall into different batches of keys. Keys start at `nextKey`.
QList<qint64> fillRandomDecayInventory(std::mt19937& random, const Value& generator, qint64& nextKey)
{
    // Nuclides and descriptions go before the containers they belong to, so no row is left
    // pointing at a deleted one. The generator is kept and serves the next inventory.
    for (const char* table : {"tblWasteDescriptionNuclides", "tblPackageNuclides", "tblPackageWasteDescriptions", "tblWastePackages"})
        ExecuteSql(QStringLiteral("DELETE FROM %1").arg(QLatin1StringView(table)));
    // Gives a number from 0 to n - 1 and needs n above zero, as the remainder by zero is
    // undefined.
    const auto below = [&random](int n) { return int(random() % unsigned(n)); };
    static const QStringList names = {"Co-60", "Cs-137", "H-3", "Am-241", "Ni-63", "Sr-90"};
    const auto activity = [&]() -> Value {
        if (below(8) == 0)
            return Value::null();
        // Zero to 99999 times a power of ten from -20 to 9, so the exponent form is tried with
        // both signs, with zero and with values up to about 1E+14.
        return Value(double(below(100000)) * std::pow(10.0, below(30) - 20));
    };
    QList<qint64> keys;
    // Remembered before nextKey moves on; the two together bound the range from which the extra
    // keys are drawn further down.
    const qint64 lowest = nextKey;
    // Zero to six containers. An inventory without one is wanted too, as it can still have keys of
    // containers that do not exist.
    for (int c = below(7); c > 0; --c) {
        const Value asOf = below(3) == 0 ? Value::null() : Value(QDate(2020, 1, 1).addDays(below(3000)));
        const Value number = below(10) == 0 ? Value::null() : Value(QStringLiteral("P-%1").arg(below(50)));
        const Value key = addContainer(generator, number, {"PackageKey", "AsOfDate"}, {nextKey, asOf});
        // Leaves gaps of up to 299 unused keys between containers, so that neighbours can fall
        // into different batches once the gaps are filled with extra keys.
        nextKey += 1 + below(300);
        for (int n = below(4); n > 0; --n)
            addPackageNuclide(key, names.at(below(names.size())), activity());
        for (int w = below(4); w > 0; --w) {
            const Value wd = addWasteDescription(key, generator, Value::null());
            for (int n = below(4); n > 0; --n)
                addWasteDescriptionNuclide(wd, names.at(below(names.size())), activity());
        }
        // One key in six is listed twice, which raises the count line but must not repeat the
        // block.
        for (int copies = 1 + (below(6) == 0); copies > 0; --copies)
            keys.append(key.longValue());
    }
    // Deletes one row from a table in about one case out of four. The list of keys is left alone,
    // so a deleted container is still asked for.
    for (const char* table : {"tblWastePackages", "tblPackageWasteDescriptions", "tblPackageNuclides", "tblWasteDescriptionNuclides"})
        if (below(4) == 0)
            ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rowid FROM %1 ORDER BY random() LIMIT 1)")
                           .arg(QLatin1StringView(table)));
    // Half of the inventories get no extra keys, the others up to 1199, enough for several batches
    // of 500. They reach from 600 below the first key to 599 above nextKey: with both at 1000,
    // from 400 to 1599. A draw may also hit an existing container and so add another repeat.
    for (int gone = below(2) == 0 ? 0 : below(1200); gone > 0; --gone)
        keys.append(lowest - 600 + below(int(nextKey - lowest) + 1200));
    std::shuffle(keys.begin(), keys.end(), random);
    return keys;
}

QList<qint64> randomDecayInventory(std::mt19937& random, const Value& generator, qint64& nextKey)
{
    // Filled through the capture, so the list can be returned after the transaction has ended. One
    // transaction covers the whole refill, sparing the 2000 rounds below a commit for each
    // statement.
    QList<qint64> keys;
    RunInTransaction([&] { keys = fillRandomDecayInventory(random, generator, nextKey); });
    return keys;
}

} // namespace

// The decay file reads its containers a batch of keys at a time: for any inventory it holds
// byte for byte what one query over every container gives.
TEST_F(cExportsTest, TheDecayFileReadInBatchesIsTheFileOfOneQuery)
{
    // A fixed seed gives the generator the same sequence of numbers in each run.
    std::mt19937 random(120);
    const Value generator = addGenerator("G-1", "One");
    const QString path = database.filePath(QStringLiteral("decay.vdx"));
    const QString reference = database.filePath(QStringLiteral("reference.vdx"));
    const QDateTime decayTo(QDate(2025, 1, 31), QTime(0, 0));
    // Carried through the rounds and only ever raised, so a container key is not reused by a later
    // inventory.
    qint64 nextKey = 1000;
    for (int inventory = 0; inventory < 2000; ++inventory) {
        const QList<qint64> keys = randomDecayInventory(random, generator, nextKey);
        if (keys.isEmpty())
            continue;
        cExports exports;
        for (const qint64 key : keys)
            exports.AddForDecay(key);
        // Every fifth round runs without a decay date. The same condition is repeated for the
        // reference below, and the two must stay alike.
        exports.setDecayToDate(inventory % 5 == 0 ? QDateTime() : decayTo);
        run(exports, path);
        // Stops at the first difference, so the message names the inventory at fault and later
        // rounds do not bury it.
        ASSERT_EQ(ReadFileBytes(path), decayFileReadInOneQuery(keys, inventory % 5 == 0 ? QDateTime() : decayTo, reference))
            << "inventory " << inventory;
    }
}

TEST_F(cExportsTest, NothingToWriteWritesNothing)
{
    cExports nothing;
    run(nothing, archivePath());
    // Has a container to export but an empty file name, which ends the run quietly instead of
    // raising an error.
    cExports cancelled;
    cancelled.AddPackage(addContainer(addGenerator("G-1", "One"), "P-1").longValue());
    run(cancelled, QString());
    // Proves that the listing looks at the right folder, so that the missing archive means
    // something.
    EXPECT_TRUE(folderFiles().contains("VsData.mdb"));
    EXPECT_FALSE(QFile::exists(archivePath()));
    // Unlike the empty name, this one is refused by the setter itself, before a run.
    EXPECT_THROW(cancelled.setFileName("ab"), VsError);
}

// Three failures at different stages run one after the other, and the folder is compared once at
// the end, so a leftover of any of them would show.
TEST_F(cExportsTest, AFailedExportKeepsTheOldArchiveAndLeavesNoFile)
{
    const Value g = addGenerator("G-1", "One");
    const Value key = addContainer(g, "PKG-1");
    const QByteArray oldArchive = "the old archive";
    database.writeFile(QStringLiteral("export.zip"), oldArchive);
    database.writeFile(QStringLiteral("export.int"), "the user's own file");
    const QString records = WorkArea::recordFolder();   // the program folder's, as an installation has it
    // Taken after the user's files are written, so they count as present from the start.
    const QStringList before = folderFiles();

    // The folder is missing.
    cExports missingFolder;
    missingFolder.AddPackage(key.longValue());
    missingFolder.setFileName(database.filePath(QStringLiteral("gone/export.zip")));
    EXPECT_THROW(missingFolder.Run(), VsError);

    // The zip cannot be put in place: a folder holds the archive's name.
    QDir(database.path()).mkpath(QStringLiteral("taken.zip/inside"));
    // The inner folder keeps taken.zip from being empty and later shows that the failed run did
    // not clear it away.
    cExports failingZip;
    failingZip.AddPackage(key.longValue());
    failingZip.setFileName(database.filePath(QStringLiteral("taken.zip")));
    EXPECT_THROW(failingZip.Run(), VsError);
    EXPECT_TRUE(QDir(database.filePath(QStringLiteral("taken.zip/inside"))).exists());

    // The container's generator record is gone: stopped before anything is written.
    ExecuteSql("PRAGMA foreign_keys = OFF");
    // With foreign keys on, the container's reference would stand in the way of this delete. It is
    // done last because the two runs above need the generator.
    ExecuteSql("DELETE FROM tblGenerators WHERE GenKey = ?", {g});
    cExports orphan;
    orphan.AddPackage(key.longValue());
    orphan.setFileName(archivePath());
    // Caught by hand because the text matters here: it has to name the container by its number.
    // Reaching the line after Run means nothing was thrown.
    try {
        orphan.Run();
        ADD_FAILURE() << "the export went on without the generator";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains("PKG-1")) << error.description().toStdString();
    }

    EXPECT_EQ(database.readFile(QStringLiteral("export.zip")), oldArchive);
    EXPECT_EQ(database.readFile(QStringLiteral("export.int")), "the user's own file");
    // The name sorts after those already there, so appending it gives the expected listing. The
    // folder \"gone\" is not in it, so the export did not create the missing folder either.
    EXPECT_EQ(folderFiles(), before + QStringList{"taken.zip"});
    EXPECT_TRUE(QDir(records).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << "nor any work file's record";
}

TEST_F(cExportsTest, AnExistingArchiveIsReplacedAndTheUsersTextFileKept)
{
    const Value key = addContainer(addGenerator("G-1", "One"), "PKG-1");
    database.writeFile(QStringLiteral("export.zip"), "the old archive");
    database.writeFile(QStringLiteral("export.int"), "the user's own file");
    cExports exports;
    exports.AddPackage(key.longValue());
    run(exports, archivePath());
    // The entry is called export.int although the user's file of that name lies in the same
    // folder; the check at the end shows that the text did not pass through that file.
    const auto [name, bytes] = readArchive(archivePath());
    EXPECT_EQ(name, QStringLiteral("export.int"));
    EXPECT_TRUE(bytes.startsWith("Version:5.6\r\nComment:\r\nC\"")) << bytes.constData();
    EXPECT_EQ(database.readFile(QStringLiteral("export.int")), "the user's own file");
}

// The import charges each record at least the fewest bytes the writer writes for a record of its
// kind holding what a user must enter, so that every export passes its ceiling: records holding
// no more than that are written in at least those bytes.
TEST_F(cExportsTest, EveryRecordHoldingWhatAUserEntersIsWrittenInAtLeastItsFewestBytes)
{
    // Rows hold as little as possible, one character where a value is needed, because the check
    // concerns the lower bound of a record's size. Filling in more would let a bound that is too
    // high go unnoticed.
    const Value generator = addGenerator("1", Value::null());
    insert("tblGenericManifests", {"ManifestName"}, {"x"});
    const Value manifest = addManifest("1", {"ManifestType"}, {"x"});
    const Value dot = insert("tblDOTDescriptions", {"ManifestKey", "DotDescription"}, {manifest, "x"});
    const Value container = addContainer(generator, "1");
    // The second container ties the manifest to its DOT description; the first one stays off the
    // manifest and carries the nuclide and the waste description.
    addContainer(generator, "2", {"ManifestKey", "DOTKey"}, {manifest, dot});
    insert("tblPackageNuclides", {"PackageKey", "NuclideName"}, {container, "H-3"});
    insert("tblPackageWasteDescriptions", {"PackageKey"}, {container});
    const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, generator});
    insert("tbl542Manifests", {"F542GenKey"}, {line});
    // A generator saved with a number of blanks holds no field at all.
    const Value unnamed = addGenerator(Value::null(), Value::null());
    const Value ofUnnamed = addContainer(unnamed, "3");

    // Two files are needed to meet all nine kinds of record: this one brings C, W, N and G, the
    // manifest file brings M, D, F, L and T.
    cExports containers;
    containers.AddPackage(container.longValue());
    containers.AddPackage(ofUnnamed.longValue());
    run(containers, archivePath(QStringLiteral("containers.zip")));
    cExports manifests;
    manifests.AddManifest(manifest.longValue());
    run(manifests, archivePath(QStringLiteral("manifests.zip")));

    QSet<QChar> written;
    for (const QString& archive : {QStringLiteral("containers.zip"), QStringLiteral("manifests.zip")}) {
        const QList<QByteArray> lines = readArchive(archivePath(archive)).second.split('\n');
        for (const QByteArray& record : lines) {
            // An empty line, such as the one after the last line end, has no first character and
            // gets a null tag, which the filter below rejects.
            const QChar tag = record.isEmpty() ? QChar() : QChar::fromLatin1(record.at(0));
            const std::optional<QStringList> map = ImportColumnMap(AppPaths::structureDbPath(), QStringLiteral("5.6"), tag);
            // The tag alone is not enough: the line \"Comment:\" also starts with C, and the
            // missing quote is what tells it from a container.
            if (!QStringLiteral("CWNGMDFLT").contains(tag) || !record.contains('"') || !map)
                continue;
            written.insert(tag);
            // Splitting at the line feed removed that byte but left the carriage return, so one is
            // added to get the size as it stands in the file.
            EXPECT_GE(record.size() + 1, ExchangeRecordBudget::WritersFewestBytes(tag, int(map->size()))) << record.constData();
        }
    }
    // Guards against passing without a check: a kind of record that was not written, or was
    // filtered out above, would be missing from this set.
    EXPECT_EQ(written, QSet<QChar>({u'C', u'W', u'N', u'G', u'M', u'D', u'F', u'L', u'T'}));
}

namespace {
// Records what an export shows in its please-wait window.
struct ExportWaitRecord {
    // Messages and bar values are kept in the order of arrival, so a test can check the sequence
    // and not just the last value.
    QStringList messages;
    QList<int> settings;
    // Raised when a window is made and lowered when it is destroyed, so 0 after a run means that
    // every window was closed again.
    int open = 0;
};

class ExportWaitRecorder : public ProgressSink
{
public:
    explicit ExportWaitRecorder(ExportWaitRecord& record) : m_record(record) { ++m_record.open; }
    ~ExportWaitRecorder() override { --m_record.open; }
    void Message(const QString& text) override { m_record.messages.append(text); }
    void ProgressBarSetting(int value) override { m_record.settings.append(value); }

private:
    // A reference, because the window is gone by the time the test looks at the results; the
    // record has to outlive it.
    ExportWaitRecord& m_record;
};

// Every please-wait window shown from now on records into `record`.
void recordProgressIn(ExportWaitRecord& record)
{
    // The callback keeps a reference to the record, so a test has to call SetProgressWindow({})
    // before its record goes out of scope. The opening text is passed on as a first message, since
    // the recorder's constructor does not take it.
    SetProgressWindow([&record](const QString& message) {
        auto sink = std::make_unique<ExportWaitRecorder>(record);
        sink->Message(message);
        return std::unique_ptr<ProgressSink>(std::move(sink));
    });
}
} // namespace

TEST_F(cExportsTest, ProgressMovesOncePerContainerUpTo99AndTheWindowCloses)
{
    const Value g = addGenerator("G-1", "One");
    cExports exports;
    for (int i = 0; i < 3; ++i)
        exports.AddPackage(addContainer(g, QStringLiteral("P-%1").arg(i)).longValue());
    ExportWaitRecord record;
    recordProgressIn(record);
    run(exports, archivePath());
    SetProgressWindow({});
    EXPECT_EQ(record.messages, QStringList{"Exporting"});
    // Three containers share 99 steps, 33 for each, and the bar does not go to 100.
    EXPECT_EQ(record.settings, (QList<int>{33, 66, 99}));
    EXPECT_EQ(record.open, 0);
}

// An export cut off by the system part-way (a full disk, a file-size limit) keeps the file it
// was to replace byte for byte and names the cause: the zipped container file, whose text is
// written aside first, and the decay file, written in place.
TEST_F(cExportsTest, ACutOffExportKeepsTheOldFileAndNamesTheCause)
{
    ExportsOfAHundredContainers exports(*this);
    for (const auto& [run, name] : exports.each()) {
        SCOPED_TRACE(name);
        const QString target = database.writeFile(QString::fromLatin1(name), "the old export");
        run->setFileName(target);
        // The pointer is copied under the same name because lambdas could not capture a structured
        // binding directly before C++20. Inside this loop, run is the export and hides the
        // fixture's helper of that name.
        ExpectCutWriteKeepsTarget(target, 4096, [run = run] { run->Run(); });
    }
}

// An export down the user's own relative links through linked folders writes the file that
// opening the path reaches: the zipped container file and the decay file.
TEST_F(cExportsTest, AnExportWritesTheFileThatOpeningThePathReaches)
{
    ExportsOfAHundredContainers exports(*this);
    for (const auto& [run, name] : exports.each()) {
        SCOPED_TRACE(name);
        // The suffix gives the two exports separate folders, reach-zip and reach-vdx, so the links
        // made for one do not meet those of the other.
        PlantedLinks::ExpectSavesReachWhatOpeningThePathReaches(database.filePath(QStringLiteral("reach-") + QFileInfo(QString::fromLatin1(name)).suffix()),
                                                                QFileInfo(QString::fromLatin1(name)).fileName(),
                                                                [run = run](const QString& path) {
                                                                    // The name is set on each call because the path is
                                                                    // chosen by the helper; the keys added earlier stay
                                                                    // in the export.
                                                                    run->setFileName(path);
                                                                    try {
                                                                        run->Run();
                                                                    } catch (const VsError& error) {
                                                                        // An error is handed back as its text instead of
                                                                        // passing through the helper as an exception; an
                                                                        // empty string means the run did not throw.
                                                                        return error.description();
                                                                    }
                                                                    return QString();
                                                                });
    }
}

// An export killed part-way leaves its work files; the next start removes them all, and keeps
// the old export, every other file and the work file of a save still running.
TEST_F(cExportsTest, TheNextStartRemovesTheWorkFilesOfAKilledExport)
{
    ExportsOfAHundredContainers exports(*this);
    for (const auto& [run, name] : exports.each()) {
        SCOPED_TRACE(name);
        const QString target = database.writeFile(QString::fromLatin1(name), "the old export");
        run->setFileName(target);
        // The last argument is the clean-up itself, passed as a function, so the test exercises
        // the real one and not a copy of its rules.
        ExpectKilledWriteLeftoversRemoved(target, 4096, [run = run] { run->Run(); }, RemoveDeadWorkFiles);
    }
}

// A decay export moves once per nuclide row, by the share of the containers' keys read, rising
// across the batches of keys to 99.
TEST_F(cExportsTest, DecayProgressRisesAcrossTheBatchesTo99)
{
    const Value g = addGenerator("G-1", "One");
    const Value first = addContainer(g, "P-1");
    const qint64 firstKey = first.longValue();
    // The key is set by hand, 1000 above the first, to leave room for the 600 keys in between and
    // to make this the last one in key order.
    const Value last = addContainer(g, "P-2", {"PackageKey"}, {firstKey + 1000});
    addPackageNuclide(first, "Co-60", 1.0);
    addPackageNuclide(first, "H-3", 1.0);
    addPackageNuclide(last, "Co-60", 1.0);
    cExports exports;
    exports.AddForDecay(firstKey);
    // 600 keys of containers long gone between the two: the first batch ends before the second.
    for (qint64 gone = firstKey + 1; gone <= firstKey + 600; ++gone)
        exports.AddForDecay(gone);
    exports.AddForDecay(last.longValue());
    ExportWaitRecord record;
    recordProgressIn(record);
    run(exports, database.filePath(QStringLiteral("decay.vdx")));
    SetProgressWindow({});
    // 500 of 602 keys after the first batch's two rows, all 602 after the second's one.
    EXPECT_EQ(record.settings, (QList<int>{41, 82, 99}));
    EXPECT_EQ(record.open, 0);
}
