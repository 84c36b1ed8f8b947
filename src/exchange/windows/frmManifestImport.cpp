/*
 * Lets the user pick an exchange file, lists the manifests it offers and imports the ticked ones.
 * Browsing first drops all that belongs to the former file, then gives listCandidates three
 * callbacks: one reads the file, one counts its manifests, one adds a row. The reader in m_imports
 * is the state these steps share: it is kept once a file has been accepted, and it also takes the
 * Yes or No answer. Importing turns the ticks into marks on that reader, runs it, and closes the
 * window on success.
 */
#include "exchange/windows/frmManifestImport.h"

#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "controls/windows/ctlAutoFill.h"
#include "core/FileHelpers.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/ViewOnlyHeld.h"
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
    // An archive that raises a VsError while being opened or listed counts as not holding one
    // entry, so the user gets the same refusal as for an archive of several files. Other
    // exceptions pass through to the caller.
    try {
        cUnzip archive;
        archive.setZipFile(path);
        archive.setMostEntries(1);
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
    // Qt deletes the window once it has closed, so it must be created with new and not be used by
    // its opener afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Manifest Import"));
    setFont(ArialFont(8.25, true));
    resize(Twips::toPixelsX(6660, this), Twips::toPixelsY(6135, this));

    // The pointers in m_parts are null until build() has run, so it comes before the header
    // labels, the connections and the layouts.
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

// Sets what can be used and what is visible from two facts: whether a file is listed and whether
// its reader is secure. With no reader, picture and question are both hidden; a secure file shows
// the picture alone, any other the question alone. Visibility is worked out when this is called,
// so it must be called again after m_imports changes.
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
    request.initialFolder = MakeProgramFolder(objOptions->ManDir());
    request.fileName = QStringLiteral("*.zip");
    request.filter = QStringLiteral("Zip Files (*.zip)|*.zip|Manifest Export Files (*.mc)|*.mc");
    const std::optional<QString> path = ui().openFileName(request);
    if (!path)
        return;

    // A file that offers nothing leaves no list behind it, so no import can run against it.
    m_parts.lblFilename->setText(*path);
    m_parts.clear();
    // Dropped before the controls are set below; otherwise the key picture of a former secure file
    // would stay visible while the next one is read.
    m_imports.reset();
    // Numbers left from the former file would mark rows of the new one as duplicates.
    m_listedNumbers.clear();
    // The former answer went to the former reader. Left in the box, it would seem to apply to a
    // new reader that never received it.
    m_cboNonSecure->setText(QString());
    EnableManifestImportControls(false);
    // The count and row callbacks use m_imports without a test. They rely on being called after
    // the read callback has returned the empty text, since that is when m_imports has been set.
    const bool listed = m_parts.listCandidates([this, &path](ProgressSteps& steps) { return readManifestFile(*path, steps); },
                                               [this] { return m_imports->ManifestCount(); }, [this](int n) { addManifestRow(n); });
    sizeColumns();
    if (!listed) {
        // A Cancel while the rows are being listed comes after the reader was accepted, so it has
        // to be dropped here as well.
        m_imports.reset();
        return;
    }
    EnableManifestImportControls(true);
}

QString frmManifestImport::readManifestFile(const QString& path, ProgressSteps& steps)
{
    // The reader extracts a zip into a folder of its own, so the program folder stays clean.
    const bool zipped = path.right(3).compare(QLatin1String("ZIP"), Qt::CaseInsensitive) == 0;
    // The last three letters of the path decide, so "x.zip" and "x.ZIP" are both checked, while an
    // .mc file goes straight to the reader.
    if (zipped && !archiveHoldsOneEntry(path))
        return QStringLiteral("Invalid manifest export");
    // The reader stays local until the file is accepted. A refusal or a Cancel passing through
    // frees it and leaves m_imports null.
    auto imports = std::make_unique<cImports>();
    const QString refusal = ReadImportFile(*imports, path, steps, ExchangeFileReader::kManifestFile,
                                           QStringLiteral("This file doesn't appear to be a manifest export"),
                                           QStringLiteral("Vessimar cannot import manifests exported with versions prior to 2.1"));
    if (!refusal.isEmpty())
        return refusal;
    m_imports = std::move(imports);
    m_parts.showFileHeader(*m_imports);
    return {};
}

void frmManifestImport::addManifestRow(int n)
{
    const std::unique_ptr<clsManifest> manifest = m_imports->Manifest(n);
    // A number an earlier row of the file holds will be held once that row is imported.
    const QString number = CStr(NzValue(manifest->ManifestNumber(), QString())).toLower();
    // Tested before the number is inserted, or every row would find itself. If a file holds "A12"
    // and then "a12", the first finds an empty set; the second finds "a12" and is a duplicate even
    // when the database holds neither.
    const bool listedBefore = m_listedNumbers.contains(number);
    m_listedNumbers.insert(number);
    const bool duplicate = listedBefore || manifest->IsDuplicate();
    // A view-only manifest held under the number stays as it stands: one arriving view-only is
    // not imported beside it.
    const QString mark = !duplicate                                     ? QString()
                         : ViewOnlyManifestHeld(manifest->ManifestNumber()) ? QStringLiteral("View-only")
                                                                            : QStringLiteral("Duplicate");
    // Both marks go with duplicate set, so either row starts unticked; the mark differs in wording
    // alone. The position n, not the place in the list, identifies the manifest later.
    m_parts.addCandidateRow({CStr(NzValue(manifest->ManifestNumber(), QString())), mark}, n, duplicate);
}

// Passes the answer to the reader as soon as it is made; the import does not look at the box
// again. "No" turns the reader's secure setting on and "Yes" turns it off. Without an answer the
// setting stays as it was. Setting cancel tells the box that the entry is refused.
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
    const QList<ListViewItem*> ticked = m_parts.tickedRows();
    if (ticked.isEmpty()) {
        MsgBox(QStringLiteral("No manifests selected for import"));
        return;
    }
    // After a failed or cancelled import the window stays open with the same reader. Marks from
    // that attempt would bring in manifests the user has since unticked.
    m_imports->UnmarkAll();
    // The tag holds the position in the file, which sorting does not change: the third manifest of
    // the file is still 3 when its row stands at the top.
    for (const ListViewItem* row : ticked)
        m_imports->ImportManifest(int(row->Tag().longValue()));
    // A secure file arrives as it was sent: nothing is calculated.
    if (!m_imports->SecureManifest())
        m_imports->setCalculatePCIGM(AskAutoCalculation());
    // A failure or Cancel leaves the window, its list and its ticks for another try. Closing also
    // disposes of the window, so it is the last step.
    if (m_parts.runImport(*m_imports, m_refreshList))
        close();
}

void frmManifestImport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void frmManifestImport::sizeColumns()
{
    // The shares are tenths and add up to ten: a list 400 pixels wide gives the number about 280
    // and the mark about 120.
    m_parts.sizeColumns({7, 3});
}

#include "moc_frmManifestImport.cpp"
