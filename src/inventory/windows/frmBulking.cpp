/*
 * Runs a bulking from the choice of method to the saved container. The window has two pages: the
 * first stores the method in m_option, the second lists the candidates, and its OK button starts
 * the run. The run fills a new container in an editor, waits in place until the user is done
 * there, and saves only after a confirmation. While it waits, m_running blocks a second run and
 * the closing of this window. Both windows close at the end of a run, whether or not it saved.
 */
#include "inventory/windows/frmBulking.h"

#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/ErrorReporting.h"
#include "core/PackageFilter.h"
#include "inventory/windows/frmViewInventory.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/PopupWait.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include "platform/windows/WindowPlacement.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QLabel* optionTitle(const QString& caption, QWidget* parent)
{
    auto* title = new QLabel(caption, parent);
    title->setFont(ArialFont(12, true));
    title->setStyleSheet(QStringLiteral("color: #008000;"));
    return title;
}

QLabel* optionText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(ArialFont(8.25));
    return label;
}

QPushButton* namedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The active containers on no manifest: the only ones a bulk may take.
PackageFilter bulkingCandidates()
{
    // A candidate is not yet bulked into another container, is not view-only, has no entry in
    // DecayedPackage and has no manifest.
    return PackageFilter{FilterPiece::IsNull(QStringLiteral("BulkedIntoPackageKey")),
                         FilterPiece::IsFalse(QStringLiteral("ViewOnly")),
                         FilterPiece::IsNull(QStringLiteral("DecayedPackage")),
                         FilterPiece::IsNull(QStringLiteral("ManifestKey"))};
}

} // namespace

frmBulking::frmBulking(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBulking"));
    setWindowTitle(QStringLiteral("Bulking"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));

    // The order of the pages counts: index 0 is the choice of method and index 1 the selection,
    // and showEvent and chooseOption switch by these numbers.
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildOptionsPage());
    m_pages->addWidget(buildSelectionPage());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(Twips::toPixelsX(6600, this), Twips::toPixelsY(5400, this));
}

QWidget* frmBulking::buildOptionsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("fraBulkOptions(1)"));
    struct Option
    {
        BulkingOption option;
        QString title;
        QString text;
        QString button;
        QString buttonName;
    };
    const Option options[] = {
        {BulkingOption::Radionuclide, QStringLiteral("Bulk to Radionuclide"),
         QStringLiteral("Perform a complete consolidation of all nuclides on each package.  No individual waste stream "
                        "information is kept."),
         QStringLiteral("Bulking Option 1"), QStringLiteral("cmdBulkRad")},
        {BulkingOption::WasteDescription, QStringLiteral("Bulk to Waste Description"),
         QStringLiteral("Consolidation is performed on all nuclides not part of individual waste streams.  All waste "
                        "streams are kept with their respective nuclides."),
         QStringLiteral("Bulking Option 2"), QStringLiteral("cmdBulkWD")},
    };

    // Each option: its green title over its text, its button beside the text, a gap after.
    auto* layout = new QGridLayout(page);
    // Each option takes three grid rows: title, text with button, gap. Two options fill rows 0 to
    // 5, so row ends at 6; row 6 then takes the spare height and Cancel Bulking sits in row 7.
    int row = 0;
    for (const Option& option : options) {
        QPushButton* choose = namedButton(option.button, option.buttonName, page);
        layout->addWidget(optionTitle(option.title, page), row, 0, 1, 2);
        layout->addWidget(optionText(option.text, page), row + 1, 0);
        layout->addWidget(choose, row + 1, 1, Qt::AlignTop);
        layout->setRowMinimumHeight(row + 2, 16);
        row += 3;
        // The option is captured by value, because the options array is gone when the button is
        // pressed.
        connect(choose, &QPushButton::clicked, this, [this, chosen = option.option] { chooseOption(chosen); });
    }
    QPushButton* cmdCancel = namedButton(QStringLiteral("Cancel Bulking"), QStringLiteral("cmdCancel(0)"), page);
    layout->setRowStretch(row, 1);
    layout->addWidget(cmdCancel, row + 1, 1);
    layout->setColumnStretch(0, 1);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    return page;
}

QWidget* frmBulking::buildSelectionPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("fraBulkOptions(2)"));
    m_lstPackages = new ctlPackageList(page);
    m_lstPackages->setObjectName(QStringLiteral("lstPackages"));
    m_lstPackages->setMultiSelect(true);
    QPushButton* cmdCancel = namedButton(QStringLiteral("Cancel Bulking"), QStringLiteral("cmdCancel(1)"), page);
    QPushButton* cmdOK = namedButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), page);
    // Only this page's buttons are kept for disabling: a run starts from here, so the first page
    // is out of sight while it lasts.
    m_commands = {cmdCancel, cmdOK};

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(optionTitle(QStringLiteral("Select Waste Packages to Bulk"), page));
    layout->addWidget(m_lstPackages, 1);
    layout->addLayout(buttons);

    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdOK, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { cmdOK_Click(); }); });
    return page;
}

// Loads the candidates at the first show only; a later show keeps the list and the page as they
// are.
void frmBulking::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the load, so a failing load is not repeated by the next show.
    m_loaded = true;
    CentreOnOwner(this);
    RunReportingErrors([this] { m_lstPackages->setWhereClause(bulkingCandidates()); });
    m_pages->setCurrentIndex(0);
}

// Refuses to close during a run, since cmdOK_Click is still on the stack and goes on using the
// members after the wait. WA_DeleteOnClose would otherwise delete the window under it.
void frmBulking::closeEvent(QCloseEvent* event)
{
    // The run waiting on the editor still needs this window.
    if (m_running) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Moves on to the selection page. Nothing leads back to the first page, so another method needs a
// new window.
void frmBulking::chooseOption(BulkingOption option)
{
    m_option = option;
    m_pages->setCurrentIndex(1);
}

void frmBulking::setCommandsEnabled(bool enabled)
{
    for (QPushButton* command : m_commands)
        command->setEnabled(enabled);
}

// The whole run: collect the selected keys, fill a new container, let the user complete it, save,
// refresh and close. It returns only when the editor stage is over, as confirmInEditor waits
// inside this call.
void frmBulking::cmdOK_Click()
{
    // The wait handles events, so this method can be entered again while a run is on; m_running
    // turns that call away. Without a chosen method there is nothing to fill the container by.
    if (m_running || !m_option)
        return;
    // The keys are copied out of the rows now, so the later steps do not depend on the list or its
    // selection.
    QList<Value> sourceKeys;
    for (const ListViewItem* row : m_lstPackages->ListItems())
        if (row->isSelected())
            sourceKeys << row->Tag();
    // The window stays open here, so the user can select and press OK again.
    if (sourceKeys.isEmpty()) {
        MsgBox(QStringLiteral("You must pick the packages to bulk"));
        return;
    }

    // The wait handles events, and the editor may be destroyed in it. The QPointer then turns
    // null, which the tests before deleteLater and close rely on.
    QPointer<frmWastePackage> editor = new frmWastePackage;
    bool saved = false;
    try {
        // OK and Cancel Bulking start nothing, and the window stays, while the run waits.
        m_running = true;
        setCommandsEnabled(false);
        // The order is fixed: AddPackage prepares the editor's new container, FillBulkedPackage
        // writes the sources' contents into it, and only then does the user see it.
        editor->AddPackage();
        FillBulkedPackage(editor->objWP(), *m_option, sourceKeys);
        // The && keeps SaveBulkedPackage from running unless the user has confirmed; after a
        // cancel, saved stays false and nothing is written here.
        saved = confirmInEditor(editor) && SaveBulkedPackage(editor->objWP(), sourceKeys);
    } catch (...) {
        // The window must be usable again before the error travels on to RunReportingErrors: with
        // m_running left set, closeEvent would refuse every close. The window stays open with its
        // selection, and the editor is discarded.
        m_running = false;
        setCommandsEnabled(true);
        if (editor)
            editor->deleteLater();
        throw;
    }
    // Cleared before the close below, which closeEvent would otherwise refuse.
    m_running = false;
    // The editor's own refresh ran before the sources were marked.
    if (saved)
        frmViewInventory::RefreshOpenLists();
    if (editor)
        editor->close();
    // Reached after a cancelled editor too, so cancelling there ends the whole bulking.
    close();
}

bool frmBulking::confirmInEditor(const QPointer<frmWastePackage>& editor)
{
    // Both flags are set before the editor is shown, so they already hold at the user's first
    // press: its save then hides the window, which ends the wait, and leaves the writing to
    // SaveBulkedPackage.
    editor->blnHideAfterSave = true;
    editor->blnDoNotSave = true;
    editor->show();
    // On false the editor is not touched again, as it may no longer exist.
    if (!WaitWhileVisible(editor))
        return false;
    // A wait ended by the program quitting leaves the editor open and unconfirmed.
    return !editor->isVisible() && !editor->blnCancelPushed && editor->DataMode() == QLatin1String("VIEW");
}

#include "moc_frmBulking.cpp"
