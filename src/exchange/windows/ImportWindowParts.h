#pragma once

#include <QList>
#include <QString>

#include <functional>

class ListView;
class ProgressSteps;
class ListViewItem;
class cImports;
class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;
class QLayout;

// The parts both exchange import windows share: the file line, the etched version box, the
// list with its Select All and Select None buttons, and the overwrite box.
struct ImportWindowParts
{
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblFilename = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblComments = nullptr;
    ListView* list = nullptr;
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdSelectNone = nullptr;
    QCheckBox* chkOverwriteGenerators = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdExit = nullptr;

    // Builds the shared controls on the window; the list gets the object name given.
    void build(QWidget* window, const QString& listName);
    // The file line and the version box, stacked.
    QLayout* headerLayout() const;
    // The list with its selection buttons beside it.
    QLayout* listLayout() const;

    // Adds the row of the candidate at a position (from 1) in the file: keyed "I" and the
    // position, which its tag keeps through sorting; ticked unless a duplicate.
    ListViewItem* addCandidateRow(const QStringList& texts, int position, bool duplicate) const;
    // The ticked rows in list order.
    QList<ListViewItem*> tickedRows() const;
    // Reads the file with `read` and adds a row with `addRow` for each of the `count` candidates
    // it then holds, in a progress window with Cancel over the window: reading takes the first
    // half of its bar, listing the rest. False, with the list left empty, when the user pressed
    // Cancel, or when `read` gives the message that refuses the file, shown once the progress
    // window has closed.
    bool listCandidates(const std::function<QString(ProgressSteps&)>& read, const std::function<int()>& count,
                        const std::function<void(int)>& addRow) const;
    // Sizes the columns as tenths of the list's width.
    void sizeColumns(const QList<int>& tenths) const;
    // Runs the import of the chosen candidates in a progress window with Cancel. A failure
    // shows its error, a Cancel is logged, and the reader has kept nothing of either; a completed
    // import says what it stored and calls the refresh. True once completed.
    bool runImport(cImports& imports, const std::function<void()>& refreshList) const;

    // Ticks or unticks every row.
    void setAllTicked(bool ticked) const;
    // Shows the version and comment of a file read.
    void showFileHeader(const cImports& imports) const;
    // Shows an empty list and no version or comment.
    void clear() const;

private:
    // "Import completed" with what the import stored.
    static void showSummary(const cImports& imports);
};

// Reads an exchange file for an import window, its records shown in `steps`: the message that
// says why it offers nothing to import, or the empty text when it does. It offers nothing when
// not of the kind wanted (notExportText), older than version 2.1 (tooOldText), or failing to
// read for a reason of its own (the reader's message). The user's Cancel goes on to the caller.
QString ReadImportFile(cImports& imports, const QString& path, ProgressSteps& steps, int importType, const QString& notExportText,
                    const QString& tooOldText);

// Asks whether to calculate concentrations or activities when the preferences call for it;
// false without asking when they do not.
bool AskAutoCalculation();
