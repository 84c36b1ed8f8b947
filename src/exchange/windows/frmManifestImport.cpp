#include "exchange/windows/frmManifestImport.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/cImports.h"
#include "manifests/clsManifest.h"
#include "platform/error/VsError.h"
#include "platform/ui/UserInterface.h"
#include "platform/value/ValueConvert.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"
#include "platform/zip/cUnzip.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A manifest export is zipped alone; any other archive is refused before it is read.
bool archiveHoldsOneEntry(const QString& path)
{
    try {
        cUnzip archive;
        archive.setZipFile(path);
        archive.Directory();
        return archive.FileCount() == 1;
    } catch (const VsError&) {
        return false;
    }
}

} // namespace

frmManifestImport::frmManifestImport(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmManifestImport"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Manifest Import"));
    setFont(ArialFont(8.25, true));
    resize(Twips::toPixelsX(6660, this), Twips::toPixelsY(6135, this));

    m_parts.build(this, QStringLiteral("lvwManifests"));
    m_parts.list->setHeaderLabels({QStringLiteral("Manifest #"), QStringLiteral("Duplicate")});
    m_parts.list->setRootIsDecorated(false);

    m_imgSecure = new QLabel(this);
    m_imgSecure->setObjectName(QStringLiteral("imgSecure"));
    m_imgSecure->setPixmap(QPixmap(QStringLiteral(":/images/key.png")));
    m_lblNonSecure = new QLabel(QStringLiteral("Should changes be allowed to this manifest when imported?"), this);
    m_lblNonSecure->setObjectName(QStringLiteral("lblNonSecure"));
    m_cboNonSecure = new ctlAutoFill(this);
    m_cboNonSecure->setObjectName(QStringLiteral("cboNonSecure"));
    m_cboNonSecure->setFixedWidth(Twips::toPixelsX(855, this));
    m_cboNonSecure->AddItem(QStringLiteral("Yes"));
    m_cboNonSecure->AddItem(QStringLiteral("No"));

    connect(m_parts.cmdBrowse, &QPushButton::clicked, this, &frmManifestImport::cmdBrowse_Click);
    connect(m_parts.cmdImport, &QPushButton::clicked, this, &frmManifestImport::cmdImport_Click);
    connect(m_cboNonSecure, &ctlAutoFill::SelectionMade, this, &frmManifestImport::cboNonSecure_SelectionMade);
    connect(m_parts.list, &ListView::ColumnClick, this, [this](int column) { SortListViewColumn(m_parts.list, column, true); });

    auto* top = new QHBoxLayout;
    top->addLayout(m_parts.headerLayout(), 1);
    top->addWidget(m_imgSecure, 0, Qt::AlignTop);
    auto* question = new QHBoxLayout;
    question->addWidget(m_lblNonSecure, 1);
    question->addWidget(m_cboNonSecure);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_parts.cmdImport);
    buttons->addStretch();
    buttons->addWidget(m_parts.cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(question);
    layout->addLayout(m_parts.listLayout(), 1);
    layout->addWidget(m_parts.chkOverwriteGenerators);
    layout->addLayout(buttons);

    EnableManifestImportControls(false);
}

frmManifestImport::~frmManifestImport() = default;

void frmManifestImport::EnableManifestImportControls(bool enabled)
{
    for (QWidget* control : {static_cast<QWidget*>(m_parts.cmdImport), static_cast<QWidget*>(m_parts.list),
                             static_cast<QWidget*>(m_parts.cmdSelectAll), static_cast<QWidget*>(m_parts.cmdSelectNone)})
        control->setEnabled(enabled);
    const bool secure = m_imports && m_imports->SecureManifest();
    m_imgSecure->setVisible(secure);
    m_lblNonSecure->setVisible(!secure && enabled);
    m_cboNonSecure->setVisible(!secure && enabled);
}

void frmManifestImport::cmdBrowse_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Pick file to import");
    request.initialFolder = objOptions->ManDir();
    request.fileName = QStringLiteral("*.zip");
    request.filter = QStringLiteral("Zip Files (*.zip)|*.zip|Manifest Export Files (*.mc)|*.mc");
    const std::optional<QString> path = ui().openFileName(request);
    if (!path)
        return;

    // A file that offers nothing leaves no list behind it, so no import can run against it.
    m_parts.lblFilename->setText(*path);
    m_parts.clear();
    m_imports.reset();
    m_cboNonSecure->setText(QString());
    EnableManifestImportControls(false);
    if (!readManifestFile(*path))
        return;
    fillList();
    EnableManifestImportControls(true);
}

bool frmManifestImport::readManifestFile(const QString& path)
{
    // The reader extracts a zip into a folder of its own, so the program folder stays clean.
    const bool zipped = path.right(3).compare(QLatin1String("ZIP"), Qt::CaseInsensitive) == 0;
    if (zipped && !archiveHoldsOneEntry(path)) {
        MsgBox(QStringLiteral("Invalid manifest export"));
        return false;
    }
    auto imports = std::make_unique<cImports>();
    if (!ReadImportFile(*imports, path, ExchangeFileReader::kManifestFile,
                        QStringLiteral("This file doesn't appear to be a manifest export"),
                        QStringLiteral("Vessimar cannot import manifests exported with versions prior to 2.1")))
        return false;
    m_imports = std::move(imports);
    m_parts.showFileHeader(*m_imports);
    return true;
}

void frmManifestImport::fillList()
{
    ListView* list = m_parts.list;
    const auto& manifests = m_imports->Manifests();
    for (int n = 1; n <= int(manifests.size()); ++n) {
        const clsManifest& manifest = *manifests[n - 1];
        const bool duplicate = manifest.IsDuplicate();
        auto* row = new ListViewItem({CStr(NzValue(manifest.ManifestNumber(), QString())),
                                      duplicate ? QStringLiteral("Duplicate") : QString()});
        row->setData(0, Qt::UserRole, QStringLiteral("I%1").arg(n));
        row->setTag(Value(n));
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, duplicate ? Qt::Unchecked : Qt::Checked);
        list->addTopLevelItem(row);
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    sizeColumns();
}

void frmManifestImport::cboNonSecure_SelectionMade(bool& cancel)
{
    if (!m_cboNonSecure->EntryInList()) {
        MsgBox(QStringLiteral("You must select either Yes or No"));
        cancel = true;
        return;
    }
    // "no" in any case makes the manifests view-only.
    if (m_imports)
        m_imports->setSecureManifest(m_cboNonSecure->Text().compare(QLatin1String("No"), Qt::CaseInsensitive) == 0);
}

void frmManifestImport::cmdImport_Click()
{
    if (!m_imports)
        return;
    bool anyTicked = false;
    for (int index = 0; index < m_parts.list->topLevelItemCount(); ++index) {
        auto* row = static_cast<ListViewItem*>(m_parts.list->topLevelItem(index));
        if (row->checkState(0) != Qt::Checked)
            continue;
        m_imports->ImportManifest(int(row->Tag().longValue()));
        anyTicked = true;
    }
    if (!anyTicked) {
        MsgBox(QStringLiteral("No manifests selected for import"));
        return;
    }
    if (!m_imports->SecureManifest())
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

void frmManifestImport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void frmManifestImport::sizeColumns()
{
    const int width = m_parts.list->viewport()->width();
    m_parts.list->setColumnWidth(kNumberColumn, width * 7 / 10);
    m_parts.list->setColumnWidth(kDuplicateColumn, width * 3 / 10);
}
