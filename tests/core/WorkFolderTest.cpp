#include "core/WorkFolder.h"
#include "platform/error/VsError.h"
#include "platform/file/HeldFile.h"
#include "platform/file/OwnFiles.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkFileRecord.h"
#include "platform/report/Document.h"
#include "platform/report/ReportDocumentFile.h"

#include "support/ChildProcess.h"
#include "support/TestFolder.h"
#include "support/WorkFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <tuple>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The user that tests give "another user's" entries to: nobody.
constexpr uid_t kAnotherUser = 65534;

// Where work folders of a kind lie, and the prefix of their names.
struct Place {
    const char* name;
    WorkFolder::Kind kind;
    QString prefix;
};

const Place kPlaces[] = {
    {"an import's, in the system's temporary folder", WorkFolder::Kind::ExchangeImport, QStringLiteral("vessimar-import-")},
    {"an export's, in the system's temporary folder", WorkFolder::Kind::ExchangeExport, QStringLiteral("vessimar-export-")},
    {"a restore's, in the program folder's files/temp", WorkFolder::Kind::Restore, QStringLiteral("restore-")},
};

bool isSuperuser()
{
    return ::geteuid() == 0;
}

void giveToAnotherUser(const QString& path)
{
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kAnotherUser, kAnotherUser), 0) << path.toStdString();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void plantLink(const QString& path, const QString& target)
{
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString();
}

bool standsThere(const QString& path)
{
    return QFileInfo(path).isSymLink() || QFileInfo::exists(path);
}

// The identity of an entry as a record notes it, a link not followed, whoever owns it.
QByteArray identityText(const QString& path)
{
    const std::optional<DescribedEntry> entry = DescribeEntry(AT_FDCWD, QFile::encodeName(path));
    return entry ? entry->identity.text() : QByteArray();
}

// The work folders of a kind in `parent`.
QStringList workFoldersIn(const QString& parent, const QString& prefix)
{
    QStringList folders;
    for (const QString& name : QDir(parent).entryList({prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        folders << QDir(parent).filePath(name);
    return folders;
}

// The work folder of a kind that a run killed in a child leaves in `parent`, once `fill` has put
// its work in it; `setUp` readies the child first (another user, another temporary folder). Empty
// when no one folder was left.
QString killedRunsWork(const QString& parent, WorkFolder::Kind kind, const QString& prefix,
                       const std::function<void(const QString& folder)>& fill, const std::function<void()>& setUp = [] {})
{
    const QStringList before = workFoldersIn(parent, prefix);
    const bool killed = ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
        setUp();
        const WorkFolder folder(kind);
        fill(folder.path());
        halt();
    });
    QStringList made = workFoldersIn(parent, prefix);
    for (const QString& folder : before)
        made.removeAll(folder);
    return killed && made.size() == 1 ? made.first() : QString();
}

// Makes every lock answer as a file system would that keeps none, while it lives.
class LocksRefused
{
public:
    explicit LocksRefused(int cause) { SetFileLockForTesting([cause](int) { return cause; }); }
    ~LocksRefused() { SetFileLockForTesting({}); }
    LocksRefused(const LocksRefused&) = delete;
    LocksRefused& operator=(const LocksRefused&) = delete;
};

// A program folder of the test's own, its system's temporary folder, and a folder of the
// user's files that planted links lead to.
class DeadWorkSweep : public ::testing::Test
{
protected:
    DeadWorkSweep()
    {
        writeBytes(usersFile(QStringLiteral("notes.txt")), "the user's notes\r\n");
        writeBytes(usersFile(QStringLiteral("inner/deep.txt")), "deeper down");
        writeBytes(usersFile(QStringLiteral(".hidden")), "hidden");
        usersFilesBefore = EverythingUnder(usersFolder.path());
    }

    QString usersFile(const QString& name) const { return usersFolder.filePath(name); }
    QString parentOf(const Place& place) const { return WorkFolder::parentOf(place.kind); }
    QString pathOf(const Place& place, const char* random, const QString& suffix = QString()) const
    {
        return QDir(parentOf(place)).filePath(place.prefix + QLatin1String(random) + suffix);
    }

    QString killedRunsWork(const Place& place, const std::function<void(const QString& folder)>& fill) const
    {
        return ::killedRunsWork(parentOf(place), place.kind, place.prefix, fill);
    }

    // A run's work of the user's own: files, a folder, and links out to the user's files at each
    // depth.
    void plantDeadFolder(const QString& path) const
    {
        writeBytes(path + QStringLiteral("/part"), "extracted");
        writeBytes(path + QStringLiteral("/inner/part"), "extracted deeper");
        plantLink(path + QStringLiteral("/out"), usersFolder.path());
        plantLink(path + QStringLiteral("/notes"), usersFile(QStringLiteral("notes.txt")));
        plantLink(path + QStringLiteral("/inner/up"), usersFile(QStringLiteral("inner")));
    }

    void expectUsersFilesKept() const
    {
        EXPECT_TRUE(EverythingUnder(usersFolder.path()) == usersFilesBefore) << "every file of the user's, byte for byte";
    }

    TestFolder program{false};
    QTemporaryDir systemTemporary;
    ScopedTemporaryFolder temporary{systemTemporary.path()};
    QTemporaryDir usersFolder;
    QMap<QString, QByteArray> usersFilesBefore;
};

} // namespace

// A killed run's work folder goes at the next start with all it holds of the user's own: links at
// any depth go as themselves, never followed, and another user's folder inside stays with what it
// holds; the work folder of a run still going, in this process, stays.
TEST_F(DeadWorkSweep, AKilledRunsWorkGoesWithAllItHoldsNoLinkFollowed)
{
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const QString dead = killedRunsWork(place, [this](const QString& folder) { plantDeadFolder(folder); });
        ASSERT_FALSE(dead.isEmpty()) << "the killed run left its work folder";
        ASSERT_EQ(ReadFileBytes(dead + QStringLiteral("/part")), "extracted");
        const bool withAnotherUsers = isSuperuser();
        if (withAnotherUsers) {
            writeBytes(dead + QStringLiteral("/theirs/theirs.txt"), "another user's file in the user's folder");
            giveToAnotherUser(dead + QStringLiteral("/theirs/theirs.txt"));
            giveToAnotherUser(dead + QStringLiteral("/theirs"));
        }
        const WorkFolder running(place.kind);
        writeBytes(running.filePath(QStringLiteral("part")), "still being worked on");

        RemoveDeadWorkFiles();   // as the start does, first of all

        expectUsersFilesKept();
        EXPECT_EQ(ReadFileBytes(running.filePath(QStringLiteral("part"))), "still being worked on");
        if (withAnotherUsers) {
            EXPECT_EQ(QDir(dead).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                      QStringList{QStringLiteral("theirs")});
            EXPECT_EQ(ReadFileBytes(dead + QStringLiteral("/theirs/theirs.txt")), "another user's file in the user's folder");
        } else {
            EXPECT_FALSE(standsThere(dead));
        }
    }
}

// An entry that only bears a work folder's name, and no record of a run of the program names,
// stays with all it holds, whatever lies beside it: a folder of the user's with no lock, an empty
// or an unfinished lock, an older version's locks (Qt's lock files of a process ended) and a link;
// so does what another user's record names.
TEST_F(DeadWorkSweep, WhatOnlyBearsAWorkNameStaysWithAllItHolds)
{
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        plantDeadFolder(pathOf(place, "AAAAAAAAAA"));
        for (const auto& [random, suffix] : {std::pair{"BBBBBBBBBB", ".lock"}, {"CCCCCCCCCC", ".lock.new"}, {"DDDDDDDDDD", ".lock.rmlock"}}) {
            plantDeadFolder(pathOf(place, random));
            writeBytes(pathOf(place, random, QLatin1String(suffix)), QByteArray());
        }
        const QString olderVersions = pathOf(place, "EEEEEEEEEE");
        plantDeadFolder(olderVersions);
        ASSERT_TRUE(ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
            QLockFile lock(olderVersions + QStringLiteral(".lock"));
            QLockFile sweeping(olderVersions + QStringLiteral(".lock.rmlock"));
            if (lock.tryLock(0) && sweeping.tryLock(0))
                halt();
        }));
        plantLink(pathOf(place, "FFFFFFFFFF"), usersFolder.path());
        if (isSuperuser()) {
            // Another user's record among the user's, naming a folder of the user's as what it
            // made.
            const QString named = pathOf(place, "GGGGGGGGGG");
            plantDeadFolder(named);
            const QString record = QDir(WorkArea::recordFolder()).filePath(QStringLiteral("work-folder-GGGGGGGGGG"));
            writeBytes(record, named.toUtf8() + '\n' + identityText(named) + '\n');
            ASSERT_EQ(::chmod(QFile::encodeName(record).constData(), 0600), 0);
            giveToAnotherUser(record);
        }
        const QMap<QString, QByteArray> before = EverythingUnder(parentOf(place));

        RemoveDeadWorkFiles();

        expectUsersFilesKept();
        EXPECT_TRUE(EverythingUnder(parentOf(place)) == before) << "every entry, byte for byte";
    }
}

// A run killed as it makes its work folder (its record made and locked, the folder not yet made)
// or a work file's record, or killed in its own sweep with a dead folder half removed, leaves
// nothing the next sweep keeps, and no link the folder holds is followed.
TEST_F(DeadWorkSweep, RunsKilledPartWayLeaveNothingTheNextSweepKeeps)
{
    const QString area = WorkArea::folder();
    const auto everythingOfTheWork = [&] {
        return std::tuple{EverythingUnder(systemTemporary.path()), EverythingUnder(area), EverythingUnder(usersFolder.path())};
    };
    const auto before = everythingOfTheWork();
    const std::pair<const char*, std::function<void()>> makings[] = {
        {"an import's work folder", [] { WorkFolder folder(WorkFolder::Kind::ExchangeImport); }},
        {"a restore's work folder", [] { WorkFolder folder(WorkFolder::Kind::Restore); }},
        {"a save's record", [this] { WorkFileRecord record(usersFolder.path()); }},
    };
    for (const auto& [name, makingBound] : makings) {
        SCOPED_TRACE(name);
        const std::function<void()>& making = makingBound; // a lambda may not capture a structured binding
        ASSERT_TRUE(ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
            SetFileLockForTesting([&](int) {
                halt();
                return 0;
            });
            making();
        }));
        ASSERT_TRUE(everythingOfTheWork() != before) << "the killed run left its record unfinished";
        RemoveDeadWorkFiles();
        EXPECT_TRUE(everythingOfTheWork() == before);
    }

    SCOPED_TRACE("a sweep");
    constexpr int kFolders = 100;
    const QString dead = killedRunsWork(kPlaces[2], [&](const QString& folder) {
        for (int i = 0; i < kFolders; ++i) {
            for (int j = 0; j < 100; ++j)
                writeBytes(QStringLiteral("%1/%2/%3").arg(folder).arg(i).arg(j), "extracted");
            plantLink(QStringLiteral("%1/%2/out").arg(folder).arg(i), usersFolder.path());
        }
    });
    ASSERT_FALSE(dead.isEmpty());
    ASSERT_TRUE(ChildProcess::RunKilledOnceSeen(RemoveDeadWorkFiles, [&] { return QDir(dead).entryList(QDir::Dirs).size() < kFolders + 2; }));
    ASSERT_TRUE(QFileInfo::exists(dead)) << "killed part-way through the folder";
    RemoveDeadWorkFiles();
    EXPECT_TRUE(everythingOfTheWork() == before);
}

// A record of the user's own counts only for the work it made: a work folder or file whose name
// ends in the record's own random part, by a path without control characters. A dead record naming
// any other folder or file of the user's, as it is, leaves it be: one not of a work name, one of
// another record's name, one whose path ends in a CR (a record of CR LF lines), and a work folder
// of the record's own name in a folder whose name holds a CR.
TEST_F(DeadWorkSweep, ARecordCountsOnlyForTheWorkItMade)
{
    const QString restores = parentOf(kPlaces[2]);
    const QString otherRecords = pathOf(kPlaces[2], "CCCCCCCCCC");
    const QString endingInCr = pathOf(kPlaces[2], "DDDDDDDDDD", QStringLiteral("\r"));
    const QString workFileEndingInCr = usersFile(QStringLiteral(".vessimar-GGGGGGGGGG\r"));
    const QString underAControl = usersFile(QStringLiteral("line\rbreak/restore-HHHHHHHHHH"));
    for (const QString& folder : {otherRecords, endingInCr, underAControl})
        plantDeadFolder(folder);
    writeBytes(usersFile(QStringLiteral(".vessimar-FFFFFFFFFF")), "a file of the user's");
    writeBytes(workFileEndingInCr, "another file of the user's");
    const struct {
        const char* record;
        QString named;
        QByteArray lineEnd;
    } records[] = {
        {"work-folder-AAAAAAAAAA", usersFolder.path(), "\n"},
        {"work-folder-BBBBBBBBBB", otherRecords, "\n"},
        {"work-folder-DDDDDDDDDD", endingInCr, "\r\n"},
        {"work-file-EEEEEEEEEE", usersFile(QStringLiteral(".vessimar-FFFFFFFFFF")), "\n"},
        {"work-file-GGGGGGGGGG", workFileEndingInCr, "\r\n"},
        {"work-folder-HHHHHHHHHH", underAControl, "\n"},
    };
    for (const auto& record : records) {
        const QString path = QDir(WorkArea::recordFolder()).filePath(QLatin1String(record.record));
        writeBytes(path, QFile::encodeName(record.named) + record.lineEnd + identityText(record.named) + record.lineEnd);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    }
    // What the records' folder holds is left out: a record naming what it did not make may go.
    const auto restoresNow = [&] {
        QMap<QString, QByteArray> now = EverythingUnder(restores);
        now.removeIf([&](const auto& entry) { return entry.key().startsWith(WorkArea::recordFolder() + QLatin1Char('/')); });
        return now;
    };
    const QMap<QString, QByteArray> usersBefore = EverythingUnder(usersFolder.path());
    const QMap<QString, QByteArray> restoresBefore = restoresNow();

    RemoveDeadWorkFiles();

    EXPECT_TRUE(EverythingUnder(usersFolder.path()) == usersBefore);
    EXPECT_TRUE(restoresNow() == restoresBefore) << "every folder named, with all it holds";
}

// Where the system's locks fail for any cause but another's holding them, no record and no work
// folder is made, so that no sweep takes a running save's work: the save fails at once naming the
// lock, the old file stays byte for byte, and a dead run's work, which no lock can tell, stays.
TEST_F(DeadWorkSweep, ALockThatCannotBeTakenStopsTheWorkAtOnceNamingIt)
{
    const QString target = program.filePath(QStringLiteral("old.txt"));
    writeBytes(target, "the old file");
    const QString dead = killedRunsWork(kPlaces[0], [this](const QString& folder) { plantDeadFolder(folder); });
    ASSERT_FALSE(dead.isEmpty());
    const auto everythingOfTheWork = [&] {
        return std::tuple{EverythingUnder(program.path()), EverythingUnder(systemTemporary.path()), EverythingUnder(usersFolder.path())};
    };
    const auto before = everythingOfTheWork();
    {
        const LocksRefused refused(ENOLCK);
        try {
            WriteFileSafely(target, [](QIODevice& file) { file.write("the new file"); }, 75, QStringLiteral("Save"));
            ADD_FAILURE() << "saved without a lock";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(QStringLiteral("cannot be locked (No locks available)")))
                << error.description().toStdString();
        }
        for (const Place& place : kPlaces) {
            SCOPED_TRACE(place.name);
            try {
                const WorkFolder folder(place.kind);
                ADD_FAILURE() << "a work folder made without a lock";
            } catch (const VsError& error) {
                EXPECT_TRUE(error.description().contains(QStringLiteral("its record in the program's work folder %1 cannot be locked "
                                                                        "(No locks available)")
                                                             .arg(QDir::toNativeSeparators(WorkArea::recordFolder()))))
                    << error.description().toStdString();
            }
        }
        RemoveDeadWorkFiles();
        EXPECT_TRUE(everythingOfTheWork() == before);
    }
    RemoveDeadWorkFiles();
    EXPECT_FALSE(standsThere(dead)) << "told once the locks work";
    expectUsersFilesKept();
}

// The records of a work file and of a work folder are their owner's alone, in a folder of his
// alone, and so is the work folder; nothing else lies beside it.
TEST_F(DeadWorkSweep, RecordsAndWorkFoldersAreTheirOwnersAlone)
{
    const auto modeOf = [](const QString& path) {
        struct stat entry{};
        return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
    };
    const QDir area(WorkArea::recordFolder());
    EXPECT_EQ(modeOf(area.path()), 0700u);
    const WorkFileRecord record(usersFolder.path());
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const WorkFolder folder(place.kind);
        EXPECT_EQ(modeOf(folder.path()), 0700u);
        EXPECT_EQ(QDir(parentOf(place)).entryList({place.prefix + QLatin1Char('*')}, QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList{QFileInfo(folder.path()).fileName()});
        const QStringList records = area.entryList({QStringLiteral("work-f*")}, QDir::Files | QDir::Hidden);
        ASSERT_EQ(records.size(), 2);
        for (const QString& name : records)
            EXPECT_EQ(modeOf(area.filePath(name)), 0600u) << name.toStdString();
    }
}

// A work area that is no real folder of the user's own (files or files/temp a link to a folder
// others write, files/temp a file or another user's folder), or a records' folder that is no folder
// of the user's alone (a link, one that lets his group in, another user's), records and keeps
// nothing: a save and a restore's work folder fail naming why, and the sweep takes nothing planted
// there, not even a record that names a work file of the user's as it was made.
TEST_F(DeadWorkSweep, AnUnfitWorkAreaKeepsNothingThereAndSaysWhy)
{
    const QString files = program.filePath(QStringLiteral("files"));
    const QString temp = program.filePath(QStringLiteral("files/temp"));
    const QString records = program.filePath(QStringLiteral("files/temp/records"));
    const QTemporaryDir shared;
    // A record naming a work file of the user's, made in the records' folder as it is planted.
    const QString named = usersFile(QStringLiteral(".vessimar-XXXXXXXXXX"));
    const auto plantRecordsFolder = [&](mode_t mode) {
        QDir().mkpath(records);
        writeBytes(records + QStringLiteral("/work-file-XXXXXXXXXX"), named.toUtf8() + '\n' + identityText(named) + '\n');
        ASSERT_EQ(::chmod(QFile::encodeName(records + QStringLiteral("/work-file-XXXXXXXXXX")).constData(), 0600), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(records).constData(), mode), 0);
    };
    const struct {
        const char* name;
        std::function<void()> plant;
        QString cause;
        bool superuserOnly;
    } areas[] = {
        {"files a link", [&] { plantLink(files, shared.path()); },
         QDir::toNativeSeparators(files) + QStringLiteral(" is a symbolic link, not a folder of your own"), false},
        {"files/temp a link",
         [&] {
             QDir().mkpath(files);
             plantLink(temp, shared.filePath(QStringLiteral("temp")));
         },
         QDir::toNativeSeparators(temp) + QStringLiteral(" is a symbolic link, not a folder of your own"), false},
        {"files/temp a file", [&] { writeBytes(temp, "a file"); }, QDir::toNativeSeparators(temp) + QStringLiteral(" is not a folder"),
         false},
        {"files/temp another user's",
         [&] {
             QDir().mkpath(temp);
             giveToAnotherUser(temp);
         },
         QDir::toNativeSeparators(temp) + QStringLiteral(" is another user's folder"), true},
        {"files/temp/records a link",
         [&] {
             QDir().mkpath(temp);
             plantLink(records, shared.filePath(QStringLiteral("temp")));
         },
         QDir::toNativeSeparators(records) + QStringLiteral(" is a symbolic link, not a folder of your own"), false},
        {"files/temp/records open to the group", [&] { plantRecordsFolder(0770); },
         QDir::toNativeSeparators(records) + QStringLiteral(" lets others in (permissions 0770), not a folder of yours alone"), false},
        {"files/temp/records another user's",
         [&] {
             plantRecordsFolder(0700);
             giveToAnotherUser(records);
         },
         QDir::toNativeSeparators(records) + QStringLiteral(" is another user's folder"), true},
    };
    const QString target = usersFile(QStringLiteral("old.txt"));
    writeBytes(target, "the old file");
    // What the other user planted where the links lead: a record naming a file of the user's,
    // and a restore's folder.
    writeBytes(named, "the user's own file");
    writeBytes(shared.filePath(QStringLiteral("temp/work-file-XXXXXXXXXX")), named.toUtf8() + '\n' + identityText(named) + '\n');
    ASSERT_EQ(::chmod(QFile::encodeName(shared.filePath(QStringLiteral("temp/work-file-XXXXXXXXXX"))).constData(), 0600), 0);
    writeBytes(shared.filePath(QStringLiteral("temp/restore-YYYYYYYYYY/part")), "another user's");
    const QMap<QString, QByteArray> sharedBefore = EverythingUnder(shared.path());
    const QMap<QString, QByteArray> usersBefore = EverythingUnder(usersFolder.path());
    bool skipped = false;
    for (const auto& area : areas) {
        SCOPED_TRACE(area.name);
        if (QFileInfo(files).isSymLink())
            QFile::remove(files);
        else
            QDir(files).removeRecursively();
        if (area.superuserOnly && !isSuperuser()) {
            skipped = true;
            continue;
        }
        area.plant();

        RemoveDeadWorkFiles();
        try {
            WriteFileSafely(target, [](QIODevice& file) { file.write("the new file"); }, 75, QStringLiteral("Save"));
            ADD_FAILURE() << "saved";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(area.cause)) << error.description().toStdString();
        }
        try {
            const WorkFolder folder(WorkFolder::Kind::Restore);
            ADD_FAILURE() << "a restore's work folder made";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(area.cause)) << error.description().toStdString();
        }

        EXPECT_TRUE(EverythingUnder(shared.path()) == sharedBefore) << "nothing kept, and nothing taken, where the links lead";
        EXPECT_TRUE(EverythingUnder(usersFolder.path()) == usersBefore) << "the old file and the file the record names stay";
    }
    if (skipped)
        GTEST_SKIP() << "only the superuser gives a folder to another user: that case was not run";
}

namespace {

// Two users of one group, each an unprivileged process of the test (which runs as root): the user,
// whose program folder and work area his group may write (umask 002), and a colleague of that
// group. Beside them a shared folder of the group, the system's temporary folder (sticky, open to
// all), a temporary folder that the group may write, and two folders of the user's (`keep`, and
// `usertmp` private to him).
class ColleagueInTheGroup : public ::testing::Test
{
protected:
    static constexpr uid_t kUser = 65532;
    static constexpr uid_t kColleague = 65531;
    static constexpr gid_t kGroup = 65533;

    void SetUp() override
    {
        if (!isSuperuser())
            GTEST_SKIP() << "two users of one group take root to play";
        ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
        const std::tuple<QString, uid_t, mode_t> folders[] = {
            {program, kUser, 02775}, {program + QStringLiteral("/files"), kUser, 02775}, {workArea, kUser, 02775},
            {share, 0, 02775},       {temporary, 0, 01777},                            {groupTemporary, 0, 02775},
            {pub, 0, 01777},         {path(QStringLiteral("keep")), kUser, 0755},     {path(QStringLiteral("usertmp")), kUser, 0700},
            {path(QStringLiteral("home")), kUser, 0755}};
        for (const auto& [folder, owner, mode] : folders) {
            ASSERT_TRUE(QDir().mkpath(folder));
            const QByteArray name = QFile::encodeName(folder);
            ASSERT_EQ(::chown(name.constData(), owner, kGroup), 0);
            ASSERT_EQ(::chmod(name.constData(), mode), 0);
        }
    }

    QString path(const QString& name) const { return root.filePath(name); }

    // Runs `body` as the user's run of the program, with `systemTemporary` as its temporary folder.
    QString asUser(const std::function<QString()>& body, const QString& systemTemporary = QString()) const
    {
        return ChildProcess::RunAsUser(kUser, kGroup, [&] {
            becomeUsersProgram(systemTemporary);
            return body();
        });
    }

    QString asColleague(const std::function<QString()>& body) const
    {
        return ChildProcess::RunAsUser(kColleague, kGroup, [&] {
            ::umask(002);
            return body();
        });
    }

    void becomeUsersProgram(const QString& systemTemporary) const
    {
        ::umask(002);
        qputenv("TMPDIR", QFile::encodeName(systemTemporary.isEmpty() ? temporary : systemTemporary));
        WorkArea::setProgramFolder(program);
    }

    // The work folder of a kind that a run of the user's, killed in its work, leaves in `parent`.
    QString usersKilledRunsWork(const QString& parent, WorkFolder::Kind kind, const QString& prefix) const
    {
        return killedRunsWork(
            parent, kind, prefix,
            [](const QString& folder) {
                writeText(folder + QStringLiteral("/part"), "extracted");
                QDir().mkpath(folder + QStringLiteral("/inner"));
                writeText(folder + QStringLiteral("/inner/part"), "extracted deeper");
            },
            [&] {
                if (!ChildProcess::BecomeUser(kUser, kGroup))
                    ::_exit(1);
                becomeUsersProgram(parent == workArea ? QString() : parent);
            });
    }

    // Writes a file in a child of the test, where no assertion reaches the test; false when it fails.
    static bool writeText(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    }

    static QString fault(bool ok, const QString& what) { return ok ? QString() : what + QLatin1Char(';'); }

    QTemporaryDir root;
    const QString program = path(QStringLiteral("program"));
    const QString workArea = path(QStringLiteral("program/files/temp"));
    const QString records = path(QStringLiteral("program/files/temp/records"));
    const QString share = path(QStringLiteral("share"));
    const QString temporary = path(QStringLiteral("tmp"));
    const QString groupTemporary = path(QStringLiteral("grouptmp"));
    const QString pub = path(QStringLiteral("pub"));
};

} // namespace

// The colleague moves folders of the user's into work folders' names, in the temporary folder and
// in the user's work area, a sticky one with a file he may not remove, and a group-writable file
// of the user's into a record's name, written to name one of them: the user's next start takes
// nothing.
TEST_F(ColleagueInTheGroup, FoldersMovedIntoWorkNamesStayWithAllTheyHold)
{
    ASSERT_EQ(asUser([&] {
                  WorkArea::folder();   // an earlier run made the user's records' folder
                  const QDir shared(share);
                  return fault(shared.mkpath(QStringLiteral("proj/reports")) && shared.mkpath(QStringLiteral("sticky"))
                                   && ::chmod(QFile::encodeName(shared.filePath(QStringLiteral("proj"))).constData(), 02775) == 0
                                   && ::chmod(QFile::encodeName(shared.filePath(QStringLiteral("proj/reports"))).constData(), 0755) == 0
                                   && ::chmod(QFile::encodeName(shared.filePath(QStringLiteral("sticky"))).constData(), 03775) == 0
                                   && writeText(shared.filePath(QStringLiteral("proj/reports/a.txt")), "precious\n")
                                   && writeText(shared.filePath(QStringLiteral("sticky/a.txt")), "precious too\n")
                                   && writeText(shared.filePath(QStringLiteral("notes.txt")), "the user's notes\n"),
                               QStringLiteral("the user's files"));
              }),
              QString());
    const QString moved = QDir(temporary).filePath(QStringLiteral("vessimar-import-AAAAAAAAAA"));
    const QString record = QDir(workArea).filePath(QStringLiteral("work-folder-CCCCCCCCCC"));
    ASSERT_EQ(asColleague([&] {
                  return fault(QFile::rename(QDir(share).filePath(QStringLiteral("proj")), moved)
                                   && QFile::rename(QDir(share).filePath(QStringLiteral("sticky")),
                                                    QDir(workArea).filePath(QStringLiteral("restore-BBBBBBBBBB")))
                                   && QFile::rename(QDir(share).filePath(QStringLiteral("notes.txt")), record)
                                   && writeText(record, moved.toUtf8() + '\n' + identityText(moved) + '\n'),
                               QStringLiteral("the colleague's moves"));
              }),
              QString());
    const QMap<QString, QByteArray> before = EverythingUnder(root.path());

    EXPECT_EQ(asUser([] {
                  RemoveDeadWorkFiles();   // as the start, a restore and an import do first
                  return QString();
              }),
              QString());

    EXPECT_TRUE(EverythingUnder(root.path()) == before) << "every file in place, byte for byte";
    EXPECT_EQ(ReadFileBytes(moved + QStringLiteral("/reports/a.txt")), "precious\n");
}

// A save of the user's is killed as it writes beside its target in the shared folder; the colleague
// moves a file of the user's under its work file's name (after removing that) or beside it under
// the name of a database's journal: the user's next start leaves that file be, and removes only the
// dead save's own work file.
TEST_F(ColleagueInTheGroup, AFileMovedIntoOrBesideADeadSavesWorkFileStays)
{
    const QString target = QDir(share).filePath(QStringLiteral("report.txt"));
    const QString notes = QDir(share).filePath(QStringLiteral("notes.txt"));
    for (const bool asJournal : {false, true}) {
        SCOPED_TRACE(asJournal ? "beside it, as its journal" : "under its name");
        ASSERT_EQ(asUser([&] { return fault(writeText(notes, "the user's notes\n"), QStringLiteral("the user's notes")); }), QString());
        ASSERT_TRUE(ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
            if (!ChildProcess::BecomeUser(kUser, kGroup))
                return;
            becomeUsersProgram(QString());
            WriteFileSafely(target, [&](QIODevice& file) {
                file.write("half a report");
                halt();
            }, 75, QStringLiteral("Save"));
        }));
        const QStringList left = WorkFilesBeside(target);
        ASSERT_EQ(left.size(), 1) << "the killed save left its work file";
        const QString workFile = QDir(share).filePath(left.first());
        const QString moved = asJournal ? workFile + QStringLiteral("-journal") : workFile;
        ASSERT_EQ(asColleague([&] {
                      return fault((asJournal || QFile::remove(workFile)) && QFile::rename(notes, moved),
                                   QStringLiteral("the colleague's move"));
                  }),
                  QString());
        QMap<QString, QByteArray> kept = EverythingUnder(share);
        if (asJournal)
            kept.remove(workFile);

        EXPECT_EQ(asUser([] {
                      RemoveDeadWorkFiles();
                      return QString();
                  }),
                  QString());

        EXPECT_TRUE(EverythingUnder(share) == kept);
        EXPECT_EQ(ReadFileBytes(moved), "the user's notes\n");
        QFile::remove(moved);
    }
}

// The colleague has the user save a note of the text he chose, the user's alone (0600), with LF or
// CR LF line ends: the path of a folder of the user's and that folder's identity (device, inode,
// birth time), as a record of a work folder holds them. The folders are a project in the shared
// folder (given a name ending in CR for the CR LF note), the user's home and the program folder. He
// cannot put the note among the user's records, and moves it into files/temp under a record's
// name. The user's next start leaves every folder be.
TEST_F(ColleagueInTheGroup, ARecordForgedFromAFileOfTheUsersIsNeverActedOn)
{
    const QString home = path(QStringLiteral("home"));
    const QString project = QDir(share).filePath(QStringLiteral("proj"));
    const QString crProject = QDir(share).filePath(QStringLiteral("crproj"));
    ASSERT_EQ(asUser([&] {
                  WorkArea::folder();   // an earlier run made the user's records' folder
                  return fault(QDir().mkpath(home + QStringLiteral("/Documents")) && QDir().mkpath(project + QStringLiteral("/reports"))
                                   && QDir().mkpath(crProject)
                                   && writeText(home + QStringLiteral("/Documents/a.txt"), "the user's document\n")
                                   && writeText(project + QStringLiteral("/reports/a.txt"), "precious\n")
                                   && writeText(crProject + QStringLiteral("/a.txt"), "precious too\n"),
                               QStringLiteral("the user's folders"));
              }),
              QString());
    ASSERT_EQ(asColleague([&] { return fault(QFile::rename(crProject, crProject + QLatin1Char('\r')), QStringLiteral("the CR")); }),
              QString());
    const struct {
        QString folder;
        QByteArray lineEnd;
    } forgeries[] = {{project, "\n"}, {crProject + QLatin1Char('\r'), "\r\n"}, {home, "\n"}, {home, "\r\n"},
                     {program, "\n"}, {program, "\r\n"}};
    QStringList faults;
    char last = 'A';
    for (const auto& forgery : forgeries) {
        const QString random = QStringLiteral("AAAAAAAAA") + QLatin1Char(last++);
        const QString note = QDir(share).filePath(QStringLiteral("note.txt"));
        const QByteArray text = QFile::encodeName(forgery.folder) + forgery.lineEnd + identityText(forgery.folder) + forgery.lineEnd;
        faults << asUser([&] {
            ::umask(077);
            return fault(writeText(note, text), QStringLiteral("the user's note"));
        });
        faults << asColleague([&] {
            const QString record = QStringLiteral("work-folder-") + random;
            if (QFile::rename(note, QDir(records).filePath(record)))
                return QStringLiteral("the note was moved among the user's records;");
            return fault(QFile::rename(note, QDir(workArea).filePath(record)), QStringLiteral("the colleague's move"));
        });
    }
    faults.removeAll(QString());
    ASSERT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char(' ')).toStdString();
    const QMap<QString, QByteArray> before = EverythingUnder(root.path());
    ASSERT_TRUE(before.contains(program + QStringLiteral("/files/temp/work-folder-AAAAAAAAAF")));

    EXPECT_EQ(asUser([] {
                  RemoveDeadWorkFiles();   // as the start, a restore and an import do first
                  return QString();
              }),
              QString());

    EXPECT_TRUE(EverythingUnder(root.path()) == before) << "every folder and file in place, byte for byte";
    EXPECT_EQ(ReadFileBytes(home + QStringLiteral("/Documents/a.txt")), "the user's document\n");
}

// The colleague moves a project of the user's into a restore's work folder name and has a note of
// the user's (0600) name it, as the record of that work folder would, with its own random part and
// the folder's identity. He puts it in a records' folder that is not the user's alone: his link
// planted before the user's first run, his own folder planted so, or the user's own once the user
// opened it to the group. Nothing in it counts: the project stays, and the user's restore fails
// naming why.
TEST_F(ColleagueInTheGroup, ARecordsFolderOthersMayWriteHoldsNoRecord)
{
    const QString colleagues = path(QStringLiteral("colleague"));
    ASSERT_TRUE(QDir().mkpath(colleagues));
    ASSERT_EQ(::chown(QFile::encodeName(colleagues).constData(), kColleague, kGroup), 0);
    const QString shownRecords = QDir::toNativeSeparators(records);
    const struct {
        const char* name;
        std::function<QString()> asUserFirst;   // what the user did before
        std::function<QString()> plant;         // the colleague's records' folder, where the note goes
        QString cause;
    } folders[] = {
        {"his link", [] { return QString(); },
         [&] {
             const QString his = colleagues + QStringLiteral("/records");
             return fault(QDir().mkpath(his) && QFile::link(his, records), QStringLiteral("the colleague's link"));
         },
         shownRecords + QStringLiteral(" is a symbolic link, not a folder of your own")},
        {"his folder", [] { return QString(); },
         [&] {
             return fault(QDir().mkdir(records) && ::chmod(QFile::encodeName(records).constData(), 0777) == 0,
                          QStringLiteral("the colleague's folder"));
         },
         shownRecords + QStringLiteral(" is another user's folder")},
        {"the user's, opened to the group",
         [&] {
             WorkArea::folder();
             return fault(::chmod(QFile::encodeName(records).constData(), 0770) == 0, QStringLiteral("the user's chmod"));
         },
         [] { return QString(); }, shownRecords + QStringLiteral(" lets others in (permissions 0770), not a folder of yours alone")},
    };
    for (const auto& folder : folders) {
        SCOPED_TRACE(folder.name);
        const QString project = QDir(share).filePath(QStringLiteral("proj"));
        const QString note = QDir(share).filePath(QStringLiteral("note.txt"));
        const QString moved = QDir(workArea).filePath(QStringLiteral("restore-ZZZZZZZZZZ"));
        ASSERT_EQ(asUser([&] {
                      return fault(QDir().mkpath(project) && writeText(project + QStringLiteral("/a.txt"), "precious\n"),
                                   QStringLiteral("the project"))
                             + folder.asUserFirst();
                  }),
                  QString());
        ASSERT_EQ(asColleague([&] {
                      const QString planted = folder.plant();
                      const bool moves = QFile::rename(project, moved);
                      return planted + fault(moves, QStringLiteral("the colleague's move"));
                  }),
                  QString());
        const QByteArray text = QFile::encodeName(moved) + '\n' + identityText(moved) + '\n';
        ASSERT_EQ(asUser([&] {
                      ::umask(077);
                      return fault(writeText(note, text), QStringLiteral("the user's note"));
                  }),
                  QString());
        ASSERT_EQ(asColleague([&] {
                      return fault(QFile::rename(note, records + QStringLiteral("/work-folder-ZZZZZZZZZZ")),
                                   QStringLiteral("the note moved"));
                  }),
                  QString());
        const QMap<QString, QByteArray> before = EverythingUnder(root.path());

        const QString outcome = asUser([] {
            RemoveDeadWorkFiles();
            try {
                const WorkFolder restore(WorkFolder::Kind::Restore);
            } catch (const VsError& error) {
                return error.description();
            }
            return QStringLiteral("a restore's work folder made");
        });

        EXPECT_TRUE(outcome.contains(folder.cause)) << outcome.toStdString();
        EXPECT_TRUE(EverythingUnder(root.path()) == before) << "every folder and file in place, byte for byte";
        EXPECT_EQ(ReadFileBytes(moved + QStringLiteral("/a.txt")), "precious\n");
        ASSERT_TRUE(QFile::remove(records) || QDir(records).removeRecursively());
        ASSERT_TRUE(QDir(moved).removeRecursively());
    }
}

// While a restore and an import of the user's run, the colleague removes every file beside their
// work folders that his group lets him remove, in the work area and in a temporary folder of the
// group: the user's second instance, starting, restoring and importing, leaves the running work be.
TEST_F(ColleagueInTheGroup, ALiveRunsWorkStaysWhateverIsRemovedBesideIt)
{
    const QString running = QDir(groupTemporary).filePath(QStringLiteral("running"));
    QStringList faults;
    ASSERT_TRUE(ChildProcess::RunKilledOnceSeen(
        [&] {
            if (!ChildProcess::BecomeUser(kUser, kGroup))
                return;
            becomeUsersProgram(groupTemporary);
            const WorkFolder restore(WorkFolder::Kind::Restore);
            const WorkFolder import(WorkFolder::Kind::ExchangeImport);
            if (writeText(restore.filePath(QStringLiteral("part")), "the restore's")
                && writeText(import.filePath(QStringLiteral("part")), "the import's"))
                writeText(running, (restore.path() + QLatin1Char('\n') + import.path()).toUtf8());
            for (;;)
                ::pause();
        },
        [&] {
            if (ReadFileBytes(running).count('\n') != 1)
                return false;
            const QList<QByteArray> work = ReadFileBytes(running).split('\n');
            faults << asColleague([&] {
                for (const QString& folder : {workArea, groupTemporary})
                    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
                        QFile::remove(entry.filePath());
                return QString();
            });
            faults << asUser(
                [] {
                    RemoveDeadWorkFiles();
                    const WorkFolder restore(WorkFolder::Kind::Restore);
                    const WorkFolder import(WorkFolder::Kind::ExchangeImport);
                    return QString();
                },
                groupTemporary);
            if (ReadFileBytes(QFile::decodeName(work[0]) + QStringLiteral("/part")) != "the restore's")
                faults << QStringLiteral("the running restore's work was removed");
            if (ReadFileBytes(QFile::decodeName(work[1]) + QStringLiteral("/part")) != "the import's")
                faults << QStringLiteral("the running import's work was removed");
            return true;
        }));
    faults.removeAll(QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("; ")).toStdString();
}

// The work of a run of the user's killed in the middle goes at the next start, in the work area and
// in a temporary folder of the group, and nothing else does.
TEST_F(ColleagueInTheGroup, AKilledRunsWorkGoesAtTheNextStart)
{
    const QString restore = usersKilledRunsWork(workArea, WorkFolder::Kind::Restore, QStringLiteral("restore-"));
    const QString import = usersKilledRunsWork(groupTemporary, WorkFolder::Kind::ExchangeImport, QStringLiteral("vessimar-import-"));
    ASSERT_FALSE(restore.isEmpty());
    ASSERT_FALSE(import.isEmpty());
    ASSERT_EQ(ReadFileBytes(import + QStringLiteral("/inner/part")), "extracted deeper");

    EXPECT_EQ(asUser([] {
                  RemoveDeadWorkFiles();
                  return QString();
              }),
              QString());

    EXPECT_TRUE(workFoldersIn(workArea, QStringLiteral("restore-")).isEmpty());
    EXPECT_TRUE(workFoldersIn(groupTemporary, QStringLiteral("vessimar-import-")).isEmpty());
    const QDir::Filters kEverything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_EQ(QDir(workArea).entryList(kEverything), QStringList{QStringLiteral("records")});
    EXPECT_TRUE(QDir(records).isEmpty(kEverything)) << "their records went with them";
}

// A folder of the user's bind-mounted over a killed run's work folder and inside another, and a
// file system mounted at a work folder's name, stay with all they hold at the user's next start;
// the rest of the dead work goes, and the records of the two work folders stay until the mounts are
// gone: the start after that removes what the mounts hid. Mounted in a child of its own mount
// namespace, which takes the mounts with it.
TEST_F(ColleagueInTheGroup, WhatIsMountedAtOrInAWorkNameStays)
{
    const QString keep = path(QStringLiteral("keep"));
    ASSERT_EQ(asUser([&] {
                  return fault(writeText(keep + QStringLiteral("/a.txt"), "kept\n")
                                   && QDir().mkpath(QDir(temporary).filePath(QStringLiteral("vessimar-export-MMMMMMMMMM"))),
                               QStringLiteral("the user's folders"));
              }),
              QString());
    const QMap<QString, QByteArray> keptBefore = EverythingUnder(keep);
    const QString under = usersKilledRunsWork(temporary, WorkFolder::Kind::ExchangeExport, QStringLiteral("vessimar-export-"));
    const QString holding = usersKilledRunsWork(temporary, WorkFolder::Kind::ExchangeImport, QStringLiteral("vessimar-import-"));
    ASSERT_FALSE(under.isEmpty());
    ASSERT_FALSE(holding.isEmpty());
    ASSERT_TRUE(QDir().mkpath(holding + QStringLiteral("/mounted")));
    ASSERT_EQ(::chown(QFile::encodeName(holding + QStringLiteral("/mounted")).constData(), kUser, kGroup), 0);
    const QString outcome = ChildProcess::RunReturningText([&] {
        const QString tmpfs = QDir(temporary).filePath(QStringLiteral("vessimar-export-MMMMMMMMMM"));
        const QByteArray tmpfsOptions = QStringLiteral("uid=%1,gid=%2,mode=0755").arg(kUser).arg(kGroup).toLatin1();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("skip: no mount namespace of its own");
        if (::mount(QFile::encodeName(keep).constData(), QFile::encodeName(under).constData(), nullptr, MS_BIND, nullptr) != 0
            || ::mount(QFile::encodeName(keep).constData(), QFile::encodeName(holding + QStringLiteral("/mounted")).constData(), nullptr,
                       MS_BIND, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(tmpfs).constData(), "tmpfs", 0, tmpfsOptions.constData()) != 0)
            return QStringLiteral("skip: no mounts");
        QStringList faults;
        faults << asUser([&] { return fault(writeText(tmpfs + QStringLiteral("/a.txt"), "on the tmpfs\n"), QStringLiteral("tmpfs")); });
        faults << asUser([] {
            RemoveDeadWorkFiles();
            return QString();
        });
        if (EverythingUnder(keep) != keptBefore)
            faults << QStringLiteral("the folder mounted was emptied");
        if (ReadFileBytes(tmpfs + QStringLiteral("/a.txt")) != "on the tmpfs\n")
            faults << QStringLiteral("the tmpfs at a work name was emptied");
        if (QFileInfo::exists(holding + QStringLiteral("/part")) || QFileInfo::exists(holding + QStringLiteral("/inner")))
            faults << QStringLiteral("the dead folder's own files stayed");
        faults.removeAll(QString());
        return faults.join(QStringLiteral("; "));
    });
    if (outcome.startsWith(QStringLiteral("skip: ")))
        GTEST_SKIP() << outcome.mid(6).toStdString();
    EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
    EXPECT_TRUE(EverythingUnder(keep) == keptBefore);
    ASSERT_TRUE(QFileInfo::exists(under + QStringLiteral("/inner/part"))) << "hidden under the mount";

    EXPECT_EQ(asUser([] {
                  RemoveDeadWorkFiles();
                  return QString();
              }),
              QString());

    EXPECT_FALSE(QFileInfo::exists(under));
    EXPECT_FALSE(QFileInfo::exists(holding));
    EXPECT_TRUE(QDir(records).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_TRUE(EverythingUnder(keep) == keptBefore);
}

// The system's temporary folder (TMPDIR) is reached as any path is: through the user's own link
// the work folders are made where it leads; behind the colleague's link nothing is made and the
// message names his link; a folder that is not there is named too. A report document's content,
// compressed aside there, is refused the same way.
TEST_F(ColleagueInTheGroup, TheTemporaryFolderIsReachedAsAnyPathIs)
{
    const QString catchFolder = path(QStringLiteral("colleague/catch"));
    const QString theirs = QDir(pub).filePath(QStringLiteral("tmpl"));
    const QString mine = QDir(pub).filePath(QStringLiteral("mine"));
    const QString usersTemporary = path(QStringLiteral("usertmp"));
    ASSERT_TRUE(QDir().mkpath(catchFolder));
    for (const QString& folder : {path(QStringLiteral("colleague")), catchFolder})
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kColleague, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(catchFolder).constData(), 01777), 0);
    ASSERT_EQ(asColleague([&] { return fault(QFile::link(catchFolder, theirs), QStringLiteral("the colleague's link")); }), QString());
    ASSERT_EQ(asUser([&] {
                  return fault(QFile::link(usersTemporary, mine), QStringLiteral("the user's link"));
              }),
              QString());
    const auto workFolderMessages = [&](const QString& systemTemporary) {
        return asUser(
            [&] {
                QStringList messages;
                for (const WorkFolder::Kind kind : {WorkFolder::Kind::ExchangeImport, WorkFolder::Kind::ExchangeExport}) {
                    try {
                        const WorkFolder folder(kind);
                        messages << QStringLiteral("made in ") + QFileInfo(folder.path()).path();
                    } catch (const VsError& error) {
                        messages << error.description();
                    }
                }
                try {
                    ReportDocumentFile::save(Document(), QDir(usersTemporary).filePath(QStringLiteral("saved.rdf")));
                    messages << QStringLiteral("saved");
                } catch (const VsError& error) {
                    messages << error.description();
                }
                return messages.join(QLatin1Char('\n'));
            },
            systemTemporary);
    };

    const QString behindTheirs = QStringLiteral("%1 is a symbolic link owned by another user, which a save neither follows nor replaces")
                                     .arg(QDir::toNativeSeparators(theirs));
    const QString refusal = QStringLiteral("Cannot make a work folder in %1: %2.").arg(QDir::toNativeSeparators(theirs), behindTheirs);
    const QStringList refused = workFolderMessages(theirs).split(QLatin1Char('\n'));
    ASSERT_EQ(refused.size(), 3) << refused.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(refused[0], refusal);
    EXPECT_EQ(refused[1], refusal);
    EXPECT_TRUE(refused[2].contains(behindTheirs)) << refused[2].toStdString();
    EXPECT_TRUE(QDir(catchFolder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    const QString madeThere = QStringLiteral("made in ") + QFileInfo(usersTemporary).canonicalFilePath();
    EXPECT_EQ(workFolderMessages(mine), (QStringList{madeThere, madeThere, QStringLiteral("saved")}.join(QLatin1Char('\n'))));

    const QString missing = QDir(pub).filePath(QStringLiteral("missing"));
    const QString notThere = QStringLiteral("Cannot make a work folder in %1: No such file or directory.").arg(QDir::toNativeSeparators(missing));
    const QStringList missed = workFolderMessages(missing).split(QLatin1Char('\n'));
    ASSERT_EQ(missed.size(), 3) << missed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(missed[0], notThere);
    EXPECT_EQ(missed[1], notThere);
    EXPECT_TRUE(missed[2].contains(QDir::toNativeSeparators(missing))) << missed[2].toStdString();
}
