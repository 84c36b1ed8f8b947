/*
 * Tests the Add, Delete and Export commands of the manifest list through its buttons. Answers to
 * the message boxes are queued before a command is clicked and used up in the order of the
 * questions, so the queue must follow that order. Afterwards the tests compare the messages shown,
 * the rows left in the database, the list and, for an export, the lines in the zip file. The
 * delete and export tests share one set of three manifests, each with a container, which the
 * table-driven tests store anew for each case.
 */
#include "ManifestListFixture.h"

#include "manifest_editor/windows/frmManifestAddOptions.h"
#include "platform/value/ValueConvert.h"
#include "platform/zip/cUnzip.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinter.h"
#include "support/WindowPlacementChecks.h"
#include "support/SqliteWork.h"
#include "support/EnterAnswers.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <QRegularExpression>

using namespace ContainerTest;

namespace {

using AddDialogTest = ManifestListWindowTest;

ListView* templateList(frmManifestAddOptions& dialog)
{
    return FindControl<ListView>(&dialog, "lvwTemplates");
}

} // namespace

// The checks inside the dialog run from a callback registered before the click on cmdAdd, since
// the dialog is modal. OK with Template chosen and no template to pick leaves the dialog open
// without a message; Scratch then opens an editor in edit mode on a manifest that has no key yet.
TEST_F(AddDialogTest, WithoutTemplatesOnlyScratchMakesAManifest)
{
    frmManifestSelection* list = openList();
    whenModalShown<frmManifestAddOptions>([](frmManifestAddOptions& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Add Manifest");
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, "optScratch")->isChecked());
        EXPECT_EQ(templateList(dialog)->topLevelItemCount(), 0);
        FindControl<QRadioButton>(&dialog, "optTemplate")->click();
        click(&dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible()) << "Template with no templates does nothing";
        FindControl<QRadioButton>(&dialog, "optScratch")->click();
        click(&dialog, "cmdOK");
        EXPECT_FALSE(dialog.isVisible());
    });
    click(list, "cmdAdd");
    ASSERT_EQ(openEditors().size(), 1);
    frmManifests* editor = openEditors().first();
    EXPECT_EQ(editor->DataMode(), "EDIT");
    EXPECT_TRUE(editor->objMan().ManifestKey().isNull());
    EXPECT_TRUE(editor->objMan().GenName().isNull());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(shown(list).isEmpty()) << "the list is not refilled";
}

// The new manifest's form opens centred over the list it was added from.
TEST_F(AddDialogTest, TheNewManifestsFormOpensOverTheList)
{
    frmManifestSelection* list = openList();
    ActivateWindow(list);
    // Scratch is already chosen when the dialog opens without templates, so OK alone makes the
    // manifest.
    whenModalShown<frmManifestAddOptions>([](frmManifestAddOptions& dialog) { click(&dialog, "cmdOK"); });
    click(list, "cmdAdd");
    ASSERT_EQ(openEditors().size(), 1);
    ExpectCentredOver(openEditors().first(), list);
}

TEST_F(AddDialogTest, ATemplateMustBePickedAndGivesItsHeaderWithoutNumberDateAndShipment)
{
    // Zeta is stored before Alpha, so finding Alpha in row 0 shows that the list is sorted and not
    // in the order of storing.
    insert("tblManifestTemplates", {"TemplateName", "GenName"}, {"Zeta", "Other Shipper"});
    const Value chosen = insert("tblManifestTemplates",
                                {"TemplateName", "GenName", "ManifestNumber", "ShippingDate", "ShipmentNumber", "TruckNumber"},
                                {"Alpha", "Template Shipper", "T-1", QDateTime(QDate(2020, 1, 1), QTime()), "S-1", "TR-9"});
    frmManifestSelection* list = openList();
    whenModalShown<frmManifestAddOptions>([](frmManifestAddOptions& dialog) {
        ListView* templates = templateList(dialog);
        ASSERT_EQ(templates->topLevelItemCount(), 2);
        EXPECT_EQ(templates->topLevelItem(0)->text(0), "Alpha");
        EXPECT_EQ(templates->headerItem()->text(0), "Manifest #");
        FindControl<QRadioButton>(&dialog, "optTemplate")->click();
        // Template is chosen but no row is picked, so this OK must be refused with the one message
        // checked after the dialog.
        click(&dialog, "cmdOK");
        EXPECT_TRUE(dialog.isVisible());
        // Scratch clears a pick; a click in the list chooses Template.
        templates->topLevelItem(1)->setSelected(true);
        FindControl<QRadioButton>(&dialog, "optScratch")->click();
        EXPECT_TRUE(templates->selectedItems().isEmpty());
        templates->topLevelItem(0)->setSelected(true);
        // Selecting an item from code does not send itemClicked, so the signal is emitted by hand
        // to let the dialog react as it does to a mouse click.
        emit templates->itemClicked(templates->topLevelItem(0), 0);
        EXPECT_TRUE(FindControl<QRadioButton>(&dialog, "optTemplate")->isChecked());
        click(&dialog, "cmdOK");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_FALSE(dialog.FromScratch());
    });
    click(list, "cmdAdd");
    EXPECT_EQ(dialogs.messages(), QStringList{"You need to select a template"});
    ASSERT_EQ(openEditors().size(), 1);
    // The template also held number "T-1", a shipping date and shipment "S-1". These three must
    // come out Null while the shipper and the truck number are carried over, and the Null key
    // shows that the new manifest is not tied to a stored row.
    const clsManifest& manifest = openEditors().first()->objMan();
    EXPECT_EQ(CStr(manifest.GenName()), "Template Shipper");
    EXPECT_EQ(CStr(manifest.TruckNumber()), "TR-9");
    EXPECT_TRUE(manifest.ManifestNumber().isNull());
    EXPECT_TRUE(manifest.ShippingDate().isNull());
    EXPECT_TRUE(manifest.ShipmentNumber().isNull());
    EXPECT_TRUE(manifest.ManifestKey().isNull());
    (void)chosen;
}

TEST_F(AddDialogTest, CancelAndEscapeOpenNothing)
{
    frmManifestSelection* list = openList();
    whenModalShown<frmManifestAddOptions>([](frmManifestAddOptions& dialog) { click(&dialog, "cmdCancel"); });
    click(list, "cmdAdd");
    // QDialog answers the Escape key by calling reject, so calling it here takes the same way out.
    whenModalShown<frmManifestAddOptions>([](frmManifestAddOptions& dialog) { dialog.reject(); });
    click(list, "cmdAdd");
    EXPECT_TRUE(openEditors().isEmpty());
}

namespace {

// A manifest that shipped yesterday, one that ships today and a view-only one, each with a
// container.
class ManifestDeleteTest : public ManifestListWindowTest
{
protected:
    // The generator is made once, before the first containers that need it. storeManifests removes
    // only containers and manifests, so the same generator key serves each later call.
    ManifestDeleteTest() : generator(addGenerator("G-1", "One")) { storeManifests(); }

    // Puts the three manifests and their containers in place again, for the next case.
    void storeManifests()
    {
        // Containers go first, because their rows point to the manifests.
        ExecuteSql("DELETE FROM tblWastePackages");
        ExecuteSql("DELETE FROM tblManifests");
        // The dates are taken from the current day, so that the two manifests stay on either side
        // of the limit: one dated yesterday counts as shipped, one dated today does not.
        const QDate today = QDate::currentDate();
        const Value shipped = addManifest("Shipped", {"ShippingDate"}, {today.addDays(-1).startOfDay()});
        const Value pending = addManifest("Today", {"ShippingDate"}, {today.startOfDay()});
        const Value secure = addManifest("Secure", {"ViewOnly"}, {true});
        // The container of "Today" hangs on its manifest by two keys, its own ManifestKey and a
        // DOT line, so releasing it has to clear both.
        const Value dot = insert("tblDOTDescriptions", {"ManifestKey"}, {pending});
        // The containers are kept in the order Shipped, Today, Secure. The expected container
        // states follow this order, while the expected manifest numbers are in alphabetical order.
        containers = {addContainer(generator, "P-1", {"ManifestKey"}, {shipped}),
                      addContainer(generator, "P-2", {"ManifestKey", "DOTKey"}, {pending, dot}),
                      addContainer(generator, "P-3", {"ManifestKey"}, {secure})};
    }
    // Starts a case of a table: its own manifests, answers and administrator state.
    void startCase(bool admin, const QList<MsgResult>& answers)
    {
        storeManifests();
        // Clears what the case before left behind, its messages and any answers not used, before
        // the new answers are queued.
        dialogs.clear();
        objOptions->setAdminUser(admin);
        for (MsgResult answer : answers)
            dialogs.answer(answer);
    }

    // Per container: "gone", "free" or the number of its manifest.
    QStringList containerStates() const
    {
        QStringList states;
        for (const Value& key : containers) {
            // The LEFT JOIN keeps a container that has no manifest in the result, so that a
            // released container can be told from a deleted one.
            const RowArray row = QueryRows("SELECT m.ManifestNumber, p.ManifestKey, p.DOTKey FROM tblWastePackages p "
                                           "LEFT JOIN tblManifests m ON m.ManifestKey = p.ManifestKey WHERE p.PackageKey = ?",
                                           {key});
            // No row at all means the container was deleted. It counts as free only when both its
            // manifest key and its DOT key are Null, so one that kept its DOT line is not reported
            // as free. The first index of a row array is the column, the second the row.
            states << (!row.isDimensioned()                         ? QStringLiteral("gone")
                       : row(1, 0).isNull() && row(2, 0).isNull() ? QStringLiteral("free")
                                                                  : CStr(row(0, 0)));
        }
        return states;
    }

    Value generator;
    QList<Value> containers;
};

const QString kConfirmOne = QStringLiteral("Are you sure you would like to delete this manifest?");
const QString kShippedRule = QStringLiteral("You must be logged in as admin to delete manifests which have been shipped.");
const QString kContainersOne = QStringLiteral("Would you like to delete all packages that are assigned to this manifest?");
const QString kContainersMany = QStringLiteral("Would you like to delete all packages that are assigned to these manifests?");

} // namespace

TEST_F(ManifestDeleteTest, TheShippedRuleTheQuestionsAndWhatBecomesOfTheContainers)
{
    // One shipped manifest in the selection refuses the whole deletion for a user who is not an
    // administrator, before any question. Such a user is not asked about containers, which are
    // released. An administrator is asked, but the answer does not reach the containers of
    // view-only manifests: with "Secure" and "Today" selected and the answers Yes and No, the
    // container of "Today" becomes free and that of "Secure" is gone. With "Secure" alone the
    // question is left out.
    const struct {
        const char* name;
        bool admin;
        QStringList selection;
        QList<MsgResult> answers;
        QStringList messages;
        QStringList remaining;
        QStringList containers;
    } cases[] = {
        {"nothing selected", false, {}, {}, {"There are no selected manifests to delete."},
         {"Secure", "Shipped", "Today"}, {"Shipped", "Today", "Secure"}},
        {"a shipped one among others refuses all", false, {"Today", "Shipped"}, {}, {kShippedRule},
         {"Secure", "Shipped", "Today"}, {"Shipped", "Today", "Secure"}},
        {"not confirmed", false, {"Today"}, {MsgResult::No}, {kConfirmOne},
         {"Secure", "Shipped", "Today"}, {"Shipped", "Today", "Secure"}},
        {"a user releases the containers unasked", false, {"Today"}, {MsgResult::Yes}, {kConfirmOne},
         {"Secure", "Shipped"}, {"Shipped", "free", "Secure"}},
        {"an administrator deletes the containers", true, {"Shipped", "Today"}, {MsgResult::Yes, MsgResult::Yes},
         {"Are you sure you would like to delete these 2 manifests?", kContainersMany}, {"Secure"}, {"gone", "gone", "Secure"}},
        {"an administrator keeps the containers", true, {"Shipped"}, {MsgResult::Yes, MsgResult::No},
         {kConfirmOne, kContainersOne}, {"Secure", "Today"}, {"free", "Today", "Secure"}},
        {"a view-only manifest's containers always go", true, {"Secure", "Today"}, {MsgResult::Yes, MsgResult::No},
         {"Are you sure you would like to delete these 2 manifests?", kContainersMany}, {"Shipped"}, {"Shipped", "free", "gone"}},
        {"view-only alone asks nothing about containers", true, {"Secure"}, {MsgResult::Yes}, {kConfirmOne},
         {"Shipped", "Today"}, {"Shipped", "Today", "gone"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startCase(c.admin, c.answers);
        frmManifestSelection* list = openList();
        select(list, c.selection);
        // Empties the selection outright, so the case does not depend on what the list selects
        // when it opens.
        if (c.selection.isEmpty())
            entries(list)->clearSelection();
        click(list, "cmdDelete");
        EXPECT_EQ(dialogs.messages(), c.messages);
        EXPECT_EQ(storedNumbers(), c.remaining);
        EXPECT_EQ(containerStates(), c.containers);
        EXPECT_EQ(shown(list), c.remaining) << "the list is refilled";
        // Only the cases that get as far as the question have a box titled "Confirm" first; the
        // others begin with a refusal.
        if (c.messages.size() > 0 && c.messages.first().startsWith("Are you sure"))
            EXPECT_EQ(dialogs.shown().first().title, "Confirm");
        delete list;
    }
}

// Enter at "delete this manifest?" answers No, and so it does at the question about its
// containers that follows a Yes.
TEST_F(ManifestDeleteTest, EnterAtADeleteQuestionDeletesNothing)
{
    // The question about the containers comes only to an administrator, so the second half of the
    // test needs this.
    objOptions->setAdminUser(true);
    frmManifestSelection* list = openList();
    select(list, {"Today"});
    {
        // This object gives the answers only while the block lasts; after it, the queued answers
        // are in use again. A single text in it shows that the first No ended the command before
        // the question about containers.
        EnterAnswers enter;
        click(list, "cmdDelete");
        EXPECT_EQ(enter.texts, QStringList{kConfirmOne});
    }
    EXPECT_EQ(storedNumbers(), (QStringList{"Secure", "Shipped", "Today"}));

    // One answer is queued for two questions, so the second is left to its default button. That is
    // the second button, No: the manifest is deleted, but its container is released and not
    // deleted.
    dialogs.answer(MsgResult::Yes);
    click(list, "cmdDelete");
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(1).text, kContainersOne);
    EXPECT_EQ(dialogs.shown().at(1).defaultButton, MsgDefaultButton::Second);
    EXPECT_EQ(containerStates(), (QStringList{"Shipped", "free", "Secure"}));
}

TEST_F(ManifestDeleteTest, ADeleteThatFailsHalfWayLeavesEveryRow)
{
    objOptions->setAdminUser(true);
    RunTriggersOnSharedConnection();
    // The trigger stops the deletion at "Secure", which is selected together with two manifests
    // that could be deleted. If each were deleted for good on its own, one of them could be
    // missing afterwards, so three untouched rows show that the deletion is undone as a whole.
    ExecuteSql("CREATE TRIGGER refuseSecure BEFORE DELETE ON tblManifests WHEN OLD.ManifestNumber = 'Secure' "
               "BEGIN SELECT RAISE(ABORT, 'manifest is held'); END");
    dialogs.answer(MsgResult::Yes).answer(MsgResult::Yes);
    frmManifestSelection* list = openList();
    select(list, {"Shipped", "Secure", "Today"});
    click(list, "cmdDelete");
    // Two questions come first, then the error, which must carry the trigger's own text.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_TRUE(dialogs.messages().last().contains(" - ")) << dialogs.messages().last().toStdString();
    EXPECT_TRUE(dialogs.messages().last().contains("manifest is held")) << dialogs.messages().last().toStdString();
    EXPECT_EQ(storedNumbers(), (QStringList{"Secure", "Shipped", "Today"}));
    // The containers must stay on their manifests as well, although the answer was Yes to deleting
    // them.
    EXPECT_EQ(containerStates(), (QStringList{"Shipped", "Today", "Secure"}));
    EXPECT_EQ(shown(list), (QStringList{"Secure", "Shipped", "Today"}));
}

namespace {

// The export of the list's selected manifests into a zip file in the test folder.
class ManifestExportTest : public ManifestDeleteTest
{
protected:
    QString archive() const { return database.filePath(QStringLiteral("out.zip")); }

    // The lines of the manifest file in the archive; empty when there is no archive.
    QStringList exportedLines() const
    {
        // The tests take a missing archive as the sign that nothing was written, so it gives an
        // empty list and not a failure.
        if (!QFile::exists(archive()))
            return {};
        const QString folder = database.filePath(QStringLiteral("unzipped"));
        cUnzip unzip;
        unzip.setZipFile(archive());
        unzip.setUnzipFolder(folder);
        // The archive's directory is read before its files are counted or named. Files are
        // numbered from 1, so the single manifest file is FileName(1).
        unzip.Directory();
        EXPECT_EQ(unzip.FileCount(), 1);
        unzip.Unzip();
        const QString text = QString::fromLatin1(ReadFileBytes(QDir(folder).filePath(unzip.FileName(1))));
        // The folder is removed after reading, so that a later call cannot pick up a file unzipped
        // by an earlier one.
        QDir(folder).removeRecursively();
        // Empty lines are dropped, so a line's index in the result counts only lines that hold
        // text.
        return text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    frmManifestSelection* listWithSelection(const QStringList& numbers)
    {
        frmManifestSelection* list = openList();
        select(list, numbers);
        return list;
    }
};

const QString kSecurity = QStringLiteral("Should changes be allowed to the manifest(s) when imported?");
const QString kDeleteAfter = QStringLiteral("Since you are logged in as Admin, you can delete the manifests and waste containers "
                                            "once they are finished exporting.  WOULD YOU LIKE TO DELETE THESE MANIFESTS AND "
                                            "CONTAINERS?");
// The selection the table below exports, "Secure" and "Today": two manifests, a container in
// each, the DOT line of "Today" and no Form 542 line.
const QString kFinished = QStringLiteral("Export finished successfully\n\nManifests written: 2\nContainers written: 2\n"
                                         "DOT lines written: 1\nForm 542 lines written: 0");

} // namespace

// On a new installation the manifest folder is not there yet: the export's file dialog
// starts in it, made first.
TEST_F(ManifestExportTest, TheExportDialogStartsInTheManifestFolderMadeWhenMissing)
{
    // No answers are queued, so the file dialog is cancelled and the export goes no further; the
    // folder must exist by then all the same.
    startCase(false, {});
    // The folder has to be missing at the start, or finding it afterwards would not show that the
    // command made it.
    ASSERT_FALSE(QFileInfo::exists(objOptions->ManDir()));
    click(listWithSelection({"Today"}), "cmdExport");
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().at(0).kind, ScriptedUi::Kind::SaveFile);
    EXPECT_TRUE(QFileInfo(objOptions->ManDir()).isDir());
}

TEST_F(ManifestExportTest, TheAnswersSetSecurityAndDeletion)
{
    // Yes to the security question, which asks whether changes are allowed, writes NONSECURE, and
    // No writes SECURE. Cancel there or at the deletion question writes no archive and keeps all
    // manifests. Only an administrator gets the deletion question, and Yes to it removes the
    // exported manifests together with their containers.
    const struct {
        const char* name;
        bool admin;
        QList<MsgResult> answers;
        QString securityLine;   // empty: nothing written
        QStringList messages;
        QStringList remaining;
    } cases[] = {
        {"changes allowed", false, {MsgResult::Yes}, "NONSECURE", {kSecurity, kFinished}, {"Secure", "Shipped", "Today"}},
        {"secure", false, {MsgResult::No}, "SECURE", {kSecurity, kFinished}, {"Secure", "Shipped", "Today"}},
        {"cancelled at security", false, {MsgResult::Cancel}, "", {kSecurity}, {"Secure", "Shipped", "Today"}},
        {"an administrator deletes", true, {MsgResult::No, MsgResult::Yes}, "SECURE", {kSecurity, kDeleteAfter, kFinished},
         {"Shipped"}},
        {"an administrator keeps", true, {MsgResult::Yes, MsgResult::No}, "NONSECURE", {kSecurity, kDeleteAfter, kFinished},
         {"Secure", "Shipped", "Today"}},
        {"cancelled at deletion", true, {MsgResult::Yes, MsgResult::Cancel}, "", {kSecurity, kDeleteAfter},
         {"Secure", "Shipped", "Today"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An archive left by the case before would look like the output of a cancelled one.
        QFile::remove(archive());
        startCase(c.admin, {});
        // The file and the comment are asked for before the questions, so their answers are queued
        // first; that is why startCase is given none.
        dialogs.answer(archive()).answer("the comment");
        for (MsgResult answer : c.answers)
            dialogs.answer(answer);
        frmManifestSelection* list = listWithSelection({"Secure", "Today"});
        click(list, "cmdExport");

        EXPECT_EQ(dialogs.messages(), c.messages);
        // This list also holds the file dialog and the comment box, which messages() leaves out.
        // The security question is therefore at index 2 here but comes first in the expected
        // messages.
        const QList<ScriptedUi::Shown>& asked = dialogs.shown();
        ASSERT_GE(asked.size(), 3);
        EXPECT_EQ(asked.at(0).kind, ScriptedUi::Kind::SaveFile);
        EXPECT_EQ(asked.at(0).title, "Pick file to export to");
        EXPECT_EQ(asked.at(1).title, "Manifest Export Comment");
        EXPECT_EQ(asked.at(2).title, "Manifest Security");
        EXPECT_EQ(asked.at(2).buttons, MsgButtons::YesNoCancel);
        if (c.admin)
            EXPECT_EQ(asked.at(3).title, "Delete manifests and containers after export?");

        const QStringList lines = exportedLines();
        if (c.securityLine.isEmpty()) {
            EXPECT_TRUE(lines.isEmpty());
        } else {
            // The comment and the security word stand in the second and third line, and at least
            // one record must follow them.
            ASSERT_GE(lines.size(), 4);
            EXPECT_EQ(lines.at(1), "Comment:the comment");
            EXPECT_EQ(lines.at(2), c.securityLine);
            // Each exported manifest must be named in exactly one line, which gives 2 for the two
            // numbers together.
            EXPECT_EQ(lines.filter(QStringLiteral("\"Today\"")).size() + lines.filter(QStringLiteral("\"Secure\"")).size(), 2)
                << lines.join('\n').toStdString();
        }
        EXPECT_EQ(storedNumbers(), c.remaining);
        EXPECT_EQ(shown(list), c.remaining);
        // One manifest remains only where an administrator chose to delete; there the containers
        // of "Today" and "Secure" are gone too. In the other cases no container may have changed.
        const QStringList containersLeft = c.remaining.size() == 1 ? QStringList{"Shipped", "gone", "gone"}
                                                                   : QStringList{"Shipped", "Today", "Secure"};
        EXPECT_EQ(containerStates(), containersLeft);
        delete list;
    }
}

// The counts must cover the selected manifests only. "Today" has a DOT line from the fixture and
// gets a second one here, and three of the four Form 542 lines are its own. The fourth line and
// container P-4 belong to "Shipped", which is not exported, so the message must say 2 manifests, 2
// containers, 2 DOT lines and 3 Form 542 lines.
TEST_F(ManifestExportTest, TheFinishedMessageCountsTheRecordsOfEachKindWritten)
{
    const Value today = QueryRows("SELECT ManifestKey FROM tblManifests WHERE ManifestNumber = 'Today'").at(0, 0);
    const Value shipped = QueryRows("SELECT ManifestKey FROM tblManifests WHERE ManifestNumber = 'Shipped'").at(0, 0);
    insert("tblDOTDescriptions", {"ManifestKey"}, {today});
    for (const Value& manifest : {today, today, today, shipped}) {
        const Value line = insert("tbl542Generators", {"ManifestKey", "GenKey"}, {manifest, generator});
        insert("tbl542Manifests", {"F542GenKey", "ManifestId"}, {line, "R-1"});   // a reference is no line of its own
    }
    addContainer(generator, "P-4", {"ManifestKey"}, {shipped});
    dialogs.answer(archive()).answer("").answer(MsgResult::Yes);
    click(listWithSelection({"Today", "Secure"}), "cmdExport");

    EXPECT_EQ(dialogs.messages().last(), "Export finished successfully\n\nManifests written: 2\nContainers written: 2\n"
                                         "DOT lines written: 2\nForm 542 lines written: 3");
    const QStringList lines = exportedLines();
    // DOT records start with "D" and Form 542 records with "F" in quotes, so the lines in the file
    // can be counted against the numbers in the message.
    EXPECT_EQ(lines.filter(QRegularExpression(R"(^D")")).size(), 2) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(R"(^F")")).size(), 3);
}

TEST_F(ManifestExportTest, NothingSelectedOrNoFileChosenWritesNothing)
{
    frmManifestSelection* list = openList();
    entries(list)->clearSelection();
    click(list, "cmdExport");
    EXPECT_EQ(dialogs.messages(), QStringList{"You must select manifests to export"});

    // Drops the message of the first half, so that the count of boxes below covers only the second
    // export.
    dialogs.clear();
    select(list, {"Today"});
    click(list, "cmdExport");   // the file dialog is cancelled
    // Cancelling the file dialog must end the command at once, with neither the comment box nor
    // the security question after it.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().kind, ScriptedUi::Kind::SaveFile);
    EXPECT_FALSE(QFile::exists(archive()));
}

TEST_F(ManifestExportTest, AFailingExportDeletesNothingAndClaimsNoSuccess)
{
    objOptions->setAdminUser(true);
    // The folder "missing" is not there, so the archive cannot be written. The comment box is left
    // without a text, which does not stop the export, and the two Yes answers go to security and
    // deletion.
    dialogs.answer(database.filePath(QStringLiteral("missing/out.zip"))).answer(std::nullopt);
    dialogs.answer(MsgResult::Yes).answer(MsgResult::Yes);
    frmManifestSelection* list = listWithSelection({"Today"});
    click(list, "cmdExport");
    const QStringList messages = dialogs.messages();
    // Both questions are answered before the export fails, so the third message is the error. The
    // deletion was already agreed to, yet the manifests must stay, because it may only follow an
    // export that worked.
    ASSERT_EQ(messages.size(), 3);
    EXPECT_TRUE(messages.last().contains(" - ")) << messages.last().toStdString();
    EXPECT_FALSE(messages.contains(kFinished));
    EXPECT_EQ(storedNumbers(), (QStringList{"Secure", "Shipped", "Today"}));
}

TEST_F(ManifestExportTest, AFailingDeletionAfterTheExportRollsBack)
{
    objOptions->setAdminUser(true);
    RunTriggersOnSharedConnection();
    // Writing the archive does not touch this trigger; only the deletion that follows is refused,
    // at "Secure".
    ExecuteSql("CREATE TRIGGER refuseSecureExport BEFORE DELETE ON tblManifests WHEN OLD.ManifestNumber = 'Secure' "
               "BEGIN SELECT RAISE(ABORT, 'manifest is held'); END");
    dialogs.answer(archive()).answer(std::nullopt).answer(MsgResult::Yes).answer(MsgResult::Yes);
    frmManifestSelection* list = listWithSelection({"Today", "Secure"});
    click(list, "cmdExport");
    // The message about the failed deletion takes the place of the finished message.
    EXPECT_EQ(dialogs.messages(), (QStringList{kSecurity, kDeleteAfter,
                                               "An error occurred. The manifests and waste containers could not be deleted"}));
    // The archive stays although the deletion failed: only the changes to the database are undone,
    // so "Today" and its container are back in place as well.
    EXPECT_FALSE(exportedLines().isEmpty());
    EXPECT_EQ(storedNumbers(), (QStringList{"Secure", "Shipped", "Today"}));
    EXPECT_EQ(containerStates(), (QStringList{"Shipped", "Today", "Secure"}));
}
