/*
 * Fills a multi-column list from a row array and keeps the number of the picked row for the host
 * to read. The host sets the array and the hidden columns first, then calls BuildListView, which
 * creates the rows, sorts them, selects the starting one and sizes the window. The Select button,
 * a double-click and Enter all end in pick(), which stores the row number and hides the window;
 * Cancel stores Null instead. Layout runs again on each resize, guarded by a flag because it
 * resizes the window itself.
 */
#include "controls/windows/dlgPickList.h"

#include "controls/windows/ControlLook.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/ValueText.h"
#include "platform/windows/Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {
// Geometry in twips.
constexpr int kButtonWidth = 825;
constexpr int kButtonHeight = 375;
constexpr int kMargin = 80;
constexpr int kGap = 120;
constexpr int kMinColumnWidth = 450;
constexpr int kListExtraWidth = 375;
constexpr int kMinListWidth = 1500;
constexpr int kMinHeight = 1200;
} // namespace

dlgPickList::dlgPickList(QWidget* parent)
    : QFrame(parent), m_list(new ListView(this)), m_select(new QPushButton(tr("Select"), this)),
      m_cancel(new QPushButton(tr("Cancel"), this)), m_noData(new QLabel(tr("No Data Available"), this))
{
    MakeDropDownPopup(this, QStringLiteral("dlgPickList"));

    m_list->setObjectName(QStringLiteral("lvwList"));
    m_select->setObjectName(QStringLiteral("cmdSelect"));
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_noData->setObjectName(QStringLiteral("lblNoData"));
    m_noData->setAlignment(Qt::AlignCenter);
    QFont labelFont = SmallBoldArial();
    labelFont.setPointSizeF(9.75);
    m_noData->setFont(labelFont);
    m_noData->hide();
    for (QPushButton* button : {m_select, m_cancel}) {
        button->setAutoDefault(false);
        button->setFixedSize(Twips::toPixelsX(kButtonWidth, this), Twips::toPixelsY(kButtonHeight, this));
    }

    connect(m_select, &QPushButton::clicked, this, &dlgPickList::pick);
    connect(m_cancel, &QPushButton::clicked, this, &dlgPickList::cancel);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &dlgPickList::pick);
    // The keys go to the list as it opens: Down and Up move in it, Enter picks.
    m_list->installEventFilter(this);
    setFocusProxy(m_list);
    connect(m_list, &ListView::ColumnClick, this, [this](int column) { SortListViewColumn(m_list, column, true); });
}

// A startRow that matches no row number leaves startItem null, so nothing is selected or scrolled
// to here.
void dlgPickList::BuildListView(int startRow)
{
    if (!m_rows.isDimensioned()) {
        m_list->hide();
        m_noData->show();
        m_select->setEnabled(false);
        // The hidden list cannot take the focus, so the focus that showEvent sets is sent to
        // Cancel instead.
        setFocusProxy(m_cancel);
        return;
    }
    setFocusProxy(m_list);
    m_list->show();
    m_noData->hide();
    m_select->setEnabled(true);
    m_list->clear();

    // Maps list columns to array columns: with four array columns and column 1 hidden, shown is 0,
    // 2, 3, and list column 1 reads array column 2.
    QList<int> shown;
    for (int c = 0; c < m_rows.columnCount(); ++c) {
        if (!m_hiddenColumns.contains(c))
            shown.append(c);
    }
    m_list->setColumnCount(int(shown.size()));
    m_list->setHeaderLabels(QStringList(shown.size(), QString()));

    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* startItem = nullptr;
    if (!shown.isEmpty()) {
        items.reserve(m_rows.rowCount());
        for (int r = 0; r < m_rows.rowCount(); ++r) {
            auto* item = new ListViewItem;
            // The tag keeps the row's number in the array, because its position in the list
            // changes with sorting.
            item->setTag(Value(r));
            for (qsizetype i = 0; i < shown.size(); ++i)
                item->setText(int(i), CellText(m_rows(shown.at(i), r)));
            if (r == startRow)
                startItem = item;
            items.append(item);
        }
    }
    m_list->addTopLevelItems(items);
    for (int i = 0; i < shown.size(); ++i)
        m_list->resizeColumnToContents(i);

    // Only a list without a sort order gets the default one, so an order already set outlasts a
    // rebuild.
    if (!m_list->Sorted()) {
        m_list->setSort(0, Qt::AscendingOrder);
        m_list->showSortIndicator(0, Qt::AscendingOrder);
    }
    // This comes after sorting, so the list scrolls to the row's final place.
    if (startItem) {
        m_list->setCurrentItem(startItem);
        m_list->scrollToItem(startItem);
    }
    layoutPopup();
}

void dlgPickList::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // The focus proxy passes this on to the list, or to Cancel when there is no data.
    setFocus(Qt::PopupFocusReason);
}

bool dlgPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter are separate Qt keys. Returning true keeps the key from
        // the list, which would otherwise handle it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pick();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void dlgPickList::pick()
{
    // value(0) yields nullptr for an empty selection, and the window then stays open. The cast
    // holds because BuildListView creates each row as a ListViewItem.
    const auto* item = static_cast<const ListViewItem*>(m_list->selectedItems().value(0));
    if (!item)
        return;
    m_selected = item->Tag();
    hide();
}

void dlgPickList::cancel()
{
    // Clears the number left by an earlier pick, so that the host reads Null.
    m_selected = Value::null();
    hide();
}

void dlgPickList::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    layoutPopup();
}

// Sizes the window to its columns: as wide as it was made or as the columns need, whichever
// is wider, at least wide enough for the buttons, at least 1200 twips high, never past the
// right edge of the screen.
void dlgPickList::layoutPopup()
{
    // The resize() below can raise resizeEvent, which calls this method again; the flag ends that
    // inner call at once.
    if (m_inLayout)
        return;
    m_inLayout = true;
    auto px = [this](int twips) { return Twips::toPixelsX(twips, this); };
    auto py = [this](int twips) { return Twips::toPixelsY(twips, this); };

    int columnsWidth = 0;
    for (int c = 0; c < m_list->columnCount(); ++c) {
        // Widens narrow columns to the minimum and leaves wider ones as they are.
        m_list->setColumnWidth(c, qMax(m_list->columnWidth(c), px(kMinColumnWidth)));
        columnsWidth += m_list->columnWidth(c);
    }
    const int buttonWidth = m_select->width();
    // Two columns of 1000 twips want 2000 + 375 + 80 + 120 + 825 + 120 = 3520 twips, before
    // rounding to pixels.
    const int wantedWidth = columnsWidth + px(kListExtraWidth) + px(kMargin) + px(kGap) + buttonWidth + px(kGap);
    const int minimumWidth = buttonWidth + px(kMargin) + px(kMinListWidth) + px(kGap) + px(kGap);

    int w = qMax(qMax(wantedWidth, width()), minimumWidth);
    const int h = qMax(height(), py(kMinHeight));
    // QRect::right() is one less than the true edge: on a screen from 0 to 1920 it gives 1919. A
    // window at x 1500 is thus cut to 420 pixels. The cut comes last, so it wins over the minimum
    // width.
    if (const QScreen* screen = this->screen(); screen && x() + w > screen->geometry().right() + 1)
        w = screen->geometry().right() + 1 - x();
    resize(w, h);

    const int listLeft = px(kMargin);
    // The 200 twips are the left margin of 80 and the gap of 120 before the buttons; kGap is the
    // space to their right. At the minimum width of 2645 this leaves the list its 1500.
    const int listWidth = w - (buttonWidth + px(200) + px(kGap));
    m_list->setGeometry(listLeft, py(kMargin), listWidth, h - py(200));
    const int labelHeight = m_noData->sizeHint().height();
    m_noData->setGeometry(listLeft, (h - labelHeight) / 2, listWidth, labelHeight);
    // Centres the two buttons and their gap as one block: at 1200 twips high, (1200 - 870) / 2
    // puts the top at 165.
    const int buttonsTop = (h - (m_select->height() + py(kGap) + m_cancel->height())) / 2;
    m_select->move(listLeft + listWidth + px(kGap), buttonsTop);
    m_cancel->move(m_select->x(), buttonsTop + m_select->height() + py(kGap));
    m_inLayout = false;
}

#include "moc_dlgPickList.cpp"
