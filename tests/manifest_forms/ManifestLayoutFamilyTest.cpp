/*
 * Checks how the text of a manifest type picks a layout family and a subtype, and that the layouts
 * created from them run. Built-in names are matched first, then the ManifestStyle of the type's
 * row in tblGenericManifests; a text that neither settles goes to the NRC family and stays as the
 * subtype. The subtype then decides whose title the form prints. The first test follows each type
 * from its text to the printed Form 540 title, the second does the same for the layouts of Forms
 * 541 and 542, all on one shared manifest.
 */
#include "manifest_forms/ManifestLayoutFamily.h"

#include "manifest_forms/ManifestFormLayout.h"
#include "manifests/ManifestTypeInfo.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"

#include <gtest/gtest.h>

using namespace ManifestFormFixture;

namespace {

class ManifestLayoutFamilyTest : public ::testing::Test
{
protected:
    void addGenericType(const QString& name, const Value& style)
    {
        // The title differs from the name, "Site WCS Disposal" for "Site WCS", so a form that
        // printed the bare name would be noticed. The style is a Value so that a null can be
        // stored too.
        InsertRow(QStringLiteral("tblGenericManifests"),
                  {{"ManifestName", name}, {"ManifestTitle", name + QStringLiteral(" Disposal")}, {"ManifestStyle", style}});
    }

    SharedConnectionFixture database;
    ManifestBuilder manifest{QStringLiteral("FAMILY-1")};
};

TEST_F(ManifestLayoutFamilyTest, TypeTextPicksFamilyAndSubtype)
{
    // Each name differs from its style, so these types can reach their family only through the
    // stored style.
    for (const char* style : {"ATG", "Barnwell", "Envirocare", "Duratek", "EnergySolutions TN", "EnergySolutions",
                              "RACE", "WCS", "NRC"})
        addGenericType(QStringLiteral("Site %1").arg(QLatin1String(style)), QLatin1String(style));
    // An empty, a null and a wrongly cased style all fail to name a family, and each type ends in
    // NRC under its own name.
    addGenericType(QStringLiteral("No Style"), QString());
    addGenericType(QStringLiteral("Null Style"), Value::null());
    addGenericType(QStringLiteral("Lower Style"), QStringLiteral("barnwell"));
    addGenericType(QStringLiteral("RACE"), QStringLiteral("WCS"));   // a built-in name wins

    struct Case {
        const char* type;
        const char* family;
        // Empty when the type is the family's own; the form then takes the family's default type
        // for its title.
        Value subType;
    };
    // The subtype is not always the text given: "Duratek Cons." becomes "EnergySolutions BPF" in
    // the Barnwell family, while plain "Duratek" belongs to GTS and has none. "Deleted Type" has
    // no row in the table and still gets a usable family.
    const QList<Case> cases{
        {"Barnwell", "Barnwell", Value()},
        {"NRC", "NRC", Value()},
        {"ATG", "ATG", Value()},
        {"Envirocare", "Envirocare", Value()},
        {"Duratek Cons.", "Barnwell", "EnergySolutions BPF"},
        {"EnergySolutions BPF", "Barnwell", "EnergySolutions BPF"},
        {"Duratek", "GTS", Value()},
        {"EnergySolutions TN", "GTS", Value()},
        {"UniTech - ORSC", "RACE", "UniTech - ORSC"},
        {"EnergySolutions", "EnergySolutions", Value()},
        {"US Ecology", "NRC", "US Ecology"},
        {"RACE", "RACE", Value()},
        {"WCS", "WCS", Value()},
        {"Site ATG", "ATG", "Site ATG"},
        {"Site Barnwell", "Barnwell", "Site Barnwell"},
        {"Site Envirocare", "Envirocare", "Site Envirocare"},
        {"Site Duratek", "GTS", "Site Duratek"},
        {"Site EnergySolutions TN", "GTS", "Site EnergySolutions TN"},
        {"Site EnergySolutions", "EnergySolutions", "Site EnergySolutions"},
        {"Site RACE", "RACE", "Site RACE"},
        {"Site WCS", "WCS", "Site WCS"},
        {"Site NRC", "NRC", "Site NRC"},
        {"No Style", "NRC", "No Style"},
        {"Null Style", "NRC", "Null Style"},
        {"Lower Style", "NRC", "Lower Style"},
        {"Deleted Type", "NRC", "Deleted Type"},
        {"nrc", "NRC", "nrc"},   // exact comparison: not the built-in type
    };
    for (const Case& c : cases) {
        const QString type = QLatin1String(c.type);
        const ManifestLayoutFamily family = ManifestLayoutFamilyOf(type);
        EXPECT_EQ(family.family, c.family) << c.type;
        EXPECT_EQ(family.strManSubType, c.subType) << c.type;

        // The family's Form 540 runs and prints the title of the type it was given.
        const auto form540 = CreateManifestTypeLayout(type, QStringLiteral("540"));
        EXPECT_EQ(form540->family().name, QLatin1String(c.family) + QStringLiteral("Form540")) << c.type;
        EXPECT_EQ(form540->strManSubType, c.subType) << c.type;
        // The key has to be set before the run; without it the layout would print its design texts
        // instead of the type's title.
        form540->lngManifestKey = manifest.key();
        const Document& pages = form540->run();
        ASSERT_GE(pages.pageCount(), 1) << c.type;
        // "US Ecology" prints its own title on the NRC layout because it is the subtype. "NRC" has
        // no subtype, so the family's default type is looked up instead.
        const QString printedType = c.subType.isEmpty() ? form540->family().defaultManType : c.subType.stringValue();
        EXPECT_EQ(pages.page(0).text("lblManifestTitle1"), GetManifestTypeInfo(printedType, false).ManifestTitle)
            << c.type;
    }
}

TEST_F(ManifestLayoutFamilyTest, Forms541And542OfTheFamilies)
{
    // Form 542 prints no page for a manifest without such a line, so the page counts below would
    // fail for the 542 cases.
    manifest.add542Line();
    struct Case {
        const char* type;
        const char* form;
        const char* layout;
    };
    // Types that share a family share its layouts: "EnergySolutions BPF" gets BarnwellForm542 and
    // "UniTech - ORSC" gets RACEForm542.
    const QList<Case> cases{
        {"NRC", "541", "NRCForm541"},        {"NRC", "542", "NRCForm542"},
        {"US Ecology", "541", "NRCForm541"}, {"Barnwell", "541", "BarnwellForm541"},
        {"Barnwell", "542", "BarnwellForm542"}, {"EnergySolutions BPF", "542", "BarnwellForm542"},
        {"ATG", "541", "ATGForm541"},        {"ATG", "542", "ATGForm542"},
        {"Duratek", "541", "GTSForm541"},    {"UniTech - ORSC", "542", "RACEForm542"},
        {"EnergySolutions", "541", "EnergySolutionsForm541"}, {"Envirocare", "542", "EnvirocareForm542"},
        {"WCS", "541", "WCSForm541"},
    };
    for (const Case& c : cases) {
        const auto layout = CreateManifestTypeLayout(QLatin1String(c.type), QLatin1String(c.form));
        EXPECT_EQ(layout->family().name, c.layout) << c.type;
        layout->lngManifestKey = manifest.key();
        EXPECT_GE(layout->run().pageCount(), 1) << c.type << " Form " << c.form;
        // Read after the run, which is what counts the pages.
        EXPECT_GE(layout->intTotalPages, 1) << c.type << " Form " << c.form;
    }
}

}
