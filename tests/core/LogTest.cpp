#include "support/CoreFixtures.h"

#include "core/AppPaths.h"
#include "core/Log.h"

#include "support/PlantedLinks.h"
#include "support/TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

TEST(Log, EveryStartEmptiesTheFileAndLinesEndInCrLf)
{
    TestFolder folder(false);
    StartLogFile();
    WriteLog(QStringLiteral("first run"));
    StartLogFile();
    WriteLog(QStringLiteral(u"caf\u00e9"));
    EXPECT_EQ(folder.readFile(QStringLiteral("Vessimar.log")), QByteArray("Started log file\r\ncaf\xe9\r\n"));
}

TEST(Log, ALineThatCannotBeWrittenIsDropped)
{
    TestFolder folder(false);
    AppPaths::setProgramFolder(folder.filePath(QStringLiteral("no/such/folder")));
    StartLogFile();
    WriteLog(QStringLiteral("lost"));
    EXPECT_TRUE(LogFileLines().isEmpty());
}

TEST(Log, IsWrittenThroughTheUsersOwnLinkAndNeverThroughAnothersLink)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "giving a link to another user needs root";
    TestFolder folder(false);
    const QString logPath = folder.filePath(QStringLiteral("Vessimar.log"));
    const QString privateFile = folder.filePath(QStringLiteral("private.txt"));
    folder.writeFile(QStringLiteral("private.txt"), "kept");

    PlantedLinks::PlantOthersLink(logPath, privateFile);
    StartLogFile();
    WriteLog(QStringLiteral("a line"));
    EXPECT_EQ(folder.readFile(QStringLiteral("private.txt")), QByteArray("kept"));

    QFile::remove(logPath);
    ASSERT_TRUE(QFile::link(privateFile, logPath));
    StartLogFile();
    EXPECT_EQ(folder.readFile(QStringLiteral("private.txt")), QByteArray("Started log file\r\n"));
}

// In a program folder that the user's group may write, another user replaces the log, once the
// program has started, by a link to a file of the user's, or puts a second name of one of the
// user's files there before the start: no line ever reaches the user's file, and the lines go to
// the log opened at the start.
TEST(Log, LinesGoOnlyToTheFileOpenedAtTheStart)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "giving a link to another user needs root";
    TestFolder folder(false);
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 02775), 0);
    const QString logPath = folder.filePath(QStringLiteral("Vessimar.log"));
    const QString thesis = folder.writeFile(QStringLiteral("thesis.txt"), "the user's thesis\r\n");

    StartLogFile();
    const QString movedLog = folder.filePath(QStringLiteral("moved.log"));
    ASSERT_TRUE(QFile::rename(logPath, movedLog));
    PlantedLinks::PlantOthersLink(logPath, thesis);
    WriteLog(QStringLiteral("Saving user preferences"));
    EXPECT_EQ(ReadFileBytes(thesis), QByteArray("the user's thesis\r\n"));
    EXPECT_EQ(ReadFileBytes(movedLog), QByteArray("Started log file\r\nSaving user preferences\r\n"));

    ASSERT_TRUE(QFile::remove(logPath));
    ASSERT_EQ(::link(QFile::encodeName(thesis).constData(), QFile::encodeName(logPath).constData()), 0);
    StartLogFile();
    WriteLog(QStringLiteral("a line"));
    EXPECT_EQ(ReadFileBytes(thesis), QByteArray("the user's thesis\r\n")) << "a second name of another file is no log";
}
