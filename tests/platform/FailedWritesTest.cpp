#include "platform/error/VsError.h"
#include "platform/file/SafeSaveFile.h"
#include "platform/file/WorkFileRecord.h"
#include "platform/ini/IniFile.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportDocumentFile.h"
#include "platform/report/RtfExport.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"
#include "support/ChildProcess.h"
#include "support/PlantedLinks.h"
#include "support/SampleReport.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace {

// Bytes that no compression shrinks, so an archive of them is as large as they are.
QByteArray incompressible(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(106);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// Each writer of the program's files, as a case: what it writes, the file it replaces, and how
// many bytes of a file cut it off part-way.
struct Writer {
    const char* why;
    QString target;
    qint64 mostBytes;
    std::function<void(const QString&)> write;
    // A file the user names, rather than one the program names in a work folder of its own.
    bool namedByUser = true;
};

class FailedWrites : public ::testing::Test
{
protected:
    FailedWrites()
    {
        ReportDocumentFile::save(document, folder.filePath(QStringLiteral("whole.rdf")));
        QDir().mkpath(folder.filePath(QStringLiteral("source")));
        QDir().mkpath(folder.filePath(QStringLiteral("out")));
        largeFile = folder.writeFile(QStringLiteral("source/large.bin"), incompressible(200'000));
        cZip zip;
        zip.setZipFile(archive);
        zip.AddFileSpec(largeFile);
        zip.Zip();
    }

    QList<Writer> writers() const
    {
        const qint64 wholeDocument = QFileInfo(folder.filePath(QStringLiteral("whole.rdf"))).size();
        return {
            {"a report document whose compressed content is cut off aside", QStringLiteral("old.rdf"), wholeDocument / 2,
             [this](const QString& target) { ReportDocumentFile::save(document, target); }},
            {"a report document cut off in its own file", QStringLiteral("old.rdf"), wholeDocument - 8,
             [this](const QString& target) { ReportDocumentFile::save(document, target); }},
            {"a PDF export", QStringLiteral("old.pdf"), 4096, [this](const QString& target) { PdfExport::write(document, target); }},
            {"an RTF export", QStringLiteral("old.rtf"), 4096, [this](const QString& target) { RtfExport::write(document, target); }},
            {"a profile file", QStringLiteral("old.ini"), 4096,
             [](const QString& target) {
                 IniFile ini(target);
                 ini.write(QStringLiteral("Section"), QStringLiteral("Key"), QString(10'000, QLatin1Char('v')));
                 QString failure;
                 // As the program's options say it, naming the file.
                 if (!ini.save(&failure))
                     throw VsError(VsErrorNumber::PathFileAccessError, QStringLiteral("%1 could not be written: %2").arg(target, failure));
             }},
            {"an archive", QStringLiteral("old.zip"), 100'000,
             [this](const QString& target) {
                 cZip zip;
                 zip.setZipFile(target);
                 zip.AddFileSpec(largeFile);
                 zip.Zip();
             }},
            {"an entry extracted over a file", QStringLiteral("large.bin"), 100'000,
             [this](const QString& target) {
                 cUnzip unzip;
                 unzip.setZipFile(archive);
                 unzip.setUnzipFolder(QFileInfo(target).absolutePath());
                 unzip.setOverwriteExisting(true);
                 unzip.Directory();
                 unzip.setFileSelected(1, true);
                 unzip.Unzip();
             },
             false},
        };
    }

    // Runs `expect` on each writer of a file the user names, in a folder of its own under `root`,
    // with a save that returns the failure's message (empty when saved).
    void forEachWriterTheUserNames(const QString& root,
                                   const std::function<void(const QString& root, const QString& name,
                                                            const std::function<QString(const QString& path)>& save)>& expect) const
    {
        int number = 0;
        for (const Writer& writer : writers()) {
            if (!writer.namedByUser)
                continue;
            SCOPED_TRACE(writer.why);
            expect(folder.filePath(QStringLiteral("%1-%2").arg(root).arg(++number)), writer.target, [&](const QString& path) {
                try {
                    writer.write(path);
                } catch (const VsError& error) {
                    return error.description();
                }
                return QString();
            });
        }
    }

    // The target of a case, holding the old file.
    QString oldFileOf(const Writer& writer) const
    {
        return folder.writeFile(QStringLiteral("out/") + writer.target, QByteArray("the old file, kept\r\n"));
    }

    TestFolder folder{false};
    SampleReport report{longNote()};
    const Document& document = report.run();
    QString largeFile;
    const QString archive = folder.filePath(QStringLiteral("source/large.zip"));
};

} // namespace

// Each writer, its writes cut off part-way by the system (a full disk, a file-size limit): the
// failure names the cause, and the file it was to replace stays byte for byte as it was, with no
// temporary file left beside it.
TEST_F(FailedWrites, EachWriterKeepsTheOldFileAndNamesTheCause)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.why);
        const QString target = oldFileOf(writer);
        ExpectCutWriteKeepsTarget(target, writer.mostBytes, [&] { writer.write(target); });
        // Without the limit the same write goes through.
        writer.write(target);
        EXPECT_NE(ReadFileBytes(target), QByteArray("the old file, kept\r\n"));
    }
}

// Each writer killed part-way leaves its work file beside the target, or in the system's
// temporary folder, recorded in the program's work area; the next start removes them, and no
// file of the user's nor the work file of a save still running.
TEST_F(FailedWrites, TheNextStartRemovesTheWorkFilesOfAKilledWriter)
{
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.why);
        const QString target = oldFileOf(writer);
        ExpectKilledWriteLeftoversRemoved(target, writer.mostBytes, [&] { writer.write(target); }, RemoveDeadWorkFiles);
    }
}

// Each writer of a file the user names, saving to a name in a shared folder that another user
// has planted a link under, writes nothing through it; through the user's own links it saves
// the file they lead to.
TEST_F(FailedWrites, EachWriterSavesOnlyThroughTheUsersOwnLinks)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    forEachWriterTheUserNames(QStringLiteral("links"), PlantedLinks::ExpectSavesFollowOnlyTheUsersOwnLinks);
}

// Each writer of a file the user names, saving down the user's own relative links through linked
// folders, writes exactly the file that opening the path reaches.
TEST_F(FailedWrites, EachWriterSavesTheFileThatOpeningThePathReaches)
{
    forEachWriterTheUserNames(QStringLiteral("reach"), PlantedLinks::ExpectSavesReachWhatOpeningThePathReaches);
}

// Each writer of a file the user names, refused or cut off by the system, names that file and the
// system's own cause, and keeps the old file: a name ending in "/" (which names a folder), a full
// disk, a file-size limit, and a read-only mount, over the old file and beside it. The disk and
// the mount are the test's own, in a child of its own mount namespace.
TEST_F(FailedWrites, EachWriterNamesTheFileAndTheSystemsCause)
{
    const QByteArray old("the old file, kept\r\n");
    forEachWriterTheUserNames(QStringLiteral("causes"), [&](const QString& root, const QString& name, const auto& save) {
        const QString full = QDir(root).filePath(QStringLiteral("full"));
        const QString readOnly = QDir(root).filePath(QStringLiteral("read-only"));
        ASSERT_TRUE(QDir().mkpath(full) && QDir().mkpath(readOnly));
        const QString existing = folder.writeFile(QDir(root).filePath(name).mid(folder.path().size() + 1), old);
        const auto expectNamed = [](const QString& message, const QString& file, const QString& cause) {
            EXPECT_TRUE(message.contains(file) && message.contains(cause)) << message.toStdString() << "\n  not naming " << file.toStdString()
                                                                          << " and " << cause.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("/proc/self/fd"))) << message.toStdString();
        };
        expectNamed(save(existing + QLatin1Char('/')), existing + QStringLiteral("/ (Not a directory)"), QString());
        expectNamed(ChildProcess::RunWithFileSizeLimit(1024, [&] { return save(existing); }), existing, QStringLiteral("File too large"));
        EXPECT_EQ(ReadFileBytes(existing), old);

        const QString outcome = ChildProcess::RunWithOwnMounts([&] {
            // A disk of one page, the old file on it.
            if (!ChildProcess::MountTmpfs(full, "size=4k") || !ChildProcess::MountReadOnly(readOnly))
                return QStringLiteral("skip: nothing mounted");
            const QString onFullDisk = QDir(full).filePath(name);
            QFile file(onFullDisk);
            if (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size() || !file.flush())
                return QStringLiteral("skip: the old file was not written");
            file.close();
            return QStringList{save(onFullDisk), save(QDir(readOnly).filePath(QStringLiteral("new-") + name)),
                               QString::fromUtf8(ReadFileBytes(onFullDisk))}
                .join(QLatin1Char('\n'));
        });
        if (outcome.startsWith(QStringLiteral("skip: ")))
            GTEST_SKIP() << outcome.toStdString();
        const QStringList seen = outcome.split(QLatin1Char('\n'));
        ASSERT_GE(seen.size(), 3) << outcome.toStdString();
        expectNamed(seen[0], QDir(full).filePath(name), QStringLiteral("No space left on device"));
        expectNamed(seen[1], readOnly, QStringLiteral("Read-only file system"));
        EXPECT_EQ(seen.mid(2).join(QLatin1Char('\n')).toUtf8(), old);

        // Over a file on the read-only mount: the mount's own answer, not the file's permissions.
        const QString outcomeOver = ChildProcess::RunWithOwnMounts([&] {
            if (!ChildProcess::MountReadOnly(QFileInfo(existing).absolutePath()))
                return QStringLiteral("skip: nothing mounted");
            return save(existing);
        });
        expectNamed(outcomeOver, existing, QStringLiteral("Read-only file system"));
        EXPECT_EQ(ReadFileBytes(existing), old);
    });
}

// A save over a colleague's file in a shared folder that passes no group to its files keeps the
// file's group and its permissions, so that the colleague may go on writing it: the user belongs
// to that group. Run as the other user, of the shared group besides its own.
TEST_F(FailedWrites, EachWriterKeepsTheGroupOfAColleaguesFile)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "saving as another user takes root";
    constexpr uid_t kColleague = 4242;
    constexpr gid_t kShare = 4243;
    forEachWriterTheUserNames(QStringLiteral("group"), [&](const QString& root, const QString& name, const auto& save) {
        ASSERT_TRUE(QDir().mkpath(root));
        // The shared folder: the group's to write, without set-group-ID.
        ASSERT_EQ(::chown(QFile::encodeName(root).constData(), 0, kShare), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(root).constData(), 0775), 0);
        const QString colleagues = folder.writeFile(QDir(root).filePath(name).mid(folder.path().size() + 1), "the colleague's file\r\n");
        ASSERT_EQ(::chown(QFile::encodeName(colleagues).constData(), kColleague, kShare), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(colleagues).constData(), 0664), 0);
        const QString message = ChildProcess::RunAsAnotherUserOfGroups(folder.path(), {kShare}, [&] { return save(colleagues); });
        EXPECT_TRUE(message.isEmpty()) << message.toStdString();
        struct stat saved {};
        ASSERT_EQ(::stat(QFile::encodeName(colleagues).constData(), &saved), 0);
        EXPECT_NE(ReadFileBytes(colleagues), "the colleague's file\r\n");
        EXPECT_EQ(saved.st_gid, kShare);
        EXPECT_EQ(saved.st_mode & 07777, 0664u);
    });
}

// A save refused by the folder it goes into names the folder and the rule, not the file: a folder
// the user may not write, and another user's file in a shared folder with the sticky bit. Run as
// the other user, whom the system holds to both.
TEST(SafeSave, ARefusalByTheFolderNamesTheFolderAndTheRule)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "saving as another user takes root";
    TestFolder folder{false};
    const QString locked = folder.filePath(QStringLiteral("locked"));
    const QString sticky = folder.filePath(QStringLiteral("sticky"));
    ASSERT_TRUE(QDir().mkpath(locked) && QDir().mkpath(sticky));
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    // A colleague's file that anyone may write, in the shared folder.
    const QString colleagues = folder.writeFile(QStringLiteral("sticky/shared.txt"), "the colleague's file\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(colleagues).constData(), 0666), 0);
    const struct {
        const char* why;
        QString target;
        QString expected;
    } cases[] = {
        {"a folder the user may not write", locked + QStringLiteral("/new.txt"),
         QStringLiteral("its folder %1 does not let you make a file in it (Permission denied)").arg(locked)},
        {"another user's file in a sticky folder", colleagues,
         QStringLiteral("%1 is another user's file in %2, a folder with the sticky bit, where only a file's owner may replace it "
                        "(Operation not permitted)")
             .arg(colleagues, sticky)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString message = ChildProcess::RunAsAnotherUser(folder.path(), [&] {
            try {
                WriteFileSafely(c.target, [](QIODevice& device) { device.write("the user's text\r\n"); }, VsErrorNumber::PathFileAccessError,
                                QStringLiteral("Test"));
            } catch (const VsError& error) {
                return error.description();
            }
            return QStringLiteral("saved");
        });
        EXPECT_TRUE(message.contains(c.expected)) << message.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(colleagues), "the colleague's file\r\n");
    EXPECT_TRUE(QDir(locked).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
    EXPECT_EQ(QDir(sticky).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList{"shared.txt"});
}

// In a folder that others may write, another user moves the work file of a save away while it
// is written and puts a link of theirs under its name: that is never put in the target's place.
TEST(SafeSave, AWorkFileReplacedWhileWrittenIsNeverPutInPlace)
{
    if (!PlantedLinks::CanPlantAsAnotherUser())
        GTEST_SKIP() << "planting another user's links takes root";
    TestFolder folder{false};
    const PlantedLinks::Scene scene(folder.filePath(QStringLiteral("scene")));
    ASSERT_EQ(::chmod(QFile::encodeName(scene.shared).constData(), 0777), 0);
    const QString target = QDir(scene.shared).filePath(QStringLiteral("report.txt"));
    folder.writeFile(QStringLiteral("scene/shared/report.txt"), "the old report\r\n");
    const auto guarded = scene.guarded();

    QString message;
    try {
        WriteFileSafely(
            target,
            [&](QIODevice& device) {
                device.write("the new report\r\n");
                const QString work = qobject_cast<QFile*>(&device)->fileName();
                ASSERT_TRUE(QFile::rename(work, folder.filePath(QStringLiteral("stash"))));
                PlantedLinks::PlantOthersLink(work, scene.privateFile);
            },
            VsErrorNumber::PathFileAccessError, QStringLiteral("Test"));
    } catch (const VsError& error) {
        message = error.description();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("was replaced by another while it was written"))) << message.toStdString();
    EXPECT_EQ(ReadFileBytes(target), "the old report\r\n");
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_TRUE(scene.guarded() == guarded);
}
