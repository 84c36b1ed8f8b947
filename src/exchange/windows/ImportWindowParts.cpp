/*
 * Builds and runs the controls that import windows share, from listing a file's candidates to
 * saving the chosen ones. build must come first, since the other methods work on the widgets it
 * makes. listCandidates reads a file through a callback that returns a text, as ReadImportFile
 * does: empty for a file that may be listed, otherwise the reason to show. Each candidate becomes
 * a row carrying its position; tickedRows returns the chosen rows, and runImport saves what the
 * caller has marked in cImports and reports the outcome.
 */
#include "exchange/windows/ImportWindowParts.h"

#include "controls/windows/ListView.h"
#include "core/ErrorReporting.h"
#include "core/Log.h"
#include "core/ProgressSteps.h"
#include "core/ReadTransaction.h"
#include "core/windows/CancellableWait.h"
#include "core/cOptions.h"
#include "core/ValueHelpers.h"
#include "exchange/cImports.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"
#include "platform/ui/UserInterface.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kListingCancelled = QStringLiteral("The listing of the file was cancelled.");

QPushButton* namedButton(QWidget* window, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* namedLabel(QWidget* window, const char* name)
{
    auto* label = new QLabel(window);
    label->setObjectName(QLatin1String(name));
    // The version and comment shown come from the file; as plain text, characters such as < are
    // not taken for markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The window is the parent of these widgets and so deletes them. Browse and Import are left for
// the caller to connect.
void ImportWindowParts::build(QWidget* window, const QString& listName)
{
    cmdBrowse = namedButton(window, "cmdBrowse", QStringLiteral("Browse"));
    lblFilename = namedLabel(window, "lblFilename");
    lblVersion = namedLabel(window, "lblVersion");
    lblComments = namedLabel(window, "lblComments");
    list = new ListView(window);
    list->setObjectName(listName);
    cmdSelectAll = namedButton(window, "cmdSelectAll", QStringLiteral("Select All"));
    cmdSelectNone = namedButton(window, "cmdSelectNone", QStringLiteral("Select None"));
    chkOverwriteGenerators = new QCheckBox(QStringLiteral("Overwrite existing generators"), window);
    chkOverwriteGenerators->setObjectName(QStringLiteral("chkOverwriteGenerators"));
    cmdImport = namedButton(window, "cmdImport", QStringLiteral("Import"));
    cmdExit = namedButton(window, "cmdExit", QStringLiteral("Exit"));

    // The lambdas hold this, so the parts must stay in place as long as the window can send
    // clicks.
    QObject::connect(cmdSelectAll, &QPushButton::clicked, window, [this] { setAllTicked(true); });
    QObject::connect(cmdSelectNone, &QPushButton::clicked, window, [this] { setAllTicked(false); });
    QObject::connect(cmdExit, &QPushButton::clicked, window, &QWidget::close);
}

// The layout comes back without a parent, for the caller to install. Call it once, since each call
// makes a new frame and moves the labels into it.
QLayout* ImportWindowParts::headerLayout() const
{
    QWidget* window = cmdBrowse->parentWidget();
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(new QLabel(QStringLiteral("1.  Filename to import"), window));
    fileRow->addWidget(cmdBrowse);
    fileRow->addStretch();

    // The etched box around the version and comment lines.
    auto* versionBox = new QFrame(window);
    versionBox->setObjectName(QStringLiteral("fraVersion"));
    versionBox->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The grid belongs to the frame, so adding lblVersion and lblComments makes them children of
    // the frame, no longer direct children of the window.
    auto* versionGrid = new QGridLayout(versionBox);
    versionGrid->addWidget(new QLabel(QStringLiteral("Version:"), versionBox), 0, 0);
    versionGrid->addWidget(lblVersion, 0, 1);
    versionGrid->addWidget(new QLabel(QStringLiteral("Comments:"), versionBox), 1, 0);
    versionGrid->addWidget(lblComments, 1, 1);
    versionGrid->setColumnStretch(1, 1);

    auto* header = new QVBoxLayout;
    header->addLayout(fileRow);
    auto* fileLine = new QHBoxLayout;
    fileLine->addSpacing(20);
    fileLine->addWidget(lblFilename, 1);
    header->addLayout(fileLine);
    header->addWidget(versionBox);
    return header;
}

QLayout* ImportWindowParts::listLayout() const
{
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(16);
    buttons->addWidget(cmdSelectAll);
    buttons->addWidget(cmdSelectNone);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addLayout(buttons);
    return row;
}

// The position is kept twice: 3 gives the text I3 under UserRole and the tag 3. A duplicate starts
// unticked, so it takes a tick by the user to choose it.
ListViewItem* ImportWindowParts::addCandidateRow(const QStringList& texts, int position, bool duplicate) const
{
    auto* row = new ListViewItem(texts);
    row->setData(0, Qt::UserRole, QStringLiteral("I%1").arg(position));
    row->setTag(Value(position));
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, duplicate ? Qt::Unchecked : Qt::Checked);
    list->addTopLevelItem(row);
    return row;
}

// Rows come in the order of the list and still belong to it: the pointers are invalid after the
// next clear.
QList<ListViewItem*> ImportWindowParts::tickedRows() const
{
    QList<ListViewItem*> ticked;
    for (int index = 0; index < list->topLevelItemCount(); ++index) {
        auto* row = static_cast<ListViewItem*>(list->topLevelItem(index));
        if (row->checkState(0) == Qt::Checked)
            ticked.append(row);
    }
    return ticked;
}

// Returns false after a Cancel or a refused file, and true otherwise, even for a file with no
// candidates. Errors other than a Cancel go on to the caller.
bool ImportWindowParts::listCandidates(const std::function<QString(ProgressSteps&)>& read, const std::function<int()>& count,
                                       const std::function<void(int)>& addRow) const
{
    QString refusal;
    try {
        CancellableWait wait(list->window()->windowTitle(), QStringLiteral("Reading the file..."));
        ProgressSteps reading(wait, kListingCancelled, 0, 50);
        refusal = read(reading);
        // Reading has the range 0 to 50 and listing 50 to 100, so both share one progress window
        // without starting over.
        ProgressSteps listing(wait, kListingCancelled, 50, 100);
        // Opened after the file is read and held until the last row is added, so that database
        // reads made by count and addRow fall within it.
        const ReadTransaction readTogether;
        const int candidates = refusal.isEmpty() ? count() : 0;
        for (int n = 1; n <= candidates; ++n) {
            listing.reached(n, candidates);
            addRow(n);
        }
    } catch (const VsError& error) {
        if (error.number() != VsErrorNumber::CancelError)
            throw;
        ReportError(error);
        // A Cancel may come with some rows already listed; they go, so that a partial list is not
        // taken for the whole file.
        clear();
        return false;
    }
    // Said once the progress window has closed.
    if (!refusal.isEmpty()) {
        MsgBox(refusal);
        return false;
    }
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
    return true;
}

void ImportWindowParts::sizeColumns(const QList<int>& tenths) const
{
    // The viewport leaves out the frame and scroll bar. At a width of 405, 3 tenths give 1215 / 10
    // = 121 pixels, rounded down.
    const int width = list->viewport()->width();
    for (int column = 0; column < tenths.size(); ++column)
        list->setColumnWidth(column, width * tenths[column] / 10);
}

// The caller marks the records in imports beforehand. False means nothing was saved, whether by
// Cancel or by failure; refreshList may be empty and runs only after a committed import.
bool ImportWindowParts::runImport(cImports& imports, const std::function<void()>& refreshList) const
{
    try {
        CancellableWait wait(list->window()->windowTitle(), QStringLiteral("Loading data"));
        imports.Run(chkOverwriteGenerators->isChecked(), &wait);
    } catch (const VsError& error) {
        // A Cancel, of the progress or of the question about another program holding the
        // database, has been answered: it is only logged.
        if (error.number() == VsErrorNumber::CancelError)
            ReportError(error);
        else
            MsgBox(error.description(), MsgButtons::OK, MsgIcon::Critical);
        return false;
    }
    showSummary(imports);
    if (refreshList)
        refreshList();
    return true;
}

// The message lists the first of each list; the log keeps every one, for a list longer than a
// message box shows.
void ImportWindowParts::showSummary(const cImports& imports)
{
    constexpr int kListed = 10;
    const ImportSummary& summary = imports.Summary();
    for (const QString& line : summary.LogLines(imports.Source()))
        WriteLog(line);
    MsgBox(summary.Message(kListed));
}

// Select All also ticks the duplicates that addCandidateRow left unticked.
void ImportWindowParts::setAllTicked(bool ticked) const
{
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void ImportWindowParts::clear() const
{
    list->clear();
    lblVersion->clear();
    lblComments->clear();
}

// Returns the text to show, or an empty one for a file that may be listed. The kind is judged
// first, then the version, and a fault in the records is told only when both are right.
QString ReadImportFile(cImports& imports, const QString& path, ProgressSteps& steps, int importType, const QString& notExportText,
                    const QString& tooOldText)
{
    // The reader knows the kind and version before it fails on the records, and those
    // checks speak more plainly than its message.
    QString readError;
    try {
        imports.ReadFile(path, &steps);
    } catch (const VsError& error) {
        // A Cancel is no verdict on the file, so it goes to the caller as an error instead of a
        // text.
        if (error.number() == VsErrorNumber::CancelError)
            throw;
        readError = error.description();
    }
    const Value version = imports.Version();
    // A file refused before any line of it was read (larger than any export, a line longer than
    // any) has no kind to speak of: the reader's message says why.
    if (!readError.isEmpty() && imports.Count() == 0)
        return readError;
    // A null version must be caught here, before CDbl turns it into a number to compare.
    if (imports.ImportType() != importType || version.isNull())
        return notExportText;
    // Version 2.0 is refused here and 2.2 passes.
    if (CDbl(version) < 2.1)
        return tooOldText;
    return readError;
}

void ImportWindowParts::showFileHeader(const cImports& imports) const
{
    // One decimal is shown, so 3 appears as 3.0. Call this for a file that ReadImportFile
    // accepted, whose version is known not to be null.
    lblVersion->setText(QString::number(CDbl(imports.Version()), 'f', 1));
    lblComments->setText(CStr(NzValue(imports.Comment(), QString())));
}

// With the option off there is no question and the answer is false. Otherwise the question names
// the value to be worked out: concentrations when the entry unit is Activity, activities for any
// other setting. Nothing is stored here; the caller acts on the answer.
bool AskAutoCalculation()
{
    if (!objOptions->CalcConcentration())
        return false;
    const QString question = objOptions->NuclideEntryUnitType() == QLatin1String("Activity")
                                 ? QStringLiteral("Would you like to automatically calculate pCI/gm concentrations?")
                                 : QStringLiteral("Would you like to automatically calculate activities?");
    return MsgBox(question, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Auto-calc?")) == MsgResult::Yes;
}
