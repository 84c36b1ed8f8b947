#include "controls/windows/ComboTypeAhead.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// An editable combo box wired for type-ahead, shown and focused so keystrokes reach it.
class TypeAheadCombo
{
public:
    explicit TypeAheadCombo(const QStringList& entries)
    {
        combo.addItems(entries);
        InstallComboTypeAhead(&combo);
        combo.setCurrentIndex(-1);
        combo.show();
        combo.activateWindow();
        combo.setFocus();
    }
    QString selected() const { return combo.lineEdit()->selectedText(); }

    QComboBox combo;
};

} // namespace

TEST(ComboAutoComplete, CompletesWithTheFirstEntryAndSelectsTheAddedPart)
{
    TypeAheadCombo box({"CI", "CM3"});
    QTest::keyClicks(&box.combo, "c");
    EXPECT_EQ(box.combo.currentText(), QStringLiteral("CI"));
    EXPECT_EQ(box.selected(), QStringLiteral("I"));

    // Backspace takes the selected part away and is not completed again; the key shows as typed.
    QTest::keyClick(&box.combo, Qt::Key_Backspace);
    EXPECT_EQ(box.combo.currentText(), QStringLiteral("c"));

    // The next key completes again.
    QTest::keyClicks(&box.combo, "m");
    EXPECT_EQ(box.combo.currentText(), QStringLiteral("CM3"));
    EXPECT_EQ(box.selected(), QStringLiteral("3"));
}

TEST(ComboAutoComplete, AnEntryOfTheTypedLengthIsNotCompleted)
{
    TypeAheadCombo box({"CI", "CM3"});
    box.combo.setEditText(QStringLiteral("ci"));
    ComboAutoComplete(&box.combo);
    EXPECT_EQ(box.combo.currentText(), QStringLiteral("ci"));
    EXPECT_TRUE(box.selected().isEmpty());

    // Typed key by key, the second key replaces the completion, and the keys show as typed
    // rather than with the first in the entry's case.
    box.combo.clearEditText();
    QTest::keyClicks(&box.combo, "ci");
    EXPECT_EQ(box.combo.currentText(), QStringLiteral("ci"));
}

// Enter selects at once, so that whatever reads the text next reads the entry the box shows.
TEST(ComboAutoCompleteKeyDown, EnterSelectsTheEntryTheTextNamesAtOnce)
{
    TypeAheadCombo box({"MBQ", "MCI2", "MCI"});
    const struct {
        const char* text;
        int index;
        const char* shown;
    } cases[] = {
        {"mci", 2, "MCI"},   // an entry equal to it, though a longer one stands earlier
        {"mc", -1, "mc"},    // a text that only begins an entry names none: it stays as typed
        {"xyz", -1, "xyz"},
    };
    for (const auto& c : cases) {
        box.combo.setEditText(QString::fromLatin1(c.text));
        QTest::keyClick(&box.combo, Qt::Key_Return);
        EXPECT_EQ(box.combo.currentIndex(), c.index) << c.text;
        EXPECT_EQ(box.combo.currentText(), QString::fromLatin1(c.shown)) << c.text;
    }
}

TEST(ComboMatchesList, EmptyOrAnEntryWithoutRegardToCase)
{
    struct Case {
        const char* text;
        bool matches;
        const char* shown;
    };
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({"MBQ", "CI"});
    for (const Case& c : {Case{"mbq", true, "MBQ"}, Case{"", true, ""}, Case{"xyz", false, "xyz"},
                          Case{"MB", false, "MB"}, Case{"Ci", true, "CI"}}) {
        combo.setEditText(QString::fromUtf8(c.text));
        EXPECT_EQ(ComboMatchesList(&combo), c.matches) << c.text;
        EXPECT_EQ(combo.currentText(), QString::fromUtf8(c.shown)) << c.text;
    }
}

TEST(SelectAllText, SelectsTextInputsOnly)
{
    QLineEdit line(QStringLiteral("abc"));
    line.deselect();
    SelectAllText(&line);
    EXPECT_EQ(line.selectedText(), QStringLiteral("abc"));

    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("abc"));
    combo.lineEdit()->deselect();
    SelectAllText(&combo);
    EXPECT_TRUE(combo.lineEdit()->selectedText().isEmpty());
}
