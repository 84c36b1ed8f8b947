// The containers tab: adding free containers to the manifest and removing them (in memory
// until Save), opening them in the container editor, and moving them to another manifest
// (written at once).
#include "core/RecordKeys.h"
#include "manifest_editor/windows/frmManifests.h"

#include "container_editor/windows/frmSelectMultiplePackages.h"
#include "container_editor/windows/frmWastePackage.h"
#include "containers/cPackageTransfer.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/ErrorReporting.h"
#include "core/PackageFilter.h"
#include "manifest_editor/ShippingDateRule.h"
#include "manifest_editor/windows/dlgManifestPicklist.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The containers "Add to list" offers: free or on this manifest (one removed and not yet
// saved comes back), not listed, not decayed, not bulked and not view-only.
PackageFilter addablePackages(const Value& manifestKey, const QList<Value>& listedKeys)
{
    PackageFilter filter;
    // A manifest without a key has no containers stored under it, so only free ones qualify. With
    // a key, a container whose ManifestKey is null or equals that key passes.
    if (manifestKey.isMissing())
        filter.add(FilterPiece::IsNull(QStringLiteral("ManifestKey")));
    else
        filter.add(FilterPiece::Either(FilterPiece::IsNull(QStringLiteral("ManifestKey")),
                                       FilterPiece::Equals(QStringLiteral("ManifestKey"), manifestKey)));
    // With nothing listed there is nothing to exclude, so the piece is left out.
    if (!listedKeys.isEmpty())
        filter.add(FilterPiece::NotAmong(QStringLiteral("PackageKey"), listedKeys));
    filter.add(FilterPiece::IsNull(QStringLiteral("DecayedPackage")));
    filter.add(FilterPiece::IsNull(QStringLiteral("BulkedIntoPackageKey")));
    filter.add(FilterPiece::IsFalse(QStringLiteral("ViewOnly")));
    return filter;
}

} // namespace

// Dereferences the controls that buildWindow creates, so the window must be built before this
// runs.
void frmManifests::connectPackageCommands()
{
    Controls& c = *m_controls;
    connect(c.cmdAddPkg, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdAddPkg_Click(); }); });
    connect(c.cmdRemovePkg, &QPushButton::clicked, this, [this] { cmdRemovePkg_Click(); });
    connect(c.cmdEditPkgs, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { EditSelectedPackage(); }); });
    connect(c.lstPackages, &ctlPackageList::DblClick, this,
            [this] { RunReportingErrors([this] { EditSelectedPackage(); }); });
    connect(c.cmdTransfer, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdTransfer_Click(); }); });
}

// Returns the tags of the list's rows in list order, all of them or just the highlighted ones. The
// result is a separate list, so callers can change the manifest while they walk it.
QList<Value> frmManifests::GetListedPackageKeys(bool highlightedOnly) const
{
    QList<Value> keys;
    for (const ListViewItem* line : m_controls->lstPackages->ListItems()) {
        if (!highlightedOnly || line->isSelected())
            keys << line->Tag();
    }
    return keys;
}

// Redraws the list and the count on the 540 Page 1 tab together. Call it after a change to
// m_manifest.Packages(), or the two fall behind the manifest.
void frmManifests::showPackages()
{
    m_controls->lstPackages->LoadList();
    m_controls->lblNumPkgs->setText(QString::number(m_manifest.Packages().Count()));
}

void frmManifests::cmdAddPkg_Click()
{
    frmSelectMultiplePackages picker(this);
    picker.setWhereClause(addablePackages(m_manifest.ManifestKey(), GetListedPackageKeys()));
    picker.exec();
    if (picker.blnSelectPushed) {
        for (const ListViewItem* line : picker.lstPackages()->ListItems()) {
            if (!line->isSelected())
                continue;
            // The row's tag is the container's key. Columns 0 and 1 of the picker supply the two
            // numbers, so a new column order there must be followed here.
            const auto package = m_manifest.Packages().Item(RecordKey(line->Tag()), true);
            package->setPackageKey(line->Tag());
            package->setGenNumber(line->text(0));
            package->setPackageNumber(line->text(1));
        }
    }
    showPackages();
}

void frmManifests::cmdRemovePkg_Click()
{
    // The loop runs over a copy of the highlighted keys, so removing entries does not disturb it.
    for (const Value& key : GetListedPackageKeys(true))
        m_manifest.Packages().Remove(RecordKey(key));
    showPackages();
}

void frmManifests::EditSelectedPackage()
{
    ctlPackageList* list = m_controls->lstPackages;
    const QList<ListViewItem*> lines = list->ListItems();
    if (lines.isEmpty())
        return;
    // Opens one container even when several rows are highlighted. With no selected item, the first
    // row is taken.
    const ListViewItem* current = list->SelectedItem() ? list->SelectedItem() : lines.first();
    // Independent of the manifest editor: it stays open when the editor closes.
    const qint32 packageKey = RecordKey(current->Tag());
    auto* editor = new frmWastePackage;
    editor->LoadPackage(packageKey);
    editor->frmManScrn = this;
    // The editor gets the keys of the whole list, not just the highlighted rows.
    editor->setPackageList(std::make_shared<QList<Value>>(GetListedPackageKeys()));
    editor->show();
}

// Checks the date and the selection, asks for the target manifest, runs the transfer, then reloads
// this manifest so that the window shows what is now stored.
void frmManifests::cmdTransfer_Click()
{
    if (ShippingDateHasPassed(m_manifest.ShippingDate())) {
        MsgBox(QStringLiteral("Shipping date has passed.  You cannot transfer containers from shipped manifests."));
        return;
    }
    const QList<Value> keys = GetListedPackageKeys(true);
    if (keys.isEmpty()) {
        MsgBox(QStringLiteral("You haven't selected any packages to move."));
        return;
    }
    dlgManifestPicklist picker(this);
    picker.CurrentManifestNumber = m_controls->txtManifestNumber->text();
    picker.exec();
    if (picker.Cancelled())
        return;

    // Read before the transfer, because both the transfer and the reload need the key of the
    // manifest now open.
    const qint32 manifestKey = RecordKey(m_manifest.ManifestKey());
    // A return inside this lambda ends only the lambda. After Cancel or an error message, the
    // manifest is still reloaded below.
    RunReportingErrors([&] {
        QList<qint32> packageKeys;
        for (const Value& key : keys)
            packageKeys << RecordKey(key);
        cPackageTransfer transfer;
        transfer.setListOfContainers(packageKeys);
        // Stays true when no question is asked. Yes keeps it true, No makes it false, and Cancel
        // leaves before anything is transferred.
        bool copyDOTs = true;
        if (transfer.IsMultipleContainerDOTs()) {
            const MsgResult answer = MsgBox(
                QStringLiteral("You have selected at least 1 container that is associated with a DOT description that "
                               "has multiple containers.  Would you like to transfer the entire DOT description with "
                               "ALL associated containers?"),
                MsgButtons::YesNoCancel, MsgIcon::None, QStringLiteral("DOT Description Warning"));
            if (answer == MsgResult::Cancel)
                return;
            copyDOTs = answer == MsgResult::Yes;
        }
        transfer.setCurrentManifestKey(manifestKey);
        // The chosen entry's key: numbers may repeat, so the number could name another manifest.
        if (transfer.errorMessage().isEmpty())
            transfer.setNewManifestKey(RecordKey(picker.ManifestKey()));
        // Catches a message left by either setter, so ExecuteTransfer is reached only when both
        // manifest keys were accepted.
        if (!transfer.errorMessage().isEmpty()) {
            MsgBox(QStringLiteral("An error occurred: ") + transfer.errorMessage());
            return;
        }
        transfer.ExecuteTransfer(copyDOTs);
    });

    try {
        reloadManifest(manifestKey);
    } catch (const VsError& error) {
        // If the reload fails, the list is not bound again and the screen is not refreshed.
        ReportError(error);
        return;
    }
    // The list holds on to the address of the manifest's items, so it is handed over again after
    // the reload and before the refresh.
    m_controls->lstPackages->setManifestPackages(&m_manifest.Packages().items());
    RefreshScreen();
}
