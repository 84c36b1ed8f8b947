// The DOT descriptions tab: adding one description or a group of one per container under a
// shipping name, opening the description editor, deleting and reordering. All in memory
// until Save.
#include "core/RecordKeys.h"
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/ErrorReporting.h"
#include "core/ValueText.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "manifests/DotDescriptionRtf.h"
#include "manifests/PackageSummary.h"
#include "manifests/windows/ConfirmDeletion.h"
#include "manifests/windows/dlgDOTSort.h"
#include "manifests/windows/dlgPickProperShippingName.h"
#include "manifests/windows/frmDOTDescription.h"
#include "manifests/windows/frmSelectDOTPackages.h"
#include "platform/ui/UserInterface.h"

#include <QPushButton>

// Wires the tab's buttons and the list's double-click to their handlers, each run inside
// RunReportingErrors. A double-click takes the same path as Edit, so both open by what is
// highlighted, not by the item clicked.
void frmManifests::connectDotCommands()
{
    Controls& c = *m_controls;
    // Edit and Delete act on every highlighted line.
    c.lvwDOTDesc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Turns a member function without arguments into a slot. Both lambdas copy the pointer,
    // because the slot runs long after this method and its locals are gone. OpenDOTDescription
    // takes an argument, so its connections spell the wrapper out.
    const auto run = [this](auto command) {
        return [this, command] { RunReportingErrors([this, command] { (this->*command)(); }); };
    };
    connect(c.cmdAddDot, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { OpenDOTDescription(true); }); });
    connect(c.cmdEditDot, &QPushButton::clicked, this,
            [this] { RunReportingErrors([this] { OpenDOTDescription(false); }); });
    connect(c.lvwDOTDesc, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunReportingErrors([this] { OpenDOTDescription(false); }); });
    connect(c.cmdDeleteDot, &QPushButton::clicked, this, run(&frmManifests::cmdDeleteDot_Click));
    connect(c.cmdSetDOTSortOrder, &QPushButton::clicked, this, run(&frmManifests::cmdSetDOTSortOrder_Click));
}

// Walks the list from top to bottom, so keys come back in display order whatever order the lines
// were clicked in: lines tagged 5, 8, 3 with 3 and then 5 highlighted give 5, 3. The cast is
// unchecked, so every top-level item must be a ListViewItem. The 542 tab uses it too.
QList<Value> frmManifests::listedKeys(const ListView* list, bool highlightedOnly)
{
    QList<Value> keys;
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        const auto* line = static_cast<const ListViewItem*>(list->topLevelItem(index));
        if (!highlightedOnly || line->isSelected())
            keys << line->Tag();
    }
    return keys;
}

QList<Value> frmManifests::GetListedDOTKeys() const
{
    return listedKeys(m_controls->lvwDOTDesc, false);
}

// Adding ignores the highlights and leaves the choice of records to startDOTAdd. Editing needs at
// least one highlighted line, and an empty list gets its own message first.
void frmManifests::OpenDOTDescription(bool adding)
{
    ListView* list = m_controls->lvwDOTDesc;
    if (!adding && list->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("There are no DOT descriptions to edit.  Press \"Add\" to add one."));
        return;
    }
    const QList<Value> highlighted = listedKeys(list, true);
    if (!adding && highlighted.isEmpty()) {
        MsgBox(QStringLiteral("You must highlight at least one DOT description to edit"));
        return;
    }
    // Lives on the heap because show() returns at once and the window outlasts this call. If the
    // add is abandoned the window was never shown, so it is deleted here.
    auto* editor = new frmDOTDescription(*this);
    if (adding) {
        if (!startDOTAdd(*editor)) {
            delete editor;
            return;
        }
    } else {
        editor->blnRecalc = false;
        // With several lines highlighted the editor opens on the lowest one, since the keys are in
        // list order. It is handed the keys of the whole list, not just the highlighted ones.
        editor->lngDOTKey = RecordKey(highlighted.last());
        editor->setDOTDescriptionList(GetListedDOTKeys());
    }
    // Descriptions just added show in the list (empty ones as blank lines) before the editor.
    RefreshScreen();
    editor->show();
}

// Prepares the editor for one new description or for one per chosen container. It returns false
// only when no shipping name is picked, and that happens before any record is created, so the
// caller can drop the editor with nothing to undo.
bool frmManifests::startDOTAdd(frmDOTDescription& editor)
{
    const Value manifestKey = m_manifest.ManifestKey();
    // Asks for key 0 with the create flag and ties the resulting description to this manifest. The
    // manifest key is captured by reference, so the lambda must not outlive this method.
    const auto newDescription = [this, &manifestKey] {
        const auto description = m_manifest.DOT().Item(0, true);
        description->setManifestKey(manifestKey);
        return description;
    };
    const auto addSingle = [&] {
        editor.blnRecalc = false;
        editor.lngDOTKey = RecordKey(newDescription()->DOTKey());
        return true;
    };
    if (MsgBox(QStringLiteral("Would you like to add a group of waste containers all assigned to the same proper "
                              "shipping name?"),
               MsgButtons::YesNo, MsgIcon::None, QStringLiteral("Add DOT Description")) != MsgResult::Yes)
        return addSingle();

    frmSelectDOTPackages containerPicker(*this, this);
    containerPicker.exec();
    // Leaving the container window without its Select falls back to a single description, whereas
    // leaving the name window without a name abandons the whole add.
    if (!containerPicker.blnSelectPushed)
        return addSingle();
    dlgPickProperShippingName namePicker(this);
    namePicker.InSelection = QString();
    namePicker.exec();
    if (namePicker.SelectedElement.isNull())
        return false;
    const QString shippingName = CellText(namePicker.SelectedElement);

    // Only the group path sets this to true; a single add and an edit both set it to false.
    editor.blnRecalc = true;
    QList<Value> created;
    for (const ListViewItem* line : containerPicker.lstPackages()->ListItems()) {
        if (!line->isSelected())
            continue;
        const auto description = newDescription();
        // The container is filed in the description under its own key, with the number texts taken
        // from the first two columns of the picker's line.
        const auto package = description->Packages().Item(RecordKey(line->Tag()), true);
        package->setPackageKey(line->Tag());
        package->setGenNumber(line->text(0));
        package->setPackageNumber(line->text(1));
        description->setDotDescription(shippingName);
        description->setDotDescriptionRTF(DotDescriptionRtf::pickedName(shippingName));
        // Declared inside the loop, so nothing from one container's summary can carry over into
        // the next. The key list holds just this container, which keeps each description's details
        // its own.
        PackageSummary summary;
        GetPackageSummary({line->Tag()}, line->Tag(), summary);
        description->setPhysicalForm(summary.PhysicalForm);
        description->setIdentificationNumber(summary.IdentificationNumber);
        description->setModelNumber(summary.ModelNumber);
        description->setWeightAndVolume(summary.WeightAndVolume);
        description->setChemicalForm(summary.ChemicalForm);
        created << description->DOTKey();
    }
    // With no container chosen the editor, given no key, starts a new description itself.
    if (!created.isEmpty()) {
        // The editor opens on the first description made and is given only the new ones: three
        // containers chosen make three descriptions, and the editor's list holds those three keys,
        // not the rest of the manifest's.
        editor.lngDOTKey = RecordKey(created.first());
        editor.setDOTDescriptionList(created);
    }
    return true;
}

void frmManifests::cmdDeleteDot_Click()
{
    // The keys are copied before anything is removed, so the loop below doesn't depend on the
    // list, which is redrawn only once, at the end.
    const QList<Value> keys = listedKeys(m_controls->lvwDOTDesc, true);
    if (!ConfirmDeletion(keys.size(), QStringLiteral("DOT description"), QStringLiteral("DOT descriptions")))
        return;
    for (const Value& key : keys)
        m_manifest.DOT().Remove(RecordKey(key));
    RefreshScreen();
}

void frmManifests::cmdSetDOTSortOrder_Click()
{
    // Counts the manifest's descriptions rather than the list's lines.
    if (m_manifest.DOT().Count() <= 1) {
        MsgBox(QStringLiteral("You can only reorder when there are more than 1 DOT descriptions"));
        return;
    }
    dlgDOTSort dialog(*this, this);
    dialog.exec();
}
