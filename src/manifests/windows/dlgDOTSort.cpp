/*
 * Lets the user reorder a manifest's DOT descriptions while keeping two copies of each order in
 * step: the one in the description and the one in m_rows, from which the list is drawn. The
 * constructor numbers the descriptions, a move changes numbers through setSortOrder, and
 * ResortDotSortList then sorts the rows and redraws them. The manifest's own list is not
 * rearranged until done() runs. The dialog works directly on the owner's record, so the owner must
 * outlive it.
 */
#include "manifests/windows/dlgDOTSort.h"
#include "controls/windows/ListView.h"
#include "core/RecordKeys.h"
#include "core/ValueHelpers.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {
// An arrow picture: one triangle for a one-place move, two for a move to the end.
QIcon sortArrow(bool up, int triangles)
{
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // One triangle covers rows 4 to 11 of the 16-pixel picture; two cover 2 to 8 and 8 to 14,
    // touching in the middle.
    const int height = triangles == 1 ? 7 : 6;
    for (int i = 0; i < triangles; ++i) {
        const int top = (triangles == 1 ? 4 : 2) + i * height;
        const QPolygonF triangle = up ? QPolygonF{{8, qreal(top)}, {14, qreal(top + height)}, {2, qreal(top + height)}}
                                      : QPolygonF{{2, qreal(top)}, {14, qreal(top)}, {8, qreal(top + height)}};
        painter.drawPolygon(triangle);
    }
    return QIcon(picture);
}

QString sortCellText(const Value& value)
{
    return CStr(NzValue(value, QString()));
}
}

dlgDOTSort::dlgDOTSort(ManifestEditorOwner& owner, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_owner(owner), m_list(Named(new ListView, QStringLiteral("lvwDOTDesc")))
{
    setWindowTitle(QStringLiteral("DOT Description Sort"));
    auto* title = Named(new QLabel(QStringLiteral("DOT Description Reorder Screen")), QStringLiteral("Label1"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(ArialFont(12, true));
    auto* hint = Named(new QLabel(QStringLiteral("Reorder items by highlighting them and clicking the up and down arrows "
                                                 "to move them higher or lower on the list.")),
                       QStringLiteral("Label2"));
    hint->setWordWrap(true);
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto arrow = [this](const char* name, bool up, int triangles, auto action) {
        auto* button = Named(new QToolButton, QString::fromLatin1(name));
        button->setIcon(sortArrow(up, triangles));
        connect(button, &QToolButton::clicked, this, action);
        return button;
    };
    // The stretches at both ends keep the arrows centred beside the list, and the fixed gap
    // separates the up pair from the down pair.
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(arrow("cmdSortUpAll", true, 2, [this] { moveToEnd(true); }));
    moves->addWidget(arrow("cmdSortUp1", true, 1, [this] { moveBy(-1); }));
    moves->addSpacing(Twips::toPixelsY(225, this));
    moves->addWidget(arrow("cmdSortDown1", false, 1, [this] { moveBy(1); }));
    moves->addWidget(arrow("cmdSortDownAll", false, 2, [this] { moveToEnd(false); }));
    moves->addStretch();
    auto* close = Named(new QPushButton(QStringLiteral("Close")), QStringLiteral("cmdClose"));
    // accept() ends in done(), so this button re-sorts and refreshes like the other ways of
    // closing.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(title, 0, 0, 1, 2);
    layout->addWidget(hint, 1, 0, 1, 2);
    layout->addWidget(m_list, 2, 0);
    layout->addLayout(moves, 2, 1);
    layout->addWidget(close, 3, 0, 1, 2, Qt::AlignRight);
    setFixedSize(Twips::toPixelsX(8220, this), Twips::toPixelsY(3900, this));

    // Opening numbers the descriptions 1 to n in list order.
    qint64 order = 0;
    // The numbers must run from 1 without gaps, because moveToEnd uses 1 and the row count as the
    // end positions. They replace the SortOrder values in the manifest even if the user moves
    // nothing.
    for (clsDotDescription& description : m_owner.objMan().DOT()) {
        description.setSortOrder(++order);
        m_rows.append({description.DOTKey(), sortCellText(description.IdentificationNumber()),
                       sortCellText(description.DotDescription()), order});
    }
    LoadDotSortList();
}

void dlgDOTSort::LoadDotSortList()
{
    const int selected = selectedRow();
    // The key is taken before clear() deletes the items. It finds the same description again after
    // a move, when its row number has changed.
    const Value kept = selected >= 0 ? static_cast<ListViewItem*>(m_list->topLevelItem(selected))->Tag() : Value::null();
    m_list->clear();
    m_list->setHeaderLabels({QStringLiteral("ID #"), QStringLiteral("DOT Description")});
    const int width = Twips::toPixelsX(7455 - 300, this);
    m_list->setColumnWidth(0, width / 5);
    // The second column takes the remainder, so rounding loses no pixel: a width of 477 splits
    // into 95 and 382.
    m_list->setColumnWidth(1, width - width / 5);
    ListViewItem* highlight = nullptr;
    for (const SortRow& row : m_rows) {
        auto* item = new ListViewItem({row.identificationNumber, row.description});
        item->setTag(row.key);
        m_list->addTopLevelItem(item);
        if (!highlight && !kept.isNull() && row.key == kept)
            highlight = item;
    }
    // With nothing to restore, as on opening, the first row is highlighted. An empty list gives
    // nullptr here, hence the check that follows.
    if (!highlight)
        highlight = static_cast<ListViewItem*>(m_list->topLevelItem(0));
    if (highlight) {
        // Keeping the moved row highlighted lets repeated clicks on an arrow carry the same
        // description further.
        m_list->setCurrentItem(highlight);
        m_list->scrollToItem(highlight);
    }
}

void dlgDOTSort::ResortDotSortList()
{
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const SortRow& a, const SortRow& b) {
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        // Equal orders are settled by the lower key when both keys are Long; otherwise the rows
        // keep their present sequence.
        return a.key.isLong() && b.key.isLong() && a.key.longValue() < b.key.longValue();
    });
    LoadDotSortList();
}

void dlgDOTSort::setSortOrder(const Value& key, qint64 order)
{
    if (!key.isLong())
        return;
    // Passing false keeps the lookup from creating a description for a key that is gone.
    const auto description = m_owner.objMan().DOT().Item(RecordKey(key), false);
    if (!description)
        return;
    description->setSortOrder(order);
    const auto row = std::find_if(m_rows.begin(), m_rows.end(), [&key](const SortRow& r) { return r.key == key; });
    if (row != m_rows.end())
        row->sortOrder = order;
}

int dlgDOTSort::selectedRow() const
{
    QTreeWidgetItem* current = m_list->currentItem();
    // An item can be current without being highlighted; that counts as no selection, and the moves
    // then do nothing.
    return current && current->isSelected() ? m_list->indexOfTopLevelItem(current) : -1;
}

void dlgDOTSort::moveBy(int step)
{
    const int from = selectedRow();
    const int to = from + step;
    // from needs its own check: with no selection it is -1, and a step of 1 would make to a valid
    // 0.
    if (from < 0 || to < 0 || to >= m_rows.size())
        return;
    // These are copies because setSortOrder changes m_rows. With orders 2 and 3, the first call
    // turns the moved row's 2 into 3; a reference would then hand 3 to the other row too, and the
    // swap would be lost.
    const SortRow moved = m_rows.at(from);
    const SortRow other = m_rows.at(to);
    setSortOrder(moved.key, other.sortOrder);
    setSortOrder(other.key, moved.sortOrder);
    ResortDotSortList();
}

void dlgDOTSort::moveToEnd(bool top)
{
    const int from = selectedRow();
    if (from < 0)
        return;
    // The loop reads the orders from before the move out of this copy. With four rows and the
    // third sent to the top, it gets 1, the first two go from 1 and 2 to 2 and 3, and the fourth
    // stays 4. Sending the second to the bottom gives it 4, while 3 and 4 become 2 and 3.
    const QList<SortRow> rows = m_rows;
    setSortOrder(rows.at(from).key, top ? 1 : rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        if (top && i < from)
            setSortOrder(rows.at(i).key, rows.at(i).sortOrder + 1);
        else if (!top && i > from)
            setSortOrder(rows.at(i).key, rows.at(i).sortOrder - 1);
    }
    ResortDotSortList();
}

// accept() and reject() both arrive here, so the work is done whichever way the dialog closes. The
// re-sort comes before RefreshScreen so that the owner redraws from the new sequence.
void dlgDOTSort::done(int result)
{
    clsDOTDescriptions& descriptions = m_owner.objMan().DOT();
    if (descriptions.Count() > 0)
        descriptions.ReSort();
    m_owner.RefreshScreen();
    QDialog::done(result);
}

#include "moc_dlgDOTSort.cpp"
