#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class ListView;
struct ExportCounts;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

// "Select Manifest": the manifests found by number or sticky-note words, sortable by column,
// from which the user opens, adds, deletes, prints, exports and imports manifests. The entries
// are the window's whole state: every command reads its keys from their tags. A new window
// opens at each press of the main window's button; a saving editor refreshes every open one.
class frmManifestSelection : public QWidget
{
    Q_OBJECT
public:
    // Windows of other parts of the program that the list opens. Until the program installs
    // one, its button stays disabled.
    struct Openers {
        std::function<void(qint32 manifestKey, const QString& manifestNumber)> printingWizard;
        // The import window calls the list's RefreshList once an import has completed.
        std::function<void(frmManifestSelection& list)> importWindow;
    };
    static void setOpeners(Openers openers);

    // The list's columns: the number (the entry's text), the shown shipping date, the date as
    // "YYYY/MM/DD" to sort by and the view-only flag; the last two are hidden.
    enum Column { kNumberColumn, kShippingDateColumn, kDateSortColumn, kViewOnlyColumn };

    explicit frmManifestSelection(QWidget* parent = nullptr);

    // The keys of all entries in the order the list shows them.
    QList<Value> GetListedManifestKeys() const;

public slots:
    // Fills the list again with the text now in the search box.
    void RefreshList();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static Openers& installedOpeners();

    void buildWindow();
    void FillManifestList();
    void sizeColumns();
    void lvwManifests_ColumnClick(int column);
    void OpenSelectedManifest();

    // The commands (frmManifestSelectionCommands.cpp).
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdExport_Click();
    void cmdImport_Click();
    // The selected entries in list order.
    QList<const QTreeWidgetItem*> selectedEntries() const;
    QList<Value> CollectSelectedManifestKeys() const;
    // Writes the export; false when the user cancelled or the export failed.
    // What the export wrote; nothing when it was cancelled or failed.
    std::optional<ExportCounts> exportManifests(const QList<Value>& keys, bool& deleteAfterwards);
    // Deletes exported manifests with their containers; false (after its message) on failure.
    bool deleteExportedManifests(const QList<Value>& keys);
    // The parent of the editors the list opens: the list's own, so they outlive it.
    QWidget* editorParent() const { return parentWidget(); }

    QLineEdit* m_txtSearch = nullptr;
    ListView* m_list = nullptr;
    QLabel* m_lblNoData = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdPrint = nullptr;
};
