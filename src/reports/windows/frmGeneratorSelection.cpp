/*
 * Lets the user pick one generator from a list showing how many containers each has, and hands
 * back its key. The constructor builds the dialog and loads the list; accepting stores the key of
 * the selected row in lngSelGenKey, and every reject clears it. ShowGeneratorSelection wraps this
 * in one modal call, so a null key means that nothing was chosen.
 */
#include "reports/windows/frmGeneratorSelection.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Positions in the list, also used as indexes into kColumnWidths, so the two must keep the same
// order.
enum Column { kNumber, kName, kPackages, kPackageSort };

// Column widths as parts of the list's width; the sort column of the counts stays hidden.
constexpr double kColumnWidths[] = {0.25, 0.50, 0.20, 0.0};

} // namespace

frmGeneratorSelection::frmGeneratorSelection(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGeneratorSelection"));
    setWindowTitle(QStringLiteral("Generator Selection"));
    setFont(ArialFont(8.25));

    auto* layout = new QVBoxLayout(this);
    m_lvwGenerators = new ListView(this);
    m_lvwGenerators->setObjectName(QStringLiteral("lvwGenerators"));
    m_lvwGenerators->setMinimumSize(Twips::toPixelsX(6600, this), Twips::toPixelsY(4200, this));
    layout->addWidget(m_lvwGenerators);

    auto* buttons = new QHBoxLayout;
    auto* cmdSelect = new QPushButton(QStringLiteral("Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setDefault(true);
    auto* cmdClose = new QPushButton(QStringLiteral("Cancel"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(cmdSelect, &QPushButton::clicked, this, &frmGeneratorSelection::AcceptSelectedGenerator);
    connect(cmdClose, &QPushButton::clicked, this, &frmGeneratorSelection::reject);
    connect(m_lvwGenerators, &QTreeWidget::itemDoubleClicked, this, &frmGeneratorSelection::AcceptSelectedGenerator);
    // The count column sorts by its zero-padded copy, so 9 comes before 10.
    connect(m_lvwGenerators, &ListView::ColumnClick, this, [this](int column) {
        SortListViewColumn(m_lvwGenerators, column == kPackages ? kPackageSort : column, false);
    });

    LoadGeneratorPickList();
}

void frmGeneratorSelection::LoadGeneratorPickList()
{
    lngSelGenKey = Value::null();
    m_lvwGenerators->clear();
    m_lvwGenerators->setColumnCount(4);
    m_lvwGenerators->setHeaderLabels(
        {QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("# of Pkgs"), QStringLiteral("PkgSort")});
    m_lvwGenerators->setColumnHidden(kPackageSort, true);
    sizeColumns();
    // The LEFT JOIN keeps generators without containers, and counting PackageKey rather than rows
    // gives them 0. The count is also padded to nine digits, as 000000009 and 000000010, so that
    // sorting it as text gives numeric order.
    const int rows = FillListViewFromSql(
        QStringLiteral("SELECT tblGenerators.GenKey, tblGenerators.GenNumber, tblGenerators.GenName,"
                       " Count(tblWastePackages.PackageKey) AS NbrPackages,"
                       " printf('%09d', Count(tblWastePackages.PackageKey)) AS PkgSort"
                       " FROM tblGenerators LEFT JOIN tblWastePackages ON tblWastePackages.GenKey = tblGenerators.GenKey"
                       " GROUP BY tblGenerators.GenKey, tblGenerators.GenNumber, tblGenerators.GenName"),
        {}, m_lvwGenerators);
    if (rows > 0 && !m_lvwGenerators->Sorted())
        SortListViewColumn(m_lvwGenerators, kName, false);
    // Done after sorting, so the preselected row is the one at the top. An empty list has no first
    // item and nothing is selected.
    if (QTreeWidgetItem* first = m_lvwGenerators->topLevelItem(0))
        m_lvwGenerators->setCurrentItem(first);
}

void frmGeneratorSelection::AcceptSelectedGenerator()
{
    const auto* selected = static_cast<ListViewItem*>(m_lvwGenerators->selectedItems().value(0));
    // With no row selected the dialog still closes as accepted, but with a null key.
    lngSelGenKey = selected ? selected->Tag() : Value::null();
    accept();
}

// Cancel, Escape and the window's close button all end here, so no earlier key survives them.
void frmGeneratorSelection::reject()
{
    lngSelGenKey = Value::null();
    QDialog::reject();
}

void frmGeneratorSelection::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    sizeColumns();
}

void frmGeneratorSelection::sizeColumns()
{
    const int width = m_lvwGenerators->viewport()->width();
    // Stops before the hidden sort column. A viewport 400 pixels wide gives 100, 200 and 80,
    // leaving a small margin.
    for (int column = kNumber; column < kPackageSort; ++column)
        m_lvwGenerators->setColumnWidth(column, int(width * kColumnWidths[column]));
}

Value ShowGeneratorSelection(QWidget* owner)
{
    frmGeneratorSelection picker(owner);
    picker.exec();
    // The key is read from the dialog object itself, which exists until this function returns.
    return picker.lngSelGenKey;
}

#include "moc_frmGeneratorSelection.cpp"
