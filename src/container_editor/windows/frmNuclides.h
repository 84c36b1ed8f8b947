#pragma once

#include "container_editor/ContainerNuclide.h"
#include "container_editor/windows/WasteDescriptionEditor.h"
#include "container_editor/windows/frmWastePackage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ctlAutoFill;

// The nuclide editor: one nuclide of a container, of either level, in memory. Entries are
// turned into stored units at once; with the concentration preference on, activity and
// concentration are kept consistent through the waste description's weight; the material
// weight of uranium, thorium and plutonium follows the activity. Modeless; Prev and Next page
// through the list it was given, and it closes with the windows that opened it.
class frmNuclides : public QWidget
{
    Q_OBJECT
public:
    explicit frmNuclides(QWidget* parent = nullptr);
    ~frmNuclides() override;

    // The nuclides Prev and Next page through, either level in any mix.
    void setNuclideList(QList<ContainerNuclide> nuclides);
    // 1-based position in the list of the nuclide shown first.
    int lngStartNuclide = 1;
    // The container editor; always set before the editor is shown.
    QPointer<frmWastePackage> frmWp;
    // The waste-description editor that opened this one, which closes this one with it.
    QPointer<WasteDescriptionEditor> frmWD;

    // The nuclide shown; nullptr before the editor is shown.
    NuclideRecord* objNuc() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls;
    class EnteredText;

    void buildWindow();
    void formLoad();
    bool editing() const;
    clsWastePackage& package() const;
    void refreshParent();

    void ShowNuclideFields();
    void showConcentration(const NuclideRecord& nuclide);
    void showActivity();
    QString activityUnit() const;
    void SetNuclideEditMode(bool editable);
    void ShowMaterialWeight();
    void selectMaterial(const Value& weightUnit);
    void showWeightInputs(bool shown, const QString& unit);
    static QString materialUnitLabel(const QString& weightUnit);
    void onMaterialChosen(const QString& weightUnit);

    int GetNuclideListIndex() const;
    void EnableNuclidePrevNext(int position);
    void ShowNuclideAt(int position);
    void showPrevious();
    void showNext();

    std::optional<double> wasteWeightGrams();
    void CalcActivityFromConcentration();
    void CalcConcentrationFromActivity();

    void onNameSelectionMade(bool& cancel);
    bool addNuclideName(const QString& name);
    bool validateActivity();
    bool validateConcentration();
    void finishEntry(NuclideRecord& nuclide);
    bool validateWeight();

    void moveNuclide();
    void closeEditor();
    void removeIfUnnamed();

    QList<ContainerNuclide> m_nuclides;
    std::optional<ContainerNuclide> m_shown;
    bool m_loaded = false;
    bool m_closeValidated = false;
    std::unique_ptr<Controls> m_controls;
};
