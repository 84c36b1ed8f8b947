#pragma once

#include "manifests/clsGenericManifest.h"
#include "reference/windows/MaintenanceWindow.h"

#include <optional>

class QButtonGroup;
class QRadioButton;
class QTextEdit;

// Keeps the generic manifest types: a name, the consignee title, the built-in style that
// prints it, the permit caption and the item 20 certification of Form 540. Rows are keyed
// by name, so the window remembers which row the shown record came from: a save onto
// another row's name asks first, and Delete removes the row the record came from.
class frmMtnGenericManifests final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnGenericManifests(QWidget* parent = nullptr);

private:
    void newRecord() override;
    void loadRecord(const QTreeWidgetItem& item) override;
    int recordStatus() const override { return m_generic->Status(); }
    void setRecordStatus(int status) override { m_generic->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override;
    void deleteRecord() override;
    bool mayDelete(bool) override { return true; }
    void listEmptiedByDelete() override {}
    void recordShown() override;

    QWidget* buildStyleOptions();
    QWidget* buildFooter();
    void selectStyle(const QString& style);
    void footerToRecord();
    void cmdLoadFromFile_Click();
    void cmdSaveToFile_Click();

    std::unique_ptr<clsGenericManifest> m_generic = std::make_unique<clsGenericManifest>();
    // The stored name of the row the shown record was loaded from or saved to.
    std::optional<QString> m_loadedName;
    QWidget* m_txtManifestName = nullptr;
    QButtonGroup* m_styles = nullptr;
    QTextEdit* m_footer = nullptr;
};
