#include "reference/windows/frmMtnNuclideList.h"
#include "reference/windows/MaintenanceWindowDriver.h"

#include "support/WindowInput.h"

namespace {

class NuclidesWindowTest : public ::testing::Test
{
protected:
    NuclidesWindowTest()
    {
        ExecuteSql(QStringLiteral("DELETE FROM tblNuclideList"));
        ExecuteSql(QStringLiteral("INSERT INTO tblNuclideList (NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber) "
                                  "VALUES ('Co-60', 5.27, 'y', 59.93, 27)"));
        window = std::make_unique<MaintenanceDriver>(new frmMtnNuclideList);
    }
    static QString storedRow()
    {
        const RowArray row = QueryRows(QStringLiteral("SELECT HalfLife || '/' || HalfLifeUnit || '/' || Weight || '/' || "
                                                      "AtomicNumber FROM tblNuclideList WHERE NuclideName = 'Co-60'"));
        return CStr(row.at(0, 0));
    }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
    std::unique_ptr<MaintenanceDriver> window;
};

} // namespace

// The window used to leave a half-life, weight or atomic number that is no number to the database.
TEST_F(NuclidesWindowTest, AValueThatIsNoNumberIsRefusedWithTheFocusInItsInputAndNothingWritten)
{
    const QString stored = storedRow();
    const struct {
        const char* input;
        const char* typed;
        const char* message;
    } cases[] = {{"txtHalfLife", "abc", "Invalid Half Life"},
                 {"txtWeight", "1.2.3", "Invalid Weight"},
                 {"txtAtomicNumber", "2.5", "Invalid Atomic Number"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const QString original = window->text(c.input);
        window->type(c.input, QString::fromLatin1(c.typed));
        dialogs.clear();
        window->click("cmdSave");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().front().text, QString::fromLatin1(c.message));
        EXPECT_EQ(dialogs.shown().front().title, QStringLiteral("Error"));
        EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::Critical);
        EXPECT_EQ(QApplication::focusWidget(), window->control(c.input));
        EXPECT_EQ(window->text(c.input), QString::fromLatin1(c.typed));
        EXPECT_EQ(storedRow(), stored);
        window->type(c.input, original);
    }
}

// A word a handed-over database holds in a number column is not judged while its box is left
// as shown: a save of another change keeps it as stored; typed over, it is judged.
TEST_F(NuclidesWindowTest, AnUntouchedValueThatIsNoNumberIsKeptBySavesOfOtherChanges)
{
    ExecuteSql(QStringLiteral("UPDATE tblNuclideList SET HalfLife = 'long', AtomicNumber = 'many'"));
    window = std::make_unique<MaintenanceDriver>(new frmMtnNuclideList);
    EXPECT_EQ(window->text("txtHalfLife"), "long");
    EXPECT_EQ(TypeKeyByKey(window->window(), "txtWeight", QStringLiteral("60")), "60");
    window->click("cmdSave");
    EXPECT_TRUE(dialogs.shown().empty()) << dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(storedRow(), "long/y/60.0/many");

    EXPECT_EQ(TypeKeyByKey(window->window(), "txtHalfLife", QStringLiteral("longer")), "longer");
    window->click("cmdSave");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("Invalid Half Life"));
    EXPECT_EQ(storedRow(), "long/y/60.0/many");
}

// A refused save behind Yes used to let the action go on and lose the typed values.
TEST_F(NuclidesWindowTest, ARefusedYesKeepsTheWindowAndTheRecordStillMarked)
{
    window->type("txtHalfLife", QStringLiteral("abc"));
    dialogs.answer(MsgResult::Yes);
    window->click("cmdAddNew");
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Current nuclide has changed.  Do you want to save the changes? "),
                                               QStringLiteral("Invalid Half Life")}));
    EXPECT_EQ(window->text("txtNuclideName"), QStringLiteral("Co-60"));
    EXPECT_EQ(window->text("txtHalfLife"), QStringLiteral("abc"));

    dialogs.clear();
    window->click("cmdClose");   // unanswered: No
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Current nuclide has changed.  Do you want to save the changes? ")});
    EXPECT_FALSE(window->isOpen());
}

// The refusal used to move the current row back from inside the list's handling of the
// click, which then highlighted the clicked row under the record still shown.
TEST_F(NuclidesWindowTest, AMouseClickOnAnotherRowWhoseSaveIsRefusedKeepsTheShownRowSelected)
{
    window->click("cmdAddNew");
    window->type("txtNuclideName", QStringLiteral("H-3"));
    window->click("cmdSave");
    window->type("txtHalfLife", QStringLiteral("abc"));
    dialogs.answer(MsgResult::Yes);
    window->mouseClickRow("lvwNuclides", 1);

    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Invalid Half Life"));
    ListView* list = window->list("lvwNuclides");
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
    EXPECT_EQ(window->selectedRow("lvwNuclides"), 0);
    EXPECT_EQ(window->text("txtNuclideName"), QStringLiteral("Co-60"));
    EXPECT_EQ(window->text("txtHalfLife"), QStringLiteral("abc"));
}

TEST_F(NuclidesWindowTest, RenamingASavedNuclideKeepsTheOldNameBesideTheNewOne)
{
    window->type("txtNuclideName", QStringLiteral("Co-61"));
    window->click("cmdSave");
    EXPECT_EQ(window->rows("lvwNuclides", 0), (QStringList{"Co-60", "Co-61"}));
}

// Typed key by key, the half-life unit shows the unit its key names, or the key as typed, and
// Save stores what it shows.
TEST_F(NuclidesWindowTest, AUnitTypedKeyByKeyShowsTheListedUnitOrTheKeyAndIsSaved)
{
    EXPECT_TRUE(TypedKeyByKeyShow(window->window(), {{"cboHalfLifeUnit", "x", "x"}, {"cboHalfLifeUnit", "h", "h"}}));
    window->click("cmdSave");
    EXPECT_EQ(storedRow(), "5.27/h/59.93/27");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Typed key by key in capitals and left by Tab, a click elsewhere or Enter, the half-life unit
// keeps the keys as typed, as a list that takes typed text does, and Save stores what it shows.
TEST_F(NuclidesWindowTest, AUnitTypedAndLeftIsSavedAsShown)
{
    const KeysLeftBy cases[] = {{"H", LeaveBy::Tab, "H"}, {"D", LeaveBy::Click, "D"}, {"Y", LeaveBy::Enter, "Y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(TypeKeyByKeyAndLeave(window->window(), "cboHalfLifeUnit", c, "txtWeight"), c.shown);
        window->click("cmdSave");
        EXPECT_EQ(storedRow(), QStringLiteral("5.27/%1/59.93/27").arg(QLatin1String(c.shown)));
        EXPECT_EQ(window->text("cboHalfLifeUnit"), c.shown);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}
