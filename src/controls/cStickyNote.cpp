/*
 * Loads, writes and deletes a single note through parameterised statements chosen by table name.
 * The lookup turns that name into a fixed set of SQL texts, so both note tables share the same
 * code. The two loaders differ in the key they search by and leave the reading to one common
 * function. Saving and deleting look the statements up again from the stored table name, so a
 * loader or the setter must have set it first.
 */
#include "controls/cStickyNote.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/ValueText.h"
#include "platform/error/VsError.h"

namespace {

// The statements of one note table, written out in full so no name is ever pasted in.
struct NoteStatements {
    QString selectByOwner;
    QString selectByKey;
    QString insert;
    QString update;
    QString remove;
};

const NoteStatements& statementsFor(const QString& tableName)
{
    // The five texts fill NoteStatements by position, so their order must match its fields. Both
    // selects return note key, owner key and text in that order, which loadFirstRow relies on.
    static const NoteStatements packageNotes{
        QStringLiteral("SELECT PackageNoteKey, PackageKey, Note FROM tblPackageNotes WHERE PackageKey = ?"),
        QStringLiteral("SELECT PackageNoteKey, PackageKey, Note FROM tblPackageNotes WHERE PackageNoteKey = ?"),
        QStringLiteral("INSERT INTO tblPackageNotes (PackageKey, Note) VALUES (?, ?)"),
        QStringLiteral("UPDATE tblPackageNotes SET Note = ? WHERE PackageNoteKey = ?"),
        QStringLiteral("DELETE FROM tblPackageNotes WHERE PackageNoteKey = ?")};
    static const NoteStatements manifestNotes{
        QStringLiteral("SELECT ManifestNoteKey, ManifestKey, Note FROM tblManifestNotes WHERE ManifestKey = ?"),
        QStringLiteral("SELECT ManifestNoteKey, ManifestKey, Note FROM tblManifestNotes WHERE ManifestNoteKey = ?"),
        QStringLiteral("INSERT INTO tblManifestNotes (ManifestKey, Note) VALUES (?, ?)"),
        QStringLiteral("UPDATE tblManifestNotes SET Note = ? WHERE ManifestNoteKey = ?"),
        QStringLiteral("DELETE FROM tblManifestNotes WHERE ManifestNoteKey = ?")};

    if (tableName == cStickyNote::kPackageNotes)
        return packageNotes;
    if (tableName == cStickyNote::kManifestNotes)
        return manifestNotes;
    throw VsError(VsErrorNumber::InvalidProcedureCall,
                  QStringLiteral("\"%1\" is not a note table").arg(tableName));
}

}

void cStickyNote::Blank()
{
    m_noteId = -1;
    m_fkTable.clear();
    m_fkId = -1;
    m_note.clear();
}

void cStickyNote::LoadByFK(const QString& tableName, qint32 ownerKey)
{
    // The table and owner are set before the read because loadFirstRow changes nothing when it
    // finds no row.
    Blank();
    m_fkTable = tableName;
    m_fkId = ownerKey;
    loadFirstRow(statementsFor(tableName).selectByOwner, ownerKey);
}

void cStickyNote::LoadByID(const QString& tableName, qint32 noteKey)
{
    Blank();
    m_fkTable = tableName;
    loadFirstRow(statementsFor(tableName).selectByKey, noteKey);
}

void cStickyNote::loadFirstRow(const QString& sql, qint32 key)
{
    const RowArray rows = QueryRows(sql, {Value(key)});
    if (!rows.isDimensioned())
        return;
    // Indexes are column first, then row: rows(2, 0) is the text of the first row.
    m_noteId = RecordKey(rows(0, 0));
    m_fkId = RecordKey(rows(1, 0));
    m_note = CellText(rows(2, 0));
}

// An empty note is stored as empty text, not as Null (a null QString would bind as Null).
Value cStickyNote::storedText() const
{
    return m_note.isNull() ? Value(QString(QLatin1String(""))) : Value(m_note);
}

void cStickyNote::Save()
{
    const NoteStatements& statements = statementsFor(m_fkTable);
    // With NoteID 7, the text "abc" updates row 7 and an empty text deletes it. The update can
    // bind m_note directly, since a text that is not empty is not null either.
    if (m_noteId == -1)
        ExecuteSql(statements.insert, {Value(m_fkId), storedText()});
    else if (!m_note.isEmpty())
        ExecuteSql(statements.update, {Value(m_note), Value(m_noteId)});
    else
        ExecuteSql(statements.remove, {Value(m_noteId)});
}

void cStickyNote::Delete()
{
    ExecuteSql(statementsFor(m_fkTable).remove, {Value(m_noteId)});
}
