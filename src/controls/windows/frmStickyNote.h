#pragma once

#include "controls/cStickyNote.h"

#include <QDialog>

class PlainTextBox;
class QPushButton;

// The note window of a container or a manifest: the owner's one note on pale yellow paper.
// Save writes it at once (an emptied note is removed) and closes; Cancel, Esc and the close
// box close without writing. A failed save is shown and the window stays open with the text.
class frmStickyNote : public QDialog
{
    Q_OBJECT
public:
    explicit frmStickyNote(QWidget* parent = nullptr);

    // Loads the note of the owner from the note table (cStickyNote::kPackageNotes or
    // kManifestNotes) into the text box; the caller then shows the window modal. A note with
    // text saved untouched is stored as it was, one too long to show included; an empty one
    // saved empty is removed.
    void LoadByFKID(const QString& tableName, qint32 ownerKey);

private:
    void cmdSave_Click();

    cStickyNote m_note;
    PlainTextBox* m_txtNote;
    QPushButton* m_cmdSave;
    QPushButton* m_cmdCancel;
};
