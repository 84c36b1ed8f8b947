#include "inventory/InventoryList.h"
#include "inventory/InventoryViews.h"

#include "core/ValueText.h"
#include "inventory/InventoryFixture.h"

#include <gtest/gtest.h>

namespace {

class InventoryListTest : public ::testing::Test
{
protected:
    QStringList groups(const QString& viewMode, const QString& search = {}) const
    {
        QStringList shown;
        for (const InventoryGroup& group : InventoryGroups(viewMode, BuildInventorySearchFilter(search)))
            shown << group.caption + " #" + CellText(group.key);
        return shown;
    }
    QStringList lines(const QString& viewMode, const Value& groupKey, const QString& search = {}) const
    {
        QStringList shown;
        for (const InventoryLine& line : InventoryGroupPackages(viewMode, groupKey, BuildInventorySearchFilter(search)))
            shown << line.text;
        return shown;
    }
    QList<Value> keys(const QString& search) const
    {
        QList<Value> found;
        for (const InventoryLine& line : InventoryGroupPackages(InventoryViewCode::kAllContainers, "ALL",
                                                                BuildInventorySearchFilter(search)))
            found << line.packageKey;
        return found;
    }

    InventoryFixture data;
};

QString line(const char* star, const QString& number, const QString& manifest, const QString& date)
{
    return QStringLiteral("  ") + star + number.leftJustified(26) + manifest.leftJustified(20) + " " + date;
}

TEST_F(InventoryListTest, EachViewGroupsTheActiveContainersUnderItsCaptionsInItsOrder)
{
    using namespace InventoryViewCode;
    const QString g1 = CellText(data.g1), g2 = CellText(data.g2), m1 = CellText(data.m1);
    EXPECT_EQ(groups(kGeneratorNumber), QStringList({"G1 () #" + g1, "G2 (Beta Power) #" + g2, "UNKNOWN #"}));
    EXPECT_EQ(groups(kGeneratorName), QStringList({" (G1) #" + g1, "Beta Power (G2) #" + g2, "UNKNOWN #"}));
    EXPECT_EQ(groups(kLocation), QStringList({"Pad 1 #Pad 1", "Pad 2 #Pad 2", "Yard #Yard", "UNKNOWN #~NULL~"}));
    // The view-only manifest forms no group; containers on no manifest come last.
    EXPECT_EQ(groups(kManifest), QStringList({"M-1 #" + m1, "UNASSIGNED #~NULL~"}));
    EXPECT_EQ(groups(kWasteClass), QStringList({"AU #AU", "B #B", "UNKNOWN #~NULL~"}));
    EXPECT_EQ(groups(kHoldReason), QStringList({"Awaiting #Awaiting", "UNKNOWN #~NULL~"}));
    EXPECT_EQ(groups(kAllContainers), QStringList({"ALL CONTAINERS #ALL"}));
}

TEST_F(InventoryListTest, NullGroupsListExactlyTheContainersWithoutTheValue)
{
    using namespace InventoryViewCode;
    const QString longNumber = "123456789012345678901234567890";
    EXPECT_EQ(lines(kGeneratorNumber, QString()), QStringList({line(" ", longNumber.left(26), "M-1", "")}));
    EXPECT_EQ(lines(kLocation, "~NULL~"), QStringList({line(" ", "B-200", "", "")}));
    EXPECT_EQ(lines(kWasteClass, "~NULL~").size(), 3);
    EXPECT_EQ(lines(kHoldReason, "~NULL~").size(), 4);
    // Containers of the view-only manifest are not unassigned.
    EXPECT_EQ(lines(kManifest, "~NULL~"), QStringList({line(" ", "B-200", "", ""), line("*", "S-300", "", "")}));
}

TEST_F(InventoryListTest, ContainerLinesKeepTheirColumnsAndMarkDecayedCopies)
{
    const QStringList all = lines(InventoryViewCode::kAllContainers, "ALL");
    ASSERT_EQ(all.size(), 5);
    // Ordered by number; the long number is cut so the manifest number starts at character 30.
    EXPECT_EQ(all.at(0).mid(3, 26), "12345678901234567890123456");
    EXPECT_EQ(all.at(0).mid(29), "M-1                  ");
    EXPECT_EQ(all.at(1), line(" ", "A-100", "M-1", "03/05/2024"));
    EXPECT_EQ(all.at(2), line(" ", "B-200", "", ""));
    EXPECT_EQ(all.at(3), line("*", "S-300", "", ""));
    EXPECT_EQ(all.at(4), line(" ", "V-400", "M-2", ""));
    EXPECT_EQ(lines(InventoryViewCode::kGeneratorNumber, data.g1), QStringList({all.at(2), all.at(3)}));
}

TEST_F(InventoryListTest, EveryWordMustOccurInNumberLocationOrNotes)
{
    // One word in the note, the other in the number.
    EXPECT_EQ(keys("rusty A-1"), QList<Value>({data.a}));
    EXPECT_EQ(keys("RUSTY 200"), QList<Value>());
    EXPECT_EQ(keys("Yard"), QList<Value>({data.onViewOnlyManifest}));
    // A doubled or trailing space adds an empty word, which any number matches.
    EXPECT_EQ(keys("A-100  "), QList<Value>({data.a}));
    EXPECT_EQ(keys("Pad  2"), QList<Value>({data.longNumber, data.copy}));
    // The word's own wildcards keep their meaning.
    EXPECT_EQ(keys("A_100"), QList<Value>({data.a}));
    EXPECT_EQ(keys("S%300"), QList<Value>({data.copy}));
    // Groups follow the search.
    EXPECT_EQ(groups(InventoryViewCode::kLocation, "Pad"), QStringList({"Pad 1 #Pad 1", "Pad 2 #Pad 2"}));
    EXPECT_TRUE(groups(InventoryViewCode::kLocation, "nothing-like-it").isEmpty());
}

TEST_F(InventoryListTest, SearchBindsThreePatternsPerWord)
{
    EXPECT_TRUE(BuildInventorySearchFilter(QString()).isEmpty());
    const InventorySearch search = BuildInventorySearchFilter("a'b  c");
    EXPECT_EQ(search.values, QList<Value>({"%a'b%", "%a'b%", "%a'b%", "%%", "%%", "%%", "%c%", "%c%", "%c%"}));
    EXPECT_FALSE(search.sql.contains("a'b"));
}

TEST_F(InventoryListTest, AllActiveKeysIgnoreSearchAndGrouping)
{
    QList<Value> keys = ActivePackageKeys();
    std::sort(keys.begin(), keys.end(), [](const Value& x, const Value& y) { return x.longValue() < y.longValue(); });
    EXPECT_EQ(keys, QList<Value>({data.a, data.b, data.copy, data.onViewOnlyManifest, data.longNumber}));
}

TEST(InventoryViewsTest, MenuOrderCaptionsAndCodes)
{
    QStringList menu;
    for (const InventoryView& view : InventoryViews())
        menu << view.menuCaption + "|" + view.caption + "|" + view.code + "|" + view.menuName;
    EXPECT_EQ(menu, QStringList({
                        "View By Manifest|View by Manifest|MANIFEST|mnuVwManifest",
                        "View By Location|View by Location|LOCATION|mnuVwLocation",
                        "View By Generator Number|View by Generator Number|GENNUMBER|mnuVwGeneratorNumber",
                        "View By Generator Name|View by Generator Name|GENNAME|mnuVwGeneratorName",
                        "View By Reason for being held|View by reason for being held|HOLDREASON|mnuVwHoldReason",
                        "View By Waste Class|View by Waste Class|WASTECLASS|mnuVwWasteClass",
                        "View All Containers||CONTAINER|mnuAllContainers",
                    }));
}

} // namespace
