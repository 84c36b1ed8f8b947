#include "platform/text/BoxFont.h"
#include "platform/text/ScriptFonts.h"
#include "platform/windows/WindowFonts.h"
#include "reference/windows/MaintenanceWindowDriver.h"
#include "reference/windows/frmMtnGenerators.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace {

// Where a test run adds a package of fonts to the machine's (tests/CMakeLists.txt), it was fetched.
class WindowsWithAnyFonts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString added = qEnvironmentVariable("VS_ADDED_FONT_FAMILY");
        if (added.isEmpty())
            return;
        if (!QFileInfo::exists(qEnvironmentVariable("VS_ADDED_FONT_FILE")))
            GTEST_SKIP() << "the fonts were not fetched: ./build.sh test fetches them into the build tree";
        ASSERT_TRUE(QFontDatabase::families().contains(added)) << qPrintable(added) << " is not among the fonts";
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

// The family whose glyph Qt draws for the letter in the font; "none" for a glyph of no font (Qt's
// own box where it found none).
QString familyDrawn(const QFont& font, char32_t letter)
{
    QTextLayout layout(QString::fromUcs4(&letter, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().rawFont().fontTable("head").isEmpty() || !runs.first().rawFont().supportsCharacter(letter))
        return QStringLiteral("none");
    return runs.first().rawFont().familyName();
}

} // namespace

// A letter of each script that Qt sets only in a font whose OpenType tables name the script, typed
// key by key into a generator's name, saved and shown in the generators list, in the window's own
// fonts and in each font the program's other windows show lists and labels in: each letter drawn
// in the font Qt's own search sets it in (the font ScriptFonts finds), or as a box where no
// installed font names its script, and the Latin letters in the window's own font. Left to
// itself, Qt drew those boxes only after loading every installed font, again for each of the
// fonts: seconds each with Noto's extra weights (ctest's timeout fails that).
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
        EXPECT_EQ(familyDrawn(font, U'D'), QFontInfo(font).family());
        for (const char32_t letter : letters.mid(5)) {
            const auto script = QChar::Script(QChar::script(letter));
            EXPECT_EQ(familyDrawn(font, letter).toCaseFolded(),
                      ScriptFonts::familyFor(script, font).value_or(BoxFont::family()).toCaseFolded())
                << "U+" << std::hex << unsigned(letter);
        }
    }
}
