// Restoring an old installation's zipped FoxPro folder, with the real conversion and upgrade
// plugged in as the program plugs them in.
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/Progress.h"
#include "core/SchemaHooks.h"
#include "core/cOptions.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cZip.h"
#include "schema/ConvertFoxproDatabase.h"
#include "schema/SchemaConnection.h"
#include "schema/UpgradeDatabase.h"

#include "support/DataDbFixture.h"
#include "support/FoxproFixture.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The options, the hooks, the FoxPro folder and the open connection are all global state, so SetUp
// fills what a restore needs and TearDown puts it back for the next test.
class OldFormatRestore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        objOptions = std::make_unique<cOptions>();
        // The options must name the data database before the connection is opened, so that each
        // test starts with a current database that a restore can replace or keep.
        objOptions->setVsMDB(program.dataDbPath());
        objOptions->Save();
        ASSERT_TRUE(OpenDatabaseConnection());
        // Also notes which files the conversion found in its folder.
        schemaHooks().convertFoxproDatabase = [this](ProgressSink& progress) {
            // The listing is taken before the conversion runs, so it is there even if that throws.
            // It stays empty when the hook is never called, which the refusal test relies on.
            extracted = QDir(strFoxproFolder).entryList(QDir::Files);
            // The path is read from the options when the hook runs, not when it is set, so a
            // database chosen in the meantime is the one converted into.
            ConvertFoxproDatabase(objOptions->VsMDB(), strFoxproFolder, progress);
        };
        schemaHooks().foxproFilesRead = [] { return FoxproFilesRead(); };
        schemaHooks().upgradeDatabase = [] { UpgradeDatabase(objOptions->VsMDB()); };
    }
    void TearDown() override
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
        // The conversion hook holds a pointer to this fixture and would dangle if it outlived the
        // test.
        schemaHooks() = SchemaHooks();
        strFoxproFolder.clear();
    }

    QString oldFolder() const { return program.filePath(QStringLiteral("old")); }
    // The old folder's files zipped by bare name, as an old installation's backup holds them:
    // its tables, and the indexes and other files that no conversion reads.
    QString zippedOldFolder() const
    {
        const QString folder = oldFolder();
        QDir().mkpath(folder);
        FoxproFolder::OneContainer().write(folder);
        for (const char* unread : {"CONTAINR.CDX", "GENMAN.CDX", "FOXUSER.DBF", "README.TXT"}) {
            QFile file(QDir(folder).filePath(QLatin1String(unread)));
            // ASSERT_TRUE can't be used here, because it returns without a value and this method
            // returns a string.
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed at the end of each pass, so its text is on disk before the
            // zipping starts.
            file.write("not read");
        }
        cZip zip;
        zip.setZipFile(program.filePath(QStringLiteral("oldbackup.zip")));
        for (const QString& file : QDir(folder).entryList(QDir::Files))
            zip.AddFileSpec(QDir(folder).filePath(file));
        zip.Zip();
        return zip.ZipFile();
    }
    void restore(const QString& archive, const QString& target)
    {
        // The answers are queued in the order of the questions: first the archive to restore, then
        // the database to restore into.
        scripted.answer(archive.toUtf8().constData()).answer(target.toUtf8().constData());
        BackupCommands commands({{[] { return false; }, [] { return true; }},
                                 [] { return std::make_unique<SilentProgress>(); },
                                 [](const QString&) {}});
        // The tests look for the outcome in the scripted messages, for a refusal as well as for a
        // success.
        RunReportingErrors([&] { commands.Restore(); });
    }

    SharedConnectionFixture program;
    QStringList extracted;
    ScriptedUi scripted;
    // This refers to the scripted answers, so it must be declared after them; it is then also
    // destroyed before them.
    ScriptedUi::Install install{scripted};
};

} // namespace

TEST_F(OldFormatRestore, ConvertsTheOldFilesIntoTheChosenDatabase)
{
    const QString structure = program.filePath(QStringLiteral("VsStructure.mdb"));
    // The field maps are written into the structure database, so its owner needs write permission
    // first.
    QFile::setPermissions(structure, QFile::ReadOwner | QFile::WriteOwner);
    FoxproFolder::AddFieldMaps(structure);
    const QString target = program.filePath(QStringLiteral("restored.mdb"));

    restore(zippedOldFolder(), target);

    EXPECT_EQ(scripted.messages(), QStringList{"Backup restored"});
    EXPECT_EQ(objOptions->VsMDB(), target);
    // QueryRows is given no database, so finding the container here also shows that the open
    // connection has moved to the restored one.
    FoxproFolder::ExpectOneContainerConverted(QueryRows(FoxproFolder::OneContainerQuery()));
    // The patterns already leave out the indexes and the text file. FOXUSER.DBF matches them but
    // is no table of the list, so it is taken out by hand. Both listings use the same default
    // sorting and can be compared directly.
    QStringList tables = QDir(oldFolder()).entryList({QStringLiteral("*.DBF"), QStringLiteral("*.FPT")}, QDir::Files);
    tables.removeOne(QStringLiteral("FOXUSER.DBF"));
    EXPECT_EQ(extracted, tables) << "only the tables of the table list and their memo files are extracted";
}

TEST_F(OldFormatRestore, WithoutFieldMapsStopsWithTheReasonAndKeepsTheCurrentDatabase)
{
    const QString target = program.filePath(QStringLiteral("restored.mdb"));

    // The structure database is left without field maps here, which is the only difference in
    // preparation from the successful restore.
    restore(zippedOldFolder(), target);

    EXPECT_EQ(scripted.messages(), QStringList{"The structure database holds no field maps for old FoxPro data."})
        << "refused as it stands, before anything is extracted";
    EXPECT_EQ(extracted, QStringList());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(objOptions->VsMDB(), program.dataDbPath());
    EXPECT_TRUE(DataDatabaseIsOpen());
}
