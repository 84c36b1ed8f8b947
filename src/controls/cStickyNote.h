#pragma once

#include "platform/value/Value.h"

#include <QString>

// The one free-text note a container or a manifest may carry, kept in its own table and
// written at once. FKTable names the table and decides every statement: exactly
// "tblPackageNotes" (owner column PackageKey) or "tblManifestNotes" (owner ManifestKey).
// Any other name raises an error before a statement runs, so it never reaches the SQL.
class cStickyNote
{
public:
    static inline const QString kPackageNotes = QStringLiteral("tblPackageNotes");
    static inline const QString kManifestNotes = QStringLiteral("tblManifestNotes");

    qint32 NoteID() const { return m_noteId; }
    void setNoteID(qint32 noteId) { m_noteId = noteId; }
    const QString& FKTable() const { return m_fkTable; }
    void setFKTable(const QString& tableName) { m_fkTable = tableName; }
    qint32 FKid() const { return m_fkId; }
    void setFKid(qint32 ownerKey) { m_fkId = ownerKey; }
    const QString& Note() const { return m_note; }
    void setNote(const QString& note) { m_note = note; }

    // NoteID -1, no table, FKid -1, empty text.
    void Blank();
    // Reads the owner's note (the first, should there be several); without one, NoteID
    // stays -1 and the object is ready for a new note of that owner.
    void LoadByFK(const QString& tableName, qint32 ownerKey);
    // Reads the note with that key; without one the object stays blank apart from FKTable.
    void LoadByID(const QString& tableName, qint32 noteKey);
    // Writes the note at once: inserts it when NoteID is -1 (an empty text too; NoteID
    // stays -1), else updates its text, or deletes it when the text is empty.
    void Save();
    // Deletes the row with key NoteID.
    void Delete();

private:
    void loadFirstRow(const QString& sql, qint32 key);
    Value storedText() const;

    qint32 m_noteId = -1;
    QString m_fkTable;
    qint32 m_fkId = -1;
    QString m_note;
};
