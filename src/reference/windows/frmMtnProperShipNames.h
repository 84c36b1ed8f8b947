#pragma once

#include "reference/clsProperShippingNames.h"
#include "reference/windows/MaintenanceWindow.h"

// Keeps the DOT proper shipping names. A name is its own key: an edited name is stored as
// another name beside the one it was loaded from.
class frmMtnProperShipNames final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnProperShipNames(QWidget* parent = nullptr);

private:
    void newRecord() override { m_name = std::make_unique<clsProperShippingNames>(); }
    void loadRecord(const QTreeWidgetItem& item) override;
    int recordStatus() const override { return m_name->Status(); }
    void setRecordStatus(int status) override { m_name->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_name->Save(); }
    void deleteRecord() override { m_name->Delete(); }
    void listEmptiedByDelete() override;

    std::unique_ptr<clsProperShippingNames> m_name = std::make_unique<clsProperShippingNames>();
    QWidget* m_txtDescription = nullptr;
};
