#include "ManifestTabsFixture.h"

#include "controls/windows/frmStickyNote.h"
#include "manifest_editor/RichTextFile.h"
#include "manifest_editor/windows/frmManifestNotes.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/text/TextCeiling.h"
#include "support/RichTextTyping.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

namespace {

class ManifestNotesTest : public ManifestTabsTest
{
protected:
    // Opens the notes window and acts on it.
    static void withNotes(frmManifests* editor, std::function<void(frmManifestNotes&)> act)
    {
        // The action has to be registered before the click, because the click opens the window and
        // the callers check the action's results as soon as this function returns.
        whenShown<frmManifestNotes>(std::move(act));
        click(editor, "cmdEditManifestNotes");
    }
    static QTextEdit* box(QWidget* notes) { return control<QTextEdit>(notes, "rtfManifestNotes"); }
    // The messages shown that hold the words.
    int messagesSaying(const char* words) const
    {
        // Adds one for each message holding the words, so a caller can tell a report given once
        // from one given twice. Other kinds of dialog are left out, and the match is
        // case-sensitive.
        int said = 0;
        for (const ScriptedUi::Shown& shown : dialogs.shown())
            said += shown.kind == ScriptedUi::Kind::Message && shown.text.contains(QLatin1String(words));
        return said;
    }
    // Gives a path in the test database's folder, and creates the file only when bytes are passed.
    // Without bytes the path names a file that isn't there, which serves both as a target for
    // saving and as a file that can't be loaded. An empty file can't be made this way.
    QString file(const QString& name, const QByteArray& bytes = {})
    {
        const QString path = database.filePath(name);
        if (!bytes.isEmpty()) {
            QFile out(path);
            // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns without a
            // value and so doesn't compile in a function that returns a QString.
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        return path;
    }
};

TEST_F(ManifestNotesTest, InViewTheNotesAreReadOnlyAndOkChangesNothing)
{
    ExecuteSql("UPDATE tblManifests SET ManifestNotes = 'Keep dry' WHERE ManifestKey = ?", {manifestKeys.at(0)});
    QPointer<frmManifests> editor = open(manifestKeys.at(0));
    // No bytes are passed, so view.txt doesn't exist until the window writes it. Reading it
    // afterwards proves that saving to a file works in view mode although loading is disabled.
    const QString saved = file("view.txt");
    dialogs.answer(saved.toUtf8().constData());
    withNotes(editor, [](frmManifestNotes& notes) {
        EXPECT_EQ(notes.windowTitle(), "Manifest Notes");
        EXPECT_EQ(box(&notes)->toPlainText(), "Keep dry");
        // Plain notes show in Arial 8.25 points, not in the reader's twip-sized font.
        EXPECT_NEAR(box(&notes)->document()->defaultFont().pointSizeF(), 8.25, 0.01);
        EXPECT_FALSE(box(&notes)->isEnabled());
        EXPECT_FALSE(control(&notes, "cmdLoadFromFile")->isEnabled());
        click(&notes, "cmdSaveToFile");
        click(&notes, "cmdOK");
    });
    EXPECT_EQ(RichTextFile::read(saved), "Keep dry");
    EXPECT_EQ(editor->objMan().ManifestNotes(), Value("Keep dry"));
}

TEST_F(ManifestNotesTest, LoadReadsRtfByTheLastThreeLettersAndOkStoresTheNotes)
{
    // The space after \b only ends the control word, so "Bold \b text" reads as "Bold text" with
    // one space. The closing \par can leave an empty paragraph behind, which is why the shown text
    // is trimmed before it is compared.
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Bold \\b text\\b0\\par }";
    struct Case
    {
        QString name;
        QString shown;
    };
    // The same bytes go in under three names. The ending "Rtf" is read as RTF whatever its case,
    // while "txt" and the "tes" of a name without an extension show the RTF source as plain text.
    for (const Case& c : {Case{"notes.Rtf", "Bold text"}, Case{"notes.txt", QString::fromLatin1(rtf)},
                          Case{"notes", QString::fromLatin1(rtf)}}) {
        SCOPED_TRACE(c.name.toStdString());
        QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
        dialogs.answer(file(c.name, rtf).toUtf8().constData());
        withNotes(editor, [&c](frmManifestNotes& notes) {
            EXPECT_TRUE(box(&notes)->isEnabled());
            click(&notes, "cmdLoadFromFile");
            EXPECT_EQ(box(&notes)->toPlainText().trimmed(), c.shown);
            click(&notes, "cmdOK");
        });
        const QString stored = CStr(editor->objMan().ManifestNotes());
        // Holds for all three cases: a file loaded as plain text is stored as RTF too, so code
        // that reads the record can't take it for the bare text.
        EXPECT_TRUE(stored.startsWith("{\\rtf"));
        // The close box keeps the notes that OK stored.
        withNotes(editor, [&c](frmManifestNotes& notes) {
            EXPECT_EQ(box(&notes)->toPlainText().trimmed(), c.shown);
            box(&notes)->setPlainText("changed");
            // Leaves the window without OK. The box holds "changed" at this moment, so the
            // comparison below fails if anything but OK writes to the record.
            notes.reject();
        });
        EXPECT_EQ(CStr(editor->objMan().ManifestNotes()), stored);
        // Ends this pass's edit, since the next pass opens the same manifest for editing again.
        click(editor, "cmdClose");
    }
}

TEST_F(ManifestNotesTest, AFileThatCannotBeReadOrWrittenIsReportedAndTheBoxKept)
{
    ExecuteSql("UPDATE tblManifests SET ManifestNotes = 'Keep dry' WHERE ManifestKey = ?", {manifestKeys.at(0)});
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    // QFile doesn't create missing folders, so opening this path for writing fails on any platform
    // without the test having to change file permissions.
    const QString unwritable = database.filePath("missing-folder/notes.txt");
    // One answer for each of the three clicks below: a file that doesn't exist, a path that can't
    // be written, and a cancelled dialog. The cancelled one must pass in silence, so three clicks
    // give two messages.
    dialogs.answer(file("gone.rtf").toUtf8().constData()).answer(unwritable.toUtf8().constData()).answer(std::nullopt);
    withNotes(editor, [](frmManifestNotes& notes) {
        click(&notes, "cmdLoadFromFile");
        click(&notes, "cmdSaveToFile");
        click(&notes, "cmdLoadFromFile");
        EXPECT_EQ(box(&notes)->toPlainText(), "Keep dry");
        click(&notes, "cmdOK");
    });
    EXPECT_FALSE(QFile::exists(unwritable));
    const QList<ScriptedUi::Shown> messages = [this] {
        QList<ScriptedUi::Shown> found;
        for (const ScriptedUi::Shown& shown : dialogs.shown())
            if (shown.kind == ScriptedUi::Kind::Message)
                found << shown;
        return found;
    }();
    // Fatal on purpose: the lines below index into the list, and at() must not be called past its
    // end.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(0).text.contains("gone.rtf"));
    EXPECT_TRUE(messages.at(1).text.contains("notes.txt"));
    EXPECT_EQ(messages.at(1).icon, MsgIcon::Critical);
}

TEST_F(ManifestNotesTest, AFileTallerThanTheBoxCanLayOutIsReportedAndTheBoxKept)
{
    ExecuteSql("UPDATE tblManifests SET ManifestNotes = 'Keep dry' WHERE ManifestKey = ?", {manifestKeys.at(0)});
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    // 5,000 paragraphs of the largest font (25 KB), and line ends alone past what 200 pages
    // hold at the smallest font.
    const QString largest = file("largest.rtf", "{\\rtf1\\fs3276 " + QByteArray("\\par ").repeated(5000) + "}");
    // Built from the reader's own constant, so the test stays just past the limit if that number
    // changes.
    const QString lineEnds = file("line-ends.txt", QByteArray("\r\n").repeated(RtfReader::kMaxLineBreaks + 1));
    dialogs.answer(largest.toUtf8().constData()).answer(lineEnds.toUtf8().constData());
    withNotes(editor, [](frmManifestNotes& notes) {
        click(&notes, "cmdLoadFromFile");
        click(&notes, "cmdLoadFromFile");
        EXPECT_EQ(box(&notes)->toPlainText(), "Keep dry");
        click(&notes, "cmdOK");
    });
    // Two loads and two reports: the RTF path and the plain text path must each refuse the file
    // with the same wording.
    EXPECT_EQ(messagesSaying("taller than 200 pages"), 2);
    // Only looks for the words inside the stored value, because OK stores RTF with its control
    // words around them.
    EXPECT_TRUE(CStr(editor->objMan().ManifestNotes()).contains("Keep dry"));
}

TEST_F(ManifestNotesTest, AFileOfMoreCharactersThanOneTextLaysOutIsReportedAndTheBoxKept)
{
    ExecuteSql("UPDATE tblManifests SET ManifestNotes = 'Keep dry' WHERE ManifestKey = ?", {manifestKeys.at(0)});
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    // Words at half a point, a few pages of them, and plain text of as many characters.
    const QByteArray words = QByteArray("word ").repeated(TextCeiling::kMostCharactersInALayout / 5 + 1);
    const QString smallType = file("small-type.rtf", "{\\rtf1\\fs1 " + words + "}");
    const QString plain = file("words.txt", words);
    dialogs.answer(smallType.toUtf8().constData()).answer(plain.toUtf8().constData());
    withNotes(editor, [](frmManifestNotes& notes) {
        click(&notes, "cmdLoadFromFile");
        click(&notes, "cmdLoadFromFile");
        EXPECT_EQ(box(&notes)->toPlainText(), "Keep dry");
        click(&notes, "cmdOK");
    });
    // The number is spelled out here while the text above is built from the constant, so a change
    // of the limit has to be made in this line as well.
    EXPECT_EQ(messagesSaying("more characters than the 150000 that one text may lay out"), 2);
    EXPECT_TRUE(CStr(editor->objMan().ManifestNotes()).contains("Keep dry"));
}

// A word far longer than any real one is given breaks so that the box lays it out in time; they
// are the box's own, and what is typed beside them is the user's.
TEST_F(ManifestNotesTest, ALongWordLoadedEditedAndSavedKeepsItsExactText)
{
    const QByteArray word(700, 'x');
    const QByteArray plain = "Drums " + word + " sealed";
    // The first break comes after kLongestWord letters, and "typed" is inserted directly behind
    // it. The expected text therefore has it at that point of the word, with no trace of the
    // breaks themselves.
    const QString expected = QString::fromLatin1("Drums " + word.left(WordBreaks::kLongestWord) + "typed"
                                                 + word.mid(WordBreaks::kLongestWord) + " sealed");
    for (const QString& loaded : {file("long.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + plain + "}"),
                                  file("long.txt", plain)}) {
        SCOPED_TRACE(loaded.toStdString());
        QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
        const QString savedText = file("saved.txt");
        const QString savedRtf = file("saved.rtf");
        // The order matters: the first answer is for the load, the second for the save as text and
        // the third for the save as RTF, matching the order of the clicks.
        dialogs.answer(loaded.toUtf8().constData())
            .answer(savedText.toUtf8().constData())
            .answer(savedRtf.toUtf8().constData());
        withNotes(editor, [](frmManifestNotes& notes) {
            click(&notes, "cmdLoadFromFile");
            QTextEdit* notesBox = box(&notes);
            notesBox->undo();   // the breaks are no edit to take back
            // Two breaks cut the 700 letters into three pieces. A different kLongestWord may give
            // another count, and the length of the word would then have to change with it.
            ASSERT_EQ(notesBox->toPlainText().count(WordBreaks::kBreak), 2);
            // Typed right after the first break, in its character format.
            QTextCursor cursor = notesBox->textCursor();
            // Adding one steps over the break itself. "Drums " takes six positions, so the break
            // is at 6 + kLongestWord and the cursor lands at 7 + kLongestWord.
            cursor.setPosition(int(notesBox->toPlainText().indexOf(WordBreaks::kBreak)) + 1);
            notesBox->setTextCursor(cursor);
            notesBox->insertPlainText("typed");
            click(&notes, "cmdSaveToFile");
            click(&notes, "cmdSaveToFile");
            click(&notes, "cmdOK");
        });
        // Parses RTF into a fresh document and takes its text through WordBreaks. Breaks left in
        // the RTF might not show up in that result, so the raw RTF is searched for them
        // separately.
        const auto readBack = [](const QString& rtf) {
            QTextDocument document;
            RtfReader::read(rtf, document, QFont());
            return WordBreaks::plainText(document);
        };
        EXPECT_EQ(RichTextFile::read(savedText), expected);
        // RTF writes a Unicode character as its decimal code, and 8203 is U+200B, the zero-width
        // space.
        EXPECT_FALSE(RichTextFile::read(savedRtf).contains("\\u8203"));
        EXPECT_EQ(readBack(RichTextFile::read(savedRtf)).trimmed(), expected);
        const QString stored = CStr(editor->objMan().ManifestNotes());
        EXPECT_FALSE(stored.contains("\\u8203"));
        EXPECT_EQ(readBack(stored).trimmed(), expected);
        click(editor, "cmdClose");
    }
}

// What is copied out of the box leaves the breaks behind: pasted back, they would be the user's.
TEST_F(ManifestNotesTest, ALongWordCopiedAndPastedInTheBoxIsStoredWithoutItsBreaks)
{
    const QString word(700, u'x');
    const QString note = QStringLiteral("Drums ") + word + QStringLiteral(" sealed");
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    dialogs.answer(file("long.txt", note.toLatin1()).toUtf8().constData());
    withNotes(editor, [](frmManifestNotes& notes) {
        click(&notes, "cmdLoadFromFile");
        QTextEdit* notesBox = box(&notes);
        notesBox->selectAll();
        notesBox->copy();
        // Moving to the end also drops the selection. Pasting over the selected text would replace
        // it, leaving one copy of the note instead of two.
        notesBox->moveCursor(QTextCursor::End);
        notesBox->paste();
        click(&notes, "cmdOK");
    });
    const QString stored = CStr(editor->objMan().ManifestNotes());
    EXPECT_FALSE(stored.contains("\\u8203"));
    QTextDocument document;
    RtfReader::read(stored, document, QFont());
    // The pasted copy follows in the same paragraph, so the two notes join as "sealedDrums" with
    // nothing between them.
    EXPECT_EQ(WordBreaks::plainText(document).trimmed(), note + note);
    click(editor, "cmdClose");
}

// The box gives a run of a script that no installed font sets no fallback, and a run that another
// font sets that font beside its own, so that Qt never looks through every font for them. Text
// typed after such a run, key by key (a letter deleted and typed again), is set in the box's own
// fonts with Qt's fallback: an Arabic letter typed after a Thaana letter set without fallback would
// otherwise be drawn as a box. Pasted, the text takes no such setting either.
TEST_F(ManifestNotesTest, TextTypedOrPastedBesideARunGivenItsFontsIsSetInTheBoxsOwnFonts)
{
    const QString loaded = QStringLiteral(u"Drum \u0780");
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    dialogs.answer(file("thaana.rtf", "{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0 Arial;}}\\f0 Drum \\u1920 }").toUtf8().constData());
    withNotes(editor, [&](frmManifestNotes& notes) {
        click(&notes, "cmdLoadFromFile");
        QTextEdit* notesBox = box(&notes);
        ASSERT_EQ(notesBox->toPlainText(), loaded);
        ASSERT_EQ(FragmentsInRunFonts(*notesBox->document()), QStringList{QStringLiteral(u"\u0780")});

        TypeAtTheEnd(notesBox, {QStringLiteral(u"\u0628"), QStringLiteral("x"), QStringLiteral("A")});
        // Backspace removes the "A". Two steps left put the cursor between the Thaana and the
        // Arabic letter, Delete takes the Arabic one out, and the next line types it again right
        // beside the loaded run, where the run's format is most easily picked up.
        QTest::keyClick(notesBox, Qt::Key_Backspace);
        QTest::keyClick(notesBox, Qt::Key_Left);
        QTest::keyClick(notesBox, Qt::Key_Left);
        QTest::keyClick(notesBox, Qt::Key_Delete);
        // The letter travels as the text of the key event, because keyClick takes a key code or a
        // plain char and neither stands for an Arabic letter.
        QTest::sendKeyEvent(QTest::Click, notesBox, Qt::Key_unknown, QStringLiteral(u"\u0628"), Qt::NoModifier);
        const QString typed = loaded + QStringLiteral(u"\u0628x");
        ASSERT_EQ(notesBox->toPlainText(), typed);
        EXPECT_EQ(FragmentsInRunFonts(*notesBox->document(), loaded.size()), QStringList());

        notesBox->selectAll();
        notesBox->copy();
        QTest::keyClick(notesBox, Qt::Key_End, Qt::ControlModifier);
        notesBox->paste();
        ASSERT_EQ(notesBox->toPlainText(), typed + typed);
        // Starts behind the first copy. The pasted text holds the Thaana letter again, yet even
        // that letter must arrive without the run's font setting.
        EXPECT_EQ(FragmentsInRunFonts(*notesBox->document(), typed.size()), QStringList());
        EXPECT_EQ(FragmentsInRunFonts(*notesBox->document()), QStringList{QStringLiteral(u"\u0780")}) << "the loaded run keeps its fonts";
        click(&notes, "cmdOK");
    });
    QTextDocument stored;
    RtfReader::read(CStr(editor->objMan().ManifestNotes()), stored, QFont());
    EXPECT_EQ(stored.toPlainText(), loaded + QStringLiteral(u"\u0628x") + loaded + QStringLiteral(u"\u0628x"));
    click(editor, "cmdClose");
}

TEST_F(ManifestNotesTest, UseDefaultsOverwritesTheTenBoxesAndTheRecord)
{
    objOptions->setDfltMSRTitle1("Default title");
    objOptions->setDfltMSRBottomLine5("Bottom five");
    objOptions->setDfltMSRCertificationText("Certified");
    // An empty default counts as a value: the button must blank a box that holds text, not skip
    // it.
    objOptions->setDfltMSRTitle2(QString());
    QPointer<frmManifests> editor = openInEdit(manifestKeys.at(0));
    TypeIntoAndLeave(editor, "txtMSRTitle1", "Typed");
    TypeIntoAndLeave(editor, "txtMSRTitle2", "Typed too");
    click(editor, "cmdMSRDefaults");
    EXPECT_EQ(text(editor, "txtMSRTitle1"), "Default title");
    EXPECT_EQ(text(editor, "txtMSRTitle2"), "");
    EXPECT_EQ(text(editor, "txtMSRBottomLine5"), "Bottom five");
    EXPECT_EQ(text(editor, "txtMSRCertificationText"), "Certified");
    // Read straight after the click with no save in between, so the button has to update the
    // record as well as the boxes. The emptied title is an empty string there, not null.
    EXPECT_EQ(editor->objMan().MSRTitle1(), Value("Default title"));
    EXPECT_EQ(editor->objMan().MSRTitle2(), Value(""));
    EXPECT_EQ(editor->objMan().MSRCertificationText(), Value("Certified"));
}

TEST_F(ManifestNotesTest, TheNoteIconOpensTheManifestsStickyNote)
{
    // The sticky note comes from the table tblManifestNotes, which is separate from the
    // ManifestNotes column that the notes window edits.
    ContainerTest::insert("tblManifestNotes", {"ManifestKey", "Note"}, {manifestKeys.at(1), "Call the carrier"});
    QPointer<frmManifests> editor = open(manifestKeys.at(1));
    // Starts empty, so the comparison at the end also fails if the window never opens.
    QString shown;
    whenShown<frmStickyNote>([&shown](frmStickyNote& note) {
        shown = note.findChild<QPlainTextEdit*>()->toPlainText();
        note.reject();
    });
    click(editor, "picNote");
    EXPECT_EQ(shown, "Call the carrier");
}

} // namespace
