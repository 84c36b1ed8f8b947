#pragma once

#include "inventory/Bulking.h"
#include "platform/value/Value.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPushButton;
class QStackedWidget;
class ctlPackageList;
class frmWastePackage;

// "Bulking": the user picks how to bulk, selects active containers that are on no manifest,
// completes the new container in a container editor and confirms it there; the container is
// then saved with its sources marked as bulked into it. Modeless; it deletes itself on
// closing, which it refuses while the editor stage runs.
class frmBulking : public QWidget
{
    Q_OBJECT
public:
    explicit frmBulking(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildOptionsPage();
    QWidget* buildSelectionPage();
    void chooseOption(BulkingOption option);
    void cmdOK_Click();
    // The editor stage: true when the user saved the new container in the editor.
    bool confirmInEditor(const QPointer<frmWastePackage>& editor);
    void setCommandsEnabled(bool enabled);

    std::optional<BulkingOption> m_option;
    bool m_running = false;
    bool m_loaded = false;
    QStackedWidget* m_pages = nullptr;
    ctlPackageList* m_lstPackages = nullptr;
    QList<QPushButton*> m_commands;
};
