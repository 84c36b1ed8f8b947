#include "manifest_editor/RichTextFile.h"
#include "support/ChildProcess.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

// A note or certification text saved over an older file, its writes cut off by the system
// part-way: the older file stays byte for byte and the failure names the cause.
TEST(RichTextFile, ACutOffSaveKeepsTheOldFileAndNamesTheCause)
{
    TestFolder folder(false);
    for (const char* name : {"notes.rtf", "certification.txt"}) {
        SCOPED_TRACE(name);
        const QString target = folder.writeFile(QString::fromLatin1(name), "the old text\r\n");
        ExpectCutWriteKeepsTarget(target, 4096, [&] { RichTextFile::write(target, QStringLiteral("a long line of the note\n").repeated(1000)); });
    }
}
