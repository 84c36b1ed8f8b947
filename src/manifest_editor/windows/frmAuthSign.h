#pragma once

#include "manifests/clsManifest.h"
#include "platform/windows/ShownTexts.h"

#include <QList>
#include <QWidget>

#include <utility>

class altCombo;
class ManifestEditorOwner;
class QLineEdit;

// The block 10 signature of one manifest: the authorized person's name, title and signing
// date and the location of the signed original, optionally taken from a stored signature
// block and optionally stored as one. Shown modeless beside its manifest editor, whose
// record it writes at OK or Remove Signature only. It closes with its editor and when the
// editor loads another manifest, so it never writes into a released or a different record.
class frmAuthSign final : public QWidget
{
    Q_OBJECT

public:
    // The editor's "Auth. Signature Info": after the user agrees, a new dialog for the editor.
    static void OpenFor(ManifestEditorOwner& editor);
    // Closes the dialogs of an editor; the editor calls it before it loads another manifest.
    static void CloseFor(QWidget* editorWindow);

    explicit frmAuthSign(ManifestEditorOwner& editor);

private:
    QLineEdit* textBox(const char* name, int maxLength);
    void buildWindow();
    void showManifest();
    bool NameCheck();
    void keepDecisionForEscape();
    void cmdOK_Click();
    void cmdRemoveSignature_Click();
    void cmdSaveLookup_Click();
    // Closes the dialog; the manifest stays as it was.
    void cmdCancel_Click();

    ManifestEditorOwner& m_editor;
    // Each text box of the window and the manifest's field it shows.
    QList<std::pair<QLineEdit*, clsManifest::Field>> textFields() const;
    altCombo* m_cboBlock10Name = nullptr;
    ShownTexts m_shownTexts;   // an input left as the manifest shows it stores nothing on OK
    QString m_decidedName;     // the name the look-up last decided on
    bool m_namePicked = false;   // a name picked from the list is decided on again
    altCombo* m_cboBlock10Date = nullptr;
    QLineEdit* m_txtBlock10Title = nullptr;
    QLineEdit* m_txtSignOrigName = nullptr;
    QLineEdit* m_txtSignOrigAddressLine1 = nullptr;
    QLineEdit* m_txtSignOrigAddressLine2 = nullptr;
    QLineEdit* m_txtSignOrigCity = nullptr;
    QLineEdit* m_txtSignOrigState = nullptr;
    QLineEdit* m_txtSignOrigZipCode = nullptr;
    QLineEdit* m_txtSignOrigPhone = nullptr;
};
