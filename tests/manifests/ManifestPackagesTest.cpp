/*
 * Exercises the list of containers that belong to a manifest or to one of its DOT descriptions.
 * Load reads the linked containers, the caller adds or removes some by key, and Save turns the
 * list into links in tblWastePackages: containers in the list get the link, those missing from it
 * lose theirs. A link is taken away only where Load could have listed the container, so decayed
 * originals and containers of other manifests keep theirs.
 */
#include "manifests/ManifestTestData.h"
#include "manifests/clsManifestPackages.h"

using namespace ManifestTest;

namespace {

class ManifestPackagesTest : public ManifestFixture
{
protected:
    // Members are initialised after the base class, so the fixture's database is there when this
    // generator is inserted.
    Value generator = ContainerTest::addGenerator("G-1", "Plant One");

    // An omitted genKey is an empty Value, which is not the same as Null, and stands for the
    // fixture's generator. A decayedPackage that is not Null marks the container as a decayed
    // original and holds the key of its copy.
    Value addContainer(const Value& number, const Value& manifest, const Value& dotKey = Value::null(),
                       const Value& decayedPackage = Value::null(), const Value& genKey = Value())
    {
        return ContainerTest::addContainer(genKey.isEmpty() ? generator : genKey, number,
                                           {"ManifestKey", "DOTKey", "DecayedPackage"}, {manifest, dotKey, decayedPackage});
    }

    static QStringList numbers(const clsManifestPackages& packages)
    {
        QStringList listed;
        for (const clsWastePackage& package : packages)
            listed << CStr(package.PackageNumber());
        return listed;
    }

    // Reads the links from the table, not from a list, so it shows what a save really wrote. The
    // column name is put into the SQL text because a placeholder can stand only for a value.
    QList<Value> linkedTo(const QString& column, const Value& key)
    {
        return ManifestTest::column(
            QStringLiteral("SELECT PackageNumber FROM tblWastePackages WHERE %1 = ? ORDER BY PackageNumber").arg(column), {key});
    }
};

} // namespace

TEST_F(ManifestPackagesTest, LoadListsTheManifestsContainersByNumberWithTheirGenerators)
{
    const Value other = addManifest("M-2");
    const Value orphanGenerator = 999;
    const Value c = addContainer("C-3", manifestKey);
    addContainer("a-1", manifestKey);
    const Value orphanKey = addContainer("B-2", manifestKey, Value::null(), Value::null(), orphanGenerator);
    addContainer("D-4", manifestKey, Value::null(), c);   // decayed original: its copy is listed
    addContainer("X-9", other);

    clsManifestPackages packages;
    packages.Load(manifestKey);
    // The order ignores letter case: by character code, a-1 would come after B-2 and C-3.
    EXPECT_EQ(numbers(packages), (QStringList{"a-1", "B-2", "C-3"}));

    const auto loaded = packages.Item(qint32(c.longValue()), false);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->PackageKey(), c);
    EXPECT_EQ(loaded->GenKey(), generator);
    EXPECT_EQ(loaded->GenNumber(), Value("G-1"));
    EXPECT_EQ(loaded->GenName(), Value("Plant One"));
    EXPECT_TRUE(loaded->ManifestKey().isNull()) << "only five fields are loaded";

    // The generator key 999 has no row, so the key is kept while number and name are Null; the
    // container is still listed.
    const auto orphan = packages.Item(qint32(orphanKey.longValue()), false);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->GenKey(), orphanGenerator);
    EXPECT_TRUE(orphan->GenNumber().isNull());
    EXPECT_TRUE(orphan->GenName().isNull());

    // A second load refreshes in place and appends nothing twice.
    packages.Item(77, true)->setPackageNumber("Z-added");
    packages.Load(manifestKey);
    // Z-added is not linked to the manifest in the database. It survives because Load refreshes
    // and adds records but does not drop those it did not find.
    EXPECT_EQ(numbers(packages), (QStringList{"a-1", "B-2", "C-3", "Z-added"}));
}

// With false, Item only looks and the count stays at 0. With true it files a blank container under
// key 5 but leaves its PackageKey Null, so a caller that means to save it has to set the key
// itself.
TEST_F(ManifestPackagesTest, ItemAndRemoveOfAbsentKeysChangeNothing)
{
    clsManifestPackages packages;
    packages.Load(manifestKey);
    EXPECT_EQ(packages.Count(), 0);
    EXPECT_EQ(packages.Item(5, false), nullptr);
    EXPECT_EQ(packages.Count(), 0);
    packages.Remove(5);
    const auto added = packages.Item(5, true);
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->PackageKey().isNull()) << "a blank container; the caller sets its fields";
    EXPECT_EQ(packages.Item(5, false), added);
    EXPECT_EQ(packages.Count(), 1);
    packages.Remove(6);
    EXPECT_EQ(packages.Count(), 1);
    packages.Remove(5);
    EXPECT_EQ(packages.Count(), 0);
}

// C-2 is taken out of the list and C-5 put in. C-4 was not loaded, because its DecayedPackage is
// set, so its absence from the list must not be read as a removal.
TEST_F(ManifestPackagesTest, ManifestSaveRelinksOnlyTheContainersItCouldHaveLoaded)
{
    const Value kept = addContainer("C-1", manifestKey, 50);
    const Value removed = addContainer("C-2", manifestKey, 50);
    addContainer("C-3", manifestKey, Value::null(), Value::null(), 999);
    addContainer("C-4", manifestKey, Value::null(), kept);
    const Value joining = addContainer("C-5", Value::null());

    clsManifestPackages packages;
    packages.Load(manifestKey);
    packages.Remove(qint32(removed.longValue()));
    packages.Item(qint32(joining.longValue()), true)->setPackageKey(joining);
    saveCommitted([&](NewKeys&) { packages.Save(manifestKey); });

    EXPECT_EQ(linkedTo("ManifestKey", manifestKey), (QList<Value>{"C-1", "C-3", "C-4", "C-5"}))
        << "the container without a generator and the decayed original stay";
    EXPECT_EQ(column("SELECT DOTKey FROM tblWastePackages WHERE PackageKey = ?", {removed}), QList<Value>{50})
        << "a manifest's list changes only ManifestKey";

    // Saving a list that was not loaded unlinks C-1, C-3 and C-5. Callers therefore have to load
    // before they save if they want to keep the links.
    clsManifestPackages empty;
    saveCommitted([&](NewKeys&) { empty.Save(manifestKey); });
    EXPECT_EQ(linkedTo("ManifestKey", manifestKey), QList<Value>{"C-4"}) << "only the decayed original is left";
}

TEST_F(ManifestPackagesTest, DescriptionSaveChangesOnlyThatDescriptionsLinks)
{
    const Value otherManifest = addManifest("M-2");
    addContainer("C-1", manifestKey, 7);
    const Value moving = addContainer("C-2", manifestKey, 8);
    addContainer("C-3", manifestKey, 8);
    addContainer("C-4", otherManifest, 7);

    clsManifestPackages description;
    // With a description key, Load narrows to containers that have both this manifest and DOTKey
    // 7. C-4 has the same DOTKey but another manifest, so it is left out here and left alone by
    // the save.
    description.Load(manifestKey, 7);
    EXPECT_EQ(numbers(description), QStringList{"C-1"});
    // C-2 moves from description 8 to 7 just by joining this list; the save overwrites its DOTKey,
    // and C-3 stays under 8.
    description.Item(qint32(moving.longValue()), true)->setPackageKey(moving);
    saveCommitted([&](NewKeys&) { description.Save(manifestKey, 7); });
    EXPECT_EQ(linkedTo("DOTKey", 7), (QList<Value>{"C-1", "C-2", "C-4"}));
    EXPECT_EQ(linkedTo("DOTKey", 8), QList<Value>{"C-3"});

    // Emptying the description clears DOTKey on C-1 and C-2 but not their ManifestKey, so they
    // still belong to the manifest.
    clsManifestPackages empty;
    saveCommitted([&](NewKeys&) { empty.Save(manifestKey, 7); });
    EXPECT_EQ(linkedTo("DOTKey", 7), QList<Value>{"C-4"}) << "another manifest's container keeps its link";
    EXPECT_EQ(linkedTo("ManifestKey", manifestKey), (QList<Value>{"C-1", "C-2", "C-3"}));
}

TEST_F(ManifestPackagesTest, ManyContainersAreLinkedInChunks)
{
    // With 1203 containers, any chunk size of a round hundred leaves a shorter last chunk, which
    // must be linked too.
    clsManifestPackages packages;
    // One transaction over the inserts commits once instead of after each row.
    BeginTransaction();
    for (int n = 0; n < 1203; ++n) {
        const Value key = addContainer(QStringLiteral("C-%1").arg(n, 4, 10, QLatin1Char('0')), Value::null());
        packages.Item(qint32(key.longValue()), true)->setPackageKey(key);
    }
    CommitTransaction();
    saveCommitted([&](NewKeys&) { packages.Save(manifestKey); });
    EXPECT_EQ(count("SELECT COUNT(*) FROM tblWastePackages WHERE ManifestKey = ?", {manifestKey}), 1203);
}
