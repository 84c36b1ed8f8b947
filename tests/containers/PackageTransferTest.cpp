#include "ContainerTestData.h"

#include "containers/cPackageTransfer.h"
#include "platform/error/VsError.h"

#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"
#include "support/SqliteWork.h"

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// Two manifests, M-OLD holding the containers and DOT descriptions, M-NEW empty.
class PackageTransferTest : public ::testing::Test
{
protected:
    Value addManifest(const Value& number) { return insert(QStringLiteral("tblManifests"), {"ManifestNumber"}, {number}); }
    Value addDot(const Value& manifestKey) { return insert(QStringLiteral("tblDOTDescriptions"), {"ManifestKey"}, {manifestKey}); }
    qint32 addOnOld(const Value& dotKey)
    {
        const Value key = addContainer(genKey, QStringLiteral("C-%1").arg(++numbered), {"ManifestKey", "DOTKey"},
                                       {oldManifest, dotKey});
        return qint32(key.longValue());
    }

    // "manifest/DOT" of a container as stored, DOT "-" when it has none.
    QString placeOf(qint32 packageKey) const
    {
        const RowArray rows =
            QueryRows(QStringLiteral("SELECT ManifestKey, DOTKey FROM tblWastePackages WHERE PackageKey = ?"), {packageKey});
        const Value& dotKey = rows.at(1, 0);
        return manifestText(rows.at(0, 0)) + QLatin1Char('/')
            + (dotKey.isNull() ? QStringLiteral("-") : QString::number(dotKey.longValue()));
    }
    Value manifestOfDot(const Value& dotKey) const
    {
        return QueryRows(QStringLiteral("SELECT ManifestKey FROM tblDOTDescriptions WHERE DOTKey = ?"), {dotKey}).at(0, 0);
    }
    QString manifestText(const Value& key) const
    {
        if (key == oldManifest)
            return QStringLiteral("old");
        if (key == newManifest)
            return QStringLiteral("new");
        return QString::number(key.longValue());
    }
    // Every container's and DOT description's manifest, to show that nothing moved.
    RowArray everyPlace() const
    {
        return QueryRows(QStringLiteral("SELECT 'P', PackageKey, ManifestKey, DOTKey FROM tblWastePackages"
                                        " UNION ALL SELECT 'D', DOTKey, ManifestKey, NULL FROM tblDOTDescriptions"
                                        " ORDER BY 1, 2"));
    }
    cPackageTransfer transferOf(const QList<qint32>& packageKeys) const
    {
        cPackageTransfer transfer;
        transfer.setListOfContainers(packageKeys);
        transfer.setCurrentManifestKey(qint32(oldManifest.longValue()));
        transfer.setNewManifestNumber(QStringLiteral("M-NEW"));
        return transfer;
    }

    SharedConnectionFixture database;
    Value genKey = addGenerator("G-100", "Acme Power");
    Value oldManifest = addManifest("M-OLD");
    Value newManifest = addManifest("M-NEW");
    int numbered = 0;
};

} // namespace

TEST_F(PackageTransferTest, TwoContainersMakingUpAWholeDotDescriptionMoveWithIt)
{
    const Value dot = addDot(oldManifest);
    const qint32 first = addOnOld(dot);
    const qint32 second = addOnOld(dot);
    const qint32 staying = addOnOld(Value::null());

    cPackageTransfer transfer = transferOf({first, second});
    EXPECT_TRUE(transfer.IsMultipleContainerDOTs());
    transfer.ExecuteTransfer(true);
    const QString dotKey = QString::number(dot.longValue());
    EXPECT_EQ(placeOf(first), "new/" + dotKey);
    EXPECT_EQ(placeOf(second), "new/" + dotKey);
    EXPECT_EQ(manifestOfDot(dot), newManifest);
    EXPECT_EQ(placeOf(staying), "old/-");
    EXPECT_EQ(transfer.errorMessage(), QString());
}

TEST_F(PackageTransferTest, AContainerAloneUnderItsDotDescriptionTakesItAlong)
{
    const Value dot = addDot(oldManifest);
    const qint32 alone = addOnOld(dot);

    cPackageTransfer transfer = transferOf({alone});
    EXPECT_FALSE(transfer.IsMultipleContainerDOTs());
    transfer.ExecuteTransfer(true);
    EXPECT_EQ(placeOf(alone), "new/" + QString::number(dot.longValue()));
    EXPECT_EQ(manifestOfDot(dot), newManifest);
}

TEST_F(PackageTransferTest, OneOfThreeMovesAloneOrWithItsWholeDotDescription)
{
    for (const bool copyDOTs : {false, true}) {
        SCOPED_TRACE(copyDOTs ? "with the DOT descriptions" : "alone");
        const Value dot = addDot(oldManifest);
        const QList<qint32> three{addOnOld(dot), addOnOld(dot), addOnOld(dot)};
        const QString dotKey = QString::number(dot.longValue());

        cPackageTransfer transfer = transferOf({three.at(1)});
        EXPECT_TRUE(transfer.IsMultipleContainerDOTs());
        transfer.ExecuteTransfer(copyDOTs);
        const QStringList places{placeOf(three.at(0)), placeOf(three.at(1)), placeOf(three.at(2))};
        if (copyDOTs) {
            EXPECT_EQ(places, QStringList(3, "new/" + dotKey));
            EXPECT_EQ(manifestOfDot(dot), newManifest);
        } else {
            EXPECT_EQ(places, (QStringList{"old/" + dotKey, "new/-", "old/" + dotKey}));
            EXPECT_EQ(manifestOfDot(dot), oldManifest);
        }
    }
}

TEST_F(PackageTransferTest, ContainersWithoutDotDescriptionsMoveByTheirKeysAlone)
{
    const qint32 listed = addOnOld(Value::null());
    const qint32 other = addOnOld(Value::null());
    const Value dot = addDot(oldManifest);
    const qint32 grouped = addOnOld(dot);

    cPackageTransfer transfer = transferOf({listed});
    EXPECT_FALSE(transfer.IsMultipleContainerDOTs());
    transfer.ExecuteTransfer(true);
    EXPECT_EQ(placeOf(listed), "new/-");
    EXPECT_EQ(placeOf(other), "old/-");
    EXPECT_EQ(placeOf(grouped), "old/" + QString::number(dot.longValue()));
    EXPECT_EQ(manifestOfDot(dot), oldManifest);
}

TEST_F(PackageTransferTest, ManifestLookupsFillTheOtherHalfOrSayWhatFailed)
{
    const qint32 oldKey = qint32(oldManifest.longValue());
    cPackageTransfer transfer;

    transfer.setCurrentManifestKey(oldKey);
    EXPECT_EQ(transfer.CurrentManifestNumber(), QStringLiteral("M-OLD"));
    EXPECT_EQ(transfer.errorMessage(), QString());
    transfer.setCurrentManifestKey(424242);
    EXPECT_EQ(transfer.CurrentManifestKey(), 424242);
    EXPECT_EQ(transfer.CurrentManifestNumber(), QString());
    EXPECT_EQ(transfer.errorMessage(), QStringLiteral("Invalid Manifest Key"));
    transfer.setCurrentManifestNumber(QStringLiteral("m-old"));
    EXPECT_EQ(transfer.CurrentManifestKey(), oldKey);
    EXPECT_EQ(transfer.errorMessage(), QString());
    transfer.setCurrentManifestNumber(QStringLiteral("M-NONE"));
    EXPECT_EQ(transfer.CurrentManifestKey(), -1);
    EXPECT_EQ(transfer.errorMessage(), QStringLiteral("Invalid Manifest Number"));

    transfer.setNewManifestKey(qint32(newManifest.longValue()));
    EXPECT_EQ(transfer.NewManifestNumber(), QStringLiteral("M-NEW"));
    EXPECT_EQ(transfer.errorMessage(), QString());
    transfer.setNewManifestKey(424242);
    EXPECT_EQ(transfer.NewManifestNumber(), QString());
    EXPECT_EQ(transfer.errorMessage(), QStringLiteral("Invalid Manifest Key"));
    transfer.setNewManifestNumber(QStringLiteral("M-NONE"));
    EXPECT_EQ(transfer.NewManifestKey(), -1);
    EXPECT_EQ(transfer.errorMessage(), QStringLiteral("Invalid Manifest Key"));
}

TEST_F(PackageTransferTest, ATransferWithoutBothManifestsIsRefused)
{
    const qint32 listed = addOnOld(addDot(oldManifest));
    const RowArray before = everyPlace();

    cPackageTransfer unset;
    unset.setListOfContainers({listed});
    unset.ExecuteTransfer(true);
    EXPECT_EQ(unset.errorMessage(), QStringLiteral("Manifests do not exist."));

    cPackageTransfer unknownNew;
    unknownNew.setListOfContainers({listed});
    unknownNew.setCurrentManifestKey(qint32(oldManifest.longValue()));
    unknownNew.setNewManifestNumber(QStringLiteral("M-NONE"));
    EXPECT_EQ(unknownNew.errorMessage(), QStringLiteral("Invalid Manifest Key"));
    unknownNew.ExecuteTransfer(false);
    EXPECT_EQ(unknownNew.errorMessage(), QStringLiteral("Manifests do not exist."));
    EXPECT_EQ(everyPlace(), before);
}

TEST_F(PackageTransferTest, AManifestNumberSharedByTwoManifestsIsRefused)
{
    const qint32 listed = addOnOld(Value::null());
    addManifest("M-TWICE");
    addManifest("M-TWICE");
    const RowArray before = everyPlace();

    cPackageTransfer toShared;
    toShared.setListOfContainers({listed});
    toShared.setCurrentManifestKey(qint32(oldManifest.longValue()));
    toShared.setNewManifestNumber(QStringLiteral("M-TWICE"));
    EXPECT_EQ(toShared.NewManifestKey(), -1);
    EXPECT_EQ(toShared.errorMessage(), QStringLiteral("Manifest number is not unique."));
    toShared.ExecuteTransfer(false);
    EXPECT_EQ(everyPlace(), before);

    cPackageTransfer fromShared;
    fromShared.setCurrentManifestNumber(QStringLiteral("m-twice"));
    EXPECT_EQ(fromShared.CurrentManifestKey(), -1);
    EXPECT_EQ(fromShared.errorMessage(), QStringLiteral("Manifest number is not unique."));
}

TEST_F(PackageTransferTest, AFailedDotDescriptionUpdateLeavesEveryRowAsItWas)
{
    const Value dot = addDot(oldManifest);
    const qint32 first = addOnOld(dot);
    addOnOld(dot);
    RunTriggersOnSharedConnection();
    ExecuteSql(QStringLiteral("CREATE TRIGGER refuse_dot_move BEFORE UPDATE OF ManifestKey ON tblDOTDescriptions"
                              " BEGIN SELECT RAISE(ABORT, 'DOT descriptions are locked'); END"));
    const RowArray before = everyPlace();

    cPackageTransfer transfer = transferOf({first});
    EXPECT_THROW(transfer.ExecuteTransfer(true), VsError);
    EXPECT_EQ(everyPlace(), before);
}

TEST_F(PackageTransferTest, ListsLongerThanTheBindingLimitMove)
{
    constexpr int kContainers = 1200;
    QList<qint32> listed;
    QList<Value> dots;
    BeginTransaction();
    for (int n = 0; n < kContainers; ++n) {
        dots << addDot(oldManifest);
        listed << addOnOld(dots.last());
    }
    const qint32 staying = addOnOld(Value::null());
    CommitTransaction();

    for (const bool copyDOTs : {true, false}) {
        SCOPED_TRACE(copyDOTs ? "with the DOT descriptions" : "alone");
        cPackageTransfer transfer = transferOf(listed);
        if (!copyDOTs) {   // back to the old manifest, alone
            transfer.setCurrentManifestNumber(QStringLiteral("M-NEW"));
            transfer.setNewManifestKey(qint32(oldManifest.longValue()));
        }
        transfer.ExecuteTransfer(copyDOTs);
        const Value target = copyDOTs ? newManifest : oldManifest;
        const RowArray moved = QueryRows(
            QStringLiteral("SELECT COUNT(*), COUNT(DOTKey) FROM tblWastePackages WHERE ManifestKey = ? AND PackageKey <> ?"),
            {target, staying});
        EXPECT_EQ(moved.at(0, 0), Value(kContainers));
        EXPECT_EQ(moved.at(1, 0), Value(copyDOTs ? kContainers : 0));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT COUNT(*) FROM tblDOTDescriptions WHERE ManifestKey = ?"), {newManifest})
                      .at(0, 0),
                  Value(kContainers))
            << "the DOT descriptions moved with their containers and stay when they go back alone";
    }
    EXPECT_EQ(placeOf(staying), "old/-");
}
