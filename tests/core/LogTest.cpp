#include "support/CoreFixtures.h"

#include "core/AppPaths.h"
#include "core/Log.h"

#include "support/PlantedLinks.h"
#include "support/TestFolder.h"

#include <QFile>

#include <gtest/gtest.h>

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
