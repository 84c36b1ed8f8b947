// The container editor's list buttons: waste descriptions and nuclides are deleted from the
// container in memory, nuclides are added and opened in their own modeless editors.
#include "container_editor/windows/frmWastePackage.h"

#include "container_editor/ContainerNuclide.h"
#include "container_editor/windows/EditorLists.h"
#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmWastePackageInputs.h"
#include "controls/windows/ListView.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"

#include <QHash>
#include <QList>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

// A row's tag names a container nuclide by its key, or a waste-description nuclide as
// "WasteDescKey,WasteDescNuclideKey".
struct ChildRowTag
{
    qint32 wasteDescKey = 0;
    qint32 key = 0;
    // Tells the two forms apart, because a wasteDescKey of 0 alone could also come from a tag
    // whose first part is not a number.
    bool ofWasteDescription = false;
};

// A tag of "7" gives {0, 7, false} and "12,5" gives {12, 5, true}. Text that is not a number
// becomes 0 through toInt, which the lookups below treat as no key. Waste-description rows carry a
// single key, so for them the result is in key, not in wasteDescKey.
ChildRowTag parseChildRowTag(const Value& tag)
{
    const QString text = CellText(tag);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {0, text.toInt(), false};
    return {text.left(comma).toInt(), text.mid(comma + 1).toInt(), true};
}

// The collections make a new item for key 0, which no listed row stands for: a row whose
// tag holds no key finds nothing.
clsWasteDescriptions::Pointer wasteDescriptionOfTag(clsWastePackage& container, const ChildRowTag& tag)
{
    return tag.wasteDescKey == 0 ? nullptr : container.WasteDescriptions().Item(tag.wasteDescKey);
}

// Looks in the container's own nuclides or in those of the tagged waste description, and wraps
// either kind in a ContainerNuclide so that callers can put both in one list. The result is empty
// when the key is 0 or when the waste description or nuclide is not found.
std::optional<ContainerNuclide> nuclideOfRow(clsWastePackage& container, const ChildRowTag& tag)
{
    if (tag.key == 0)
        return std::nullopt;
    if (!tag.ofWasteDescription) {
        if (auto nuclide = container.Nuclides().Item(tag.key))
            return ContainerNuclide(nuclide);
    } else if (auto wasteDescription = wasteDescriptionOfTag(container, tag)) {
        if (auto nuclide = wasteDescription->Nuclides().Item(tag.key))
            return ContainerNuclide(nuclide);
    }
    return std::nullopt;
}

void bringToFront(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void frmWastePackage::connectChildLists()
{
    Inputs& in = *m_inputs;
    // Several rows may be opened or deleted at once.
    in.lvwWasteDescs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    in.lvwPkgNuclides->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The buttons are found by object name, so each name below must match the one given to the
    // button when the window is built; otherwise the click stays unconnected.
    const auto onClick = [this](const char* name, void (frmWastePackage::*handler)()) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this, handler);
    };
    onClick("cmdDeleteWd", &frmWastePackage::deleteWasteDescriptions);
    onClick("cmdAddNuc", &frmWastePackage::addNuclide);
    onClick("cmdEditNuc", &frmWastePackage::openNuclides);
    onClick("cmdDeleteNuc", &frmWastePackage::deleteNuclides);
    // The clicked item and column are dropped: openNuclides works from the selection, so a double
    // click acts just like the Edit button.
    connect(in.lvwPkgNuclides, &QTreeWidget::itemDoubleClicked, this, &frmWastePackage::openNuclides);
}

void frmWastePackage::deleteWasteDescriptions()
{
    const QList<ListViewItem*> rows =
        RowsToDelete(m_inputs->lvwWasteDescs, QStringLiteral("There are no selected waste descriptions to delete."),
                     QStringLiteral("waste description"), QStringLiteral("waste descriptions"));
    if (rows.isEmpty())
        return;
    for (const ListViewItem* row : rows)
        m_package.WasteDescriptions().Remove(parseChildRowTag(row->Tag()).key);
    // Refreshed once, after the loop, because the loop still reads tags from the list's row items.
    RefreshScreen();
}

void frmWastePackage::addNuclide()
{
    // Key 0 asks the collection for a new item, which is then tied to this container by its key.
    const auto nuclide = m_package.Nuclides().Item(0);
    nuclide->setPackageKey(m_package.PackageKey());
    auto* editor = new frmNuclides;
    editor->frmWp = this;
    editor->setNuclideList({nuclide});
    editor->lngStartNuclide = 1;
    editor->show();
}

void frmWastePackage::openNuclides()
{
    const ListView* list = m_inputs->lvwPkgNuclides;
    if (list->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("There are no nuclides to edit.  Press \"Add\" to add one."));
        return;
    }
    const QList<ListViewItem*> selected = SelectedRows(list);
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("You must highlight at least one nuclide to edit"));
        return;
    }

    // Every row's nuclide in list order, for the editors' Prev and Next; a row whose nuclide
    // is gone is left out rather than made again as an empty nuclide.
    QList<ContainerNuclide> nuclides;
    // Positions count from 1, so that value() returning 0 can mean a row without a nuclide. With
    // three rows of which the second has lost its nuclide, the first maps to 1 and the third to 2,
    // matching the shortened list rather than the row numbers.
    QHash<const QTreeWidgetItem*, int> positions;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const auto* row = static_cast<const ListViewItem*>(list->topLevelItem(i));
        if (const auto nuclide = nuclideOfRow(m_package, parseChildRowTag(row->Tag()))) {
            nuclides.append(*nuclide);
            positions.insert(row, int(nuclides.size()));
        }
    }

    QList<frmNuclides*> openEditors;
    for (QWidget* child : ChildWindows()) {
        if (auto* editor = qobject_cast<frmNuclides*>(child))
            openEditors.append(editor);
    }
    for (const ListViewItem* row : selected) {
        const int position = positions.value(row);
        if (position == 0)
            continue;
        // Compared by address, not by content, so two nuclides with equal values still count as
        // different. A nuclide already shown in an editor gets that window brought forward instead
        // of a second editor on the same record.
        const NuclideRecord* shown = &RecordOf(nuclides.at(position - 1));
        const auto open = std::find_if(openEditors.cbegin(), openEditors.cend(),
                                       [shown](const frmNuclides* editor) { return editor->objNuc() == shown; });
        if (open != openEditors.cend()) {
            bringToFront(*open);
            continue;
        }
        auto* editor = new frmNuclides;
        editor->frmWp = this;
        // Each editor gets the whole list, not just the selected rows, and starts at its own row's
        // position.
        editor->setNuclideList(nuclides);
        editor->lngStartNuclide = position;
        editor->show();
    }
}

void frmWastePackage::deleteNuclides()
{
    const QList<ListViewItem*> rows = RowsToDelete(m_inputs->lvwPkgNuclides,
                                                   QStringLiteral("There are no selected nuclides to delete."),
                                                   QStringLiteral("nuclide"), QStringLiteral("nuclides"));
    if (rows.isEmpty())
        return;
    for (const ListViewItem* row : rows) {
        const ChildRowTag tag = parseChildRowTag(row->Tag());
        // A container nuclide and a waste-description nuclide may have the same key, so the tag's
        // form decides which collection loses the item. If the waste description is no longer
        // there, the row is passed over.
        if (!tag.ofWasteDescription)
            m_package.Nuclides().Remove(tag.key);
        else if (auto wasteDescription = wasteDescriptionOfTag(m_package, tag))
            wasteDescription->Nuclides().Remove(tag.key);
    }
    RefreshScreen();
}
