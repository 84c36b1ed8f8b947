#pragma once

#include "manifests/ManifestTypeInfo.h"
#include "manifests/clsManifest.h"
#include "manifests/windows/ManifestEditorOwner.h"
#include "platform/value/Value.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class ListView;
class QAbstractButton;
class frmDOTDescription;
class altCombo;

// The manifest editor: one manifest on seven tabs, viewed or edited as a whole and saved or
// cancelled as one. The windows it opens (DOT descriptions, Form 542 lines, the reorder
// dialog) change objMan directly and call RefreshScreen; nothing reaches the database before
// Save. Every open or add command makes a new editor; several may be open at once.
//
// The tabs' pages are built in frmManifestsPages.cpp, each by its own function, and their
// controls are reached through Controls (frmManifestsControls.h); the commands of the tabs'
// buttons connect there as well.
class frmManifests : public QWidget, public ManifestEditorOwner
{
    Q_OBJECT
public:
    explicit frmManifests(QWidget* parent = nullptr);
    ~frmManifests() override;

    clsManifest& objMan() override { return m_manifest; }
    QString DataMode() const override { return m_dataMode; }
    // Fills every control from objMan; the windows opened from the editor call it after a change.
    void RefreshScreen() override;
    QWidget* ownerWindow() override { return this; }

    // A stored manifest in VIEW mode; touches no control.
    void LoadManifest(qint32 manifestKey);
    // A blank manifest, or a copy of a template, in EDIT mode as a new manifest; the shipper
    // preference may set its type. Touches no control.
    void AddManifest(std::optional<qint32> templateKey = std::nullopt);
    // The keys Prev and Next step through, in list order.
    void setManifestList(const QList<Value>& keys) { m_manifestKeys = keys; }
    const QList<Value>& ManifestList() const { return m_manifestKeys; }

    // The page of a tab, 1 to 7 ("fraData(1)" .. "fraData(7)").
    QWidget* TabPage(int tab) const;

    // The objectName of the manifest list windows that a save refreshes; each has a
    // RefreshList slot or invokable.
    static constexpr const char* kManifestListWindowName = "frmManifestSelection";

    struct Controls;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The window and its pages (frmManifestsPages.cpp).
    void buildWindow();
    QWidget* buildTypeAndContainersPage();
    QWidget* buildEmergencyPage();
    QWidget* buildShipperPage();
    QWidget* buildCarrierPage();
    QWidget* buildConsigneePage();
    QWidget* buildForm542Page();
    QWidget* buildMSRPage();

    // Filling the screen (frmManifestsScreen.cpp).
    void formLoad();
    void ApplyManifestTypeLabels();
    void growToShowWholeTabs();
    void FillDOTAndGeneratorLists();
    void fillDOTList();
    void fillGeneratorList();
    // Selects an option as a click would: its handler runs and stores its value.
    void selectOption(QAbstractButton* option);

    // The header inputs and their handlers (frmManifestsHeader.cpp).
    void connectHeaderInputs();
    void LoadGeneratorAndCarrierLookups();
    bool generatorNameLeft();
    bool carrierNameLeft();
    bool shippingDateLeft();
    void pickGenerator();
    void keepBlockForEscape(altCombo* name, bool generator);
    void PickGeneratorType();
    void setGeneratorTypeShown(bool shown);

    // Modes and commands (frmManifestsCommands.cpp).
    void connectCommands();
    void SetEditMode(bool enabled);
    void Edit();
    void Save();
    void Cancel();
    void CloseChildForms();
    QList<QWidget*> openChildWindows() const;
    int GetListPosition() const;
    void UpdateNavigationButtons(int position);
    void NavigateToListPosition(int position);
    // Reads the stored manifest again; the editor keeps what it held when the read fails or
    // the manifest is gone.
    void reloadManifest(qint32 manifestKey);
    static void refreshManifestLists();

    // Containers on the manifest (frmManifestsPackages.cpp).
    void connectPackageCommands();
    void cmdAddPkg_Click();
    void cmdRemovePkg_Click();
    void EditSelectedPackage();
    void cmdTransfer_Click();
    QList<Value> GetListedPackageKeys(bool highlightedOnly = false) const;
    // Rebuilds the container list and its count.
    void showPackages();

    // DOT description lines (frmManifestsDotLines.cpp).
    void connectDotCommands();
    void OpenDOTDescription(bool adding);
    // Adds the descriptions of an Add and points the editor at them; false when nothing is added.
    bool startDOTAdd(frmDOTDescription& editor);
    void cmdDeleteDot_Click();
    void cmdSetDOTSortOrder_Click();
    QList<Value> GetListedDOTKeys() const;
    // The tags of the list's lines, in list order; only the highlighted ones when asked.
    static QList<Value> listedKeys(const ListView* list, bool highlightedOnly);

    // Form 542 lines (frmManifestsForm542.cpp).
    void connect542Commands();
    void Open542Generator(bool adding);
    void cmdDelete542_Click();
    void cmdAutoFill_Click();
    QList<Value> GetListed542GeneratorKeys() const;

    // Notes, MSR defaults and the sticky note (frmManifestsNotes.cpp).
    void connectNoteCommands();
    void cmdEditManifestNotes_Click();
    void cmdMSRDefaults_Click();
    void picNote_Click();

    clsManifest m_manifest;
    QString m_dataMode = QStringLiteral("VIEW");
    bool m_isNew = false;
    bool m_loaded = false;
    ManifestTypeInfo m_typeInfo;
    QList<Value> m_manifestKeys;
    // The generator row picked from the pick list, and whether a carrier was picked, until the
    // name boxes' checks have used them.
    std::optional<int> m_pickedGeneratorRow;
    bool m_carrierPicked = false;
    // The click handlers of the options, run again when the screen selects an option.
    QHash<QAbstractButton*, std::function<void()>> m_optionHandlers;
    std::unique_ptr<Controls> m_controls;
};
