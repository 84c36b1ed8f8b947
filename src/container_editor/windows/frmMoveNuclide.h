#pragma once

#include "container_editor/windows/frmWastePackage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QRadioButton;
class ctlAutoFill;

// Moves one nuclide of a container to the container level or into one of its waste
// descriptions, in memory. Modeless; it closes with its container editor.
class frmMoveNuclide : public QWidget
{
    Q_OBJECT
public:
    explicit frmMoveNuclide(QWidget* parent = nullptr);

    // The container editor whose container holds the nuclide.
    QPointer<frmWastePackage> PackageForm;
    // The nuclide's key: its PackageNuclideKey at the container level, else its WasteDescNuclideKey.
    qint32 lngNucKey = 0;
    bool blnPackageNuclide = true;
    // The WasteDescKey of the waste description that holds a waste-description nuclide.
    qint32 lngWDKey = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void formLoad();
    void fillWasteDescriptions();
    void onSelectionMade(bool& cancel);
    void onEntireContainerClicked();
    int chosenLine() const;
    void moveNuclide();

    ctlAutoFill* m_cboWasteDesc = nullptr;
    QRadioButton* m_optWasteContainer = nullptr;
    QRadioButton* m_optWasteDescription = nullptr;
    // The WasteDescKey of the waste description each line stands for.
    QList<qint32> m_lineKeys;
    bool m_loaded = false;
};
