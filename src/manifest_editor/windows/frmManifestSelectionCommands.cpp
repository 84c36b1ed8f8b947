// The manifest list's command buttons: Add, Delete, Print, Export and Import. Each takes its
// manifests from the entries' tags: the selected entries, or the current one for Print.
#include "core/RecordKeys.h"
#include "manifest_editor/windows/frmManifestSelection.h"

#include "controls/windows/ListView.h"
#include "core/ErrorReporting.h"
#include "core/FileHelpers.h"
#include "core/ProgramDatabases.h"
#include "core/cOptions.h"
#include "core/windows/Wait.h"
#include "exchange/cExports.h"
#include "manifest_editor/ManifestDeletion.h"
#include "manifest_editor/ShippingDateRule.h"
#include "manifest_editor/windows/frmManifestAddOptions.h"
#include "manifest_editor/windows/frmManifests.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QDate>

#include <memory>

namespace {

// The cast is unchecked, so each entry in the list must be a ListViewItem with its manifest's key
// as its tag.
Value listedManifestKey(const QTreeWidgetItem* entry)
{
    return static_cast<const ListViewItem*>(entry)->Tag();
}

// Judges by the text in the hidden sort column, so by the date as of the last fill. The format
// must match what the fill writes there: "2024/03/05" parses to 5 March 2024, while an empty or
// unreadable text gives an invalid date and counts as not shipped.
bool listedManifestShipped(const QTreeWidgetItem* entry)
{
    const QDate date = QDate::fromString(entry->text(frmManifestSelection::kDateSortColumn), QStringLiteral("yyyy/MM/dd"));
    return date.isValid() && ShippingDateHasPassed(Value(date.startOfDay()));
}

// A Null flag reads as false.
bool listedManifestViewOnly(const QTreeWidgetItem* entry)
{
    // The column must be filled through the same conversion of a boolean, since only the exact
    // text CStr gives for true matches.
    return entry->text(frmManifestSelection::kViewOnlyColumn) == CStr(Value(true));
}

MsgResult askBeforeDeletingManifests(const QString& question, const QString& title = kAppTitle)
{
    return AskBeforeDeleting(question, MsgButtons::YesNo, MsgIcon::Question, title);
}

} // namespace

void frmManifestSelection::cmdAdd_Click()
{
    bool fromScratch = true;
    qint32 templateKey = 0;
    {
        // The dialog lives only in this block, so its answers are copied out before it is
        // destroyed, and it is gone when the editor opens.
        frmManifestAddOptions options(this);
        options.exec();
        if (options.CancelPushed())
            return;
        fromScratch = options.FromScratch();
        templateKey = options.FromTemplate();
    }
    // The new manifest shows in the list at its next fill.
    auto editor = std::make_unique<frmManifests>(editorParent());
    // Has to come before show(): the editor fills its controls from its manifest when first shown.
    // The template key counts only when the user did not start from scratch; nullopt gives a blank
    // manifest.
    editor->AddManifest(fromScratch ? std::nullopt : std::optional<qint32>(templateKey));
    // Up to here the unique_ptr destroys the editor if AddManifest throws. From here on the editor
    // deletes itself on closing (Qt::WA_DeleteOnClose).
    editor.release()->show();
}

void frmManifestSelection::cmdDelete_Click()
{
    const bool admin = objOptions->AdminUser();
    QList<Value> ordinary;
    QList<Value> viewOnly;
    // The shipped rule holds for every selected entry before anything is deleted.
    for (const QTreeWidgetItem* entry : selectedEntries()) {
        // One shipped manifest refuses the whole command for a non-admin: with three selected and
        // only the second shipped, the first is not deleted either.
        if (!admin && listedManifestShipped(entry)) {
            MsgBox(QStringLiteral("You must be logged in as admin to delete manifests which have been shipped."));
            return;
        }
        (listedManifestViewOnly(entry) ? viewOnly : ordinary) << listedManifestKey(entry);
    }
    const qsizetype count = ordinary.size() + viewOnly.size();
    if (count == 0) {
        MsgBox(QStringLiteral("There are no selected manifests to delete."));
        return;
    }
    const QString confirm = count == 1 ? QStringLiteral("Are you sure you would like to delete this manifest?")
                                       : QStringLiteral("Are you sure you would like to delete these %1 manifests?").arg(count);
    if (askBeforeDeletingManifests(confirm, QStringLiteral("Confirm")) != MsgResult::Yes)
        return;

    bool deleteContainers = false;
    // Only an admin is asked, and only when an ordinary manifest is selected. For everyone else
    // the answer stays false and the containers of ordinary manifests are released, not deleted.
    if (!ordinary.isEmpty() && admin) {
        deleteContainers = askBeforeDeletingManifests(count == 1 ? QStringLiteral("Would you like to delete all packages that are assigned to this manifest?")
                                               : QStringLiteral("Would you like to delete all packages that are assigned to these manifests?"))
                           == MsgResult::Yes;
    }
    // View-only manifests always take their containers with them.
    ManifestDeletion deletion;
    (deleteContainers ? deletion.withContainers : deletion.releasingContainers) = ordinary;
    // Appends, because the ordinary keys may already be in this list. With two ordinary and one
    // view-only manifest, Yes gives three keys here and none to release; No gives one here and two
    // to release.
    deletion.withContainers += viewOnly;
    try {
        DeleteManifests(deletion);
    } catch (const VsError& error) {
        ReportError(error);
    }
    // Runs after a reported failure too, so the list is filled afresh either way.
    FillManifestList();
}

void frmManifestSelection::cmdPrint_Click()
{
    const QTreeWidgetItem* current = m_list->currentItem();
    const auto& open = installedOpeners().printingWizard;
    // Without a current entry or an installed opener the command does nothing and shows no
    // message.
    if (current && open)
        open(RecordKey(listedManifestKey(current)), current->text(kNumberColumn));
}

void frmManifestSelection::cmdImport_Click()
{
    if (const auto& open = installedOpeners().importWindow)
        open(*this);
}

// Walks the rows from the top, so the result follows the list's present sorting and not the order
// of selection. The pointers belong to the list: use them before it is filled again.
QList<const QTreeWidgetItem*> frmManifestSelection::selectedEntries() const
{
    QList<const QTreeWidgetItem*> entries;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (const QTreeWidgetItem* entry = m_list->topLevelItem(row); entry->isSelected())
            entries << entry;
    }
    return entries;
}

QList<Value> frmManifestSelection::CollectSelectedManifestKeys() const
{
    QList<Value> keys;
    for (const QTreeWidgetItem* entry : selectedEntries())
        keys << listedManifestKey(entry);
    return keys;
}

void frmManifestSelection::cmdExport_Click()
{
    // Taken once, so the export and the deletion after it work on the same manifests.
    const QList<Value> keys = CollectSelectedManifestKeys();
    if (keys.isEmpty()) {
        MsgBox(QStringLiteral("You must select manifests to export"));
        return;
    }
    bool deleteAfterwards = false;
    const std::optional<ExportCounts> written = exportManifests(keys, deleteAfterwards);
    if (!written)
        return;
    // Reached only after a finished export, so no manifest is deleted before it has been written.
    // A failed deletion ends the command without the success message.
    if (deleteAfterwards && !deleteExportedManifests(keys))
        return;
    FillManifestList();
    MsgBox(QStringLiteral("Export finished successfully\n\nManifests written: %1\nContainers written: %2\n"
                          "DOT lines written: %3\nForm 542 lines written: %4")
               .arg(written->manifests)
               .arg(written->containers)
               .arg(written->dotLines)
               .arg(written->form542Lines));
}

// Puts all its questions before the export runs. It sets deleteAfterwards only for an admin, so
// the caller must pass it in as false.
std::optional<ExportCounts> frmManifestSelection::exportManifests(const QList<Value>& keys, bool& deleteAfterwards)
{
    cExports exports;
    for (const Value& key : keys)
        exports.AddManifest(qint64(CDbl(key)));

    FileDialogRequest request;
    request.title = QStringLiteral("Pick file to export to");
    request.filter = QStringLiteral("Zip Files (*.zip)|*.zip");
    request.defaultExtension = QStringLiteral("zip");
    request.initialFolder = MakeProgramFolder(objOptions->ManDir());
    const std::optional<QString> fileName = ChooseFileToWrite(request);
    if (!fileName)
        return std::nullopt;
    // Cancelling this box does not stop the export; it goes on with an empty comment.
    const QString comment = ui().inputBox(QStringLiteral("Comment:"), QStringLiteral("Manifest Export Comment")).value_or(QString());

    const MsgResult allowChanges = MsgBox(QStringLiteral("Should changes be allowed to the manifest(s) when imported?"),
                                          MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Manifest Security"));
    if (allowChanges == MsgResult::Cancel)
        return std::nullopt;
    // The question asks the opposite of the flag: No to allowing changes makes the export secure,
    // Yes leaves it open to changes.
    exports.setSecureManifest(allowChanges == MsgResult::No);

    if (objOptions->AdminUser()) {
        const MsgResult deletion = AskBeforeDeleting(
            QStringLiteral("Since you are logged in as Admin, you can delete the manifests and waste containers once they are "
                           "finished exporting.  WOULD YOU LIKE TO DELETE THESE MANIFESTS AND CONTAINERS?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Delete manifests and containers after export?"));
        // Cancel gives up the whole export, while No exports and keeps the manifests.
        if (deletion == MsgResult::Cancel)
            return std::nullopt;
        deleteAfterwards = deletion == MsgResult::Yes;
    }

    // A failed export deletes nothing and claims no success.
    try {
        exports.setComment(comment);
        exports.setFileName(*fileName);
        exports.Run();
    } catch (const VsError& error) {
        ReportError(error);
        return std::nullopt;
    }
    return exports.Written();
}

bool frmManifestSelection::deleteExportedManifests(const QList<Value>& keys)
{
    Wait wait;
    wait.setProgressBarVisible(false);
    wait.Message(QStringLiteral("Deleting data..."));
    wait.Show();
    try {
        // Filled by position: the first list stays empty and the keys go into the second, the one
        // deleted with containers. Changing the order of ManifestDeletion's members would change
        // what happens to the containers.
        DeleteManifests({{}, keys});
    } catch (const VsError& error) {
        // Takes the progress window away before a message box can appear.
        wait.Hide();
        // A deletion the user cancelled while another program held the database has said so already.
        if (error.number() != VsErrorNumber::CancelError)
            MsgBox(QStringLiteral("An error occurred. The manifests and waste containers could not be deleted"));
        return false;
    }
    return true;
}
