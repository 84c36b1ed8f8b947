#include "manifest_editor/windows/frmMtnManifestTemplates.h"
#include "manifest_editor/windows/StoredTexts.h"
#include "reference/windows/MaintenanceWindowDriver.h"

#include <QLabel>

namespace {

class ManifestTemplateWindowTest : public ::testing::Test
{
protected:
    static void addTemplates(const QStringList& names)
    {
        for (const QString& name : names)
            ExecuteSql(QStringLiteral("INSERT INTO tblManifestTemplates (TemplateName, GenName, ShippedTo) VALUES (?, ?, NULL)"),
                       {Value(name), Value(QStringLiteral("Generator of ") + name)});
    }
    static QStringList storedNames()
    {
        return StoredTexts(QStringLiteral("SELECT ifnull(TemplateName, '') FROM tblManifestTemplates ORDER BY TemplateKey"));
    }
    static std::unique_ptr<MaintenanceDriver> open() { return std::make_unique<MaintenanceDriver>(new frmMtnManifestTemplates); }
    static QStringList rows(const MaintenanceDriver& window) { return window.rows("lvwTemplates", 0); }
    static QString generator(const MaintenanceDriver& window) { return window.control<QLabel>("txtGenName")->text(); }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

const QString kTemplateChanged = QStringLiteral("Current manifest template has changed.  Do you want to save the changes? ");

} // namespace

TEST_F(ManifestTemplateWindowTest, AnEmptyTableSaysSoAndOffersNothingToEditSaveOrDelete)
{
    auto window = open();
    EXPECT_EQ(dialogs.messages(), QStringList{"No manifest templates available."});
    EXPECT_EQ(window->window()->findChild<QPushButton*>(QStringLiteral("cmdAddNew")), nullptr);
    EXPECT_FALSE(window->control("txtTemplateName")->isEnabled());

    window->click("cmdSave");
    window->click("cmdDelete");
    window->click("cmdClose");
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_FALSE(window->isOpen());
}

TEST_F(ManifestTemplateWindowTest, ARenameLeftForAnotherEntryIsSavedOnYesAndDroppedOnNo)
{
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        ExecuteSql(QStringLiteral("DELETE FROM tblManifestTemplates"));
        addTemplates({"Alpha", "Bravo"});
        dialogs.clear();
        auto window = open();
        EXPECT_EQ(generator(*window), QStringLiteral("Generator of Alpha"));

        window->type("txtTemplateName", QStringLiteral("Zulu"));
        dialogs.answer(answer);
        window->clickRow("lvwTemplates", 1);

        EXPECT_EQ(dialogs.messages(), QStringList{kTemplateChanged});
        EXPECT_EQ(dialogs.shown().front().buttons, MsgButtons::YesNo);
        EXPECT_EQ(storedNames(), answer == MsgResult::Yes ? (QStringList{"Zulu", "Bravo"}) : (QStringList{"Alpha", "Bravo"}));
        // The clicked position is shown again; after the save the list reads Bravo, Zulu.
        EXPECT_EQ(window->selectedRow("lvwTemplates"), 1);
        EXPECT_EQ(window->text("txtTemplateName"), answer == MsgResult::Yes ? QStringLiteral("Zulu") : QStringLiteral("Bravo"));
    }
}

TEST_F(ManifestTemplateWindowTest, SearchListsNamesBeginningWithTheTextInEitherCase)
{
    addTemplates({"Alpha", "beta", "Bravo", "abc"});
    auto window = open();
    window->search("txtSrchName", QStringLiteral("b"));
    EXPECT_EQ(rows(*window), (QStringList{"beta", "Bravo"}));
    EXPECT_EQ(window->text("txtTemplateName"), QStringLiteral("beta"));
    window->search("txtSrchName", QString());
    EXPECT_EQ(rows(*window), (QStringList{"abc", "Alpha", "beta", "Bravo"}));
}

TEST_F(ManifestTemplateWindowTest, SaveKeepsThePositionAndDeleteShowsTheEntryBeforeTheLast)
{
    addTemplates({"A", "B", "C"});
    auto window = open();
    window->clickRow("lvwTemplates", 1);
    window->type("txtTemplateName", QStringLiteral("Z"));
    window->click("cmdSave");
    EXPECT_EQ(rows(*window), (QStringList{"A", "C", "Z"}));
    EXPECT_EQ(window->selectedRow("lvwTemplates"), 1);
    EXPECT_EQ(window->text("txtTemplateName"), QStringLiteral("C"));
    EXPECT_EQ(generator(*window), QStringLiteral("Generator of C"));

    window->clickRow("lvwTemplates", 2);
    window->click("cmdDelete");
    EXPECT_EQ(rows(*window), (QStringList{"A", "C"}));
    EXPECT_EQ(window->selectedRow("lvwTemplates"), 1);
    EXPECT_EQ(window->text("txtTemplateName"), QStringLiteral("C"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(ManifestTemplateWindowTest, DeletingTheOnlyEntryEmptiesTheFieldsAndThenSaveAndDeleteDoNothing)
{
    addTemplates({"Only"});
    auto window = open();
    window->click("cmdDelete");
    EXPECT_TRUE(rows(*window).isEmpty());
    EXPECT_EQ(window->selectedRow("lvwTemplates"), -1);
    EXPECT_EQ(window->text("txtTemplateName"), QString());
    EXPECT_EQ(generator(*window), QString());
    EXPECT_FALSE(window->control("txtTemplateName")->isEnabled());

    window->click("cmdSave");
    window->click("cmdDelete");
    EXPECT_TRUE(storedNames().isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
