/*
 * Opens the codes window on rows written straight into tblCodes, works it through
 * MaintenanceDriver, and checks the texts shown, the messages and the rows left in the table.
 * Tests that need codes add them before opening, under code types of their own, so that other
 * codes in the database stay out of the list. Answers to questions are queued before the click
 * that raises them. The sort key is tested by itself, without a window or database.
 */
#include "reference/windows/frmMtnCodes.h"
#include "core/AppPaths.h"
#include "reference/windows/MaintenanceWindowDriver.h"

#include <QHeaderView>
#include <QLabel>

namespace {

// The blank at the end belongs to the text, as messages are compared exactly.
const QString kCodeChanged = QStringLiteral("Current code has changed.  Do you want to save the changes? ");

class CodesWindowTest : public ::testing::Test
{
protected:
    void addCode(const QString& type, const QString& name, const QString& description = QStringLiteral("Test")) const
    {
        ExecuteSql(QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES (?, ?, ?)"),
                   {Value(type), Value(name), Value(description)});
    }
    // Opens as the main window's entries do: hide flag and type, then the header, then the caption.
    std::unique_ptr<MaintenanceDriver> open(const QString& type, bool hideCodeName = false,
                                            const QString& descriptionCaption = QString()) const
    {
        auto* codes = new frmMtnCodes;
        if (hideCodeName)
            codes->setHideCodeName(true);
        codes->setUseCodeType(type);
        codes->setCodeHeader(QStringLiteral("Header"));
        // An empty caption leaves the window with its own, so only tests that pass one replace it.
        if (!descriptionCaption.isEmpty())
            codes->setDescriptionCaption(descriptionCaption);
        // The driver shows the window at once and owns it from here on, so every property has to
        // be set above this line.
        return std::make_unique<MaintenanceDriver>(codes);
    }
    // Fits only windows that show code names: there column 0 is hidden and the name is in column
    // 1. With the names hidden the list has a single column.
    static QStringList names(const MaintenanceDriver& window) { return window.rows("lvwCodes", 1); }
    static qint64 count(const QString& sql) { return QueryRows(sql).at(0, 0).longValue(); }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    // Takes dialogs, so it must be declared after it.
    ScriptedUi::Install installed{dialogs};
};

} // namespace

// Padding to six digits makes text order equal number order: "000007" comes before "000012", while
// "7" would come after "12". A fraction is rounded and not cut, so 1.5 gives 000002. Null and the
// empty text both give an empty key.
TEST(CodeSortKeyTest, NumbersSortAsSixDigitWholeNumbersAndOtherNamesAsTheyAre)
{
    const struct {
        Value name;
        const char* key;
    } cases[] = {{Value(QStringLiteral("7")), "000007"},  {Value(QStringLiteral("12")), "000012"},
                 {Value(QStringLiteral("1.5")), "000002"}, {Value(QStringLiteral("AB")), "AB"},
                 {Value::null(), ""},                        {Value(QStringLiteral("")), ""}};
    for (const auto& c : cases)
        EXPECT_EQ(frmMtnCodes::SortKey(c.name), QString::fromLatin1(c.key)) << CStr(c.name).toStdString();
}

TEST_F(CodesWindowTest, NumericNamesSortInNumberOrderUnderNameAndASecondClickReversesThem)
{
    // Added out of order, and with names that plain text order would list as 1, 10, 2.
    for (const char* name : {"10", "2", "1"})
        addCode(QStringLiteral("TEST CODES"), QString::fromLatin1(name));
    auto window = open(QStringLiteral("TEST CODES"));
    ListView* list = window->list("lvwCodes");
    EXPECT_TRUE(list->isColumnHidden(0));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Name"));
    EXPECT_EQ(names(*window), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(list->header()->sortIndicatorSection(), 1);

    window->clickHeader("lvwCodes", 1);
    EXPECT_EQ(names(*window), (QStringList{"10", "2", "1"}));
    EXPECT_EQ(list->header()->sortIndicatorSection(), 1);
    EXPECT_EQ(list->header()->sortIndicatorOrder(), Qt::DescendingOrder);

    // The keys are 000001 for 1, 000002 for 1.5 and 000003 for 3. The rounding affects only the
    // order; the list still shows 1.5 as it was stored.
    for (const char* name : {"3", "1.5", "1"})
        addCode(QStringLiteral("TEST HALVES"), QString::fromLatin1(name));
    EXPECT_EQ(names(*open(QStringLiteral("TEST HALVES"))), (QStringList{"1", "1.5", "3"}));
}

TEST_F(CodesWindowTest, AReservedCodeIsReadOnlyAndCanBeNeitherDeletedNorSavedNorTakenOver)
{
    // A code is reserved when the structure database holds it under the same type. R1 is put into
    // both databases and U1 only into the data database, so the list has one code of each kind.
    RunSqlOnFile(AppPaths::structureDbPath(), {QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) "
                                                              "VALUES ('TEST CODES', 'R1', 'Reserved')")});
    addCode(QStringLiteral("TEST CODES"), QStringLiteral("R1"));
    addCode(QStringLiteral("TEST CODES"), QStringLiteral("U1"));
    auto window = open(QStringLiteral("TEST CODES"));
    // R1 sorts before U1 and is therefore the item shown on opening. The read-only checks below
    // depend on that.
    ASSERT_EQ(window->text("txtCodeName"), QStringLiteral("R1"));
    EXPECT_TRUE(window->control<QLineEdit>("txtCodeName")->isReadOnly());
    EXPECT_TRUE(window->control<QPlainTextEdit>("txtCodeDescription")->isReadOnly());

    window->click("cmdDelete");
    window->click("cmdSave");
    const QString reserved = QStringLiteral("R1 is a reserved code.  Please use a different code.");
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("This code cannot be deleted"), reserved}));
    // Still two rows: the refused delete removed nothing and the refused save added nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCodes WHERE CodeType = 'TEST CODES'")), 2);

    // Row 1 is U1, an ordinary code, so the fields that R1 had locked must open again.
    window->clickRow("lvwCodes", 1);
    EXPECT_FALSE(window->control<QLineEdit>("txtCodeName")->isReadOnly());
    dialogs.clear();
    window->click("cmdAddNew");
    // The lower-case name shows that the comparison with reserved codes ignores letter case. The
    // message repeats the name as typed.
    window->type("txtCodeName", QStringLiteral("r1"));
    window->click("cmdSave");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("r1 is a reserved code.  Please use a different code.")});
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCodes WHERE CodeType = 'TEST CODES'")), 2);
}

// A description longer than the box takes (a database from elsewhere holds any) was cut as it was
// shown, and the cut text stored as soon as the focus left the box.
TEST_F(CodesWindowTest, AStoredDescriptionLongerThanTheBoxTakesIsShownWholeAndKept)
{
    const QString stored = QStringLiteral("A description of eighty characters, thirty more than the box ever takes. 1234567");
    ASSERT_EQ(stored.size(), 80);
    addCode(QStringLiteral("TEST CODES"), QStringLiteral("L1"), stored);
    auto window = open(QStringLiteral("TEST CODES"));
    EXPECT_EQ(window->text("txtCodeDescription"), stored);
    // Moving the focus in and out makes the box write its text back. Had it been cut to 50
    // characters on the way in, the code would now count as changed and Close would ask.
    window->control("txtCodeDescription")->setFocus();
    window->control("txtCodeName")->setFocus();
    window->click("cmdClose");
    EXPECT_EQ(dialogs.messages(), QStringList()) << "the code is unchanged";

    // Typed text stops at the longer of the box's length and the text shown.
    window = open(QStringLiteral("TEST CODES"));
    // The limit here is 80, the longer of the box's 50 and the 80 shown, so the four extra
    // characters are dropped.
    window->type("txtCodeDescription", stored + QStringLiteral("more"));
    EXPECT_EQ(window->text("txtCodeDescription"), stored);
    // Sixty characters are more than the box's own 50 but within the 80 still in force, so they
    // all stay.
    window->type("txtCodeDescription", QString(60, u'x'));
    EXPECT_EQ(window->text("txtCodeDescription"), QString(60, u'x'));
    // A new code starts with no description, which brings the limit back to 50: of the 80
    // characters typed, the first 50 remain.
    window->click("cmdAddNew");
    window->type("txtCodeDescription", stored);
    EXPECT_EQ(window->text("txtCodeDescription"), stored.left(50));
}

// A code that a container or a waste description names by key used to be deletable.
TEST_F(CodesWindowTest, ACodeThatAContainerOrAWasteDescriptionNamesCannotBeDeleted)
{
    // Each case refers to the code from a different column, two in tblWastePackages and two in
    // tblPackageWasteDescriptions. The message speaks of containers in all of them.
    const struct {
        const char* user;
        QString insert;
    } cases[] = {{"container type", QStringLiteral("INSERT INTO tblWastePackages (PackageTypeCode) VALUES (?)")},
                 {"site code", QStringLiteral("INSERT INTO tblWastePackages (GTS2ACode) VALUES (?)")},
                 {"waste code", QStringLiteral("INSERT INTO tblPackageWasteDescriptions (WasteDesc3Code) VALUES (?)")},
                 {"solidification code", QStringLiteral("INSERT INTO tblPackageWasteDescriptions (SolidificationCode) VALUES (?)")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        ExecuteSql(QStringLiteral("DELETE FROM tblCodes WHERE CodeType = 'TEST CODES'"));
        addCode(QStringLiteral("TEST CODES"), QStringLiteral("U1"));
        // The insert doesn't give a CodeKey, so it is read back. This works because U1 is the only
        // code of its type at this point.
        const Value key = QueryRows(QStringLiteral("SELECT CodeKey FROM tblCodes WHERE CodeType = 'TEST CODES'")).at(0, 0);
        ExecuteSql(c.insert, {key});
        dialogs.clear();
        auto window = open(QStringLiteral("TEST CODES"));
        window->click("cmdDelete");
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("There are containers associated with this code.  Cannot delete")});
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCodes WHERE CodeType = 'TEST CODES'")), 1);
        EXPECT_TRUE(window->isOpen());
    }
}

TEST_F(CodesWindowTest, OpeningEmptyMarksTheNewCodeChangedAndARefusedYesKeepsTheWindowOpen)
{
    auto window = open(QStringLiteral("TEST CODES"));
    // Queued after opening, so the no-codes message is already past and Yes goes to the question
    // that Close asks.
    dialogs.answer(MsgResult::Yes);
    window->click("cmdClose");
    // Nothing has been typed, yet the new code counts as changed. Yes leads to a save, which is
    // refused for want of a code, and the refusal stops the closing too.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("No codes available.  You are in ADD mode."), kCodeChanged,
                                               QStringLiteral("You must fill in the code")}));
    EXPECT_TRUE(window->isOpen());

    // The record stays on screen, still marked: the next Close asks again.
    window->type("txtCodeName", QStringLiteral("N1"));
    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    window->click("cmdClose");
    EXPECT_EQ(dialogs.messages(), QStringList{kCodeChanged});
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM tblCodes WHERE CodeType = 'TEST CODES' AND CodeName = 'N1'")), 1);
}

TEST_F(CodesWindowTest, HideCodeNameListsDescriptionsOnlyAndAsksForADescription)
{
    addCode(QStringLiteral("TEST PLACES"), QString(), QStringLiteral("Yard"));
    auto window = open(QStringLiteral("TEST PLACES"), true);
    ListView* list = window->list("lvwCodes");
    // With the names hidden the description moves to column 0, and it becomes the field that must
    // be filled in, as the last check shows.
    EXPECT_EQ(list->columnCount(), 1);
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Description"));
    EXPECT_EQ(window->rows("lvwCodes", 0), QStringList{"Yard"});
    for (const char* hidden : {"txtCodeName", "lblCodeName", "txtSrchName", "lblSrchName"})
        EXPECT_TRUE(window->control(hidden)->isHidden()) << hidden;

    window->click("cmdAddNew");
    window->click("cmdSave");
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("You must fill in the description")});
}

TEST_F(CodesWindowTest, TheSearchTitleAndTheDescriptionCaptionComeFromTheOpener)
{
    addCode(QStringLiteral("TEST CODES"), QStringLiteral("1"));
    auto window = open(QStringLiteral("TEST CODES"), false,
                       QStringLiteral("Manufacturer / Model Number / Certificate of Compliance:"));
    EXPECT_EQ(window->window()->windowTitle(), QStringLiteral("Header"));
    // The header is set between fixed words and blanks, and the blanks are part of the text
    // compared.
    EXPECT_EQ(window->control<QLabel>("lblSearchTitle")->text(), QStringLiteral("   Find Header    "));
    EXPECT_EQ(window->control<QLabel>("lblDescription")->text(),
              QStringLiteral("Manufacturer / Model Number / Certificate of Compliance:"));
}
