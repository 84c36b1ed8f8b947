#pragma once

#include "inventory/InventoryExchange.h"

#include <QDialog>

class QRadioButton;

// "Container Export/Import": whether a container export or import is a standard container
// file or a decay file. The caller reads CancelPushed and SelectionType once it has closed.
class frmExportImportType : public QDialog
{
    Q_OBJECT
public:
    explicit frmExportImportType(QWidget* owner = nullptr);

    bool CancelPushed() const { return m_cancelPushed; }
    // "STANDARD" or "DECAY" once OK was pressed; empty until then.
    const QString& SelectionType() const { return m_selectionType; }
    // "DECAY" in any case selects the decay file, any other text the standard one.
    void setSelectionType(const QString& type);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();

    QRadioButton* m_optStandard = nullptr;
    QRadioButton* m_optDecay = nullptr;
    bool m_cancelPushed = false;
    QString m_selectionType;
};

// Shows the dialog modally over the owner and turns its answer into one choice.
ExchangeKind ChooseExportImportKind(QWidget* owner);
