#include "exchange/windows/frmPackageImport.h"

#include "containers/clsWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/cImports.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmPackageImport::frmPackageImport(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPackageImport"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Waste Container Import"));
    setFont(ArialFont(8.25, true));
    resize(Twips::toPixelsX(6660, this), Twips::toPixelsY(6240, this));

    m_parts.build(this, QStringLiteral("lvwPackages"));
    m_cmdChangePkgNum = new QPushButton(QStringLiteral("Change Container Number"), this);
    m_cmdChangePkgNum->setObjectName(QStringLiteral("cmdChangePkgNum"));
    m_parts.list->setHeaderLabels({QStringLiteral("Generator"), QStringLiteral("Waste container #"), QStringLiteral("Duplicate")});
    m_parts.list->setRootIsDecorated(false);

    connect(m_parts.cmdBrowse, &QPushButton::clicked, this, &frmPackageImport::cmdBrowse_Click);
    connect(m_cmdChangePkgNum, &QPushButton::clicked, this, &frmPackageImport::cmdChangePkgNum_Click);
    connect(m_parts.cmdImport, &QPushButton::clicked, this, &frmPackageImport::cmdImport_Click);
    connect(m_parts.list, &ListView::ColumnClick, this, [this](int column) { SortListViewColumn(m_parts.list, column, true); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_parts.cmdImport);
    buttons->addWidget(m_cmdChangePkgNum);
    buttons->addStretch();
    buttons->addWidget(m_parts.cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_parts.headerLayout());
    layout->addLayout(m_parts.listLayout(), 1);
    layout->addWidget(m_parts.chkOverwriteGenerators);
    layout->addLayout(buttons);

    EnablePackageImportControls(false);
}

frmPackageImport::~frmPackageImport() = default;

void frmPackageImport::EnablePackageImportControls(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(m_parts.cmdImport), static_cast<QWidget*>(m_parts.list),
                             static_cast<QWidget*>(m_cmdChangePkgNum), static_cast<QWidget*>(m_parts.cmdSelectAll),
                             static_cast<QWidget*>(m_parts.cmdSelectNone)})
        control->setEnabled(enabled);
}

void frmPackageImport::cmdBrowse_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Pick file to import");
    request.initialFolder = objOptions->PkgDir();
    request.fileName = QStringLiteral("*.zip");
    request.filter = QStringLiteral("Zip Files (*.zip)|*.zip|Container Export Files (*.int)|*.int");
    const std::optional<QString> path = ui().openFileName(request);
    if (!path)
        return;

    // A file that offers nothing leaves no list behind it, so no import can run against it.
    m_parts.lblFilename->setText(*path);
    m_parts.clear();
    EnablePackageImportControls(false);
    if (!readContainerFile(*path))
        return;
    fillList();
    EnablePackageImportControls(true);
}

bool frmPackageImport::readContainerFile(const QString& path)
{
    m_imports = std::make_unique<cImports>();
    if (!ReadImportFile(*m_imports, path, ExchangeFileReader::kContainerFile,
                        QStringLiteral("This file doesn't appear to be a container export"),
                        QStringLiteral("Vessimar cannot import containers exported with versions prior to 2.1"))) {
        m_imports.reset();
        return false;
    }
    m_parts.showFileHeader(*m_imports);
    return true;
}

void frmPackageImport::fillList()
{
    ListView* list = m_parts.list;
    const auto& packages = m_imports->Packages();
    for (int n = 1; n <= int(packages.size()); ++n) {
        clsWastePackage& package = *packages[n - 1];
        auto* row = new ListViewItem({CStr(NzValue(package.GenNumber(), QString())),
                                      CStr(NzValue(package.PackageNumber(), QString())), QString()});
        row->setData(0, Qt::UserRole, QStringLiteral("I%1").arg(n));
        row->setTag(Value(n));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        list->addTopLevelItem(row);
        markDuplicate(row, package.IsDuplicate());
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    sizeColumns();
}

void frmPackageImport::markDuplicate(QTreeWidgetItem* row, bool duplicate)
{
    row->setText(kDuplicateColumn, duplicate ? QStringLiteral("Duplicate") : QString());
    row->setCheckState(0, duplicate ? Qt::Unchecked : Qt::Checked);
}

void frmPackageImport::cmdChangePkgNum_Click()
{
    auto* row = static_cast<ListViewItem*>(m_parts.list->currentItem());
    if (!row || !m_imports)
        return;
    clsWastePackage& package = *m_imports->Packages()[row->Tag().longValue() - 1];
    const std::optional<QString> answer = ui().inputBox(QStringLiteral("Enter new package number"),
                                                        QStringLiteral("Change Container ID"),
                                                        CStr(NzValue(package.PackageNumber(), QString())));
    if (!answer || answer->isEmpty())
        return;
    package.setPackageNumber(Value(*answer));
    row->setText(kNumberColumn, *answer);
    markDuplicate(row, package.IsDuplicate());
}

void frmPackageImport::cmdImport_Click()
{
    if (!m_imports)
        return;
    bool anyTicked = false;
    for (int index = 0; index < m_parts.list->topLevelItemCount(); ++index) {
        auto* row = static_cast<ListViewItem*>(m_parts.list->topLevelItem(index));
        if (row->checkState(0) != Qt::Checked)
            continue;
        m_imports->ImportPackage(int(row->Tag().longValue()), row->text(kNumberColumn));
        anyTicked = true;
    }
    if (!anyTicked) {
        MsgBox(QStringLiteral("No packages selected for import"));
        return;
    }
    m_imports->setCalculatePCIGM(AskAutoCalculation());
    try {
        m_imports->Run(m_parts.chkOverwriteGenerators->isChecked());
    } catch (const VsError& error) {
        // The run keeps nothing of a failed import; the window stays for another try.
        MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("Import completed"));
    if (m_refreshList)
        m_refreshList();
    close();
}

void frmPackageImport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void frmPackageImport::sizeColumns()
{
    const int width = m_parts.list->viewport()->width();
    m_parts.list->setColumnWidth(kGeneratorColumn, width * 3 / 10);
    m_parts.list->setColumnWidth(kNumberColumn, width * 4 / 10);
    m_parts.list->setColumnWidth(kDuplicateColumn, width * 3 / 10);
}
