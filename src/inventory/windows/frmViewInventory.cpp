/*
 * Shows the inventory as groups that open and close, and opens containers in editors. The list is
 * flat: group rows and container rows are all top-level items, a group's containers being the run
 * of rows below it up to the next group. A picture text of PLUS or MINUS marks a row as a group
 * and tells whether it is open; a row's tag holds the group's or the container's key. Groups are
 * read for the view mode and search text, containers only when their group opens. Every window
 * registers itself in a shared list, through which RefreshOpenLists reaches them all.
 */
#include "inventory/windows/frmViewInventory.h"

#include "container_editor/windows/frmAddPackage.h"
#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "core/BusyCursor.h"
#include "core/ErrorReporting.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "inventory/InventoryViews.h"
#include "inventory/windows/InventoryActionButtons.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace {

// In twips, 1440 to the inch: at 96 dots per inch, 250 twips are about 16.7 pixels and 300 are 20.
constexpr int kPictureColumnTwips = 250;
constexpr int kColumnAllowanceTwips = 300;
// The picture of a group row ("PLUS" or "MINUS") and the key of a container row.
constexpr int kPictureRole = Qt::UserRole + 1;
constexpr int kRowKeyRole = Qt::UserRole + 2;
const QString kPlus = QStringLiteral("PLUS");
const QString kMinus = QStringLiteral("MINUS");

// The windows now alive, shared by all of them: the constructor appends and the destructor
// removes. QPointer entries turn null with their window, so a stale one can be told apart.
QList<QPointer<frmViewInventory>>& openInventories()
{
    static QList<QPointer<frmViewInventory>> windows;
    return windows;
}

// A boxed plus or minus, as a tree's expander draws it.
QIcon expanderIcon(bool plus)
{
    QPixmap pixmap(11, 11);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    // With a one-pixel pen this rectangle covers pixels 0 to 10, so it fills the 11-pixel picture,
    // and 5 is the middle for both strokes.
    painter.drawRect(0, 0, 10, 10);
    painter.setPen(Qt::black);
    painter.drawLine(2, 5, 8, 5);
    if (plus)
        painter.drawLine(5, 2, 5, 8);
    return QIcon(pixmap);
}

// The two icons are drawn at the first call and then shared by all rows. Any text other than PLUS
// gives the minus.
const QIcon& pictureIcon(const QString& picture)
{
    static const QIcon plus = expanderIcon(true);
    static const QIcon minus = expanderIcon(false);
    return picture == kPlus ? plus : minus;
}

// Sets the text and the icon together; the text is the state the code reads, the icon only shows
// it.
void setPicture(QTreeWidgetItem* row, const QString& picture)
{
    row->setData(0, kPictureRole, picture);
    row->setIcon(0, pictureIcon(picture));
}

QString pictureOf(const QTreeWidgetItem* row)
{
    return row->data(0, kPictureRole).toString();
}

// The cast holds because LoadGroupList and LoadGroupPackages create every row as a ListViewItem; a
// plain QTreeWidgetItem must not be added to this list.
const Value& tagOf(const QTreeWidgetItem* row)
{
    return static_cast<const ListViewItem*>(row)->Tag();
}

// Many row changes drawn once, under the hourglass.
class SuspendedDrawing
{
public:
    // Not to be nested on one list: the inner object's end would switch drawing on again while the
    // outer one still needs it off.
    explicit SuspendedDrawing(QWidget* list) : m_list(list) { m_list->setUpdatesEnabled(false); }
    ~SuspendedDrawing() { m_list->setUpdatesEnabled(true); }
    SuspendedDrawing(const SuspendedDrawing&) = delete;
    SuspendedDrawing& operator=(const SuspendedDrawing&) = delete;

private:
    BusyCursor m_busy;
    QWidget* m_list;
};

// Runs one step of a refresh; a failed step is passed over, the refresh goes on.
void skipOnError(const std::function<void()>& step)
{
    // Passes over VsError only; an exception of another type still leaves the refresh.
    try {
        step();
    } catch (const VsError&) {
    }
}

QPushButton* commandButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Builds the window with the generator-number view but reads no inventory; that waits for the
// first show.
frmViewInventory::frmViewInventory(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmViewInventory"));
    m_viewMode = InventoryViewCode::kGeneratorNumber;
    setWindowTitle(QStringLiteral("Waste Container Inventory"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    buildWindow();
    // Registered last, so a refresh of the open windows finds only windows whose controls exist.
    openInventories().append(this);
}

frmViewInventory::~frmViewInventory()
{
    // This runs before QWidget's destructor clears the QPointers, so the window must be removed by
    // its address; the second call drops entries already null.
    openInventories().removeAll(this);
    openInventories().removeAll(nullptr);
}

// Returns a list of its own, so a window that opens or closes during a loop over it does not
// disturb the loop.
QList<frmViewInventory*> frmViewInventory::OpenWindows()
{
    QList<frmViewInventory*> windows;
    for (const QPointer<frmViewInventory>& window : openInventories())
        if (window)
            windows.append(window);
    return windows;
}

void frmViewInventory::RefreshOpenLists()
{
    for (frmViewInventory* window : OpenWindows())
        window->RefreshList();
}

void frmViewInventory::buildWindow()
{
    auto* label1 = new QLabel(QStringLiteral("Search for:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_txtSearch = new QLineEdit(this);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    QPushButton* btnSearch = commandButton(this, "btnSearch", QStringLiteral("Search"));
    m_lblViewBy = new QLabel(this);
    m_lblViewBy->setObjectName(QStringLiteral("lblViewBy"));

    m_lvwInven = new ListView(this);
    m_lvwInven->setObjectName(QStringLiteral("lvwInven"));
    m_lvwInven->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lvwInven->setHeaderHidden(true);
    m_lvwInven->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A container line is one text with its fields at fixed character positions, so the font must
    // be monospaced for the fields and the captions above to line up.
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setStyleHint(QFont::Monospace);
    listFont.setPointSizeF(8.25);
    listFont.setBold(true);
    m_lvwInven->setFont(listFont);
    m_lvwInven->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport, not the list itself, receives the mouse events and the resize that eventFilter
    // looks for.
    m_lvwInven->viewport()->installEventFilter(this);

    // The captions over the columns of the container lines, placed at their characters.
    m_columnLabels = new QWidget(this);
    for (const QString& caption : {QStringLiteral("Container ID"), QStringLiteral("Manifest #"), QStringLiteral("Last Updated")}) {
        auto* label = new QLabel(caption, m_columnLabels);
        m_columnLabelList << label;
    }
    // The captions are moved by hand and not by a layout, so the strip would have no height of its
    // own.
    m_columnLabels->setFixedHeight(m_columnLabelList.first()->sizeHint().height());

    auto* lblNote = new QLabel(QStringLiteral("* Indicates a decayed container"), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));

    QPushButton* cmdAdd = commandButton(this, "cmdAdd", QStringLiteral("Add"));
    QPushButton* cmdEdit = commandButton(this, "cmdEdit", QStringLiteral("Select"));
    QPushButton* cmdDelete = commandButton(this, "cmdDelete", QStringLiteral("Delete"));
    QPushButton* cmdExport = commandButton(this, "cmdExport", QStringLiteral("Export"));
    QPushButton* cmdExportAll = commandButton(this, "cmdExportAll", QStringLiteral("Export All"));
    QPushButton* cmdImport = commandButton(this, "cmdImport", QStringLiteral("Import"));
    QPushButton* cmdClose = commandButton(this, "cmdClose", QStringLiteral("Exit"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(label1);
    searchRow->addWidget(m_txtSearch, 1);
    searchRow->addWidget(btnSearch);

    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(searchRow);
    listColumn->addWidget(m_lblViewBy);
    listColumn->addWidget(m_columnLabels);
    listColumn->addWidget(m_lvwInven, 1);
    listColumn->addWidget(lblNote);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdAdd, cmdEdit, cmdDelete, cmdExport, cmdExportAll, cmdImport})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);

    m_mnuShortcut = buildShortcutMenu();

    resize(Twips::toPixelsX(8310, this), Twips::toPixelsY(5250, this));
    setMinimumSize(Twips::toPixelsX(5790, this), Twips::toPixelsY(3195, this));

    // Search rebuilds the groups with the new text; all groups come back closed.
    connect(btnSearch, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { LoadGroupList(); }); });
    connect(m_txtSearch, &QLineEdit::returnPressed, btnSearch, &QPushButton::click);
    connect(cmdAdd, &QPushButton::clicked, this, [] { (new frmAddPackage)->show(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdEdit_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // Delete, Export, Export All and Import have no connection in this method; this call wires
    // them, so it must follow their creation.
    ConnectInventoryActionButtons(*this);
    connect(m_lvwInven, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* row) { RunReportingErrors([&] { lvwInven_Click(row); }); });
    connect(m_lvwInven, &QTreeWidget::itemDoubleClicked, this,
            [this] { RunReportingErrors([this] { lvwInven_DblClick(); }); });
    // A scroll area reports the menu position relative to its viewport, hence the mapping from
    // there.
    connect(m_lvwInven, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_mnuShortcut->popup(m_lvwInven->viewport()->mapToGlobal(at)); });
}

// One checkable entry per view. The entry's object name is the view's menu name, which
// CheckViewMenu compares; the view's code is captured by value for setViewMode.
QMenu* frmViewInventory::buildShortcutMenu()
{
    auto* menu = new QMenu(QStringLiteral("Shortcut Menu"), this);
    menu->setObjectName(QStringLiteral("mnuShortcut"));
    for (const InventoryView& view : InventoryViews()) {
        QAction* item = menu->addAction(view.menuCaption);
        item->setObjectName(view.menuName);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, code = view.code] {
            RunReportingErrors([&] { setViewMode(code); });
        });
    }
    return menu;
}

void frmViewInventory::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before loading, so the list is loaded at the first show only, even when that load fails.
    m_loaded = true;
    CentreOnOwner(this);
    RunReportingErrors([this] { formLoad(); });
}

void frmViewInventory::formLoad()
{
    LoadGroupList();
    CheckViewMenu();
}

void frmViewInventory::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

// Only watches: the event goes on to the base class, so the list still handles it. The viewport
// can change width without the window doing so, for example when a scroll bar appears, so the
// columns are fitted here too.
bool frmViewInventory::eventFilter(QObject* watched, QEvent* event)
{
    // A click's row changes only after the button is released; its keys are read here.
    if (watched == m_lvwInven->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        m_clickModifiers = static_cast<QMouseEvent*>(event)->modifiers();
    if (watched == m_lvwInven->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void frmViewInventory::setViewMode(const QString& viewMode)
{
    // Looked up before the mode is stored: if the lookup throws, the window keeps its old view.
    InventoryViewOf(viewMode);
    m_viewMode = viewMode;
    CheckViewMenu();
    LoadGroupList();
}

// Sets every entry, because Qt toggles a checkable entry when it is chosen: choosing the current
// view again would otherwise leave it unchecked.
void frmViewInventory::CheckViewMenu()
{
    const QString current = InventoryViewOf(m_viewMode).menuName;
    for (QAction* item : m_mnuShortcut->actions())
        item->setChecked(item->objectName() == current);
}

InventorySearch frmViewInventory::searchFilter() const
{
    return BuildInventorySearchFilter(m_txtSearch->text());
}

// Replaces all rows by the closed groups of the current view and search. The container rows go
// with the old groups, so a caller that wants groups kept open must note them first, as
// RefreshList does.
void frmViewInventory::LoadGroupList()
{
    const InventoryView& view = InventoryViewOf(m_viewMode);
    // Read before the list is cleared, so a query that throws leaves the old rows in place.
    const QList<InventoryGroup> groups = InventoryGroups(m_viewMode, searchFilter());
    m_lvwInven->clear();
    m_lvwInven->setColumnCount(2);
    m_lvwInven->setHeaderLabels({QString(), view.caption});
    // Comes after the column count is set, as fitColumns does nothing for fewer than two columns.
    fitColumns();
    m_lblViewBy->setText(view.caption);
    // The list is then left empty, with the view's caption already updated.
    if (groups.isEmpty())
        return;
    QList<QTreeWidgetItem*> rows;
    rows.reserve(groups.size());
    QFont bold = m_lvwInven->font();
    bold.setBold(true);
    for (const InventoryGroup& group : groups) {
        auto* row = new ListViewItem(QStringList{QString(), group.caption});
        row->setTag(group.key);
        row->setFont(1, bold);
        setPicture(row, kPlus);
        rows.append(row);
    }
    // The rows are added in one call, and from here on the list owns them.
    m_lvwInven->addTopLevelItems(rows);
    m_lvwInven->setCurrentItem(rows.first());
}

// Inserts the containers right below their group, filtered by the search text as it stands now.
// They get no picture text, and that alone makes them container rows for IsGroupRow.
void frmViewInventory::LoadGroupPackages(QTreeWidgetItem* groupRow)
{
    const QList<InventoryLine> lines = InventoryGroupPackages(m_viewMode, tagOf(groupRow), searchFilter());
    QList<QTreeWidgetItem*> rows;
    rows.reserve(lines.size());
    for (const InventoryLine& line : lines) {
        auto* row = new ListViewItem(QStringList{QString(), line.text});
        row->setTag(line.packageKey);
        // "KEY" followed by the key's text, kept beside the tag.
        row->setData(1, kRowKeyRole, QStringLiteral("KEY") + CellText(line.packageKey));
        rows.append(row);
    }
    // With the group at index 3, the containers start at index 4, in the order they were read.
    m_lvwInven->insertTopLevelItems(m_lvwInven->indexOfTopLevelItem(groupRow) + 1, rows);
}

bool frmViewInventory::IsGroupRow(const QTreeWidgetItem* row)
{
    const QString picture = pictureOf(row);
    return picture == kPlus || picture == kMinus;
}

// Opens a closed group and closes an open one; the row passed in must be a group row.
void frmViewInventory::ToggleGroup(QTreeWidgetItem* groupRow)
{
    SuspendedDrawing suspended(m_lvwInven);
    if (pictureOf(groupRow) == kPlus)
        expand(groupRow);
    else
        collapse(groupRow);
}

void frmViewInventory::expand(QTreeWidgetItem* groupRow)
{
    // Loaded before the picture changes, so a load that throws leaves the group marked as closed.
    LoadGroupPackages(groupRow);
    setPicture(groupRow, kMinus);
}

// Removes the rows between this group and the next, or the end of the list. With the group at 2,
// its containers at 3 to 5 and the next group at 6, first is 3 and end is 6, so three rows go. An
// empty group removes none and only changes its picture.
void frmViewInventory::collapse(QTreeWidgetItem* groupRow)
{
    const int first = m_lvwInven->indexOfTopLevelItem(groupRow) + 1;
    int end = first;
    while (end < m_lvwInven->topLevelItemCount() && !IsGroupRow(m_lvwInven->topLevelItem(end)))
        ++end;
    // One removal of the whole run: row by row would move the rows below once per row.
    if (end > first)
        m_lvwInven->model()->removeRows(first, end - first);
    setPicture(groupRow, kPlus);
}

// Rebuilds the list and opens again the groups that were open. Groups are remembered by the text
// of their key, since LoadGroupList deletes the rows; a group that no longer exists is not found
// again. The selection is not kept: the first group becomes current.
void frmViewInventory::RefreshList()
{
    SuspendedDrawing suspended(m_lvwInven);
    QSet<QString> expanded;
    skipOnError([&] {
        for (int i = 0; i < m_lvwInven->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = m_lvwInven->topLevelItem(i);
            if (pictureOf(row) == kMinus)
                expanded.insert(CellText(tagOf(row)));
        }
    });
    skipOnError([this] { LoadGroupList(); });
    // Collected first and opened afterwards, because opening a group inserts rows and shifts the
    // indexes this loop runs over; the row pointers stay valid.
    QList<QTreeWidgetItem*> toExpand;
    for (int i = 0; i < m_lvwInven->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = m_lvwInven->topLevelItem(i);
        if (IsGroupRow(row) && expanded.contains(CellText(tagOf(row))))
            toExpand.append(row);
    }
    for (QTreeWidgetItem* row : toExpand)
        skipOnError([&] { expand(row); });
}

// Replaces m_packageKeys by the keys of the selected container rows, in list order. A selected
// group row adds nothing, so its containers count only when selected themselves.
void frmViewInventory::CollectSelectedPackageKeys()
{
    m_packageKeys.clear();
    for (int i = 0; i < m_lvwInven->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_lvwInven->topLevelItem(i);
        if (row->isSelected() && !IsGroupRow(row))
            m_packageKeys.append(tagOf(row));
    }
}

// Takes containers out of the list without reading the inventory again. The groups stay, even one
// left with no containers.
void frmViewInventory::RemovePackageRows(const QList<Value>& packageKeys)
{
    QSet<QString> keys;
    for (const Value& key : packageKeys)
        keys.insert(CellText(key));
    SuspendedDrawing suspended(m_lvwInven);
    // Runs from the end, so that removing a row does not shift those still to be checked.
    for (int i = m_lvwInven->topLevelItemCount() - 1; i >= 0; --i) {
        const QTreeWidgetItem* row = m_lvwInven->topLevelItem(i);
        // Group rows are excluded first, because a group's key may have the same text as a
        // container's. takeTopLevelItem gives up ownership, so the row is deleted here.
        if (!IsGroupRow(row) && keys.contains(CellText(tagOf(row))))
            delete m_lvwInven->takeTopLevelItem(i);
    }
}

// Asks the inventory and not the list, so containers in closed groups are included.
void frmViewInventory::CollectAllPackageKeys()
{
    m_packageKeys = ActivePackageKeys();
}

// Returns the containers shown in the same group, the given one included, or an empty list when it
// is not on screen. With groups at 0, 1 and 5 and the container at 3, the search stops at 3, steps
// back to group 1 and collects rows 2 to 4. A container under several open groups counts for the
// first.
QList<Value> frmViewInventory::GetGroupPackageKeys(const Value& packageKey) const
{
    QList<Value> keys;
    const QString key = CellText(packageKey);
    int at = 0;
    while (at < m_lvwInven->topLevelItemCount() &&
           (IsGroupRow(m_lvwInven->topLevelItem(at)) || CellText(tagOf(m_lvwInven->topLevelItem(at))) != key))
        ++at;
    if (at == m_lvwInven->topLevelItemCount())
        return keys;
    while (at >= 0 && !IsGroupRow(m_lvwInven->topLevelItem(at)))
        --at;
    if (at < 0)
        return keys;
    for (int i = at + 1; i < m_lvwInven->topLevelItemCount() && !IsGroupRow(m_lvwInven->topLevelItem(i)); ++i)
        keys.append(tagOf(m_lvwInven->topLevelItem(i)));
    return keys;
}

// Opens a container with the keys of its group as the editor's package list. A container already
// open in an editor is brought to the front instead, so it is not opened twice, and that editor
// keeps the list it has.
void frmViewInventory::OpenPackage(const Value& packageKey)
{
    auto keys = std::make_shared<QList<Value>>(GetGroupPackageKeys(packageKey));
    if (frmWastePackage* open = frmWastePackage::EditorOf(packageKey)) {
        open->show();
        open->raise();
        open->activateWindow();
        return;
    }
    // Converted before the new editor exists, so a failing key leaves no editor behind.
    const qint32 key = RecordKey(packageKey);
    auto* editor = new frmWastePackage;
    editor->setPackageList(std::move(keys));
    editor->LoadPackage(key);
    editor->show();
}

// Opens one editor for each selected container; with only group rows selected, the message
// appears.
void frmViewInventory::cmdEdit_Click()
{
    CollectSelectedPackageKeys();
    if (m_packageKeys.isEmpty()) {
        MsgBox(QStringLiteral("You must select a package to edit"));
        return;
    }
    // A copy, so the loop does not depend on the member, which any later collection replaces.
    const QList<Value> keys = m_packageKeys;
    for (const Value& key : keys)
        OpenPackage(key);
}

// A plain click on a group opens or closes it; on a container it only selects. The modifiers are
// those eventFilter noted from the mouse event.
void frmViewInventory::lvwInven_Click(QTreeWidgetItem* row)
{
    // With Shift or Ctrl the click only selects.
    if (m_clickModifiers & (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    if (row && IsGroupRow(row))
        ToggleGroup(row);
}

void frmViewInventory::lvwInven_DblClick()
{
    QTreeWidgetItem* row = m_lvwInven->currentItem();
    // The current row can be unselected, for instance after a Ctrl-click that deselects it; the
    // first selected row is then used, and with none selected nothing happens.
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> selected = m_lvwInven->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row)
        return;
    if (IsGroupRow(row))
        ToggleGroup(row);
    else
        OpenPackage(tagOf(row));
}

void frmViewInventory::fitColumns()
{
    // Resize events can arrive before the list has been created or given its columns.
    if (!m_lvwInven || m_lvwInven->columnCount() < 2)
        return;
    const int pictureWidth = Twips::toPixelsX(kPictureColumnTwips, m_lvwInven);
    m_lvwInven->setColumnWidth(0, pictureWidth);
    // The text column takes what is left. At 96 dots per inch, a list 400 pixels wide leaves about
    // 363 after 16.7 for the picture and 20 of allowance; max keeps a very narrow list from giving
    // a negative width.
    m_lvwInven->setColumnWidth(
        1, std::max(0, m_lvwInven->width() - (pictureWidth + Twips::toPixelsX(kColumnAllowanceTwips, m_lvwInven))));
    // The captions depend on where the text column starts, so they follow every fitting.
    placeColumnLabels();
}

// Each caption starts over the character its field starts at in a container line: the
// number at 4, the manifest number at 30, the date at 51.
void frmViewInventory::placeColumnLabels()
{
    const QFontMetrics metrics(m_lvwInven->font());
    const int textMargin = m_lvwInven->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lvwInven) + 1;
    // Measured from the left edge of the caption strip: the viewport's offset from the strip, plus
    // the start of the text column, plus the margin the item text is drawn with.
    const int textLeft = m_lvwInven->viewport()->mapTo(this, QPoint(0, 0)).x() - m_columnLabels->x() +
                         m_lvwInven->header()->sectionViewportPosition(1) + textMargin;
    // The numbers of characters before each field: character 4 has 3 before it, 30 has 29 and 51
    // has 50. The order and count must match the captions made in buildWindow.
    const int starts[] = {3, 29, 50};
    for (int i = 0; i < m_columnLabelList.size(); ++i) {
        QLabel* label = m_columnLabelList.at(i);
        label->adjustSize();
        // Measured as a run of characters: one character's width is rounded to whole pixels.
        label->move(textLeft + metrics.horizontalAdvance(QString(starts[i], QLatin1Char('M'))), 0);
    }
}

#include "moc_frmViewInventory.cpp"
