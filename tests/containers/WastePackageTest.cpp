/*
 * Checks how a waste container object reads itself from the database, blanks itself and normalises
 * the values written to it. Every test starts with a generator, a container code and a manifest in
 * place, stores the rows it needs, and then loads an object by key or starts from a blank one. The
 * expectations compare two views of one object: the accessors, which may cut, default or recompute
 * a value, and ColumnValues(), which keeps the fields as stored. Rows must exist before Load, and
 * options must be set before an object is constructed.
 */
#include "ContainerTestData.h"

#include "containers/clsWastePackage.h"
#include "core/cOptions.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

class WastePackageTest : public ::testing::Test
{
protected:
    // Runs after the fixture's members are constructed, so the database member is already in place
    // when these rows are inserted. The returned keys are kept because the containers refer to
    // them.
    void SetUp() override
    {
        genKey = addGenerator("G-100", "Acme Power");
        // This text is what PackageType() must return for a container whose PackageTypeCode is
        // drumCode.
        drumCode = addCode(QStringLiteral("CONTAINER CODES"), "55 gallon drum");
        manifestKey = insert(QStringLiteral("tblManifests"), {"ManifestNumber", "ShippingDate"}, {"M-2026-01", QDate(2026, 3, 4)});
    }

    SharedConnectionFixture database;
    Value genKey;
    Value drumCode;
    Value manifestKey;
};

} // namespace

TEST_F(WastePackageTest, LoadReadsEveryStoredFieldWithItsJoinedTexts)
{
    // Names and values pair up by position, so a column added to one list needs its value at the
    // same place in the other. The codes run from 11 to 18 without repeats, so two swapped code
    // columns would show. Location is stored as empty text and FissileClass as Null, which covers
    // both kinds of missing text.
    const Value key = addContainer(
        genKey, "C-001",
        {"BulkedIntoPackageKey", "ViewOnly", "ManifestKey", "DOTKey", "Location", "PhysicalForm", "FormClass", "PackageWeight",
         "PackageVolume", "PackageTypeCode", "RadLevelAtSurface", "RadLevelAtOneMeter", "SurfaceContamination", "FissileClass",
         "Labels", "CreatedFromBulking", "AsOfDate", "PackageLastUpdated", "OriginalPackage", "DecayedPackage", "TotalActivity",
         "PercentOrActual", "UnitOfMeasureType", "BetaGamma", "PackageReceived", "Overpack", "HICInfo", "ReasonForBeingHeld",
         "Barnwell1ACode", "PackageSerialNumber", "EnvirocareCode", "GTS1ACode", "GTS2ACode", "ATG1ACode", "ATG2ACode",
         "RACE1ACode", "RACE2ACode"},
        {Value::null(), true, manifestKey, 3, "", "Solid", "AU", 812.5, 7.5, drumCode, "12", "0.5", "N/A", Value::null(),
         "Radioactive White-I", false, QDate(2026, 1, 15), QDateTime(QDate(2026, 2, 1), QTime(13, 45, 10)), 41, Value::null(),
         0.125, "P", "SI", "<1000", QDate(2025, 12, 24), true, "HIC maker PL-8", "awaiting burial", 11, "SN-7", 12, 13, 14,
         15, 16, 17, 18});

    // The false leaves out the waste descriptions and nuclides; the container's own fields and the
    // joined texts are read all the same.
    clsWastePackage package;
    package.Load(qint32(key.longValue()), false);
    EXPECT_EQ(package.wpErr(), QString());
    // The order here is the order of Columns(), not that of the insert above: PackageKey, GenKey
    // and PackageNumber stand among the others. The loop below checks each name against Columns(),
    // so a misplaced entry fails.
    const QList<std::pair<const char*, Value>> expected{
        {"PackageKey", package.PackageKey()},
        {"BulkedIntoPackageKey", package.BulkedIntoPackageKey()},
        {"ViewOnly", package.ViewOnly()},
        {"GenKey", package.GenKey()},
        {"ManifestKey", package.ManifestKey()},
        {"DOTKey", package.DOTKey()},
        {"PackageNumber", package.PackageNumber()},
        {"Location", package.Location()},
        {"PhysicalForm", package.PhysicalForm()},
        {"FormClass", package.FormClass()},
        {"PackageWeight", package.PackageWeight()},
        {"PackageVolume", package.PackageVolume()},
        {"PackageTypeCode", package.PackageTypeCode()},
        {"RadLevelAtSurface", package.RadLevelAtSurface()},
        {"RadLevelAtOneMeter", package.RadLevelAtOneMeter()},
        {"SurfaceContamination", package.SurfaceContamination()},
        {"FissileClass", package.FissileClass()},
        {"Labels", package.Labels()},
        {"CreatedFromBulking", package.CreatedFromBulking()},
        {"AsOfDate", package.AsOfDate()},
        {"PackageLastUpdated", package.PackageLastUpdated()},
        {"OriginalPackage", package.OriginalPackage()},
        {"DecayedPackage", package.DecayedPackage()},
        // The stored field: the accessor of a decayed copy such as this one re-sums its nuclides.
        {"TotalActivity", package.ColumnValues().at(clsWastePackage::Columns().indexOf("TotalActivity"))},
        {"PercentOrActual", package.PercentOrActual()},
        {"UnitOfMeasureType", package.UnitOfMeasureType()},
        {"BetaGamma", package.BetaGamma()},
        {"PackageReceived", package.PackageReceived()},
        {"Overpack", package.Overpack()},
        {"HICInfo", package.HICInfo()},
        {"ReasonForBeingHeld", package.ReasonForBeingHeld()},
        {"Barnwell1ACode", package.Barnwell1ACode()},
        {"PackageSerialNumber", package.PackageSerialNumber()},
        {"EnvirocareCode", package.EnvirocareCode()},
        {"GTS1ACode", package.GTS1ACode()},
        {"GTS2ACode", package.GTS2ACode()},
        {"ATG1ACode", package.ATG1ACode()},
        {"ATG2ACode", package.ATG2ACode()},
        {"RACE1ACode", package.RACE1ACode()},
        {"RACE2ACode", package.RACE2ACode()},
    };
    // The same 40 values in column order: the 37 inserted by name plus the container key, the
    // generator key and the number "C-001".
    const QList<Value> stored{key, Value::null(), true, genKey, manifestKey, 3, "C-001", "", "Solid", "AU", 812.5, 7.5,
                              drumCode, "12", "0.5", "N/A", Value::null(), "Radioactive White-I", false,
                              QDate(2026, 1, 15), QDateTime(QDate(2026, 2, 1), QTime(13, 45, 10)), 41, Value::null(), 0.125,
                              "P", "SI", "<1000", QDate(2025, 12, 24), true, "HIC maker PL-8", "awaiting burial", 11, "SN-7",
                              12, 13, 14, 15, 16, 17, 18};
    // These stop the test instead of only reporting, because the loop indexes all three lists with
    // one counter and would run past the end of a shorter one.
    ASSERT_EQ(expected.size(), stored.size());
    ASSERT_EQ(clsWastePackage::Columns().size(), stored.size());
    for (qsizetype at = 0; at < stored.size(); ++at) {
        EXPECT_EQ(clsWastePackage::Columns().at(at), QString::fromLatin1(expected.at(at).first));
        EXPECT_EQ(expected.at(at).second, stored.at(at)) << expected.at(at).first;
    }
    // Compares the raw fields as a whole, TotalActivity included, without going through the
    // accessors.
    EXPECT_EQ(package.ColumnValues(), stored);
    // From here on the values come from other tables, reached through GenKey, PackageTypeCode and
    // ManifestKey; none of them is in Columns().
    EXPECT_EQ(package.GenNumber(), Value("G-100"));
    EXPECT_EQ(package.GenName(), Value("Acme Power"));
    EXPECT_EQ(package.PackageType(), Value("55 gallon drum"));
    EXPECT_EQ(package.ManifestNumber(), Value("M-2026-01"));
    EXPECT_EQ(package.ShippingDate(), Value(QDate(2026, 3, 4)));
    // Barnwell1ACode is 11 here, yet loading it does not bring a name along.
    EXPECT_TRUE(package.Barnwell1AName().isNull());
}

TEST_F(WastePackageTest, TextsLongerThanTheirColumnReadCutWhileTheFieldStaysWhole)
{
    const QString number(30, QLatin1Char('N'));   // the column holds 25
    // Four characters of prefix and 40 more make 44, so the accessor's limit of 40 keeps "HIC "
    // and 36 of the letters.
    const QString hic = QStringLiteral("HIC ") + QString(40, QLatin1Char('h'));
    const Value key = addContainer(genKey, number, {"HICInfo"}, {hic});

    clsWastePackage package;
    package.Load(qint32(key.longValue()), false);
    // The accessor cuts on reading: 30 characters are stored and 25 come back.
    EXPECT_EQ(package.PackageNumber(), Value(number.left(25)));
    EXPECT_EQ(package.HICInfo(), Value(hic.left(40)));
    // The field itself still holds all 30 characters, so the cut loses nothing in the object.
    EXPECT_EQ(package.ColumnValues().at(clsWastePackage::Columns().indexOf("PackageNumber")), Value(number));

    package.setLocation(QString(60, QLatin1Char('L')));
    // A value set in memory follows the same rule as a loaded one: 60 characters written, 50 read,
    // 60 kept in the field.
    EXPECT_EQ(package.Location(), Value(QString(50, QLatin1Char('L'))));
    EXPECT_EQ(package.ColumnValues().at(clsWastePackage::Columns().indexOf("Location")), Value(QString(60, QLatin1Char('L'))));
    package.setGenName(QString(90, QLatin1Char('g')));
    // GenName is a joined text and not one of the columns, so only its accessor can be checked: 90
    // characters read back as 80.
    EXPECT_EQ(package.GenName(), Value(QString(80, QLatin1Char('g'))));
}

TEST_F(WastePackageTest, AMissingEntryModeReadsActual)
{
    // Null and empty text both count as missing. Each pass stores another container under the same
    // number, which works because loading goes by key.
    for (const Value& stored : {Value::null(), Value("")}) {
        const Value key = addContainer(genKey, "C-002", {"PercentOrActual"}, {stored});
        clsWastePackage package;
        package.Load(qint32(key.longValue()), false);
        EXPECT_EQ(package.PercentOrActual(), Value("A")) << testing::PrintToString(stored);
    }
}

TEST_F(WastePackageTest, AContainerNotFoundLeavesTheObjectBlank)
{
    // Loading needs the generator row as well as the container row, so this stored container
    // counts as not found, just like a key that does not exist.
    const Value orphan = addContainer(9999, "C-ORPHAN");   // its generator row is missing
    const Value withChildren = addContainer(genKey, "C-003");
    addPackageNuclide(withChildren, "Co-60", 1.0);

    // The object is first filled from a good container with its details and given a name by hand.
    // The failing load then has old values of every kind to clear, which a new object would not
    // show.
    for (const Value& key : {Value(424242), orphan}) {
        clsWastePackage package;
        package.Load(qint32(withChildren.longValue()), true);
        package.setBarnwell1AName("kept until the load");
        package.Load(qint32(key.longValue()), true);
        EXPECT_EQ(package.wpErr(), QStringLiteral("Container not found"));
        EXPECT_TRUE(package.PackageKey().isNull());
        EXPECT_TRUE(package.PackageNumber().isNull());
        EXPECT_TRUE(package.GenNumber().isNull());
        EXPECT_TRUE(package.Barnwell1AName().isNull());
        // Blank does not mean Null here: without a stored entry mode the accessor still answers
        // "A".
        EXPECT_EQ(package.PercentOrActual(), Value("A"));
        EXPECT_EQ(package.Nuclides().Count(), 0);
        EXPECT_EQ(package.WasteDescriptions().Count(), 0);
    }
}

TEST_F(WastePackageTest, DetailsLoadOnlyWhenAskedAndReloadOnlyForAStoredContainer)
{
    const Value key = addContainer(genKey, "C-004");
    const Value wd = addWasteDescription(key, genKey, Value::null());
    // One nuclide hangs below the waste description and the other directly below the container, so
    // the two levels can be counted apart.
    addWasteDescriptionNuclide(wd, "Cs-137", 2.0);
    addPackageNuclide(key, "Co-60", 1.0);

    clsWastePackage package;
    package.Load(qint32(key.longValue()), false);
    EXPECT_EQ(package.WasteDescriptions().Count(), 0);
    EXPECT_EQ(package.Nuclides().Count(), 0);

    package.LoadDetails();
    // Stops the test on a wrong count, since the next line dereferences the first waste
    // description.
    ASSERT_EQ(package.WasteDescriptions().Count(), 1);
    EXPECT_EQ(package.WasteDescriptions().FirstWasteDescription()->Nuclides().Count(), 1);
    EXPECT_EQ(package.Nuclides().Count(), 1);
    package.LoadDetails();   // afresh, not added twice
    EXPECT_EQ(package.WasteDescriptions().Count(), 1);
    EXPECT_EQ(package.Nuclides().Count(), 1);
    package.RemoveDetails();
    EXPECT_EQ(package.WasteDescriptions().Count(), 0);
    EXPECT_EQ(package.Nuclides().Count(), 0);

    // An object that was never stored has a Null key, so there are no rows to reload from.
    // LoadDetails must then keep what is in memory instead of emptying it.
    clsWastePackage unsaved;
    // Asking for an item is enough to put one into the empty collection; the count of 1 below
    // comes from this call.
    unsaved.Nuclides().Item(0);
    unsaved.LoadDetails();
    EXPECT_EQ(unsaved.Nuclides().Count(), 1);
}

TEST_F(WastePackageTest, WrittenDatesAndOverpackFollowTheirRules)
{
    clsWastePackage package;
    package.setAsOfDate("not a date");
    package.setPackageLastUpdated(12);
    package.setPackageReceived(QDate(2026, 5, 6));
    // Text that is no date and a plain number both end up as Null rather than raising an error.
    EXPECT_TRUE(package.AsOfDate().isNull());
    EXPECT_TRUE(package.PackageLastUpdated().isNull());
    EXPECT_EQ(package.PackageReceived(), Value(QDate(2026, 5, 6)));
    package.setAsOfDate("2026-07-08");
    // Date text in ISO form is converted, so the accessor returns a date and not the text.
    EXPECT_EQ(package.AsOfDate(), Value(QDate(2026, 7, 8)));

    // Case matters, as "Y" switches the flag on and "y" does not. The number 1 does not count as
    // true either; whatever is not recognised, Null included, means false.
    const QList<std::pair<Value, bool>> overpack{{"Y", true},   {"T", true},  {"true", true},   {Value(true), true},
                                                 {"N", false},  {"y", false}, {"maybe", false}, {Value::null(), false},
                                                 {1, false}};
    // The opposite value is written first, so a setter that ignored its input would be caught. For
    // "N" the flag is first true and must then become false.
    for (const auto& [written, expected] : overpack) {
        package.setOverpack(!expected);
        package.setOverpack(written);
        EXPECT_EQ(package.Overpack(), expected) << testing::PrintToString(written);
    }
}

TEST_F(WastePackageTest, BlankTakesTheSurfaceDefaultsOnlyWhenEnabled)
{
    struct Case {
        bool enabled;
        QString alpha;
        QString betaGamma;
        Value expectedAlpha;
        Value expectedBetaGamma;
    };
    // With the option off the default texts are ignored and both fields stay Null. With it on they
    // are taken as they stand, so "<200" keeps its sign and empty defaults give empty text.
    const QList<Case> cases{
        {false, "10", "20", Value::null(), Value::null()},
        {true, "10", "<200", "10", "<200"},
        {true, "", "", "", ""},
    };
    for (const Case& c : cases) {
        // The options must be set before the object is constructed, because construction is what
        // applies them.
        objOptions->setIsContSurfaceDefaultsEnabled(c.enabled);
        objOptions->setDefaultAlpha(c.alpha);
        objOptions->setDefaultBetaGamma(c.betaGamma);
        clsWastePackage package;
        EXPECT_EQ(package.SurfaceContamination(), c.expectedAlpha);
        EXPECT_EQ(package.BetaGamma(), c.expectedBetaGamma);
        // The unit and the flags below are the same in all three cases; they do not depend on the
        // option.
        EXPECT_EQ(package.UnitOfMeasureType(), Value("US"));
        EXPECT_FALSE(package.ViewOnly() || package.CreatedFromBulking() || package.Overpack());
        EXPECT_TRUE(package.PackageKey().isNull());
    }
}
