/*
 * Checks how a sticky note is loaded, saved and deleted in the two note tables, one for containers
 * and one for manifests. A note is found either by its own key or by its owner's key, and what
 * Save does depends on whether the object holds a stored note. The tests write and read rows with
 * their own SQL, so the class is not checked against itself. Owner keys are the same in both
 * tables, which makes a statement sent to the wrong table visible.
 */
#include "controls/cStickyNote.h"
#include "core/Database.h"
#include "core/ValueText.h"
#include "platform/error/VsError.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Must be one of the owners that SetUp inserts, otherwise a note for it has no row to belong to.
constexpr qint32 kOwner = 5;

// The two note tables as the tests read them; the names are the tests' own constants.
struct NoteTable {
    QString name;
    QString other;   // the other note table
};
const NoteTable kTables[] = {
    {cStickyNote::kPackageNotes, cStickyNote::kManifestNotes},
    {cStickyNote::kManifestNotes, cStickyNote::kPackageNotes},
};

// Only for the two names in kTables: any name other than the container table's gets ManifestKey.
QString ownerColumn(const QString& table)
{
    return table == cStickyNote::kPackageNotes ? QStringLiteral("PackageKey") : QStringLiteral("ManifestKey");
}

// Returns the new note's key, which the load tests compare with NoteID(). Table and column names
// cannot be bound as parameters and are put into the statement; the owner and the text are bound.
Value storeNote(const QString& table, qint32 owner, const Value& text)
{
    return ExecuteInsert(QStringLiteral("INSERT INTO %1 (%2, Note) VALUES (?, ?)").arg(table, ownerColumn(table)),
                         {owner, text});
}

// The owner's stored notes, Null shown as "<null>".
QStringList storedNotes(const QString& table, qint32 owner)
{
    // Sorting by the only column, the text, makes the result independent of the order the rows
    // were stored in.
    const RowArray rows = QueryRows(QStringLiteral("SELECT Note FROM %1 WHERE %2 = ? ORDER BY 1").arg(table, ownerColumn(table)),
                                    {owner});
    QStringList notes;
    // Cells are addressed by column first and row second.
    for (int r = 0; r < rows.rowCount(); ++r)
        notes << (rows(0, r).isNull() ? QStringLiteral("<null>") : CellText(rows(0, r)));
    return notes;
}

// Notes belong to a stored container or manifest (their rows cascade with the owner), so
// the owners the tests use exist in both tables under the same key numbers.
class StickyNoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const int owner : {3, kOwner, 8}) {
            ExecuteSql(QStringLiteral("INSERT INTO tblWastePackages (PackageKey, PackageNumber) VALUES (?, 'C')"), {owner});
            ExecuteSql(QStringLiteral("INSERT INTO tblManifests (ManifestKey, ManifestNumber) VALUES (?, 'M')"), {owner});
        }
    }

    // Removes the notes but keeps the owners, so that one test can run many cases without a new
    // SetUp.
    static void clearNotes()
    {
        ExecuteSql(QStringLiteral("DELETE FROM tblPackageNotes"));
        ExecuteSql(QStringLiteral("DELETE FROM tblManifestNotes"));
    }

    SharedConnectionFixture database;
};

struct SaveCase {
    const char* name;
    // An empty string here means a row with empty text, which is not the same as no row.
    std::optional<QString> stored;   // the owner's note before, none when nullopt
    QString typed;
    // An empty list means no row is left; a list with one empty string means a row with empty
    // text.
    QStringList after;
};

} // namespace

TEST_F(StickyNoteTest, SaveInsertsUpdatesOrDeletesAndLeavesTheOtherTableAlone)
{
    // Typing nothing has two outcomes. Without a stored note a row with empty text is inserted,
    // giving {""}; with a stored note, even an empty one, the row is deleted, giving {}.
    const SaveCase cases[] = {
        {"new note", std::nullopt, "Check the lid", {"Check the lid"}},
        {"new empty note is stored as empty text", std::nullopt, "", {""}},
        {"changed note", QStringLiteral("Old"), "New", {"New"}},
        {"emptied note is deleted", QStringLiteral("Old"), "", {}},
        {"empty stored note saved empty again is deleted", QStringLiteral(""), "", {}},
        {"spaces are a note", QStringLiteral("Old"), "   ", {"   "}},
    };
    for (const NoteTable& table : kTables) {
        for (const SaveCase& c : cases) {
            SCOPED_TRACE((table.name + QStringLiteral(": ") + QLatin1String(c.name)).toStdString());
            clearNotes();
            // The other table's note of the same owner number must stay as it is.
            storeNote(table.other, kOwner, "other kind");
            if (c.stored)
                storeNote(table.name, kOwner, *c.stored);

            cStickyNote note;
            note.LoadByFK(table.name, kOwner);
            // An owner without a note reads as empty text, the same as an owner whose note is
            // empty.
            EXPECT_EQ(note.Note(), c.stored.value_or(QString()));
            note.setNote(c.typed);
            note.Save();

            EXPECT_EQ(storedNotes(table.name, kOwner), c.after);
            EXPECT_EQ(storedNotes(table.other, kOwner), QStringList{"other kind"});
            if (!c.stored)
                EXPECT_EQ(note.NoteID(), -1);   // an insert does not read its key back
        }
    }
}

TEST_F(StickyNoteTest, LoadByFkReadsTheOwnersNoteOrLeavesANewOne)
{
    for (const NoteTable& table : kTables) {
        SCOPED_TRACE(table.name.toStdString());
        clearNotes();
        storeNote(table.other, kOwner, "other kind");
        // The new key is kept to prove that LoadByFK finds the row by owner and fills in the
        // note's own key.
        const Value key = storeNote(table.name, 8, "Eight");

        cStickyNote note;
        note.LoadByFK(table.name, 8);
        EXPECT_EQ(note.NoteID(), key.longValue());
        EXPECT_EQ(note.FKid(), 8);
        EXPECT_EQ(note.FKTable(), table.name);
        EXPECT_EQ(note.Note(), "Eight");

        // The same object is reused, so the values of owner 8 must be cleared. This owner has a
        // note only in the other table, which must not be found. The table and owner stay set,
        // ready for a Save that inserts.
        note.LoadByFK(table.name, kOwner);
        EXPECT_EQ(note.NoteID(), -1);
        EXPECT_EQ(note.FKid(), kOwner);
        EXPECT_EQ(note.FKTable(), table.name);
        EXPECT_EQ(note.Note(), QString());
    }
}

TEST_F(StickyNoteTest, LoadByIdAndDelete)
{
    const Value key = storeNote(cStickyNote::kManifestNotes, 3, "Three");
    cStickyNote note;
    note.LoadByID(cStickyNote::kManifestNotes, qint32(key.longValue()));
    // The owner is read from the row, as the caller gave only the note's key.
    EXPECT_EQ(note.FKid(), 3);
    EXPECT_EQ(note.Note(), "Three");

    note.Delete();
    EXPECT_TRUE(storedNotes(cStickyNote::kManifestNotes, 3).isEmpty());

    // The row is gone, so note and owner fall back to -1, while the table name asked for is kept.
    note.LoadByID(cStickyNote::kManifestNotes, qint32(key.longValue()));
    EXPECT_EQ(note.NoteID(), -1);
    EXPECT_EQ(note.FKid(), -1);
    EXPECT_EQ(note.FKTable(), cStickyNote::kManifestNotes);
}

TEST_F(StickyNoteTest, OnlyTheTwoTableNamesAsTheyStandAreTaken)
{
    storeNote(cStickyNote::kPackageNotes, kOwner, "Kept");
    // The names differ from an accepted one by case, by a trailing space or by added text, or they
    // are empty, or they name an existing table that holds no notes.
    for (const char* name : {"tblpackagenotes", "tblPackageNotes ", "tblPackageNotes; DELETE FROM tblPackageNotes", "",
                             "tblWastePackages"}) {
        SCOPED_TRACE(name);
        cStickyNote note;
        EXPECT_THROW(note.LoadByFK(name, kOwner), VsError);
        EXPECT_THROW(note.LoadByID(name, 1), VsError);
        // The setters take any name; the check comes when Save or Delete is about to use it.
        note.setFKTable(name);
        note.setFKid(kOwner);
        note.setNote("Replaced");
        EXPECT_THROW(note.Save(), VsError);
        // With a key set, Save would change a stored row instead of inserting one, so this reaches
        // the other branch with the same bad name.
        note.setNoteID(1);
        EXPECT_THROW(note.Save(), VsError);
        EXPECT_THROW(note.Delete(), VsError);
    }
    // The note stored at the start is still the only one, so none of the refused calls changed or
    // added a row for this owner.
    EXPECT_EQ(storedNotes(cStickyNote::kPackageNotes, kOwner), QStringList{"Kept"});
}

// Needs no database and therefore no fixture. Each member first gets a value other than its blank
// one, so a member that Blank() left out would show.
TEST(StickyNoteBlankTest, BlankResetsEveryMember)
{
    cStickyNote note;
    note.setNoteID(4);
    note.setFKTable(cStickyNote::kPackageNotes);
    note.setFKid(9);
    note.setNote("x");
    note.Blank();
    EXPECT_EQ(note.NoteID(), -1);
    EXPECT_EQ(note.FKTable(), QString());
    EXPECT_EQ(note.FKid(), -1);
    EXPECT_EQ(note.Note(), QString());
}
