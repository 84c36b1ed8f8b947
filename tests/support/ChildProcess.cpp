/*
 * Runs a callable in a forked child under a condition the test process must not take on itself,
 * and hands the parent either the child's text or whether a kill ended it. The runners that give
 * text share one fork and pipe, and the wrappers set the child's condition inside the callable,
 * before the body, so that it ends with the child. The runners that kill fork for themselves and
 * judge by the wait status. The two checks at the end compare snapshots of folders taken before
 * and after such a run.
 */
#include "support/ChildProcess.h"

#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "support/TestFolder.h"
#include "support/WorkFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

#include <csignal>
#include <cstring>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ChildProcess {

namespace {

// A child's text back to the parent through a pipe; the child ends at once after.
[[noreturn]] void sendAndEnd(int pipeOut, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    qsizetype sent = 0;
    // A pipe may take fewer bytes than it is offered, so each turn goes on from what was sent so
    // far.
    while (sent < bytes.size()) {
        const ssize_t n = ::write(pipeOut, bytes.constData() + sent, size_t(bytes.size() - sent));
        if (n <= 0)
            break;
        sent += n;
    }
    ::_exit(0);
}

// Reads up to the pipe's end, which comes once no process holds the write end: the caller closes
// its own copy first, or the read would wait for good.
QByteArray readAll(int pipeIn)
{
    QByteArray bytes;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipeIn, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

// The limit holds for each file, not for their sum, and not for pipes, so a child's text still
// gets out. With a limit of 100, a 150-byte write at a file's start puts down 100 bytes; the write
// that begins at byte 100 raises SIGXFSZ.
void limitFileSize(qint64 mostBytes)
{
    // Read first so that the hard limit is set back unchanged; just the soft one moves.
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(mostBytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

QString RunReturningText(const std::function<QString()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        QString text;
        // A standard exception becomes text here, as it would otherwise unwind into the child's
        // copy of the test runner.
        try {
            text = body();
        } catch (const std::exception& error) {
            text = QStringLiteral("exception: ") + QString::fromLocal8Bit(error.what());
        }
        sendAndEnd(fds[1], text);
    }
    ::close(fds[1]);
    // Read before waiting: a text larger than the pipe's buffer blocks the child until someone
    // reads, and a parent already in waitpid would never do so.
    const QByteArray bytes = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A signal outranks what was read: a child ended by SIGKILL gives "ended by signal 9", even if
    // part of a text came through.
    if (WIFSIGNALED(status))
        return QStringLiteral("ended by signal %1").arg(WTERMSIG(status));
    return QString::fromUtf8(bytes);
}

QString RunWithFileSizeLimit(qint64 mostBytes, const std::function<QString()>& body)
{
    return RunReturningText([&] {
        // From the system's default, which ends the process, to the program's own setting.
        std::signal(SIGXFSZ, SIG_DFL);
        ReportWritesPastTheFileSizeLimit();
        limitFileSize(mostBytes);
        return body();
    });
}

bool BecomeUser(uid_t user, gid_t group, const QList<gid_t>& groups)
{
    // The user id goes last, since without root the process may no longer change its groups. An
    // empty list drops the supplementary groups inherited from root. The dumpable flag follows
    // because a change of ids can reset it.
    if (::setgroups(size_t(groups.size()), groups.constData()) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)
        return false;
    // As that user's own run of the program is: its /proc entries its own.
    ::prctl(PR_SET_DUMPABLE, 1);
    return true;
}

QString RunAsUser(uid_t user, gid_t group, const std::function<QString()>& body)
{
    return RunReturningText([&] {
        if (!BecomeUser(user, group))
            return QStringLiteral("not run as uid %1").arg(user);
        return body();
    });
}

QString RunAsAnotherUser(const QString& root, const std::function<QString()>& body)
{
    return RunAsAnotherUserOfGroups(root, {}, body);
}

QString RunAsAnotherUserOfGroups(const QString& root, const QList<gid_t>& groups, const std::function<QString()>& body)
{
    constexpr uid_t kOtherUser = 65534;
    const QString program = QDir(root).filePath(QStringLiteral("other-users-program"));
    // Done in the parent, still root: 0755 lets the other user pass through the root folder but
    // not write there, so the program folder is handed over by chown.
    if (::chmod(QFile::encodeName(root).constData(), 0755) != 0 || !QDir().mkpath(program)
        || ::chown(QFile::encodeName(program).constData(), kOtherUser, kOtherUser) != 0)
        return QStringLiteral("no program folder");
    const QString text = RunReturningText([&] {
        if (!BecomeUser(kOtherUser, kOtherUser, groups))
            return QStringLiteral("not run as the other user");
        WorkArea::setProgramFolder(program);
        return body();
    });
    // The child has been waited for by now, so nothing of it still writes here.
    QDir(program).removeRecursively();
    return text;
}

QString RunWithOwnMounts(const std::function<QString()>& body)
{
    return RunReturningText([&] {
        // A new namespace starts as a copy whose mounts may still be shared with the old one;
        // making everything from "/" down private keeps the child's mounts from spreading back.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("skip: no mount namespace of its own (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return body();
    });
}

bool MountTmpfs(const QString& folder, const QByteArray& options)
{
    return ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
}

bool MountReadOnly(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // Two steps, because a first bind ignores the read-only flag: the bind makes the folder a
    // mount of its own, and the remount then turns that mount alone read-only.
    return ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool RunUntilKilled(const std::function<void(const std::function<void()>& halt)>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        // The byte tells the parent that the halt was reached; the endless pause then keeps the
        // body from going on, even if a handled signal wakes it.
        body([out = fds[1]] {
            const char halted = 'h';
            [[maybe_unused]] const ssize_t n = ::write(out, &halted, 1);
            for (;;)
                ::pause();
        });
        ::_exit(0);
    }
    ::close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char halted = 0;
    // A halt gives one byte. A body that ends without halting closes the pipe: poll still returns
    // 1, for the hangup, but read returns 0. After 60 seconds poll returns 0, and the child is
    // killed all the same, with false as the result.
    const bool reached = ::poll(&ready, 1, 60'000) == 1 && ::read(fds[0], &halted, 1) == 1;
    ::close(fds[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

bool RunKilledOnceSeen(const std::function<void()>& body, const std::function<bool()>& seen)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    int status = 0;
    // WNOHANG returns 0 while the child runs. The loop looks again without a sleep, to kill as
    // soon after the sight as it can.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (seen()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            // The child may end by itself between the sight and the kill; its status then shows a
            // plain exit, and the result is false.
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        }
    }
    return false;
}

bool RunKilledByAWritePast(qint64 mostBytes, const std::function<void()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // SIGKILL from within the handler lets no destructor or catch block tidy up, so the work
        // files stay as a crash leaves them.
        std::signal(SIGXFSZ, [](int) { ::kill(::getpid(), SIGKILL); });
        limitFileSize(mostBytes);
        try {
            body();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace ChildProcess

namespace {

// Looks at one level, hidden entries included. A subfolder counts by its name alone, so changes
// inside it do not show.
QMap<QString, QByteArray> filesOfFolder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(info.filePath());
        files.insert(info.fileName(), info.isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>"));
    }
    return files;
}

} // namespace

void ExpectCutWriteKeepsTarget(const QString& target, qint64 mostBytes, const std::function<void()>& write)
{
    const QString folder = QFileInfo(target).absolutePath();
    // The program folder's work area, as an installation has it, where the target's folder is it.
    WorkArea::folder();
    const QMap<QString, QByteArray> before = filesOfFolder(folder);
    ASSERT_TRUE(before.contains(QFileInfo(target).fileName())) << "the target exists before the write";
    // The child just reports text and the parent checks it, as a test failure recorded in the
    // child would be lost with it.
    const QString message = ChildProcess::RunWithFileSizeLimit(mostBytes, [&] {
        try {
            write();
        } catch (const VsError& error) {
            return error.description();
        }
        return QStringLiteral("written");
    });
    EXPECT_TRUE(message.contains(QStringLiteral("File too large"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("Unknown error"))) << message.toStdString();
    EXPECT_TRUE(filesOfFolder(folder) == before) << "the target and its folder are as they were";
}

void ExpectKilledWriteLeftoversRemoved(const QString& target, qint64 mostBytes, const std::function<void()>& write,
                                       const std::function<void()>& nextRun)
{
    const QTemporaryDir systemTemporary;
    const ScopedTemporaryFolder temporary(systemTemporary.path());
    const QString folder = QFileInfo(target).absolutePath();
    const QString workArea = WorkArea::folder();
    const auto everything = [&] {
        return std::tuple{EverythingUnder(folder), EverythingUnder(workArea), EverythingUnder(systemTemporary.path())};
    };
    const auto before = everything();
    ASSERT_TRUE(std::get<0>(before).contains(target)) << "the target exists before the write";

    ASSERT_TRUE(ChildProcess::RunKilledByAWritePast(mostBytes, write)) << "the write was killed part-way";
    // Without leftovers, the comparison at the end would hold even if the next run removed
    // nothing.
    ASSERT_TRUE(everything() != before) << "the killed write left its work files";
    {
        // The block ends this file's life before the last comparison, which expects the folders
        // without it.
        CheckedWorkFile running(folder);
        ASSERT_TRUE(running.open());
        ASSERT_EQ(running.write("a save still running"), 20);
        ASSERT_TRUE(running.flushWritten());
        nextRun();
        EXPECT_EQ(ReadFileBytes(running.fileName()), "a save still running") << "the work file of a save still running stays";
    }
    EXPECT_TRUE(everything() == before) << "every work file of the killed write went, and nothing else";
}
