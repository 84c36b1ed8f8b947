#pragma once

#include "reference/clsNuclide.h"
#include "reference/windows/MaintenanceWindow.h"

// Keeps the nuclide list: each radionuclide's half-life, weight and atomic number. A name is
// its own key: a renamed nuclide is stored beside the old one.
class frmMtnNuclideList final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnNuclideList(QWidget* parent = nullptr);

private:
    using Getter = const Value& (clsNuclide::*)() const;
    using Setter = void (clsNuclide::*)(const Value&);

    QWidget* addValueField(const char* name, const QString& label, int maxLength, Getter get, Setter set,
                           FieldLook look = {});
    void newRecord() override
    {
        m_nuclide = std::make_unique<clsNuclide>();
        m_asLoaded = *m_nuclide;
    }
    void loadRecord(const QTreeWidgetItem& item) override;
    int recordStatus() const override { return m_nuclide->Status(); }
    void setRecordStatus(int status) override { m_nuclide->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_nuclide->Save(); }
    void deleteRecord() override { m_nuclide->Delete(); }
    void listEmptiedByDelete() override;

    std::unique_ptr<clsNuclide> m_nuclide = std::make_unique<clsNuclide>();
    clsNuclide m_asLoaded;   // the record as loaded, whose values were not typed
    QWidget* m_txtNuclideName = nullptr;
    QWidget* m_txtHalfLife = nullptr;
    QWidget* m_txtWeight = nullptr;
    QWidget* m_txtAtomicNumber = nullptr;
};
