#pragma once

#include "manifest_editor/clsManifestTemplate.h"
#include "reference/windows/MaintenanceWindow.h"

class QLabel;
class QLineEdit;

// Renames and deletes the manifest templates; templates are made from the manifest editor
// only, so the window has no Add New. With no template shown (an empty table, or the last
// listed one deleted) its name cannot be edited and Save and Delete do nothing.
class frmMtnManifestTemplates final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnManifestTemplates(QWidget* parent = nullptr);

private:
    void newRecord() override { m_template = std::make_unique<clsManifestTemplate>(); }
    void loadRecord(const QTreeWidgetItem& item) override;
    int recordStatus() const override { return m_template->Status(); }
    void setRecordStatus(int status) override { m_template->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_template->Save(); }
    void deleteRecord() override { m_template->Delete(); }
    bool mayDelete(bool listEmpty) override;
    void listEmptiedByDelete() override { EnterAddMode(); }
    void recordShown() override;

    bool templateShown() const { return !m_template->TemplateKey().isNull(); }

    std::unique_ptr<clsManifestTemplate> m_template = std::make_unique<clsManifestTemplate>();
    QLineEdit* m_txtTemplateName = nullptr;
    QLabel* m_txtGenName = nullptr;
};
