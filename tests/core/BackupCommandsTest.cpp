/*
 * Runs database backup and restore from the dialogs to the files on disk, then checks the message
 * shown, the bytes of the databases, the saved options, the open connection and what is left in
 * the work folder. A test builds databases with makeDatabase and archives with backupOf, archiveOf
 * or CraftedZip, queues dialog answers in scripted, and runs a BackupCommands whose callbacks use
 * the fixture's fields. Those fields and the global schemaHooks therefore have to be set before
 * the command runs. After a refusal, expectStillOnCurrent and workFiles show whether the program
 * kept its database and cleaned up.
 */
#include "support/CoreFixtures.h"

#include "core/AppPaths.h"
#include "core/BackupCommands.h"
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/Log.h"
#include "core/Progress.h"
#include "core/SchemaHooks.h"
#include "core/Version.h"
#include "core/WorkFolder.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"

#include "support/ChildProcess.h"
#include "support/WorkFiles.h"
#include "support/CraftedZip.h"
#include "support/PlantedLinks.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QLocale>
#include <QtEndian>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kRestored = QStringLiteral("Backup restored");
const QString kUnknown = QStringLiteral("Unknown backup type");
const QString kFailed = QStringLiteral("Restore failed");
const QString kNewer = QStringLiteral("In order to use this database you must upgrade your software.");
const QString kCancelled = QStringLiteral("The restore was cancelled. The database in use is unchanged.");
// Messages are compared whole, so a change of wording or of a number's form breaks the tests. %1
// takes the size with commas, as in 3,221,225,472, while the log lines checked below write it
// without.
const QString kBeyondAnyDatabase =
    QStringLiteral("The archive would expand to %1 bytes, more than any data database can be: 2 GiB (2,147,483,648 bytes), the file "
                   "limit of the old installations' database format and about 100 times a database of 100,000 containers. It cannot "
                   "be restored.");
const QString kBeyondDeflatesLimit =
    QStringLiteral("The file VsData.mdb of the archive would expand to %1 bytes from %2, more than any packed file can: no packed file "
                   "expands to more than 1,032 times the bytes it is packed in, or 65,536 bytes for a small one. The archive is "
                   "damaged; it cannot be restored.");
// Held as qint64 so that products such as 4 * kGigabyte, which is 4,294,967,296, do not overflow
// an int.
constexpr qint64 kMegabyte = qint64(1) << 20;
constexpr qint64 kGigabyte = qint64(1) << 30;
const QString kTooManyFiles = QStringLiteral("The archive holds more files than any backup. It cannot be restored.");
const QString kNoFieldMaps = QStringLiteral("The structure database holds no field maps for old FoxPro data.");

// The progress window with Cancel, as a script: it records each window's message, the texts it
// was given after and its bar settings, and presses Cancel in the window whose message starts
// with cancelIn.
struct ProgressScript {
    // The window's constructor adds one entry to each of these three lists, so one index means the
    // same window in all of them, and last() is the newest window.
    QStringList windows;
    QList<QStringList> texts;     // of each window
    QList<QList<int>> settings;   // of each window
    // Empty means that no window presses Cancel.
    QString cancelIn;
    std::function<void(int)> onSetting;   // sees each bar setting as it is made

    // True also when no window was opened at all, since a condition on the members of an empty
    // list holds, and for a window that was opened but given no bar setting. A test that sets
    // progress = {} first therefore asks whether writing began in its own restore.
    bool nothingShown() const
    {
        return std::all_of(settings.cbegin(), settings.cend(), [](const QList<int>& window) { return window.isEmpty(); });
    }
};

// Holds the script by reference because the window is handed over in a unique_ptr and may be gone
// when the test reads the record. The script is the fixture's progress field, so assigning
// progress = {} between restores clears the record without breaking this link.
class ScriptedCancellableProgress : public CancellableProgress
{
public:
    // An empty cancelIn has to be ruled out first, because every text starts with the empty text
    // and each window would then press Cancel.
    ScriptedCancellableProgress(ProgressScript& script, const QString& message)
        : m_script(script)
        , m_cancels(!script.cancelIn.isEmpty() && message.startsWith(script.cancelIn))
    {
        m_script.windows << message;
        m_script.texts.append(QStringList());
        m_script.settings.append(QList<int>());
    }
    void Message(const QString& text) override { m_script.texts.last() << text; }
    void ProgressBarSetting(int value) override
    {
        m_script.settings.last() << value;
        if (m_script.onSetting)
            m_script.onSetting(value);
    }
    // The answer is the same from the first time it is asked, so a cancelled phase stops at its
    // first check, which is why the cancel test expects exactly one bar setting.
    bool CancelPressed() override { return m_cancels; }

private:
    ProgressScript& m_script;
    bool m_cancels;
};

class BackupCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Databases are made at 6.1.6 where a test wants them current, at a lower version such as
        // 5.9.0 to call for the upgrade, and at 7.0.0 to be refused as newer.
        SetProgramVersion({6, 1, 6, QStringLiteral("Date: 06/13/2020")});
        current = makeDatabase(QStringLiteral("current.mdb"), 6, 1, 6, QStringLiteral("current"));
        // The file is there before the options name it, and the options are saved before the
        // connection opens, so that the path in memory, in the INI file and on the connection
        // agree from the start.
        objOptions = std::make_unique<cOptions>();
        objOptions->setVsMDB(current);
        objOptions->Save();
        ASSERT_TRUE(OpenDatabaseConnection());

        // Stands in for the real upgrade by setting the version row alone, which is enough for the
        // version check that follows, and records which file it was run on.
        schemaHooks().upgradeDatabase = [this] {
            // As the system names the file: a restore reaches its work copy through the folder it holds.
            upgradedPaths << QFileInfo(objOptions->VsMDB()).canonicalFilePath();
            ExecuteSql(QStringLiteral("UPDATE tblDbVersion SET Major = 6, Minor = 1, Revision = 6"));
        };
        schemaHooks().readColumnWidths = [this] { ++widthReads; };
        // Read at the time of the call, so a test may change the field foxproFilesRead at any
        // point before its restore.
        schemaHooks().foxproFilesRead = [this] { return foxproFilesRead; };
    }
    // The connection closes while the options still exist. The hooks hold a pointer to this
    // fixture, and they and strFoxproFolder are global, so they are cleared lest the next test
    // call into a fixture that is gone.
    void TearDown() override
    {
        CloseDatabaseConnectionIfOpen();
        objOptions.reset();
        schemaHooks() = SchemaHooks();
        strFoxproFolder.clear();
    }

    // The marker becomes the manifest number of a row in tblManifests, which openMarker reads back
    // later. It goes into the SQL between single quotes, so it must hold none itself. The name may
    // carry folders, as in good/VsData.mdb, which are made first.
    QString makeDatabase(const QString& name, int major, int minor, int revision, const QString& marker) const
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        CoreFixtures::makeDataDatabase(path, major, minor, revision);
        RunSqlOnFile(path, {QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('%1')").arg(marker)});
        return path;
    }
    // An archive of the files given (name and bytes), each stored under its bare name.
    QString archiveOf(const QString& name, const QList<std::pair<QString, QByteArray>>& files) const
    {
        // Staged under the archive's own name, so the files of one archive do not mix with those
        // of another: notes.txt of t.zip lands in staging/t.zip/notes.txt.
        const QString staging = folder.filePath(QStringLiteral("staging/") + name);
        QDir().mkpath(staging);
        cZip zip;
        zip.setZipFile(folder.filePath(name));
        // Each QFile leaves scope at the end of its round, which flushes and closes it, so the
        // bytes are on disk when Zip runs after the loop.
        for (const auto& [file, bytes] : files) {
            QFile out(QDir(staging).filePath(file));
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            zip.AddFileSpec(out.fileName());
        }
        zip.Zip();
        return zip.ZipFile();
    }
    // The archive's path follows from the entry name alone, VsData.mdb giving VsData.mdb.zip, so a
    // second call with the same entry name in one test returns the same path as the first.
    QString backupOf(const QString& database, const QString& entryName = QStringLiteral("VsData.mdb")) const
    {
        return archiveOf(entryName + QStringLiteral(".zip"), {{entryName, ReadFileBytes(database)}});
    }

    // Makes a new command object for each run. The callbacks capture the fixture, so counters such
    // as windowsClosed and waitWindows add up over all runs of a test, while diskSpace is handed
    // over as it stands now and has to be set before this call.
    BackupCommands commands()
    {
        return BackupCommands({{[this] { return otherWindowsOpen; },
                                [this] {
                                    // Reports that the other windows did close, so Restore goes
                                    // on.
                                    ++windowsClosed;
                                    return true;
                                }},
                               [this] {
                                   ++waitWindows;
                                   return std::make_unique<SilentProgress>();
                               },
                               [this](const QString& text) { label = text; },
                               [this](const QString& message) {
                                   // Called before the window exists, so a test can change the
                                   // disk between the moment the command asks for a window and the
                                   // moment it gets it.
                                   if (onProgressWindow)
                                       onProgressWindow(message);
                                   return std::make_unique<ScriptedCancellableProgress>(progress, message);
                               },
                               diskSpace});
    }
    // Restore as the menu runs it, answering the archive and the target dialogs.
    void restore(const QString& archive, const QString& target)
    {
        // The answers are used in the order queued: the archive dialog asks first, then the one
        // for the target's name. RunReportingErrors shows an error as a message, for instance
        // '3001 - upgrade failed', so a failure can be read from scripted.messages().
        scripted.answer(archive.toUtf8().constData()).answer(target.toUtf8().constData());
        RunReportingErrors([this] { commands().Restore(); });
    }

    // The expanded and packed bytes of an archive's one file, as its directory states them.
    static std::pair<qint64, qint64> archivedSize(const QString& archive)
    {
        // Entries count from 1. Reading the directory expands nothing, so this gives the stated
        // size even where the entry holds another.
        cUnzip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        return {unzip.FileSize(1), unzip.FilePackedSize(1)};
    }
    // Takes the first row, so it needs an open database with a row in tblManifests, such as the
    // one makeDatabase adds.
    QString openMarker() const { return QueryRows(QStringLiteral("SELECT ManifestNumber FROM tblManifests"))(0, 0).stringValue(); }
    // What is left below files/temp but the records' folder itself (what it holds counts).
    QStringList workFiles() const
    {
        // Hidden entries count too, and so do empty folders, so a restore that removes its files
        // but leaves its folder is noticed.
        QStringList paths;
        QDirIterator it(AppPaths::subFolder(QStringLiteral("files/temp")), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString path = it.next(); path != AppPaths::subFolder(QStringLiteral("files/temp/records")))
                paths << path;
        return paths;
    }
    // The program goes on with the database it had: in memory, in the INI file, connected.
    void expectStillOnCurrent() const
    {
        // All three paths are compared, so options put back over a connection left on another file
        // would show.
        EXPECT_EQ(objOptions->VsMDB(), current);
        EXPECT_EQ(CoreFixtures::savedDataPath(), current);
        EXPECT_EQ(CoreFixtures::openDataPath(), current);
        EXPECT_TRUE(DataDatabaseIsOpen());
    }

    TestFolder folder{false};
    // Told of each progress window as it is shown.
    std::function<void(const QString& message)> onProgressWindow;
    ScriptedUi scripted;
    // Declared after scripted, which it needs: members are built in this order and taken down in
    // reverse, so the script outlives its installation.
    ScriptedUi::Install install{scripted};
    QString current;
    QString label;
    QStringList upgradedPaths;
    int widthReads = 0;
    // The files an old installation's conversion reads, as the structure database lists them.
    QStringList foxproFilesRead{"CONTAINR.DBF", "CONTAINR.FPT", "NUCLIDE.DBF", "NUCLIDE.FPT"};
    int waitWindows = 0;
    ProgressScript progress;
    std::function<DiskSpace(const QString&)> diskSpace;   // the system's when empty
    bool otherWindowsOpen = false;
    int windowsClosed = 0;
};

} // namespace

TEST_F(BackupCommandsTest, BackupZipsTheDataFileByBareNameAndReopens)
{
    objOptions->setBkupDir(folder.filePath(QStringLiteral("files/backups")));
    const QString archive = folder.filePath(QStringLiteral("my backups/nightly.zip"));
    QDir().mkpath(QFileInfo(archive).absolutePath());
    scripted.answer(archive.toUtf8().constData());
    commands().Backup();

    EXPECT_EQ(scripted.messages(), QStringList{"Database backed up successfully"});
    EXPECT_EQ(scripted.shown().first().kind, ScriptedUi::Kind::SaveFile);
    EXPECT_EQ(windowsClosed, 0);
    expectStillOnCurrent();
    // Closed first, so the bytes compared at the end are those of a database at rest.
    CloseDatabaseConnection();
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 1);
    // The entry carries the database's own file name and not a fixed one. Restore knows a backup
    // by its holding one .mdb file, whatever its name, so this entry can be restored.
    EXPECT_EQ(unzip.FileName(1), QStringLiteral("current.mdb"));
    EXPECT_EQ(unzip.FileDirectory(1), QString());
    // A folder of its own, so the unpacked copy cannot land on the database in use.
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("check")));
    unzip.Unzip();
    EXPECT_EQ(ReadFileBytes(folder.filePath(QStringLiteral("check/current.mdb"))), ReadFileBytes(current));
}

// On a new installation the backup folder is not there yet: both archive dialogs must start
// in it rather than take its name for a file. Only the program's own folders are made.
TEST_F(BackupCommandsTest, ArchiveDialogsStartInTheBackupFolderMadeWhereItIsTheProgramsOwn)
{
    // Lies outside the program folder, so it stands for a place where the program must not create
    // folders.
    QTemporaryDir elsewhere;
    // The last case is spelt with the program folder at its front and then steps out of it with
    // '..', so a check of the leading text alone would take it for the program's own and make it.
    const struct {
        const char* what;
        QString folder;
        bool made;
    } cases[] = {
        {"the default", folder.filePath(QStringLiteral("files/backups")), true},
        {"deeper in the program folder", folder.filePath(QStringLiteral("files/site/backups")), true},
        {"another folder", elsewhere.filePath(QStringLiteral("share/backups")), false},
        {"beside the program folder", folder.filePath(QStringLiteral("../backups-of-") + QFileInfo(folder.path()).fileName()),
         false},
    };
    for (const auto& c : cases) {
        for (const auto& [command, run] : {std::pair{"Backup", &BackupCommands::Backup}, {"Restore", &BackupCommands::Restore}}) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            // Backup runs before Restore on the same folder, so what the first made is removed for
            // the second to start without it.
            QDir(c.folder).removeRecursively();
            objOptions->setBkupDir(QDir::toNativeSeparators(c.folder));
            // No answer is queued, and the script takes an unanswered dialog as cancelled, so
            // neither command gets past its file dialog.
            scripted.clear();
            BackupCommands backup = commands();
            (backup.*run)();
            ASSERT_FALSE(scripted.shown().isEmpty());
            EXPECT_EQ(QFileInfo(c.folder).isDir(), c.made);
        }
    }
}

TEST_F(BackupCommandsTest, FailedBackupIsReportedAndTheConnectionReopened)
{
    // An archive name that is taken by a folder cannot be written.
    const QString archive = folder.filePath(QStringLiteral("taken.zip"));
    QDir().mkpath(archive);
    scripted.answer(archive.toUtf8().constData());
    RunReportingErrors([this] { commands().Backup(); });

    ASSERT_EQ(scripted.messages().size(), 1);
    // The error number leads the message. Just this and the path are compared here, which leaves
    // the wording of the cause open.
    EXPECT_TRUE(scripted.messages().first().startsWith(QStringLiteral("75 - "))) << scripted.messages().first().toStdString();
    EXPECT_TRUE(scripted.messages().first().contains(archive));
    expectStillOnCurrent();
    // Folders are not listed, so taken.zip is absent, and the sort puts capitals first, which is
    // why Vessimar.ini precedes current.mdb. Hidden files count, so a temporary archive with a dot
    // in front would show too.
    QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Vessimar.ini", "current.mdb", "msr.ini"})) << "no temporary archive is left";

    // With its answers cleared the script cancels the dialog, so this run checks that a cancel
    // shows no message and leaves the connection as it was.
    scripted.clear();
    commands().Backup();
    EXPECT_TRUE(scripted.messages().isEmpty()) << "a cancelled dialog does nothing";
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
}

// A backup to a name in a shared folder: another user's link there is refused with its cause and
// the database in use kept; through the user's own link the archive is written.
TEST_F(BackupCommandsTest, BackupWritesOnlyThroughTheUsersOwnLinks)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    PlantedLinks::ExpectSavesFollowOnlyTheUsersOwnLinks(folder.filePath(QStringLiteral("links")), QStringLiteral("nightly.zip"),
                                                        [&](const QString& path) {
                                                            // Runs for each path the helper tries, so the script
                                                            // is cleared to keep an earlier answer or message
                                                            // out. What it returns, the messages of that one
                                                            // backup, is what the helper has to judge by.
                                                            scripted.clear();
                                                            scripted.answer(path.toUtf8().constData());
                                                            RunReportingErrors([this] { commands().Backup(); });
                                                            expectStillOnCurrent();
                                                            return scripted.messages().join(QLatin1Char('\n'));
                                                        });
}

// A backup down the user's own relative links through linked folders writes the archive that
// opening the path reaches.
TEST_F(BackupCommandsTest, BackupWritesTheArchiveThatOpeningThePathReaches)
{
    PlantedLinks::ExpectSavesReachWhatOpeningThePathReaches(folder.filePath(QStringLiteral("reach")), QStringLiteral("nightly.zip"),
                                                            [&](const QString& path) {
                                                                scripted.clear();
                                                                scripted.answer(path.toUtf8().constData());
                                                                RunReportingErrors([this] { commands().Backup(); });
                                                                expectStillOnCurrent();
                                                                const QStringList messages = scripted.messages();
                                                                // Success is handed back as an empty text, anything
                                                                // else as the messages shown.
                                                                return messages == QStringList{"Database backed up successfully"}
                                                                           ? QString()
                                                                           : messages.join(QLatin1Char('\n'));
                                                            });
}

// Whatever the structure database holds, an archive of neither kind is "Unknown backup type":
// only one that holds CONTAINR.DBF is named old FoxPro data, which without field maps is not read.
TEST_F(BackupCommandsTest, ArchiveKinds)
{
    // The mixed case of the name serves the check that .mdb is recognised in any case.
    const QString good = makeDatabase(QStringLiteral("good/Backup.MdB"), 6, 1, 6, QStringLiteral("good"));
    const QByteArray goodBytes = ReadFileBytes(good);
    const QByteArray dbf("FoxPro table");
    // Stands in for the conversion by making a database where the options point while it runs. The
    // marker 'converted' later tells it from one copied out of the archive.
    schemaHooks().convertFoxproDatabase = [](ProgressSink&) {
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        RunSqlOnFile(objOptions->VsMDB(), {QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('converted')")});
    };
    const QString notAnArchive = folder.writeFile(QStringLiteral("text.zip"), "PK but not really");
    // A zip end record is 22 bytes when it has no comment: the four signature bytes and here 18
    // zeros, which say no entries, so this is a well-formed empty archive and not a damaged one.
    const QString emptyArchive = folder.writeFile(QStringLiteral("empty.zip"), QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
    // A backup whose end record counts two entries, on the disk and in all, where its directory holds one.
    QByteArray countingMore = ReadFileBytes(backupOf(good, QStringLiteral("VsData.mdb")));
    // Without a comment the end record is the last 22 bytes, and at offset 8 it holds two 16-bit
    // counts, low byte first: the entries on this disk and in all. Both become 2 while the
    // directory still lists one.
    countingMore.replace(countingMore.size() - 22 + 8, 4, QByteArray("\x02\x00\x02\x00", 4));
    const CraftedZip::Entry database{"VsData.mdb", goodBytes};
    // A backup whose archive comment, after its end record, runs to the most a comment holds.
    const auto commented = [&](const QString& name, int length) {
        // The comment's length is a 16-bit number, so 65,535 is the most. With 65,514 bytes the
        // 22-byte end record starts exactly 65,536 bytes before the end of the file, and with
        // 65,535 it starts 65,557 before, so a search backwards for the record has to reach that
        // far.
        return folder.writeFile(name, CraftedZip::archive({database}, {}, QByteArray(length, 'c')));
    };
    // Kept since the loop assigns foxproFilesRead in both rounds, once from this copy and once
    // empty.
    const QStringList fieldMaps = foxproFilesRead;

    // A lone CONTAINR.DBF is of no known kind, while containr.dbf beside another table is old
    // FoxPro data, the one case whose message changes when there are no field maps. An empty
    // marker goes with a refusal, and an empty withoutFieldMaps means the message stays the same.
    const struct {
        const char* why;
        QString archive;
        QString message;
        QString marker;   // of the restored database; empty when nothing is restored
        QString withoutFieldMaps;   // the message then, when another
    } cases[] = {
        {"only a text file", archiveOf(QStringLiteral("t.zip"), {{QStringLiteral("notes.txt"), "x"}}), kUnknown, {}, {}},
        {"only CONTAINR.DBF", archiveOf(QStringLiteral("c.zip"), {{QStringLiteral("CONTAINR.DBF"), dbf}}), kUnknown, {}, {}},
        {"two databases", archiveOf(QStringLiteral("two.zip"), {{QStringLiteral("a.mdb"), goodBytes}, {QStringLiteral("b.mdb"), goodBytes}}),
         kUnknown, {}, {}},
        {"two entries of one database's name", folder.writeFile(QStringLiteral("same.zip"), CraftedZip::archive({database, database})),
         kUnknown, {}, {}},
        {"an end record counting more entries than the directory holds", folder.writeFile(QStringLiteral("more.zip"), countingMore),
         kUnknown, {}, {}},
        {"no zip archive", notAnArchive, kUnknown, {}, {}},
        {"no entry", emptyArchive, kUnknown, {}, {}},
        {"one database, any case", backupOf(good, QStringLiteral("Backup.MdB")), kRestored, QStringLiteral("good"), {}},
        {"one database, a comment of 65,514 bytes", commented(QStringLiteral("long.zip"), 65514), kRestored, QStringLiteral("good"), {}},
        {"one database, the longest comment", commented(QStringLiteral("longest.zip"), 65535), kRestored, QStringLiteral("good"), {}},
        {"containr.dbf in lower case among others",
         archiveOf(QStringLiteral("old.zip"), {{QStringLiteral("wastes.dbf"), dbf}, {QStringLiteral("containr.dbf"), dbf}}), kRestored,
         QStringLiteral("converted"), kNoFieldMaps},
    };
    // A pattern whose bytes each case copies, so a case that restores over its target does not
    // spoil the next one's.
    const QString targetBefore = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    for (const bool withFieldMaps : {true, false}) {
        foxproFilesRead = withFieldMaps ? fieldMaps : QStringList();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.why) + (withFieldMaps ? "" : ", without field maps"));
            // The pointer difference is the case's index, so the third case writes target 2.mdb.
            // The second round writes the same names afresh.
            const QString target = folder.writeFile(QStringLiteral("target %1.mdb").arg(&c - cases), ReadFileBytes(targetBefore));
            const QString message = withFieldMaps || c.withoutFieldMaps.isEmpty() ? c.message : c.withoutFieldMaps;
            const QByteArray inUse = ReadFileBytes(current);
            scripted.clear();
            label.clear();
            restore(c.archive, target);

            EXPECT_EQ(scripted.messages(), QStringList{message});
            // After a refusal the target, the database in use and the version label are as before.
            // The label was cleared above, so a text left by an earlier case cannot be mistaken
            // for one set here.
            if (message != kRestored) {
                EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(targetBefore));
                EXPECT_EQ(ReadFileBytes(current), inUse) << "the database in use keeps its bytes";
                expectStillOnCurrent();
                EXPECT_TRUE(label.isEmpty());
            } else {
                // Success moves the program to the target in memory, in the INI file and on the
                // connection, and the label is written for that new database.
                EXPECT_EQ(objOptions->VsMDB(), target);
                EXPECT_EQ(CoreFixtures::savedDataPath(), target);
                EXPECT_EQ(CoreFixtures::openDataPath(), target);
                EXPECT_EQ(openMarker(), c.marker);
                EXPECT_EQ(label, VersionLabelText(target));
                // Holds for a backup of the current version; the converted case has no archived
                // database to compare with.
                if (c.marker == QLatin1String("good"))
                    EXPECT_EQ(ReadFileBytes(target), goodBytes) << "a current backup is put in place as it was";
                // Back to the database the next case starts from.
                objOptions->setVsMDB(current);
                objOptions->Save();
                ASSERT_TRUE(OpenDatabaseConnection());
            }
            EXPECT_TRUE(workFiles().isEmpty()) << workFiles().join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(BackupCommandsTest, OlderBackupOverTheCurrentDatabaseIsUpgradedBeforeItReplacesIt)
{
    const QString archive = backupOf(makeDatabase(QStringLiteral("old/VsData.mdb"), 5, 9, 0, QStringLiteral("older")));
    scripted.answer(archive.toUtf8().constData()).answer(current.toUtf8().constData());
    // Called without RunReportingErrors, so an error would fail the test and not turn into a
    // message.
    commands().Restore();

    ASSERT_EQ(scripted.shown().size(), 3);
    EXPECT_EQ(scripted.shown().at(0).title, QStringLiteral("Select file to restore"));
    EXPECT_EQ(scripted.shown().at(1).title, QStringLiteral("What should the database be named?"));
    EXPECT_EQ(scripted.shown().at(1).text, current) << "the current database is the default target";
    EXPECT_EQ(scripted.messages(), QStringList{kRestored});
    ASSERT_EQ(upgradedPaths.size(), 1);
    EXPECT_TRUE(upgradedPaths.first().startsWith(AppPaths::subFolder(QStringLiteral("files/temp"))))
        << "upgraded in the work folder, not in place";
    EXPECT_EQ(CoreFixtures::openDataPath(), current);
    EXPECT_EQ(openMarker(), QStringLiteral("older"));
    EXPECT_EQ(CheckDatabaseVersion(), QStringLiteral("Current"));
    EXPECT_EQ(CoreFixtures::savedDataPath(), current);
    // The widths are read once for a restore that succeeds; one stopped by its version or its
    // upgrade reads none.
    EXPECT_EQ(widthReads, 1);
    EXPECT_TRUE(workFiles().isEmpty());
}

// Backup's archive written over the structure database left no database ever buildable again,
// and over the database in use lost it; Restore wrote a backup over the structure database and
// then named that file the data database.
TEST_F(BackupCommandsTest, NeitherCommandWritesOverTheProgramsOwnDatabases)
{
    using CoreFixtures::OwnDatabase;
    // Plain text will do for the structure database here, since the test asks that its bytes stay,
    // not that it opens.
    const QString structure = folder.writeFile(QStringLiteral("VsStructure.mdb"), "the structure database");
    const QString archive = backupOf(makeDatabase(QStringLiteral("old/VsData.mdb"), 6, 1, 6, QStringLiteral("backup")));
    const QByteArray currentBytes = ReadFileBytes(current);
    // The member pointer lets one loop drive both commands. Restore needs the archive chosen
    // before its target, so that answer is queued ahead of the path under test; Backup asks for
    // its path alone.
    const struct {
        const char* road;
        QString file;
        OwnDatabase database;
        QStringList answersBefore;
        void (BackupCommands::*command)();
    } roads[] = {
        {"Backup", QStringLiteral("VsStructure.mdb"), OwnDatabase::Structure, {}, &BackupCommands::Backup},
        {"Backup", QStringLiteral("current.mdb"), OwnDatabase::InUse, {}, &BackupCommands::Backup},
        {"Restore", QStringLiteral("VsStructure.mdb"), OwnDatabase::Structure, {archive}, &BackupCommands::Restore},
    };
    for (const auto& road : roads) {
        // One file can be reached by several spellings of its path, and each has to be refused, so
        // comparing the typed text with the known path would not be enough.
        for (const QString& chosen : folder.spellingsOf(road.file)) {
            SCOPED_TRACE(std::string(road.road) + " to " + chosen.toStdString());
            scripted.clear();
            for (const QString& answer : road.answersBefore)
                scripted.answer(answer.toUtf8().constData());
            scripted.answer(chosen.toUtf8().constData());
            BackupCommands backup = commands();
            RunReportingErrors([&] { (backup.*road.command)(); });

            // The refusal quotes the path as it was chosen, not as the program knows the file.
            EXPECT_EQ(scripted.messages(), QStringList{CoreFixtures::writeRefusal(chosen, road.database)});
            EXPECT_EQ(ReadFileBytes(structure), QByteArray("the structure database"));
            // Asked over the open connection, so it also shows that the connection still works
            // after the refusal.
            EXPECT_EQ(openMarker(), QStringLiteral("current"));
            EXPECT_EQ(ReadFileBytes(current), currentBytes);
            expectStillOnCurrent();
        }
    }
}

TEST_F(BackupCommandsTest, NewerBackupOrFailedUpgradeChangesNothing)
{
    const QByteArray before = ReadFileBytes(current);
    // 7.0.0 is above the program's 6.1.6, so the restore stops at the version, before the upgrade
    // hook is called.
    restore(backupOf(makeDatabase(QStringLiteral("new/VsData.mdb"), 7, 0, 0, QStringLiteral("newer"))), current);
    EXPECT_EQ(scripted.messages(), QStringList{kNewer});
    EXPECT_TRUE(upgradedPaths.isEmpty());

    schemaHooks().upgradeDatabase = [] { throw VsError(3001, QStringLiteral("upgrade failed")); };
    restore(backupOf(makeDatabase(QStringLiteral("old/VsData.mdb"), 5, 0, 0, QStringLiteral("older"))), current);
    // The script was not cleared in between, so the message of the first restore is still at the
    // front.
    EXPECT_EQ(scripted.messages(), (QStringList{kNewer, "3001 - upgrade failed"}));

    // Closed so that the file is at rest when it is compared with the bytes read before both
    // restores.
    CloseDatabaseConnection();
    EXPECT_EQ(ReadFileBytes(current), before);
    ASSERT_TRUE(OpenDatabaseConnection());
    expectStillOnCurrent();
    EXPECT_EQ(openMarker(), QStringLiteral("current"));
    EXPECT_EQ(widthReads, 0);
    EXPECT_TRUE(workFiles().isEmpty());
}

TEST_F(BackupCommandsTest, RestoreFailures)
{
    // Started first, because the last checks count lines in the log.
    StartLogFile();
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);
    const QString good = backupOf(makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good")));
    QByteArray damaged = ReadFileBytes(good);
    // Inverts 60 bytes of packed data. The local header before them takes 30 bytes and the ten of
    // the name VsData.mdb, and the directory at the end is untouched too, so the archive still
    // opens and the damage shows when the entry is extracted.
    for (qsizetype k = 200; k < 260; ++k)
        damaged[k] = char(~damaged[k]);
    // States 2 to the power of 50, 1,125,899,906,842,624 bytes, for an entry that holds a small
    // database, so the figure alone has to bring the refusal.
    const QByteArray vast = CraftedZip::archive({{"VsData.mdb", ReadFileBytes(folder.filePath(QStringLiteral("good/VsData.mdb"))), {},
                                                  quint64(1) << 50, {}, 0, true}});
    // A restore that failed earlier may have left a good database in the work folder.
    const QString leftover = makeDatabase(QStringLiteral("files/temp/VsData.mdb"), 6, 1, 6, QStringLiteral("leftover"));
    // A folder under the target's name cannot be replaced by a file, so in this case the archive
    // is good and the target is what fails.
    QDir().mkpath(folder.filePath(QStringLiteral("locked.mdb")));
    const QString viewed = makeDatabase(QStringLiteral("viewed/VsData.mdb"), 6, 1, 6, QStringLiteral("viewed"));
    // The view answers a query for the version with 6, 1, 6, just as the table would, so asking
    // for the version is not enough to tell that this file is no data database.
    RunSqlOnFile(viewed, {QStringLiteral("DROP TABLE tblDbVersion"),
                          QStringLiteral("CREATE VIEW tblDbVersion AS SELECT 6 AS Major, 1 AS Minor, 6 AS Revision")});
    const QString overfull = makeDatabase(QStringLiteral("overfull/VsData.mdb"), 6, 1, 6, QStringLiteral("overfull"));
    // One more than the 5000 that the log line checked below names.
    RunSqlOnFile(overfull, ViewsFillingSchemaTo(5001));

    const struct {
        const char* why;
        QString archive;
        QString target;
        QString message;
    } cases[] = {
        {"an entry that is no database", archiveOf(QStringLiteral("text.zip"), {{QStringLiteral("VsData.mdb"), "plain text"}}), target,
         kFailed},
        {"a version table that is a view", archiveOf(QStringLiteral("viewed.zip"), {{QStringLiteral("VsData.mdb"), ReadFileBytes(viewed)}}),
         target, kFailed},
        {"more schema objects than any data database holds",
         archiveOf(QStringLiteral("overfull.zip"), {{QStringLiteral("VsData.mdb"), ReadFileBytes(overfull)}}), target, kFailed},
        {"a damaged entry beside an earlier restore's file", folder.writeFile(QStringLiteral("damaged.zip"), damaged), target,
         QStringLiteral("%1: The entry VsData.mdb of the archive %2 is damaged.").arg(kFailed, folder.filePath(QStringLiteral("damaged.zip")))},
        {"a target that cannot be replaced", good, folder.filePath(QStringLiteral("locked.mdb")),
         QStringLiteral("Database %1 could not be deleted: Is a directory.").arg(folder.filePath(QStringLiteral("locked.mdb")))},
        {"a database stated larger than any disk", folder.writeFile(QStringLiteral("vast.zip"), vast), target,
         kBeyondAnyDatabase.arg(QStringLiteral("1,125,899,906,842,624"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scripted.clear();
        restore(c.archive, c.target);
        EXPECT_EQ(scripted.messages(), QStringList{c.message});
        EXPECT_EQ(ReadFileBytes(target), targetBefore);
        expectStillOnCurrent();
        EXPECT_EQ(openMarker(), QStringLiteral("current"));
        // The earlier restore's file stays where it was: it is neither taken for the extracted
        // entry, which would have let the damaged archive restore, nor cleaned away.
        EXPECT_EQ(workFiles(), QStringList{leftover});
    }
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("locked.mdb"))).isDir());
    // One case reaches each of these limits, so a count of 1 also shows that the cause is logged
    // once.
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("Error Description: The file holds more than 5000 tables")).size(), 1);
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("would expand to 1125899906842624 bytes")).size(), 1)
        << "the stated size is refused before the entry is begun";

}

// A restore that the system stops names the file and the system's cause in its message, and never a
// path through a folder the program holds, there nor in the log: under a file-size limit (ulimit
// -f), and with its work area on a disk short of files (a tmpfs of a few inodes, the test's own, in
// a child of its own mount namespace), whether the extraction or the target's check meets it.
TEST_F(BackupCommandsTest, ARestoreStoppedByTheSystemNamesTheFileAndTheCause)
{
    StartLogFile();
    const QString source = makeDatabase(QStringLiteral("source/VsData.mdb"), 6, 1, 6, QStringLiteral("source"));
    // Random bytes do not pack, so the archive and the file it expands to both stay near 300,000
    // bytes or above, well over the limit of 102,400 set below.
    RunSqlOnFile(source, {QStringLiteral("CREATE TABLE filler (bytes BLOB)"), QStringLiteral("INSERT INTO filler VALUES (randomblob(300000))")});
    const QString archive = backupOf(source);
    const QString target = folder.filePath(QStringLiteral("restored.mdb"));
    const QString workArea = WorkFolder::parentOf(WorkFolder::Kind::Restore);
    // Runs in a child process, whose messages and options this process cannot see. It therefore
    // returns one text: the messages, or a sentence of its own when the database in use was not
    // kept, which then fails the search for the cause.
    const auto restoreSeen = [&] {
        restore(archive, target);
        if (objOptions->VsMDB() != current || !DataDatabaseIsOpen() || openMarker() != QStringLiteral("current"))
            return QStringLiteral("the database in use was not kept");
        return scripted.messages().join(QLatin1Char(' '));
    };
    // One of the files is enough, since the step that meets the limit decides which file is named.
    const auto expectNamed = [&](const QString& message, const QStringList& files, const QString& cause) {
        EXPECT_TRUE(message.contains(cause)) << message.toStdString();
        EXPECT_TRUE(std::any_of(files.cbegin(), files.cend(), [&](const QString& file) { return message.contains(file); }))
            << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("could not be deleted"))) << message.toStdString() << ": nothing was to be deleted";
    };

    // The archive was made before the limit applies, so writing the expanded file is what meets
    // it.
    expectNamed(ChildProcess::RunWithFileSizeLimit(100 * 1024, restoreSeen), {archive}, QStringLiteral("File too large"));
    // nr_inodes caps how many files and folders the file system holds, so a higher count lets the
    // restore get further before it fails, and the message has to be right at each point.
    for (int inodes = 3; inodes <= 5; ++inodes) {
        SCOPED_TRACE(inodes);
        const QString message = ChildProcess::RunWithOwnMounts([&] {
            if (!ChildProcess::MountTmpfs(workArea, "nr_inodes=" + QByteArray::number(inodes)))
                return QStringLiteral("skip: nothing mounted");
            return restoreSeen();
        });
        // The child may be refused the mount; this text is how it tells that apart from the
        // outcome of a restore.
        if (message.startsWith(QStringLiteral("skip: ")))
            GTEST_SKIP() << message.toStdString();
        expectNamed(message, {target, workArea}, QStringLiteral("No space left on device"));
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    // A path under /proc/self/fd names an open descriptor of the running process, so it would mean
    // nothing to a later reader of the log.
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("/proc/self/fd")), QStringList());
}

// Each entry was held to the free disk space, but not their sum, nor their count: eight entries
// of 255 MiB of zeros took 2 MB and wrote 2 GiB, and 60,000 empty entries made a file each.
TEST_F(BackupCommandsTest, AnArchiveBeyondAnyBackupIsRefusedBeforeAnythingIsWritten)
{
    StartLogFile();
    // Lets the last case, which is within the limits, end as a restored database.
    schemaHooks().convertFoxproDatabase = [](ProgressSink&) {
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        RunSqlOnFile(objOptions->VsMDB(), {QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('converted')")});
    };
    // Old installations' tables, CONTAINR.DBF among them, empty or stated at the size given,
    // each of them one that the conversion reads.
    const auto tableName = [](int i) { return i == 0 ? QByteArray("CONTAINR.DBF") : "T" + QByteArray::number(i) + ".DBF"; };
    // The entries hold no bytes whatever size they state, so three of 1 GiB still make a tiny
    // archive.
    const auto tables = [&](int count, quint64 statedSize) {
        QList<CraftedZip::Entry> entries;
        for (int i = 0; i < count; ++i)
            entries.append({tableName(i), {}, {}, statedSize, {}, 0, true});
        return CraftedZip::archive(entries);
    };
    // Numbers 0 to 1000 give 1001 names, one more than the limit. They are all listed as read by
    // the conversion, because an entry it does not read would not be extracted, nor add to the
    // totals.
    foxproFilesRead.clear();
    for (int i = 0; i <= 1000; ++i)
        foxproFilesRead << QString::fromLatin1(tableName(i));
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);
    // 1001 files are one over the 1000 the log names, and 3 x 1 GiB is 3,221,225,472 bytes, over 2
    // GiB though each table alone is under it. The case that restores stands last, since it leaves
    // the program on the target and the checks after a refusal expect current.mdb in use.
    const struct {
        const char* why;
        QByteArray archive;
        QString message;
        QString logged;
    } cases[] = {
        {"one file more than any backup holds", tables(1001, 0), kTooManyFiles, QStringLiteral("would extract 1001 files, and no backup holds more than 1000")},
        {"three tables, each within the largest database, together beyond it", tables(3, kGigabyte),
         kBeyondAnyDatabase.arg(QStringLiteral("3,221,225,472")), QStringLiteral("would expand to 3221225472 bytes")},
        {"as many files as a backup may hold", tables(1000, 0), kRestored, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scripted.clear();
        restore(folder.writeFile(QStringLiteral("beyond.zip"), c.archive), target);
        EXPECT_EQ(scripted.messages(), QStringList{c.message});
        // An empty log text marks the case that restores, for which the checks of an untouched
        // target do not hold.
        if (c.logged.isEmpty())
            continue;
        EXPECT_EQ(ReadFileBytes(target), targetBefore);
        expectStillOnCurrent();
        EXPECT_EQ(LogFileLines().filter(c.logged).size(), 1) << LogFileLines().join(u'\n').toStdString();
        EXPECT_TRUE(workFiles().isEmpty()) << "nothing is written";
    }
}

// An old installation's archive was extracted whole, however large, and only then did the
// conversion stop for want of the field maps that the shipped structure database lacks.
TEST_F(BackupCommandsTest, AnOldInstallationsArchiveIsRefusedBeforeAnythingIsWrittenWhileTheConversionHasNoFieldMaps)
{
    // With no file listed there are no field maps to convert by, so the archive has to be refused
    // although its kind is known.
    foxproFilesRead.clear();
    int conversions = 0;
    schemaHooks().convertFoxproDatabase = [&](ProgressSink&) {
        ++conversions;
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
    };
    // The second table is needed, as CONTAINR.DBF alone is of no known kind and would bring
    // another message.
    const QString archive = archiveOf(QStringLiteral("fox.zip"), {{QStringLiteral("CONTAINR.DBF"), "containers"}, {QStringLiteral("NUCLIDE.DBF"), "nuclides"}});
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);

    restore(archive, target);
    EXPECT_EQ(scripted.messages(), QStringList{kNoFieldMaps});
    EXPECT_EQ(conversions, 0);
    EXPECT_EQ(ReadFileBytes(target), targetBefore);
    expectStillOnCurrent();
    EXPECT_TRUE(workFiles().isEmpty());
}

// An old installation's archive was extracted whole: a file that the conversion never reads was
// written all the same, and counted against the free disk space.
TEST_F(BackupCommandsTest, OfAnOldInstallationsArchiveOnlyTheFilesTheConversionReadsAreExtracted)
{
    StartLogFile();
    // Filled while the conversion runs, because the work folder is gone once the restore ends.
    QMap<QString, QByteArray> seen;
    schemaHooks().convertFoxproDatabase = [&](ProgressSink&) {
        const QDir work(strFoxproFolder);
        for (const QString& file : work.entryList(QDir::Files))
            seen.insert(file, ReadFileBytes(work.filePath(file)));
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
    };
    const quint64 vast = quint64(1) << 50;   // beyond any disk, and more than the entry holds
    // Of four files to read, three are found. CONTAINR.DBF in its exact spelling wins over the
    // later containr.dbf, NUCLIDE.DBF is taken from its later entry, and the memo file, present in
    // other spellings alone, comes from the last of them. NUCLIDE.FPT is not in the archive, which
    // does not stop the restore. The two entries that state 2 to the power of 50 bytes are passed
    // over, so their size must not be counted.
    const QByteArray archive = CraftedZip::archive({
        {"old/NUCLIDE.DBF", "an earlier copy", {}, vast, {}, 0, true},   // the later entry of its name is read
        {"CONTAINR.DBF", "containers"},
        {"NUCLIDE.DBF", "nuclides"},
        {"containr.dbf", "in another case"},   // the entry spelt as the conversion spells it is read
        {"containr.FPT", "memos in another case"},
        {"Containr.fpt", "memos in yet another case"},   // else the last spelt otherwise
        {"CONTAINR.CDX", {}, {}, vast, {}, 0, true},   // an index, never read
        {"README.TXT", "notes"},
    });

    restore(folder.writeFile(QStringLiteral("fox.zip"), archive), makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target")));
    EXPECT_EQ(scripted.messages(), QStringList{kRestored});
    // The keys are the names on disk: the memo file keeps the entry's spelling Containr.fpt and is
    // not renamed to the one in the list.
    EXPECT_EQ(seen, (QMap<QString, QByteArray>{{QStringLiteral("CONTAINR.DBF"), "containers"},
                                               {QStringLiteral("Containr.fpt"), "memos in yet another case"},
                                               {QStringLiteral("NUCLIDE.DBF"), "nuclides"}}));
    // A line with these words would mean that the stated sizes of the skipped entries had been
    // added up.
    EXPECT_TRUE(LogFileLines().filter(QStringLiteral("would expand")).isEmpty()) << LogFileLines().join(u'\n').toStdString();
}

// Three restores of one archive over one target: with no converter set, with one that fails after
// writing its database, and with one that succeeds. The failures have to leave the target and the
// database in use as they were; the success has to move the program to the target.
TEST_F(BackupCommandsTest, OldFormatRoadWithStandInConverters)
{
    const QString archive = archiveOf(QStringLiteral("fox.zip"), {{QStringLiteral("CONTAINR.DBF"), "containers"}, {QStringLiteral("NUCLIDE.DBF"), "nuclides"}});
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);

    restore(archive, target);
    EXPECT_EQ(scripted.messages(), QStringList{"5 - No converter of old FoxPro data is available."});

    // The database is already written when the error comes, so the test shows that a finished file
    // in the work folder is not put in place after a failure.
    schemaHooks().convertFoxproDatabase = [](ProgressSink& progress) {
        progress.Message(QStringLiteral("Converting"));
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        throw VsError(3051, QStringLiteral("converter failed"));
    };
    scripted.clear();
    restore(archive, target);
    EXPECT_EQ(scripted.messages(), QStringList{"3051 - converter failed"});
    EXPECT_EQ(ReadFileBytes(target), targetBefore);
    expectStillOnCurrent();
    EXPECT_TRUE(workFiles().isEmpty());

    QStringList seen;
    schemaHooks().convertFoxproDatabase = [&](ProgressSink&) {
        seen = QDir(strFoxproFolder).entryList(QDir::Files);
        // Has to be asked at this moment: while the conversion runs the options name the work
        // copy, and once the restore is done they name the target.
        EXPECT_NE(objOptions->VsMDB(), target) << "converted in the work folder first";
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        RunSqlOnFile(objOptions->VsMDB(), {QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('converted')")});
    };
    scripted.clear();
    restore(archive, target);
    EXPECT_EQ(scripted.messages(), QStringList{kRestored});
    EXPECT_EQ(seen, (QStringList{"CONTAINR.DBF", "NUCLIDE.DBF"}));
    // Counted over all three restores: the two that reach a converter open the window once each,
    // the first opens none.
    EXPECT_EQ(waitWindows, 2) << "the conversion runs with the please-wait window";
    EXPECT_EQ(objOptions->VsMDB(), target);
    EXPECT_EQ(CoreFixtures::savedDataPath(), target);
    EXPECT_EQ(CoreFixtures::openDataPath(), target);
    EXPECT_EQ(openMarker(), QStringLiteral("converted"));
    EXPECT_TRUE(workFiles().isEmpty());
}

// The question comes before any file dialog. No ends the command with the windows left open; Yes
// closes them through the callback and goes on to the archive dialog.
TEST_F(BackupCommandsTest, RestoreAsksToCloseOtherWindowsFirst)
{
    otherWindowsOpen = true;
    scripted.answer(MsgResult::No);
    commands().Restore();
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.shown().first().title, QStringLiteral("Close forms?"));
    EXPECT_EQ(windowsClosed, 0);

    scripted.clear();
    // An empty optional is the answer of a cancelled file dialog, so the second run ends there
    // with nothing restored.
    scripted.answer(MsgResult::Yes).answer(std::optional<QString>());
    commands().Restore();
    EXPECT_EQ(windowsClosed, 1);
    EXPECT_EQ(scripted.shown().size(), 2) << "the question, then the archive dialog, cancelled";
    expectStillOnCurrent();
}

// A 4 or 8 MB archive of a 4 or 8 GiB database, stated honestly, was written whole before it
// failed, and only the free disk space held a restore back.
TEST_F(BackupCommandsTest, AnArchiveLargerThanAnyDataDatabaseIsRefusedBeforeAnythingIsWritten)
{
    StartLogFile();
    // Reports 2 to the power of 40 bytes free, so a lack of disk space cannot be what refuses
    // these archives.
    diskSpace = [](const QString&) { return DiskSpace{QStringLiteral("/"), qint64(1) << 40}; };
    foxproFilesRead = {"CONTAINR.DBF", "CONTAINR.FPT"};
    const QByteArray database = ReadFileBytes(makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good")));
    // Each entry holds the same small database whatever size it states. A size of 0xffffffff or
    // more does not fit zip's 32-bit size field, hence the last value of the entry.
    const auto stated = [&](const QList<std::pair<QByteArray, qint64>>& files) {
        QList<CraftedZip::Entry> entries;
        for (const auto& [name, size] : files)
            entries.append({name, database, {}, quint64(size), {}, 0, size >= 0xffffffff});
        return folder.writeFile(QStringLiteral("stated.zip"), CraftedZip::archive(entries));
    };
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);
    // The ceiling is 2,147,483,648 bytes for the files together: 1 GiB and 1 GiB + 1 make
    // 2,147,483,649 and are refused. Exactly 2 GiB passes it and meets the next check instead,
    // which weighs the stated size against the packed one, here the size of the small database.
    const struct {
        const char* why;
        QList<std::pair<QByteArray, qint64>> files;
        QString message;
    } cases[] = {
        {"a database of 4 GiB", {{"VsData.mdb", 4 * kGigabyte}}, kBeyondAnyDatabase.arg(QStringLiteral("4,294,967,296"))},
        {"a byte beyond 2 GiB", {{"VsData.mdb", 2 * kGigabyte + 1}}, kBeyondAnyDatabase.arg(QStringLiteral("2,147,483,649"))},
        {"an old installation's table and memos, together a byte beyond 2 GiB",
         {{"CONTAINR.DBF", kGigabyte}, {"CONTAINR.FPT", kGigabyte + 1}}, kBeyondAnyDatabase.arg(QStringLiteral("2,147,483,649"))},
        // Within that ceiling, it expands past deflate's limit.
        {"2 GiB, a small database padded out", {{"VsData.mdb", 2 * kGigabyte}},
         kBeyondDeflatesLimit.arg(QStringLiteral("2,147,483,648"), QLocale(QLocale::English).toString(database.size()))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scripted.clear();
        // Cleared so that nothingShown speaks of this case alone.
        progress = {};
        restore(stated(c.files), target);
        EXPECT_EQ(scripted.messages(), QStringList{c.message});
        EXPECT_TRUE(progress.nothingShown()) << "nothing is written";
        EXPECT_EQ(ReadFileBytes(target), targetBefore);
        expectStillOnCurrent();
        EXPECT_EQ(openMarker(), QStringLiteral("current"));
        EXPECT_TRUE(workFiles().isEmpty());
    }
    // Three of the four cases break the ceiling; the one of exactly 2 GiB is refused on other
    // grounds.
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("no data database is larger than 2147483648 bytes")).size(), 3);
}

// A small archive of a database whose header states hundreds of megabytes was written whole
// before it failed: a file stated to expand past deflate's limit is refused before anything is
// written. A database emptied of its rows, whose pages the engine leaves as zeros, packs far and
// still restores.
TEST_F(BackupCommandsTest, AFileExpandingPastDeflatesLimitIsRefusedAndAnEmptiedDatabaseStillRestores)
{
    // Ample space again, so the ratio of stated to packed size is what decides.
    diskSpace = [](const QString&) { return DiskSpace{QStringLiteral("/"), qint64(1) << 40}; };
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);

    QByteArray database = ReadFileBytes(makeDatabase(QStringLiteral("small/VsData.mdb"), 6, 1, 6, QStringLiteral("small")));
    const qint64 stated = 600 * kMegabyte;
    // In an SQLite header the page size stands at offset 16 and the page count at offset 28, both
    // high byte first. With pages of 4096 bytes the count becomes 629,145,600 / 4096 = 153,600, so
    // the header agrees with the size the archive states, and the packing alone gives the file
    // away.
    qToBigEndian<quint32>(quint32(stated / qFromBigEndian<quint16>(database.constData() + 16)), database.data() + 28);
    CraftedZip::Entry padded{"VsData.mdb", database};
    padded.deflated = true;
    padded.statedSize = quint64(stated);
    const QString hostile = folder.writeFile(QStringLiteral("hostile.zip"), CraftedZip::archive({padded}));
    const auto [size, packed] = archivedSize(hostile);
    ASSERT_EQ(size, stated);
    // Guards the test itself: at 1,032 to 1, 600 MiB need at least 609,638 packed bytes, and this
    // archive has to have fewer for the refusal to be the one meant.
    ASSERT_GT(size, packed * cUnzip::kDeflateMostExpansion);
    restore(hostile, target);
    EXPECT_EQ(scripted.messages(), QStringList{kBeyondDeflatesLimit.arg(QStringLiteral("629,145,600"), QLocale(QLocale::English).toString(packed))});
    EXPECT_TRUE(progress.nothingShown()) << "nothing is written";
    EXPECT_EQ(ReadFileBytes(target), targetBefore);
    expectStillOnCurrent();
    EXPECT_TRUE(workFiles().isEmpty());

    // 20,000 rows of 1,000 random bytes in hex are 40,000,000 characters, over the 32 MiB asserted
    // below. Dropping the table leaves its pages in the file, so the size stays while the content
    // is gone.
    const QString emptied = makeDatabase(QStringLiteral("emptied/VsData.mdb"), 6, 1, 6, QStringLiteral("emptied"));
    RunSqlOnFile(emptied, {QStringLiteral("CREATE TABLE tblFiller (Notes TEXT)"),
                           QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000)"
                                          " INSERT INTO tblFiller SELECT hex(randomblob(1000)) FROM n"),
                           QStringLiteral("DROP TABLE tblFiller")});
    const QString backup = backupOf(emptied);
    const auto [emptiedSize, emptiedPacked] = archivedSize(backup);
    ASSERT_GT(emptiedSize, 32 * kMegabyte);
    // Makes sure the case is worth its name: more than 16 bytes expanded for each packed one, and
    // still restored.
    ASSERT_GT(emptiedSize / emptiedPacked, 16);
    scripted.clear();
    restore(backup, target);
    EXPECT_EQ(scripted.messages(), QStringList{"Backup restored"});
    EXPECT_EQ(openMarker(), QStringLiteral("emptied"));
}

// A database of containers alike but for number and date, backed up by the program, restores
// whole; so does one that has held more since removed, whose empty pages pack near deflate's limit.
TEST_F(BackupCommandsTest, TheProgramsOwnBackupOfAlikeContainersRestoresWhole)
{
    diskSpace = [](const QString&) { return DiskSpace{QStringLiteral("/"), qint64(1) << 40}; };
    const QString alike = makeDatabase(QStringLiteral("alike.mdb"), 6, 1, 6, QStringLiteral("alike"));
    // Counts from 1 to the number put in for %1; the space at the end lets an INSERT follow
    // directly.
    const QString sequence = QStringLiteral("WITH RECURSIVE seq(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM seq WHERE i < %1) ");
    // 3000 packages with 24 nuclides each give the 72,000 rows that the census expects. The rows
    // differ in little, so they pack well without being zeros.
    RunSqlOnFile(alike, {sequence.arg(3000) + QStringLiteral("INSERT INTO tblWastePackages (PackageNumber, ShipDate, ViewOnly, WeightLbs)"
                                                             " SELECT 'DAW-' || i, date('2025-01-01', '+' || (i % 365) || ' days'), 0, 1000 FROM seq"),
                         QStringLiteral("CREATE TABLE tblPackageNuclides (PackageKey INTEGER, NuclideName TEXT, ActivityCi DOUBLE)"),
                         sequence.arg(24) + QStringLiteral("INSERT INTO tblPackageNuclides SELECT PackageKey, 'N-' || i, (i * 37 % 97 + 1) / 10000.0"
                                                           " FROM tblWastePackages, seq ORDER BY PackageKey, i")});
    // Backup copies the database in use, so alike.mdb has to be made that one first.
    CloseDatabaseConnection();
    objOptions->setVsMDB(alike);
    ASSERT_TRUE(OpenDatabaseConnection());
    // Puts the counts, the sum of activities and each package's number and date into one text, so
    // that a single comparison before and after covers them.
    const auto census = [] {
        return QueryRows(QStringLiteral("SELECT printf('%d %d %.4f %s', (SELECT COUNT(*) FROM tblWastePackages), (SELECT COUNT(*) FROM"
                                        " tblPackageNuclides), (SELECT SUM(ActivityCi) FROM tblPackageNuclides),"
                                        " (SELECT group_concat(PackageNumber || ShipDate) FROM tblWastePackages))"))(0, 0)
            .stringValue();
    };
    const QString source = census();
    // Makes sure the rows are there, since two databases without them would compare equal too.
    ASSERT_TRUE(source.startsWith(QStringLiteral("3000 72000 "))) << source.toStdString();
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const struct {
        const char* why;
        int removedMegabytes;   // of other rows, held and removed before the backup
    } cases[] = {
        {"as entered", 0},
        {"after 600 MB of other rows were removed", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The first round starts with alike.mdb open and the second with the target of the first
        // restore. The connection is closed before the filler is written straight to the file.
        CloseDatabaseConnectionIfOpen();
        // 600 blobs of 1 MiB of zeros are added and their table dropped, so the file keeps more
        // than half a gigabyte of empty pages that pack to very little.
        if (c.removedMegabytes > 0)
            RunSqlOnFile(alike, {QStringLiteral("CREATE TABLE tblFiller (Notes BLOB)"),
                                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                                                  " INSERT INTO tblFiller SELECT zeroblob(1048576) FROM n")
                                       .arg(c.removedMegabytes),
                                   QStringLiteral("DROP TABLE tblFiller")});
        // The restore of the round before left the target in use, and this backup has to be of
        // alike.mdb again.
        objOptions->setVsMDB(alike);
        ASSERT_TRUE(OpenDatabaseConnection());
        const QString archive = folder.filePath(QStringLiteral("alike.zip"));
        QFile::remove(archive);
        scripted.clear();
        scripted.answer(archive.toUtf8().constData());
        commands().Backup();
        ASSERT_EQ(scripted.messages(), QStringList{"Database backed up successfully"});
        // The assertion below compares two truths: the file is both over 512 MiB and packed more
        // than 16 to 1 in the round with removed rows, and not both in the other.
        const auto [size, packed] = archivedSize(archive);
        // Its empty pages take it past half a gigabyte and 16 times its packed bytes.
        ASSERT_EQ(size > 512 * kMegabyte && size / packed > 16, c.removedMegabytes > 0) << size << " bytes packed in " << packed;
        scripted.clear();
        restore(archive, target);
        EXPECT_EQ(scripted.messages(), QStringList{kRestored});
        EXPECT_EQ(CoreFixtures::openDataPath(), target);
        EXPECT_EQ(census(), source);
    }
}

// Bzip2 of a kilobyte or two wrote 1 or 2 GiB of zeros, and a small database followed by a
// gigabyte of zeros was restored as a database of that size: each file is stopped as soon as
// its header shows it is not of the size the archive states (a database exactly, an old
// installation's table or memo file at most).
TEST_F(BackupCommandsTest, AFileWhoseHeaderIsNotOfItsSizeIsStoppedAtItsHeader)
{
    StartLogFile();
    const QByteArray database = ReadFileBytes(makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good")));
    QByteArray otherChangeCounter = database;
    // The change counter of an SQLite header ends at offset 27. The page count is valid while that
    // counter equals a second number kept further on in the header, so adding 1 leaves the page
    // count as it was but makes it one that cannot be relied on.
    otherChangeCounter[27] = char(otherChangeCounter[27] + 1);
    // A table of one record of 30 bytes after a header of 33, and a memo file of two blocks of 64.
    QByteArray table(63, '\0');
    table[0] = 0x30;
    // The record count starts at offset 4, the header's length at 8 and a record's length at 10,
    // so the table spans 33 + 1 x 30 = 63 bytes. The log states 64, one byte more, and for a table
    // of zeros 0 + 0 x 0 + 1 = 1.
    table[4] = 1;
    table[8] = 33;
    table[10] = 30;
    QByteArray memos(128, '\0');
    // The next free block, 2, and the block size, 64, stand high byte first within the first eight
    // bytes of a memo file: 2 x 64 = 128, its whole length.
    memos[3] = 2;
    memos[7] = 64;
    const QByteArray zeros(8 * kMegabyte, '\0');
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);
    // Builds the end of the log line; the numbers stay plain digits there, unlike those in the
    // messages.
    const auto states = [](const char* file, qint64 stated, const QString& header) {
        return QStringLiteral("archive states %1 bytes of %2, whose header %3.").arg(stated).arg(QLatin1String(file), header);
    };
    // Two cases hold no database header that can be relied on, the others a header that gives less
    // than the stated size, and the logged text tells these two grounds apart.
    const struct {
        const char* why;
        QByteArray file;
        QByteArray data;
        QString logged;
    } cases[] = {
        {"8 MB of zeros", "VsData.mdb", zeros, states("VsData.mdb", zeros.size(), QStringLiteral("is no database header"))},
        {"a small database followed by 8 MB of zeros", "VsData.mdb", database + zeros,
         states("VsData.mdb", database.size() + zeros.size(), QStringLiteral("states %1").arg(database.size()))},
        {"a page count that its change counter no longer vouches for", "VsData.mdb", otherChangeCounter,
         states("VsData.mdb", database.size(), QStringLiteral("is no database header"))},
        {"a table of zeros", "CONTAINR.DBF", zeros, states("CONTAINR.DBF", zeros.size(), QStringLiteral("states 1"))},
        {"a table followed by 8 MB of zeros", "CONTAINR.DBF", table + zeros,
         states("CONTAINR.DBF", table.size() + zeros.size(), QStringLiteral("states 64"))},
        {"a memo file followed by 8 MB of zeros", "CONTAINR.FPT", memos + zeros,
         states("CONTAINR.FPT", memos.size() + zeros.size(), QStringLiteral("states 128"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scripted.clear();
        progress = {};
        CraftedZip::Entry entry{c.file, c.data};
        // What deflate really packed stays within its own limit, so these files pass that check
        // and the header is what stops them.
        entry.deflated = true;
        QList<CraftedZip::Entry> entries{entry};
        // A lone table is of no known kind, so a good CONTAINR.DBF goes in front. Where the file
        // under test has that name too, the later of two entries with one spelling is read, which
        // is the one under test.
        if (c.file != "VsData.mdb")
            entries.prepend({"CONTAINR.DBF", table});   // what makes it an old installation's archive
        restore(folder.writeFile(QStringLiteral("padded.zip"), CraftedZip::archive(entries)), target);
        EXPECT_EQ(scripted.messages(), QStringList{kFailed});
        // One setting is allowed, as the bar may be set at its start before the header is checked;
        // a second would mean that a piece was written.
        EXPECT_TRUE(progress.settings.isEmpty() || progress.settings.first().size() <= 1) << "stopped before its first piece is written";
        EXPECT_EQ(LogFileLines().filter(c.logged).size(), 1) << LogFileLines().join(u'\n').toStdString();
        EXPECT_EQ(ReadFileBytes(target), targetBefore);
        expectStillOnCurrent();
        EXPECT_TRUE(workFiles().isEmpty());
    }
}

// Below the ceiling, a restore wrote until the disk was full.
TEST_F(BackupCommandsTest, ARestoreLeavesAMarginFreeOnEachDiskItWrites)
{
    StartLogFile();
    const QString source = makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good"));
    const qint64 size = QFileInfo(source).size();
    const QString backup = backupOf(source);
    // States 1.5 GiB, more than the least margin of 1 GiB, while the entry holds the small
    // database.
    const QString large = folder.writeFile(QStringLiteral("large.zip"),
                                           CraftedZip::archive({{"VsData.mdb", ReadFileBytes(source), {}, quint64(3 * kGigabyte / 2), {}, 0, true}}));
    const QString work = AppPaths::subFolder(QStringLiteral("files/temp"));
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    QDir().mkpath(elsewhere);
    // Space to be written is rounded up to whole megabytes, so a single byte counts as 1 MB, while
    // free space is passed in rounded down by the shift of 20 bits. The message thus does not
    // promise more room than there is.
    const auto message = [](qint64 writes, const QString& on, qint64 freeMB, qint64 marginMB) {
        return QStringLiteral("There is not enough free disk space to restore this backup: it would write %1 MB on the disk of %2, which has "
                              "%3 MB free, and a restore leaves at least %4 MB free.")
            .arg(QLocale(QLocale::English).toString((writes + kMegabyte - 1) / kMegabyte), QDir::toNativeSeparators(on),
                 QLocale(QLocale::English).toString(freeMB), QLocale(QLocale::English).toString(marginMB));
    };
    // A restore writes a copy in the work folder and another at the target. On one disk both
    // count, so 2 x size + 1 GiB is just enough and one byte less is refused; on two disks each is
    // held to its own copy. The margin grows with the database: 1.5 GiB needs 3 GiB free, and 3
    // GiB less a byte shows as 3071 MB. Free space of -1 means unknown and refuses nothing.
    const struct {
        const char* why;
        QString archive;
        QString targetFolder;
        qint64 workFree;     // the work folder's disk, which the target shares unless it lies elsewhere
        qint64 targetFree;   // the other disk's
        QString message;
    } cases[] = {
        {"one disk, a byte short of both copies and 1 GiB", backup, folder.path(), 2 * size + kGigabyte - 1, 0,
         message(2 * size, work, (2 * size + kGigabyte - 1) >> 20, 1024)},
        {"one disk, both copies and 1 GiB", backup, folder.path(), 2 * size + kGigabyte, 0, kRestored},
        {"the target's disk a byte short of its copy and 1 GiB", backup, elsewhere, kGigabyte * 10, size + kGigabyte - 1,
         message(size, elsewhere, (size + kGigabyte - 1) >> 20, 1024)},
        {"disks that do not say", backup, elsewhere, -1, -1, kRestored},
        {"a database of 1.5 GiB keeps its own size free", large, elsewhere, 3 * kGigabyte - 1, kGigabyte * 10,
         message(3 * kGigabyte / 2, work, (3 * kGigabyte - 1) >> 20, 1536)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const bool oneDisk = c.targetFolder == folder.path();
        // Both folders get one disk name in the cases with one disk and two names otherwise, so
        // the name tells whether the two copies share the space.
        diskSpace = [&](const QString& onFolder) {
            if (onFolder == work || oneDisk)
                return DiskSpace{QStringLiteral("/work disk"), c.workFree};
            return DiskSpace{QStringLiteral("/target disk"), c.targetFree};
        };
        const QString target = QDir(c.targetFolder).filePath(QStringLiteral("target.mdb"));
        // A target left by a case that restored would fail the later check that a refusal creates
        // none.
        QFile::remove(target);
        scripted.clear();
        restore(c.archive, target);
        EXPECT_EQ(scripted.messages(), QStringList{c.message});
        if (c.message == kRestored) {
            EXPECT_EQ(CoreFixtures::openDataPath(), target);
            // Back to the database that the refusals expect to find in use.
            objOptions->setVsMDB(current);
            objOptions->Save();
            ASSERT_TRUE(OpenDatabaseConnection());
            continue;
        }
        EXPECT_FALSE(QFileInfo::exists(target));
        expectStillOnCurrent();
        EXPECT_TRUE(workFiles().isEmpty());
    }
    // These are the two refusals with the least margin; the third keeps 1.5 GiB free and so logs
    // another number.
    EXPECT_EQ(LogFileLines().filter(QStringLiteral("a restore leaves 1073741824 bytes free")).size(), 2);
}

// Extracting and copying gave no sign of progress and could not be stopped.
TEST_F(BackupCommandsTest, CancelWhileExtractingOrCopyingLeavesNothingAndKeepsTheDatabaseInUse)
{
    StartLogFile();
    const QString source = makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good"));
    // Three million random bytes do not pack and take more than one piece to write, so a Cancel at
    // the first piece leaves work undone.
    RunSqlOnFile(source, {QStringLiteral("CREATE TABLE Filler (Bytes BLOB)"), QStringLiteral("INSERT INTO Filler VALUES (randomblob(3000000))")});
    const QString backup = backupOf(source);
    int conversions = 0;
    // A cancelled extraction must not go on to the conversion; the count is checked after the
    // loop.
    schemaHooks().convertFoxproDatabase = [&](ProgressSink&) { ++conversions; };
    const QString old = archiveOf(QStringLiteral("fox.zip"), {{QStringLiteral("CONTAINR.DBF"), ReadFileBytes(source)}, {QStringLiteral("NUCLIDE.DBF"), "nuclides"}});
    const QString other = makeDatabase(QStringLiteral("other.mdb"), 6, 1, 6, QStringLiteral("other"));
    // The targets differ because a copy stopped part-way could damage a database that is there, in
    // use or not, and could leave a stray file where there was none.
    const struct {
        const char* why;
        QString archive;
        QString cancelIn;
        QString target;
    } cases[] = {
        {"extracting, over the database in use", backup, QStringLiteral("Extracting"), current},
        {"copying, over the database in use", backup, QStringLiteral("Copying"), current},
        {"copying, over another database", backup, QStringLiteral("Copying"), other},
        {"copying, to a new file", backup, QStringLiteral("Copying"), folder.filePath(QStringLiteral("new.mdb"))},
        {"extracting an old installation's archive", old, QStringLiteral("Extracting"), other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray currentBefore = ReadFileBytes(current);
        const QByteArray otherBefore = ReadFileBytes(other);
        // The log keeps growing over the cases, so each one compares with the count taken before
        // it.
        const qsizetype stopsLogged = LogFileLines().filter(QStringLiteral(" was stopped.")).size();
        scripted.clear();
        // Resetting the script also empties cancelIn, so it has to come before the next line sets
        // it.
        progress = {};
        progress.cancelIn = c.cancelIn;
        restore(c.archive, c.target);

        EXPECT_EQ(scripted.messages(), QStringList{kCancelled});
        EXPECT_EQ(LogFileLines().filter(QStringLiteral(" was stopped.")).size(), stopsLogged + 1) << "the Cancel is logged";
        // The last window opened is the cancelled one, so no later phase was begun.
        EXPECT_TRUE(progress.windows.last().startsWith(c.cancelIn)) << progress.windows.join(u'|').toStdString();
        EXPECT_EQ(progress.settings.last().size(), 1) << "stopped at its first piece";
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), filesBefore) << "no partial copy";
        EXPECT_TRUE(workFiles().isEmpty());
        expectStillOnCurrent();
        EXPECT_EQ(openMarker(), QStringLiteral("current"));
        // Closed so that the files are read at rest, and opened again below for the next case.
        CloseDatabaseConnection();
        EXPECT_EQ(ReadFileBytes(current), currentBefore);
        EXPECT_EQ(ReadFileBytes(other), otherBefore);
        ASSERT_TRUE(OpenDatabaseConnection());
    }
    EXPECT_EQ(conversions, 0);

    // The same archive without a Cancel: it shows that the cancelled runs left nothing that
    // hinders a restore, and gives the full course of both windows.
    scripted.clear();
    progress = {};
    restore(backup, other);
    EXPECT_EQ(scripted.messages(), QStringList{kRestored});
    EXPECT_EQ(progress.windows, (QStringList{"Extracting the backup...", "Copying the database into place..."}));
    EXPECT_EQ(progress.settings.size(), 2);
    for (const QList<int>& window : std::as_const(progress.settings))
        EXPECT_EQ(window.last(), 100) << "each phase ends full";
    // Under each message, the megabytes written of the whole, from none to all.
    const QString whole = QString::number(double(QFileInfo(source).size()) / double(kMegabyte), 'f', 1);
    ASSERT_EQ(progress.texts.size(), 2);
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        const QStringList& texts = progress.texts.at(window);
        ASSERT_GE(texts.size(), 3) << "shown at the start and as the megabytes grow";
        // For a whole of 3.0 MB the window would begin with '0.0 of 3.0 MB' and end with '3.0 of
        // 3.0 MB'. The extraction and the copy write the same number of bytes, so one figure
        // serves both windows.
        EXPECT_EQ(texts.first(), progress.windows.at(window) + QStringLiteral("\n0.0 of %1 MB").arg(whole));
        EXPECT_EQ(texts.last(), progress.windows.at(window) + QStringLiteral("\n%1 of %1 MB").arg(whole));
    }
    EXPECT_EQ(openMarker(), QStringLiteral("good"));
}

// A file among tens of thousands of folder records passed as a backup, its folders never counted,
// and each record was read twice. Every entry of the archive counts, as its end record states
// them, before any is read, against what a restore reads: a backup's one database, or for each
// file the conversion reads, four entries of an old installation's archive.
TEST_F(BackupCommandsTest, AnArchiveOfMoreEntriesThanAnyRestoreReadsIsRefusedBeforeItsEntriesAreRead)
{
    StartLogFile();
    schemaHooks().convertFoxproDatabase = [](ProgressSink&) {
        CoreFixtures::makeDataDatabase(objOptions->VsMDB(), 6, 1, 6);
        RunSqlOnFile(objOptions->VsMDB(), {QStringLiteral("INSERT INTO tblManifests (ManifestNumber) VALUES ('converted')")});
    };
    const CraftedZip::Entry database{"VsData.mdb", ReadFileBytes(makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good")))};
    const CraftedZip::Entry containers{"CONTAINR.DBF", "containers"};
    // Gives one file and the stated number of folder entries, so 16 folders make an archive of 17
    // entries.
    const auto among = [](const CraftedZip::Entry& file, int folders) { return CraftedZip::archive(CraftedZip::fileAmongFolders(file, folders)); };
    // 17 entries whose records, read, would make the archive unreadable, and so of no known kind.
    QByteArray unread = among(database, 16);
    // Spoils the signature of the first directory record. Reading the directory would end in the
    // message for an unknown kind, so the answer about too many files shows that the end record's
    // count was judged first.
    unread.replace(unread.indexOf(QByteArray("PK\x01\x02", 4)), 4, QByteArray("PK\0\0", 4));
    // 14 folders, CONTAINR.DBF and NUCLIDE.DBF are 16 entries, just what four files to convert
    // allow at four each.
    QList<CraftedZip::Entry> oldInstallation = CraftedZip::fileAmongFolders(containers, 14);
    oldInstallation.append(CraftedZip::Entry{"NUCLIDE.DBF", "nuclides"});
    const QStringList fourFiles = foxproFilesRead;
    // Four files to convert allow 4 x 4 = 16 entries, so 17 are refused. Without field maps there
    // is no list to count by, and the limit is 4000, four times the 1000 files a backup may hold,
    // so 4001 are refused. A plain backup is held to the same figures, since its kind is not known
    // until the entries are read.
    const struct {
        const char* why;
        QStringList filesConverted;
        QByteArray archive;
        QString message;
        QString logged;   // empty: restored
    } cases[] = {
        {"a backup in a folder", fourFiles, among(database, 1), kRestored, {}},
        {"a backup among more folders than four for each file converted", fourFiles, among(database, 16), kTooManyFiles,
         QStringLiteral("holds 17 entries, folders included, more than the 16")},
        {"such records, never read", fourFiles, unread, kTooManyFiles, QStringLiteral("holds 17 entries, folders included, more than the 16")},
        {"an old installation's archive of four entries for each file converted", fourFiles, CraftedZip::archive(oldInstallation), kRestored, {}},
        {"a backup alone, without field maps", {}, CraftedZip::archive({database}), kRestored, {}},
        {"a backup in a folder, without field maps", {}, among(database, 1), kRestored, {}},
        {"a backup among more folders than the largest table list would be read in, without field maps", {}, among(database, 4000),
         kTooManyFiles, QStringLiteral("holds 4001 entries, folders included, more than the 4000")},
    };
    const QString target = makeDatabase(QStringLiteral("target.mdb"), 6, 1, 6, QStringLiteral("target"));
    const QByteArray targetBefore = ReadFileBytes(target);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        foxproFilesRead = c.filesConverted;
        scripted.clear();
        // Two cases log the same words, so each looks just at the lines added since this count.
        const qsizetype logged = LogFileLines().size();
        restore(folder.writeFile(QStringLiteral("entries.zip"), c.archive), target);
        EXPECT_EQ(scripted.messages(), QStringList{c.message});
        EXPECT_TRUE(workFiles().isEmpty());
        // After a restore the program and the target are put back, as the next refusal is checked
        // against both.
        if (c.logged.isEmpty()) {
            objOptions->setVsMDB(current);
            objOptions->Save();
            ASSERT_TRUE(OpenDatabaseConnection());
            folder.writeFile(QStringLiteral("target.mdb"), targetBefore);
            continue;
        }
        EXPECT_EQ(ReadFileBytes(target), targetBefore);
        expectStillOnCurrent();
        EXPECT_EQ(LogFileLines().mid(logged).filter(c.logged).size(), 1) << LogFileLines().join(u'\n').toStdString();
    }
}

// A backup cut off by the system part-way (a full disk, a file-size limit) keeps the older
// archive byte for byte, names the cause and goes on with the database it had.
TEST_F(BackupCommandsTest, ACutOffBackupKeepsTheOlderArchiveAndNamesTheCause)
{
    // 200,000 random bytes do not pack, so the archive is sure to be longer than the 100,000 bytes
    // at which the write is cut.
    RunSqlOnFile(current, {QStringLiteral("CREATE TABLE filler (bytes BLOB)"),
                           QStringLiteral("INSERT INTO filler VALUES (randomblob(200000))")});
    QDir().mkpath(folder.filePath(QStringLiteral("backups")));
    // Plain text will do for the older archive, as it is compared byte for byte and not opened.
    const QString archive = folder.writeFile(QStringLiteral("backups/VsData.zip"), "the older backup");
    ExpectCutWriteKeepsTarget(archive, 100'000, [&] {
        scripted.answer(archive.toUtf8().constData());
        commands().Backup();
    });
    // The helper looks after the archive; that the program is still connected to its database has
    // to be checked here.
    expectStillOnCurrent();
}

// A backup killed part-way leaves its archive's work file beside the older archive; the next
// start removes it, and keeps the older archive and the work file of a save still running.
TEST_F(BackupCommandsTest, TheNextStartRemovesTheWorkFileOfAKilledBackup)
{
    // Large enough that the backup is still writing when it is killed at 100,000 bytes.
    RunSqlOnFile(current, {QStringLiteral("CREATE TABLE filler (bytes BLOB)"),
                           QStringLiteral("INSERT INTO filler VALUES (randomblob(200000))")});
    QDir().mkpath(folder.filePath(QStringLiteral("backups")));
    const QString archive = folder.writeFile(QStringLiteral("backups/VsData.zip"), "the older backup");
    // RemoveDeadWorkFiles is handed over as the cleaning that the next start does, to be run after
    // the kill.
    ExpectKilledWriteLeftoversRemoved(
        archive, 100'000,
        [&] {
            scripted.answer(archive.toUtf8().constData());
            commands().Backup();
        },
        RemoveDeadWorkFiles);
}

// With the program's work area a link to a folder that others write, a restore extracts nothing
// there: it stops naming why, and the database in use and the folder the link leads to stay.
TEST_F(BackupCommandsTest, ARestoreWhoseWorkAreaIsALinkExtractsNothingThereAndSaysWhy)
{
    const QString archive = backupOf(current);
    const QString target = folder.filePath(QStringLiteral("restored.mdb"));
    // Stands for the folder that others write. It starts empty, so anything found in it afterwards
    // came from the restore.
    const QTemporaryDir shared;
    const QString area = folder.filePath(QStringLiteral("files/temp"));
    // The area may already exist, and a link cannot be made under a name that is taken.
    QDir(area).removeRecursively();
    ASSERT_TRUE(QFile::link(shared.path(), area));

    restore(archive, target);
    ASSERT_EQ(scripted.messages().size(), 1);
    EXPECT_TRUE(scripted.messages().first().contains(
        QStringLiteral("Cannot make a work folder in %1: %1 is a symbolic link, not a folder of your own.").arg(QDir::toNativeSeparators(area))))
        << scripted.messages().first().toStdString();
    // Hidden and system entries count, so a work file with a dot in front would show as well.
    EXPECT_TRUE(QDir(shared.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_FALSE(QFileInfo::exists(target));
    expectStillOnCurrent();
}

// In a work area that the user's group may write, another user moves a running restore's work
// folder away as it starts extracting and puts a link to a folder of the user's under its name:
// the restore goes on in the folder it made, and the user's files stay byte for byte.
TEST_F(BackupCommandsTest, ARestoreWhoseWorkFolderIsMovedAwayAndLinkedNeverWritesThroughTheLink)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    const QString archive = backupOf(makeDatabase(QStringLiteral("good/VsData.mdb"), 6, 1, 6, QStringLiteral("good")));
    const QString target = folder.filePath(QStringLiteral("restored.mdb"));
    const QString area = WorkFolder::parentOf(WorkFolder::Kind::Restore);
    // Lets the group write in the area, so that another user of the group can rename what lies in
    // it, as the callback below does.
    ASSERT_EQ(::chmod(QFile::encodeName(area).constData(), 02775), 0);
    // Where the extraction would land through the link: the user's own files, under the names the
    // restore writes.
    const QString important = folder.filePath(QStringLiteral("important"));
    // The restore extracts to archive/VsData.mdb inside its work folder, so the same path is made
    // here: had it gone by name through the link, this is the file it would have overwritten.
    ASSERT_TRUE(QDir().mkpath(important + QStringLiteral("/archive")));
    folder.writeFile(QStringLiteral("important/archive/VsData.mdb"), "the user's important database\r\n");
    folder.writeFile(QStringLiteral("important/notes.txt"), "the user's notes\r\n");
    // Taken before the run, names and bytes alike, so a file added, lost or changed shows at the
    // end.
    const QMap<QString, QByteArray> importantBefore = EverythingUnder(important);
    QString movedTo;
    // Runs as the extraction window is asked for, when the work folder exists and nothing is
    // extracted yet. The check of movedTo makes it act once, should more than one such window
    // open.
    onProgressWindow = [&](const QString& message) {
        if (!message.startsWith(QStringLiteral("Extracting")) || !movedTo.isEmpty())
            return;
        // Exactly one folder has to match, or the wrong one might be moved.
        const QStringList live = QDir(area).entryList({QStringLiteral("restore-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(live.size(), 1);
        movedTo = QDir(area).filePath(QStringLiteral("moved-away"));
        // A rename within one file system keeps the folder itself, so whatever holds it open goes
        // on reaching it under the new name, while the old name is free for the link.
        ASSERT_TRUE(QFile::rename(QDir(area).filePath(live.first()), movedTo));
        PlantedLinks::PlantOthersLink(QDir(area).filePath(live.first()), important);
    };

    restore(archive, target);
    EXPECT_EQ(scripted.messages(), QStringList{"Backup restored"});
    // Had the callback seen no extraction window, the checks below would say nothing about a moved
    // folder, so the move itself is checked.
    ASSERT_FALSE(movedTo.isEmpty()) << "the work folder was moved away mid-run";
    EXPECT_EQ(openMarker(), QStringLiteral("good"));
    EXPECT_TRUE(EverythingUnder(important) == importantBefore) << "the user's files, byte for byte";
    // Empty, yet still there: the restore removed its files through the folder it held, while the
    // folder's old name no longer led to it.
    EXPECT_TRUE(QDir(movedTo).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        << "the work done where the folder was moved, and emptied";
}

// A restore killed while it extracts leaves its work folder; the next restore, and the next
// start, remove it, and never the work folder of a restore still running nor another file.
TEST_F(BackupCommandsTest, TheWorkFolderOfAKilledRestoreIsRemovedByTheNextRestoreAndStart)
{
    // Large enough to be written in several pieces, so the bar shows a value above 0 while the
    // extraction is still going on.
    RunSqlOnFile(current, {QStringLiteral("CREATE TABLE filler (bytes BLOB)"),
                           QStringLiteral("INSERT INTO filler VALUES (randomblob(3000000))")});
    const QString archive = backupOf(current);
    const QString target = folder.filePath(QStringLiteral("restored.mdb"));
    QDir().mkpath(folder.filePath(QStringLiteral("files/temp")));
    // Begins like a work folder's name, so cleaning by the prefix alone would take it too.
    const QString usersFile = folder.writeFile(QStringLiteral("files/temp/restore-notes.txt"), "not a work folder");
    // Runs the restore in a child process and halts it at the first bar setting above 0, when part
    // of the file is written. A killed process runs no destructors, so its work folder stays. The
    // hook set in the child does not reach this process, whose own restore below runs to its end.
    const auto killedRestore = [&] {
        return ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
            progress.onSetting = [&](int value) {
                if (value > 0)
                    halt();
            };
            restore(archive, target);
        });
    };
    // The user's file matches the prefix, so it is taken off the list; what is left belongs to
    // restores, dead or running.
    const auto restoresWorkFiles = [&] {
        QStringList paths = WorkFilesUnder(WorkFolder::parentOf(WorkFolder::Kind::Restore), QStringLiteral("restore-"));
        paths.removeAll(usersFile);
        return paths;
    };

    ASSERT_TRUE(killedRestore());
    ASSERT_FALSE(restoresWorkFiles().isEmpty()) << "the killed restore left its work folder";
    {
        // A restore running meanwhile in this process keeps its own.
        const WorkFolder running(WorkFolder::Kind::Restore);
        // The file gives the running restore's folder some content, so cleaning that emptied the
        // folder without removing it would be noticed as well.
        QFile part(running.filePath(QStringLiteral("part")));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.close();
        // This restore finds two folders of others: the killed one's, which it has to remove, and
        // the running one's, which it has to leave.
        restore(archive, target);
        EXPECT_EQ(scripted.messages().last(), kRestored);
        EXPECT_TRUE(part.exists()) << "the running restore's work file stays";
        // Anything still there has to lie in the running restore's folder, so the killed one's is
        // gone.
        for (const QString& path : restoresWorkFiles())
            EXPECT_TRUE(path.contains(QFileInfo(running.path()).fileName())) << path.toStdString();
    }
    // The running restore's folder went with its object at the end of the block.
    EXPECT_TRUE(restoresWorkFiles().isEmpty());

    // A second restore is killed because the folder of the first is already gone, and the cleaning
    // at the start has to have something to remove.
    ASSERT_TRUE(killedRestore());
    ASSERT_FALSE(restoresWorkFiles().isEmpty());
    RemoveDeadWorkFiles();   // as the next start does, before anything else
    EXPECT_TRUE(restoresWorkFiles().isEmpty());
    EXPECT_EQ(ReadFileBytes(usersFile), "not a work folder");
}
