#pragma once

#include "reference/clsGenerator.h"
#include "reference/windows/MaintenanceWindow.h"

// Keeps the generators of the waste. A new generator with the number and name of exactly one
// stored generator overwrites it; a generator that containers name cannot be deleted.
class frmMtnGenerators final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnGenerators(QWidget* parent = nullptr);

private:
    void newRecord() override { m_generator = std::make_unique<clsGenerator>(); }
    void loadRecord(const QTreeWidgetItem& item) override { m_generator->Load(tagKey(item)); }
    int recordStatus() const override { return m_generator->Status(); }
    void setRecordStatus(int status) override { m_generator->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_generator->Save(true); }
    void deleteRecord() override { m_generator->Delete(); }
    bool mayDelete(bool listEmpty) override;
    void listEmptiedByDelete() override;

    std::unique_ptr<clsGenerator> m_generator = std::make_unique<clsGenerator>();
    QWidget* m_txtGenNumber = nullptr;
};
