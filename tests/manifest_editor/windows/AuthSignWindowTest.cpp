/*
 * Works the signers' maintenance window against tblAuthSign. The tests insert signers by SQL, then
 * open the window through a driver that clicks and types by control name, and compare the table,
 * the list and the scripted messages. Answers are queued before the click that asks for them.
 */
#include "manifest_editor/windows/frmMtnAuthSign.h"
#include "manifest_editor/windows/StoredTexts.h"
#include "reference/windows/MaintenanceWindowDriver.h"

namespace {

const QString kNoSignatures = QStringLiteral("No authorized signatures available.  You are in ADD mode.");

class AuthSignWindowTest : public ::testing::Test
{
protected:
    static void addSignatures(const QStringList& names)
    {
        // Only the name varies; the title is the same for all and the other columns are left out.
        for (const QString& name : names)
            ExecuteSql(QStringLiteral("INSERT INTO tblAuthSign (Block10Name, Block10Title) VALUES (?, 'Title')"), {Value(name)});
    }
    // Every row as "name/title", in the table's order.
    static QStringList stored()
    {
        return StoredTexts(QStringLiteral("SELECT ifnull(Block10Name, '') || '/' || ifnull(Block10Title, '') "
                                          "FROM tblAuthSign ORDER BY AuthSignID"));
    }
    static std::unique_ptr<MaintenanceDriver> open() { return std::make_unique<MaintenanceDriver>(new frmMtnAuthSign); }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

TEST_F(AuthSignWindowTest, TheSaveButtonRefusesAnEmptyNameWhileYesAtThePromptStoresIt)
{
    addSignatures({"Jane Roe"});
    auto window = open();
    window->click("cmdAddNew");
    window->type("txtBlock10Title", QStringLiteral("Inspector"));
    // The button checks the name and stores nothing, so the typed title is still unsaved when the
    // window is closed below.
    window->click("cmdSave");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().front().text, QStringLiteral("You must enter a block 10 name in order to save."));
    EXPECT_EQ(dialogs.shown().front().icon, MsgIcon::Exclamation);
    EXPECT_EQ(dialogs.shown().front().title, kAppTitle);
    EXPECT_EQ(stored(), QStringList{"Jane Roe/Title"});

    // Saving from the closing prompt skips that check, which is why a row "/Inspector" without a
    // name appears.
    dialogs.answer(MsgResult::Yes);
    window->click("cmdClose");
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Current authorized signature has changed.  Do you want to save the changes? "));
    EXPECT_EQ(stored(), (QStringList{"Jane Roe/Title", "/Inspector"}));
}

TEST_F(AuthSignWindowTest, TheListShowsNameAndTitleAndASaveShowsTheFirstRow)
{
    // Inserted against the alphabet, so the list below shows that it is sorted by name and not by
    // key.
    addSignatures({"Mary Major", "Jane Roe"});
    auto window = open();
    EXPECT_EQ(window->rows("lvwAuthSignList", 0), (QStringList{"Jane Roe", "Mary Major"}));
    EXPECT_EQ(window->rows("lvwAuthSignList", 1), (QStringList{"Title", "Title"}));
    // Row 1 is Mary Major, the second in name order.
    window->clickRow("lvwAuthSignList", 1);
    window->type("txtSignOrigCity", QStringLiteral("Oak Ridge"));
    window->click("cmdSave");
    // After the save the window returns to Jane Roe, so the new city has to be looked up in the
    // table under Mary Major.
    EXPECT_EQ(window->selectedRow("lvwAuthSignList"), 0);
    EXPECT_EQ(window->text("txtBlock10Name"), QStringLiteral("Jane Roe"));
    EXPECT_EQ(QueryRows(QStringLiteral("SELECT SignOrigCity FROM tblAuthSign WHERE Block10Name = 'Mary Major'")).at(0, 0),
              Value("Oak Ridge"));
}

TEST_F(AuthSignWindowTest, DeletingTheLastRowReturnsToAddMode)
{
    addSignatures({"Jane Roe"});
    auto window = open();
    window->click("cmdDelete");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList{kNoSignatures});
    EXPECT_EQ(window->text("txtBlock10Name"), QString());

    // No click on cmdAddNew is needed, as the window is already adding. The title stays empty,
    // hence "Mary Major/".
    window->type("txtBlock10Name", QStringLiteral("Mary Major"));
    window->click("cmdSave");
    EXPECT_EQ(stored(), QStringList{"Mary Major/"});
}
