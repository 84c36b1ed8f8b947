/*
 * Declares a maintenance window that edits one signature record at a time. The base class decides
 * when to start, load, store or delete, and the short overrides pass each request to the
 * clsAuthSign object held here.
 */
#pragma once

#include "manifest_editor/clsAuthSign.h"
#include "reference/windows/MaintenanceWindow.h"

// Keeps the authorized signature blocks that the signature dialog of a manifest offers.
class frmMtnAuthSign final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnAuthSign(QWidget* parent = nullptr);

private:
    void newRecord() override { m_signature = std::make_unique<clsAuthSign>(); }
    void loadRecord(const QTreeWidgetItem& item) override;
    int recordStatus() const override { return m_signature->Status(); }
    void setRecordStatus(int status) override { m_signature->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_signature->Save(); }
    void deleteRecord() override { m_signature->Delete(); }
    void listEmptiedByDelete() override;

    // Created with the window, so recordStatus() has an object to ask before any row is loaded.
    std::unique_ptr<clsAuthSign> m_signature = std::make_unique<clsAuthSign>();
    QWidget* m_txtBlock10Name = nullptr;
};
