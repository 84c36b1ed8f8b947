// Form 541's container records: their fields in the units of the form, the container and
// generator texts, the nuclide and shipment totals, and which containers are delivered.
#include "core/Database.h"
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/PrintedActivities.h"
#include "manifest_forms/clsManifest541.h"
#include "platform/report/ReportControl.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>


using namespace ManifestFormFixture;

namespace {

// One run of a Form 541 layout, driven record by record.
class Form541Run
{
public:
    // Sets up the layout and engine in the order the engine needs: the manifest key and default
    // precisions first, then the caller's settings, then Configure and DataInitialize. Whatever a
    // test changes through settings is therefore in place before the engine reads the layout. The
    // cast to a reference throws if the layout's engine is of another type, so a wrong layout name
    // cannot go unnoticed.
    Form541Run(const QString& layoutName, const ManifestBuilder& manifest,
               const std::function<void(ManifestFormLayout&)>& settings = {})
        : layout(CreateManifestFormLayout(layoutName)), engine(dynamic_cast<clsManifest541&>(*layout->engine()))
    {
        layout->lngManifestKey = manifest.key();
        layout->intVolPrecision = 4;
        layout->intWgtPrecision = 4;
        // Runs after the defaults so that a test can override them, even the manifest key, and
        // before Configure. The callback may be left empty, and calling an empty std::function
        // would throw.
        if (settings)
            settings(*layout);
        engine.Configure(*layout, layout->family(), *layout);
        engine.DataInitialize();
    }

    // False at the end of the data.
    bool next()
    {
        // Starts as true, so a fetch that leaves the flag alone counts as the end of the data and
        // a loop over next() stops.
        bool eof = true;
        engine.FetchData(eof);
        return !eof;
    }
    // Reads the value stored in the field, not what a control prints from it. Expected texts are
    // therefore the engine's own formatting, before any control's output format is applied.
    QString text(const char* field) const { return CStr(layout->field(QLatin1String(field)).value); }
    double number(const char* field) const { return CDbl(layout->field(QLatin1String(field)).value); }
    // Lists the names in the row order of the engine's array, which lets a test check the sorting
    // as well as the content. The array is addressed by column first, then row, and column 1 holds
    // the name.
    QStringList nuclideNames() const
    {
        QStringList names;
        for (int row = 0; row < engine.aryPkgNuclides.rowCount(); ++row)
            names << CStr(engine.aryPkgNuclides.at(1, row));
        return names;
    }

    // Must stay declared before engine: members are initialised in declaration order, and the
    // engine reference is taken from this layout. The layout also has to outlive every use of that
    // reference.
    std::unique_ptr<ManifestFormLayout> layout;
    clsManifest541& engine;
};

// Returns the key of the new row, which a container then stores in one of its code columns. The
// default description serves cases where only the code's name is expected in the printed text.
Value addForm541Code(const QString& name, const QString& description = QStringLiteral("desc"))
{
    return InsertRow(QStringLiteral("tblCodes"),
                     {{"CodeType", "CONTAINER CODES"}, {"CodeName", name}, {"CodeDescription", description}});
}

// The weight is a Value rather than a number because a stored weight can be text with a sign in
// front, such as "<0.5". The unit is stored exactly as given, since its letter case matters to the
// totals.
Value addForm541Nuclide(const Value& packageKey, const QString& name, double curies, const Value& weight = Value(),
                 const Value& unit = Value(), bool lowerLimit = false)
{
    return InsertRow(QStringLiteral("tblPackageNuclides"), {{"PackageKey", packageKey}, {"NuclideName", name},
                                                            {"ActivityCi", curies}, {"Weight", weight},
                                                            {"WeightUnit", unit}, {"LowerLimitOfDetection", lowerLimit}});
}

// Appends the given columns to the package key, so each test names only the columns it depends on.
Value addForm541WasteDescription(const Value& packageKey, const Columns& columns)
{
    return InsertRow(QStringLiteral("tblPackageWasteDescriptions"), Columns{{"PackageKey", packageKey}} + columns);
}

void subType(ManifestFormLayout& layout, const char* type)
{
    layout.strManSubType = QString::fromLatin1(type);
}

class Form541DataTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
};

// Stores one container and prints it through several layout, subtype and precision combinations,
// so any difference between the cases comes from the settings and not from the data.
TEST_F(Form541DataTest, ContainerFieldsInTheUnitsOfEachStyle)
{
    ManifestBuilder manifest;
    // Gives the generator a permit next to its number, so the container id shows which one was
    // picked: SC-7 for the Barnwell subtype, G-1 for EnergySolutions on the very same layout.
    ExecuteSql(QStringLiteral("UPDATE tblGenerators SET GenSouthCarolinaPermit = 'SC-7' WHERE GenKey = ?"),
               {manifest.genKey()});
    manifest.addContainer(Value(), {}, {{"PackageVolume", 10.0}, {"PackageWeight", 100.0}, {"RadLevelAtSurface", "5"},
                                        {"SurfaceContamination", "1000"}, {"BetaGamma", "N/A"}});

    struct Case {
        const char* what;
        const char* layout;
        const char* type;
        bool milliSv;
        qint16 precision;
        // Keys are hashed as pointers, so this table is meant for iterating, not for lookup by an
        // equal text. The iteration order is not fixed, which is why a failure message names the
        // field.
        QHash<const char*, QString> fields;
    };
    // Worked values: 10 ft3 x 0.0283168 is 0.2832 m3, 100 lb x 0.4535924 is 45.3592 kg, and 100 /
    // 2000 is 0.05 ton. A surface level of 5 mrem is 50 uSv or 0.05 mSv. The NRC form follows the
    // manifest's flag between the two, while the Barnwell layout prints 0.0500 with the flag off.
    // Precision reaches volumes and weights only: at 0 decimals 0.2832 m3 becomes "0", yet the
    // radiation level keeps its four decimals.
    const QList<Case> cases{
        {"NRC in uSv", "NRCForm541", "NRC", false, 4,
         {{"datPkgId", "P-00001/G-1"}, {"datPkgVolumeFT3", "10.0000"}, {"datPkgVolumeM3", "0.2832"},
          {"datPkgWeightLB", "100.0000"}, {"datPkgWeightKG", "45.3592"}, {"datPkgWeightTON", "0.0500"},
          {"datRadLevelAtSurfaceSV", "50.0000"}, {"datSurfaceContaminationMBQ", "1.6700E-05"},
          {"datBetaGammaMBQ", "N/A"}, {"datFormClass", "NA"}}},
        {"NRC in mSv, whole numbers", "NRCForm541", "NRC", true, 0,
         {{"datPkgVolumeFT3", "10"}, {"datPkgVolumeM3", "0"}, {"datPkgWeightKG", "45"},
          {"datRadLevelAtSurfaceSV", "0.0500"}}},
        {"Barnwell, two decimals", "BarnwellForm541", "Barnwell", false, 2,
         {{"datPkgId", "P-00001/SC-7"}, {"datPkgVolumeM3", "0.28"}, {"datPkgWeightKG", "45.36"},
          {"datPkgWeightTON", "0.05"}, {"datRadLevelAtSurfaceSV", "0.0500"}, {"datRadLevelAtSurfaceREM", "5.0000"},
          {"datSurfaceContaminationMBQ", "1.6700E-05"}, {"datSurfaceContaminationDPM", "1000.0000"},
          {"datBetaGammaDPM", "N/A"}}},
        {"EnergySolutions", "BarnwellForm541", "EnergySolutions", false, 4,
         {{"datPkgId", "P-00001/G-1"}, {"datPkgWeightTON", "0.0500"}, {"datRadLevelAtSurfaceSV", "0.0500"}}},
    };
    for (const Case& c : cases) {
        // The unit choice is stored with the manifest and not in the layout, so it has to be
        // written before the run is constructed. Every case sets it, so no case inherits the
        // previous one's flag.
        ExecuteSql(QStringLiteral("UPDATE tblManifests SET RadiationLevelsInMilliSv = ?"), {c.milliSv});
        Form541Run run(QLatin1String(c.layout), manifest, [&c](ManifestFormLayout& layout) {
            subType(layout, c.type);
            layout.intVolPrecision = c.precision;
            layout.intWgtPrecision = c.precision;
        });
        ASSERT_TRUE(run.next()) << c.what;
        for (auto field = c.fields.begin(); field != c.fields.end(); ++field)
            EXPECT_EQ(run.text(field.key()), field.value()) << c.what << " " << field.key();
    }
}

// Both contamination columns get the same stored value and must convert alike. Text such as "N/A"
// passes through unchanged, while a null prints as "NP".
TEST_F(Form541DataTest, ContaminationColumns)
{
    struct Case {
        Value stored;
        const char* mbq;
        const char* dpm;
    };
    // The conversion uses the rounded factor 1.67E-8 MBq per dpm: 250000 x 1.67E-8 is 4.1750E-03,
    // where dividing by 60 would give 4.1667E-03. Replacing the factor with the exact one would
    // change the printed figures.
    const QList<Case> cases{{"N/A", "N/A", "N/A"}, {Value::null(), "NP", "NP"}, {"", "0.0000E+00", "0.0000"},
                            {"1000", "1.6700E-05", "1000.0000"}, {"250000", "4.1750E-03", "250000.0000"}};
    for (const Case& c : cases) {
        ManifestBuilder manifest;
        manifest.addContainer(Value(), {}, {{"SurfaceContamination", c.stored}, {"BetaGamma", c.stored}});
        Form541Run run(QStringLiteral("BarnwellForm541"), manifest);
        ASSERT_TRUE(run.next());
        EXPECT_EQ(run.text("datSurfaceContaminationMBQ"), c.mbq) << CStr(c.stored).toStdString();
        EXPECT_EQ(run.text("datBetaGammaMBQ"), c.mbq) << CStr(c.stored).toStdString();
        EXPECT_EQ(run.text("datSurfaceContaminationDPM"), c.dpm) << CStr(c.stored).toStdString();
    }
}

// Checks how the type number, the site's own codes and the extra texts are joined into one
// description. The layout is the same for every case, so the subtype alone decides which code
// columns are read and how they are joined.
TEST_F(Form541DataTest, ContainerDescriptions)
{
    const Value type5 = addForm541Code("5");
    struct Case {
        const char* what;
        const char* type;
        Columns container;
        QString description;
    };
    // Type names "1" to "13" print as they are; others, including "0", "14" and "1A", print as 19
    // with the code's description on the next line. The Barnwell and EnergySolutions codes follow
    // the type after a hyphen, while those of the other sites start a new line. Known names such
    // as "SR" print as such, and others as "1A-" or "2A-" plus the description. That match is case
    // sensitive, so "sr" gives "1A-Lower". A code key without a row leaves the description blank
    // after "1A-".
    const QList<Case> cases{
        {"Barnwell overpack with serial number", "Barnwell",
         {{"PackageTypeCode", type5}, {"Barnwell1ACode", addForm541Code("A")}, {"Overpack", true}, {"PackageSerialNumber", "S1"}},
         "5-A-OP\r\nS1"},
        {"GTS type outside 1 to 13", "EnergySolutions TN",
         {{"PackageTypeCode", addForm541Code("55", "D")}, {"GTS1ACode", addForm541Code("SR")}, {"GTS2ACode", addForm541Code("ZZ", "X")}},
         "19\r\nD\r\nSR\r\n2A-X"},
        {"GTS name in other letter case", "EnergySolutions TN",
         {{"PackageTypeCode", type5}, {"GTS1ACode", addForm541Code("sr", "Lower")}}, "5\r\n1A-Lower"},
        {"EnergySolutions site code", "EnergySolutions", {{"PackageTypeCode", type5}, {"EnvirocareCode", addForm541Code("E")}},
         "5-E"},
        {"RACE with a 2A code only", "RACE", {{"PackageTypeCode", type5}, {"RACE2ACode", addForm541Code("RG")}}, "5\r\nRG"},
        {"ATG 1A code without a row", "ATG", {{"PackageTypeCode", type5}, {"ATG1ACode", 999999}}, "5\r\n1A-"},
        {"type 1", "NRC", {{"PackageTypeCode", addForm541Code("1")}}, "1"},
        {"type 13", "NRC", {{"PackageTypeCode", addForm541Code("13")}}, "13"},
        {"type 0", "NRC", {{"PackageTypeCode", addForm541Code("0", "Zero")}}, "19\r\nZero"},
        {"type 14", "NRC", {{"PackageTypeCode", addForm541Code("14", "Fourteen")}}, "19\r\nFourteen"},
        {"type 1A", "NRC", {{"PackageTypeCode", addForm541Code("1A", "One A")}}, "19\r\nOne A"},
        {"empty type name", "NRC", {{"PackageTypeCode", addForm541Code("", "Blank")}}, "19\r\nBlank"},
        {"no type code", "NRC", {}, "19\r\n"},
        {"HIC information", "NRC", {{"PackageTypeCode", type5}, {"HICInfo", "HIC-9"}}, "5\r\nHIC-9"},
    };
    for (const Case& c : cases) {
        ManifestBuilder manifest;
        manifest.addContainer(Value(), {}, c.container);
        Form541Run run(QStringLiteral("ATGForm541"), manifest, [&c](ManifestFormLayout& layout) { subType(layout, c.type); });
        ASSERT_TRUE(run.next()) << c.what;
        EXPECT_EQ(run.text("datContDesc"), c.description) << c.what;
    }
}

// Checks the identification text alone, by calling the engine's method directly after set-up,
// without fetching a record. The permit identifies a generator for Barnwell and the generator
// number does so for NRC.
TEST_F(Form541DataTest, GeneratorIdentification)
{
    ManifestBuilder manifest;
    const Columns address{{"GenNumber", "G-9"}, {"GenAddressLine1", "1 Main St"}, {"GenCity", "Aiken"},
                          {"GenState", "SC"}, {"GenZipCode", "29801"}};
    const Value unshared = InsertRow(QStringLiteral("tblGenerators"), address + Columns{{"GenSouthCarolinaPermit", "SC-1"}});
    const Value shared = InsertRow(QStringLiteral("tblGenerators"), address + Columns{{"GenSouthCarolinaPermit", "SC-2"}});
    // Only the existence of this row matters: it makes SC-2 a permit held by two generators. A
    // permit that is not unique cannot identify its holder, so the address is then expected below
    // it.
    InsertRow(QStringLiteral("tblGenerators"), {{"GenSouthCarolinaPermit", "SC-2"}});
    const Value noPermit = InsertRow(QStringLiteral("tblGenerators"), address);

    struct Case {
        const char* type;
        Value genKey;
        QString plain;
        // Expected for the generator types "C" and "PR". The state is added on its own line only
        // where no address is printed, because the address already ends with the state and zip
        // code.
        QString collector;
    };
    const QList<Case> cases{
        {"Barnwell", unshared, "SC-1", "SC-1\r\nSC"},
        {"Barnwell", shared, "SC-2\r\n1 Main St\r\nAiken, SC 29801", "SC-2\r\n1 Main St\r\nAiken, SC 29801"},
        {"Barnwell", noPermit, "1 Main St\r\nAiken, SC 29801", "1 Main St\r\nAiken, SC 29801"},
        {"NRC", unshared, "G-9", "G-9\r\nSC"},
        {"NRC", 999999, "", ""},
    };
    for (const char* genType : {"G", "C", "PR"}) {
        // The generator type belongs to the manifest header, so it is changed before the runs of
        // this round are built.
        manifest.header({{"GenType", genType}});
        for (const Case& c : cases) {
            Form541Run run(QStringLiteral("BarnwellForm541"), manifest,
                           [&c](ManifestFormLayout& layout) { subType(layout, c.type); });
            EXPECT_EQ(run.engine.GetGeneratorIdText(c.genKey.longValue()),
                      QLatin1String(genType) == QLatin1String("G") ? c.plain : c.collector)
                << c.type << " " << CStr(c.genKey).toStdString() << " " << genType;
        }
    }
}

// Mixes rows that count with rows that must not, so that each total shows which rows it took in.
// Names and units are compared with their letter case: "h-3" is not H-3, and "GMS" is not grams.
TEST_F(Form541DataTest, NuclideTotals)
{
    ManifestBuilder manifest;
    const Value package = manifest.addContainer(Value());
    addForm541Nuclide(package, "H-3", 1e-3, Value(), Value(), true);
    addForm541Nuclide(package, "h-3", 1e-3);
    addForm541Nuclide(package, "Co-60", 2e-3, "4", "gms");
    addForm541Nuclide(package, "U-235", 0, "<0.5", "gms");
    addForm541Nuclide(package, "U-235", 0, "7", "GMS");
    addForm541Nuclide(package, "U-233", 0, "1", "gms");
    addForm541Nuclide(package, "U-233", 0, "2", "gms");
    addForm541Nuclide(package, "U-238", 0, "2", "kgs");

    Form541Run run(QStringLiteral("NRCForm541"), manifest);
    ASSERT_TRUE(run.next());
    // The H-3 row below the detection limit goes to its own fields, 37 MBq or 1 mCi, and stays out
    // of the overall activity: 1 mCi for "h-3" plus 2 mCi for Co-60 is 3 mCi, or 111 MBq. "<0.5"
    // counts as 0.5 g. The two U-233 rows add up to 3 g but give a count of 1. Special nuclear
    // material is 0.5 + 3 = 3.5 g, and the U-238 row supplies the 2 kg of source material.
    const QList<std::pair<const char*, double>> expected{
        {"datH3LLDMBQ", 37}, {"datH3LLDMCI", 1}, {"datH3ActMBQ", 0}, {"datAllNucActMBQ", 111}, {"datAllNucActMCI", 3},
        {"datU235Weight", 0.5}, {"datU235Count", 1}, {"datU233Weight", 3}, {"datU233Count", 1}, {"datPuCount", 0},
        {"datSNM", 3.5}, {"datSourceKG", 2}, {"datSourceLB", 2 / 0.4535924}};
    for (const auto& [field, value] : expected)
        EXPECT_NEAR(run.number(field), value, 1e-9) << field;
    // All rows in "gms" count here, whatever the nuclide: 4 + 0.5 + 1 + 2 = 7.5. The 7 "GMS" of
    // U-235 is left out.
    EXPECT_DOUBLE_EQ(run.engine.dblPkgGramWeight, 7.5);
    EXPECT_DOUBLE_EQ(run.engine.dblPkgSourceKg, 2);

    // After the last container the engine delivers one more record for the shipment. With a single
    // container, its sums must equal that container's own.
    ASSERT_TRUE(run.next()) << "the shipment totals row";
    EXPECT_TRUE(run.engine.blnTotalsRowPending);
    EXPECT_DOUBLE_EQ(run.engine.dblShipGramWeight, 7.5);
    EXPECT_DOUBLE_EQ(run.engine.dblShipSnmG, 3.5);
    EXPECT_NEAR(run.engine.dblShipActMBq, 111, 1e-9);
}

// Each row's curies are rounded to five significant digits before and after conversion.
TEST_F(Form541DataTest, ActivitiesAreRoundedPerRow)
{
    ManifestBuilder manifest;
    const Value package = manifest.addContainer(Value());
    // Six significant digits, one more than is kept, so the rounding changes the value. 1.2346E-04
    // x 37000 is 4.56802, which the second rounding cuts to 4.5680; two rows make 9.136.
    addForm541Nuclide(package, "Co-60", 0.000123456);
    addForm541Nuclide(package, "Cs-137", 0.000123456);
    Form541Run run(QStringLiteral("NRCForm541"), manifest);
    ASSERT_TRUE(run.next());
    // 1.2346E-04 Ci is 4.5680E+00 MBq a row; the unrounded sum would be 9.1357.
    EXPECT_NEAR(run.number("datAllNucActMBQ"), 9.136, 1e-9);
}

// Waste description volumes and weights are summed only for the exact text "NET". Any other
// setting leaves them at zero and binds the manifest total to the package volume instead.
TEST_F(Form541DataTest, NetVolumesAndWeights)
{
    ManifestBuilder manifest;
    const Value package = manifest.addContainer(Value(), {}, {{"PackageVolume", 10.0}, {"PackageWeight", 100.0}});
    for (int i = 0; i < 2; ++i)
        addForm541WasteDescription(package, {{"WasteVolumeFt3", 3.0}, {"WasteVolumeGtr85", true}, {"WasteWeightLbs", 40.0}});

    struct Case {
        const char* grossOrNet;
        double volumeFt3;
        double weightKg;
        const char* totalBinding;
    };
    // Both descriptions have the WasteVolumeGtr85 flag, so each counts the full package volume of
    // 10 ft3 rather than its own 3, which makes 20. Each weight is rounded before it is added: 40
    // lb is 18.143696 kg, taken as 18.1437.
    const QList<Case> cases{{"NET", 20, 2 * 18.1437, "datWdVolumeM3"}, {"net", 0, 0, "datPkgVolumeM3"},
                            {"", 0, 0, "datPkgVolumeM3"}};
    for (const Case& c : cases) {
        Form541Run run(QStringLiteral("BarnwellForm541"), manifest,
                       [&c](ManifestFormLayout& layout) { layout.strGrossOrNet = QLatin1String(c.grossOrNet); });
        ASSERT_TRUE(run.next());
        EXPECT_DOUBLE_EQ(run.number("datWdVolumeFT3"), c.volumeFt3) << c.grossOrNet;
        EXPECT_NEAR(run.number("datWdWeightKG"), c.weightKg, 1e-9) << c.grossOrNet;
        EXPECT_EQ(run.layout->control("txtManifestVolumeM3").dataField(), c.totalBinding) << c.grossOrNet;
        EXPECT_EQ(run.layout->control("txtManifestVolumeM3").outputFormat(), "0.0000");
    }
}

// A container's nuclides take in those of its waste description when there is a single description
// whose generator is the manifest's own or null. Otherwise the description's nuclides are kept
// apart and counted separately.
TEST_F(Form541DataTest, OwnWasteDescriptionNuclidesMergeSorted)
{
    ManifestBuilder manifest;
    const Value otherGenerator = InsertRow(QStringLiteral("tblGenerators"), {{"GenNumber", "G-2"}});
    // Builds a container holding Co-60 itself, with one waste description per listed generator.
    // Each description holds Am-241 and Cs-137, which sort on either side of Co-60, so merely
    // appending them would not give the expected order.
    const auto container = [&manifest](const QList<Value>& wasteDescriptionGenerators) {
        const Value package = manifest.addContainer(Value(), {{"Co-60", 1e-3}});
        for (const Value& genKey : wasteDescriptionGenerators) {
            const Value wd = addForm541WasteDescription(package, {{"GenKey", genKey}});
            for (const char* name : {"Am-241", "Cs-137"})
                InsertRow(QStringLiteral("tblWasteDescriptionNuclides"),
                          {{"WasteDescKey", wd}, {"NuclideName", name}, {"ActivityCi", 1e-3}});
        }
    };
    container({manifest.genKey()});
    container({Value::null()});
    container({otherGenerator});
    container({manifest.genKey(), manifest.genKey()});

    Form541Run run(QStringLiteral("NRCForm541"), manifest);
    const QStringList merged{"Am-241", "Co-60", "Cs-137"};
    struct Expected {
        QStringList containerNuclides;
        int apart;
        double activityMCi;   // every nuclide counted once, merged or not
    };
    // In the order the containers were added. One description adds 2 mCi to the container's 1,
    // giving 3 whether merged or not; two descriptions stay apart even with the manifest's own
    // generator, giving 4 rows and 1 + 4 = 5 mCi.
    const QList<Expected> expected{{merged, 0, 3}, {merged, 0, 3}, {{"Co-60"}, 2, 3}, {{"Co-60"}, 4, 5}};
    for (const Expected& e : expected) {
        ASSERT_TRUE(run.next());
        EXPECT_EQ(run.nuclideNames(), e.containerNuclides) << run.text("datPackageKey").toStdString();
        EXPECT_EQ(run.engine.lngPkgWdNucCount, e.apart);
        EXPECT_NEAR(run.number("datAllNucActMCI"), e.activityMCi, 1e-9);
    }
}

// Follows the records to the end of the data: which containers appear, when the totals record
// comes, and what is delivered for a manifest with no containers or for no manifest at all.
TEST_F(Form541DataTest, DeliveredContainers)
{
    ManifestBuilder manifest;
    const Value kept = manifest.addContainer(Value());
    // A container that names another in DecayedPackage is skipped, while the one it names is still
    // delivered. Its 1 Ci would lift the shipment total from 1 to 1001 mCi, so a leak into the
    // sums is plain to see.
    manifest.addContainer(Value(), {{"Co-60", 1.0}}, {{"DecayedPackage", kept}});
    const Value orphan = manifest.addContainer(Value(), {{"Co-60", 1e-3}});
    // Points the container at a generator key without a row. It must still be delivered, with
    // nothing after the slash of its id, instead of dropping out of the shipment.
    ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET GenKey = 999999 WHERE PackageKey = ?"), {orphan});

    Form541Run run(QStringLiteral("NRCForm541"), manifest);
    ASSERT_TRUE(run.next());
    EXPECT_EQ(run.text("datPkgId"), "P-00001/G-1");
    ASSERT_TRUE(run.next());
    EXPECT_EQ(run.text("datPkgId"), "P-00003/") << "a container whose generator is missing still prints";
    EXPECT_FALSE(run.engine.blnTotalsRowPending);
    ASSERT_TRUE(run.next());
    EXPECT_TRUE(run.engine.blnTotalsRowPending);
    EXPECT_EQ(run.text("datPkgId"), "P-00003/") << "the totals record keeps the last container's fields";
    EXPECT_NEAR(run.engine.dblShipActMCi, 1, 1e-9) << "the decayed container's nuclides stay out";
    EXPECT_FALSE(run.next());

    ManifestBuilder empty(QStringLiteral("M-2"));
    Form541Run emptyRun(QStringLiteral("ATGForm541"), empty);
    // A manifest without containers still yields one record, which is not a totals record, and
    // then ends.
    EXPECT_TRUE(emptyRun.next());
    EXPECT_FALSE(emptyRun.engine.blnTotalsRowPending);
    EXPECT_FALSE(emptyRun.next());

    // Key 0 replaces the one set by the constructor before Configure runs. The engine then adds no
    // fields and falls back to "GROSS", yet it still delivers a single record.
    Form541Run noManifest(QStringLiteral("NRCForm541"), empty, [](ManifestFormLayout& layout) { layout.lngManifestKey = 0; });
    EXPECT_FALSE(noManifest.layout->hasField("PageNum")) << "nothing is prepared without a manifest";
    EXPECT_EQ(noManifest.engine.strGrossOrNet, "GROSS");
    EXPECT_TRUE(noManifest.next());
    EXPECT_FALSE(noManifest.next());
}

// A shipment's waste descriptions and nuclides are read a batch of containers at a time: every
// container, before and past a batch's end, gets its own and all of them.
TEST_F(Form541DataTest, EachContainerOfALargeShipmentGetsItsOwnDetails)
{
    const ManifestBuilder manifest = GenerateManifest(520, QStringLiteral("GEN-1"), 3);
    Form541Run run(QStringLiteral("EnergySolutionsForm541"), manifest);
    int records = 0;
    // The fetch must come first in this condition, because it updates the totals flag. The loop
    // thus ends on the totals record without counting it as a container.
    while (run.next() && !run.engine.blnTotalsRowPending) {
        const Value packageKey = run.layout->field(QStringLiteral("datPackageKey")).value;
        // Counts the rows straight from the database for the record's own key, so the check does
        // not depend on how the engine groups its reads.
        const qint64 wasteDescriptions = QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblPackageWasteDescriptions WHERE PackageKey = ?"),
                                                        {packageKey}).at(0, 0).longValue();
        const qint64 nuclides = QueryRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM tblPackageNuclides WHERE PackageKey = ?)"
                                                              " + (SELECT COUNT(*) FROM tblWasteDescriptionNuclides n JOIN tblPackageWasteDescriptions w"
                                                              " ON w.WasteDescKey = n.WasteDescKey WHERE w.PackageKey = ?)"),
                                               {packageKey, packageKey}).at(0, 0).longValue();
        ASSERT_EQ(run.engine.lngWdCount, wasteDescriptions) << run.text("datPkgId").toStdString();
        // Merging moves a description's nuclides into the container's own count, so only the sum
        // of both counts can be compared with the stored rows.
        ASSERT_EQ(run.engine.lngPkgNucCount + run.engine.lngPkgWdNucCount, nuclides) << run.text("datPkgId").toStdString();
        ++records;
    }
    // Without this, a run that ended early, or delivered no container, would pass the checks
    // inside the loop.
    EXPECT_EQ(records, 520);
}

// The terms kept for a printout are each number's own, asked for first or again: a half and a
// number just below it print apart; a number as text and a blank are read as printed.
TEST(PrintedActivitiesTest, EachNumberKeepsItsOwnTerms)
{
    // 1.03125 is 33/32, which a double holds exactly, and it lies midway between 1.0312 and
    // 1.0313. A slightly smaller number therefore rounds the other way.
    const double half = 1.03125;
    // Minus zero and zero compare equal although their bits differ, so both are asked for, next to
    // a number given as text and a null.
    const QList<Value> activities{half, half - 1e-5, 0.002, -0.0, 0.0, QStringLiteral("1.5E-3"), Value::null()};
    // Confirms that the two neighbours really have different terms. If they did not, the loop
    // below could not tell when one was handed the other's.
    ASSERT_NE(ActivityTermsOf(half).mbq, ActivityTermsOf(half - 1e-5).mbq);
    // One object serves both rounds: the first asks for each number when it is new, the second
    // when it has been asked for before. The expected terms are worked out afresh each time,
    // without this object.
    PrintedActivities kept;
    for (int round = 1; round <= 2; ++round)
        for (const Value& activity : activities) {
            const ActivityTerms expected = ActivityTermsOf(activity);
            const ActivityTerms terms = kept.of(activity);
            EXPECT_EQ(terms.mbq, expected.mbq) << CStr(activity).toStdString() << ", round " << round;
            EXPECT_EQ(terms.mci, expected.mci) << CStr(activity).toStdString() << ", round " << round;
        }
}


}
