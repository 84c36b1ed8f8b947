#pragma once

#include "containers/clsWastePackage.h"
#include "platform/value/Value.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class altCombo;

// The container editor: one window per opened container, modeless, showing the container in
// the units of its measurement system with its waste descriptions and nuclides. Its child
// windows change objWP in memory and call RefreshScreen; nothing is stored before Save.
class frmWastePackage : public QWidget
{
    Q_OBJECT
public:
    explicit frmWastePackage(QWidget* parent = nullptr);
    ~frmWastePackage() override;

    // The editors that are open, and the one showing a stored container, if any.
    static QList<frmWastePackage*> OpenEditors();
    static frmWastePackage* EditorOf(const Value& packageKey);

    // An existing container, with its details, in VIEW mode; neither shows nor refreshes.
    void LoadPackage(qint32 packageKey);
    // A blank container, or a copy of a stored one, in EDIT mode as a new container.
    void AddPackage(std::optional<qint32> copyOf = std::nullopt);
    // The keys Prev and Next page through; the caller's list itself, not a copy.
    void setPackageList(std::shared_ptr<QList<Value>> keys);
    const QList<Value>& PackageList() const { return *m_packageList; }

    // Shows objWP again, whole, and then refreshes the waste-description editors.
    void RefreshScreen();

    const QString& DataMode() const { return m_dataMode; }
    clsWastePackage& objWP() { return m_package; }

    // Set by a caller that waits for the editor: Save and Cancel hide it.
    bool blnHideAfterSave = false;
    // Save ends the edit without storing; the waiting caller saves objWP itself.
    bool blnDoNotSave = false;
    // Cancel ended the edit of a waiting caller.
    bool blnCancelPushed = false;
    // The manifest window that opened the editor.
    QPointer<QWidget> frmManScrn;

    // A window opened on this container: closed with the editor and, when it gives a refresh,
    // refreshed at the end of every RefreshScreen (the waste-description editors).
    void AddChildWindow(QWidget* window, std::function<void()> refreshWithEditor = {});
    QList<QWidget*> ChildWindows() const;

    // The windows behind "Calc. Class" and "Zedided Co-60 Calcs", opened on an editor;
    // installed by the program.
    using EditorAction = std::function<void(frmWastePackage&)>;
    static void setCalcClassAction(EditorAction action);
    static void setZedidedAction(EditorAction action);
    // The bulk history behind "View Bulk", opened on an editor; installed by the program.
    static void setViewBulkAction(EditorAction action);
    // The form-class box, which the class calculator writes into.
    QComboBox* cboFormClass() const;
    // Reloads the lists of the open inventory windows after a save; installed by the program.
    static void setRefreshInventoryLists(std::function<void()> refresh);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Inputs;

    void buildWindow();
    void formLoad();
    void fillPickLists();
    void showFields();
    void showUnitsAndMeasuredValues();
    void refillLists();
    void fillWasteDescriptionList();
    void fillNuclideList();
    void applyControlStates();
    void enablePrevNextByPosition();
    int containerListIndex() const;
    void setHeaderHighlighted(bool highlighted);
    void toggleAllNuclides();
    void openEntryOptions();

    // The inputs: checked when the focus leaves them, stored in objWP in storage units.
    void connectInputs();
    void connectDropButtons();
    bool validatePackageNumber();
    bool validateGenerator();
    bool validateContainerDescription();
    bool validateWeight();
    bool validateVolume();
    bool validateTotalActivity();
    bool validateDoseRate();
    bool validateContamination(QLineEdit* input, void (clsWastePackage::*store)(const Value&),
                               Value (clsWastePackage::*stored)() const);
    // A converted input shows a text for the stored value; while it still shows that text
    // nothing is converted, so a tab through it never rounds the stored value.
    void showConverted(QLineEdit* input, const QString& text);
    bool stillShowsStoredValue(const QLineEdit* input) const;

    // The waste-description buttons: Add opens an editor on a new waste description, Edit
    // (and a double click) one editor per selected waste description.
    void connectWasteDescriptionCommands();
    void AddWasteDescription();
    void OpenWasteDescriptions();
    // Before a save: each open waste-description editor whose description has no Waste
    // Description 1 has it deleted, or stops the save (false).
    bool wasteDescriptionEditorsReady();

    // The buttons: Edit and Save, Cancel and Close, Prev and Next.
    void connectCommands();
    void Edit();
    void Save();
    void Cancel();
    void showContainerAt(int position);
    // The list buttons: delete waste descriptions; add, open and delete nuclides.
    void connectChildLists();
    void deleteWasteDescriptions();
    void addNuclide();
    void openNuclides();
    void deleteNuclides();

    // The buttons that open the linked windows or recompute the material weights.
    void connectLinkedWindows();
    void recalcSourceAndSnm();
    void openSiteSpecificCodes();
    void openNote();

    // Drops the child windows without their closing writes: what they are bound to is about
    // to be replaced by a reload.
    void discardChildWindows();

    clsWastePackage m_package;
    QString m_dataMode;
    bool m_newContainer = false;
    bool m_showAllNuclides = false;
    bool m_loaded = false;
    std::shared_ptr<QList<Value>> m_packageList;

    struct ChildWindow
    {
        QPointer<QWidget> window;
        std::function<void()> refreshWithEditor;
    };
    QList<ChildWindow> m_childWindows;

    std::unique_ptr<Inputs> m_inputs;
};
