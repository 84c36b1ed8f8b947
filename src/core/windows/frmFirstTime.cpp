/*
 * Walks the user through a stack of pages and leaves a data database chosen in the preferences.
 * Next acts on the current page, and the choice on the first page decides whether the wizard
 * connects at once, builds an empty database after the second page or imports after the third. The
 * path in hand is kept in objOptions and the old installation's folder in strFoxproFolder, both
 * shared with code outside the dialog. The builders behind schemaHooks() receive the dialog itself
 * and report their progress through it. A completed road ends in finish(), which saves, and other
 * ways out end in reject(), which clears the path.
 */
#include "core/windows/frmFirstTime.h"

#include "core/AppPaths.h"
#include "core/ErrorReporting.h"
#include "core/FileHelpers.h"
#include "core/ProgramDatabases.h"
#include "core/SchemaHooks.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/file/FileNames.h"
#include "platform/file/WorkFileRecord.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/BorderedLabel.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kAccessFilter = QStringLiteral("Microsoft Access Database (*.mdb)|*.mdb");

QLabel* wrappedLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // The explanations are whole paragraphs; without wrapping each would ask for the width of its
    // full text on one line.
    label->setWordWrap(true);
    return label;
}

QLabel* borderedLabel(const QString& name, QWidget* parent)
{
    QLabel* label = BorderedLabel(name, parent);
    // The path may be empty when the page opens, so the label keeps room for one whatever it
    // holds.
    label->setMinimumWidth(360);
    return label;
}

// The property of a page's explanation that holds its text with %1 for the caption of the
// Next button, which reads Finish where it ends the wizard.
const char* const kNamesNextButton = "vsNamesNextButton";

// Enter always means Next: no other button takes the default when it has the focus.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QString defaultDataFile()
{
    return QDir(AppPaths::programFolder()).filePath(QStringLiteral("VsData.mdb"));
}

// A folder counts as an old installation when CONTAINR.DBF is found in it. An empty folder text is
// answered with no before any search is made.
bool holdsOldInstallation(const QString& folder)
{
    return !folder.isEmpty() && !FindFileNoCase(folder, QStringLiteral("CONTAINR.DBF")).isEmpty();
}

// The old installation's INI file, or the empty text when it has none or this program cannot
// read it (above the size limit of an INI file). An unreadable one is reported and left out:
// in place of the program's own it would stop every later start and every save.
QString readableOldIni(const QString& folder)
{
    const QString oldIni = FindFileNoCase(folder, QStringLiteral("vessimar.ini"));
    if (oldIni.isEmpty())
        return QString();
    try {
        // Constructed only as a test: if the file cannot be read the constructor throws, and the
        // object itself is not used.
        [[maybe_unused]] const IniFile readable(oldIni);
    } catch (const VsError& error) {
        ReportError(error);
        return QString();
    }
    return oldIni;
}

// Copies an old folder's files; a missing folder or a failed copy is passed over.
void copyOldFolder(const QString& from, const QString& to)
{
    // Only a VsError is passed over, so one folder that fails does not keep the next ones from
    // being copied. Other exceptions still travel on.
    try {
        CopyFolderFiles(from, to);
    } catch (const VsError&) {
    }
}

} // namespace

// The FOXLLW folder directly in the user's home folder. It is only a guess at the place: callers
// must check that an installation is there before using it.
QString DefaultFoxproFolder()
{
    return QDir(QDir::homePath()).filePath(QStringLiteral("FOXLLW"));
}

// The window hints leave a title bar without a close button, so the user leaves through Cancel,
// Escape or a finished road.
frmFirstTime::frmFirstTime(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmFirstTime"));
    setWindowTitle(QStringLiteral("Welcome to Vessimar"));

    m_pages = new QStackedWidget(this);
    // The pages go in by the order of the Page enum, because showPage() uses its values as stack
    // indexes: OldFilesPage is 2 and must be the third one added.
    m_pages->addWidget(buildChoicePage());
    m_pages->addWidget(buildDataFilePage());
    m_pages->addWidget(buildOldFilesPage());
    m_pages->addWidget(buildWorkingPage());

    m_cmdCancel = button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), this);
    m_cmdPrev = button(QStringLiteral("cmdPrev"), QStringLiteral("Previous"), this);
    m_cmdNext = button(QStringLiteral("cmdNext"), QStringLiteral("Next"), this);
    // Enter presses this button from wherever the focus is, which works because button() takes the
    // automatic default away from the others.
    m_cmdNext->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch();
    buttons->addWidget(m_cmdPrev);
    buttons->addWidget(m_cmdNext);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connect(m_cmdCancel, &QPushButton::clicked, this, &frmFirstTime::cmdCancel_Click);
    connect(m_cmdPrev, &QPushButton::clicked, this, &frmFirstTime::cmdPrev_Click);
    connect(m_cmdNext, &QPushButton::clicked, this, &frmFirstTime::cmdNext_Click);

    // Comes last, since it sets the captions and visibility of the Previous and Next buttons,
    // which must exist by then.
    showPage(ChoicePage);
}

QWidget* frmFirstTime::buildChoicePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraData(0)"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(wrappedLabel(QStringLiteral("lblLabels(0)"),
        QStringLiteral("This appears to be the first time you have run Vessimar.  In order for the system to work "
                       "correctly, you will need to answer a few questions."), page));
    layout->addWidget(wrappedLabel(QStringLiteral("lblLabels(1)"),
        QStringLiteral("First of all, Vessimar needs to get its database built.  If you have Vessimar version 3.1 or "
                       "before, the database can be created from your existing Vessimar files.  Otherwise, you can "
                       "connect to an existing Vessimar database or build a new one.  Which would you like to do?"), page));

    // Radio buttons exclude one another among the children of one parent, so the three options get
    // a widget of their own.
    auto* choices = new QWidget(page);
    choices->setObjectName(QStringLiteral("fraSelData"));
    auto* choiceLayout = new QVBoxLayout(choices);
    m_optLoadFoxpro = new QRadioButton(
        QStringLiteral("Create a new Vessimar database and import data from existing Vessimar files."), choices);
    m_optLoadFoxpro->setObjectName(QStringLiteral("optLoadFoxpro"));
    m_optConnectExisting = new QRadioButton(QStringLiteral("Connect to an existing Vessimar database"), choices);
    m_optConnectExisting->setObjectName(QStringLiteral("optConnectExisting"));
    m_optNewDatabase = new QRadioButton(QStringLiteral("Create a new empty Vessimar database"), choices);
    m_optNewDatabase->setObjectName(QStringLiteral("optNewDatabase"));
    for (QRadioButton* option : {m_optLoadFoxpro, m_optConnectExisting, m_optNewDatabase})
        choiceLayout->addWidget(option);
    // The import is offered only where its converter and its field maps are available.
    const bool importAvailable = oldFormatImportAvailable();
    // One option is checked in either case, so Next has a road to follow: the import where it is
    // possible, otherwise the new empty database.
    m_optLoadFoxpro->setEnabled(importAvailable);
    (importAvailable ? m_optLoadFoxpro : m_optNewDatabase)->setChecked(true);
    layout->addWidget(choices);
    layout->addStretch();
    return page;
}

// A page that names one path: its explanation, a caption, the path in a bordered label
// and a Browse button beside it.
QWidget* frmFirstTime::buildPathPage(const PathPage& look, QLabel*& pathLabel, void (frmFirstTime::*browse)())
{
    // The page gets its final parent when the constructor adds it to the stack. The labels and the
    // button made here belong to the page and go with it.
    auto* page = new QWidget;
    page->setObjectName(look.pageName);
    auto* layout = new QVBoxLayout(page);
    QLabel* explanation = wrappedLabel(look.explanationName, look.explanation, page);
    // The text is kept with its %1 still in place, because filling it in on the label uses the
    // marker up and the caption of Next can change between visits to the page.
    explanation->setProperty(kNamesNextButton, look.explanation);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel(look.caption, page));
    // pathLabel refers to the caller's member, so this assignment is what gives setDataFile() and
    // the Browse handlers a label to write to.
    pathLabel = borderedLabel(look.pathLabelName, page);
    auto* row = new QHBoxLayout;
    row->addWidget(pathLabel, 1);
    auto* browseButton = button(look.browseName, QStringLiteral("Browse"), page);
    row->addWidget(browseButton);
    layout->addLayout(row);
    layout->addStretch();
    connect(browseButton, &QPushButton::clicked, this, browse);
    return page;
}

// The label starts empty. cmdNext_Click() fills it with the default file just before it shows this
// page.
QWidget* frmFirstTime::buildDataFilePage()
{
    return buildPathPage(
        {QStringLiteral("fraData(1)"), QStringLiteral("lblLabels(2)"),
         QStringLiteral("Vessimar will be creating a new database file to keep your data in.  This file can be created "
                        "on your local computer or it can be created on a server where multiple Vessimar users can "
                        "access it.  To use the default database, simply press \"%1\" and it will be created.  "
                        "Otherwise, press \"Browse\" to select a new directory and filename."),
         QStringLiteral("Filename:"), QStringLiteral("lblVsData"), QStringLiteral("cmdBrowse")},
        m_lblVsData, &frmFirstTime::cmdBrowse_Click);
}

// The label shows strFoxproFolder, which is empty when the default folder holds no old
// installation; Browse must then supply one.
QWidget* frmFirstTime::buildOldFilesPage()
{
    return buildPathPage(
        {QStringLiteral("fraData(2)"), QStringLiteral("lblLabels(5)"),
         QStringLiteral("Vessimar needs to know where your old Vessimar files are located.  If the default Vessimar "
                        "directory was found, it is entered in the block below.  To use this default directory, simply "
                        "press \"%1\" and it will be used.  Otherwise, press \"Browse\" to select a new directory."),
         QStringLiteral("Vessimar directory:"), QStringLiteral("lblFpDir"), QStringLiteral("cmdBrowseFPDir")},
        m_lblFpDir, &frmFirstTime::cmdBrowseFPDir_Click);
}

// Shown while a database is being built. Its label and bar are kept as members because Message()
// and ProgressBarSetting() write to them during the build.
QWidget* frmFirstTime::buildWorkingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraData(3)"));
    auto* layout = new QVBoxLayout(page);
    m_lblWaitMessage = new QLabel(QStringLiteral("Please Wait"), page);
    m_lblWaitMessage->setObjectName(QStringLiteral("lblWaitMessage"));
    m_lblWaitMessage->setAlignment(Qt::AlignCenter);
    m_lblWaitMessage->setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
    m_prgBar = new QProgressBar(page);
    m_prgBar->setObjectName(QStringLiteral("prgBar"));
    // Progress is given from 0 to 100. QProgressBar ignores a value outside its range, so a report
    // of 120 would leave the bar where it was.
    m_prgBar->setRange(0, 100);
    m_prgBar->setValue(0);
    layout->addStretch();
    layout->addWidget(m_lblWaitMessage);
    layout->addWidget(m_prgBar);
    layout->addStretch();
    return page;
}

bool frmFirstTime::oldFormatImportAvailable()
{
    const SchemaHooks& hooks = schemaHooks();
    // The order matters: foxproFieldMapsExist is tested for being set before it is called, and
    // without a converter it is not asked at all.
    return hooks.convertFoxproDatabase && hooks.foxproFieldMapsExist && hooks.foxproFieldMapsExist();
}

int frmFirstTime::currentPage() const
{
    return m_pages->currentIndex();
}

void frmFirstTime::Message(const QString& text)
{
    m_lblWaitMessage->setText(text);
    // The build runs inside the click handler, so no events are handled meanwhile. repaint() draws
    // at once, where update() would only queue the drawing until the build was over.
    repaint();
}

void frmFirstTime::ProgressBarSetting(int value)
{
    m_prgBar->setValue(value);
    repaint();
}

// Every change of page goes through here, so that the buttons and the explanation follow the page
// shown.
void frmFirstTime::showPage(int page)
{
    m_pages->setCurrentIndex(page);
    ShowWizardStep();
}

// Fits the buttons to the current page. The old files page leaves Previous alone because it is
// reached through the data file page, or again after a failed import, and Previous is visible by
// then. The working page keeps the buttons as they were.
void frmFirstTime::ShowWizardStep()
{
    switch (currentPage()) {
    case ChoicePage:
        m_cmdPrev->hide();
        m_cmdNext->setText(QStringLiteral("Next"));
        break;
    case DataFilePage:
        m_cmdPrev->show();
        // With a new empty database this page is the last before the build, so the button reads
        // Finish. On the import road the old files page still follows, so it reads Next.
        m_cmdNext->setText(m_optNewDatabase->isChecked() ? QStringLiteral("Finish") : QStringLiteral("Next"));
        break;
    case OldFilesPage:
        m_cmdNext->setText(QStringLiteral("Finish"));
        break;
    default:
        break;
    }
    // Runs after the caption is set, since it copies it: with Finish on the button, press "%1"
    // becomes press "Finish". Labels without the property give an invalid QVariant and keep their
    // text.
    for (QLabel* label : m_pages->currentWidget()->findChildren<QLabel*>()) {
        if (const QVariant text = label->property(kNamesNextButton); text.isValid())
            label->setText(text.toString().arg(m_cmdNext->text()));
    }
}

// The preference and the label change together, so the page shows the file that
// finishDataFilePage() will build at.
void frmFirstTime::setDataFile(const QString& path)
{
    objOptions->setVsMDB(path);
    m_lblVsData->setText(path);
}

void frmFirstTime::cmdPrev_Click()
{
    // The pages are numbered in the order of the import road, so one less is the page before. On
    // the choice page and the working page nothing happens. Returning to the choice page does not
    // keep a browsed file: its Next sets the default again.
    if (currentPage() == DataFilePage || currentPage() == OldFilesPage)
        showPage(currentPage() - 1);
}

void frmFirstTime::cmdCancel_Click()
{
    reject();
}

// Cancel and Escape both arrive here. The path is cleared in memory only; nothing is saved on this
// way out.
void frmFirstTime::reject()
{
    objOptions->setVsMDB(QString());
    QDialog::reject();
}

void frmFirstTime::cmdNext_Click()
{
    switch (currentPage()) {
    case ChoicePage:
        if (m_optConnectExisting->isChecked()) {
            connectToExisting();
        } else if (m_optLoadFoxpro->isChecked()) {
            const QString folder = DefaultFoxproFolder();
            // An empty folder is the sign that none is chosen yet, and finishOldFilesPage()
            // refuses to go on with it. The default is taken over only when an old installation is
            // really there.
            strFoxproFolder = holdsOldInstallation(folder) ? folder : QString();
            setDataFile(defaultDataFile());
            m_lblFpDir->setText(strFoxproFolder);
            showPage(DataFilePage);
        } else {
            // A new empty database needs no old folder, so strFoxproFolder is not touched on this
            // road.
            setDataFile(defaultDataFile());
            showPage(DataFilePage);
        }
        break;
    case DataFilePage:
        finishDataFilePage();
        break;
    case OldFilesPage:
        finishOldFilesPage();
        break;
    default:
        break;
    }
}

void frmFirstTime::connectToExisting()
{
    // Cleared before the dialog opens, so that cancelling it leaves the wizard on the choice page
    // with no database set, even if an earlier visit to the next page had set one.
    objOptions->setVsMDB(QString());
    FileDialogRequest request;
    request.title = QStringLiteral("Select Vessimar database to connect to");
    request.initialFolder = AppPaths::programFolder();
    request.filter = kAccessFilter;
    request.defaultExtension = QStringLiteral("mdb");
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen)
        return;
    // The file is opened and tested by start-up next.
    objOptions->setVsMDB(*chosen);
    finish();
}

void frmFirstTime::finishDataFilePage()
{
    // Both roads build their database at the file: never the structure database, and an
    // existing file only on a Yes, which Enter alone never gives.
    if (!MayWriteChosenFile(objOptions->VsMDB(), DatabaseInUse::MayBeReplaced) || !overwriteConfirmed(objOptions->VsMDB()))
        return;
    // The import still needs the old folder. Its database is built from finishOldFilesPage(), at
    // the path accepted here.
    if (!m_optNewDatabase->isChecked()) {
        showPage(OldFilesPage);
        return;
    }
    showPage(WorkingPage);
    repaint();
    try {
        // A missing builder is turned into a VsError so that it takes the same way as a failed
        // build: reported, then back to the data file page.
        if (!schemaHooks().buildNewDatabase)
            throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("No database builder is available."));
        schemaHooks().buildNewDatabase(*this);
    } catch (const VsError& error) {
        // Nothing was built; the user may choose another file or cancel.
        ReportError(error);
        // Going through showPage() also restores the caption and the explanation, and the path in
        // objOptions is still the one that failed.
        showPage(DataFilePage);
        return;
    }
    finish();
}

bool frmFirstTime::overwriteConfirmed(const QString& file)
{
    // A file that does not exist yet loses nothing, so no question is asked.
    if (!QFileInfo::exists(file))
        return true;
    QString question = QStringLiteral("File exists.  Do you want to overwrite?");
    // DataDatabaseRecords() gives a value only for some files. For the others the short question
    // stands alone.
    if (const std::optional<QString> records = DataDatabaseRecords(file))
        question += QStringLiteral("\n\nIt is a Vessimar database.  Overwriting it deletes its codes and these records:\n\n")
            + *records;
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Critical, QStringLiteral("Error"), MsgDefaultButton::Second)
        == MsgResult::Yes;
}

void frmFirstTime::finishOldFilesPage()
{
    // Reached when the default folder held no installation and Browse has not supplied one. The
    // page stays open for a choice.
    if (strFoxproFolder.isEmpty()) {
        MsgBox(QStringLiteral("You need to select a directory where Vessimar is located"));
        return;
    }
    showPage(WorkingPage);
    repaint();
    try {
        // The hook is called without a test because the import option is enabled only where
        // oldFormatImportAvailable() has found it set.
        schemaHooks().convertFoxproDatabase(*this);
    } catch (const VsError& error) {
        ReportError(error);
        showPage(OldFilesPage);
        return;
    }
    // Only after a successful conversion; a failed one returns above with the preferences and the
    // exchange folders untouched.
    takeOldInstallationSettings();
    finish();
}

void frmFirstTime::takeOldInstallationSettings()
{
    // Held aside because Load() reads the preferences anew, and the file just built must remain
    // the one the program uses. It is put back right after the load.
    const QString dataFile = objOptions->VsMDB();
    const QString oldIni = readableOldIni(strFoxproFolder);
    // Saved as every file is: a copy that fails keeps the preferences there and says why.
    if (!oldIni.isEmpty())
        RunReportingErrors([&] { CopyFileReplacing(oldIni, AppPaths::iniFilePath(QStringLiteral("Vessimar.ini"))); });
    // The database stands by now: a failed read is reported and the remaining steps still run.
    RunReportingErrors([] { objOptions->Load(); });
    objOptions->setVsMDB(dataFile);

    // The exchange and backup folders become the program's own, as the preferences name them
    // by default, and the old installation's files move into them.
    const cOptions defaults;
    // A freshly made cOptions supplies these three folders, in place of whatever the loaded
    // preferences named. They are set before the loop that makes the folders and before the copies
    // that fill them.
    objOptions->setBkupDir(defaults.BkupDir());
    objOptions->setPkgDir(defaults.PkgDir());
    objOptions->setManDir(defaults.ManDir());
    for (const QString& folder : {objOptions->PkgDir(), objOptions->ManDir(), objOptions->BkupDir()})
        MakeProgramFolder(folder);
    // Made only within folders of the user's own, never through a link.
    WorkArea::folder();
    const QDir old(strFoxproFolder);
    // The sources are relative to the old folder: with FOXLLW chosen, the packages come from
    // FOXLLW/files/packages.
    copyOldFolder(old.filePath(QStringLiteral("files/packages")), objOptions->PkgDir());
    copyOldFolder(old.filePath(QStringLiteral("files/manifest")), objOptions->ManDir());
    copyOldFolder(old.filePath(QStringLiteral("files/backups")), objOptions->BkupDir());
}

// The common end of all three roads and the wizard's one explicit save. It saves before accept(),
// so the preferences are written when the caller learns that the wizard is done.
void frmFirstTime::finish()
{
    objOptions->Save();
    accept();
}

void frmFirstTime::cmdBrowse_Click()
{
    FileDialogRequest request;
    request.fileName = m_lblVsData->text();
    request.filter = kAccessFilter;
    request.defaultExtension = QStringLiteral("mdb");
    // A new file may be named here. Whether an existing one may be overwritten is asked on Next,
    // not in this dialog. Cancelling keeps the file shown.
    request.mustExist = false;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (chosen)
        setDataFile(*chosen);
}

void frmFirstTime::cmdBrowseFPDir_Click()
{
    const std::optional<QString> chosen = ui().folderName(QString(), m_lblFpDir->text());
    if (!chosen)
        return;
    // Checked before anything changes, so a wrong folder leaves the earlier choice in force. The
    // label and strFoxproFolder are then set together, since one is shown and the other is used.
    if (!holdsOldInstallation(*chosen)) {
        MsgBox(QStringLiteral("Vessimar was not found in the selected directory"));
        return;
    }
    m_lblFpDir->setText(*chosen);
    strFoxproFolder = *chosen;
}

#include "moc_frmFirstTime.cpp"
