#pragma once
#include "containers/clsWastePackage.h"
#include "core/KeyedCollection.h"
#include <QDialog>
class ManifestEditorOwner;
class ctlPackageList;
// Offers the containers of the owner's manifest that no DOT description holds in memory;
// the caller reads the selected rows after Select. Left only by Select or Cancel.
class frmSelectDOTPackages : public QDialog
{
    Q_OBJECT
public:
    explicit frmSelectDOTPackages(ManifestEditorOwner& owner, QWidget* parent = nullptr);
    bool blnSelectPushed = false;
    ctlPackageList* lstPackages() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadUnassignedContainers(ManifestEditorOwner& owner);
    void leave(bool selected);
    ctlPackageList* m_list;
    KeyedCollection<clsWastePackage, qint32> m_unassigned;
    bool m_leaving = false;
};
