/*
 * Checks how archives are written by cZip and listed and extracted by cUnzip, along with the
 * directory check and the file reader beneath them. A test makes an archive in a TestFolder
 * through zipOf, writeRawArchive or CraftedZip, or by changing bytes of a good one, then calls
 * setZipFile, Directory and Unzip in that order, with ceilings and selections set between. Files
 * and entries are numbered from 1. A refusal is a VsError, and after one the tests also look at
 * what the list and the folder hold, so that a half-done listing or extraction shows.
 */
#include "platform/error/VsError.h"
#include "platform/zip/ZipCentralDirectory.h"
#include "platform/zip/ZipListedRecords.h"
#include "platform/zip/ZipReadFile.h"
#include "platform/zip/cUnzip.h"
#include "platform/zip/cZip.h"

#include "support/CraftedZip.h"
#include "support/QStringPrinter.h"
#include "support/TestFolder.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <zlib.h>

#include <cstdio>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

namespace {

// An entry of an archive written by hand, for names and kinds the program never writes.
struct RawEntry {
    QString name;
    QByteArray data;
    // The entry is marked as a link in its attributes, and its data is then the path the link
    // would point to.
    bool symbolicLink = false;
    bool stored = false;          // no compression, so the data lies in the file as given
    // Null writes the entry without encryption.
    const char* password = nullptr;
};

// The fatal assertions need a function returning void, and they leave only this function: a test
// whose archive could not be written goes on and fails again further down.
void writeRawArchive(const QString& path, const QList<RawEntry>& entries)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const RawEntry& raw : entries) {
        QuaZipNewInfo info(raw.name);
        // The upper 16 bits of the external attributes carry the Unix mode. Octal 0120000 is the
        // file type of a symbolic link and 0777 its permissions.
        if (raw.symbolicLink)
            info.externalAttr = quint32(0120777) << 16;
        // The encryption header goes out before the data and holds a check taken from the data's
        // CRC, so the CRC must be known when the entry is opened.
        const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(raw.data.constData()), uInt(raw.data.size()));
        QuaZipFile file(&zip);
        // Method 0 stores the bytes unchanged; Z_DEFLATED compresses them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, info, raw.password, crc, raw.stored ? 0 : Z_DEFLATED));
        file.write(raw.data);
        file.close();
    }
    // Closing writes the central directory, so the error is asked for only afterwards.
    zip.close();
    ASSERT_EQ(zip.getZipError(), ZIP_OK);
}

// Every file and link below a folder, as paths relative to it.
QStringList treeBelow(const QString& folder)
{
    QStringList paths;
    // System takes in links that point nowhere and Hidden takes in dot files, so a stray link or
    // temporary file is seen as well. Folders themselves are not listed: an empty one goes
    // unnoticed.
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so the paths are sorted, and the lists they are compared
    // with must be written in sorted order.
    paths.sort();
    return paths;
}

// Stores the files under the settings a new cZip starts with and hands the path back, so a test
// can make and use an archive in one expression. An error raised by Zip passes through to the
// caller, which the failing cases rely on.
QString zipOf(const QString& archive, const QStringList& files)
{
    cZip zip;
    zip.setZipFile(archive);
    for (const QString& file : files)
        zip.AddFileSpec(file);
    zip.Zip();
    return archive;
}

QStringList listedNames(const QString& archive)
{
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    QStringList names;
    // The entries are numbered from 1 to FileCount, both included.
    for (int i = 1; i <= unzip.FileCount(); ++i)
        names << unzip.FileName(i);
    return names;
}

// Extracts the listed archive into out: the files that land there, or (none expected) a refusal.
void expectExtracted(cUnzip& unzip, const QString& out, const QStringList& extracted)
{
    // An empty list of expected files stands for a refusal, so a case where an extraction succeeds
    // and writes nothing cannot be expressed here.
    unzip.setUnzipFolder(out);
    if (extracted.isEmpty())
        EXPECT_THROW(unzip.Unzip(), VsError);
    else
        EXPECT_NO_THROW(unzip.Unzip());
    // Compared after a refusal too: the folder must then hold no files, not those written before
    // the error.
    EXPECT_EQ(treeBelow(out), extracted);
}

// Lists the archive: true when listed, false when refused for a damaged directory.
bool listedUnlessDamaged(cUnzip& unzip)
{
    // A VsError of another kind also returns false, but its description then fails the comparison
    // below, so a refusal for a different reason cannot pass as a damaged directory.
    try {
        unzip.Directory();
        return true;
    } catch (const VsError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The directory of the archive %1 is damaged.").arg(unzip.ZipFile()));
        EXPECT_EQ(unzip.FileCount(), 0);
        return false;
    }
}

} // namespace

TEST(Zip, StoresOneFileByBareNameFromAFolderWithBlanks)
{
    TestFolder folder(false);
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("My Data Files/sub folder")));
    // 15 bytes repeated 5000 times make 75,000 bytes that compress to very little, which the ratio
    // checked below depends on.
    const QByteArray data = QByteArray("SQLite format 3").repeated(5000);
    const QString source = folder.writeFile(QStringLiteral("My Data Files/sub folder/Vs Data.mdb"), data);

    const QString archive = zipOf(folder.filePath(QStringLiteral("My Data Files/backup 1.zip")), {source});

    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 1);
    // The source lay two folders down, yet only its bare name is stored, and the folder of the
    // entry is empty.
    EXPECT_EQ(unzip.FileName(1), QStringLiteral("Vs Data.mdb"));
    EXPECT_EQ(unzip.FileDirectory(1), QString());
    EXPECT_EQ(unzip.FileSize(1), data.size());
    // The listed CRC and size are those of the data before compression.
    EXPECT_EQ(unzip.FileCRC(1), crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    EXPECT_EQ(unzip.FileCompressionMethod(1), QStringLiteral("Deflated"));
    EXPECT_GT(unzip.FileCompressionRatio(1), 90);
    EXPECT_FALSE(unzip.FileEncrypted(1));
    // Each entry is selected once listed, so Unzip needs no call to setFileSelected to extract
    // this one.
    EXPECT_TRUE(unzip.FileSelected(1));

    // This folder does not exist yet; the extraction has to create it.
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("out here")));
    unzip.Unzip();
    EXPECT_EQ(ReadFileBytes(folder.filePath(QStringLiteral("out here/Vs Data.mdb"))), data);
    // The tree of the whole test folder is compared, so a temporary file left beside the archive,
    // the source or the extracted file would show.
    EXPECT_EQ(treeBelow(folder.path()),
              (QStringList{"My Data Files/backup 1.zip", "My Data Files/sub folder/Vs Data.mdb", "out here/Vs Data.mdb"}))
        << "no temporary file is left";
}

TEST(Zip, SecondZipReplacesTheArchiveRatherThanAddingToIt)
{
    TestFolder folder(false);
    const QString archive = folder.filePath(QStringLiteral("x.zip"));
    // Each call uses a new cZip on the same path, so the second meets an archive that is already
    // there.
    zipOf(archive, {folder.writeFile(QStringLiteral("first.mdb"), "one")});
    zipOf(archive, {folder.writeFile(QStringLiteral("second.mdb"), "two")});

    EXPECT_EQ(listedNames(archive), QStringList{"second.mdb"});
    EXPECT_EQ(treeBelow(folder.path()), (QStringList{"first.mdb", "second.mdb", "x.zip"}));
}

TEST(Zip, FailingZipKeepsTheOldArchiveByteForByte)
{
    TestFolder folder(false);
    const QString archive = zipOf(folder.filePath(QStringLiteral("old.zip")), {folder.writeFile(QStringLiteral("kept.mdb"), "kept")});
    // The archive's bytes are kept to compare after each failure: a new archive may take the old
    // one's place only once it is complete.
    const QByteArray before = ReadFileBytes(archive);
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("a")));
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("b")));
    // The two files differ in folder only. Stored by bare name they would be two entries called
    // twin.mdb, so the pair is refused.
    const QString twinA = folder.writeFile(QStringLiteral("a/twin.mdb"), "a");
    const QString twinB = folder.writeFile(QStringLiteral("b/twin.mdb"), "b");

    const struct {
        const char* why;
        QStringList specs;
        QString named;   // the file the message names besides the archive
    } cases[] = {
        {"missing file", {folder.filePath(QStringLiteral("kept.mdb")), folder.filePath(QStringLiteral("gone.mdb"))},
         QStringLiteral("gone.mdb")},
        {"a folder, not a file", {folder.filePath(QStringLiteral("a"))}, folder.filePath(QStringLiteral("a"))},
        {"pattern matching nothing", {folder.filePath(QStringLiteral("*.dbf"))}, QStringLiteral("*.dbf")},
        {"two files of one bare name", {twinA, twinB}, QStringLiteral("twin.mdb")},
        {"the archive itself", {archive}, archive},
        {"nothing listed", {}, QString()},
    };
    // In the first case a good file comes before the missing one, so the failure comes with a file
    // already accepted. The old archive must stand whole in each case, whether the list fails at
    // its start, in its middle or for holding nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        try {
            zipOf(archive, c.specs);
            ADD_FAILURE() << "no error raised";
        } catch (const VsError& error) {
            // The message must name the archive and, where one file is to blame, that file or
            // pattern too.
            EXPECT_TRUE(error.description().contains(archive)) << error.description().toStdString();
            EXPECT_TRUE(error.description().contains(c.named)) << error.description().toStdString();
        }
        EXPECT_EQ(ReadFileBytes(archive), before);
        // Neither a half-written archive nor a temporary file may stay after the error.
        EXPECT_EQ(treeBelow(folder.path()), (QStringList{"a/twin.mdb", "b/twin.mdb", "kept.mdb", "old.zip"}));
    }

    // Here the source file is good and the folder for the new archive does not exist, so it is the
    // writing that fails.
    EXPECT_THROW(zipOf(folder.filePath(QStringLiteral("no such folder/new.zip")), {twinA}), VsError)
        << "a folder that cannot take the archive";
}

TEST(Zip, PatternsFolderNamesAndSpecList)
{
    TestFolder folder(false);
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("data/sub")));
    folder.writeFile(QStringLiteral("data/a.dbf"), "a");
    folder.writeFile(QStringLiteral("data/b.txt"), "b");
    folder.writeFile(QStringLiteral("data/sub/c.dbf"), "c");
    // The pattern is kept as given and matched when Zip runs, so the same list gives other files
    // once the settings change below.
    const QString pattern = folder.filePath(QStringLiteral("data/*.dbf"));

    cZip zip;
    zip.setZipFile(folder.filePath(QStringLiteral("p.zip")));
    zip.AddFileSpec(pattern);
    zip.Zip();
    // Without recursion only the pattern's own folder is searched: a.dbf is found, and sub/c.dbf
    // is not.
    EXPECT_EQ(listedNames(zip.ZipFile()), QStringList{"a.dbf"});

    // The same object zips again: its list of files outlasts a call to Zip, and the new archive
    // replaces the one before.
    zip.setRecurseSubDirs(true);
    zip.Zip();
    EXPECT_EQ(listedNames(zip.ZipFile()), (QStringList{"a.dbf", "c.dbf"}));

    zip.setStoreFolderNames(true);
    zip.Zip();
    cUnzip unzip;
    unzip.setZipFile(zip.ZipFile());
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 2);
    // The path as the entry is to carry it: mid(1) drops the leading slash and the other slashes
    // become backslashes, so /tmp/t/data/sub is expected as tmp\t\data\sub.
    const QString folderOfSub = QDir::cleanPath(folder.filePath(QStringLiteral("data/sub"))).mid(1).replace('/', '\\');
    EXPECT_EQ(unzip.FileDirectory(2), folderOfSub) << "folders stored from the root down, without the root";

    // The list counts what was added, not what it matched: two files were stored from one pattern.
    EXPECT_EQ(zip.FileSpecCount(), 1);
    EXPECT_EQ(zip.FileSpec(1), pattern);
    zip.setFileSpec(1, QStringLiteral("other"));
    EXPECT_EQ(zip.FileSpec(1), QStringLiteral("other"));
    // With one pattern in the list the only valid number is 1, so 0 and 2 are the nearest on
    // either side.
    for (int index : {0, 2}) {
        try {
            zip.FileSpec(index);
            ADD_FAILURE() << index;
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), VsErrorNumber::SubscriptOutOfRange);
        }
    }
    zip.ClearFileSpecs();
    EXPECT_EQ(zip.FileSpecCount(), 0);
}

TEST(Zip, FolderNamesLongerThanAWindowsPathAreStoredAndReadBackWhole)
{
    TestFolder folder(false);
    // Three names of 100 letters and the two slashes between them make 302 characters, past the
    // 260 of a classic Windows path, while each name alone is short enough for a file system.
    const QString deep = QStringList(3, QString(100, u'f')).join(u'/');
    ASSERT_TRUE(QDir(folder.path()).mkpath(deep));
    cZip zip;
    zip.setZipFile(folder.filePath(QStringLiteral("deep.zip")));
    zip.setStoreFolderNames(true);
    zip.AddFileSpec(folder.writeFile(deep + QStringLiteral("/VsData.mdb"), "data"));
    zip.Zip();

    cUnzip unzip;
    unzip.setZipFile(zip.ZipFile());
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 1);
    // The stored folder begins with the path of the test folder, which differs from run to run, so
    // only its end is compared.
    EXPECT_TRUE(unzip.FileDirectory(1).endsWith(QString(deep).replace(u'/', u'\\')));
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("out")));
    unzip.Unzip();
    // The extraction uses the bare name and leaves the stored folders out, so the file lies
    // directly in the folder chosen.
    EXPECT_EQ(folder.readFile(QStringLiteral("out/VsData.mdb")), QByteArray("data"));
}

TEST(Zip, AnExistingFileWhoseNameLooksLikeAPatternIsStoredItself)
{
    TestFolder folder(false);
    // Read as a pattern, VsData[1].mdb matches VsData1.mdb and not itself, so this file would be
    // stored in place of the one named.
    folder.writeFile(QStringLiteral("VsData1.mdb"), "another database");
    const QString source = folder.writeFile(QStringLiteral("VsData[1].mdb"), "the database named");

    const QString archive = zipOf(folder.filePath(QStringLiteral("b.zip")), {source});

    EXPECT_EQ(listedNames(archive), QStringList{"VsData[1].mdb"});
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("out")));
    unzip.Unzip();
    // The content is compared as well as the name, since it tells which of the two files was
    // stored.
    EXPECT_EQ(ReadFileBytes(folder.filePath(QStringLiteral("out/VsData[1].mdb"))), QByteArray("the database named"));
}

TEST(Zip, EntryNamesAreWindows1252UnlessFlaggedUtf8)
{
    TestFolder folder(false);
    // Both accented letters and the euro sign have a Windows-1252 byte, E9 and 80, while the Greek
    // letter in the next name has none.
    const QString western = QStringLiteral("R\u00e9sum\u00e9 \u20ac.mdb");
    const QString greek = QStringLiteral("\u03a9mega.mdb");
    const QString archive =
        zipOf(folder.filePath(QStringLiteral("n.zip")), {folder.writeFile(western, "w"), folder.writeFile(greek, "g")});

    const QByteArray bytes = ReadFileBytes(archive);
    // The first local header: flags at offset 6, name length at 26, the name from 30.
    const auto flags = quint16(uchar(bytes[6]) | uchar(bytes[7]) << 8);
    const int nameLength = uchar(bytes[26]) | uchar(bytes[27]) << 8;
    // The first header belongs to the first file added, the one with the western name, which must
    // be stored with one byte for each character.
    EXPECT_EQ(bytes.mid(30, nameLength), QByteArray("R\xe9sum\xe9 \x80.mdb"));
    // Bit 11 of the flags says that a name is UTF-8. Set here, it would have a reader take the
    // byte E9 for part of a longer sequence.
    EXPECT_EQ(flags & 0x0800, 0) << "no UTF-8 flag on a Windows-1252 name";
    EXPECT_TRUE(bytes.contains(greek.toUtf8())) << "a name outside Windows-1252 travels as UTF-8, flagged so it reads back";

    EXPECT_EQ(listedNames(archive), (QStringList{western, greek}));
}

TEST(Unzip, ListsFilesByBareNameAndFolder)
{
    TestFolder folder(false);
    const QString archive = folder.filePath(QStringLiteral("l.zip"));
    // The data given for the folder and dot entries is empty. Both slashes and backslashes
    // separate folders in these names, and one name begins with a slash.
    writeRawArchive(archive, {{QStringLiteral("top/"), {}},
                              {QStringLiteral("top/inner/one.txt"), "1"},
                              {QStringLiteral("win\\style\\two.txt"), "2"},
                              {QStringLiteral("/three.txt"), "3"},
                              {QStringLiteral("top/."), {}},
                              {QStringLiteral("top/.."), {}}});
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 3) << "folder entries and the names . and .. are not listed";
    // Numbers run over the listed files only: the folder entry comes first in the archive, yet
    // number 1 is the file after it.
    EXPECT_EQ(unzip.FileName(1), QStringLiteral("one.txt"));
    EXPECT_EQ(unzip.FileDirectory(1), QStringLiteral("top\\inner"));
    EXPECT_EQ(unzip.FileName(2), QStringLiteral("two.txt"));
    EXPECT_EQ(unzip.FileDirectory(2), QStringLiteral("win\\style"));
    EXPECT_EQ(unzip.FileName(3), QStringLiteral("three.txt"));
    // The leading slash is dropped and leaves no folder.
    EXPECT_EQ(unzip.FileDirectory(3), QString());
    EXPECT_THROW(unzip.FileName(4), VsError);

    unzip.Directory();
    EXPECT_EQ(unzip.FileCount(), 3) << "listing again replaces the list";
    // Setting the path empties the list, even for the same path, so Directory has to be called
    // again before names can be read.
    unzip.setZipFile(archive);
    EXPECT_EQ(unzip.FileCount(), 0);
}

TEST(Unzip, ACeilingRefusesAnEntryStatedLargerBeforeAnythingIsExtracted)
{
    TestFolder folder(false);
    const QString archive = folder.filePath(QStringLiteral("c.zip"));
    // Zeros compress to almost nothing: the archive is small, its second entry is not.
    writeRawArchive(archive, {{QStringLiteral("small.txt"), "small"}, {QStringLiteral("large.txt"), QByteArray(5000, '\0')}});
    const struct {
        const char* why;
        qint64 ceiling;
        // Whether the second entry, the one of 5000 bytes, takes part in the extraction.
        bool largeSelected;
        QStringList extracted;   // empty: refused
    } cases[] = {
        {"an entry above the ceiling refuses the extraction", 4999, true, {}},
        {"an entry of exactly the ceiling extracts", 5000, true, {QStringLiteral("large.txt"), QStringLiteral("small.txt")}},
        {"an entry above it that is not selected stays out of the way", 1000, false, {QStringLiteral("small.txt")}},
        {"no ceiling, as a backup restore has", -1, true, {QStringLiteral("large.txt"), QStringLiteral("small.txt")}},
    };
    // The ceiling itself is still allowed, so 4999 refuses the entry of 5000 bytes and 5000 takes
    // it. In the refused case small.txt would pass on its own and comes first, yet it must not be
    // written either: sizes are checked for the whole selection before any file is made.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each ceiling gets a folder of its own, so files from one case are not counted in the
        // next.
        const QString out = folder.filePath(QStringLiteral("out-%1").arg(c.ceiling));
        cUnzip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        // The ceiling acts on Unzip, so it can be set after the listing; the list still shows the
        // larger entry.
        unzip.setLargestEntrySize(c.ceiling);
        unzip.setFileSelected(2, c.largeSelected);
        expectExtracted(unzip, out, c.extracted);
    }
}

// A small archive states huge work where its entries expand without limit: an entry may expand
// only so many times the bytes it is packed in, or to a floor for a small one. One stated
// further is refused before anything is extracted, the message naming the ceiling; one stating
// less than its data inflates to is stopped as its bytes are counted, whatever it states.
TEST(Unzip, AnEntryExpandingFurtherThanTheCeilingIsRefusedBeforeAnythingIsExtracted)
{
    TestFolder folder(false);
    CraftedZip::Entry small{"small.txt", QByteArray(5000, '\0')};
    small.deflated = true;
    CraftedZip::Entry large{"large.txt", QByteArray(100000, '\0')};
    large.deflated = true;
    const QString archive = folder.writeFile(QStringLiteral("e.zip"), CraftedZip::archive({small, large}));
    // A first listing only finds out how small the zeros were packed, as that depends on the
    // compression and the cases below are computed from it.
    cUnzip listed;
    listed.setZipFile(archive);
    listed.Directory();
    const qint64 packed = listed.FilePackedSize(2);
    ASSERT_LT(packed, 1000) << "zeros pack to almost nothing";
    // Division rounded up gives the smallest whole ratio that still admits the entry. Were it
    // packed in 120 bytes, this would be 834, since 834 times 120 is 100,080, while 833 times 120
    // is 99,960 and falls short of 100,000.
    const qint64 largesRatio = (100000 + packed - 1) / packed;
    const QStringList both{QStringLiteral("large.txt"), QStringLiteral("small.txt")};
    const struct {
        const char* why;
        qint64 ratio;
        qint64 floor;
        QStringList extracted;   // empty: refused
    } cases[] = {
        {"no ceiling", 0, 0, both},
        {"the large entry beyond the ratio and the floor", 10, 10000, {}},
        {"both within the floor", 10, 100000, both},
        {"the large entry at exactly the ratio it expands by", largesRatio, 0, both},
        {"the large entry one past it", largesRatio - 1, 0, {}},
    };
    // An entry passes when it stays within either limit, the ratio or the floor. With a floor of 0
    // only the ratio counts, which the last two cases test on both sides of its edge; a ratio of 0
    // in the first case sets no ceiling.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString out = folder.filePath(QStringLiteral("out-%1-%2").arg(c.ratio).arg(c.floor));
        cUnzip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        unzip.setMostExpansion(c.ratio, c.floor);
        expectExtracted(unzip, out, c.extracted);
    }

    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    unzip.setMostExpansion(10, 10000);
    // The ceiling of an entry is the larger of the ratio times its packed size and the floor.
    // Fewer than 1000 packed bytes times 10 stay below 10,000, so the floor is the ceiling here.
    EXPECT_EQ(unzip.FileExpansionCeiling(1), 10000);
    EXPECT_EQ(unzip.FileExpansionCeiling(2), 10000);
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("out")));
    try {
        unzip.Unzip();
        ADD_FAILURE() << "extracted";
    } catch (const VsError& error) {
        // The message gives the stated size, the packed size and the ceiling that applied, so the
        // user can see which limit was met.
        EXPECT_EQ(error.description(), QStringLiteral("The entry large.txt of the archive %1 would expand to 100000 bytes from %2, more than 10000: "
                                                      "no entry may expand to more than 10 times the bytes it is packed in, or 10000 bytes "
                                                      "for a small one.")
                                           .arg(archive)
                                           .arg(packed));
    }

    // Stating no more than the ceiling, its data inflating to far more.
    CraftedZip::Entry lying = large;
    // A stated size of 2000 passes the check made beforehand, so only counting the bytes as they
    // are inflated can stop the 100,000 that follow.
    lying.statedSize = 2000;
    cUnzip liar;
    liar.setZipFile(folder.writeFile(QStringLiteral("lying.zip"), CraftedZip::archive({lying})));
    liar.Directory();
    liar.setMostExpansion(10, 2000);
    qint64 inflated = 0;
    // Adds up the bytes handed on during the extraction; returning true lets it go on, so the stop
    // has to come from the count and not from here.
    liar.setChunkWatcher([&inflated](int, QByteArrayView chunk) {
        inflated += chunk.size();
        return true;
    });
    const QString out = folder.filePath(QStringLiteral("lying"));
    // The entry had begun to inflate when it was refused, so this also checks that its partial
    // file was removed.
    expectExtracted(liar, out, {});
    EXPECT_LE(inflated, 2000) << "no byte past the stated size is handed on";
}

// Tens of thousands of empty entries cost a file each: no extraction writes more files than any
// reader of the program takes, and a selection of more is refused before the first is written.
TEST(Unzip, NoExtractionWritesMoreFilesThanAnyReaderTakes)
{
    TestFolder folder(false);
    const QString archive = folder.filePath(QStringLiteral("many.zip"));
    QList<RawEntry> entries;
    // The loop includes the ceiling itself, which makes one entry more than may be extracted.
    for (int i = 0; i <= cUnzip::kMostFilesExtracted; ++i)
        entries.append({QStringLiteral("f%1.txt").arg(i), {}});
    writeRawArchive(archive, entries);
    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    const QString out = folder.filePath(QStringLiteral("out"));
    unzip.setUnzipFolder(out);
    try {
        unzip.Unzip();
        ADD_FAILURE() << "a selection of more files than any extraction writes was extracted";
    } catch (const VsError& error) {
        // Only the extraction is refused: the listing above took all 1001 entries.
        EXPECT_EQ(error.description(), QStringLiteral("The archive %1 has 1001 files selected to extract, more than the 1000 that one extraction writes.").arg(archive));
    }
    EXPECT_TRUE(treeBelow(out).isEmpty());

    // One file fewer is exactly the ceiling. The refusal left the listing and the selection
    // usable, so no second call to Directory is needed.
    unzip.setFileSelected(1, false);
    EXPECT_NO_THROW(unzip.Unzip());
    EXPECT_EQ(treeBelow(out).size(), cUnzip::kMostFilesExtracted);
}

// A Zip64 size beyond the largest signed one read as negative and passed every ceiling.
TEST(Unzip, ASizeStatedBeyondAnyFileIsHeldToTheCeiling)
{
    TestFolder folder(false);
    // The entry holds a mebibyte of zeros and states the largest unsigned 64-bit size, which only
    // a Zip64 field can carry.
    CraftedZip::Entry entry{"zeros.mdb", QByteArray(1 << 20, '\0'), {}, ~quint64(0), {}, 0, true};
    entry.deflated = true;
    cUnzip unzip;
    unzip.setZipFile(folder.writeFile(QStringLiteral("z.zip"), CraftedZip::archive({entry})));
    unzip.Directory();
    ASSERT_EQ(unzip.FileCount(), 1);
    // As a signed number the stated size would be -1 and lie below any ceiling. It is held at the
    // largest signed value instead, and the sum over the selection must stop there too and not
    // wrap round.
    EXPECT_EQ(unzip.FileSize(1), std::numeric_limits<qint64>::max());
    EXPECT_EQ(unzip.SelectedSize(), std::numeric_limits<qint64>::max());
    unzip.setLargestEntrySize(1000);
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("out")));
    try {
        unzip.Unzip();
        ADD_FAILURE() << "extracted";
    } catch (const VsError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("would expand to 9223372036854775807 bytes, more than 1000")))
            << error.description().toStdString();
    }
    EXPECT_EQ(treeBelow(folder.filePath(QStringLiteral("out"))), QStringList());
}

TEST(Unzip, AFileThatIsNoArchiveOrHasADamagedDirectoryRaises)
{
    TestFolder folder(false);
    const QString good = zipOf(folder.filePath(QStringLiteral("good.zip")),
                               {folder.writeFile(QStringLiteral("a.txt"), "a"), folder.writeFile(QStringLiteral("b.txt"), "b")});
    // The end record takes 22 bytes, so cutting 30 removes it and the last 8 bytes of the
    // directory.
    QByteArray truncated = ReadFileBytes(good);
    truncated.chop(30);
    QByteArray badDirectory = ReadFileBytes(good);
    // PK 01 02 begins a record of the directory, and the last one found belongs to b.txt. Changing
    // its second byte leaves the first record and the end record as they were.
    const qsizetype second = badDirectory.lastIndexOf(QByteArray("PK\x01\x02", 4));
    badDirectory[second + 1] = 'X';
    QByteArray extraBeyondEnd = ReadFileBytes(good);
    // Offset 30 of a directory record holds the length of its extra field; 65,535 reaches far past
    // the end of this small file.
    extraBeyondEnd[second + 30] = extraBeyondEnd[second + 31] = char(0xff);

    const struct {
        const char* why;
        QByteArray bytes;
    } cases[] = {{"text", "just some text"},     {"empty file", {}},
                 {"truncated", truncated},       {"damaged directory", badDirectory},
                 {"extra field beyond the end", extraBeyondEnd}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        cUnzip unzip;
        unzip.setZipFile(folder.writeFile(QStringLiteral("bad.zip"), c.bytes));
        EXPECT_THROW(unzip.Directory(), VsError);
        // A listing that fails leaves no entries behind, not even those read before the fault.
        EXPECT_EQ(unzip.FileCount(), 0);
    }
    cUnzip missing;
    missing.setZipFile(folder.filePath(QStringLiteral("missing.zip")));
    EXPECT_THROW(missing.Directory(), VsError);
}

// The unzip library steps through a record's extra field past the end of the file four bytes
// per failed read: the archive is refused before it is listed.
TEST(ZipCentralDirectory, EveryRecordMustEndInsideTheFile)
{
    TestFolder folder(false);
    const QByteArray good = ReadFileBytes(zipOf(folder.filePath(QStringLiteral("good.zip")),
                                                {folder.writeFile(QStringLiteral("a.txt"), "a"),
                                                 folder.writeFile(QStringLiteral("b.txt"), "b")}));
    const qsizetype first = good.indexOf(QByteArray("PK\x01\x02", 4));
    const qsizetype second = good.lastIndexOf(QByteArray("PK\x01\x02", 4));
    // Returns a copy of the good archive with one 16-bit length replaced, low byte first as the
    // format stores it, so each case differs from a sound archive in one field.
    const auto withLength = [&good](qsizetype field, quint16 length) {
        QByteArray bytes = good;
        bytes[field] = char(length & 0xff);
        bytes[field + 1] = char(length >> 8);
        return bytes;
    };
    // The program writes no archive comment, so the end record is the last 22 bytes.
    const qsizetype endRecord = good.size() - 22;
    using enum ZipDirectory;
    // Offsets 28, 30 and 32 of a directory record hold the lengths of its name, extra field and
    // comment, and offset 12 of the end record the directory's size. A record starts with 46 fixed
    // bytes and the name b.txt takes 5, so the extra field of the sound case ends exactly with the
    // file: reaching the end is allowed, passing it is not.
    const struct {
        const char* why;
        QByteArray bytes;
        ZipDirectory verdict;
    } cases[] = {
        {"written by the program", good, Sound},
        {"with data before the archive", QByteArray(100, 'x') + good, Sound},
        {"no archive", "just some text", NoArchive},
        {"an empty end record at the start of the file, taken for none", QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'), NoArchive},
        {"first name beyond the end", withLength(first + 28, 0xffff), Damaged},
        {"last extra field beyond the end", withLength(second + 30, 0xffff), Damaged},
        {"last comment beyond the end", withLength(second + 32, 0x8000), Damaged},
        {"last extra field to the end", withLength(second + 30, quint16(good.size() - second - 46 - 5)), Sound},
        {"directory size beyond the start", withLength(endRecord + 12, 0xffff), Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QBuffer archive;
        // The buffer takes its data before it is opened, as QBuffer does not accept new data while
        // open.
        archive.setData(c.bytes);
        ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
        EXPECT_EQ(CheckZipCentralDirectory(archive).verdict, c.verdict);
    }
}

namespace {

// Writes the lowest bytes of the value, low byte first, over bytes that are already there: the
// array does not grow, so the position plus the size must lie within it. A value too wide for the
// size loses its upper bytes.
void put(QByteArray& bytes, qsizetype at, quint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// Reads four bytes, starting from the highest. The cast to quint8 keeps a byte above 127 from
// being taken as negative and spoiling the bits above it.
quint64 littleEndianAt(const QByteArray& bytes, qsizetype at)
{
    quint64 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

QByteArray littleEndian(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    put(bytes, 0, value, size);
    return bytes;
}

// An end record naming a directory of count records, of the size and at the offset given.
QByteArray endRecord(quint64 count, quint64 size, quint64 offset, const QByteArray& comment = {})
{
    // The fields add up to 22 bytes before the comment: signature 4, disk numbers 4, the count
    // twice in 2 bytes each, size 4, offset 4 and comment length 2. The tests count back from the
    // end of the file by that number.
    return QByteArray("PK\x05\x06", 4) + littleEndian(0, 4) + littleEndian(count, 2) + littleEndian(count, 2) + littleEndian(size, 4)
         + littleEndian(offset, 4) + littleEndian(quint64(comment.size()), 2) + comment;
}

// A Zip64 end record at the position given, stating count records on this disk and total in all.
QByteArray zip64EndRecord(quint64 count, quint64 total, quint64 size, quint64 offset)
{
    // The record is 56 bytes long. Its size field says 44 because it leaves out the signature and
    // itself, 12 bytes together; 45 is the format version 4.5, which brought in Zip64.
    return QByteArray("PK\x06\x06", 4) + littleEndian(44, 8) + littleEndian(45, 2) + littleEndian(45, 2) + littleEndian(0, 8)
         + littleEndian(count, 8) + littleEndian(total, 8) + littleEndian(size, 8) + littleEndian(offset, 8);
}

QByteArray zip64Locator(quint64 position, quint64 disks = 1)
{
    // The locator takes 20 bytes and gives the position of the Zip64 end record counted from the
    // start of the archive, then the number of disks.
    return QByteArray("PK\x06\x07", 4) + littleEndian(0, 4) + littleEndian(position, 8) + littleEndian(disks, 4);
}

} // namespace

// The unzip library reads a field that the end of the file cuts short as zero and goes on, and
// finds its end record and Zip64 records by its own search: the archive is refused unless every
// record that the library would read lies whole in the file and agrees with the others.
TEST(Unzip, CutOrDisagreeingEndRecordsAreRefusedBeforeTheLibraryReadsThem)
{
    const QByteArray data("a database");
    const QByteArray good = CraftedZip::archive({{"a.mdb", data}, {"b.mdb", data}});
    // The crafted archive has no comment, so its end record begins 22 bytes before the end, and
    // the directory ends where it begins.
    const qsizetype end = good.size() - 22;
    const quint64 directorySize = littleEndianAt(good, end + 12);
    const quint64 directoryOffset = littleEndianAt(good, end + 16);
    const QByteArray body = good.left(end);
    const QStringList both{"a.mdb", "b.mdb"};
    const auto withField = [&good](qsizetype at, quint64 value, int size) {
        QByteArray bytes = good;
        put(bytes, at, value, size);
        return bytes;
    };
    // Puts a Zip64 end record and its locator between the directory and the end record. The record
    // starts where the end record was, which is the position the locator states, and the two add
    // 56 and 20 bytes.
    const auto withZip64 = [&](const QByteArray& zip64End, quint64 disks) {
        return body + zip64End + zip64Locator(quint64(end), disks) + endRecord(2, directorySize, directoryOffset);
    };
    struct Shape {
        std::string why;
        QByteArray bytes;
        QStringList listed;   // empty: refused
    };
    // Offsets 8 and 10 of the end record are the two counts, so one 4-byte value sets both; 12 is
    // the directory's size and 16 its offset. Where bytes are put between directory and end
    // record, the stated size often grows with them: by 22 for a second end record, by 76 for the
    // two Zip64 records. A comment of 65,513 bytes and the 22 of the end record fill the 65,535
    // bytes searched exactly; one byte more moves the record's start outside.
    QList<Shape> shapes{
        {"whole", good, both},
        {"a comment", body + endRecord(2, directorySize, directoryOffset, "a comment"), both},
        {"a comment cut short", (body + endRecord(2, directorySize, directoryOffset, "a comment")).chopped(1), {}},
        {"directory before the start of the file", withField(end + 12, quint64(end) + 1, 4), {}},
        {"directory after the end of the file", withField(end + 16, quint64(good.size()) + 100, 4), {}},
        {"a record across the end of the file", withField(end - 46 - 5 + 32, 0x100, 2), {}},
        {"more records stated than there are", withField(end + 8, 0x00030003, 4), {}},
        {"fewer records stated than there are", withField(end + 8, 0x00010001, 4), {"a.mdb"}},
        {"no records stated", withField(end + 8, 0, 4), {}},
        {"a count the library reads as none stated", withField(end + 8, 0xffffffff, 4), {}},
        {"counts that differ", withField(end + 8, 0x00010002, 4), {}},
        {"a second end record in the comment, whole",
         body + endRecord(2, directorySize, directoryOffset, endRecord(2, directorySize + 22, directoryOffset)), both},
        {"a second end record in the comment, cut short",
         body + endRecord(2, directorySize, directoryOffset, endRecord(2, directorySize + 22, directoryOffset).chopped(1)), {}},
        {"a Zip64 end record", withZip64(zip64EndRecord(2, 2, directorySize, directoryOffset), 1), both},
        {"a Zip64 end record cut short",
         body + zip64Locator(quint64(end + 20)) + zip64EndRecord(2, 2, directorySize, directoryOffset).chopped(1), {}},
        {"a Zip64 end record whose counts differ", withZip64(zip64EndRecord(2, 3, directorySize, directoryOffset), 1), {}},
        {"a Zip64 locator of two disks, passed over for the end record",
         withZip64(zip64EndRecord(3, 3, directorySize, directoryOffset), 2).replace(end + 56 + 20 + 12, 4, littleEndian(directorySize + 76, 4)),
         both},
        // The library looks for the end record in the last 65,535 bytes; a comment may hold as many.
        {"a comment of 65,513 bytes", body + endRecord(2, directorySize, directoryOffset, QByteArray(65513, 'c')), both},
        {"a comment of 65,514 bytes", body + endRecord(2, directorySize, directoryOffset, QByteArray(65514, 'c')), both},
        {"the longest comment", body + endRecord(2, directorySize, directoryOffset, QByteArray(65535, 'c')), both},
        {"the longest comment cut short", (body + endRecord(2, directorySize, directoryOffset, QByteArray(65535, 'c'))).chopped(1), {}},
        {"the longest comment and a byte after it", body + endRecord(2, directorySize, directoryOffset, QByteArray(65535, 'c')) + "c", {}},
        {"the longest comment after a Zip64 end record",
         body + zip64EndRecord(2, 2, directorySize, directoryOffset) + zip64Locator(quint64(end))
             + endRecord(2, directorySize + 76, directoryOffset, QByteArray(65535, 'c')),
         both},
        {"the longest comment ending in a second end record, whole",
         body + endRecord(2, directorySize, directoryOffset, QByteArray(65535 - 22, 'c') + endRecord(2, directorySize + 65535, directoryOffset)),
         both},
        {"the longest comment, the record stating a directory beyond the file",
         body + endRecord(2, directorySize, directoryOffset + 65536, QByteArray(65535, 'c')), {}},
        {"a Zip64 locator in the comment before a Zip64 end record cut short",
         body + endRecord(2, directorySize, directoryOffset,
                          zip64Locator(quint64(end + 22 + 20)) + zip64EndRecord(2, 2, directorySize, directoryOffset).left(30)),
         {}},
    };
    // Cuts from 1 to 21 bytes leave part of the end record standing, down to its first byte; none
    // of them may be read as a record whose lost fields are zero.
    for (int cut = 1; cut <= 21; ++cut)
        shapes.append(Shape{"end record cut by " + std::to_string(cut) + " bytes", good.chopped(cut), {}});
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.why);
        TestFolder folder(false);
        cUnzip unzip;
        unzip.setZipFile(folder.writeFile(QStringLiteral("e.zip"), shape.bytes));
        // Stays empty when Directory raises, so the one comparison at the end covers both
        // outcomes: a good shape that is refused fails it, and so does a bad one that is listed.
        QStringList listed;
        try {
            unzip.Directory();
            for (int k = 1; k <= unzip.FileCount(); ++k)
                listed << unzip.FileName(k);
        } catch (const VsError& error) {
            // Refusals of this sort share one error number, and the message names the archive.
            EXPECT_EQ(error.number(), VsErrorNumber::InvalidFileFormat);
            EXPECT_TRUE(error.description().contains(unzip.ZipFile())) << error.description().toStdString();
            EXPECT_EQ(unzip.FileCount(), 0);
        }
        EXPECT_EQ(listed, shape.listed);
    }
}

TEST(Unzip, HostileEntryNamesLandOnlyInsideTheFolderAsPlainFiles)
{
    // The names climb out of the folder, start at the root, mix in backslashes or consist of dots
    // only. What lands is the last part of the name, directly in the extraction folder; a name
    // with no such part writes nothing and raises no error.
    const struct {
        QString name;
        bool symbolicLink;
        QStringList landed;   // below the extraction folder
    } cases[] = {
        {QStringLiteral("../../x.mdb"), false, {"x.mdb"}},
        {QStringLiteral("/etc/x"), false, {"x"}},
        {QStringLiteral("a\\..\\b"), false, {"b"}},
        {QStringLiteral(".."), false, {}},
        {QStringLiteral("../"), false, {}},
        {QStringLiteral("link.mdb"), true, {"link.mdb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        TestFolder folder(false);
        const QString archive = folder.filePath(QStringLiteral("h.zip"));
        writeRawArchive(archive, {{c.name, QByteArray("/etc/passwd"), c.symbolicLink}});
        // The folder lies three levels down, so a name climbing two levels would still land inside
        // the test folder, where the comparison of the whole tree finds it.
        const QString out = folder.filePath(QStringLiteral("one/two/out"));

        cUnzip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        unzip.setUnzipFolder(out);
        unzip.setOverwriteExisting(true);
        unzip.Unzip();

        QStringList expected{"h.zip"};
        for (const QString& name : c.landed)
            expected << QStringLiteral("one/two/out/") + name;
        // The tree is returned sorted, so the expected list has to be as well.
        expected.sort();
        EXPECT_EQ(treeBelow(folder.path()), expected);
        for (const QString& name : c.landed) {
            const QFileInfo landed(QDir(out).filePath(name));
            // Asked before reading, since reading through a link would give the content of its
            // target. The entry marked as a link must become an ordinary file that holds the
            // target's path as its text.
            EXPECT_FALSE(landed.isSymLink());
            EXPECT_EQ(ReadFileBytes(landed.filePath()), QByteArray("/etc/passwd"));
        }
    }
}

TEST(Unzip, ALinkAlreadyInTheFolderIsReplacedNotFollowed)
{
    TestFolder folder(false);
    const QString outside = folder.writeFile(QStringLiteral("outside.mdb"), "outside");
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("out")));
    // A link stands under the very name the entry will be written to and points to a file outside
    // the extraction folder.
    ASSERT_TRUE(QFile::link(outside, folder.filePath(QStringLiteral("out/VsData.mdb"))));
    const QString archive = folder.filePath(QStringLiteral("k.zip"));
    writeRawArchive(archive, {{QStringLiteral("VsData.mdb"), "restored"}});

    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    unzip.setUnzipFolder(folder.filePath(QStringLiteral("out")));
    // Without this the name already in the folder would be kept and nothing written.
    unzip.setOverwriteExisting(true);
    unzip.Unzip();

    // Had the link been followed, the restored data would now stand in this file.
    EXPECT_EQ(ReadFileBytes(outside), QByteArray("outside"));
    EXPECT_FALSE(QFileInfo(folder.filePath(QStringLiteral("out/VsData.mdb"))).isSymLink());
    EXPECT_EQ(folder.readFile(QStringLiteral("out/VsData.mdb")), QByteArray("restored"));
}

TEST(Unzip, ExtractsOnlyTheSelectedEntriesAndKeepsFilesUnlessToldToReplace)
{
    TestFolder folder(false);
    const QString archive = folder.filePath(QStringLiteral("s.zip"));
    writeRawArchive(archive, {{QStringLiteral("d/one.txt"), "1"}, {QStringLiteral("two.txt"), "2"}, {QStringLiteral("three.txt"), "3"}});
    const QString out = folder.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir(out).mkpath(QStringLiteral(".")));
    // A file under the bare name of the first entry, which is stored in the folder d, so the clash
    // appears only once the folder is left out.
    folder.writeFile(QStringLiteral("out/one.txt"), "old");

    cUnzip unzip;
    unzip.setZipFile(archive);
    unzip.Directory();
    unzip.setUnzipFolder(out);
    // Listing selected the entries, so each has to be turned off.
    for (int i = 1; i <= 3; ++i)
        unzip.setFileSelected(i, false);
    // An empty selection is no error; the file already there stays as the only one.
    unzip.Unzip();
    EXPECT_EQ(treeBelow(out), QStringList{"one.txt"}) << "nothing selected extracts nothing";

    unzip.setFileSelected(1, true);
    unzip.setFileSelected(3, true);
    unzip.Unzip();
    EXPECT_EQ(treeBelow(out), (QStringList{"one.txt", "three.txt"}));
    // An existing file is passed over without an error, and the other selected entry is still
    // extracted.
    EXPECT_EQ(folder.readFile(QStringLiteral("out/one.txt")), QByteArray("old"));

    // The selection is unchanged, so this second run differs from the one before only in being
    // allowed to replace.
    unzip.setOverwriteExisting(true);
    unzip.Unzip();
    EXPECT_EQ(folder.readFile(QStringLiteral("out/one.txt")), QByteArray("1"));
}

TEST(Unzip, ADamagedOrEncryptedEntryRaisesAndLeavesNoPartialFile)
{
    QByteArray data;
    // Scattered numbers keep the data from packing into a few hundred bytes, so the range damaged
    // below falls inside it. The largest product, 199,999 times 7919, is about 1.58 billion and
    // fits an int.
    for (int i = 0; i < 200000; ++i)
        data += QByteArray::number(i * 7919 % 100003) + ',';
    const struct {
        const char* why;
        RawEntry entry;
        bool corrupt;
    } cases[] = {
        {"stored data that fails its CRC", {QStringLiteral("VsData.mdb"), data, false, true}, true},
        {"deflated data that cannot be inflated", {QStringLiteral("VsData.mdb"), data}, true},
        {"encrypted", {QStringLiteral("VsData.mdb"), data, false, false, "secret"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestFolder folder(false);
        const QString archive = folder.filePath(QStringLiteral("d.zip"));
        writeRawArchive(archive, {{QStringLiteral("first.txt"), "fine"}, c.entry});
        if (c.corrupt) {
            QByteArray bytes = ReadFileBytes(archive);
            // The search starts at 4 to step over the first entry's header at 0 and find that of
            // the second.
            const qsizetype header = bytes.indexOf(QByteArray("PK\x03\x04", 4), 4);
            // The header, its name and any small extra field end well before byte 400, so the 200
            // bytes inverted here are all data: the listing still succeeds and the fault appears
            // only when the entry is read.
            for (qsizetype k = header + 400; k < header + 600; ++k)
                bytes[k] = char(~bytes[k]);
            folder.writeFile(QStringLiteral("d.zip"), bytes);
        }
        const QString out = folder.filePath(QStringLiteral("out"));

        cUnzip unzip;
        unzip.setZipFile(archive);
        unzip.Directory();
        ASSERT_EQ(unzip.FileCount(), 2);
        // Only the entry with a password is listed as encrypted; no password is given to the
        // extraction, which therefore has to refuse it.
        EXPECT_EQ(unzip.FileEncrypted(2), c.entry.password != nullptr);
        unzip.setUnzipFolder(out);
        unzip.setOverwriteExisting(true);
        try {
            unzip.Unzip();
            ADD_FAILURE() << "no error raised";
        } catch (const VsError& error) {
            EXPECT_TRUE(error.description().contains(archive)) << error.description().toStdString();
            // The message names the entry that failed, not just the archive.
            EXPECT_TRUE(error.description().contains(QStringLiteral("VsData.mdb"))) << error.description().toStdString();
        }
        // The first entry was sound and written before the second failed, so it stays, while the
        // file begun for the second is gone.
        EXPECT_EQ(treeBelow(out), QStringList{"first.txt"}) << "no partial or temporary file";
    }
}

// Archives of legal shape whose records would have the library extract one entry's data many
// times, or walk extra fields block by block, are refused before they are listed; an entry
// whose data ends short of its stated size is refused when it is extracted.
TEST(Unzip, RecordsSharingDataManyExtraBlocksAndShortDataAreRefused)
{
    using CraftedZip::Entry;
    const QByteArray data("a database");
    const QByteArray a("a.mdb");
    const QByteArray b("b.mdb");
    const QStringList both{"a.mdb", "b.mdb"};
    // The cases differ in when they are refused. Sharing data, too many extra blocks or a block
    // out of place stops the listing; a wrong stated size passes it and stops the extraction.
    // Eight extra blocks are allowed and nine are not. The record into another entry's data points
    // 37 bytes past that entry's header, which is 30 fixed bytes, the 5 of the name and 2 of data.
    const struct {
        const char* why;
        QList<Entry> entries;
        QByteArray before;
        bool listed;
        QStringList extracted;   // empty: refused
    } cases[] = {
        {"two entries apart", {{a, data}, {b, data}}, {}, true, both},
        {"apart, after data before the archive", {{a, data}, {b, data}}, QByteArray(100, 'x'), true, both},
        {"apart, offsets in Zip64 blocks", {{a, data, {}, {}, {}, 0, true}, {b, data, {}, {}, {}, 0, true}}, {}, true, both},
        {"extra fields of as many blocks as writers put there", {{a, data, CraftedZip::emptyBlocks(8)}}, {}, true, {"a.mdb"}},
        {"extra field of one block more", {{a, data, CraftedZip::emptyBlocks(9)}}, {}, false, {}},
        {"a Zip64 block where no field sends there", {{a, data, QByteArray("\x01\x00\x08\x00", 4) + QByteArray(8, 'z') + CraftedZip::emptyBlocks(1)}},
         {}, false, {}},
        {"a block header cut by the end of the field", {{a, data, QByteArray("\x01\x00", 2)}}, {}, false, {}},
        {"a last block running past the field, passed over", {{a, data, QByteArray("\x09\x00\x10\x00", 4)}}, {}, true, {"a.mdb"}},
        {"two records over one entry", {{a, data}, {b, data, {}, {}, 0}}, {}, false, {}},
        {"two records over one entry, by Zip64 offset", {{a, data, {}, {}, {}, 0, true}, {b, data, {}, {}, 0, 0, true}}, {}, false, {}},
        {"a record into another entry's data", {{a, data}, {b, data, {}, {}, 0, 30 + a.size() + 2}}, {}, false, {}},
        {"data short of its stated size", {{a, data, {}, quint64(data.size() + 1)}}, {}, true, {}},
        {"data far short of its Zip64 stated size", {{a, data, {}, quint64(1) << 50, {}, 0, true}}, {}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestFolder folder(false);
        cUnzip unzip;
        unzip.setZipFile(folder.writeFile(QStringLiteral("c.zip"), CraftedZip::archive(c.entries, c.before)));
        EXPECT_EQ(listedUnlessDamaged(unzip), c.listed);
        // Only a listed archive can be extracted; a listed case with no expected files must raise
        // then and leave the folder without files.
        if (c.listed)
            expectExtracted(unzip, folder.filePath(QStringLiteral("out")), c.extracted);
    }
}

// The unzip library takes a Zip64 record at the very start of the file for none found and reads
// the end record's directory: that directory is the one checked, not the empty Zip64 one.
TEST(Unzip, AZip64RecordAtTheStartOfTheFileIsPassedOverAsTheLibraryPassesItOver)
{
    using CraftedZip::Zip64AtStart;
    const QByteArray data("a database");
    const QList<CraftedZip::Entry> apart{{"a.mdb", data}, {"b.mdb", data}};
    QList<CraftedZip::Entry> sharing = apart;
    // The second record now names the data of the first, while the list called apart keeps its own
    // entries unchanged.
    sharing[1].sharesDataOf = 0;
    const struct {
        const char* why;
        Zip64AtStart where;
        QList<CraftedZip::Entry> entries;
        QStringList extracted;   // empty: refused as damaged
    } cases[] = {
        {"Zip64 end record at the start, entries apart", Zip64AtStart::EndRecord, apart, {"a.mdb", "b.mdb"}},
        {"Zip64 end record at the start, two records over one entry", Zip64AtStart::EndRecord, sharing, {}},
        {"Zip64 locator at the start, entries apart", Zip64AtStart::Locator, apart, {"a.mdb", "b.mdb"}},
        {"Zip64 locator at the start, two records over one entry", Zip64AtStart::Locator, sharing, {}},
    };
    // Each place is tried with sound and with shared entries. The sound ones show that such an
    // archive is not refused for the Zip64 record alone, and the shared ones that the directory
    // really read is the one checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestFolder folder(false);
        cUnzip unzip;
        unzip.setZipFile(folder.writeFile(QStringLiteral("z.zip"), CraftedZip::archiveWithZip64AtStart(c.entries, c.where)));
        // Here an empty list means refused at the listing, not at the extraction.
        EXPECT_EQ(listedUnlessDamaged(unzip), !c.extracted.isEmpty());
        if (!c.extracted.isEmpty())
            expectExtracted(unzip, folder.filePath(QStringLiteral("out")), c.extracted);
    }
}

// Whatever way the check and the library might come to read different directories, the archive
// is refused: the library's listing is held to the checked records, one by one.
TEST(ZipListedRecords, AnyDifferenceFromTheCheckedRecordsIsFound)
{
    const QByteArray data("a database");
    // One plain and one Zip64 entry, so that sizes and positions of both forms are compared.
    CraftedZip::Entry zip64{"b.mdb", data};
    zip64.zip64 = true;
    TestFolder folder(false);
    // The 100 bytes ahead of the archive make positions in the file differ from those stated in
    // it, which the case that takes 100 off a local header relies on.
    ZipReadFile file(folder.writeFile(QStringLiteral("r.zip"), CraftedZip::archive({{"a.mdb", data}, zip64}, QByteArray(100, 'x'))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const ZipDirectoryCheck check = CheckZipCentralDirectory(file);
    ASSERT_EQ(check.verdict, ZipDirectory::Sound);
    // The library reads through the same open file that was checked, so the file has to outlive
    // it.
    QuaZip zip(&file);
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    // Each change touches one property of one record, or the number of records, and any one of
    // them has to be enough. The name made longer by a zero byte catches a comparison that stops
    // at the first zero.
    const struct {
        const char* why;
        std::function<void(QList<ZipRecord>&)> change;
        bool same;
    } cases[] = {
        {"as checked", [](QList<ZipRecord>&) {}, true},
        {"one record fewer checked", [](QList<ZipRecord>& records) { records.removeLast(); }, false},
        {"one record more checked", [](QList<ZipRecord>& records) { records.append(records.first()); }, false},
        {"no record checked", [](QList<ZipRecord>& records) { records.clear(); }, false},
        {"another place in the directory", [](QList<ZipRecord>& records) { records[1].inDirectory += 46; }, false},
        {"another local header", [](QList<ZipRecord>& records) { records[0].localPosition -= 100; }, false},
        {"another Zip64 local header", [](QList<ZipRecord>& records) { records[1].localPosition += 1; }, false},
        {"another name", [](QList<ZipRecord>& records) { records[1].name = "c.mdb"; }, false},
        {"a longer name", [](QList<ZipRecord>& records) { records[0].name += '\0'; }, false},
        {"another packed size", [](QList<ZipRecord>& records) { records[1].packedSize += 1; }, false},
        {"another expanded size", [](QList<ZipRecord>& records) { records[0].expandedSize -= 1; }, false},
        {"another method", [](QList<ZipRecord>& records) { records[0].method = 8; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case changes its own copy, so the checked records stay as they were for the next.
        // The open archive is used again and has to be walked from its start each time.
        QList<ZipRecord> records = check.records;
        c.change(records);
        EXPECT_EQ(ListsTheCheckedRecords(zip, records), c.same);
    }
}

TEST(Unzip, LongEntryNamesAreReadWholeAndABareNameTooLongForAFileIsNamedSo)
{
    // Two separators repeated 32,768 times make 65,536 bytes, one more than the longest name a
    // 16-bit length can state; the cases cut it to fit.
    const QByteArray separators = QByteArray("/\\").repeated(0x8000);
    // The long path ends in a short bare name and is extracted, so its length alone is no ground
    // for refusal. The bare name is what counts: 255 bytes are written and 256 are refused. The
    // name of separators only ends in a slash, so it is a folder and is not listed.
    const struct {
        const char* why;
        QByteArray name;
        QStringList listed;
        QString refusal;   // a text of the message; empty: extracted
    } cases[] = {
        {"a path of 65,535 characters", separators.left(0xffff - 5) + "x.mdb", {"x.mdb"}, {}},
        {"65,535 separators, a folder", separators.left(0xffff), {}, {}},
        {"a bare name as long as a file's may be", QByteArray("d/") + QByteArray(255, 'n'), {QString(255, u'n')}, {}},
        {"a bare name one longer", QByteArray(256, 'n'), {QString(256, u'n')}, QStringLiteral("has a file name too long to be written: 256 bytes, more than 255.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestFolder folder(false);
        cUnzip unzip;
        unzip.setZipFile(folder.writeFile(QStringLiteral("n.zip"), CraftedZip::archive({{c.name, "data"}})));
        // The name too long for a file is listed whole like the others; it is refused only when it
        // would have to be written.
        unzip.Directory();
        QStringList listed;
        for (int i = 1; i <= unzip.FileCount(); ++i)
            listed << unzip.FileName(i);
        EXPECT_EQ(listed, c.listed);
        const QString out = folder.filePath(QStringLiteral("out"));
        unzip.setUnzipFolder(out);
        try {
            unzip.Unzip();
            // Reached only when nothing was raised, so a case that names a refusal fails here.
            EXPECT_TRUE(c.refusal.isEmpty());
            EXPECT_EQ(treeBelow(out), c.listed);
        } catch (const VsError& error) {
            // The second condition makes a refusal fail the test in a case that expects none.
            EXPECT_TRUE(error.description().contains(c.refusal) && !c.refusal.isEmpty()) << error.description().toStdString();
            EXPECT_LT(error.description().size(), 400) << "a long name is cut short in the message";
            EXPECT_EQ(treeBelow(out), QStringList());
        }
    }
}

// The unzip library's reads, in the order it might make them: within one cached block, across
// blocks, larger than a block, backwards, to and fro between a record and its entry, up to and
// past the end.
TEST(ZipReadFile, ReadsWhatTheFileHoldsWhereverItSeeks)
{
    TestFolder folder(false);
    QByteArray bytes(200000, Qt::Uninitialized);
    // The values repeat every 251 bytes, a prime, so data taken from a block at a power of two
    // does not match its neighbour and a read from the wrong block shows.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7 % 251);
    ZipReadFile file(folder.writeFile(QStringLiteral("a.zip"), bytes));
    // The reader refuses to open for writing, and that refusal must leave it able to open for
    // reading.
    ASSERT_FALSE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), bytes.size());
    // A read at 65,530 of 20 bytes crosses 65,536, one at 199,990 of 100 bytes gets the last 10,
    // and one at 250,000 gets nothing.
    const struct {
        qint64 position;
        qint64 size;
    } reads[] = {{0, 10}, {4, 2}, {65530, 20}, {65536 + 30, 4}, {10, 70000}, {3, 5}, {199990, 100}, {250000, 10}, {131000, 2000}, {1000, 4096}, {60000, 4095},
                   {150000, 8}, {20, 30}, {150100, 8}, {70000, 4}, {30, 2}, {199999, 4}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.position);
        // A seek past the end has to succeed as well; it is the read that comes back short or
        // empty, just as mid cuts its range to the bytes there are.
        ASSERT_TRUE(file.seek(r.position));
        EXPECT_EQ(file.read(r.size), bytes.mid(r.position, r.size));
    }
    // The same reads, some within bytes held from the file, some across their edges.
    file.hold(65000, bytes.mid(65000, 100000));
    for (const auto& r : reads) {
        SCOPED_TRACE(r.position);
        ASSERT_TRUE(file.seek(r.position));
        EXPECT_EQ(file.read(r.size), bytes.mid(r.position, r.size));
    }
}

// Folder records went uncounted, so a reader that takes one file took an archive of one file and
// a hundred thousand folders: every entry counts against the reading's ceiling, as the end record
// states them, before any record is read.
TEST(Unzip, AnArchiveOfMoreEntriesThanTheReadingTakesIsRefusedBeforeAnyIsRead)
{
    TestFolder folder(false);
    const CraftedZip::Entry file{"export.int", "Version:5.6\r\n"};
    // Its end record states a record more than the directory holds: read, the records are damaged.
    QByteArray unread = CraftedZip::archive({file, {"a.int", "a"}});
    // Offsets 8 and 10 of the 22-byte end record hold the low bytes of its two counts; both are
    // set, as counts that differ would be a fault of their own.
    unread[unread.size() - 22 + 8] = 3;
    unread[unread.size() - 22 + 10] = 3;
    const struct {
        const char* why;
        QByteArray bytes;
        qint64 most;
        QStringList listed;   // empty: refused
        qint64 entries;
    } cases[] = {
        {"one file", CraftedZip::archive({file}), 1, {"export.int"}, 1},
        {"one file and its folder", CraftedZip::archive(CraftedZip::fileAmongFolders(file, 1)), 1, {}, 2},
        {"one file and folders, as many entries as are taken", CraftedZip::archive(CraftedZip::fileAmongFolders(file, 2)), 3, {"export.int"}, 3},
        {"no ceiling", CraftedZip::archive(CraftedZip::fileAmongFolders(file, 2)), -1, {"export.int"}, 3},
        {"records beyond the ceiling, never read", unread, 2, {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        cUnzip unzip;
        unzip.setZipFile(folder.writeFile(QStringLiteral("c.zip"), c.bytes));
        // Set before Directory, since this ceiling acts on the listing and not on the extraction.
        unzip.setMostEntries(c.most);
        try {
            unzip.Directory();
            EXPECT_FALSE(c.listed.isEmpty());
        } catch (const VsError& error) {
            EXPECT_TRUE(c.listed.isEmpty());
            // In the last case the message tells the order of the checks: had the records been
            // read first, the archive would be called damaged instead.
            EXPECT_EQ(error.description(), QStringLiteral("The archive %1 holds %2 entries, folders included, more than the %3 that one reading of it takes.")
                                               .arg(unzip.ZipFile())
                                               .arg(c.entries)
                                               .arg(c.most));
        }
        QStringList listed;
        for (int i = 1; i <= unzip.FileCount(); ++i)
            listed << unzip.FileName(i);
        EXPECT_EQ(listed, c.listed);
        // The number of entries is known after a refusal too, and counts folders, so it may exceed
        // the number of files listed.
        EXPECT_EQ(unzip.EntryCount(), c.entries);
    }
    // The same bytes with no ceiling set: now the records are read and the false count is found,
    // which proves that the ceiling had stopped the reading earlier.
    cUnzip unzip;
    unzip.setZipFile(folder.writeFile(QStringLiteral("unread.zip"), unread));
    EXPECT_FALSE(listedUnlessDamaged(unzip)) << "read, its records are damaged";
}

// A directory may list its entries in any order; their local headers are looked up in the order
// they lie in the file, and the entries listed and extracted in the directory's own order.
TEST(Unzip, EntriesListedOutOfTheirOrderInTheFileAreListedAndExtractedAsTheDirectoryGivesThem)
{
    TestFolder folder(false);
    QList<CraftedZip::Entry> entries;
    // Each entry has data of its own length and ending in its own number, so an entry read from
    // another's place cannot pass.
    for (int i = 0; i < 7; ++i)
        entries.append({"f" + QByteArray::number(i) + ".txt", QByteArray("data of ").repeated(i + 1) + QByteArray::number(i)});
    cUnzip unzip;
    unzip.setZipFile(folder.writeFile(QStringLiteral("a.zip"), CraftedZip::archiveListedAlternately(entries)));
    unzip.Directory();
    QStringList listed;
    for (int i = 1; i <= unzip.FileCount(); ++i)
        listed << unzip.FileName(i);
    // The directory takes an entry from each half in turn, and the listing must keep that order
    // and not sort by position.
    EXPECT_EQ(listed, (QStringList{"f0.txt", "f4.txt", "f1.txt", "f5.txt", "f2.txt", "f6.txt", "f3.txt"}));
    const QString out = folder.filePath(QStringLiteral("out"));
    unzip.setUnzipFolder(out);
    unzip.Unzip();
    for (const CraftedZip::Entry& entry : std::as_const(entries))
        EXPECT_EQ(ReadFileBytes(QDir(out).filePath(QString::fromLatin1(entry.name))), entry.data) << entry.name.constData();
}

// Listing and extracting opened and checked the archive once each: the extraction reads the
// archive that was listed and checked, whatever was put under its name since.
TEST(Unzip, AnArchiveIsOpenedAndCheckedOnceForListingAndExtracting)
{
    TestFolder folder(false);
    const QString path = folder.writeFile(QStringLiteral("a.zip"), CraftedZip::archive({{"a.mdb", "as listed"}}));
    cUnzip unzip;
    unzip.setZipFile(path);
    unzip.Directory();
    const QString other = folder.writeFile(QStringLiteral("other.zip"), CraftedZip::archive({{"a.mdb", "put in its place"}}));
    // std::rename puts the other archive under the listed one's name in a single step, where
    // QFile::rename would refuse because the name is taken. An open file stays readable after its
    // name has gone to another.
    ASSERT_EQ(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    const QString out = folder.filePath(QStringLiteral("out"));
    unzip.setUnzipFolder(out);
    unzip.Unzip();
    // The extraction has to go on with the file opened by Directory; opening the path again would
    // give the other text.
    EXPECT_EQ(ReadFileBytes(QDir(out).filePath(QStringLiteral("a.mdb"))), "as listed");

    // Listing again opens whatever the path now names, so the replacement is read. The file of the
    // first extraction is still there, and replacing has to be allowed for the new text to be
    // written.
    unzip.Directory();
    unzip.setOverwriteExisting(true);
    unzip.Unzip();
    EXPECT_EQ(ReadFileBytes(QDir(out).filePath(QStringLiteral("a.mdb"))), "put in its place") << "listed again, read again";
}
