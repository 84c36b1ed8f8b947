/*
 * Binds the base window's record steps to a single clsCarriers object, which the window owns.
 */
#pragma once

#include "reference/clsCarriers.h"
#include "reference/windows/MaintenanceWindow.h"

// Keeps the carriers: the transport companies a shipment names.
class frmMtnCarriers final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnCarriers(QWidget* parent = nullptr);

private:
    // The assignment destroys the previous record, along with any changes not yet saved.
    void newRecord() override { m_carrier = std::make_unique<clsCarriers>(); }
    void loadRecord(const QTreeWidgetItem& item) override;
    int recordStatus() const override { return m_carrier->Status(); }
    void setRecordStatus(int status) override { m_carrier->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_carrier->Save(); }
    void deleteRecord() override { m_carrier->Delete(); }
    void listEmptiedByDelete() override;

    // Made before the constructor body runs and only ever replaced by another object, so the
    // overrides use it without a null check.
    std::unique_ptr<clsCarriers> m_carrier = std::make_unique<clsCarriers>();
    QWidget* m_txtName = nullptr;
};
