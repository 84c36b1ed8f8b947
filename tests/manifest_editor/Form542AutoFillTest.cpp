/*
 * Checks how Form542AutoFill turns a manifest's stored waste descriptions into generator lines.
 * Rows reads and groups them from the database by manifest key; Append then puts the rows into the
 * manifest object's Gen542 collection, passing over those already there. The grouping given to
 * Append should be the one the rows were made with, since it decides what counts as already
 * listed. The tests compare both stages as joined texts, order included.
 */
#include "manifest_editor/Form542AutoFill.h"

#include "containers/ContainerTestData.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "manifests/clsManifest.h"
#include "platform/value/ValueConvert.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

using namespace ContainerTest;
using Grouping = Form542AutoFill::Grouping;

namespace {

// One stored manifest: generator A ships two containers (three waste descriptions, two
// waste codes), one waste description of A's container names generator B as its own, one
// names a generator row that is gone and falls back to its container's; a container without
// a generator and another manifest's container add nothing.
class Form542AutoFillTest : public ::testing::Test
{
protected:
    Form542AutoFillTest()
    {
        manifestKey = addManifest("M-1");
        const Value otherManifest = addManifest("M-2");
        genA = addGenerator("G-A", "Alpha Plant");
        genB = addGenerator("G-B", "Beta Lab");
        const Value resin = addCode("WASTE CODES", "Resin");
        const Value filter = addCode("WASTE CODES", "Filter");
        const Value first = addContainer(genA, "C-1", {"ManifestKey"}, {manifestKey});
        const Value second = addContainer(genA, "C-2", {"ManifestKey"}, {manifestKey});
        const Value orphan = addContainer(Value::null(), "C-3", {"ManifestKey"}, {manifestKey});
        const Value elsewhere = addContainer(genA, "C-4", {"ManifestKey"}, {otherManifest});
        // The weights differ so that a sum shows what went into it. Generator A gets 100 + 20 + 3
        // = 123 in all, or 103 for Resin and 20 for Filter; B gets 7. A stray 50 or 1000 would
        // give away the container without a generator or the other manifest.
        addWasteDescription(first, Value::null(), resin, {"WasteWeightLbs"}, {100});
        addWasteDescription(first, genB, filter, {"WasteWeightLbs"}, {7});
        // No generator row has the key 9999, so this weight goes to the container's generator A.
        addWasteDescription(second, 9999, filter, {"WasteWeightLbs"}, {20});
        addWasteDescription(second, Value::null(), resin, {"WasteWeightLbs"}, {3});
        addWasteDescription(orphan, Value::null(), resin, {"WasteWeightLbs"}, {50});
        addWasteDescription(elsewhere, Value::null(), resin, {"WasteWeightLbs"}, {1000});
        // The object receives the key alone and its lines are not loaded, so Gen542 starts empty.
        manifest.setManifestKey(manifestKey);
    }

    // "number|name|weight|waste" per row, in order.
    static QStringList describe(const QList<Form542AutoFill::Row>& rows)
    {
        QStringList lines;
        for (const Form542AutoFill::Row& row : rows)
            lines << QStringList{CStr(row.genNumber), CStr(row.genName), QString::number(CDbl(row.weight)),
                                 row.wasteText.isNull() ? QStringLiteral("<null>") : CStr(row.wasteText)}
                         .join('|');
        return lines;
    }
    // One "number|weight|waste|manifest key" text per line of the manifest object. A null value
    // shows as an empty part.
    QStringList describeLines() const
    {
        QStringList lines;
        for (const cls542Generator& line : manifest.Gen542())
            lines << QStringList{CellText(line.GenNumber()), CellText(line.Weight()), CellText(line.WasteDescription()),
                                 CellText(line.ManifestKey())}
                         .join('|');
        return lines;
    }

    SharedConnectionFixture database;
    Value manifestKey;
    Value genA;
    Value genB;
    clsManifest manifest;
};

TEST_F(Form542AutoFillTest, RowsGroupTheStoredWasteDescriptionsByTheirOwnGeneratorElseTheContainers)
{
    // The generator grouping takes the waste text of the group's first waste description.
    EXPECT_EQ(describe(Form542AutoFill::Rows(manifestKey, Grouping::Generator)),
              (QStringList{"G-A|Alpha Plant|123|Resin", "G-B|Beta Lab|7|Filter"}));
    // Grouping by waste splits A's 123 into 103 and 20. The rows follow the first waste
    // description of their group: A with Resin, B with Filter, then A with Filter from the second
    // container.
    EXPECT_EQ(describe(Form542AutoFill::Rows(manifestKey, Grouping::WasteDescription)),
              (QStringList{"G-A|Alpha Plant|103|Resin", "G-B|Beta Lab|7|Filter", "G-A|Alpha Plant|20|Filter"}));
}

TEST_F(Form542AutoFillTest, AnUnsavedManifestHasNoRows)
{
    EXPECT_TRUE(Form542AutoFill::Rows(Value::null(), Grouping::Generator).isEmpty());
    // M-3 is stored but has no containers, so it gives the same empty result as the null key.
    EXPECT_TRUE(Form542AutoFill::Rows(addManifest("M-3"), Grouping::WasteDescription).isEmpty());
}

TEST_F(Form542AutoFillTest, AppendCountsNewGeneratorsAndASecondRunAddsNothing)
{
    struct Case
    {
        // added is what Append returns, the number of generators new to the manifest; lines is how
        // many lines it then holds. Under the waste grouping A has two lines but counts once,
        // hence 2 and 3.
        Grouping grouping;
        int added;
        int lines;
    };
    for (const Case& run : {Case{Grouping::Generator, 2, 2}, Case{Grouping::WasteDescription, 2, 3}}) {
        // Lines from the previous grouping would be taken as already listed and spoil the count.
        manifest.Gen542().RemoveAll();
        const QList<Form542AutoFill::Row> rows = Form542AutoFill::Rows(manifestKey, run.grouping);
        EXPECT_EQ(Form542AutoFill::Append(manifest, rows, run.grouping), run.added);
        EXPECT_EQ(manifest.Gen542().Count(), run.lines);
        const QStringList first = describeLines();
        // The same rows go in again: both the count and the texts show that nothing was doubled or
        // changed.
        EXPECT_EQ(Form542AutoFill::Append(manifest, rows, run.grouping), 0);
        EXPECT_EQ(describeLines(), first);
    }
}

TEST_F(Form542AutoFillTest, UnderTheWasteGroupingAnotherWasteTextOfAListedGeneratorIsAddedButNotCounted)
{
    // Supplies a line in the empty collection to stand for one entered by hand. It gets no weight
    // and no manifest key, so it would show if Append filled it in.
    const auto line = manifest.Gen542().Item(0, true);
    line->setGenKey(genA);
    line->setGenNumber("G-A");
    line->setWasteDescription("Resin");
    const int added = Form542AutoFill::Append(
        manifest, Form542AutoFill::Rows(manifestKey, Grouping::WasteDescription), Grouping::WasteDescription);
    // A with Resin is already listed and keeps its empty weight instead of taking 103. B is new
    // and makes the count 1. A with Filter is appended too, but A was known already, so it is not
    // counted.
    EXPECT_EQ(added, 1);
    EXPECT_EQ(describeLines(), (QStringList{"G-A||Resin|", "G-B|7|Filter|" + CStr(manifestKey),
                                            "G-A|20|Filter|" + CStr(manifestKey)}));
}

} // namespace
