#pragma once

#include "exchange/ViewOnlyHeld.h"
#include "exchange/windows/ImportWindowParts.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ProgressSteps;
class cImports;
class clsWastePackage;
class QTreeWidgetItem;

// "Waste Container Import": takes the containers the user ticks from a container exchange
// file into the data database, each under the number its row shows. Modeless; it closes
// itself after an import, refreshing the window that opened it.
class frmPackageImport : public QWidget
{
    Q_OBJECT
public:
    explicit frmPackageImport(QWidget* parent = nullptr);
    ~frmPackageImport() override;

    // Called after a completed import, before the window closes.
    void setRefreshList(std::function<void()> refreshList) { m_refreshList = std::move(refreshList); }

    enum Column { kGeneratorColumn, kNumberColumn, kDuplicateColumn };
    // The role of the generator column that holds the generator's number and name as the file gives them.
    static constexpr int kGeneratorRole = Qt::UserRole + 1;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdBrowse_Click();
    void cmdChangePkgNum_Click();
    void cmdImport_Click();
    void EnablePackageImportControls(bool enabled);
    // Reads the file: the message that refuses it when it offers no containers to import, else empty.
    QString readContainerFile(const QString& path, ProgressSteps& steps);
    // The row of the n-th candidate.
    void addPackageRow(int n);
    // Marks and unticks the row of a container whose number a stored one of its generator holds.
    void markDuplicate(QTreeWidgetItem* row, clsWastePackage& package) const;
    // The refusal of ticked rows that two of them would store under one generator and number,
    // the later in the earlier's place; empty when none do.
    static QString numberGivenTwice(const QList<ListViewItem*>& ticked);
    void sizeColumns();

    ImportWindowParts m_parts;
    QPushButton* m_cmdChangePkgNum = nullptr;
    std::unique_ptr<cImports> m_imports;
    std::optional<ViewOnlyContainers> m_viewOnlyContainers;   // as the database held them at Browse
    // The key of each generator the listed rows name (by number and name, NUL between), as the
    // duplicate test found it at Browse; Null for none.
    QHash<QString, Value> m_generatorKeys;
    std::function<void()> m_refreshList;
};
