#include "platform/text/BoxFont.h"
#include "platform/text/ScriptFonts.h"
#include "platform/windows/WindowFonts.h"
#include "reference/windows/MaintenanceWindowDriver.h"
#include "reference/windows/frmMtnGenerators.h"
#include "support/AddedFonts.h"

#include <QFontInfo>

namespace {

// The windows with the fonts a test run adds to the machine's own, from a fresh database.
class WindowsWithAnyFonts : public AddedFontsTest
{
protected:
    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

// A letter of each script that Qt sets only in a font whose OpenType tables name the script, typed
// key by key into a generator's name, saved and shown in the generators list, in the window's own
// fonts and in each font the program's other windows show lists and labels in: each letter drawn
// in the font Qt's own search sets it in (the font ScriptFonts finds), or as a box where no
// installed font names its script, and the Latin letters in the window's own font. Left to
// itself, Qt drew its own boxes only after loading every installed font, again for each of the
// fonts: seconds each with Noto's extra weights. The box font drawn is where its search now ends.
TEST_F(WindowsWithAnyFonts, LettersOfScriptsSetOnlyWithTheirTablesAreTypedAndListedInTheFontsQtSetsThemIn)
{
    MaintenanceDriver window(new frmMtnGenerators);
    window.click("cmdAddNew");
    auto* number = window.control<QLineEdit>("txtGenNumber");
    auto* name = window.control<QLineEdit>("txtGenName");
    QString typed;
    QList<char32_t> letters{U'D', U'r', U'u', U'm', U' '};
    for (int s = 0; s < QChar::ScriptCount; ++s)
        if (ScriptFonts::needsOpenType(QChar::Script(s)))
            letters << ScriptFonts::sampleOf(QChar::Script(s));
    for (QLineEdit* box : {number, name}) {
        box->setFocus();
        for (const char32_t letter : letters)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&letter, 1), Qt::NoModifier);
    }
    for (const char32_t letter : letters)
        typed += QString::fromUcs4(&letter, 1);
    ASSERT_EQ(name->text(), typed);
    window.click("cmdSave");
    ASSERT_EQ(window.rows("lvwGenerators", 1), QStringList{typed});
    ASSERT_EQ(window.rows("lvwGenerators", 0), QStringList{typed.left(15)});

    ListView* list = window.list("lvwGenerators");
    QList<QFont> fonts{name->font(), list->font()};
    for (const auto& [points, bold] : {std::pair{8.25, false}, {8.25, true}, {9.75, true}, {12.0, true}})
        fonts << ArialFont(points, bold);
    for (const QFont& font : fonts) {
        SCOPED_TRACE(qPrintable(font.toString()));
        list->setFont(font);
        EXPECT_FALSE(list->grab().isNull());
        EXPECT_EQ(FamilyDrawn(font, U'D'), QFontInfo(font).family());
        for (const char32_t letter : letters.mid(5)) {
            const auto script = QChar::Script(QChar::script(letter));
            EXPECT_EQ(FamilyDrawn(font, letter).toCaseFolded(),
                      ScriptFonts::familyFor(script, font).value_or(BoxFont::family()).toCaseFolded())
                << "U+" << std::hex << unsigned(letter);
        }
    }
}
