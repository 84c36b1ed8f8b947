/*
 * Drives the inventory's delete, export and import actions against a test database, with a
 * recording host in place of the window and scripted answers in place of the user. A typical test
 * stores containers, sets the keys the host reports, queues the dialog answers in the order they
 * will be asked, and calls one action. It then checks the dialogs shown, the rows left and the
 * log. The host and the installed exchange write to the same log, so one list comparison covers
 * the order of calls across both. Export and import tests install their exchange before calling
 * the action.
 */
#include "InventoryExchangeFakes.h"
#include "containers/ContainerTestData.h"

#include "core/Database.h"
#include "core/cOptions.h"
#include "inventory/InventoryActions.h"
#include "platform/ui/ScriptedUi.h"

#include "support/DataDbFixture.h"
#include "support/SqliteWork.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <gtest/gtest.h>

using namespace ContainerTest;
using namespace InventoryFakes;

namespace {

// Compared word for word with the dialog's text, so the double space between the sentences counts
// too.
const QString kDeleteAfterExportQuestion = QStringLiteral(
    "Since you are logged in as Admin, you can delete the waste containers once they are finished exporting.  "
    "WOULD YOU LIKE TO DELETE THESE CONTAINERS?");

class InventoryActionsTest : public ::testing::Test
{
protected:
    // The body runs once the members below are built, so the database fixture is already in place
    // when the generator is added.
    InventoryActionsTest() { genKey = addGenerator("G-1", "Acme Power"); }

    // Columns and values pair up by position. Every container made here belongs to the one
    // generator of the fixture.
    Value container(const QString& number, const QStringList& columns = {}, const QList<Value>& values = {})
    {
        return addContainer(genKey, number, columns, values);
    }

    // Counts the whole table, so an expected total must include every container the test has added
    // and not deleted.
    static qint64 storedContainers() { return count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages")); }
    static bool stored(const Value& key)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM tblWastePackages WHERE PackageKey = ?"), {key}) == 1;
    }
    // The column name goes into the SQL text because only values can be bound; the key is bound.
    // The container must still be stored, as the first row is read without a check.
    static Value column(const Value& key, const QString& name)
    {
        return QueryRows(QStringLiteral("SELECT %1 FROM tblWastePackages WHERE PackageKey = ?").arg(name), {key}).at(0, 0);
    }
    // Makes every delete of the container fail, as a locked or damaged database would.
    static void refuseDeleting(const Value& key)
    {
        RunTriggersOnSharedConnection();
        // The key is written into the text because SQLite allows no bound parameters in a trigger.
        // RAISE(ABORT) undoes only the failing statement and leaves an open transaction open, so
        // deletes made by earlier statements come back only if the action itself rolls back.
        ExecuteSql(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON tblWastePackages WHEN OLD.PackageKey = %1"
                                  " BEGIN SELECT RAISE(ABORT, 'delete refused'); END")
                       .arg(key.longValue()));
    }

    SharedConnectionFixture db;
    ScriptedUi dialogs;
    ScriptedUi::Install installUi{dialogs};
    QStringList log;
    // Keeps a reference to log, so log has to be declared before it.
    RecordingHost host{log};
    Value genKey;
};

// ---------------------------------------------------------------- Delete

TEST_F(InventoryActionsTest, DeleteAsksForOneOrManyAndReportsTheCountTheDatabaseGives)
{
    const Value one = container("C-1");
    const Value two = container("C-2");
    const Value three = container("C-3");
    const Value kept = container("C-4");

    // The action reads its keys from the host when called, so selection and answer must both be
    // set beforehand.
    host.selected = {one};
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Are you sure you would like to delete this package?");
    EXPECT_EQ(dialogs.shown()[0].title, "Confirm");
    EXPECT_EQ(dialogs.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown()[1].text, "1 packages were deleted");
    // The host is told to drop the rows and then to refresh, one call each.
    EXPECT_EQ(log, QStringList({"RemovePackageRows " + keyText({one}), "RefreshList"}));

    // The first key is gone already: the database deletes two of the three.
    dialogs.clear();
    log.clear();
    // The question counts the selected keys, 3, while the report counts the rows deleted, 2,
    // because C-1 went in the first call.
    host.selected = {one, two, three};
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Are you sure you would like to delete these 3 packages?", "2 packages were deleted"}));
    // Four containers were added; one and then two were deleted, which leaves C-4.
    EXPECT_EQ(storedContainers(), 1);
    EXPECT_TRUE(stored(kept));
}

TEST_F(InventoryActionsTest, DeleteStopsWithoutSelectionOrWithoutYes)
{
    const Value key = container("C-1");
    // The host's selection is still empty here, so the notice is the only dialog and no question
    // is asked.
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages(), QStringList({"You must select a package to delete"}));

    dialogs.clear();
    host.selected = {key};
    dialogs.answer(MsgResult::No);
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages(), QStringList({"Are you sure you would like to delete this package?"}));
    // After No the host is asked neither to remove rows nor to refresh.
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(stored(key));
}

TEST_F(InventoryActionsTest, DeleteMakesTheSourcesOfADecayedCopyAndOfABulkContainerActiveAgain)
{
    const Value source = container("C-1");
    const Value copy = container("C-1", {"OriginalPackage"}, {source});
    // The link runs both ways: the copy names its source in OriginalPackage and the source names
    // the copy in DecayedPackage. The second half needs an update because the copy's key does not
    // exist until the source is stored.
    ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?"), {copy, source});
    const Value bulk = container("B-1", {"CreatedFromBulking"}, {true});
    const Value bulked1 = container("S-1", {"BulkedIntoPackageKey"}, {bulk});
    const Value bulked2 = container("S-2", {"BulkedIntoPackageKey"}, {bulk});

    // Both kinds of derived container go in one call, so each must release its own sources.
    host.selected = {copy, bulk};
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);

    EXPECT_FALSE(stored(copy));
    EXPECT_FALSE(stored(bulk));
    EXPECT_TRUE(column(source, "DecayedPackage").isNull());
    EXPECT_TRUE(column(bulked1, "BulkedIntoPackageKey").isNull());
    EXPECT_TRUE(column(bulked2, "BulkedIntoPackageKey").isNull());
}

TEST_F(InventoryActionsTest, DeleteBindsAnyNumberOfKeys)
{
    QList<Value> keys;
    // One transaction around all the inserts saves a commit for each container.
    RunInTransaction([&] {
        for (int n = 0; n < 1234; ++n)
            keys << container(QStringLiteral("C-%1").arg(n));
    });
    // Left out of the selection, to show that the delete keeps to the keys it was given.
    const Value kept = container("K-1");
    host.selected = keys;
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages().last(), "1234 packages were deleted");
    EXPECT_EQ(storedContainers(), 1);
    EXPECT_TRUE(stored(kept));
}

TEST_F(InventoryActionsTest, AShippedContainerIsDeletedOnlyByTheAdministrator)
{
    const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const Value shipped = container("C-1", {"ManifestKey"}, {addManifest("M-1", {"ShippingDate"}, {yesterday})});
    const Value shipsToday = container("C-2", {"ManifestKey"}, {addManifest("M-2", {"ShippingDate"}, {today})});
    // A manifest without a shipping date does not count as shipped.
    const Value undated = container("C-3", {"ManifestKey"}, {addManifest("M-3")});

    objOptions->setAdminUser(false);
    // The shipped container comes second, after one that may be deleted. A single shipped key
    // refuses the whole selection before the question is asked, so all three containers stay.
    host.selected = {shipsToday, shipped};
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages(), QStringList({"Shipping date has passed.  You must be logged in as Admin to delete"}));
    EXPECT_EQ(storedContainers(), 3);
    EXPECT_TRUE(log.isEmpty());

    dialogs.clear();
    // Shipping today has not passed yet: only a date before today needs the administrator.
    host.selected = {shipsToday, undated};
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages().last(), "2 packages were deleted");

    dialogs.clear();
    objOptions->setAdminUser(true);
    host.selected = {shipped};
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);
    EXPECT_EQ(dialogs.messages().last(), "1 packages were deleted");
    EXPECT_EQ(storedContainers(), 0);
}

TEST_F(InventoryActionsTest, AFailingDeleteRollsBackReportsAndRefreshes)
{
    const Value source = container("C-1");
    const Value copy = container("C-1", {"OriginalPackage"}, {source});
    ExecuteSql(QStringLiteral("UPDATE tblWastePackages SET DecayedPackage = ? WHERE PackageKey = ?"), {copy, source});
    const Value refused = container("C-2");
    refuseDeleting(refused);

    // The copy could be deleted by itself; the trigger refuses only C-2. Finding the copy stored
    // afterwards shows that the selection is deleted as a whole or not at all.
    host.selected = {copy, refused};
    dialogs.answer(MsgResult::Yes);
    DeletePackages(host);

    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown()[1].text.contains("delete refused")) << dialogs.shown()[1].text.toStdString();
    EXPECT_EQ(dialogs.shown()[1].icon, MsgIcon::Critical);
    // The rows are taken off the list even though the delete fails, so the refresh is needed to
    // show the containers again.
    EXPECT_EQ(log, QStringList({"RemovePackageRows " + keyText({copy, refused}), "RefreshList"}));
    EXPECT_TRUE(stored(copy));
    // The source's link to its copy is restored along with the copy; a null here would make the
    // source active beside it.
    EXPECT_EQ(column(source, "DecayedPackage"), copy);
}

// ---------------------------------------------------------------- Export

TEST_F(InventoryActionsTest, ExportWithoutKeysNamesWhatIsMissing)
{
    InstalledExchange exchange(log);
    // SELECTED and ALL draw on different key lists of the host, both empty here, and each has its
    // own notice. The log stays empty because the export ends before the kind is chosen.
    ExportPackages(host, "SELECTED");
    ExportPackages(host, "ALL");
    EXPECT_EQ(dialogs.messages(), QStringList({"You must select containers to export", "There are no containers to export"}));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(InventoryActionsTest, AStandardExportHandsTheWriterItsKeysCommentAndFile)
{
    InstalledExchange exchange(log);
    // Without administrator rights the deletion question is left out, so three dialogs follow:
    // file, comment and result.
    objOptions->setAdminUser(false);
    const Value one = container("C-1");
    const Value two = container("C-2");
    // Selected against the order of creation, so the log shows that the writer gets the keys in
    // selection order.
    host.selected = {two, one};
    dialogs.answer("/exports/out.zip").answer("monthly backup");

    ExportPackages(host, "SELECTED");

    // The keys, comment and file name must all reach the writer before Run, and the list is
    // refreshed only after it.
    EXPECT_EQ(log, QStringList({"ChooseKind", QStringLiteral("AddPackage %1").arg(two.longValue()),
                                QStringLiteral("AddPackage %1").arg(one.longValue()), "Comment monthly backup",
                                "FileName /exports/out.zip", "Run", "RefreshList"}));
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedUi::Kind::SaveFile);
    EXPECT_EQ(dialogs.shown()[0].title, "Pick file to export to");
    EXPECT_EQ(dialogs.shown()[0].text, QDir(objOptions->PkgDir()).filePath("*.zip"));
    EXPECT_EQ(dialogs.shown()[1].kind, ScriptedUi::Kind::Input);
    EXPECT_EQ(dialogs.shown()[1].text, "Comment:");
    EXPECT_EQ(dialogs.shown()[1].title, "Backup Container Comment");
    EXPECT_EQ(dialogs.shown()[2].text, "Export finished successfully\n\nContainers written: 2");
    EXPECT_EQ(storedContainers(), 2);
}

TEST_F(InventoryActionsTest, ADecayExportAsksTheDateAndNeverTheDeletion)
{
    InstalledExchange exchange(log);
    // The installed exchange reads its kind when the choice is made, so setting it after
    // construction is enough.
    exchange.kind = ExchangeKind::Decay;
    // Even an administrator is not asked about deletion on a decay export, hence only two dialogs
    // below.
    objOptions->setAdminUser(true);
    const Value key = container("C-1");
    host.all = {key};
    host.decayDate = QDateTime(QDate(2027, 6, 30), QTime(0, 0));
    dialogs.answer("/exports/decay.vdx");

    ExportPackages(host, "ALL");

    // No comment is asked for either, so the writer is given an empty one.
    EXPECT_EQ(log, QStringList({"ChooseKind", QStringLiteral("AddForDecay %1").arg(key.longValue()), "AskDecayDate",
                                "DecayToDate 2027-06-30", "Comment ", "FileName /exports/decay.vdx", "Run", "RefreshList"}));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, QDir(objOptions->PkgDir()).filePath("*.vdx"));
    EXPECT_EQ(dialogs.shown()[1].text, "Export finished successfully\n\nContainers written: 1");
    EXPECT_TRUE(stored(key));
}

TEST_F(InventoryActionsTest, EveryCancelEndsTheExportBeforeAnythingIsWritten)
{
    // Each case cancels at one step and leaves the other answers valid, so only that step can have
    // ended the export. An empty file stands for a cancelled file dialog, and a false decayDate
    // for a cancelled date.
    struct Case {
        const char* name;
        ExchangeKind kind;
        std::optional<QString> file;
        bool decayDate;
        MsgResult adminAnswer;
    };
    const Case cases[] = {
        {"type choice", ExchangeKind::Cancel, QStringLiteral("/x.zip"), true, MsgResult::Yes},
        {"standard file", ExchangeKind::Standard, std::nullopt, true, MsgResult::Yes},
        {"decay file", ExchangeKind::Decay, std::nullopt, true, MsgResult::Yes},
        {"decay date", ExchangeKind::Decay, QStringLiteral("/x.vdx"), false, MsgResult::Yes},
        {"administrator's question", ExchangeKind::Standard, QStringLiteral("/x.zip"), true, MsgResult::Cancel},
    };
    objOptions->setAdminUser(true);
    const Value key = container("C-1");
    host.selected = {key};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        dialogs.clear();
        // Built anew on each pass; its destructor resets the exchange at the end of the pass.
        InstalledExchange exchange(log);
        exchange.kind = c.kind;
        host.decayDate = c.decayDate ? std::optional<QDateTime>(QDateTime(QDate(2027, 1, 1), QTime(0, 0))) : std::nullopt;
        // The same three answers are queued for each case, though an early cancel leaves some of
        // them unasked.
        dialogs.answer(c.file).answer("comment").answer(c.adminAnswer);
        ExportPackages(host, "SELECTED");
        // The log need not be empty, since choosing the kind is recorded even when the export is
        // cancelled.
        EXPECT_FALSE(log.contains("Run"));
        EXPECT_FALSE(log.contains("RefreshList"));
        EXPECT_TRUE(dialogs.messages().filter("Export finished successfully").isEmpty());
        EXPECT_TRUE(stored(key));
    }
}

TEST_F(InventoryActionsTest, TheAdministratorChoosesWhetherExportedContainersAreDeleted)
{
    objOptions->setAdminUser(true);
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        SCOPED_TRACE(answer == MsgResult::Yes ? "Yes" : "No");
        log.clear();
        dialogs.clear();
        InstalledExchange exchange(log);
        // The containers kept by the No pass are still stored when the Yes pass adds two more with
        // the same numbers, so the checks below go by key.
        host.selected = {container("C-1"), container("C-2")};
        dialogs.answer("/x.zip").answer(std::optional<QString>()).answer(answer);

        ExportPackages(host, "SELECTED");

        ASSERT_EQ(dialogs.shown().size(), 4);
        EXPECT_EQ(dialogs.shown()[2].text, kDeleteAfterExportQuestion);
        EXPECT_EQ(dialogs.shown()[2].title, "Delete containers after export?");
        EXPECT_EQ(dialogs.shown()[2].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(dialogs.shown()[2].icon, MsgIcon::None);
        EXPECT_EQ(dialogs.shown()[3].text, "Export finished successfully\n\nContainers written: 2");
        EXPECT_TRUE(log.contains("Comment "));   // a cancelled comment is an empty one
        // Stored must be true after No and false after Yes; one comparison covers both passes.
        EXPECT_EQ(stored(host.selected[0]), answer == MsgResult::No);
        EXPECT_EQ(stored(host.selected[1]), answer == MsgResult::No);
    }
}

TEST_F(InventoryActionsTest, AFailingWriterIsReportedAndDeletesNothing)
{
    InstalledExchange exchange(log);
    exchange.writerFails = true;
    objOptions->setAdminUser(true);
    const Value key = container("C-1");
    host.selected = {key};
    // Yes to the deletion is given before the writer runs, so the failure has to keep an already
    // approved deletion from happening.
    dialogs.answer("/x.zip").answer("c").answer(MsgResult::Yes);

    ExportPackages(host, "SELECTED");

    // Nothing follows Run, not even a refresh, since no container has changed.
    EXPECT_EQ(log.last(), "Run");
    ASSERT_EQ(dialogs.shown().size(), 4);
    // The text joins the number and the message of the error the fake writer throws.
    EXPECT_EQ(dialogs.shown()[3].text, "75 - Path/File access error");
    EXPECT_EQ(dialogs.shown()[3].icon, MsgIcon::Critical);
    EXPECT_TRUE(stored(key));
}

TEST_F(InventoryActionsTest, AFailingDeletionAfterExportKeepsEveryContainer)
{
    InstalledExchange exchange(log);
    objOptions->setAdminUser(true);
    const Value first = container("C-1");
    const Value refused = container("C-2");
    // The writer succeeds here; only the deletion that follows it fails, at the second container.
    refuseDeleting(refused);
    host.selected = {first, refused};
    dialogs.answer("/x.zip").answer("c").answer(MsgResult::Yes);

    ExportPackages(host, "SELECTED");

    // Unlike a plain delete, which shows the database's own text, this path gives a fixed message
    // and does not refresh the list.
    EXPECT_EQ(dialogs.messages().last(), "An error occurred. The waste containers could not be deleted");
    EXPECT_FALSE(log.contains("RefreshList"));
    // C-1 has no trigger against it, so it is still stored only because the deletion is undone as
    // a whole.
    EXPECT_TRUE(stored(first));
    EXPECT_TRUE(stored(refused));
}

// ---------------------------------------------------------------- Import

TEST_F(InventoryActionsTest, ImportGoesWhereTheChosenKindLeads)
{
    InstalledExchange exchange(log);
    exchange.kind = ExchangeKind::Cancel;
    ImportPackages(host);
    EXPECT_EQ(log, QStringList({"ChooseKind"}));

    log.clear();
    exchange.kind = ExchangeKind::Standard;
    ImportPackages(host);
    // The action hands its later refresh to the import window as a callback. The fake calls it at
    // once, and its separate log text tells it from a direct RefreshList.
    EXPECT_EQ(log, QStringList({"ChooseKind", "OpenPackageImport", "RefreshList later"}));

    // A decay file whose choice is cancelled reads nothing; the list is refreshed all the same.
    log.clear();
    exchange.kind = ExchangeKind::Decay;
    ImportPackages(host);
    EXPECT_EQ(log, QStringList({"ChooseKind", "RefreshList"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ScriptedUi::Kind::OpenFile);
    EXPECT_EQ(dialogs.shown()[0].title, "Pick file to import from");
    // The decay import looks for *.vsd, while the decay export offers *.vdx.
    EXPECT_EQ(dialogs.shown()[0].text, QDir(objOptions->PkgDir()).filePath("*.vsd"));
}

// On a new installation the container folder is not there yet: the export and decay import
// dialogs start in it, made first.
TEST_F(InventoryActionsTest, ExportAndDecayImportDialogsStartInTheContainerFolderMadeWhenMissing)
{
    InstalledExchange exchange(log);
    host.selected = {container("C-1")};
    const struct {
        const char* what;
        ExchangeKind kind;
        std::function<void()> run;
    } cases[] = {
        {"standard export", ExchangeKind::Standard, [this] { ExportPackages(host, "SELECTED"); }},
        {"decay export", ExchangeKind::Decay, [this] { ExportPackages(host, "SELECTED"); }},
        {"decay import", ExchangeKind::Decay, [this] { ImportPackages(host); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed on every pass, because the action of the pass before has made the folder again.
        QDir(objOptions->PkgDir()).removeRecursively();
        exchange.kind = c.kind;
        dialogs.clear();
        c.run();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        // A message as the first dialog would mean that the action stopped before it reached its
        // file dialog.
        EXPECT_NE(dialogs.shown().at(0).kind, ScriptedUi::Kind::Message);
        EXPECT_TRUE(QFileInfo(objOptions->PkgDir()).isDir());
    }
}

} // namespace
