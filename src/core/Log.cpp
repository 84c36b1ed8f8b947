#include "core/Log.h"

#include "core/AppPaths.h"
#include "platform/file/ReachedFile.h"
#include "platform/text/Cp1252.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The log as it was opened and checked at the start: every line goes to that very file, never to
// whatever is put under its name later.
int& logHandle()
{
    static int handle = -1;
    return handle;
}

void closeLog()
{
    if (logHandle() >= 0)
        ::close(std::exchange(logHandle(), -1));
}

// Opens the log as a save reaches its file (through the user's own links, never another's), and
// takes it only when it is a plain file under that one name: a hard link put there would have the
// start empty another file.
int openLog()
{
    const ReachedFile reached = ReachFileToSave(AppPaths::logFilePath());
    if (!reached.reached())
        return -1;
    const int handle = ::openat(reached.folder.handle(), reached.name.constData(),
                                O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    struct stat opened {};
    if (handle >= 0 && ::fstat(handle, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink == 1
        && ::ftruncate(handle, 0) == 0)
        return handle;
    if (handle >= 0)
        ::close(handle);
    return -1;
}

} // namespace

void StartLogFile()
{
    closeLog();
    logHandle() = openLog();
    WriteLog(QStringLiteral("Started log file"));
}

void WriteLog(const QString& line)
{
    if (logHandle() < 0)
        return;
    const QByteArray bytes = Cp1252::encode(ShownPaths(line)) + "\r\n";
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(logHandle(), bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += n;
    }
}
