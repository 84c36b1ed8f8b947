#pragma once

#include "reference/clsCodes.h"
#include "reference/windows/MaintenanceWindow.h"

// Keeps the codes of one code type. The opener sets HideCodeName and UseCodeType, then
// CodeHeader, which opens the window, then DescriptionCaption. Reserved codes (shipped with
// the program) are shown read-only and can be neither deleted nor saved; codes that
// containers name by key cannot be deleted.
class frmMtnCodes final : public MaintenanceWindow
{
    Q_OBJECT

public:
    explicit frmMtnCodes(QWidget* parent = nullptr);

    const QString& UseCodeType() const { return m_codeType; }
    void setUseCodeType(const QString& codeType) { m_codeType = codeType; }
    const QString& CodeHeader() const { return m_header; }
    void setCodeHeader(const QString& header);
    void setDescriptionCaption(const QString& caption);
    void setHideCodeName(bool hide) { m_hideCodeName = hide; }

    // The text by which a code name sorts: numbers zero-padded to six digits, so that they
    // come in numeric order; any other name as it is.
    static QString SortKey(const Value& codeName);

private:
    void newRecord() override;
    void loadRecord(const QTreeWidgetItem& item) override { m_code->Load(tagKey(item)); }
    int recordStatus() const override { return m_code->Status(); }
    void setRecordStatus(int status) override { m_code->setStatus(status); }
    bool mayStore(bool fromSaveButton) override;
    void storeRecord() override { m_code->Save(); }
    void deleteRecord() override { m_code->Delete(); }
    bool mayDelete(bool listEmpty) override;
    void listEmptiedByDelete() override;
    void addListConditions(QStringList& conditions, QList<Value>& params) const override;
    QStringList itemTexts(const RowArray& rows, int row) const override;
    void sortFirstTime() override;
    void sortByHeader(int column) override;
    void recordShown() override;

    std::unique_ptr<clsCodes> m_code = std::make_unique<clsCodes>();
    QString m_codeType;
    QString m_header;
    bool m_hideCodeName = false;
    bool m_opened = false;
    QWidget* m_txtCodeName = nullptr;
    QWidget* m_txtCodeDescription = nullptr;
};
