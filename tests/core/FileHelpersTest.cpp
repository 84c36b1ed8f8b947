#include "core/FileHelpers.h"

#include "platform/error/VsError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
void writeFileBytes(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(DeleteFileIfExists, MissingOrDeleted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    EXPECT_TRUE(DeleteFileIfExists(path));
    writeFileBytes(path, "x");
    EXPECT_TRUE(DeleteFileIfExists(path));
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DeleteFileIfExists, AnswersFalseWhenTheDeleteFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop the superuser";
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    writeFileBytes(locked + QStringLiteral("/b.txt"), "x");
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(DeleteFileIfExists(locked + QStringLiteral("/b.txt")));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(CopyFolderFiles, CopiesVisibleFilesAndReplacesExistingOnes)
{
    QTemporaryDir source;
    QTemporaryDir target;
    writeFileBytes(source.filePath(QStringLiteral("Vessimar.ini")), "new");
    writeFileBytes(source.filePath(QStringLiteral(".hidden")), "h");
    QDir(source.path()).mkdir(QStringLiteral("sub"));
    writeFileBytes(source.filePath(QStringLiteral("sub/inner.txt")), "i");
    writeFileBytes(target.filePath(QStringLiteral("Vessimar.ini")), "old content");

    CopyFolderFiles(source.path(), target.path());

    EXPECT_EQ(readFile(target.filePath(QStringLiteral("Vessimar.ini"))), QByteArray("new"));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral(".hidden"))));
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("sub"))));
    EXPECT_THROW(CopyFolderFiles(source.filePath(QStringLiteral("missing")), target.path()), VsError);
}
