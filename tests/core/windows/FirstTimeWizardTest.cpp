#include "support/CoreFixtures.h"

#include "core/AppPaths.h"
#include "core/SchemaHooks.h"
#include "core/cOptions.h"
#include "core/windows/frmFirstTime.h"
#include "platform/error/VsError.h"
#include "platform/ini/IniFile.h"
#include "platform/ui/ScriptedUi.h"

#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Starts with preferences that name no data database and nothing saved for it, as on a first
// start. No connection is opened here.
class FirstTimeWizardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        objOptions = std::make_unique<cOptions>();
        schemaHooks().buildNewDatabase = [this](ProgressSink& progress) {
            // The cast shows that the wizard passes itself as the progress sink, and the message
            // sent below must therefore turn up in its own label.
            builtWithWizardAsProgress = dynamic_cast<frmFirstTime*>(&progress) != nullptr;
            progress.Message(QStringLiteral("Creating tables"));
            progress.ProgressBarSetting(50);
            // Builds at the path in the preferences, so the wizard has to set it before it calls
            // the hook.
            CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
            ++builds;
        };
    }
    void TearDown() override
    {
        objOptions.reset();
        schemaHooks() = SchemaHooks();
        // This folder is a global variable, so a value left in it would already be filled in for
        // the next test's wizard.
        strFoxproFolder.clear();
    }

    // The same button moves on and finishes; only its text changes from page to page.
    QPushButton* next(frmFirstTime& wizard) { return wizard.findChild<QPushButton*>(QStringLiteral("cmdNext")); }
    QString savedDataPath() const
    {
        return IniFile(folder.filePath(QStringLiteral("Vessimar.ini")))
            .value(QStringLiteral("File Locations"), QStringLiteral("DataMDB"))
            .value_or(QStringLiteral("<none>"));
    }
    QString defaultDataFile() const { return QDir(folder.path()).filePath(QStringLiteral("VsData.mdb")); }

    TestFolder folder;
    ScriptedUi scripted;
    ScriptedUi::Install install{scripted};
    int builds = 0;
    bool builtWithWizardAsProgress = false;
};

} // namespace

TEST_F(FirstTimeWizardTest, NewDatabaseRoadBuildsTheDefaultFileAndSaves)
{
    frmFirstTime wizard;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Welcome to Vessimar"));
    // No hook says here that the field maps exist, and that is what keeps the import switched off.
    EXPECT_FALSE(wizard.findChild<QRadioButton*>(QStringLiteral("optLoadFoxpro"))->isEnabled())
        << "the old-format import is offered only with its converter";
    EXPECT_TRUE(wizard.findChild<QRadioButton*>(QStringLiteral("optNewDatabase"))->isChecked());
    // The wizard itself is never shown, so none of its children would count as visible. Whether a
    // button was hidden on purpose can only be told this way.
    EXPECT_TRUE(wizard.findChild<QPushButton*>(QStringLiteral("cmdPrev"))->isHidden());

    // The first press leaves the choice page and the second, below, builds. The wait message can
    // still be read afterwards because the wizard object outlives its closing.
    next(wizard)->click();
    EXPECT_EQ(wizard.currentPage(), frmFirstTime::DataFilePage);
    EXPECT_EQ(next(wizard)->text(), QStringLiteral("Finish"));
    EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("lblVsData"))->text(), defaultDataFile());

    next(wizard)->click();
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(builtWithWizardAsProgress);
    EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("lblWaitMessage"))->text(), QStringLiteral("Creating tables"));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(savedDataPath(), defaultDataFile());
    EXPECT_TRUE(scripted.messages().isEmpty());
}

// Enter on the question used to answer Yes and empty a database the preferences had lost.
TEST_F(FirstTimeWizardTest, ExistingFileIsOverwrittenOnlyWhenTheUserSaysSo)
{
    const QString question = QStringLiteral("File exists.  Do you want to overwrite?");
    // Each case makes its file through a function, so that it is made only after the file of the
    // case before has been removed.
    const struct {
        const char* file;
        std::function<void()> make;
        QString text;
    } cases[] = {
        {"no database", [this] { folder.writeFile(QStringLiteral("VsData.mdb"), "keep me"); }, question},
        {"a data database",
         [this] {
             // Two containers and one manifest, the counts that the longer question has to quote.
             // For the file that is no database the question stays short.
             CoreFixtures::makeDataDatabase(defaultDataFile(), 6, 1, 6);
             RunSqlOnFile(defaultDataFile(), {QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('C-1')"),
                                              QStringLiteral("INSERT INTO tblWastePackages (PackageNumber) VALUES ('C-2')"),
                                              QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('M-1')")});
         },
         question + QStringLiteral("\n\nIt is a Vessimar database.  Overwriting it deletes its codes and these records:\n\n"
                                   "Containers: 2\nManifests: 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The round before ended with a successful build, whose file would otherwise still be
        // there.
        QFile::remove(defaultDataFile());
        c.make();
        const QByteArray before = folder.readFile(QStringLiteral("VsData.mdb"));
        builds = 0;
        scripted.clear();
        frmFirstTime wizard;
        next(wizard)->click();
        // No must leave the wizard on its page with the file untouched, so that the same wizard
        // can be told to go ahead afterwards.
        scripted.answer(MsgResult::No);
        next(wizard)->click();
        ASSERT_EQ(scripted.shown().size(), 1);
        const ScriptedUi::Shown& asked = scripted.shown().last();
        EXPECT_EQ(asked.text, c.text);
        EXPECT_EQ(asked.title, QStringLiteral("Error"));
        EXPECT_EQ(asked.icon, MsgIcon::Critical);
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, MsgDefaultButton::Second) << "Enter answers No";
        EXPECT_EQ(wizard.currentPage(), frmFirstTime::DataFilePage);
        EXPECT_EQ(folder.readFile(QStringLiteral("VsData.mdb")), before);
        EXPECT_EQ(builds, 0);

        scripted.answer(MsgResult::Yes);
        QFile::remove(defaultDataFile());   // the stand-in builder writes a fresh file
        next(wizard)->click();
        EXPECT_EQ(builds, 1);
    }
}

// Browse offers the structure database like any other file; building over it left the program
// unable to build any database, and every later start failed.
TEST_F(FirstTimeWizardTest, TheStructureDatabaseIsNeverBuiltOver)
{
    // Counts in the same variable as the ordinary builder, so that zero builds covers both roads.
    schemaHooks().convertFoxproDatabase = [this](ProgressSink&) {
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        ++builds;
    };
    // Makes the import available, without which its option would be disabled.
    schemaHooks().foxproFieldMapsExist = [] { return true; };
    const QByteArray structure = folder.readFile(QStringLiteral("VsStructure.mdb"));
    for (const char* road : {"optNewDatabase", "optLoadFoxpro"}) {
        for (const QString& chosen : folder.spellingsOf(QStringLiteral("VsStructure.mdb"))) {
            SCOPED_TRACE(std::string(road) + " to " + chosen.toStdString());
            scripted.clear();
            frmFirstTime wizard;
            wizard.findChild<QRadioButton*>(QLatin1String(road))->setChecked(true);
            next(wizard)->click();
            // The path answers Browse. Yes is queued for a question about overwriting that should
            // not come: if it did, the wizard would be told to build, and the checks below would
            // fail.
            scripted.answer(chosen.toUtf8().constData()).answer(MsgResult::Yes);
            wizard.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
            next(wizard)->click();

            EXPECT_EQ(scripted.messages(),
                      QStringList{CoreFixtures::writeRefusal(chosen, CoreFixtures::OwnDatabase::Structure)});
            EXPECT_EQ(wizard.currentPage(), frmFirstTime::DataFilePage);
            EXPECT_EQ(folder.readFile(QStringLiteral("VsStructure.mdb")), structure);
            EXPECT_EQ(builds, 0);
            // Nothing may be saved either, or the next start would open the structure database as
            // the data database.
            EXPECT_EQ(savedDataPath(), QStringLiteral("<none>"));
        }
    }
}

TEST_F(FirstTimeWizardTest, FailedBuildReturnsToTheDataFilePage)
{
    // The error comes from the builder, when the wizard has already left the data file page, so it
    // has to return there for the user to choose again. The path is saved only after a build that
    // succeeds.
    schemaHooks().buildNewDatabase = [](ProgressSink&) { throw VsError(3044, QStringLiteral("path not valid")); };
    frmFirstTime wizard;
    next(wizard)->click();
    next(wizard)->click();
    EXPECT_EQ(scripted.messages(), QStringList{"3044 - path not valid"});
    EXPECT_EQ(wizard.currentPage(), frmFirstTime::DataFilePage);
    EXPECT_EQ(savedDataPath(), QStringLiteral("<none>"));
}

TEST_F(FirstTimeWizardTest, ConnectRoadSavesTheChosenFileWithoutTestingIt)
{
    frmFirstTime wizard;
    wizard.findChild<QRadioButton*>(QStringLiteral("optConnectExisting"))->setChecked(true);
    // A cancelled file dialog keeps the wizard on its first page and names no database, so the
    // same press can be tried again.
    scripted.answer(std::optional<QString>());
    next(wizard)->click();
    EXPECT_EQ(wizard.currentPage(), frmFirstTime::ChoicePage);
    EXPECT_TRUE(objOptions->VsMDB().isEmpty());
    EXPECT_EQ(scripted.shown().last().title, QStringLiteral("Select Vessimar database to connect to"));

    // No such file exists in the test, yet the path is saved and the wizard closes as accepted:
    // this road neither opens nor creates the file.
    scripted.answer("/elsewhere/Shared.mdb");
    next(wizard)->click();
    EXPECT_EQ(savedDataPath(), QStringLiteral("/elsewhere/Shared.mdb"));
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
}

TEST_F(FirstTimeWizardTest, CancelAndBrowseAndGoingBack)
{
    frmFirstTime wizard;
    next(wizard)->click();
    scripted.answer("/data/Chosen.mdb");
    wizard.findChild<QPushButton*>(QStringLiteral("cmdBrowse"))->click();
    EXPECT_EQ(objOptions->VsMDB(), QStringLiteral("/data/Chosen.mdb"));
    // The path chosen with Browse lasts only while the user stays on the page, since entering the
    // page again sets the default.
    wizard.findChild<QPushButton*>(QStringLiteral("cmdPrev"))->click();
    next(wizard)->click();
    EXPECT_EQ(objOptions->VsMDB(), defaultDataFile()) << "going back and forth restores the default file";

    wizard.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    // Cancel also clears the path in memory, so that the program does not go on with a file that
    // was never confirmed.
    EXPECT_TRUE(objOptions->VsMDB().isEmpty());
    EXPECT_EQ(wizard.result(), QDialog::Rejected);
}

TEST_F(FirstTimeWizardTest, ImportRoadTakesTheOldInstallation)
{
    // Created without becoming the program's folder, so the old installation is kept apart from
    // the place where the new files go.
    TestFolder oldInstallation(false);
    TestFolder program;   // the folder the program runs from (created last, so AppPaths points here)
    oldInstallation.writeFile(QStringLiteral("containr.dbf"), "dbf");
    oldInstallation.writeFile(QStringLiteral("VESSIMAR.INI"), "[General Defaults]\r\nShipper Preference=Barnwell\r\n");
    // The old installation calls its folders packages and manifest, while the program's own are
    // containers and manifests, so the import has to map the names and not just copy the folders
    // across.
    for (const char* folder : {"files/packages", "files/manifest"})
        QDir(oldInstallation.path()).mkpath(QString::fromLatin1(folder));
    oldInstallation.writeFile(QStringLiteral("files/packages/a.int"), "container");
    oldInstallation.writeFile(QStringLiteral("files/manifest/m.mc"), "manifest");

    int conversions = 0;
    schemaHooks().convertFoxproDatabase = [&](ProgressSink&) {
        ++conversions;
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
    };
    schemaHooks().foxproFieldMapsExist = [] { return true; };
    frmFirstTime wizard;
    // With the field maps present, the import is chosen from the start, so the test does not
    // select it.
    ASSERT_TRUE(wizard.findChild<QRadioButton*>(QStringLiteral("optLoadFoxpro"))->isChecked());
    // This road has one page more: the choice, the data file and then the old files, where the
    // button first reads Finish.
    next(wizard)->click();
    EXPECT_EQ(next(wizard)->text(), QStringLiteral("Next"));
    next(wizard)->click();
    EXPECT_EQ(wizard.currentPage(), frmFirstTime::OldFilesPage);
    EXPECT_EQ(next(wizard)->text(), QStringLiteral("Finish"));

    // The wizard may have filled in a folder by itself, and then Finish would start the import.
    // The message is therefore expected only when the folder is empty.
    if (strFoxproFolder.isEmpty()) {
        next(wizard)->click();
        EXPECT_EQ(scripted.messages().last(), QStringLiteral("You need to select a directory where Vessimar is located"));
    }
    // The program's own folder holds no old installation, so it is refused and the message says
    // so.
    scripted.answer(program.path().toUtf8().constData());
    wizard.findChild<QPushButton*>(QStringLiteral("cmdBrowseFPDir"))->click();
    EXPECT_EQ(scripted.messages().last(), QStringLiteral("Vessimar was not found in the selected directory"));
    scripted.answer(oldInstallation.path().toUtf8().constData());
    wizard.findChild<QPushButton*>(QStringLiteral("cmdBrowseFPDir"))->click();
    EXPECT_EQ(strFoxproFolder, oldInstallation.path());

    next(wizard)->click();
    EXPECT_EQ(conversions, 1);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(objOptions->ShipperPreference(), QStringLiteral("Barnwell")) << "the old INI file was taken";
    EXPECT_EQ(objOptions->VsMDB(), QDir(program.path()).filePath(QStringLiteral("VsData.mdb")));
    // The exchange and backup folders are those the preferences name by default, made, and
    // hold the old installation's files; no second manifest folder is made.
    EXPECT_EQ(objOptions->PkgDir(), QDir(program.path()).filePath(QStringLiteral("files/containers")));
    EXPECT_EQ(objOptions->ManDir(), QDir(program.path()).filePath(QStringLiteral("files/manifests")));
    EXPECT_EQ(objOptions->BkupDir(), QDir(program.path()).filePath(QStringLiteral("files/backups")));
    for (const char* folder : {"files/containers", "files/manifests", "files/backups", "files/temp"})
        EXPECT_TRUE(QDir(program.filePath(QString::fromLatin1(folder))).exists()) << folder;
    // The old singular name must not appear beside the new folder, or the manifests would be split
    // between two places.
    EXPECT_FALSE(QFileInfo::exists(program.filePath(QStringLiteral("files/manifest"))));
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("files/containers/a.int"))));
    EXPECT_TRUE(QFile::exists(program.filePath(QStringLiteral("files/manifests/m.mc"))));
}

// An old INI file beyond the size limit used to stop the import road on its working page
// after the database was built, and would have replaced the program's own file.
TEST_F(FirstTimeWizardTest, AnUnreadableOldIniFileIsReportedAndTheImportRoadStillFinishes)
{
    // As above, the program's folder is created last and so becomes the one the wizard works in.
    TestFolder oldInstallation(false);
    TestFolder program;
    oldInstallation.writeFile(QStringLiteral("containr.dbf"), "dbf");
    // One byte over the limit, the smallest size that is refused.
    oldInstallation.writeFile(QStringLiteral("VESSIMAR.INI"), QByteArray(IniFile::kMaxFileSize + 1, ';'));
    // The program's own settings file exists already. Its shipper preference must survive, which
    // shows that the unreadable file was not copied over it.
    program.writeFile(QStringLiteral("Vessimar.ini"), "[General Defaults]\r\nShipper Preference=Barnwell\r\n");
    schemaHooks().convertFoxproDatabase = [](ProgressSink&) { CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6); };
    schemaHooks().foxproFieldMapsExist = [] { return true; };

    frmFirstTime wizard;
    next(wizard)->click();
    next(wizard)->click();
    scripted.answer(oldInstallation.path().toUtf8().constData());
    wizard.findChild<QPushButton*>(QStringLiteral("cmdBrowseFPDir"))->click();
    next(wizard)->click();

    // The error is the only message, and it does not stop the wizard, which still finishes and
    // saves the new path.
    EXPECT_EQ(scripted.messages(),
              QStringList{"321 - The settings file VESSIMAR.INI is larger than 16 MB and cannot be read."});
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    const QString dataFile = QDir(program.path()).filePath(QStringLiteral("VsData.mdb"));
    EXPECT_EQ(objOptions->VsMDB(), dataFile);
    EXPECT_EQ(objOptions->ShipperPreference(), QStringLiteral("Barnwell")) << "the program's own INI file was read";
    // Read back from disk, so the path is known to have been written and not only held in memory.
    const IniFile saved(program.filePath(QStringLiteral("Vessimar.ini")));
    EXPECT_EQ(saved.value(QStringLiteral("File Locations"), QStringLiteral("DataMDB")), dataFile);
    EXPECT_EQ(objOptions->ManDir(), QDir(program.path()).filePath(QStringLiteral("files/manifests")));
}

// Each page that tells which button to press names the button as it reads on that page.
TEST_F(FirstTimeWizardTest, ThePageTextNamesTheButtonItShows)
{
    // The converter does nothing because no road in this test presses the last button.
    schemaHooks().convertFoxproDatabase = [](ProgressSink&) {};
    schemaHooks().foxproFieldMapsExist = [] { return true; };
    // A road is an option on the first page and the number of presses after it. Two presses on the
    // import road, for instance, lead to the old files page, where the explanation must name
    // Finish.
    struct Road
    {
        const char* option;
        int nexts;
        const char* explanation;
        const char* button;
    };
    const Road roads[] = {
        {"optNewDatabase", 1, "lblLabels(2)", "Finish"},
        {"optLoadFoxpro", 1, "lblLabels(2)", "Next"},
        {"optLoadFoxpro", 2, "lblLabels(5)", "Finish"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(std::string(road.option) + " page " + std::to_string(road.nexts));
        frmFirstTime wizard;
        wizard.findChild<QRadioButton*>(QString::fromLatin1(road.option))->setChecked(true);
        for (int i = 0; i < road.nexts; ++i)
            next(wizard)->click();
        // The button is checked before the text, since the search below is for the name expected
        // on it. If the button read otherwise, a matching text would prove nothing.
        ASSERT_EQ(next(wizard)->text(), QString::fromLatin1(road.button));
        const QString text = wizard.findChild<QLabel*>(QString::fromLatin1(road.explanation))->text();
        EXPECT_TRUE(text.contains(QStringLiteral("simply press \"%1\"").arg(QLatin1String(road.button))))
            << text.toStdString();
    }
}
