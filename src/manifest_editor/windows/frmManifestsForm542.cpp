// The Form 542 tab: adding, opening, deleting lines and filling them from the manifest's
// stored containers. All in memory until Save.
#include "core/RecordKeys.h"
#include "manifest_editor/windows/frmManifests.h"

#include "controls/windows/ListView.h"
#include "core/ErrorReporting.h"
#include "manifest_editor/Form542AutoFill.h"
#include "manifest_editor/windows/frmManifestsControls.h"
#include "manifests/windows/ConfirmDeletion.h"
#include "manifests/windows/dlgPick542AutoFillMethod.h"
#include "manifests/windows/frmGenerators542.h"
#include "platform/ui/UserInterface.h"

#include <QPushButton>

// The double-click shares Edit's path, so it opens an editor for every highlighted line.
void frmManifests::connect542Commands()
{
    Controls& c = *m_controls;
    // Edit and Delete act on every highlighted line.
    c.lvw542Gens->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(c.cmdAdd542, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { Open542Generator(true); }); });
    connect(c.cmdEdit542, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { Open542Generator(false); }); });
    connect(c.lvw542Gens, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunReportingErrors([this] { Open542Generator(false); }); });
    connect(c.cmdDelete542, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdDelete542_Click(); }); });
    connect(c.cmdAutoFill, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdAutoFill_Click(); }); });
}

QList<Value> frmManifests::GetListed542GeneratorKeys() const
{
    return listedKeys(m_controls->lvw542Gens, false);
}

// Adding creates the line in the manifest first and then opens an editor on its key. Editing opens
// one window per highlighted line, unlike the DOT tab, which opens a single editor for them all.
void frmManifests::Open542Generator(bool adding)
{
    ListView* list = m_controls->lvw542Gens;
    if (adding) {
        // Key 0 with the create flag gives a new line. The editor receives only the line's key, so
        // the line has to exist in the manifest before the window is set up.
        const auto line = m_manifest.Gen542().Item(0, true);
        line->setManifestKey(m_manifest.ManifestKey());
        auto* editor = new frmGenerators542(*this);
        editor->setF542GenKey(RecordKey(line->F542GenKey()));
        editor->show();
        return;
    }
    if (list->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("There are no generators to edit.  Press \"Add\" to add one."));
        return;
    }
    const QList<Value> keys = listedKeys(list, true);
    if (keys.isEmpty()) {
        MsgBox(QStringLiteral("You must highlight at least one generator to edit"));
        return;
    }
    // Finds the editors that are direct children of this window, once, before the loop opens more.
    const QList<frmGenerators542*> open = findChildren<frmGenerators542*>(QString(), Qt::FindDirectChildrenOnly);
    for (const Value& key : keys) {
        const qint32 lineKey = RecordKey(key);
        const auto shown = std::find_if(open.cbegin(), open.cend(),
                                        [lineKey](frmGenerators542* editor) { return editor->F542GenKey() == lineKey; });
        if (shown != open.cend()) {
            (*shown)->raise();
            (*shown)->activateWindow();
            continue;
        }
        auto* editor = new frmGenerators542(*this);
        editor->setF542GenKey(lineKey);
        // Each editor gets the keys of all listed lines, not just the highlighted ones.
        editor->setGen542List(GetListed542GeneratorKeys());
        editor->show();
    }
}

// Removes the lines, then closes the editors open on them, then redraws.
void frmManifests::cmdDelete542_Click()
{
    const QList<Value> keys = listedKeys(m_controls->lvw542Gens, true);
    if (!ConfirmDeletion(keys.size(), QStringLiteral("generator"), QStringLiteral("generators")))
        return;
    // Kept as converted keys so they compare directly with the editors' F542GenKey after the lines
    // themselves are gone.
    QList<qint32> deleted;
    for (const Value& key : keys) {
        deleted << RecordKey(key);
        m_manifest.Gen542().Remove(deleted.last());
    }
    // An editor left open on a deleted line would edit a line the manifest no longer holds.
    for (frmGenerators542* editor : findChildren<frmGenerators542*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (deleted.contains(editor->F542GenKey()))
            editor->close();
    }
    RefreshScreen();
}

void frmManifests::cmdAutoFill_Click()
{
    // Only the exact text "Generator" selects grouping by generator; anything else the dialog
    // returns falls to waste description.
    dlgPick542AutoFillMethod method(this);
    method.exec();
    // A closed window groups by waste description.
    const auto grouping = method.Selection() == QLatin1String("Generator") ? Form542AutoFill::Grouping::Generator
                                                                           : Form542AutoFill::Grouping::WasteDescription;
    // The rows are gathered before the manifest is touched, so finding none leaves it unchanged.
    const QList<Form542AutoFill::Row> rows = Form542AutoFill::Rows(m_manifest.ManifestKey(), grouping);
    if (rows.isEmpty()) {
        MsgBox(QStringLiteral("There are no generators to add to the list"));
        return;
    }
    // Append reports how many it added, and the message shows that figure rather than the number
    // of rows. The lists are refilled first, so the new lines are already there when the message
    // appears.
    const int added = Form542AutoFill::Append(m_manifest, rows, grouping);
    FillDOTAndGeneratorLists();
    MsgBox(QString::number(added) + QStringLiteral(" generator(s) added to the list"));
}
