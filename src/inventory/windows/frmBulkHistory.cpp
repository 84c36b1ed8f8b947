/*
 * Lists the containers that went into one bulk container and opens a double-clicked one in a new
 * container editor. The constructor only builds the window; the list is filled at the first show,
 * from the key the opener has put into BulkingKey by then. Loading and double-clicks both run
 * through RunReportingErrors, so that their errors do not escape into Qt's event handling.
 */
#include "inventory/windows/frmBulkHistory.h"

#include "container_editor/windows/frmWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ctlPackageList.h"
#include "core/ErrorReporting.h"
#include "core/RecordKeys.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmBulkHistory::frmBulkHistory(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmBulkHistory"));
    setWindowTitle(QStringLiteral("Bulking History"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(ArialFont(8.25, true));

    m_lstPackages = new ctlPackageList(this);
    m_lstPackages->setObjectName(QStringLiteral("lstPackages"));
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lstPackages, 1);
    layout->addLayout(buttons);
    resize(Twips::toPixelsX(5600, this), Twips::toPixelsY(4200, this));

    connect(m_lstPackages, &ctlPackageList::DblClick, this, [this] { RunReportingErrors([this] { lstPackages_DblClick(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmBulkHistory::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    // Set before the load, so a load that fails is not tried again at the next show.
    m_loaded = true;
    RunReportingErrors([this] {
        // The key must reach the list before LoadList, which reads the rows for it.
        m_lstPackages->setBulkedKey(BulkingKey);
        m_lstPackages->LoadList();
    });
}

void frmBulkHistory::lstPackages_DblClick()
{
    // Null when no row is selected; the double-click then does nothing.
    const ListViewItem* selected = m_lstPackages->SelectedItem();
    if (!selected)
        return;
    // Converted before the editor is created, so a key that fails to convert leaves no editor
    // behind.
    const qint32 packageKey = RecordKey(selected->Tag());
    auto* editor = new frmWastePackage;
    editor->LoadPackage(packageKey);
    editor->show();
}

#include "moc_frmBulkHistory.cpp"
