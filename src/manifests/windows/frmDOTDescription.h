#pragma once

#include "manifests/clsDOTDescriptions.h"
#include "manifests/windows/RecordPager.h"
#include "platform/value/Value.h"
#include "platform/windows/ShownTexts.h"

#include <QList>
#include <QWidget>

#include <functional>

class ManifestEditorOwner;
class QLineEdit;
class QTextEdit;
class ctlAutoFill;
class ctlPackageList;

// Edits one DOT shipping description of the owner's manifest in memory, pages through the
// descriptions the owner listed and keeps the description's containers. Every action looks
// the description up afresh; when the manifest no longer holds it the window closes rather
// than file an empty one.
class frmDOTDescription : public QWidget
{
    Q_OBJECT
public:
    // The window belongs to the owner's window and goes with it.
    explicit frmDOTDescription(ManifestEditorOwner& owner);
    qint32 lngDOTKey = 0;
    // Refill the container-derived fields as soon as the window has loaded.
    bool blnRecalc = false;
    // The keys Prev and Next walk, in their order.
    void setDOTDescriptionList(const QList<Value>& keys) { m_pager.setKeys(keys); }
    // Opens the container editor on the selected container row.
    void EditPkg();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    QLineEdit* textInput(const char* name, int maxLength, Value (clsDotDescription::*read)() const,
                         void (clsDotDescription::*write)(const Value&), bool refreshesOwner = false);
    ctlAutoFill* comboInput(const char* name, const QStringList& items, Value (clsDotDescription::*read)() const,
                            void (clsDotDescription::*write)(const Value&));
    void formLoad();
    // The description under lngDOTKey, or nullptr after closing the window when the manifest
    // no longer holds it.
    clsDOTDescriptions::Pointer current();
    void ShowDotDescription();
    void SetDotEditMode(bool editable);
    void ShowDotAtPosition(qint32 key, int position);
    void writeRichText();
    void pickShippingName();
    void addContainers();
    void removeContainers();
    void askRequery();
    void RequeryDotFromContainers();
    QList<Value> containerKeys() const;
    void reloadContainerList();

    ManifestEditorOwner& m_owner;
    // Keeps the shown description's containers alive while the list refers to them.
    clsDOTDescriptions::Pointer m_shown;
    // Each input shows its field again when a description is shown.
    QList<std::function<void(clsDotDescription&)>> m_showers;
    ShownTexts m_shownTexts;   // a box left as the description shows it stores nothing
    QTextEdit* m_richText = nullptr;
    QString m_shownRichText;   // the rich text box as the description showed it, or as last stored
    ctlAutoFill* m_physicalForm = nullptr;
    QLineEdit* m_chemicalForm = nullptr;
    QLineEdit* m_identificationNumber = nullptr;
    QLineEdit* m_modelNumber = nullptr;
    QLineEdit* m_weightAndVolume = nullptr;
    ctlPackageList* m_packages = nullptr;
    RecordPager m_pager;
    bool m_loaded = false;
};
