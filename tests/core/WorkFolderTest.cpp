#include "core/WorkFolder.h"
#include "platform/error/VsError.h"
#include "platform/file/HeldFile.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkFileRecord.h"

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

    // A dead run's work folder of the user's own: files, a folder, and links out to the
    // user's files at each depth.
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

// A link named as a work folder, with or without a dead lock beside it, is never followed, nor
// is a link inside a dead work folder, at any depth; a link named as its lock keeps the folder.
// The user's own dead work folder, links and all, goes.
TEST_F(DeadWorkSweep, LinksNamedAsWorkFoldersOrFoundInThemAreNeverFollowed)
{
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        plantLink(pathOf(place, "AAAAAAAAAA"), usersFolder.path());
        plantLink(pathOf(place, "BBBBBBBBBB"), usersFolder.path());
        writeBytes(pathOf(place, "BBBBBBBBBB", QStringLiteral(".lock")), QByteArray());
        plantDeadFolder(pathOf(place, "CCCCCCCCCC"));
        plantLink(pathOf(place, "CCCCCCCCCC", QStringLiteral(".lock")), usersFile(QStringLiteral("notes.txt")));
        plantDeadFolder(pathOf(place, "DDDDDDDDDD"));
        writeBytes(pathOf(place, "DDDDDDDDDD", QStringLiteral(".lock")), QByteArray());
        plantDeadFolder(pathOf(place, "EEEEEEEEEE"));

        RemoveDeadWorkFiles();   // as the start does, first of all

        expectUsersFilesKept();
        EXPECT_EQ(QFileInfo(pathOf(place, "AAAAAAAAAA")).symLinkTarget(), usersFolder.path());
        EXPECT_EQ(QFileInfo(pathOf(place, "BBBBBBBBBB")).symLinkTarget(), usersFolder.path());
        EXPECT_TRUE(QFileInfo(pathOf(place, "CCCCCCCCCC", QStringLiteral(".lock"))).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(pathOf(place, "CCCCCCCCCC"))) << "a link for its lock: who owns it cannot be told";
        for (const char* dead : {"DDDDDDDDDD", "EEEEEEEEEE"}) {
            EXPECT_FALSE(standsThere(pathOf(place, dead))) << dead;
            EXPECT_FALSE(standsThere(pathOf(place, dead, QStringLiteral(".lock")))) << dead;
        }
    }
}

// Another user's entries named as work folders, or as their locks, stay with all they hold; so
// does another user's folder inside the user's own dead work folder, whose own files go, and
// another user's record with the file it names.
TEST_F(DeadWorkSweep, AnotherUsersEntriesStayWithAllTheyHold)
{
    if (!isSuperuser())
        GTEST_SKIP() << "only the superuser makes entries of another user's";
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const QString theirs = pathOf(place, "FFFFFFFFFF");
        writeBytes(theirs + QStringLiteral("/theirs.txt"), "another user's file");
        giveToAnotherUser(theirs + QStringLiteral("/theirs.txt"));
        giveToAnotherUser(theirs);
        const QString locked = pathOf(place, "GGGGGGGGGG");
        writeBytes(locked + QStringLiteral("/theirs.txt"), "another user's locked work");
        writeBytes(locked + QStringLiteral(".lock"), QByteArray());
        for (const QString& path : {locked + QStringLiteral("/theirs.txt"), locked, locked + QStringLiteral(".lock")})
            giveToAnotherUser(path);
        plantLink(pathOf(place, "HHHHHHHHHH"), usersFolder.path());
        giveToAnotherUser(pathOf(place, "HHHHHHHHHH"));
        const QString mixed = pathOf(place, "IIIIIIIIII");
        plantDeadFolder(mixed);
        writeBytes(mixed + QStringLiteral("/theirs/theirs.txt"), "another user's file in the user's folder");
        giveToAnotherUser(mixed + QStringLiteral("/theirs/theirs.txt"));
        giveToAnotherUser(mixed + QStringLiteral("/theirs"));
        QMap<QString, QByteArray> kept = EverythingUnder(parentOf(place));
        for (const QString& path : kept.keys())
            if (path.startsWith(mixed + QLatin1Char('/')) && !path.startsWith(mixed + QStringLiteral("/theirs")))
                kept.remove(path);

        RemoveDeadWorkFiles();

        expectUsersFilesKept();
        EXPECT_TRUE(EverythingUnder(parentOf(place)) == kept) << "what is another user's stays, and the folders above it";
    }
    // Another user's record, where the work area lets others write, names a file of the user's.
    const QString named = usersFile(QStringLiteral(".vessimar-XXXXXXXXXX"));
    writeBytes(named, "the user's own file");
    const QString record = QDir(WorkArea::folder()).filePath(QStringLiteral("work-file-XXXXXXXXXX"));
    writeBytes(record, named.toUtf8());
    giveToAnotherUser(record);
    RemoveDeadWorkFiles();
    EXPECT_EQ(ReadFileBytes(named), "the user's own file");
    EXPECT_EQ(ReadFileBytes(record), named.toUtf8());
}

// What a killed run leaves beside its work folder (its lock, unfinished or empty, and the lock of
// an older version's sweep) goes with the folder, each when nobody holds it; a link for one of
// them, and what a running instance holds, stay.
TEST_F(DeadWorkSweep, WhatKilledRunsLeftBesideTheirWorkFoldersGoes)
{
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const struct {
            const char* random;
            QStringList leftovers;   // beside the folder, planted empty
            bool folder;
        } planted[] = {
            {"AAAAAAAAAA", {QStringLiteral(".lock")}, true},
            {"BBBBBBBBBB", {QStringLiteral(".lock")}, false},
            {"CCCCCCCCCC", {QStringLiteral(".lock.new")}, false},
            {"DDDDDDDDDD", {QStringLiteral(".lock"), QStringLiteral(".lock.rmlock")}, true},
            {"EEEEEEEEEE", {QStringLiteral(".lock.rmlock")}, false},
        };
        for (const auto& leftover : planted) {
            if (leftover.folder)
                plantDeadFolder(pathOf(place, leftover.random));
            for (const QString& suffix : leftover.leftovers)
                writeBytes(pathOf(place, leftover.random, suffix), QByteArray());
        }
        // An older version killed in its sweep left Qt's lock files, naming a process now ended.
        const QString olderVersions = pathOf(place, "FFFFFFFFFF");
        plantDeadFolder(olderVersions);
        ASSERT_TRUE(ChildProcess::RunUntilKilled([&](const std::function<void()>& halt) {
            QLockFile lock(olderVersions + QStringLiteral(".lock"));
            QLockFile sweeping(olderVersions + QStringLiteral(".lock.rmlock"));
            if (lock.tryLock(0) && sweeping.tryLock(0))
                halt();
        }));
        // An older version running still holds its lock, and another its sweep's.
        const QString running = pathOf(place, "GGGGGGGGGG");
        plantDeadFolder(running);
        QLockFile runningLock(running + QStringLiteral(".lock"));
        ASSERT_TRUE(runningLock.tryLock(0));
        const QString sweeping = pathOf(place, "HHHHHHHHHH");
        plantDeadFolder(sweeping);
        QLockFile sweepingLock(sweeping + QStringLiteral(".lock.rmlock"));
        ASSERT_TRUE(sweepingLock.tryLock(0));
        // A link for the lock of a sweep.
        const QString linked = pathOf(place, "IIIIIIIIII");
        plantLink(linked + QStringLiteral(".lock.rmlock"), usersFile(QStringLiteral("notes.txt")));

        RemoveDeadWorkFiles();

        expectUsersFilesKept();
        const QStringList left = QDir(parentOf(place)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const char* random : {"AAAAAAAAAA", "BBBBBBBBBB", "CCCCCCCCCC", "DDDDDDDDDD", "EEEEEEEEEE", "FFFFFFFFFF"})
            EXPECT_TRUE(left.filter(QLatin1String(random)).isEmpty()) << random << ": " << left.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(ReadFileBytes(running + QStringLiteral("/part")), "extracted");
        EXPECT_EQ(ReadFileBytes(sweeping + QStringLiteral("/part")), "extracted");
        EXPECT_TRUE(QFileInfo(linked + QStringLiteral(".lock.rmlock")).isSymLink());
    }
}

// A run killed as it makes a work folder's lock or a work file's record, before the lock holds,
// leaves it unfinished; one killed during its own sweep leaves a dead folder half removed. The
// next sweep clears each, and follows no link the folder holds.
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
        ASSERT_TRUE(everythingOfTheWork() != before) << "the killed run left its lock unfinished";
        RemoveDeadWorkFiles();
        EXPECT_TRUE(everythingOfTheWork() == before);
    }

    SCOPED_TRACE("a sweep");
    const QString dead = QDir(area).filePath(QStringLiteral("restore-KKKKKKKKKK"));
    constexpr int kFolders = 100;
    for (int i = 0; i < kFolders; ++i) {
        for (int j = 0; j < 100; ++j)
            writeBytes(QStringLiteral("%1/%2/%3").arg(dead).arg(i).arg(j), "extracted");
        plantLink(QStringLiteral("%1/%2/out").arg(dead).arg(i), usersFolder.path());
    }
    ASSERT_TRUE(ChildProcess::RunKilledOnceSeen(RemoveDeadWorkFiles, [&] { return QDir(dead).entryList(QDir::Dirs).size() < kFolders + 2; }));
    ASSERT_TRUE(QFileInfo::exists(dead)) << "killed part-way through the folder";
    RemoveDeadWorkFiles();
    EXPECT_TRUE(everythingOfTheWork() == before);
}

// Where the system's locks fail for any cause but another's holding them, no record and no work
// folder is made, so that no sweep takes a running save's work: the save fails at once naming the
// lock, the old file stays byte for byte, and a dead run's work, which no lock can tell, stays.
TEST_F(DeadWorkSweep, ALockThatCannotBeTakenStopsTheWorkAtOnceNamingIt)
{
    const QString target = program.filePath(QStringLiteral("old.txt"));
    writeBytes(target, "the old file");
    plantDeadFolder(pathOf(kPlaces[0], "AAAAAAAAAA"));
    writeBytes(pathOf(kPlaces[0], "AAAAAAAAAA", QStringLiteral(".lock")), QByteArray());
    WorkArea::folder();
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
                EXPECT_TRUE(error.description().contains(QStringLiteral("its lock file cannot be locked (No locks available)")))
                    << error.description().toStdString();
            }
        }
        RemoveDeadWorkFiles();
        EXPECT_TRUE(everythingOfTheWork() == before);
    }
    RemoveDeadWorkFiles();
    EXPECT_FALSE(standsThere(pathOf(kPlaces[0], "AAAAAAAAAA"))) << "told once the locks work";
    expectUsersFilesKept();
}

// A work file's record and a work folder's lock are their owner's alone, and so is the folder.
TEST_F(DeadWorkSweep, RecordsLocksAndWorkFoldersAreTheirOwnersAlone)
{
    const auto modeOf = [](const QString& path) {
        struct stat entry{};
        return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_mode & 07777 : 0;
    };
    const WorkFileRecord record(usersFolder.path());
    const QStringList records = QDir(WorkArea::folder()).entryList({QStringLiteral("work-file-*")}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(modeOf(QDir(WorkArea::folder()).filePath(records.first())), 0600u);
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const WorkFolder folder(place.kind);
        EXPECT_EQ(modeOf(folder.path()), 0700u);
        EXPECT_EQ(modeOf(folder.path() + QStringLiteral(".lock")), 0600u);
    }
}

// A work area that is no real folder of the user's own (files or files/temp a link to a folder
// others write, files/temp a file or another user's folder) records and keeps nothing: a save and
// a restore's work folder fail naming why, and the sweep takes nothing planted there.
TEST_F(DeadWorkSweep, AnUnfitWorkAreaKeepsNothingThereAndSaysWhy)
{
    const QString files = program.filePath(QStringLiteral("files"));
    const QString temp = program.filePath(QStringLiteral("files/temp"));
    const QTemporaryDir shared;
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
    };
    const QString target = usersFile(QStringLiteral("old.txt"));
    writeBytes(target, "the old file");
    // What the other user planted where the links lead: a record naming a file of the user's,
    // and a restore's folder.
    const QString named = usersFile(QStringLiteral(".vessimar-XXXXXXXXXX"));
    writeBytes(named, "the user's own file");
    writeBytes(shared.filePath(QStringLiteral("temp/work-file-XXXXXXXXXX")), named.toUtf8());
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

// A folder of the user's mounted inside a dead work folder (a bind mount: the same file system)
// stays with all it holds; the rest of the dead folder goes. Mounted in a child of its own mount
// namespace, which takes the mount with it.
TEST_F(DeadWorkSweep, WhatIsMountedInADeadWorkFolderStays)
{
    if (!isSuperuser())
        GTEST_SKIP() << "mounting takes root";
    for (const Place& place : kPlaces) {
        SCOPED_TRACE(place.name);
        const QString dead = pathOf(place, "MMMMMMMMMM");
        plantDeadFolder(dead);
        ASSERT_TRUE(QDir().mkpath(dead + QStringLiteral("/mounted")));
        const QString outcome = ChildProcess::RunReturningText([&] {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return QStringLiteral("skip: no mount namespace of its own");
            if (::mount(QFile::encodeName(usersFolder.path()).constData(), QFile::encodeName(dead + QStringLiteral("/mounted")).constData(),
                        nullptr, MS_BIND, nullptr) != 0)
                return QStringLiteral("skip: no bind mount");
            RemoveDeadWorkFiles();
            QStringList faults;
            if (EverythingUnder(usersFolder.path()) != usersFilesBefore)
                faults << QStringLiteral("the mounted folder was emptied");
            if (QFileInfo::exists(dead + QStringLiteral("/part")) || QFileInfo::exists(dead + QStringLiteral("/inner")))
                faults << QStringLiteral("the dead folder's own files stayed");
            return faults.join(QStringLiteral("; "));
        });
        if (outcome.startsWith(QStringLiteral("skip: ")))
            GTEST_SKIP() << outcome.mid(6).toStdString();
        EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
        expectUsersFilesKept();
    }
}
