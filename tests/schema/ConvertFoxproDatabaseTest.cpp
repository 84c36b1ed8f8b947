// Converting an old installation's FoxPro 2.6 folder into a new data database.
#include "SchemaTestHelpers.h"

#include "core/Log.h"
#include "platform/dbf/DbfTable.h"
#include "platform/error/VsError.h"
#include "schema/BuildNewDatabase.h"
#include "schema/ConvertFoxproDatabase.h"
#include "schema/FoxproKeyConversion.h"
#include "schema/SchemaConnection.h"

#include "support/FoxproFixture.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"
#include "support/WorkFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace SchemaTest;

namespace {

// The old installation every conversion test reads. Each row is there for a case the
// conversion must get right; the comments say which.
FoxproFolder oldInstallation()
{
    // Repeated calls of add with the same table name append rows to that table, and the calls can
    // be chained. Rows point at each other by the old text identifiers, such as GEN_ID or SYS_ID,
    // which the conversion replaces by numeric keys.
    FoxproFolder old;
    // These are the only generators. Rows below that name G9 or GX point at nothing on purpose,
    // while 'g1' is expected to find G1.
    old.add("GENERATR", {{"GEN_ID", "G1"}, {"GEN_NO", "GEN-1"}, {"GEN_NAME", "Generator One"}})
        .add("GENERATR", {{"GEN_ID", "G2"}, {"GEN_NO", "GEN-2"}, {"GEN_NAME", "Generator Two"}});

    // Sixteen codes, to which the LOCATION row below adds a seventeenth. The test of the code
    // lists counts on that number.
    for (const auto& [type, name] : QList<std::pair<const char*, const char*>>{
             {"CONTAINER CODES", "B25"}, {"BARNWELL1A CODES", "1A1"}, {"ENVIROCARE CODES", "E1"}, {"GTS1A", "G1A"},
             {"GTS2A", "G2A"}, {"ATG1A", "A1A"}, {"ATG2A", "A2A"}, {"RACE1A", "R1A"}, {"RACE2A", "R2A"},
             {"WASTE CODES", "DAW"}, {"WASTE CODES", "RES"}, {"SOLID CODES", "CEM"}, {"SORPTION CODES", "ABS"},
             {"SOLID CODES", "XYZ"},                           // a waste description naming it is not converted
             {"WASTE CODES", "DUP"}, {"SORPTION CODES", "DUP"},   // the waste code of the name counts
         })
        old.add("CODES", {{"CODE_TYPE", type}, {"CODE_NAME", name}, {"CODE_DESC", QByteArray(name) + " code"}});
    old.add("CODES", {{"CODE_TYPE", "LOCATION"}, {"CODE_DESC", "Yard 1"}});   // a container's "yard 1" adds none

    old.add("CARRIERS", {{"NAME", "Acme Haulers"}});   // its map has no rows
    // The names of the first two rows differ only in case. The half-life tells which one was kept:
    // 5.2714 for the first, 9.9 for the second.
    old.add("NUCLIST", {{"NUCLIDE", "Co-60"}, {"HALFLIFE", "5.2714"}})
        .add("NUCLIST", {{"NUCLIDE", "CO-60"}, {"HALFLIFE", "9.9"}})   // refused by the unique index
        .add("NUCLIST", {{"NUCLIDE", "Xx-999"}, {"HALFLIFE", "1.0"}});

    // Three cases in one table: 'GTS Duratek' in either case is to become 'EnergySolutions TN', an
    // identifier that starts with vw marks the manifest as view-only, and the notes hold a line
    // break that must survive.
    old.add("MANIFEST", {{"MAN_ID", "M1"}, {"MAN_NO", "MAN-001"}, {"MAN_TYPE", "GTS Duratek"}, {"SHIPDATE", "19990115"},
                         {"NOTES", "Shipped\r\nlate"}})
        .add("MANIFEST", {{"MAN_ID", "vw12"}, {"MAN_NO", "MAN-VW"}, {"MAN_TYPE", "NRC"}})
        .add("MANIFEST", {{"MAN_ID", "M3"}, {"MAN_NO", "MAN-003"}, {"MAN_TYPE", "gts duratek"}});
    // D9 belongs to manifest MX, which does not exist. Container S6 below points at both, to show
    // that its link is cleared along with the description.
    old.add("DOTDESC", {{"MAN_ID", "M1"}, {"DOT_ID", "D1"}, {"DOT_DESC", "UN2910 excepted package"}})
        .add("DOTDESC", {{"MAN_ID", "MX"}, {"DOT_ID", "D9"}, {"DOT_DESC", "on no manifest"}});
    // Of these three lines the first alone has both its generator and its manifest, so one Form
    // 542 line remains.
    old.add("F542GEN", {{"GEN_ID", "G1"}, {"MAN_ID", "M1"}, {"VOL542", "1.500"}})
        .add("F542GEN", {{"GEN_ID", "G9"}, {"MAN_ID", "M1"}, {"VOL542", "2.000"}})   // no such generator
        .add("F542GEN", {{"GEN_ID", "G1"}, {"MAN_ID", "M9"}, {"VOL542", "3.000"}});  // no such manifest
    // Each row here has to find its line through the pair of generator and manifest. The last row
    // does find one but has no identifier, and is dropped for that.
    old.add("F542MAN", {{"GEN_ID", "G1"}, {"MAN_ID", "M1"}, {"ID542", "ID-1"}, {"DATE542", "19990101"}})
        .add("F542MAN", {{"GEN_ID", "G2"}, {"MAN_ID", "M1"}, {"ID542", "ID-2"}})    // no Form 542 line of its own
        .add("F542MAN", {{"GEN_ID", "G9"}, {"MAN_ID", "M1"}, {"ID542", "ID-3"}})    // its line is deleted
        .add("F542MAN", {{"GEN_ID", "G1"}, {"MAN_ID", "M1"}, {"DATE542", "19990102"}});   // no identifier
    // The footers test the change to rich text: line breaks and braces in the first, none at all
    // in the second. The third repeats the first name in another case and is refused.
    old.add("GENMAN", {{"MAN_NAME", "Generic A"}, {"FOOTER", "Line one\r\nLine {two}\r\nLine three"}})
        .add("GENMAN", {{"MAN_NAME", "Generic B"}})
        .add("GENMAN", {{"MAN_NAME", "generic a"}, {"FOOTER", "refused"}});

    // Shared by a plain container and a bulked one, so that both ways into tblWastePackages are
    // tested with the same codes. 'b25' is to find the code B25.
    const FoxproFolder::Row allCodes{{"CONT_TYPE", "b25"}, {"CODE_1A", "1A1"}, {"ENVC_CODE", "E1"}, {"GTS_CODE1A", "G1A"},
                                     {"GTS_CODE2A", "G2A"}, {"ATG_CODE1A", "A1A"}, {"ATG_CODE2A", "A2A"}, {"RCE_CODE1A", "R1A"},
                                     {"RCE_CODE2A", "R2A"}};
    // S1 names S4 as its decayed container and S4 names S1 as its original, so neither row can be
    // linked by a single pass that expects the other to be there already.
    FoxproFolder::Row first{{"SYS_ID", "S1"}, {"GEN_ID", "g1"}, {"MAN_ID", "M1"}, {"DOT_ID", "D1"}, {"DECAY", "S4"},
                            {"CONT_NO", "P-001"}, {"LOCATION", "yard 1"}, {"HELD", "Awaiting survey"}, {"WEIGHT", "1200.50"},
                            {"PHYS", "solid"}, {"ASOFDATE", "19990110"}, {"OVERPACK", "T"}};
    first.insert(allCodes);
    // What becomes of the rest: S2 repeats a hold reason in other letters and with blanks, S3 is
    // left out, VW5 becomes view-only through its prefix, S6 loses its manifest and DOT
    // description, S7 stays but loses the link to S3, and S8 is marked as deleted and not read.
    old.add("CONTAINR", first)
        .add("CONTAINR", {{"SYS_ID", "S2"}, {"GEN_ID", "G1"}, {"CONT_NO", "P-002"}, {"LOCATION", "Shed"}, {"HELD", " awaiting SURVEY "}})
        .add("CONTAINR", {{"SYS_ID", "S3"}, {"GEN_ID", "GX"}, {"CONT_NO", "P-003"}})   // its generator is missing
        .add("CONTAINR", {{"SYS_ID", "S4"}, {"GEN_ID", "G1"}, {"ORIGINAL", "S1"}, {"CONT_NO", "P-004"}})
        .add("CONTAINR", {{"SYS_ID", "VW5"}, {"GEN_ID", "G2"}, {"CONT_NO", "P-005"}})
        .add("CONTAINR", {{"SYS_ID", "S6"}, {"GEN_ID", "G1"}, {"MAN_ID", "MX"}, {"DOT_ID", "D9"}, {"CONT_NO", "P-006"}})
        .add("CONTAINR", {{"SYS_ID", "S7"}, {"GEN_ID", "G1"}, {"ORIGINAL", "S3"}, {"CONT_NO", "P-007"}})
        .add("CONTAINR", {{"SYS_ID", "S8"}, {"GEN_ID", "G1"}, {"CONT_NO", "P-008"}}, true)   // deleted in FoxPro
        .add("CONTAINR", {{"SYS_ID", "B1"}, {"GEN_ID", "G1"}, {"CONT_NO", "BULK-1"}});

    // BULKING decides where a bulked container went. S10 went into B1, which exists; S11 into BX,
    // which does not, and its container P-011 is expected nowhere in the result.
    old.add("BULKING", {{"FROMSYS", "S10"}, {"TOSYS", "B1"}}).add("BULKING", {{"FROMSYS", "S11"}, {"TOSYS", "BX"}});
    // The TOSYS of this row is false on purpose: P-010 must still end up in BULK-1, as BULKING
    // says.
    FoxproFolder::Row bulked{{"SYS_ID", "S10"}, {"GEN_ID", "G1"}, {"CONT_NO", "P-010"}, {"TOSYS", "wrong"}};
    bulked.insert(allCodes);
    old.add("BULKCONT", bulked).add("BULKCONT", {{"SYS_ID", "S11"}, {"GEN_ID", "G1"}, {"CONT_NO", "P-011"}});
    old.add("BULKWST", {{"SYS_ID", "S10"}, {"WASTE_ID", "W1"}, {"GEN_ID", "G1"}, {"DESC_CODE", "DAW"}, {"VOLUME", "4.5"}})
        .add("BULKWST", {{"SYS_ID", "S11"}, {"WASTE_ID", "W1"}, {"GEN_ID", "G1"}, {"DESC_CODE", "DAW"}});
    // A WASTE_ID of A means the container as a whole, another one a waste description. The first
    // row therefore goes to the nuclides of P-010 and the second to those of its description W1.
    old.add("BULKNUC", {{"SYS_ID", "S10"}, {"WASTE_ID", "A"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "0.5"}})
        .add("BULKNUC", {{"SYS_ID", "S10"}, {"WASTE_ID", "W1"}, {"NUCLIDE", "Cs-137"}, {"ACTIVITY", "0.25"}})
        .add("BULKNUC", {{"SYS_ID", "S11"}, {"WASTE_ID", "A"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "9"}});

    // The volumes cover the forms found in the old text field: '>85%' sets a mark and leaves the
    // number Null, '12.5' is a number, and 'abc' gives Null. 'dup' names both a waste code and a
    // sorption code.
    old.add("WASTE", {{"SYS_ID", "S1"}, {"WASTE_ID", "W1"}, {"GEN_ID", "G1"}, {"DESC_CODE", "DAW"}, {"DESC_CODE2", "dup"},
                      {"SOLID", "CEM"}, {"SORPTION", "ABS"}, {"VOLUME", ">85%"}, {"WEIGHT", "10.5"}, {"CHEMFORM", "Oxide"}})
        .add("WASTE", {{"SYS_ID", "S1"}, {"WASTE_ID", "W2"}, {"GEN_ID", "G2"}, {"DESC_CODE", "RES"}, {"VOLUME", "12.5"}})
        .add("WASTE", {{"SYS_ID", "S2"}, {"WASTE_ID", "W1"}, {"GEN_ID", "G1"}, {"DESC_CODE", "XYZ"}, {"SOLID", "CEM"}, {"VOLUME", "3"}})
        .add("WASTE", {{"SYS_ID", "S2"}, {"WASTE_ID", "W2"}, {"GEN_ID", "G1"}, {"VOLUME", "abc"}})   // no number
        .add("WASTE", {{"SYS_ID", "S3"}, {"WASTE_ID", "W1"}, {"GEN_ID", "G1"}, {"DESC_CODE", "DAW"}})
        .add("WASTE", {{"SYS_ID", "SZ"}, {"WASTE_ID", "W1"}, {"GEN_ID", "G1"}, {"DESC_CODE", "DAW"}});   // no container

    // A, a and a blank all mean the container. 'w1' finds W1 in spite of its case, and W9 finds no
    // description, but its row is kept without a link. The rows of S3 go with their container.
    old.add("NUCLIDES", {{"SYS_ID", "S1"}, {"WASTE_ID", "A"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "1.5E-02"}, {"METAL", "T"}})
        .add("NUCLIDES", {{"SYS_ID", "S1"}, {"NUCLIDE", "Cs-137"}, {"ACTIVITY", "0.3"}})   // blank: the container's
        .add("NUCLIDES", {{"SYS_ID", "S1"}, {"WASTE_ID", "a"}, {"NUCLIDE", "H-3"}, {"ACTIVITY", "0.1"}})
        .add("NUCLIDES", {{"SYS_ID", "S1"}, {"WASTE_ID", "w1"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "2"}})
        .add("NUCLIDES", {{"SYS_ID", "S1"}, {"WASTE_ID", "W9"}, {"NUCLIDE", "Sr-90"}, {"ACTIVITY", "0.2"}})   // no such description
        .add("NUCLIDES", {{"SYS_ID", "S3"}, {"WASTE_ID", "A"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "7"}})
        .add("NUCLIDES", {{"SYS_ID", "S3"}, {"WASTE_ID", "W1"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "8"}})
        .add("NUCLIDES", {{"SYS_ID", "S2"}, {"WASTE_ID", "A"}, {"ACTIVITY", "1"}});   // no nuclide name

    // Two rules side by side: U2 has an unknown generator and is kept with a Null key, while the
    // nuclide row of U9 has no parent and is dropped.
    old.add("UNTREAT", {{"UNTRT_ID", "U1"}, {"GEN_ID", "G1"}}).add("UNTREAT", {{"UNTRT_ID", "U2"}, {"GEN_ID", "G9"}});
    old.add("UNTRNUC", {{"UNTRT_ID", "U1"}}).add("UNTRNUC", {{"UNTRT_ID", "U9"}});
    old.add("CTSURVEY", {{"ANN_ID", "A1"}});
    // A waste stream of an unknown survey is kept with a Null key, but a mixed waste row of an
    // unknown survey, or one without GENSTORED, is not.
    old.add("CTSTREAM", {{"ANN_ID", "A1"}, {"WS_ID", "WS1"}}).add("CTSTREAM", {{"ANN_ID", "A9"}, {"WS_ID", "WS2"}});
    old.add("CTMIXED", {{"ANN_ID", "A1"}, {"GENSTORED", "G"}, {"MIXTYPE", "Lead"}})
        .add("CTMIXED", {{"ANN_ID", "A9"}, {"GENSTORED", "G"}, {"MIXTYPE", "Lead"}})
        .add("CTMIXED", {{"ANN_ID", "A1"}, {"MIXTYPE", "Lead"}});
    old.add("CTNUC", {{"ANN_ID", "A1"}, {"WS_ID", "WS1"}, {"NUCLIDE", "Co-60"}})
        .add("CTNUC", {{"ANN_ID", "A1"}, {"WS_ID", "WS9"}, {"NUCLIDE", "Co-60"}});
    // One row is complete. The second goes because container S3 is left out, the third because
    // there is no waste stream WS9.
    old.add("CTPKG", {{"ANN_ID", "A1"}, {"WS_ID", "WS1"}, {"SYS_ID", "S1"}, {"WASTE_ID", "W1"}})
        .add("CTPKG", {{"ANN_ID", "A1"}, {"WS_ID", "WS1"}, {"SYS_ID", "S3"}, {"WASTE_ID", "W1"}})
        .add("CTPKG", {{"ANN_ID", "A1"}, {"WS_ID", "WS9"}, {"SYS_ID", "S1"}, {"WASTE_ID", "W2"}});
    return old;
}

// A cell as the tables of expected rows write it: Null as "-", yes/no as 1 or 0.
QString cellText(const Value& cell)
{
    switch (cell.type()) {
    case Value::Type::String: return cell.stringValue();
    case Value::Type::Long: return QString::number(cell.longValue());
    // Fifteen significant digits hide the rounding noise of a binary double, so 1.5E-02 is written
    // as 0.015 and 1200.50 as 1200.5.
    case Value::Type::Double: return QString::number(cell.doubleValue(), 'g', 15);
    case Value::Type::Boolean: return cell.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::Date: return cell.dateValue().date().toString(Qt::ISODate);
    default: return QStringLiteral("-");
    }
}

// Each row becomes one string with its cells joined by a bar, so a whole result can be compared
// with a list of literals. A query that finds nothing gives an empty list.
QStringList rows(const QSqlDatabase& db, const QString& sql)
{
    const RowArray found = SelectRows(db, sql);
    QStringList lines;
    for (int row = 0; row < found.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < found.columnCount(); ++c)
            cells << cellText(found.at(c, row));
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

QStringList schemaText(const QString& path)
{
    const SchemaConnection db(path, SchemaConnection::Access::ReadOnly);
    // Leaves out the objects SQLite keeps for itself, whose names begin with sqlite, and sorts the
    // rest, so that the order of creation does not count.
    return rows(db.database(), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                              "WHERE name NOT LIKE 'sqlite%' ORDER BY type, name"));
}

// A structure database with the fixture's field maps, in a program folder of its own.
class FoxproImportFolder
{
public:
    FoxproImportFolder()
    {
        // Comes before the field maps are added, as AddFieldMaps writes into the structure
        // database, which may be read-only until then.
        QFile::setPermissions(structurePath(), QFile::ReadOwner | QFile::WriteOwner);
        FoxproFolder::AddFieldMaps(structurePath());
        QDir().mkpath(oldFolder());
    }

    QString structurePath() const { return folder.filePath(QStringLiteral("VsStructure.mdb")); }
    QString oldFolder() const { return folder.filePath(QStringLiteral("FOXLLW")); }
    QString targetPath() const { return folder.filePath(QStringLiteral("VsData.mdb")); }

    TestFolder folder;
};

// One conversion of the old installation, read by every test of the suite.
class ConvertedDatabase : public ::testing::Test
{
protected:
    // The conversion runs once for the whole suite, so its tests may read the result but must not
    // change it. An extra database a test needs goes into the import folder under another name.
    static void SetUpTestSuite()
    {
        import = new FoxproImportFolder;
        // Must come before the conversion, as one test looks in the log for the container that was
        // left out.
        StartLogFile();
        oldInstallation().write(import->oldFolder());
        const QDir old(import->oldFolder());
        // Gives one table a lower-case name, so the conversion has to find its files without
        // regard to case on a file system that tells them apart.
        QFile::rename(old.filePath(QStringLiteral("CONTAINR.DBF")), old.filePath(QStringLiteral("containr.dbf")));
        import->folder.writeFile(QStringLiteral("FOXLLW/containr.inf"), "stale index");
        import->folder.writeFile(QStringLiteral("FOXLLW/README.TXT"), "kept");
        // Taken after the last change to the folder and before the conversion.
        // LeavesTheOldFolderAsItWas compares names and bytes with it.
        for (const QString& name : old.entryList(QDir::Files))
            oldFiles.insert(name, import->folder.readFile(QStringLiteral("FOXLLW/") + name));

        progress = new RecordingProgress;
        // An error is kept as text here and reported by SetUp, so that each test fails with the
        // reason. data is set only after a conversion that succeeded.
        try {
            ConvertFoxproDatabase(import->targetPath(), import->oldFolder(), *progress, import->structurePath());
            data = new SchemaConnection(import->targetPath(), SchemaConnection::Access::ReadOnly);
        } catch (const VsError& error) {
            failure = error.displayText();
        }
    }

    void SetUp() override
    {
        ASSERT_TRUE(data) << "the conversion failed: " << failure.toStdString();
    }

    static void TearDownTestSuite()
    {
        // The connection goes first, before the folder that holds its database.
        delete data;
        delete progress;
        delete import;
    }

    static QSqlDatabase db() { return data->database(); }
    static QStringList query(const QString& sql) { return rows(db(), sql); }

    static inline FoxproImportFolder* import = nullptr;
    static inline RecordingProgress* progress = nullptr;
    static inline SchemaConnection* data = nullptr;
    static inline QMap<QString, QByteArray> oldFiles;
    static inline QString failure;
};

TEST_F(ConvertedDatabase, ContainersTakeTheirKeysCodesAndMarks)
{
    // LEFT JOINs turn the keys back into readable numbers, and a missing link shows as a dash
    // without dropping the container. The last columns are the container it was bulked into, its
    // original, its decayed container and ViewOnly.
    EXPECT_EQ(query(QStringLiteral(
                  "SELECT w.PackageNumber, g.GenNumber, m.ManifestNumber, d.DotDescription, b.PackageNumber, o.PackageNumber, "
                  "y.PackageNumber, w.ViewOnly FROM tblWastePackages w LEFT JOIN tblGenerators g ON g.GenKey = w.GenKey "
                  "LEFT JOIN tblManifests m ON m.ManifestKey = w.ManifestKey LEFT JOIN tblDOTDescriptions d ON d.DOTKey = w.DOTKey "
                  "LEFT JOIN tblWastePackages b ON b.PackageKey = w.BulkedIntoPackageKey "
                  "LEFT JOIN tblWastePackages o ON o.PackageKey = w.OriginalPackage "
                  "LEFT JOIN tblWastePackages y ON y.PackageKey = w.DecayedPackage ORDER BY w.PackageNumber")),
              (QStringList{"BULK-1|GEN-1|-|-|-|-|-|-",
                           "P-001|GEN-1|MAN-001|UN2910 excepted package|-|-|P-004|-",
                           "P-002|GEN-1|-|-|-|-|-|-",
                           "P-004|GEN-1|-|-|-|P-001|-|-",
                           "P-005|GEN-2|-|-|-|-|-|1",
                           "P-006|GEN-1|-|-|-|-|-|-",   // its DOT description had no manifest and was deleted
                           "P-007|GEN-1|-|-|-|-|-|-",   // its original container was left out
                           "P-010|GEN-1|-|-|BULK-1|-|-|-"}));
    // The placeholders take the list of code names and the list of joins that the loop below
    // builds. ORDER BY 1 sorts by the container's number.
    const QString codes = QStringLiteral(
        "SELECT w.PackageNumber, %1 FROM tblWastePackages w %2 WHERE w.PackageNumber IN ('P-001', 'P-010') ORDER BY 1");
    QStringList names;
    QStringList joins;
    int n = 0;
    for (const char* key : {"PackageTypeCode", "Barnwell1ACode", "EnvirocareCode", "GTS1ACode", "GTS2ACode", "ATG1ACode",
                            "ATG2ACode", "RACE1ACode", "RACE2ACode"}) {
        // For the first key this gives c1.CodeName, and the next line a join of tblCodes as c1 on
        // w.PackageTypeCode. Each key needs an alias of its own, as all nine look into the same
        // table.
        names << QStringLiteral("c%1.CodeName").arg(++n);
        joins << QStringLiteral("LEFT JOIN tblCodes c%1 ON c%1.CodeKey = w.%2").arg(n).arg(QLatin1String(key));
    }
    // The bulked container keeps its ATG and RACE codes.
    EXPECT_EQ(query(codes.arg(names.join(QStringLiteral(", ")), joins.join(QLatin1Char(' ')))),
              (QStringList{"P-001|B25|1A1|E1|G1A|G2A|A1A|A2A|R1A|R2A", "P-010|B25|1A1|E1|G1A|G2A|A1A|A2A|R1A|R2A"}));
    // The text of the container stays as it was typed, 'yard 1', even where it matches the listed
    // 'Yard 1'. The physical form is put in capitals, and HICInfo, which the old row does not
    // fill, stays Null.
    EXPECT_EQ(query(QStringLiteral("SELECT Location, ReasonForBeingHeld, PackageWeight, PhysicalForm, AsOfDate, Overpack, HICInfo "
                                   "FROM tblWastePackages WHERE PackageNumber = 'P-001'")),
              QStringList{"yard 1|Awaiting survey|1200.5|SOLID|1999-01-10|1|-"});
}

TEST_F(ConvertedDatabase, WasteDescriptionsTakeTheirCodesAndVolumes)
{
    // The second code shows its type and not its name: both codes are called DUP, and only the
    // type tells that the waste code was taken. Sorting by key gives the order of loading, with
    // the bulked container's description last.
    EXPECT_EQ(query(QStringLiteral(
                  "SELECT w.PackageNumber, g.GenNumber, c1.CodeName, c2.CodeType, c3.CodeName, d.WasteVolumeFt3, d.WasteVolumeGtr85, "
                  "so.CodeName, sl.CodeName, d.WasteWeightLbs, d.ChemicalForm FROM tblPackageWasteDescriptions d "
                  "LEFT JOIN tblWastePackages w ON w.PackageKey = d.PackageKey LEFT JOIN tblGenerators g ON g.GenKey = d.GenKey "
                  "LEFT JOIN tblCodes c1 ON c1.CodeKey = d.WasteDesc1Code LEFT JOIN tblCodes c2 ON c2.CodeKey = d.WasteDesc2Code "
                  "LEFT JOIN tblCodes c3 ON c3.CodeKey = d.WasteDesc3Code LEFT JOIN tblCodes so ON so.CodeKey = d.SorptionCode "
                  "LEFT JOIN tblCodes sl ON sl.CodeKey = d.SolidificationCode ORDER BY d.WasteDescKey")),
              (QStringList{"P-001|GEN-1|DAW|WASTE CODES|-|-|1|ABS|CEM|10.5|Oxide",
                           "P-001|GEN-2|RES|-|-|12.5|0|-|-|-|-",
                           "P-002|GEN-1|-|-|-|-|-|-|CEM|-|-",   // a solid code as waste code: none of the five values
                           "P-002|GEN-1|-|-|-|-|0|-|-|-|-",     // a volume that is no number becomes Null
                           "P-010|GEN-1|DAW|-|-|4.5|0|-|-|-|-"}));
}

TEST_F(ConvertedDatabase, NuclidesGoToTheirContainerOrWasteDescription)
{
    // The order of the keys puts the bulked container's nuclide last. The row without a nuclide
    // name, the one for S2, must not appear.
    EXPECT_EQ(query(QStringLiteral("SELECT w.PackageNumber, n.NuclideName, n.ActivityCi, n.ActivatedMetal FROM tblPackageNuclides n "
                                   "JOIN tblWastePackages w ON w.PackageKey = n.PackageKey ORDER BY n.PackageNuclideKey")),
              (QStringList{"P-001|Co-60|0.015|1", "P-001|Cs-137|0.3|-", "P-001|H-3|0.1|-", "P-010|Co-60|0.5|-"}));
    // The second column tells whether the description was found. With an inner join the Sr-90 row,
    // whose description does not exist, would not be seen at all.
    EXPECT_EQ(query(QStringLiteral("SELECT w.PackageNumber, d.WasteDescKey IS NOT NULL, n.NuclideName, n.ActivityCi "
                                   "FROM tblWasteDescriptionNuclides n LEFT JOIN tblPackageWasteDescriptions d "
                                   "ON d.WasteDescKey = n.WasteDescKey LEFT JOIN tblWastePackages w ON w.PackageKey = d.PackageKey "
                                   "ORDER BY n.WasteDescNuclideKey")),
              (QStringList{"P-001|1|Co-60|2", "-|0|Sr-90|0.2", "P-010|1|Cs-137|0.25"}));
}

TEST_F(ConvertedDatabase, ManifestsAndTheirForm542Lines)
{
    EXPECT_EQ(query(QStringLiteral("SELECT ManifestNumber, ManifestType, ViewOnly, ShippingDate, ManifestNotes FROM tblManifests "
                                   "ORDER BY ManifestKey")),
              (QStringList{"MAN-001|EnergySolutions TN|-|1999-01-15|Shipped\r\nlate", "MAN-VW|NRC|1|-|-",
                           "MAN-003|EnergySolutions TN|-|-|-"}));
    // Follows a Form 542 manifest through its line to the manifest and the generator. The keys are
    // matched by the joins, so their actual numbers do not matter.
    EXPECT_EQ(query(QStringLiteral("SELECT m.ManifestNumber, g.GenNumber, l.PreprocessedVolumeM3, f.ManifestId, f.ShippingDate "
                                   "FROM tbl542Generators l JOIN tblManifests m ON m.ManifestKey = l.ManifestKey "
                                   "JOIN tblGenerators g ON g.GenKey = l.GenKey JOIN tbl542Manifests f ON f.F542GenKey = l.F542GenKey")),
              QStringList{"MAN-001|GEN-1|1.5|ID-1|1999-01-01"});
    // The inner joins above would hide a row that lost its line, so the table is also counted by
    // itself.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tbl542Manifests")), 1);
    EXPECT_EQ(query(QStringLiteral("SELECT DotDescription FROM tblDOTDescriptions")), QStringList{"UN2910 excepted package"});
}

TEST_F(ConvertedDatabase, GenericManifestFootersBecomeRtfParagraphs)
{
    // The fixed start of the rich text. The footer's text follows it, and a last paragraph mark
    // and a closing brace end the document.
    const QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss\\fprq2 Arial;}}"
                                          "{\\colortbl\\red0\\green0\\blue0;}\\deflang1033\\horzdoc{\\*\\fchars }{\\*\\lchars }"
                                          "\\pard\\plain\\f0\\fs12 ");
    EXPECT_EQ(query(QStringLiteral("SELECT ManifestName, RTF540Footer FROM tblGenericManifests ORDER BY ManifestName")),
              (QStringList{"Generic A|" + header + "Line one\\par Line \\{two\\}\\par Line three\\par }", "Generic B|-"}));

    // Calls TextToRtf directly for what the fixture does not cover. Null gives an empty body, a
    // backslash is doubled, and é becomes \'e9, its code in code page 1252. A line break is the
    // pair of carriage return and line feed; one of them alone passes through unchanged.
    const QList<std::pair<Value, QString>> cases{
        {Value::null(), QString()},
        {QStringLiteral("a\\b\r\nc"), QStringLiteral("a\\\\b\\par c")},
        {QStringLiteral(u"lone\rcr and\nlf, caf\u00E9"), QStringLiteral("lone\rcr and\nlf, caf\\'e9")},
        {QStringLiteral("\r\n\r\n"), QStringLiteral("\\par \\par ")},
    };
    for (const auto& [text, body] : cases)
        EXPECT_EQ(TextToRtf(text), header + body + QStringLiteral("\\par }")) << cellText(text).toStdString();
}

TEST_F(ConvertedDatabase, CodeListsKeepTheOldCodesAndGainTheContainersTexts)
{
    // ' awaiting SURVEY ' and 'yard 1' match entries that differ only in case and outer blanks, so
    // the containers add two entries: the hold reason and 'Shed'.
    EXPECT_EQ(query(QStringLiteral("SELECT CodeType, CodeName, CodeDescription FROM tblCodes "
                                   "WHERE CodeType IN ('HOLD REASON', 'LOCATION') ORDER BY CodeKey")),
              (QStringList{"LOCATION|-|Yard 1", "HOLD REASON|-|Awaiting survey", "LOCATION|-|Shed"}));
    // The 17 old codes and the two that the containers added.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblCodes")), 19);
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblCarriers")), 0) << "its map has no rows";
    // The old list's Co-60 wins over the default row; the default rows fill in the rest.
    EXPECT_EQ(query(QStringLiteral("SELECT NuclideName, HalfLife, AtomicNumber FROM tblNuclideList "
                                   "WHERE NuclideName IN ('Co-60', 'Xx-999', 'Cs-137') ORDER BY rowid")),
              (QStringList{"Co-60|5.2714|-", "Xx-999|1|-", "Cs-137|30.04|55"}));
}

TEST_F(ConvertedDatabase, UntreatedWasteAndConnecticutSurveysAreLinked)
{
    // The LEFT JOIN keeps the second row in sight, whose generator G9 does not exist.
    EXPECT_EQ(query(QStringLiteral("SELECT u.UntreatedKey, g.GenNumber FROM tblUntreatedWaste u LEFT JOIN tblGenerators g "
                                   "ON g.GenKey = u.GenKey ORDER BY 1")),
              (QStringList{"1|GEN-1", "2|-"}));
    EXPECT_EQ(query(QStringLiteral("SELECT UntreatedKey FROM tblUntreatedNuclides")), QStringList{"1"});
    EXPECT_EQ(query(QStringLiteral("SELECT CtWsKey, CtKey FROM tblCTSurveyWasteStreams ORDER BY 1")), (QStringList{"1|1", "2|-"}));
    EXPECT_EQ(query(QStringLiteral("SELECT CtKey, GeneratedOrStored, MixedWasteType FROM tblCTMixedWaste")), QStringList{"1|G|Lead"});
    EXPECT_EQ(query(QStringLiteral("SELECT CtWsKey, NuclideName FROM tblCTRadionuclides")), QStringList{"1|Co-60"});
    // P-001 has two waste descriptions, so the join goes by container and description together; by
    // container alone it would give two lines.
    EXPECT_EQ(query(QStringLiteral("SELECT p.CtWsKey, w.PackageNumber, d.WasteDescKey = p.WasteDscKey FROM tblCTWasteStreamPackages p "
                                   "JOIN tblWastePackages w ON w.PackageKey = p.PackageKey "
                                   "JOIN tblPackageWasteDescriptions d ON d.PackageKey = w.PackageKey AND d.WasteDescKey = p.WasteDscKey")),
              QStringList{"1|P-001|1"});
    // Counted without joins, so that a row pointing at nothing would show.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblCTWasteStreamPackages")), 1);
}

TEST_F(ConvertedDatabase, ALeftOutContainerTakesEverythingThatPointsAtItAndIsLogged)
{
    // Three reasons to be missing: P-003 has no generator, P-008 was deleted in the old data, and
    // P-011 was bulked into a container that does not exist.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblWastePackages WHERE PackageNumber IN ('P-003', 'P-008', 'P-011')")), 0);
    EXPECT_TRUE(query(QStringLiteral("PRAGMA foreign_key_check")).isEmpty());
    // A Null link is not counted as dangling: in SQL Null NOT IN a list that holds values gives
    // Null, not true. A link that was cleared therefore passes, and one that still names a missing
    // row does not.
    const QStringList dangling{
        "SELECT count(*) FROM tblPackageWasteDescriptions WHERE PackageKey NOT IN (SELECT PackageKey FROM tblWastePackages)",
        "SELECT count(*) FROM tblWastePackages WHERE DOTKey NOT IN (SELECT DOTKey FROM tblDOTDescriptions)",
        "SELECT count(*) FROM tblWastePackages WHERE BulkedIntoPackageKey NOT IN (SELECT PackageKey FROM tblWastePackages) "
        "OR OriginalPackage NOT IN (SELECT PackageKey FROM tblWastePackages) "
        "OR DecayedPackage NOT IN (SELECT PackageKey FROM tblWastePackages)",
        "SELECT count(*) FROM tblCTWasteStreamPackages WHERE PackageKey NOT IN (SELECT PackageKey FROM tblWastePackages) "
        "OR WasteDscKey NOT IN (SELECT WasteDescKey FROM tblPackageWasteDescriptions)",
    };
    for (const QString& sql : dangling)
        EXPECT_EQ(count(db(), sql), 0) << sql.toStdString();
    EXPECT_TRUE(LogFileLines().contains(QStringLiteral("Container P-003 (S3) left out: generator GX not found")));
}

TEST_F(ConvertedDatabase, HasTheSchemaOfAFreshDatabaseWithThePlainFooterEmptied)
{
    // Built from the same structure database as the converted one, so the stored SQL text,
    // comments included, can be compared word for word.
    const QString fresh = import->folder.filePath(QStringLiteral("Fresh.mdb"));
    SilentProgress silent;
    BuildNewDatabase(fresh, silent, import->structurePath());
    EXPECT_EQ(schemaText(import->targetPath()), schemaText(fresh));
    // The column stays in the schema, but its text has moved to the rich text footer and it holds
    // Null in each row.
    EXPECT_EQ(count(db(), QStringLiteral("SELECT count(*) FROM tblGenericManifests WHERE TextOf540Footer IS NOT NULL")), 0);
    EXPECT_TRUE(tableBody(db(), QStringLiteral("main"), QStringLiteral("tblGenericManifests"))
                    .contains(QStringLiteral("-- Form 540 item 20 certification, rich text")));
}

TEST_F(ConvertedDatabase, LeavesTheOldFolderAsItWasButForTheStaleIndex)
{
    const QDir old(import->oldFolder());
    // QMap returns its keys in sorted order, so the listing of the folder is sorted as well before
    // the two are compared.
    QStringList expected = oldFiles.keys();
    expected.removeOne(QStringLiteral("containr.inf"));
    QStringList files = old.entryList(QDir::Files);
    files.sort();
    EXPECT_EQ(files, expected);
    for (const QString& name : expected)
        EXPECT_EQ(import->folder.readFile(QStringLiteral("FOXLLW/") + name), oldFiles.value(name)) << name.toStdString();
}

// Restore extracts from an old installation's archive only the files FoxproFilesRead names:
// a folder of those alone converts into the same rows.
TEST_F(ConvertedDatabase, NeedsNoFileButThoseItNames)
{
    // Asked of the same structure database, whose field maps decide which tables are read.
    const QStringList named = FoxproFilesRead(import->structurePath());
    const QDir old(import->oldFolder());
    const QString alone = import->folder.filePath(QStringLiteral("NAMED"));
    QDir().mkpath(alone);
    QStringList copied;
    // The names are matched without regard to case, as the container table lies here as
    // containr.dbf. Copying just the files present means a listed name need not exist.
    for (const QString& name : old.entryList(QDir::Files))
        if (named.contains(name, Qt::CaseInsensitive) && QFile::copy(old.filePath(name), QDir(alone).filePath(name)))
            copied << name;
    EXPECT_FALSE(copied.contains(QStringLiteral("README.TXT")));
    EXPECT_TRUE(copied.contains(QStringLiteral("GENMAN.FPT"))) << "a memo file is named with its table";

    const QString target = import->folder.filePath(QStringLiteral("named.mdb"));
    RecordingProgress quiet;
    ConvertFoxproDatabase(target, alone, quiet, import->structurePath());
    const SchemaConnection converted(target, SchemaConnection::Access::ReadOnly);
    for (const QString& table :
         column(db(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'"))) {
        const QString all = QStringLiteral("SELECT * FROM %1").arg(table);
        // SELECT * promises no order, so both sides are sorted and compared as sets of lines. Keys
        // are part of the lines, so they have to come out the same too.
        QStringList fromNamed = rows(converted.database(), all);
        QStringList fromAll = query(all);
        fromNamed.sort();
        fromAll.sort();
        EXPECT_EQ(fromNamed, fromAll) << table.toStdString();
    }
}

TEST_F(ConvertedDatabase, ReportsEachStepWithItsProgressValue)
{
    // Opened separately, as the converted database has no structure database attached to it.
    const SchemaConnection structure(import->structurePath(), SchemaConnection::Access::ReadOnly);
    const QStringList list = column(structure.database(), QStringLiteral("SELECT tablename FROM tblDataTables ORDER BY rowid"));
    const int n = list.size();
    QStringList expected{QStringLiteral("Building new database")};
    for (const QString& table : list)
        expected << QStringLiteral("Creating/Loading ") + table;
    // These three steps lie between loading and indexing; a plain build does not report them.
    expected << QStringLiteral("Combining Bulked Container data") << QStringLiteral("Converting key fields")
             << QStringLiteral("Separating nuclide data");
    for (const QString& table : list)
        expected << QStringLiteral("Creating Indices for ") + table;
    expected << QStringLiteral("Creating relationships");
    EXPECT_EQ(progress->messages, expected);

    QList<int> values;
    for (const auto& setting : progress->settings)
        values << setting.second;
    QList<int> expectedValues;
    for (int k = 1; k <= n; ++k)
        expectedValues << qRound(k * 75.0 / n);
    // Four steps of 4.1666 on top of 75, rounded: 79.17, 83.33, 87.4998 and 91.67. The third stays
    // just under the half, so it gives 87 and not 88.
    expectedValues << 79 << 83 << 87 << 92;
    for (int k = 0; k < n; ++k)
        expectedValues << 92;
    // Unlike a plain build, which ends at 83, the conversion fills the bar.
    expectedValues << 100;
    EXPECT_EQ(values, expectedValues);
}

// Conversions that stop: the target stays as it was and nothing of the run is left behind.
class StoppedConversion : public ::testing::Test
{
protected:
    // Writes the target anew on every call, so a test can try several failures in a row. It
    // returns the error's description, or an empty string if the conversion succeeded against
    // expectation.
    QString expectFailure(const QString& structurePath)
    {
        import.folder.writeFile(QStringLiteral("VsData.mdb"), "the current database");
        RecordingProgress progress;
        QString description;
        try {
            ConvertFoxproDatabase(import.targetPath(), import.oldFolder(), progress, structurePath);
            ADD_FAILURE() << "the conversion succeeded";
        } catch (const VsError& error) {
            description = error.description();
        }
        EXPECT_EQ(import.folder.readFile(QStringLiteral("VsData.mdb")), QByteArray("the current database"));
        EXPECT_EQ(WorkFilesBeside(import.targetPath()), QStringList());
        return description;
    }

    FoxproImportFolder import;
};

TEST_F(StoppedConversion, WithoutFieldMapsBeforeBuildingAnything)
{
    // The structure database as it ships, without the maps that FoxproImportFolder adds to its own
    // copy.
    const QString shipped = QStringLiteral(VS_STRUCTURE_DB);
    EXPECT_FALSE(FoxproFieldMapsExist(shipped));
    EXPECT_TRUE(FoxproFieldMapsExist(import.structurePath()));
    EXPECT_EQ(FoxproFilesRead(shipped), QStringList()) << "a conversion that cannot run reads no file";
    // The old folder is empty in this test, so the message also shows that the maps are checked
    // before a table is looked for.
    EXPECT_EQ(expectFailure(shipped), QStringLiteral("The structure database holds no field maps for old FoxPro data."));
}

TEST_F(StoppedConversion, AtATableMalformedPartWay)
{
    oldInstallation().write(import.oldFolder());
    // The last table loaded says it holds more records than it does.
    QFile nuclides(QDir(import.oldFolder()).filePath(QStringLiteral("NUCLIDES.DBF")));
    ASSERT_TRUE(nuclides.open(QIODevice::ReadWrite));
    // Offset 4 of a DBF header holds the number of records as a 32-bit little-endian value.
    // Writing 40 00 into its lower half claims 64 records, where the fixture wrote eight.
    nuclides.seek(4);
    // The length is given because the second byte is zero and would otherwise end the string after
    // one byte.
    nuclides.write(QByteArray("\x40\x00", 2));
    // Closing writes the buffered bytes to the disk, where the conversion opens the file for
    // itself.
    nuclides.close();
    EXPECT_TRUE(expectFailure(import.structurePath()).contains(QStringLiteral("NUCLIDES.DBF is damaged")));

    // The same table, now missing altogether, has to be reported as not found and not as damaged.
    QFile::remove(nuclides.fileName());
    EXPECT_TRUE(expectFailure(import.structurePath()).contains(QStringLiteral("NUCLIDES.DBF was not found")));
}

} // namespace
