#pragma once

#include "exchange/windows/ImportWindowParts.h"

#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ProgressSteps;
class cImports;
class ctlAutoFill;

// "Manifest Import": takes the manifests the user ticks, with their containers, from a
// manifest exchange file into the data database. A file exported as secure shows a key and
// arrives view-only; for any other the user answers whether the manifests stay changeable.
// Modeless; it closes itself after an import, refreshing the list that opened it.
class frmManifestImport : public QWidget
{
    Q_OBJECT
public:
    explicit frmManifestImport(QWidget* parent = nullptr);
    ~frmManifestImport() override;

    // Called after a completed import, before the window closes.
    void setRefreshList(std::function<void()> refreshList) { m_refreshList = std::move(refreshList); }

    enum Column { kNumberColumn, kDuplicateColumn };

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdBrowse_Click();
    void cmdImport_Click();
    void cboNonSecure_SelectionMade(bool& cancel);
    void EnableManifestImportControls(bool enabled);
    // Reads the file: the message that refuses it when it offers no manifests to import, else empty.
    QString readManifestFile(const QString& path, ProgressSteps& steps);
    // The row of the n-th candidate.
    void addManifestRow(int n);
    void sizeColumns();

    ImportWindowParts m_parts;
    QLabel* m_imgSecure = nullptr;
    QLabel* m_lblNonSecure = nullptr;
    ctlAutoFill* m_cboNonSecure = nullptr;
    std::unique_ptr<cImports> m_imports;
    // The numbers (in lower case) of the rows listed so far.
    QSet<QString> m_listedNumbers;
    std::function<void()> m_refreshList;
};
