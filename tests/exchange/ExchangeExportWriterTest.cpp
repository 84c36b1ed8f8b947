/*
 * Exports one container through ExportPackages with the real archive writer and checks that its
 * row leaves the database only once the archive exists. ChosenContainer supplies the key,
 * ScriptedUi answers the dialogs, and the fixture sets the hooks that pick the format and create
 * the writer. A failing export runs first and a succeeding one second on the same row, so the
 * second half needs the first to have left it stored.
 */
#include "containers/ContainerTestData.h"
#include "core/cOptions.h"
#include "exchange/ExchangeExportWriter.h"
#include "inventory/InventoryActions.h"
#include "platform/ui/ScriptedUi.h"
#include "support/DataDbFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace ContainerTest;

namespace {

// The inventory window as the export sees it: one chosen container.
class ChosenContainer : public InventoryActionsHost
{
public:
    explicit ChosenContainer(const Value& key) : m_key(key) {}
    QList<Value> SelectedPackageKeys() override { return {m_key}; }
    QList<Value> AllPackageKeys() override { return {m_key}; }
    void RemovePackageRows(const QList<Value>&) override {}
    void RefreshList() override {}
    std::function<void()> RefreshListLater() override { return [] {}; }
    std::optional<QDateTime> AskDecayDate() override { return QDateTime(QDate(2027, 6, 30), QTime(0, 0)); }
    std::unique_ptr<CancellableProgress> ShowCancellableProgress(const QString&) override
    {
        return std::make_unique<SilentCancellableProgress>();
    }

private:
    Value m_key;
};

class ExchangeExportWriterTest : public ::testing::Test
{
protected:
    ExchangeExportWriterTest()
    {
        inventoryExchange().ChooseKind = [] { return ExchangeKind::Standard; };
        inventoryExchange().NewWriter = [] { return std::make_unique<ExchangeExportWriter>(); };
        objOptions->setAdminUser(true);
    }
    // The hooks sit in an object that outlives the fixture, so a fresh one replaces them before
    // the next test.
    ~ExchangeExportWriterTest() override { inventoryExchange() = InventoryExchange(); }

    static bool stored(const Value& key)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE PackageKey = ?"), {key}) == 1;
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    // Declared after dialogs, which it refers to, so it is destroyed first.
    ScriptedUi::Install installUi{dialogs};
};

TEST_F(ExchangeExportWriterTest, ContainersAreDeletedOnlyAfterTheArchiveIsWritten)
{
    const Value key = addContainer(addGenerator("G-1", "One"), "PKG-1");
    ChosenContainer host(key);

    // The test creates no folder "gone", so writing there fails. The answers match those of the
    // second run, which leaves the path as the only difference.
    const QString unwritable = database.filePath(QStringLiteral("gone/export.zip"));
    dialogs.answer(unwritable).answer("comment").answer(MsgResult::Yes);
    ExportPackages(host, "SELECTED");
    EXPECT_TRUE(stored(key));
    EXPECT_TRUE(dialogs.messages().filter("Export finished successfully").isEmpty());
    EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Critical);

    dialogs.clear();
    const QString archive = database.filePath(QStringLiteral("export.zip"));
    dialogs.answer(archive).answer("comment").answer(MsgResult::Yes);
    ExportPackages(host, "SELECTED");
    EXPECT_TRUE(QFile::exists(archive));
    EXPECT_FALSE(stored(key));
    EXPECT_EQ(dialogs.messages().last(), "Export finished successfully\n\nContainers written: 1");
}

} // namespace
