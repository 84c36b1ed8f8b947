#include "support/CoreFixtures.h"

#include "core/AppPaths.h"
#include "core/Log.h"

#include "support/TestFolder.h"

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
