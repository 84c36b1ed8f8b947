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

} // namespace
