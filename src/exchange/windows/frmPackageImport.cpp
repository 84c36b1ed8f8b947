/*
 * Lists the waste containers of an exchange file, lets the user renumber them and imports the
 * ticked ones. Browsing renews the reader and two lookups, one for view-only containers and one
 * for generator keys, which then serve the rows as they are added. Each row carries what the
 * import needs: its position in the file as tag, its generator under a data role, and its
 * container number as text. A changed number lives in the row, so the import passes it to the
 * reader together with the position. Before that, ticked rows that would be stored under one
 * number are refused.
 */
#include "exchange/windows/frmPackageImport.h"

#include "containers/clsWastePackage.h"
#include "controls/windows/ListView.h"
#include "controls/windows/ListViewHelpers.h"
#include "core/FileHelpers.h"
#include "core/ValueHelpers.h"
#include "core/cOptions.h"
#include "exchange/cImports.h"
#include "platform/value/ValueConvert.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/Twips.h"
#include "platform/windows/WindowFonts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

frmPackageImport::frmPackageImport(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmPackageImport"));
    // The window disposes of itself when closed, after an import or by the user, and takes the
    // reader and the lookups with it.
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

    // Nothing can be imported or renumbered until a file has been listed.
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
    request.initialFolder = MakeProgramFolder(objOptions->PkgDir());
    request.fileName = QStringLiteral("*.zip");
    request.filter = QStringLiteral("Zip Files (*.zip)|*.zip|Container Export Files (*.int)|*.int");
    const std::optional<QString> path = ui().openFileName(request);
    if (!path)
        return;

    // A file that offers nothing leaves no list behind it, so no import can run against it.
    m_parts.lblFilename->setText(*path);
    m_parts.clear();
    EnablePackageImportControls(false);
    // markDuplicate uses this lookup without testing that it exists, so it must be made before the
    // first row is added. Making it anew also drops what belonged to the former browse.
    m_viewOnlyContainers.emplace(false);
    // A key remembered from an earlier browse could be out of date, above all a null one, if the
    // generator has been added to the database since.
    m_generatorKeys.clear();
    const bool listed = m_parts.listCandidates([this, &path](ProgressSteps& steps) { return readContainerFile(*path, steps); },
                                               [this] { return m_imports->PackageCount(); }, [this](int n) { addPackageRow(n); });
    sizeColumns();
    if (!listed) {
        // The reader is put in m_imports before the file is read, so after a refusal or a Cancel
        // it is still there and must be dropped.
        m_imports.reset();
        return;
    }
    EnablePackageImportControls(true);
}

QString frmPackageImport::readContainerFile(const QString& path, ProgressSteps& steps)
{
    // Set before reading because the header, the count and the rows all go through the member;
    // cmdBrowse_Click clears it again if the file is not listed.
    m_imports = std::make_unique<cImports>();
    const QString refusal = ReadImportFile(*m_imports, path, steps, ExchangeFileReader::kContainerFile,
                                           QStringLiteral("This file doesn't appear to be a container export"),
                                           QStringLiteral("Vessimar cannot import containers exported with versions prior to 2.1"));
    if (refusal.isEmpty())
        m_parts.showFileHeader(*m_imports);
    return refusal;
}

void frmPackageImport::addPackageRow(int n)
{
    const std::unique_ptr<clsWastePackage> package = m_imports->Package(n);
    // A file names a few generators for thousands of containers: each is looked up once.
    const QString generator = CStr(NzValue(package->GenNumber(), QString())) + QChar(0) + CStr(NzValue(package->GenName(), QString()));
    // The lookup text joins number and name with a null character: number "1" with name "2A" and
    // number "12" with name "A" would otherwise both read "12A". Three results are possible: no
    // entry yet, an entry with a key, or a null entry for a generator the database does not hold.
    const auto known = m_generatorKeys.constFind(generator);
    if (package->GenKey().isMissing() && known != m_generatorKeys.cend())
        package->setGenKey(*known);
    // The row is added ticked and without a mark; markDuplicate below corrects both where needed.
    QTreeWidgetItem* row = m_parts.addCandidateRow({CStr(NzValue(package->GenNumber(), QString())),
                                                    CStr(NzValue(package->PackageNumber(), QString())), QString()},
                                                   n, false);
    // The column shows the generator's number alone. The full text is kept with the row so that
    // numberGivenTwice can tell apart two generators that share a number but not a name.
    row->setData(kGeneratorColumn, kGeneratorRole, generator);
    // No container of a generator the database does not hold is stored: the row stays ticked.
    if (known != m_generatorKeys.cend() && known->isNull())
        return;
    markDuplicate(row, *package);
    // Reached for the first container of a generator, after its duplicate test. The key is stored
    // even when null, and a null one sends the generator's later containers out at the return
    // above. Thousands of containers from two generators thus leave two entries.
    if (known == m_generatorKeys.cend())
        m_generatorKeys.insert(generator, package->GenKey());
}

void frmPackageImport::markDuplicate(QTreeWidgetItem* row, clsWastePackage& package) const
{
    // A view-only container of the number is never replaced: the import leaves this one out.
    const bool duplicate = package.IsDuplicate();
    // The view-only lookup is skipped for a container already found to be a duplicate, so
    // "Duplicate" wins when both would apply.
    const bool viewOnly = !duplicate && m_viewOnlyContainers->held(package.GenKey(), package.PackageNumber());
    row->setText(kDuplicateColumn, viewOnly    ? QStringLiteral("View-only")
                                   : duplicate ? QStringLiteral("Duplicate")
                                               : QString());
    // This overrides a tick the user has set or removed: a row given a free number becomes ticked
    // again. Clashes between two rows of the list are left to numberGivenTwice.
    row->setCheckState(0, duplicate || viewOnly ? Qt::Unchecked : Qt::Checked);
}

void frmPackageImport::cmdChangePkgNum_Click()
{
    // The current row is changed, whether ticked or not. The cast holds because the rows come from
    // addCandidateRow, which makes ListViewItem objects.
    auto* row = static_cast<ListViewItem*>(m_parts.list->currentItem());
    if (!row || !m_imports)
        return;
    const std::optional<QString> answer = ui().inputBox(QStringLiteral("Enter new package number"),
                                                        QStringLiteral("Change Container ID"), row->text(kNumberColumn));
    // An empty entry is treated like Cancel, so a row cannot lose its number here.
    if (!answer || answer->isEmpty())
        return;
    // The row keeps the number; the candidate read again takes it for the duplicate test.
    const std::unique_ptr<clsWastePackage> package = m_imports->Package(int(row->Tag().longValue()));
    package->setPackageNumber(Value(*answer));
    row->setText(kNumberColumn, *answer);
    markDuplicate(row, *package);
}

void frmPackageImport::cmdImport_Click()
{
    if (!m_imports)
        return;
    const QList<ListViewItem*> ticked = m_parts.tickedRows();
    if (ticked.isEmpty()) {
        MsgBox(QStringLiteral("No packages selected for import"));
        return;
    }
    // Checked before any mark is set, so a refusal leaves the reader as it was and the window open
    // for the user to change a number.
    if (const QString refusal = numberGivenTwice(ticked); !refusal.isEmpty()) {
        MsgBox(refusal);
        return;
    }
    // Marks left by an attempt that failed or was cancelled would add containers that are no
    // longer ticked.
    m_imports->UnmarkAll();
    for (const ListViewItem* row : ticked)
        m_imports->ImportPackage(int(row->Tag().longValue()), row->text(kNumberColumn));
    // Asked after the refusals above, so the user is not questioned about an import that will not
    // run.
    m_imports->setCalculatePCIGM(AskAutoCalculation());
    if (m_parts.runImport(*m_imports, m_refreshList))
        close();
}

// Returns the message for the first clash in list order, or the empty text when there is none.
// Unticked rows are not passed in, so unticking one of the two settles a clash.
QString frmPackageImport::numberGivenTwice(const QList<ListViewItem*>& ticked)
{
    // The database tells numbers apart regardless of letter case.
    QSet<QString> taken;
    for (const ListViewItem* row : ticked) {
        const QString number = row->text(kNumberColumn);
        // Generator and number together make the place. Under one generator "ab1" and "AB1" both
        // become "ab1" and clash; the same number under another generator does not.
        const QString place = row->data(kGeneratorColumn, kGeneratorRole).toString() + QChar(0) + number.toLower();
        if (!taken.contains(place)) {
            taken.insert(place);
            continue;
        }
        // The message quotes the number as the later row shows it, not in lower case. Both texts
        // are filled in by a single arg() call, so a "%2" inside the generator text is not taken
        // for a placeholder.
        return QStringLiteral("More than one ticked container of generator %1 would be stored as container %2, and the "
                              "later would take the place of the earlier. Change the number of one of them, or untick it, "
                              "and import again.")
            .arg(row->text(kGeneratorColumn), number);
    }
    return {};
}

void frmPackageImport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    sizeColumns();
}

void frmPackageImport::sizeColumns()
{
    // Three, four and three tenths fill the width: about 150, 200 and 150 pixels of 500.
    m_parts.sizeColumns({3, 4, 3});
}

#include "moc_frmPackageImport.cpp"
