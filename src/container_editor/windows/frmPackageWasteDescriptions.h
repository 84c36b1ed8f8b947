#pragma once

#include "container_editor/ContainerNuclide.h"
#include "container_editor/windows/WasteDescriptionEditor.h"
#include "container_editor/windows/frmWastePackage.h"
#include "containers/clsWasteDescriptions.h"
#include "platform/value/Value.h"

#include <QList>
#include <QPointer>

#include <memory>

class altCombo;

// The waste-description editor: one waste description of the container open in a container
// editor, with its nuclides, changed in memory. Modeless; it takes the container editor's
// VIEW or EDIT mode at each refresh, tells the container editor what it changed, and pages
// through the keys it was given.
class frmPackageWasteDescriptions : public WasteDescriptionEditor
{
    Q_OBJECT
public:
    explicit frmPackageWasteDescriptions(QWidget* parent = nullptr);
    ~frmPackageWasteDescriptions() override;

    // The container editor that opened the window; set before anything else.
    QPointer<frmWastePackage> frmWp;
    // Binds the waste description of frmWp's container with that key, without adding one;
    // none is bound when no waste description has it, and the window closes when shown.
    void setWasteDescKey(qint32 key);
    // The keys Prev and Next page through.
    void setWasteDescList(QList<Value> keys);
    // The waste description shown; nullptr when none is bound.
    const clsWasteDescriptions::Pointer& objWD() const { return m_wasteDescription; }

    // Shows objWD again, whole, in the container editor's current mode.
    void RefreshScreen();
    // A nuclide editor opened from this window; closed with it.
    void AddChildWindow(QWidget* window) override;
    // Asked before the container is saved. A waste description without a Waste Description 1
    // cannot be stored: when the user agrees it is deleted, as closing the window deletes it
    // (the window closes); otherwise the window comes forward with the focus in Waste
    // Description 1, and the answer is false.
    bool ReadyForContainerSave();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Controls;

    void buildWindow();
    void formLoad();
    void fillPickLists();
    bool editing() const;
    void showCode(altCombo* combo, const Value& code);
    void showQuantity(QLineEdit* box, const QString& text);
    void showText(QLineEdit* box, const QString& text);
    void SetWasteDescEditMode(bool editable);
    void showFrame(int index);

    // The inputs: each checked when the focus leaves it and written into objWD at once.
    void connectInputs();
    void connectDropButtons();
    bool validateGenerator();
    bool validateWasteDescription(altCombo* combo, int number);
    bool validateVolume();
    bool validateWeight();
    static bool takeListedCode(altCombo* combo);
    bool storeMediaCode(altCombo* combo, void (clsWasteDescription::*storeCode)(const Value&),
                        void (clsWasteDescription::*storeName)(const Value&), const Value& stored,
                        const QString& refusal);
    bool keepsUnlistedCode(const altCombo* combo, const Value& stored) const;
    bool stillShowsStoredValue(const QLineEdit* box) const;
    // True, and the text remembered as shown, when the input no longer shows what the window
    // showed: only then is it the user's to store.
    bool changedFromShown(const QWidget* input, const QString& text);
    Value codeOnClosing(const altCombo* combo, const Value& stored) const;

    // The nuclide list and its buttons.
    void connectNuclideCommands();
    void FillWasteDescNuclideList();
    void sizeNuclideColumns();
    QList<Value> selectedNuclideKeys() const;
    QList<ContainerNuclide> GetWasteDescNuclideObjects() const;
    void OpenWasteDescNuclideEditors(bool adding);
    void openNuclideEditor(QList<ContainerNuclide> nuclides, int start);
    void deleteNuclides();
    void sortByColumn(int column);

    // Prev and Next over the keys of the list whose waste descriptions are still there.
    int GetWasteDescListIndex() const;
    int reachablePosition(int from, int step) const;
    void EnableWasteDescPrevNext();
    void ShowWasteDescAt(int position);
    void pageBy(int step);

    // Closing: asked by the user (Close, the close box) or ordered by the container editor.
    void closeByUser();
    bool finishClosing(bool byUser);
    bool lacksFirstWasteDescription() const;
    bool confirmDropping() const;
    void keepForFirstWasteDescription();
    // Takes the waste description shown out of the container, with all it holds.
    void dropWasteDescription();
    void UnloadWasteDescNuclideForms();

    clsWasteDescriptions::Pointer m_wasteDescription;
    QList<Value> m_keys;
    QList<QPointer<QWidget>> m_nuclideEditors;
    bool m_loaded = false;
    bool m_closingByUser = false;
    bool m_closeChecked = false;
    std::unique_ptr<Controls> m_controls;
};
