#include "platform/file/WorkNames.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr qsizetype kRandomLength = 10;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

} // namespace

QString NewWorkName(const QString& prefix)
{
    QString name = prefix;
    // The system's generator: a process forked from this one draws other names.
    for (qsizetype i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

bool IsWorkName(const QString& name, const QString& prefix)
{
    if (!name.startsWith(prefix) || name.size() != prefix.size() + kRandomLength)
        return false;
    const QStringView part = QStringView(name).mid(prefix.size());
    return std::all_of(part.begin(), part.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

QString SystemTemporaryFolder()
{
    const QString named = qEnvironmentVariable("TMPDIR");
    return named.isEmpty() ? QStringLiteral("/tmp") : named;
}
