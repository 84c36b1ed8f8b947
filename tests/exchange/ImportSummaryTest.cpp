#include "exchange/ImportSummary.h"

#include "containers/clsWastePackage.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

namespace {

// The container numbers are cut to their column's width, read from a fresh database.
class ImportSummaryTest : public ::testing::Test
{
protected:
    DataDbFixture database;
};

// A summary of `renamed` containers stored as "<number>-M", after one kept its own number.
ImportSummary summaryOf(int renamed)
{
    ImportSummary summary;
    clsWastePackage kept;
    kept.setPackageNumber(QStringLiteral("K1"));
    summary.addContainer(kept, 0, false, QStringLiteral("K1"));
    for (int n = 1; n <= renamed; ++n) {
        clsWastePackage container;
        container.setPackageNumber(QStringLiteral("C%1-M").arg(n));
        summary.addContainer(container, 0, false, QStringLiteral("C%1").arg(n));
    }
    return summary;
}

// However many containers were renamed, the message lists at most the first ten and says how
// many more the log holds; the lines for the log hold every one.
TEST_F(ImportSummaryTest, TheMessageListsTheFirstRenamesAndCountsTheRest)
{
    const struct {
        int renamed;
        QString tail;
    } cases[] = {{0, "Nuclides: 0"}, {10, "C10 -> C10-M"}, {11, "... and 1 more, all listed in Vessimar.log"},
                 {250, "... and 240 more, all listed in Vessimar.log"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.renamed);
        const ImportSummary summary = summaryOf(c.renamed);
        const QStringList message = summary.Message(10).split('\n');
        EXPECT_EQ(message.first(), "Import completed");
        EXPECT_EQ(message.at(2), QStringLiteral("Containers added: %1").arg(c.renamed + 1));
        EXPECT_EQ(message.last(), c.tail);
        EXPECT_EQ(message.filter("-M").size(), std::min(c.renamed, 10));
        EXPECT_EQ(summary.RenamedLines().size(), c.renamed);
        if (c.renamed > 0)
            EXPECT_EQ(summary.RenamedLines().last(), QStringLiteral("C%1 -> C%1-M").arg(c.renamed));
    }
}

// Each list of manifests or containers the message names on one line shows its first ten and
// counts the rest; the log lines hold every one under a heading that names the file.
TEST_F(ImportSummaryTest, ListsOnOneLineShowTheFirstTenAndCountTheRest)
{
    ImportSummary summary;
    QStringList numbers;
    for (int n = 1; n <= 20000; ++n) {
        numbers << QStringLiteral("M%1").arg(n);
        summary.addReplacedManifest(numbers.last(), {});
        summary.addViewOnlyManifestHeld(numbers.last());
        summary.addViewOnlyContainerHeld(numbers.last());
    }
    const QString firstTen = numbers.first(10).join(", ") + " and 19990 more, all listed in Vessimar.log";
    const QStringList message = summary.Message(10).split('\n');
    EXPECT_EQ(message.mid(2, 3), QStringList({"Manifests already held as view-only, left as they stand and not imported: " + firstTen,
                                              "Containers already held as view-only, left as they stand and not imported: " + firstTen,
                                              "Manifests put in place of the stored manifests of the same number: " + firstTen}));
    for (const QString& line : message)
        EXPECT_LT(line.size(), 200) << line.left(200).toStdString();

    const QStringList log = summary.LogLines("ship.mc");
    EXPECT_EQ(log.size(), 3 * 20001);
    EXPECT_EQ(log.first(), "Manifests already held as view-only, left as they stand and not imported (ship.mc):");
    EXPECT_EQ(log.mid(1, 20000), numbers);
    EXPECT_EQ(log.at(2 * 20001), "Manifests put in place of the stored manifests of the same number (ship.mc):");
}

} // namespace
