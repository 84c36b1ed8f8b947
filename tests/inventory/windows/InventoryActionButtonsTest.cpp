#include "inventory/windows/frmViewInventory.h"

#include "controls/windows/ListView.h"
#include "exchange/ExchangeInventoryReader.h"
#include "exchange/windows/ImportWindowTesting.h"
#include "exchange/windows/frmPackageImport.h"
#include "inventory/InventoryExchangeFakes.h"
#include "inventory/InventoryFixture.h"
#include "platform/ui/ScriptedUi.h"

#include "support/FindControl.h"
#include "support/EnterAnswers.h"

#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace InventoryFakes;

namespace {

class InventoryActionButtonsTest : public ::testing::Test
{
protected:
    ~InventoryActionButtonsTest() override { delete window; }

    void openWindow()
    {
        window = new frmViewInventory;
        window->show();
        list = FindControl<ListView>(window, "lvwInven");
    }
    // The container lines of the list, without trailing blanks, after every group is expanded.
    QStringList containerLines() const
    {
        for (int i = list->topLevelItemCount() - 1; i >= 0; --i) {
            if (frmViewInventory::IsGroupRow(list->topLevelItem(i)) && list->topLevelItem(i)->data(0, Qt::UserRole + 1) == "PLUS")
                window->ToggleGroup(list->topLevelItem(i));
        }
        QStringList lines;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (!frmViewInventory::IsGroupRow(list->topLevelItem(i)))
                lines << list->topLevelItem(i)->text(1).left(29).trimmed();
        }
        return lines;
    }
    void selectOnly(const QString& line) const
    {
        list->clearSelection();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            list->topLevelItem(i)->setSelected(list->topLevelItem(i)->text(1).left(29).trimmed() == line);
    }
    bool enabled(const char* name) const { return FindControl<QPushButton>(window, name)->isEnabled(); }
    void click(const char* name) const { FindControl<QPushButton>(window, name)->click(); }

    InventoryFixture data;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    QStringList log;
    frmViewInventory* window = nullptr;
    ListView* list = nullptr;
};

TEST_F(InventoryActionButtonsTest, DeletingADecayedCopyListsItsSourceAgain)
{
    openWindow();
    EXPECT_EQ(containerLines(), QStringList({"B-200", "*S-300", "A-100", "V-400", "12345678901234567890123456"}));
    selectOnly("*S-300");
    dialogs.answer(MsgResult::Yes);
    click("cmdDelete");
    EXPECT_EQ(dialogs.messages(), QStringList({"Are you sure you would like to delete this package?", "1 packages were deleted"}));
    EXPECT_EQ(containerLines(), QStringList({"B-200", "S-300", "A-100", "V-400", "12345678901234567890123456"}));
}

TEST_F(InventoryActionButtonsTest, EnterAtTheDeleteQuestionDeletesNothing)
{
    openWindow();
    ASSERT_EQ(containerLines(), QStringList({"B-200", "*S-300", "A-100", "V-400", "12345678901234567890123456"}));
    selectOnly("A-100");
    {
        EnterAnswers enter;
        click("cmdDelete");
        EXPECT_EQ(enter.texts, QStringList{"Are you sure you would like to delete this package?"});
    }
    EXPECT_EQ(containerLines(), QStringList({"B-200", "*S-300", "A-100", "V-400", "12345678901234567890123456"}));
}

TEST_F(InventoryActionButtonsTest, ExportAndImportNeedTheExchange)
{
    inventoryExchange().ChooseKind = [] { return ExchangeKind::Standard; };
    inventoryExchange().NewWriter = [this] { return std::make_unique<RecordingWriter>(log, false); };
    openWindow();
    EXPECT_TRUE(enabled("cmdExport"));
    EXPECT_TRUE(enabled("cmdExportAll"));
    EXPECT_FALSE(enabled("cmdImport"));

    dialogs.answer("/x.zip").answer("comment");
    click("cmdExportAll");
    EXPECT_EQ(log.filter("AddPackage").size(), 5);
    EXPECT_EQ(dialogs.messages().last(), "Export finished successfully\n\nContainers written: 5");
    inventoryExchange() = InventoryExchange();
}

TEST_F(InventoryActionButtonsTest, ADecayFileImportedFromTheWindowListsTheCopy)
{
    InstalledExchange exchange(log);
    exchange.kind = ExchangeKind::Decay;
    exchange.file = InventoryFakes::exchangeFileOf(
        ExchangeFile::Decay, {"", "***", QStringLiteral("H,06/30/2027,x,B-200,%1").arg(data.b.longValue()), "Co-60,0.5,A", "***"});
    openWindow();
    ASSERT_TRUE(enabled("cmdImport"));
    dialogs.answer("/files/containers/result.vsd");
    click("cmdImport");
    EXPECT_EQ(dialogs.messages(), QStringList({"Decay import finished\n\nDecayed copies made: 1\nDecayed copies replaced: 0"}));
    EXPECT_TRUE(containerLines().contains("*B-200"));
    EXPECT_FALSE(containerLines().contains("B-200"));
}

// The decay import showed a please-wait window that offered no Cancel, however long the file. It
// shows the progress window with Cancel over the inventory; a Cancel keeps the blocks before it,
// whose copies the list shows, and reports no finished import.
TEST_F(InventoryActionButtonsTest, ADecayImportShowsItsProgressAndCancelKeepsTheBlocksBefore)
{
    StartLogFile();
    InstalledExchange exchange(log);
    exchange.kind = ExchangeKind::Decay;
    exchange.file = InventoryFakes::exchangeFileOf(ExchangeFile::Decay, {"", "***",
                                                                         QStringLiteral("H,06/30/2027,x,B-200,%1").arg(data.b.longValue()),
                                                                         "Co-60,0.5,A", "***",
                                                                         QStringLiteral("H,06/30/2027,x,A-100,%1").arg(data.a.longValue()),
                                                                         "Co-60,0.5,A", "***"});
    openWindow();
    dialogs.answer("/files/containers/result.vsd");
    {
        ProgressWatch watch(70);
        click("cmdImport");
        EXPECT_EQ(watch.seen, QStringList{"Waste Container Inventory|Importing decay file"});
        EXPECT_TRUE(watch.cancelled);
    }
    EXPECT_EQ(OpenProgressWindow(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(containerLines().contains("*B-200"));
    EXPECT_TRUE(containerLines().contains("A-100"));
    EXPECT_FALSE(containerLines().contains("*A-100"));
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("The decay import was cancelled at line 6 of 8; containers imported before it stay imported: 1.")).size(), 1)
        << LogFileLines().join(u'\n').toStdString();
}

// A decay file of some megabytes was read, and its lines found, under a still bar whose Cancel
// nobody looked at. The bar moves as it is read, and a Cancel pressed then stops the import before
// its first line: nothing imported, nothing said.
TEST_F(InventoryActionButtonsTest, ACancelWhileADecayFileIsReadStopsTheImportBeforeItsFirstLine)
{
    StartLogFile();
    InstalledExchange exchange(log);
    exchange.kind = ExchangeKind::Decay;
    inventoryExchange().ReadFile = ReadInventoryExchangeFile;
    const QString path = data.database.filePath("large.vsd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Decayed\r\n***\r\n" + QStringLiteral("H,06/30/2027,x,B-200,%1\r\n").arg(data.b.longValue()).toLatin1() +
               QByteArray("\"Co-60\",\"5.00000E-01\",\"A\"\r\n").repeated(150000) + "***\r\n");
    file.close();
    openWindow();
    dialogs.answer(path);
    {
        ProgressWatch reading(1);
        click("cmdImport");
        EXPECT_TRUE(reading.cancelled);
        // The lines take the bar from a tenth on.
        EXPECT_LT(reading.furthest, 10) << "stopped while the file was read";
    }
    EXPECT_EQ(OpenProgressWindow(), nullptr);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(" / ").toStdString();
    EXPECT_TRUE(containerLines().contains("B-200"));
    EXPECT_FALSE(containerLines().contains("*B-200"));
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("The decay import was cancelled while its file was read; nothing was imported.")).size(), 1)
        << LogFileLines().join(u'\n').toStdString();
}

// The road the user takes: the inventory's Import opens the container import window, which lists
// a file whose lines end in CR alone in its progress window and imports it into the inventory.
TEST_F(InventoryActionButtonsTest, ImportListsAFileOfLinesEndedByCrInTheContainerImportWindow)
{
    QPointer<frmPackageImport> opened;
    inventoryExchange().ChooseKind = [] { return ExchangeKind::Standard; };
    inventoryExchange().ReadFile = ReadInventoryExchangeFile;
    inventoryExchange().OpenPackageImport = [&opened](const std::function<void()>& refreshList) {
        opened = new frmPackageImport;
        opened->setRefreshList(refreshList);
        opened->show();
    };
    objOptions->setCalcConcentration(false);
    openWindow();
    click("cmdImport");
    ASSERT_TRUE(opened);

    QByteArray file = "Version:5.6\rComment:\r";
    for (const char* number : {"N-1", "N-2", "N-3"})
        file += QByteArray("C\"\",\"G2\",\"Beta Power\",\"") + number + "\"," + QByteArray("\"\",").repeated(22) + "\"\", \"\"\r";
    const QString path = data.database.filePath("cr.int");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    written.write(file);
    written.close();
    {
        ProgressWatch listing;
        dialogs.answer(path);
        ClickImportButton(opened, "cmdBrowse");
        EXPECT_EQ(listing.seen, QStringList{"Waste Container Import|Reading the file..."});
    }
    EXPECT_EQ(FindControl<ListView>(opened, "lvwPackages")->topLevelItemCount(), 3);
    ClickImportButton(opened, "cmdImport");
    EXPECT_EQ(MessageHeads(dialogs.messages()), QStringList{"Import completed"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opened) << "closed after the import";
    for (const char* number : {"N-1", "N-2", "N-3"})
        EXPECT_TRUE(containerLines().contains(number)) << number;
    inventoryExchange() = InventoryExchange();
}

} // namespace
