#include "core/ValueHelpers.h"
#include "manifest_editor/windows/frmMtnGenericManifests.h"
#include "manifest_editor/windows/StoredTexts.h"
#include "reference/windows/MaintenanceWindowDriver.h"
#include "platform/rtf/RtfReader.h"
#include "support/RichTextTyping.h"
#include "support/TestFolder.h"
#include "support/WindowInput.h"

#include <QFile>
#include <QRadioButton>
#include <QTextDocument>
#include <QTextEdit>

namespace {

const QString kChangedGeneric = QStringLiteral("Current generic manifest has changed.  Do you want to save the changes? ");
const QString kOverwrite = QStringLiteral("Generic manifest already exists.  Overwrite?");

class GenericManifestWindowTest : public ::testing::Test
{
protected:
    static void addType(const QString& name, const QString& title, const QString& style, const QString& footer = QString())
    {
        ExecuteSql(QStringLiteral("INSERT INTO tblGenericManifests (ManifestName, ManifestTitle, ManifestStyle, RTF540Footer) "
                                  "VALUES (?, ?, ?, ?)"),
                   {Value(name), Value(title), Value(style), footer.isEmpty() ? Value::null() : Value(footer)});
    }
    // Every row as "name/title/style", by name.
    static QStringList stored()
    {
        return StoredTexts(QStringLiteral("SELECT ManifestName || '/' || ifnull(ManifestTitle, '') || '/' || "
                                          "ifnull(ManifestStyle, '') FROM tblGenericManifests ORDER BY ManifestName"));
    }
    static QString storedFooter(const QString& name)
    {
        return CStr(NzValue(QueryRows(QStringLiteral("SELECT RTF540Footer FROM tblGenericManifests WHERE ManifestName = ?"),
                                      {Value(name)})
                                .at(0, 0),
                            QString()));
    }
    static std::unique_ptr<MaintenanceDriver> open() { return std::make_unique<MaintenanceDriver>(new frmMtnGenericManifests); }
    static QRadioButton* option(const MaintenanceDriver& window, const char* name) { return window.control<QRadioButton>(name); }
    static QTextEdit* footer(const MaintenanceDriver& window) { return window.control<QTextEdit>("edt540Footer"); }

    SharedConnectionFixture database;
    ScriptedUi dialogs;
    ScriptedUi::Install installed{dialogs};
};

} // namespace

// A fresh database has no generic manifests: the window opens on a new Barnwell record, which
// closing untouched, by Close or by the title bar, neither asks about nor stores; one given a
// name is stored with the style it shows.
TEST_F(GenericManifestWindowTest, AnEmptyTableOpensInAddModeAndClosingItUntouchedAsksNothing)
{
    for (const bool byTitleBar : {false, true}) {
        SCOPED_TRACE(byTitleBar ? "title bar" : "Close");
        dialogs.clear();
        auto window = open();
        EXPECT_EQ(dialogs.messages(), QStringList{"No generic manifests available.  You are in ADD mode."});
        EXPECT_TRUE(option(*window, "optBarnwell")->isChecked());

        dialogs.clear();
        if (byTitleBar)
            CloseByTitleBar(window->window());
        else
            window->click("cmdClose");
        EXPECT_EQ(dialogs.messages(), QStringList{});
        EXPECT_FALSE(window->isOpen());
        EXPECT_TRUE(stored().isEmpty());
    }

    auto window = open();
    window->type("txtManifestName", QStringLiteral("Alpha"));
    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    window->click("cmdClose");
    EXPECT_EQ(dialogs.messages(), QStringList{kChangedGeneric});
    EXPECT_EQ(stored(), QStringList{"Alpha//Barnwell"});
}

TEST_F(GenericManifestWindowTest, AddNewThenCloseAsksAndAFilledRecordIsSaved)
{
    addType("Alpha", "First", "NRC");
    auto window = open();
    window->click("cmdAddNew");
    window->type("txtManifestName", QStringLiteral("Delta"));
    window->type("txtManifestTitle", QStringLiteral("Fourth"));
    option(*window, "optWCS")->click();
    dialogs.answer(MsgResult::Yes);
    window->click("cmdClose");
    EXPECT_EQ(dialogs.messages(), QStringList{kChangedGeneric});
    EXPECT_EQ(stored(), (QStringList{"Alpha/First/NRC", "Delta/Fourth/WCS"}));
}

TEST_F(GenericManifestWindowTest, ARenameKeepsTheOldRowAndAddsTheNewOne)
{
    addType("Alpha", "First", "NRC");
    auto window = open();
    window->type("txtManifestName", QStringLiteral("Gamma"));
    window->click("cmdSave");
    EXPECT_EQ(stored(), (QStringList{"Alpha/First/NRC", "Gamma/First/NRC"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(GenericManifestWindowTest, TheSiteOnlyStylesShowForTheirOwnRecordAndAnUnknownStyleBecomesBarnwell)
{
    struct Case {
        QString style;
        const char* checked;
        const char* visibleExtra;   // nullptr: none of the three
        bool changed;
    };
    const QList<Case> cases{
        {QStringLiteral("RACE"), "optRACE", "optRACE", false},
        {QStringLiteral("Envirocare"), "optEnvirocare", "optEnvirocare", false},
        {QStringLiteral("ATG"), "optATG", "optATG", false},
        {QStringLiteral("Barnwell"), "optBarnwell", nullptr, false},
        {QStringLiteral("Duratek"), "optDuratek", nullptr, false},
        {QStringLiteral("Hanford"), "optBarnwell", nullptr, false},
    };
    for (const Case& c : cases) {
        ExecuteSql(QStringLiteral("DELETE FROM tblGenericManifests"));
        addType("Site", "Title", c.style);
        dialogs.clear();
        auto window = open();
        EXPECT_TRUE(option(*window, c.checked)->isChecked()) << c.style.toStdString();
        for (const char* extra : {"optRACE", "optEnvirocare", "optATG"})
            EXPECT_EQ(option(*window, extra)->isVisible(), c.visibleExtra && QByteArray(c.visibleExtra) == extra)
                << c.style.toStdString() << " " << extra;
        EXPECT_TRUE(option(*window, "optNRC")->isVisible());
        // Showing a record changes nothing, an unknown style shown as Barnwell included.
        dialogs.answer(MsgResult::No);
        window->click("cmdClose");
        EXPECT_EQ(dialogs.messages(), c.changed ? QStringList{kChangedGeneric} : QStringList{}) << c.style.toStdString();
        EXPECT_FALSE(window->isOpen());
        EXPECT_EQ(stored(), QStringList{"Site/Title/" + c.style});
    }
}

TEST_F(GenericManifestWindowTest, ShowingABarnwellRecordAfterARaceRecordHidesTheRaceOption)
{
    addType("Alpha", "First", "RACE");
    addType("Beta", "Second", "Barnwell");
    auto window = open();
    EXPECT_TRUE(option(*window, "optRACE")->isVisible());
    window->clickRow("lvwGenericManifests", 1);
    EXPECT_FALSE(option(*window, "optRACE")->isVisible());
    EXPECT_TRUE(option(*window, "optBarnwell")->isChecked());
}

TEST_F(GenericManifestWindowTest, SavingOntoAnotherTypesNameAsksFirst)
{
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        ExecuteSql(QStringLiteral("DELETE FROM tblGenericManifests"));
        addType("Alpha", "First", "NRC");
        addType("Beta", "Second", "WCS");
        dialogs.clear();
        auto window = open();
        window->type("txtManifestName", QStringLiteral("beta"));
        dialogs.answer(answer);
        window->click("cmdSave");
        EXPECT_EQ(dialogs.messages(), QStringList{kOverwrite});
        EXPECT_EQ(dialogs.shown().front().buttons, MsgButtons::YesNo);
        EXPECT_EQ(dialogs.shown().front().defaultButton, MsgDefaultButton::Second) << "Enter overwrites nothing";
        EXPECT_EQ(stored(), answer == MsgResult::Yes ? (QStringList{"Alpha/First/NRC", "Beta/First/NRC"})
                                                     : (QStringList{"Alpha/First/NRC", "Beta/Second/WCS"}));
    }
}

TEST_F(GenericManifestWindowTest, SavingItsOwnRowAgainAsksNothing)
{
    addType("Alpha", "First", "NRC");
    auto window = open();
    window->type("txtManifestTitle", QStringLiteral("Renamed title"));
    window->click("cmdSave");
    window->type("txtManifestTitle", QStringLiteral("Again"));
    window->click("cmdSave");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(stored(), QStringList{"Alpha/Again/NRC"});
}

TEST_F(GenericManifestWindowTest, DeleteRemovesTheRowTheRecordCameFromAndANewRecordDeletesNothing)
{
    addType("Alpha", "First", "NRC");
    addType("Beta", "Second", "WCS");
    auto window = open();
    window->type("txtManifestName", QStringLiteral("Beta"));
    window->click("cmdDelete");
    EXPECT_EQ(stored(), QStringList{"Beta/Second/WCS"});
    EXPECT_EQ(window->text("txtManifestName"), QStringLiteral("Beta"));

    window->click("cmdAddNew");
    window->type("txtManifestName", QStringLiteral("Beta"));
    window->click("cmdDelete");
    EXPECT_EQ(stored(), QStringList{"Beta/Second/WCS"});
}

TEST_F(GenericManifestWindowTest, DeletingTheOnlyRowKeepsTheRecordShownAndSaveAddsItAgain)
{
    addType("Alpha", "First", "NRC");
    auto window = open();
    window->click("cmdDelete");
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(window->text("txtManifestName"), QStringLiteral("Alpha"));
    window->click("cmdSave");
    EXPECT_EQ(stored(), QStringList{"Alpha/First/NRC"});
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(GenericManifestWindowTest, TheFooterChangesTheRecordOnlyWhenEdited)
{
    addType("Alpha", "First", "NRC", QStringLiteral("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 I certify.\\par }"));
    {
        auto window = open();
        footer(*window)->setFocus();
        window->click("cmdClose");
        EXPECT_TRUE(dialogs.messages().isEmpty());
        EXPECT_FALSE(window->isOpen());
    }
    auto window = open();
    footer(*window)->setFocus();
    footer(*window)->moveCursor(QTextCursor::End);
    footer(*window)->insertPlainText(QStringLiteral(" Signed."));
    window->click("cmdSave");
    const QString saved = storedFooter("Alpha");
    EXPECT_TRUE(saved.startsWith(QStringLiteral("{\\rtf"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("Signed."))) << saved.toStdString();
    EXPECT_TRUE(footer(*window)->toPlainText().contains(QStringLiteral("Signed.")));
}

// A Thaana letter in the footer is set in the font the box gives it, or without fallback where no
// installed font sets it; an Arabic letter typed key by key right after it is set in the box's own
// fonts with Qt's fallback, and saved with the footer.
TEST_F(GenericManifestWindowTest, TextTypedAfterARunGivenItsFontsIsSetInTheBoxsOwnFonts)
{
    addType("Alpha", "First", "NRC", QStringLiteral("{\\rtf1\\ansi\\uc0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Drum \\u1920 }"));
    auto window = open();
    QTextEdit* box = footer(*window);
    ASSERT_EQ(FragmentsInRunFonts(*box->document()), QStringList{QStringLiteral(u"\u0780")});
    TypeAtTheEnd(box, {QStringLiteral(u"\u0628"), QStringLiteral("x")});
    const qsizetype typed = box->toPlainText().indexOf(QStringLiteral(u"\u0780\u0628x")) + 1;
    ASSERT_GT(typed, 0) << box->toPlainText().toStdString();
    EXPECT_EQ(FragmentsInRunFonts(*box->document(), typed), QStringList());
    window->click("cmdSave");
    QTextDocument saved;
    RtfReader::read(storedFooter("Alpha"), saved, QFont());
    EXPECT_EQ(saved.toPlainText().trimmed(), QStringLiteral(u"Drum \u0780\u0628x"));
}

TEST_F(GenericManifestWindowTest, FooterFilesLoadIntoTheBoxOnlyAndSaveAsRtfOrText)
{
    TestFolder folder;
    addType("Alpha", "First", "NRC", QStringLiteral("Old text"));
    const QString rtfFile = folder.filePath(QStringLiteral("Footer.RTF"));
    {
        QFile file(rtfFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Loaded \\'e9t\\'e9.\\par }");
    }
    auto window = open();
    dialogs.answer(rtfFile);
    window->click("cmdLoadFromFile");
    EXPECT_EQ(footer(*window)->toPlainText().trimmed(), QStringLiteral("Loaded \u00e9t\u00e9."));
    window->click("cmdSave");
    EXPECT_EQ(storedFooter("Alpha"), QStringLiteral("Old text"));

    const QString textFile = folder.filePath(QStringLiteral("Footer.txt"));
    dialogs.answer(textFile);
    window->click("cmdSaveToFile");
    QFile written(textFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("Old text"));

    const QString rtfOut = folder.filePath(QStringLiteral("Out.rtf"));
    dialogs.answer(rtfOut);
    window->click("cmdSaveToFile");
    QFile rtfWritten(rtfOut);
    ASSERT_TRUE(rtfWritten.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtfWritten.readAll().startsWith("{\\rtf"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(GenericManifestWindowTest, AFooterFileThatCannotBeReadIsReportedAndACancelIsSilent)
{
    addType("Alpha", "First", "NRC", QStringLiteral("Old text"));
    auto window = open();
    dialogs.answer(std::optional<QString>());
    window->click("cmdLoadFromFile");
    EXPECT_TRUE(dialogs.messages().isEmpty());

    dialogs.answer(QStringLiteral("/nowhere/missing.rtf"));
    window->click("cmdLoadFromFile");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().front().startsWith(QStringLiteral("75 - "))) << dialogs.messages().front().toStdString();
    EXPECT_EQ(footer(*window)->toPlainText(), QStringLiteral("Old text"));
}
