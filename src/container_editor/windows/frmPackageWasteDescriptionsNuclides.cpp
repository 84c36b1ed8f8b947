// The waste-description editor's nuclide list: shown in the display unit, sorted by name or
// by the column the user chose, and opened in nuclide editors that page in the order shown.
#include "container_editor/windows/frmPackageWasteDescriptions.h"

#include "container_editor/ContainerDisplay.h"
#include "container_editor/WasteDescriptionDisplay.h"
#include "container_editor/windows/EditorLists.h"
#include "container_editor/windows/frmNuclides.h"
#include "container_editor/windows/frmPackageWasteDescriptionsControls.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"

#include <QEvent>
#include <QPushButton>

namespace {

constexpr int kActivityColumn = 1;
constexpr int kActivitySortColumn = 2;

qint32 nuclideKeyValue(const Value& key)
{
    return IsNumeric(key) ? RecordKey(key) : 0;
}

} // namespace

void frmPackageWasteDescriptions::connectNuclideCommands()
{
    Controls& c = *m_controls;
    connect(c.cmdAddNuc, &QPushButton::clicked, this, [this] { OpenWasteDescNuclideEditors(true); });
    connect(c.cmdEditNuc, &QPushButton::clicked, this, [this] { OpenWasteDescNuclideEditors(false); });
    connect(c.lvwWdNuclides, &QTreeWidget::itemDoubleClicked, this, [this] { OpenWasteDescNuclideEditors(false); });
    connect(c.cmdDeleteNuc, &QPushButton::clicked, this, &frmPackageWasteDescriptions::deleteNuclides);
    connect(c.lvwWdNuclides, &ListView::ColumnClick, this, &frmPackageWasteDescriptions::sortByColumn);
    c.lvwWdNuclides->installEventFilter(this);
}

void frmPackageWasteDescriptions::FillWasteDescNuclideList()
{
    ListView* list = m_controls->lvwWdNuclides;
    const QString unit = DisplayUnits(frmWp->objWP().UnitOfMeasureType()).activity;
    list->clear();
    list->setColumnCount(3);
    list->setHeaderLabels({QStringLiteral("Nuclide"), QStringLiteral("Activity (%1)").arg(unit),
                           QStringLiteral("ActivitySort")});
    for (const clsWasteDescriptionNuclide& nuclide : m_wasteDescription->Nuclides()) {
        const QString activity = WasteNuclideActivityText(nuclide.ActivityCi(), unit);
        auto* row = new ListViewItem({CellText(nuclide.NuclideName()), activity, ActivitySortKey(activity)});
        row->setTag(nuclide.WasteDescNuclideKey());
        list->addTopLevelItem(row);
    }
    sizeNuclideColumns();
    list->setColumnHidden(kActivitySortColumn, true);
    // A sort the user chose stays; until then the list is in name order.
    if (list->Sorted())
        list->applySort();
    else
        list->setSort(0, Qt::AscendingOrder);
}

// Name and activity share the list's width less the scroll bar's allowance.
void frmPackageWasteDescriptions::sizeNuclideColumns()
{
    ListView* list = m_controls->lvwWdNuclides;
    const int usable = list->width() - Twips::toPixelsX(310, list);
    list->setColumnWidth(0, int(usable * 0.4));
    list->setColumnWidth(kActivityColumn, int(usable * 0.6));
}

// The list gets its width only when its frame is first shown.
bool frmPackageWasteDescriptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls->lvwWdNuclides && event->type() == QEvent::Resize)
        sizeNuclideColumns();
    return WasteDescriptionEditor::eventFilter(watched, event);
}

// The activity header sorts by the hidden key, which orders the values as numbers.
void frmPackageWasteDescriptions::sortByColumn(int column)
{
    SortListViewColumn(m_controls->lvwWdNuclides, column == kActivityColumn ? kActivitySortColumn : column, false);
}

QList<Value> frmPackageWasteDescriptions::selectedNuclideKeys() const
{
    QList<Value> keys;
    for (const ListViewItem* row : SelectedRows(m_controls->lvwWdNuclides))
        keys.append(row->Tag());
    return keys;
}

QList<ContainerNuclide> frmPackageWasteDescriptions::GetWasteDescNuclideObjects() const
{
    const ListView* list = m_controls->lvwWdNuclides;
    QList<ContainerNuclide> nuclides;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const Value& key = static_cast<ListViewItem*>(list->topLevelItem(i))->Tag();
        if (auto nuclide = m_wasteDescription->Nuclides().Item(nuclideKeyValue(key)))
            nuclides.append(nuclide);
    }
    return nuclides;
}

void frmPackageWasteDescriptions::OpenWasteDescNuclideEditors(bool adding)
{
    if (!m_wasteDescription || !frmWp)
        return;
    if (adding) {
        auto nuclide = m_wasteDescription->Nuclides().Item(0);
        nuclide->setWasteDescKey(m_wasteDescription->WasteDescKey());
        openNuclideEditor({nuclide}, 1);
        return;
    }
    if (m_controls->lvwWdNuclides->topLevelItemCount() == 0) {
        MsgBox(QStringLiteral("There are no nuclides to edit.  Press \"Add\" to add one."));
        return;
    }
    const QList<Value> selected = selectedNuclideKeys();
    if (selected.isEmpty()) {
        MsgBox(QStringLiteral("You must highlight at least one nuclide to edit"));
        return;
    }
    const QList<ContainerNuclide> shown = GetWasteDescNuclideObjects();
    for (const Value& key : selected) {
        for (int i = 0; i < shown.size(); ++i) {
            if (CDbl(RecordOf(shown.at(i)).key()) == CDbl(key))
                openNuclideEditor(shown, i + 1);
        }
    }
}

void frmPackageWasteDescriptions::openNuclideEditor(QList<ContainerNuclide> nuclides, int start)
{
    auto* editor = new frmNuclides;
    editor->frmWp = frmWp;
    editor->frmWD = this;
    editor->setNuclideList(std::move(nuclides));
    editor->lngStartNuclide = start;
    editor->show();
}

void frmPackageWasteDescriptions::deleteNuclides()
{
    if (!m_wasteDescription || !frmWp)
        return;
    const QList<ListViewItem*> rows =
        RowsToDelete(m_controls->lvwWdNuclides, QStringLiteral("There are no selected nuclides to delete."),
                     QStringLiteral("nuclide"), QStringLiteral("nuclides"));
    if (rows.isEmpty())
        return;
    for (const ListViewItem* row : rows)
        m_wasteDescription->Nuclides().Remove(nuclideKeyValue(row->Tag()));
    RefreshScreen();
    frmWp->RefreshScreen();
}
