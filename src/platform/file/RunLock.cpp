/*
 * Names, locks and sweeps the entries that runs leave in a folder. A caller draws a name, takes
 * its lock and only then makes the entry, because the sweep removes a matching entry whose lock it
 * can take, even one that has no lock file.
 */
#include "platform/file/RunLock.h"

#include <QDir>
#include <QLockFile>
#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
constexpr qsizetype kRandomLength = 10;

bool isRandomPart(QStringView part)
{
    const auto isLetterOrDigit = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
    };
    return part.size() == kRandomLength && std::all_of(part.begin(), part.end(), isLetterOrDigit);
}

} // namespace

std::unique_ptr<QLockFile> RunLockOf(const QString& path)
{
    auto lock = std::make_unique<QLockFile>(path + kLockSuffix);
    // Zero turns off expiry by age, so a long-held lock is not broken while its owner lives.
    lock->setStaleLockTime(0);
    return lock;
}

QString NewRunEntryName(const QString& prefix)
{
    // The array's size counts the closing NUL, so 63 - 1 = 62 and the index runs from 0 to 61.
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = prefix;
    // The system's generator: a process forked from this one draws other names.
    for (qsizetype i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

void RemoveEntriesOfEndedRuns(const QString& folder, const QString& prefix,
                              const std::function<void(const QString& path)>& remove)
{
    const QDir parent(folder);
    const QStringList names = parent.entryList({prefix + QLatin1Char('*')},
                                               QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const bool isLock = name.endsWith(kLockSuffix);
        const QString entry = isLock ? name.chopped(kLockSuffix.size()) : name;
        // With prefix "run-", "run-Ab3dE6gH9k.lock" loses 5 characters, then 4, leaving 10 that
        // pass; "run-notes" leaves 5 and stays.
        if (!isRandomPart(QStringView(entry).mid(prefix.size())))
            continue;
        const QString path = parent.filePath(entry);
        // A lock goes with its entry, or alone when its owner died before making one.
        if (isLock && QFileInfo::exists(path))
            continue;
        const std::unique_ptr<QLockFile> lock = RunLockOf(path);
        // Does not wait: a lock held by a live run fails at once and its entry is skipped.
        if (!lock->tryLock(0))
            continue;
        if (!isLock)
            remove(path);
        lock->unlock();
    }
}
