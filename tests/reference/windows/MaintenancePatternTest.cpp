// The roads of the pattern that all five maintenance windows share, run on each window.
#include "core/ErrorReporting.h"
#include "reference/windows/frmMtnCarriers.h"
#include "reference/windows/frmMtnCodes.h"
#include "reference/windows/frmMtnGenerators.h"
#include "reference/windows/frmMtnNuclideList.h"
#include "reference/windows/frmMtnProperShipNames.h"
#include "reference/windows/MaintenanceWindowDriver.h"

#include "support/FileHeldElsewhere.h"

#include <QHeaderView>

#include <functional>

namespace {

// What a window does when a delete leaves its visible list empty. It depends on the list as
// searched, not on the table, which may still hold rows.
enum class LastDelete { AddModeWithMessage, AddModeSilently, Closes };

// The test parameter: the control names, SQL and texts in which the windows differ. The tests
// reach a window only through these, so a further window needs just another entry in
// windowKinds(). Its insertRow must bind exactly one value, the text that then appears in
// firstColumn.
struct WindowKind {
    const char* name;
    std::function<QWidget*()> open;
    QString table;
    QString firstColumnSql;   // the column of the first shown text
    QString insertRow;     // one row whose first shown column is the bound text
    QString contentSql;    // every row's shown and edited texts, to tell whether anything was stored
    const char* list;
    // The codes window has 1 here because its column 0 is hidden; the others show their text in
    // column 0.
    int firstColumn;       // the visible column of the first shown text
    const char* keyField;  // the field that shows the first column
    // The field the tests edit to make a record count as changed. For ProperShippingNames it is
    // the key field itself, so there an edit also changes the text in the list.
    const char* otherField;
    const char* search;    // the search box on the first column
    QString noRows;
    QString changed;
    LastDelete lastDelete;
};

// MaintenanceDriver shows the window as soon as it gets it, so the code type and header must be
// set here. The type has to be the one that insertRow and contentSql of the Codes entry name, or
// the window would not list the rows the tests add.
QWidget* openTestCodes()
{
    auto* codes = new frmMtnCodes;
    codes->setUseCodeType(QStringLiteral("TEST CODES"));
    codes->setCodeHeader(QStringLiteral("Test Codes"));
    return codes;
}

const QList<WindowKind>& windowKinds()
{
    // The entries fill WindowKind by position, so the order of its fields and of these values must
    // change together. As several neighbours are plain strings, a swap would still compile.
    static const QList<WindowKind> kinds{
        {"Carriers", [] { return new frmMtnCarriers; }, QStringLiteral("tblCarriers"), QStringLiteral("Name"),
         QStringLiteral("INSERT INTO tblCarriers (Name) VALUES (?)"),
         QStringLiteral("SELECT group_concat(Name || '/' || ifnull(City, ''), ',') FROM tblCarriers"), "lvwCarrierList", 0,
         "txtName", "txtCity", "txtSrchName", QStringLiteral("No carriers available.  You are in ADD mode."),
         QStringLiteral("Current carrier has changed.  Do you want to save the changes? "), LastDelete::AddModeWithMessage},
        {"Generators", [] { return new frmMtnGenerators; }, QStringLiteral("tblGenerators"), QStringLiteral("GenNumber"),
         QStringLiteral("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (?, 'Plant')"),
         QStringLiteral("SELECT group_concat(GenNumber || '/' || ifnull(GenCity, ''), ',') FROM tblGenerators"),
         "lvwGenerators", 0, "txtGenNumber", "txtGenCity", "txtSrchNumber",
         QStringLiteral("No generators available.  You are in ADD mode."),
         QStringLiteral("Current generator has changed.  Do you want to save the changes? "), LastDelete::AddModeSilently},
        {"ProperShippingNames", [] { return new frmMtnProperShipNames; }, QStringLiteral("tblProperShippingNames"), QStringLiteral("Description"),
         QStringLiteral("INSERT INTO tblProperShippingNames (Description) VALUES (?)"),
         QStringLiteral("SELECT group_concat(Description, ',') FROM tblProperShippingNames"), "lvwPSN", 0, "txtDescription",
         "txtDescription", "txtSrchDesc", QStringLiteral("No proper shipping names available.  You are in ADD mode."),
         QStringLiteral("Current proper shipping name has changed.  Do you want to save the changes? "), LastDelete::Closes},
        {"Nuclides", [] { return new frmMtnNuclideList; }, QStringLiteral("tblNuclideList"), QStringLiteral("NuclideName"),
         QStringLiteral("INSERT INTO tblNuclideList (NuclideName) VALUES (?)"),
         QStringLiteral("SELECT group_concat(NuclideName || '/' || ifnull(HalfLife, ''), ',') FROM tblNuclideList"),
         "lvwNuclides", 0, "txtNuclideName", "txtHalfLife", "txtSrchNuclide",
         QStringLiteral("No nuclides available.  You are in ADD mode."),
         QStringLiteral("Current nuclide has changed.  Do you want to save the changes? "), LastDelete::AddModeWithMessage},
        {"Codes", openTestCodes, QStringLiteral("tblCodes"), QStringLiteral("CodeName"),
         QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES ('TEST CODES', ?, 'Test')"),
         QStringLiteral("SELECT group_concat(CodeName || '/' || ifnull(CodeDescription, ''), ',') FROM tblCodes "
                        "WHERE CodeType = 'TEST CODES'"),
         "lvwCodes", 1, "txtCodeName", "txtCodeDescription", "txtSrchName",
         QStringLiteral("No codes available.  You are in ADD mode."),
         QStringLiteral("Current code has changed.  Do you want to save the changes? "), LastDelete::Closes},
    };
    return kinds;
}

// Runs each test once for each WindowKind, on the fixture's database and with scripted dialogs in
// place of real message boxes. Members are built in the order they are declared, and installed
// takes dialogs, so it has to stay below it.
class MaintenancePatternTest : public ::testing::TestWithParam<WindowKind>
{
protected:
    // The body runs after the members are built, so ExecuteSql already has its connection. The
    // table is emptied so that the list holds just the rows a test adds. tblCodes is left as it
    // is, because the codes window lists one code type only and the tests use one of their own.
    MaintenancePatternTest()
    {
        if (kind().table != QStringLiteral("tblCodes"))
            ExecuteSql(QStringLiteral("DELETE FROM ") + kind().table);
    }

    const WindowKind& kind() const { return GetParam(); }
    void addRows(const QStringList& texts) const
    {
        for (const QString& text : texts)
            ExecuteSql(kind().insertRow, {Value(text)});
    }
    QString content() const { return CStr(QueryRows(kind().contentSql).at(0, 0)); }
    // The driver owns the window and deletes it when it goes out of scope. Opening again within a
    // test gives a new window that reads the stored rows afresh.
    std::unique_ptr<MaintenanceDriver> open() const { return std::make_unique<MaintenanceDriver>(kind().open()); }
    QStringList rows(const MaintenanceDriver& window) const { return window.rows(kind().list, kind().firstColumn); }
    QString shown(const MaintenanceDriver& window) const { return window.text(kind().keyField); }

    SharedConnectionFixture database;
    ActingUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

TEST_P(MaintenancePatternTest, OpeningEmptySaysSoOnceAndStaysInAddModeWhereDeleteDoesNothing)
{
    auto window = open();
    EXPECT_EQ(dialogs.messages(), QStringList{kind().noRows});
    EXPECT_EQ(dialogs.shown().front().title, kAppTitle);
    EXPECT_TRUE(rows(*window).isEmpty());
    EXPECT_EQ(shown(*window), QString());

    // In add mode there is no stored row to delete: the message count stays at the one from
    // opening, and the window stays open.
    window->click("cmdDelete");
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(window->isOpen());
}

TEST_P(MaintenancePatternTest, SaveShowsTheFirstItemOfTheSortedListNotTheSavedOne)
{
    addRows({"B", "C"});
    auto window = open();
    window->click("cmdAddNew");
    // Z sorts last on purpose, so that the first item, B, can't be mistaken for the one just
    // saved.
    window->type(kind().keyField, QStringLiteral("Z"));
    window->click("cmdSave");

    EXPECT_EQ(rows(*window), (QStringList{"B", "C", "Z"}));
    EXPECT_EQ(window->selectedRow(kind().list), 0);
    EXPECT_EQ(shown(*window), QStringLiteral("B"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_P(MaintenancePatternTest, DeleteShowsTheItemThatMovedUpOrTheNewLastAndEachWindowHasItsEmptyListRule)
{
    addRows({"A", "B", "C", "D"});
    auto window = open();

    // Row 1 of A, B, C, D is B. Once it is gone C stands at index 1, so the selection keeps its
    // position and not its item.
    window->clickRow(kind().list, 1);
    window->click("cmdDelete");   // a middle item: the next one moves into its place
    EXPECT_EQ(rows(*window), (QStringList{"A", "C", "D"}));
    EXPECT_EQ(window->selectedRow(kind().list), 1);
    EXPECT_EQ(shown(*window), QStringLiteral("C"));

    // Row 2 of A, C, D is D. Index 2 no longer exists after the delete, so the selection falls
    // back to the new last item, C.
    window->clickRow(kind().list, 2);
    window->click("cmdDelete");   // the last item: the new last one
    EXPECT_EQ(rows(*window), (QStringList{"A", "C"}));
    EXPECT_EQ(shown(*window), QStringLiteral("C"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    window->search(kind().search, QStringLiteral("A"));
    window->click("cmdDelete");   // the only visible item, while C stays outside the search
    // Only the first letter is compared, since most windows add a slash and their second field
    // after it. It shows that A was deleted and C, hidden by the search, was kept.
    EXPECT_EQ(content().left(1), QStringLiteral("C"));
    switch (kind().lastDelete) {
    case LastDelete::AddModeWithMessage:
        EXPECT_EQ(dialogs.messages(), QStringList{kind().noRows});
        EXPECT_EQ(shown(*window), QString());
        break;
    case LastDelete::AddModeSilently:
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_EQ(shown(*window), QString());
        break;
    case LastDelete::Closes:
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Last code deleted.  Closing screen...")});
        EXPECT_FALSE(window->isOpen());
        break;
    }
}

TEST_P(MaintenancePatternTest, AListClickAnsweredYesSavesAndShowsTheClickedPositionOfTheRebuiltList)
{
    addRows({"A", "B", "C"});
    auto window = open();
    window->type(kind().otherField, QStringLiteral("7"));
    dialogs.answer(MsgResult::Yes);
    // The answer has to be queued before this click, because the question comes up while the click
    // is being handled.
    window->clickRow(kind().list, 2);

    EXPECT_EQ(dialogs.messages(), QStringList{kind().changed});
    EXPECT_EQ(dialogs.shown().front().buttons, MsgButtons::YesNo);
    EXPECT_NE(content(), QStringLiteral("A,B,C"));
    EXPECT_EQ(window->selectedRow(kind().list), 2);
    // Compared with the list and not with "C": for ProperShippingNames the edit is to the name
    // itself, so the rebuilt list may hold another text at position 2. What counts is the clicked
    // position.
    EXPECT_EQ(shown(*window), rows(*window).at(2));
}

// A real mouse click: the save and the rebuild run once the list has handled the click,
// and the clicked row is the one highlighted and shown.
TEST_P(MaintenancePatternTest, AMouseClickAnsweredYesLeavesTheClickedRowTheOnlySelectedOne)
{
    addRows({"A", "B", "C"});
    auto window = open();
    window->type(kind().otherField, QStringLiteral("7"));
    dialogs.answer(MsgResult::Yes);
    window->mouseClickRow(kind().list, 2);

    EXPECT_EQ(dialogs.messages(), QStringList{kind().changed});
    EXPECT_NE(content(), QStringLiteral("A,B,C"));
    ListView* list = window->list(kind().list);
    // The whole selection is compared, because selectedRow() reads only the current item and would
    // miss a second row left highlighted.
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(2)});
    EXPECT_EQ(window->selectedRow(kind().list), 2);
    EXPECT_EQ(shown(*window), rows(*window).at(2));
}

// Two ways out of the same unsaved edit. Closing the window itself drops the edit without a
// question, while cmdClose asks and, on No, drops it too. The stored text must be the same after
// both.
TEST_P(MaintenancePatternTest, TheCloseButtonAsksButTheCloseBoxNeitherAsksNorWritesBack)
{
    addRows({"A"});
    const QString stored = content();
    {
        auto window = open();
        window->type(kind().otherField, QStringLiteral("7"));
        // Goes straight to the window's close(), as the close box does, so no button takes the
        // focus first and the edited field is not left beforehand.
        window->window()->close();
        EXPECT_FALSE(window->isOpen());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(content(), stored);

    auto window = open();
    window->type(kind().otherField, QStringLiteral("7"));
    dialogs.answer(MsgResult::No);
    window->click("cmdClose");
    EXPECT_EQ(dialogs.messages(), QStringList{kind().changed});
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(content(), stored);
}

TEST_P(MaintenancePatternTest, AReversedSortSurvivesASearch)
{
    addRows({"A1", "B1", "A2"});
    auto window = open();
    EXPECT_EQ(rows(*window), (QStringList{"A1", "A2", "B1"}));
    QHeaderView* header = window->list(kind().list)->header();
    EXPECT_EQ(header->sortIndicatorSection(), kind().firstColumn);

    // The list is already sorted by this column, so the click reverses the order instead of
    // choosing a new column.
    window->clickHeader(kind().list, kind().firstColumn);
    EXPECT_EQ(rows(*window), (QStringList{"B1", "A2", "A1"}));
    window->search(kind().search, QStringLiteral("A"));
    // In ascending order the search would give A1, A2. Getting A2 first shows that the rebuilt
    // list kept the reversed sort, and the item shown is the first in that order.
    EXPECT_EQ(rows(*window), (QStringList{"A2", "A1"}));
    EXPECT_EQ(header->sortIndicatorSection(), kind().firstColumn);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(shown(*window), QStringLiteral("A2"));
}

// A search shows the rows as they stand, whatever changed them since the list was read.
TEST_P(MaintenancePatternTest, ASearchShowsRowsAddedChangedAndDeletedSinceTheListWasRead)
{
    addRows({"A1", "A2", "B1"});
    auto window = open();
    window->search(kind().search, QStringLiteral("B"));
    // The search must have narrowed the list to B1 first, so that none of the rows changed below
    // are on screen when they change.
    ASSERT_EQ(rows(*window), QStringList{"B1"});

    // The table now changes behind the open window: A3 is added, A1 becomes A0 and A2 goes. A
    // search over rows remembered from opening would show A1 and A2 instead of A0 and A3.
    addRows({"A3"});
    const QString table = kind().table;
    const QString column = kind().firstColumnSql;
    // Table and column names can't be bound as SQL parameters, so they are put into the text.
    // Passing both to one arg() call fills both places of %2.
    ExecuteSql(QStringLiteral("UPDATE %1 SET %2 = 'A0' WHERE %2 = 'A1'").arg(table, column));
    ExecuteSql(QStringLiteral("DELETE FROM %1 WHERE %2 = 'A2'").arg(table, column));
    window->search(kind().search, QStringLiteral("A"));
    EXPECT_EQ(rows(*window), (QStringList{"A0", "A3"}));
    EXPECT_EQ(shown(*window), QStringLiteral("A0"));
}

// Searching used to replace unsaved edits without a word.
TEST_P(MaintenancePatternTest, ASearchKeystrokeOverUnsavedEditsAsksFirst)
{
    addRows({"A", "B"});
    auto window = open();
    window->type(kind().otherField, QStringLiteral("7"));
    dialogs.answer(MsgResult::No);
    // After No the edit is dropped and the search still goes ahead, so B is listed and shown
    // without a second keystroke.
    window->search(kind().search, QStringLiteral("B"));

    EXPECT_EQ(dialogs.messages(), QStringList{kind().changed});
    EXPECT_EQ(rows(*window), QStringList{"B"});
    EXPECT_EQ(shown(*window), QStringLiteral("B"));
}

// B is edited and then deleted, which asks nothing. The window goes on to another item that nobody
// has edited, yet it still counts as changed, so Close asks.
TEST_P(MaintenancePatternTest, TheChangedMarkSurvivesADelete)
{
    addRows({"A", "B", "C"});
    auto window = open();
    window->clickRow(kind().list, 1);
    window->type(kind().otherField, QStringLiteral("7"));
    window->click("cmdDelete");
    ASSERT_TRUE(dialogs.messages().isEmpty());

    window->click("cmdClose");   // no answer: No
    EXPECT_EQ(dialogs.messages(), QStringList{kind().changed});
}

// While another program holds the file, the save says what that program does and offers to try
// again, its reads too (the column types and the stored row it reads first); Cancel keeps the edit
// in the window and the stored row as it was, and the same Save stores the edit once that program
// is done.
TEST_P(MaintenancePatternTest, ASaveWhileAnotherProgramHoldsTheFileAsksAndCancelKeepsTheEdit)
{
    const ShortBusyTimeout shortWait;
    // The fixture's connection was opened before the short wait was set, so it is opened again to
    // take it. Otherwise each held save below would keep the longer wait.
    ASSERT_TRUE(OpenDatabaseConnection()) << "opened again with the short wait";
    addRows({"A"});
    // Counts on through all the turns, so each one types a number not used before: 1 for the first
    // Retry, 2 for the first Cancel, 3 for the next Retry. A repeated number could equal the
    // stored text, and the save would then leave content() as it was.
    int typed = 0;
    for (const OtherProgramHold& other : kOtherProgramHolds) {
        for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel}) {
            SCOPED_TRACE(std::string(other.name) + (answer == MsgResult::Retry ? " Retry" : " Cancel"));
            auto window = open();
            const QString stored = content();
            const QString edit = QString::number(++typed);
            window->type(kind().otherField, edit);
            // The hold starts only after the window has read its rows and the stored content has
            // been noted, so the save is what runs into it.
            ForeignTransaction held(database.dataDbPath(), other.statements);
            // Drops whatever was recorded in earlier turns, so the exact comparison below sees
            // this save's messages alone.
            dialogs.clear();
            dialogs.answerWhileHeld(held, answer);

            // As the application runs a click: an error that leaves its command is reported there.
            RunReportingErrors([&window] { window->click("cmdSave"); });
            // Exactly one message is expected, although the save both reads and writes. For Retry
            // this also means that the second try must get through.
            EXPECT_EQ(dialogs.messages(),
                      QStringList{InUseMessage(database.dataDbPath(), QStringLiteral("to leave the database as it is"), other.activity)});
            if (answer == MsgResult::Cancel) {
                // The hold must end before content() reads the table, as that read would run into
                // it as well. The edit is still in the field, so a plain second Save is enough to
                // store it.
                held.finish();
                EXPECT_EQ(content(), stored);
                EXPECT_EQ(window->text(kind().otherField), edit);
                dialogs.clear();
                RunReportingErrors([&window] { window->click("cmdSave"); });
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join('\n').toStdString();
            }
            // Reached with the edit stored in both cases: by the retried save, or by the second
            // Save after Cancel.
            EXPECT_NE(content(), stored);
            EXPECT_TRUE(content().contains(edit)) << content().toStdString();
        }
    }
}

// The window's name becomes the last part of the test name, so a failure tells which window it
// was. GoogleTest wants these names unique and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EachWindow, MaintenancePatternTest, ::testing::ValuesIn(windowKinds()),
                         [](const ::testing::TestParamInfo<WindowKind>& info) { return std::string(info.param.name); });
