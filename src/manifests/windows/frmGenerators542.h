#pragma once

#include "manifests/cls542Generators.h"
#include "manifests/windows/RecordPager.h"
#include "platform/value/Value.h"
#include "platform/windows/ShownTexts.h"

#include <QList>
#include <QWidget>

class ListView;
class ManifestEditorOwner;
class QLineEdit;
class QPushButton;
class altCombo;
class ctlAutoFill;
class frmManifests542;

// Edits one Form 542 generator line of the owner's manifest in memory and lists its manifest
// references; pages through the lines the owner listed. Every action looks the line up
// afresh; when the manifest no longer holds it the window closes.
class frmGenerators542 : public QWidget
{
    Q_OBJECT
public:
    // The window belongs to the owner's window and goes with it.
    explicit frmGenerators542(ManifestEditorOwner& owner);
    ManifestEditorOwner& frmMan() const { return m_owner; }
    void setF542GenKey(qint32 key) { m_key = key; }
    qint32 F542GenKey() const { return m_key; }
    // The line keys Prev and Next walk, in the owner's list order.
    void setGen542List(const QList<Value>& keys) { m_pager.setKeys(keys); }
    // The edited line; nullptr (after closing the window) when the manifest no longer holds it.
    cls542Generators::Pointer obj542Gen();
    void RefreshScreen();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    QLineEdit* textInput(const char* name, int maxLength);
    void onGeneratorChange();
    bool validateGenerator();
    void onWasteCodeChosen(bool& cancel);
    bool storeNumber(QLineEdit* box, void (cls542Generator::*write)(const Value&), bool reformat);
    void storeText(QLineEdit* box, void (cls542Generator::*write)(const Value&));

    void fillReferenceList(const cls542Generator& line);
    void applyMode(bool editable);
    void addReference();
    void editReferences();
    void deleteReferences();
    frmManifests542* openReference(qint32 key, const QList<Value>& navigation);
    QList<frmManifests542*> referenceWindows() const;

    ManifestEditorOwner& m_owner;
    qint32 m_key = 0;
    altCombo* m_generator = nullptr;
    // The line's generator as the window showed it from the line, which the list may not hold:
    // the box showing its text again (Escape gives it back) gives the line this generator back.
    struct
    {
        Value key, number, name;
        QString shown;
    } m_lineGenerator;
    QLineEdit* m_volume = nullptr;
    ctlAutoFill* m_wasteCode = nullptr;
    QLineEdit* m_stateOrCompact = nullptr;
    QLineEdit* m_radiationLevel = nullptr;
    QLineEdit* m_weight = nullptr;
    QLineEdit* m_wasteDescription = nullptr;
    QString m_shownWasteCode;   // the waste code's text as the line shows it
    ShownTexts m_shownTexts;   // a box left as the line shows it stores nothing and is not judged
    ListView* m_references = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    RecordPager m_pager;
    bool m_loaded = false;
    bool m_closing = false;
};
