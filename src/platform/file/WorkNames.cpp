/*
 * Makes and recognises names built from a prefix and ten random ASCII letters or digits. Making
 * and checking share one length, so they must change together. No name is checked against the disk
 * for being free.
 */
#include "platform/file/WorkNames.h"

#include <QRandomGenerator>

#include <algorithm>
#include <iterator>

namespace {

constexpr qsizetype kRandomLength = 10;
// sizeof counts the closing NUL, so the draw is bounded by 63 - 1 = 62 and gives indexes 0 to 61.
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
    // isLetterOrNumber alone would also accept letters beyond ASCII, which NewWorkName never
    // draws.
    return std::all_of(part.begin(), part.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

QString WorkFolderPrefix(WorkFolderKind kind)
{
    switch (kind) {
    case WorkFolderKind::Restore:
        return QStringLiteral("restore-");
    case WorkFolderKind::ExchangeImport:
        return QStringLiteral("vessimar-import-");
    case WorkFolderKind::ExchangeExport:
        return QStringLiteral("vessimar-export-");
    }
    return QString();
}

bool IsWorkFolderName(const QString& name, const QString& random)
{
    // A new kind must be added here too, or its folders' names are not recognised.
    const WorkFolderKind kinds[] = {WorkFolderKind::Restore, WorkFolderKind::ExchangeImport, WorkFolderKind::ExchangeExport};
    return std::any_of(std::begin(kinds), std::end(kinds), [&](WorkFolderKind kind) { return name == WorkFolderPrefix(kind) + random; });
}

QString SystemTemporaryFolder()
{
    // An unset TMPDIR and an empty one both give /tmp.
    const QString named = qEnvironmentVariable("TMPDIR");
    return named.isEmpty() ? QStringLiteral("/tmp") : named;
}
