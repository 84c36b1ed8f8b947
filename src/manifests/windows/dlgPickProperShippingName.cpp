/*
 * Splits a shipping name into a base name and four optional affixes, lets the user change either,
 * and joins them again. On first show the names are loaded, then ApplyShippingNameSelection ticks
 * the boxes and highlights the row that match InSelection. BuildShippingNameSelection does the
 * reverse and leaves the text in SelectedElement. Both directions use the same four constants, so
 * a text composed here can be taken apart again on a later visit.
 */
#include "manifests/windows/dlgPickProperShippingName.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/Database.h"
#include "core/TextHelpers.h"
#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Named.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The commas and spaces belong to the affixes. They tell the leading fissile text from the
// trailing one, and removing an affix takes its separator along.
const QString kFissileBefore = QStringLiteral("Fissile Excepted, ");
const QString kFissileAfter = QStringLiteral(", Fissile Excepted");
const QString kRq = QStringLiteral("RQ, ");
const QString kWaste = QStringLiteral("Waste, ");
}

dlgPickProperShippingName::dlgPickProperShippingName(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      m_fissileBefore(Named(new QCheckBox(QStringLiteral("Fissile Excepted, (pre)")), QStringLiteral("chkFissExcPre"))),
      m_fissileAfter(Named(new QCheckBox(QStringLiteral("Fissile Excepted, (post)")), QStringLiteral("chkFissExcPost"))),
      m_rq(Named(new QCheckBox(QStringLiteral("RQ,")), QStringLiteral("chkRQ"))),
      m_waste(Named(new QCheckBox(QStringLiteral("Waste,")), QStringLiteral("chkWaste"))),
      m_list(Named(new ListView, QStringLiteral("lvwList")))
{
    setWindowTitle(QStringLiteral("Proper Shipping Name"));
    setFont(ArialFont(8.25, true));
    auto* prefix = Named(new QGroupBox(QStringLiteral(" Proper Shipping Name prefix ")), QStringLiteral("fraPrefix"));
    auto* boxes = new QGridLayout(prefix);
    boxes->addWidget(m_fissileBefore, 0, 0);
    boxes->addWidget(m_fissileAfter, 0, 1);
    boxes->addWidget(m_rq, 1, 0);
    boxes->addWidget(m_waste, 1, 1);
    auto* select = Named(new QPushButton(QStringLiteral("Select")), QStringLiteral("cmdSelect"));
    auto* cancel = Named(new QPushButton(QStringLiteral("Cancel")), QStringLiteral("cmdCancel"));
    connect(select, &QPushButton::clicked, this, &dlgPickProperShippingName::BuildShippingNameSelection);
    // Cancel also clears an earlier result, so the caller finds Null.
    connect(cancel, &QPushButton::clicked, this, [this] {
        SelectedElement = Value::null();
        reject();
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &dlgPickProperShippingName::BuildShippingNameSelection);
    connect(m_list, &ListView::ColumnClick, this, [this](int column) { SortListViewColumn(m_list, column, true); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(prefix, 1);
    top->addLayout(buttons);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels({QStringLiteral("Proper Shipping Name")});
    m_list->setColumnWidth(0, Twips::toPixelsX(9000, this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_list, 1);
    setFixedSize(Twips::toPixelsX(9800, this), Twips::toPixelsY(6000, this));
}

void dlgPickProperShippingName::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog shown again keeps its rows and ticks; loading twice would list each name twice.
    // InSelection is read only on this first pass, so it has to be set before then.
    if (m_loaded)
        return;
    m_loaded = true;
    loadNames();
    ApplyShippingNameSelection();
    // Reached without a current row when InSelection held no base name; the first name is then
    // highlighted.
    if (!m_list->currentItem() && m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem());
}

void dlgPickProperShippingName::loadNames()
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT Description FROM tblProperShippingNames ORDER BY Description"));
    QList<QTreeWidgetItem*> items;
    // A Null description is listed as an empty text.
    for (int row = 0; row < rows.rowCount(); ++row)
        items << new ListViewItem({CStr(NzValue(rows.at(0, row), QString()))});
    m_list->addTopLevelItems(items);
    m_list->setSort(0, Qt::AscendingOrder);
    m_list->showSortIndicator(0, Qt::AscendingOrder);
}

void dlgPickProperShippingName::ApplyShippingNameSelection()
{
    QString name = TrimSpaces(InSelection);
    // For "RQ, Waste, Radioactive material, Fissile Excepted" this ticks the trailing fissile box,
    // RQ and Waste, and leaves "Radioactive material". The leading fissile box stays clear because
    // no comma and space follow "Excepted" there.
    for (const auto& [affix, box] : {std::pair{kFissileBefore, m_fissileBefore}, std::pair{kFissileAfter, m_fissileAfter},
                                     std::pair{kRq, m_rq}, std::pair{kWaste, m_waste}}) {
        if (InSelection.contains(affix, Qt::CaseSensitive)) {
            box->setChecked(true);
            name.remove(affix, Qt::CaseSensitive);
        }
    }
    // With affixes alone there is no name to look up, but the boxes stay ticked.
    if (name.isEmpty())
        return;
    const QList<QTreeWidgetItem*> found = m_list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QTreeWidgetItem* row = found.isEmpty() ? nullptr : found.first();
    // A name that the table lacks, or spells in another case, gets a row of its own so that it can
    // be kept. The row exists only in this list and is not written to the table.
    if (!row) {
        row = new ListViewItem({name});
        m_list->addTopLevelItem(row);
        // addTopLevelItem appends at the end, so the sort is applied again.
        m_list->applySort();
    }
    m_list->setCurrentItem(row);
}

void dlgPickProperShippingName::BuildShippingNameSelection()
{
    QTreeWidgetItem* row = m_list->currentItem();
    // Without a highlighted row nothing is composed and the dialog stays open.
    if (!row || !row->isSelected())
        return;
    QString composed;
    // The leading fissile text has to come first. After "RQ, " it would read "RQ, Fissile
    // Excepted, ", which also contains the trailing form, and ApplyShippingNameSelection would
    // then tick both fissile boxes.
    if (m_fissileBefore->isChecked())
        composed += kFissileBefore;
    if (m_rq->isChecked())
        composed += kRq;
    if (m_waste->isChecked())
        composed += kWaste;
    composed += row->text(0);
    if (m_fissileAfter->isChecked())
        composed += kFissileAfter;
    SelectedElement = composed;
    accept();
}

// The visibility test matters after accept(): hiding the dialog can itself bring a deactivation,
// and without the test that would replace the accepted result with Rejected.
bool dlgPickProperShippingName::event(QEvent* event)
{
    // Losing the activation ends the pick; the result stays what it was (Null unless chosen).
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        done(Rejected);
    return QDialog::event(event);
}

#include "moc_dlgPickProperShippingName.cpp"
