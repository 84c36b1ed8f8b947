/*
 * Shows packages as rows of generator number and container number, each row tagged with its
 * package key. LoadList takes the rows from a collection if one was set, otherwise from a query
 * narrowed by the manifest key, the bulked key and the filter; it then sorts them, measures their
 * texts and divides the width between the two columns. Resizing and font changes divide the width
 * again. An event filter on the list and its viewport turns Qt's key and mouse events into this
 * control's signals, and lets the host swallow or replace a key before the list sees it.
 */
#include "controls/windows/ctlPackageList.h"

#include "containers/clsWastePackage.h"
#include "controls/windows/ControlLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "platform/error/VsError.h"
#include "platform/windows/Twips.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int kGeneratorColumnWidth = 2500;   // twips
// Room left beside the two columns for the vertical scroll bar, so no horizontal one shows.
constexpr int kScrollBarAllowance = 310;      // twips
constexpr long kIndexOutOfBounds = 35600;

// addQueriedRows reads these three columns by position, so their order must stay in step with it.
// The inner join leaves out a package whose GenKey matches no generator.
const QString kListQuery = QStringLiteral(
    "SELECT tblGenerators.GenNumber, tblWastePackages.PackageNumber, tblWastePackages.PackageKey"
    " FROM tblWastePackages INNER JOIN tblGenerators ON tblWastePackages.GenKey = tblGenerators.GenKey");

// A row with the two texts and the key as its tag; Null shows, and tags, as the empty text.
ListViewItem* packageRow(const Value& genNumber, const Value& packageNumber, const Value& packageKey)
{
    auto* row = new ListViewItem(QStringList{CellText(genNumber), CellText(packageNumber)});
    row->setTag(packageKey.isMissing() ? Value(QString()) : packageKey);
    return row;
}

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    // The values add up: Shift with Alt gives 1 + 4 = 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

int buttonMask(Qt::MouseButtons buttons)
{
    // Serves both a single button and a set of held ones: left and right together give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

}

ctlPackageList::ctlPackageList(QWidget* parent) : QWidget(parent), m_list(new ListView(this))
{
    m_list->setObjectName(QStringLiteral("lvwPackages"));
    m_list->installEventFilter(this);
    // Key events go to the list but mouse events to its viewport, so both need the filter.
    m_list->viewport()->installEventFilter(this);
    setAutoFillBackground(true);
    connect(m_list, &ListView::ColumnClick, this, [this](int column) { SortListViewColumn(m_list, column, true); });
}

QColor ctlPackageList::BackColor() const
{
    return PaletteColor(m_list, QPalette::Base);
}

void ctlPackageList::setBackColor(const QColor& color)
{
    SetPaletteColor(m_list, QPalette::Base, color);
}

QColor ctlPackageList::ForeColor() const
{
    return PaletteColor(m_list, QPalette::Text);
}

void ctlPackageList::setForeColor(const QColor& color)
{
    SetPaletteColor(m_list, QPalette::Text, color);
}

bool ctlPackageList::Enabled() const
{
    return m_list->isEnabled();
}

void ctlPackageList::setEnabled(bool enabled)
{
    // Acts on the inner list alone. QWidget::setEnabled is not virtual, so a call through a
    // QWidget pointer disables the whole control instead.
    m_list->setEnabled(enabled);
}

QFont ctlPackageList::Font() const
{
    return m_list->font();
}

void ctlPackageList::setBackStyle(qint16 style)
{
    m_backStyle = style;
    setAutoFillBackground(style != 0);
    update();
}

void ctlPackageList::setBorderStyle(qint32 style)
{
    m_borderStyle = style;
    m_list->setFrameShape(style == 0 ? QFrame::NoFrame : QFrame::StyledPanel);
}

void ctlPackageList::Refresh()
{
    m_list->viewport()->update();
}

bool ctlPackageList::MultiSelect() const
{
    return m_list->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void ctlPackageList::setMultiSelect(bool multiSelect)
{
    m_list->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void ctlPackageList::LoadList()
{
    // Without a connection the old rows stay, even when a collection is set.
    if (!objConnection())
        return;
    m_list->clear();
    m_list->setHeaderLabels({QStringLiteral("Generator Number"), QStringLiteral("Container Number")});
    // Set anew on each load, because fitContainerColumn may have narrowed the column since. At 96
    // dpi 2500 twips are about 167 pixels.
    m_list->setColumnWidth(0, Twips::toPixelsX(kGeneratorColumnWidth, this));
    m_list->setSort(0, Qt::AscendingOrder);
    m_list->showSortIndicator(0, Qt::AscendingOrder);

    QList<QTreeWidgetItem*> rows;
    // A collection takes precedence: while one is set, the keys and the filter have no effect.
    if (m_packages)
        addCollectionRows(rows);
    else
        addQueriedRows(rows);
    m_list->addTopLevelItems(rows);
    // The remaining steps depend on their order: the rows must be in the list to be sorted and
    // measured, and the column fit uses the widths just measured.
    m_list->applySort();
    measureNumbers();
    fitContainerColumn();
}

void ctlPackageList::addCollectionRows(QList<QTreeWidgetItem*>& rows) const
{
    rows.reserve(m_packages->Count());
    for (const clsWastePackage& package : *m_packages)
        rows.append(packageRow(package.GenNumber(), package.PackageNumber(), package.PackageKey()));
}

void ctlPackageList::addQueriedRows(QList<QTreeWidgetItem*>& rows) const
{
    // Conditions and parameters are added in the same order, since each "?" is bound by position.
    // With both keys set the clause reads WHERE tblWastePackages.ManifestKey = ? AND
    // tblWastePackages.BulkedIntoPackageKey = ?; with nothing set there is no WHERE and all joined
    // packages are listed.
    QStringList conditions;
    QList<Value> params;
    if (!m_manifestKey.isMissing()) {
        conditions << QStringLiteral("tblWastePackages.ManifestKey = ?");
        params << m_manifestKey;
    }
    if (!m_bulkedKey.isMissing()) {
        conditions << QStringLiteral("tblWastePackages.BulkedIntoPackageKey = ?");
        params << m_bulkedKey;
    }
    if (!m_filter.isEmpty()) {
        // Joined to the others by AND without added brackets, so a filter text containing OR has
        // to bring its own.
        conditions << m_filter.sql();
        params << m_filter.values();
    }
    QString sql = kListQuery;
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));

    const RowArray found = QueryRows(sql, params);
    rows.reserve(found.rowCount());
    for (int r = 0; r < found.rowCount(); ++r)
        rows.append(packageRow(found(0, r), found(1, r), found(2, r)));
}

QList<ListViewItem*> ctlPackageList::ListItems() const
{
    // The rows come in the order shown, after sorting. The cast holds because packageRow creates
    // them all as ListViewItem.
    QList<ListViewItem*> items;
    items.reserve(m_list->topLevelItemCount());
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        items.append(static_cast<ListViewItem*>(m_list->topLevelItem(i)));
    return items;
}

ListViewItem* ctlPackageList::SelectedItem() const
{
    QTreeWidgetItem* current = m_list->currentItem();
    // The current row need not be selected, for instance after Ctrl+click has deselected it; then
    // the topmost selected row is returned, or null when there is none.
    if (current && current->isSelected())
        return static_cast<ListViewItem*>(current);
    for (ListViewItem* item : ListItems()) {
        if (item->isSelected())
            return item;
    }
    return nullptr;
}

void ctlPackageList::setSelectedItem(int index)
{
    // The index counts from 1, so 1 is the top row. topLevelItem returns null past the end, so 0,
    // negative numbers and anything above the row count all end in the error.
    QTreeWidgetItem* item = index >= 1 ? m_list->topLevelItem(index - 1) : nullptr;
    if (!item)
        throw VsError(kIndexOutOfBounds, QStringLiteral("Index out of bounds"));
    m_list->setCurrentItem(item);
    item->setSelected(true);
}

void ctlPackageList::NoSelections()
{
    ClearListViewSelection(m_list);
}

void ctlPackageList::setManifestKey(const Value& key)
{
    m_manifestKey = key;
    LoadList();
}

void ctlPackageList::setManifestPackages(const PackageCollection* packages)
{
    // Only the pointer is kept, so the collection must outlive every later load; null makes the
    // list query the database again.
    m_packages = packages;
    LoadList();
}

void ctlPackageList::setWhereClause(const PackageFilter& filter)
{
    m_filter = filter;
    LoadList();
}

void ctlPackageList::setBulkedKey(const Value& key)
{
    // Does not reload: the key takes effect at the next LoadList, such as the one setManifestKey
    // or setWhereClause runs.
    m_bulkedKey = key;
}

void ctlPackageList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list gets its new size first, as the column fit works from the list's width.
    m_list->setGeometry(rect());
    fitContainerColumn();
}

// The container column takes the rest of the width beside the generator column, unless the
// container numbers need more: a list that cannot show a container number whole cannot tell
// two containers apart. The generator column then gives up what its own numbers do not need,
// and beyond that the list scrolls sideways.
void ctlPackageList::fitContainerColumn()
{
    // Before the first load the list does not have its two headings yet, and a resize has nothing
    // to divide.
    if (m_list->columnCount() < 2)
        return;
    const int room = m_list->width() - Twips::toPixelsX(kScrollBarAllowance, this);
    const int containerNeeds = m_numberWidths[1];
    int generatorWidth = m_list->columnWidth(0);
    if (room - generatorWidth < containerNeeds)
        generatorWidth = qMax(qMin(generatorWidth, m_numberWidths[0]), room - containerNeeds);
    m_list->setColumnWidth(0, generatorWidth);
    m_list->setColumnWidth(1, qMax(room - generatorWidth, containerNeeds));
}

// The widths that show every number of each column whole (a heading may be cut, as the
// list's usual widths cut it). The view's own measure of a column looks only at the thousand
// rows or so about those in view, so a long number further down would be cut: the widest
// text of all rows is found by its advance, and only its cell measured as the view measures.
// A text equal to the one in the row before (a generator's number on its next container) is
// not measured again.
void ctlPackageList::measureNumbers()
{
    const QFontMetrics metrics(m_list->font());
    for (int column = 0; column < 2; ++column) {
        const QTreeWidgetItem* widest = nullptr;
        // Starts below zero so that even an empty text, with advance 0, makes its row the widest
        // found so far.
        int widestAdvance = -1;
        QString previous;
        for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = m_list->topLevelItem(row);
            QString text = item->text(column);
            // The test on widest keeps a first row with empty text from being skipped as equal to
            // the still empty previous.
            if (widest && text == previous)
                continue;
            const int advance = metrics.horizontalAdvance(text);
            if (advance > widestAdvance) {
                widest = item;
                widestAdvance = advance;
            }
            previous = std::move(text);
        }
        // The cell's size hint includes the margins that the bare text advance lacks. Without rows
        // the need is 0, so the container column simply takes the room left.
        m_numberWidths[column] = widest ? m_list->sizeHintForIndex(m_list->indexFromItem(widest, column)).width() : 0;
    }
}

bool ctlPackageList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list) {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !m_resending)
            return filterKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::FontChange) {
            measureNumbers();
            fitContainerColumn();
        }
    } else if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            raiseMouse(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonDblClick:
            // Qt sends press, release, double click, release. The flag makes the second release
            // raise MouseUp without another Click.
            m_releaseEndsDoubleClick = true;
            emit DblClick();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Raises the key events; true when the host kept the key from the list.
bool ctlPackageList::filterKey(QKeyEvent* event)
{
    // The host receives the code by reference and swallows the key by setting it to 0; a change to
    // any other code is not passed on to the list.
    int keyCode = event->key();
    const int shift = shiftMask(event->modifiers());
    if (event->type() == QEvent::KeyRelease) {
        emit KeyUp(keyCode, shift);
        return keyCode == 0;
    }
    emit KeyDown(keyCode, shift);
    if (keyCode == 0)
        return true;
    // Keys that produce no text, such as the arrows, raise no KeyPress and go on to the list.
    if (event->text().isEmpty())
        return false;
    const int typed = event->text().at(0).unicode();
    int keyAscii = typed;
    emit KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii == typed)
        return false;
    QKeyEvent replaced(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(keyAscii)));
    // The replaced key passes through eventFilter again; the flag lets it through to the list
    // without raising the key signals a second time. sendEvent returns only after delivery, so the
    // event can live on the stack.
    m_resending = true;
    QCoreApplication::sendEvent(m_list, &replaced);
    m_resending = false;
    return true;
}

void ctlPackageList::raiseMouse(QMouseEvent* event)
{
    const int shift = shiftMask(event->modifiers());
    const double x = Twips::fromPixelsX(qRound(event->position().x()), this);
    const double y = Twips::fromPixelsY(qRound(event->position().y()), this);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(buttonMask(event->button()), shift, x, y);
        break;
    case QEvent::MouseMove:
        // A move has no button of its own, so the mask comes from all the buttons held, and is 0
        // when none is.
        emit MouseMove(buttonMask(event->buttons()), shift, x, y);
        break;
    // Only releases arrive here, since eventFilter passes on just the three types.
    default:
        emit MouseUp(buttonMask(event->button()), shift, x, y);
        if (m_releaseEndsDoubleClick)
            m_releaseEndsDoubleClick = false;
        else if (event->button() == Qt::LeftButton)
            emit Click();
        break;
    }
}

#include "moc_ctlPackageList.cpp"
