// The manifest list's window: its controls, its fill and search, its sorting and the opening
// of manifests; the command buttons' handlers are in frmManifestSelectionCommands.cpp.
#include "manifest_editor/windows/frmManifestSelection.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/ErrorReporting.h"
#include "core/RecordKeys.h"
#include "core/windows/Wait.h"
#include "manifest_editor/ManifestListQuery.h"
#include "manifest_editor/windows/frmManifests.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// Room kept free at the right of the list, so that a vertical scroll bar does not cover the second
// column.
constexpr int kManifestListScrollBarTwips = 310;

QPushButton* manifestListButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// One set of openers shared by all windows of this class. As a local static it is built at first
// use, so it can be set or read without regard to the order in which other statics are
// initialised.
frmManifestSelection::Openers& frmManifestSelection::installedOpeners()
{
    static Openers openers;
    return openers;
}

// Call this before a list window is built: buildWindow reads importWindow once to enable Import,
// and a later change does not reach a window already open. printingWizard is read again at each
// fill.
void frmManifestSelection::setOpeners(Openers openers)
{
    installedOpeners() = std::move(openers);
}

frmManifestSelection::frmManifestSelection(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    // The name is the constant frmManifests declares, so the two classes cannot drift apart on
    // what the list window is called.
    setObjectName(QString::fromLatin1(frmManifests::kManifestListWindowName));
    setWindowTitle(QStringLiteral("Select Manifest"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));
    buildWindow();
    RunReportingErrors([this] { FillManifestList(); });
}

void frmManifestSelection::buildWindow()
{
    auto* lblSearch = new QLabel(QStringLiteral("Search for:"), this);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    m_txtSearch = new QLineEdit(this);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    QPushButton* btnSearch = manifestListButton(this, "btnSearch", QStringLiteral("Search"));

    m_list = new ListView(this);
    m_list->setObjectName(QStringLiteral("lvwManifests"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setHeaderLabels({QStringLiteral("Manifest #"), QStringLiteral("Shipping Date"), QStringLiteral("DateSort"),
                             QStringLiteral("ViewOnly")});
    // The hidden columns still carry data: DateSort is the key for sorting by shipping date, and
    // ViewOnly decides each entry's icon. The fill needs them in place, so they are hidden and not
    // left out.
    m_list->setColumnHidden(kDateSortColumn, true);
    m_list->setColumnHidden(kViewOnlyColumn, true);
    m_list->setIconSize(QSize(16, 16));
    const QSize listSize(Twips::toPixelsX(5000, this), Twips::toPixelsY(3500, this));
    m_list->setMinimumSize(listSize);
    m_lblNoData = new QLabel(QStringLiteral("No Manifests Available"), this);
    m_lblNoData->setObjectName(QStringLiteral("lblNoData"));
    m_lblNoData->setAlignment(Qt::AlignCenter);
    m_lblNoData->setFrameShape(QFrame::StyledPanel);
    m_lblNoData->setMinimumSize(listSize);
    m_lblNoData->hide();

    QPushButton* cmdAdd = manifestListButton(this, "cmdAdd", QStringLiteral("Add"));
    m_cmdDelete = manifestListButton(this, "cmdDelete", QStringLiteral("Delete"));
    m_cmdEdit = manifestListButton(this, "cmdEdit", QStringLiteral("Select"));
    m_cmdPrint = manifestListButton(this, "cmdPrint", QStringLiteral("Print"));
    QPushButton* cmdExport = manifestListButton(this, "cmdExport", QStringLiteral("Export"));
    QPushButton* cmdImport = manifestListButton(this, "cmdImport", QStringLiteral("Import"));
    QPushButton* cmdClose = manifestListButton(this, "cmdClose", QStringLiteral("Exit"));
    // Import is available only if an opener for its window has been installed.
    cmdImport->setEnabled(bool(installedOpeners().importWindow));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(m_txtSearch, 1);
    searchRow->addWidget(btnSearch);
    // The label lies over the list and takes its place when there is nothing to list.
    auto* listArea = new QGridLayout;
    listArea->addWidget(m_list, 0, 0);
    listArea->addWidget(m_lblNoData, 0, 0);
    auto* left = new QVBoxLayout;
    left->addLayout(searchRow);
    left->addLayout(listArea, 1);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {cmdAdd, m_cmdDelete, m_cmdEdit, m_cmdPrint, cmdExport, cmdImport})
        buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    // The buttons start level with the list, below the search row.
    buttons->insertSpacing(0, btnSearch->sizeHint().height() + left->spacing());

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(btnSearch, &QPushButton::clicked, this, &frmManifestSelection::RefreshList);
    connect(m_list, &ListView::ColumnClick, this, &frmManifestSelection::lvwManifests_ColumnClick);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { RunReportingErrors([this] { OpenSelectedManifest(); }); });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { OpenSelectedManifest(); }); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdAdd_Click(); }); });
    connect(m_cmdDelete, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdDelete_Click(); }); });
    connect(m_cmdPrint, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdPrint_Click(); }); });
    connect(cmdExport, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdExport_Click(); }); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdImport_Click(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmManifestSelection::RefreshList()
{
    RunReportingErrors([this] { FillManifestList(); });
}

// Rebuilds the list from the search text, then sets everything that depends on whether it has
// rows: the label, the buttons, the icons, the sort and the selection. The earlier selection is
// not kept; the top row becomes the selected one.
void frmManifestSelection::FillManifestList()
{
    // Cleared before the query runs, so if the query fails the list is empty and does not show
    // manifests of an earlier search.
    m_list->clear();
    const ManifestListQuery query = ManifestListQueryFor(m_txtSearch->text());
    const int rows = FillListViewFromSql(query.sql, query.parameters, m_list);

    // Select, Delete and Print act on a listed manifest and are disabled when there is none. Print
    // also needs an installed wizard. The other buttons do not depend on the rows.
    const bool found = rows > 0;
    m_lblNoData->setVisible(!found);
    m_list->setVisible(found);
    m_cmdEdit->setEnabled(found);
    m_cmdDelete->setEnabled(found);
    m_cmdPrint->setEnabled(found && installedOpeners().printingWizard);
    if (found) {
        // The other entries get a blank picture, so that every number starts at the same place.
        const QIcon secure(QStringLiteral(":/images/system-lock-screen.png"));
        QPixmap blankPicture(m_list->iconSize());
        blankPicture.fill(Qt::transparent);
        const QIcon blank(blankPicture);
        // The column holds text, so it is compared with the text that CStr gives for true; an
        // entry with any other text gets the blank picture.
        const QString viewOnly = CStr(Value(true));
        for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = m_list->topLevelItem(row);
            item->setIcon(kNumberColumn, item->text(kViewOnlyColumn) == viewOnly ? secure : blank);
        }
        // A sort the user chose stays in force across fills.
        if (!m_list->Sorted())
            m_list->setSort(kNumberColumn, Qt::AscendingOrder);
        // Taken after the sort above, so it is the row at the top of the list as the user sees it,
        // and not the first one the query returned.
        QTreeWidgetItem* first = m_list->topLevelItem(0);
        // OpenSelectedManifest goes by the current item, so Select works straight after a fill,
        // without a click in the list.
        m_list->setCurrentItem(first);
        first->setSelected(true);
    }
    sizeColumns();
    update();
}

// The shipping date sorts by its hidden "YYYY/MM/DD" text, so dates sort in calendar order.
void frmManifestSelection::lvwManifests_ColumnClick(int column)
{
    // For example "2019/12/31" sorts before "2020/03/01", while as month-first text 12/31/2019
    // would come after 03/01/2020. A click on any column other than the shipping date sorts by
    // number.
    SortListViewColumn(m_list, column == kShippingDateColumn ? kDateSortColumn : kNumberColumn, false);
}

void frmManifestSelection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

// The two shown columns share the list's width less room for the vertical scroll bar.
void frmManifestSelection::sizeColumns()
{
    // With a list 420 pixels wide and 20 for the scroll bar, each column gets 200. An odd
    // remainder loses its last pixel to the division.
    const int half = (m_list->width() - Twips::toPixelsX(kManifestListScrollBarTwips, m_list)) / 2;
    m_list->setColumnWidth(kNumberColumn, half);
    m_list->setColumnWidth(kShippingDateColumn, half);
}

// Gives the keys from top to bottom in the order now shown, so search and sort both shape the
// result. It is a new list on each call, and a later search here does not change one already
// returned. The cast relies on every row being a ListViewItem, which holds the key as its Tag.
QList<Value> frmManifestSelection::GetListedManifestKeys() const
{
    QList<Value> keys;
    keys.reserve(m_list->topLevelItemCount());
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        keys << static_cast<const ListViewItem*>(m_list->topLevelItem(row))->Tag();
    return keys;
}

void frmManifestSelection::OpenSelectedManifest()
{
    // The list allows several rows to be selected, but one manifest is opened: the current one. An
    // empty list has no current item, and nothing happens.
    const auto* current = static_cast<const ListViewItem*>(m_list->currentItem());
    if (!current)
        return;
    // A local object, so it stays alive through the load and the showing of the editor and is
    // destroyed on every way out, an exception included.
    Wait wait;
    wait.setProgressBarVisible(false);
    wait.Message(QStringLiteral("Loading manifest"));
    wait.Show();
    // Held by a unique_ptr until it is loaded: if LoadManifest throws, the editor is destroyed
    // here and no half-loaded window is left behind.
    auto editor = std::make_unique<frmManifests>(editorParent());
    editor->LoadManifest(RecordKey(current->Tag()));
    // The keys include the manifest being opened, as it is one of the listed rows.
    editor->setManifestList(GetListedManifestKeys());
    // From here on the window lives by itself; without the release it would be destroyed as this
    // function returns.
    editor.release()->show();
}

#include "moc_frmManifestSelection.cpp"
