// The layout shells: one shell for every form layout, the family table and the factory.
#include "manifest_forms/ManifestFormLayout.h"
#include "manifest_forms/clsManifest540.h"
#include "platform/error/VsError.h"

#include "support/DataDbFixture.h"
#include "support/ManifestFormFixture.h"

#include <gtest/gtest.h>

namespace {

// The engine's settings as a Form 540 shell copies them.
clsManifest540 configured(const QString& layoutName, const std::function<void(ManifestFormSettings&)>& wizard)
{
    // The family is looked up by layout name and passed to Configure beside the settings, so
    // whatever the settings leave open can be filled from it.
    const ManifestFormFamily* family = FindManifestFormFamily(layoutName);
    EXPECT_NE(family, nullptr);
    ManifestFormSettings settings;
    // The callback works on freshly constructed settings before Configure reads them, so a test
    // sets just the fields it is about.
    wizard(settings);
    Report layout;
    clsManifest540 engine;
    engine.Configure(settings, *family, layout);
    EXPECT_EQ(engine.rptCurrent, &layout);
    // Configure has stored the address of the local layout, which is gone once this function
    // returns. Clearing the pointer keeps the returned engine from holding a dangling one; callers
    // can read the copied settings but have no report to run on.
    engine.rptCurrent = nullptr;
    return engine;
}

TEST(ManifestFormLayout, ManTypeFallsBackToTheFamilyDefault)
{
    // A default Value, a null and an empty string all count as no subtype and give the family's
    // "Barnwell". Text that is not empty replaces the default, although the layout stays a
    // Barnwell one.
    const QList<std::pair<Value, QString>> cases{
        {Value(), "Barnwell"}, {Value::null(), "Barnwell"}, {Value(""), "Barnwell"},
        {Value("EnergySolutions BPF"), "EnergySolutions BPF"}};
    for (const auto& [subType, expected] : cases) {
        // A copy in the capture: clang before 16 cannot capture a structured binding.
        EXPECT_EQ(configured("BarnwellForm540", [type = subType](ManifestFormSettings& s) { s.strManSubType = type; }).strManType,
                  expected);
    }
    // Nothing is set here, so the result comes from the family alone: the same empty settings give
    // "NRC" or "ATG" by layout name.
    EXPECT_EQ(configured("NRCForm540", [](ManifestFormSettings&) {}).strManType, "NRC");
    EXPECT_EQ(configured("ATGForm540", [](ManifestFormSettings&) {}).strManType, "ATG");
}

TEST(ManifestFormLayout, Form540ShellsPassTheirSettings)
{
    // All three layouts get identical settings, so any difference between their engines comes from
    // the family.
    const auto wizard = [](ManifestFormSettings& s) {
        s.lngManifestKey = 42;
        s.int541Pages = 3;
        s.int542Pages = 2;
        s.intAddPages = 1;
        s.intUseFacility = 2;
        s.blnUseDefaultConsignee = true;
    };
    struct Case {
        const char* layout;
        bool useDefault;
        bool progress;
    };
    // The wizard asks for the default consignee each time, yet the NRC engine ends with false: the
    // family decides whether that wish is passed on. The progress flag is not set by the wizard at
    // all and differs by layout only.
    for (const Case& c : {Case{"NRCForm540", false, true}, Case{"BarnwellForm540", true, false}, Case{"ATGForm540", true, true}}) {
        const clsManifest540 engine = configured(QLatin1String(c.layout), wizard);
        EXPECT_EQ(engine.blnUseDflt, c.useDefault) << c.layout;
        EXPECT_EQ(engine.blnShowProgress, c.progress) << c.layout;
        EXPECT_EQ(engine.lngManifestKey, 42);
        EXPECT_EQ(engine.int541Pages, 3);
        EXPECT_EQ(engine.int542Pages, 2);
        // The setting intAddPages arrives in the engine under another name, intAdditionalPages.
        EXPECT_EQ(engine.intAdditionalPages, 1);
        EXPECT_EQ(engine.intUseFacility, 2);
    }
}

TEST(ManifestFormLayout, FactoryByName)
{
    SharedConnectionFixture database;
    for (const char* name : {"NRCForm540", "BarnwellForm540", "ATGForm540", "NRCForm541", "BarnwellForm541", "ATGForm541"}) {
        const auto layout = CreateManifestFormLayout(QLatin1String(name));
        EXPECT_EQ(layout->family().name, name);
        EXPECT_NE(layout->engine(), nullptr) << "the shell creates its engine at once";
        EXPECT_TRUE(layout->fixedPageBreaks()) << "page breaks come only from the engine";
        for (const char* section : {"PageHeader", "PageNumHeader", "ManifestKeyHeader", "Detail", "ManifestKeyFooter",
                                    "PageNumFooter", "PageFooter"})
            EXPECT_NE(layout->findSection(QLatin1String(section)), nullptr) << name << " " << section;
    }
    // An unknown name raises an error instead of giving an empty pointer, which is why the loop
    // above can use each result without checking it.
    EXPECT_THROW(CreateManifestFormLayout("NRCForm999"), VsError);
}

// With no manifest key the engine prepares nothing: the layout's design texts print and
// only the closing record's blank rows follow; the run still counts its pages.
TEST(ManifestFormLayout, RunWithoutManifestPrintsTheDesignTexts)
{
    SharedConnectionFixture database;
    const auto layout = CreateManifestFormLayout("BarnwellForm540");
    const Document& doc = layout->run();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.page(0).text("lblPermitTitle"), "S.C. TRANSPORT PERMIT NUMBER");
    // The box got no data, so its design text prints, and that is the control's own name.
    EXPECT_EQ(doc.page(0).text("txtPermitNumber"), "txtPermitNumber");
    EXPECT_FALSE(layout->hasField("PageNum"));
    EXPECT_EQ(layout->intTotalPages, 1);
    EXPECT_EQ(layout->engine(), nullptr) << "released at the end of the run";

    // The same layout runs a second time although the first run released its engine. The key and
    // subtype set between the runs must take effect, so nothing of the first run's design texts
    // may linger.
    const ManifestFormFixture::ManifestBuilder manifest;
    layout->lngManifestKey = manifest.key();
    layout->strManSubType = "WCS";
    EXPECT_EQ(layout->run().page(0).text("lblPermitTitle"), "WCS Generator Certification ID")
        << "the catalogue's caption once run";
}

TEST(ManifestFormLayout, MissingControlRaises)
{
    SharedConnectionFixture database;
    const ManifestFormFixture::ManifestBuilder manifest;
    const auto layout = CreateManifestFormLayout("NRCForm540");
    // The control is taken out after the layout is built and before it runs, so the error has to
    // come from the run. The key matters too: without one the engine prepares nothing and would
    // have no cause to look for the control.
    layout->section("ManifestKeyHeader").removeControl("txtPermitNumber");
    layout->lngManifestKey = manifest.key();
    try {
        layout->run();
        // ADD_FAILURE records a failure without throwing, so the catch below cannot swallow it.
        ADD_FAILURE() << "ran without txtPermitNumber";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains("txtPermitNumber")) << error.description().toStdString();
    }
}

} // namespace
