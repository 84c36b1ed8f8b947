#pragma once

#include <QDialog>

class ManifestEditorOwner;
class QPushButton;
class QTextEdit;

// "Manifest Notes": the manifest's notes as rich text, loaded from and saved to RTF or text
// files. Only an editor in EDIT mode lets the notes change, and only "OK" stores them in
// the manifest; the close box keeps the notes as they were.
class frmManifestNotes : public QDialog
{
    Q_OBJECT
public:
    explicit frmManifestNotes(ManifestEditorOwner& frmMan, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool editing() const;
    void cmdOK_Click();

    ManifestEditorOwner& m_frmMan;
    QTextEdit* m_rtfManifestNotes;
    QPushButton* m_cmdLoadFromFile;
};
