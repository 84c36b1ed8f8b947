/*
 * Checks how cOptions reads and writes its two ini files, Vessimar.ini and msr.ini, on real files
 * in a temporary folder. A test makes a TestFolder first, because the options take no path and
 * look in the program folder, which is that folder while the test runs. Reading tests write the
 * files, load a fresh object and look at its getters. Saving tests either look at the raw keys,
 * past cOptions, or load a second object, so that what they see came from disk and not from
 * memory.
 */
#include "core/AppPaths.h"
#include "core/Password.h"
#include "core/cOptions.h"
#include "platform/ini/IniFile.h"

#include "support/TestFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Each call builds a new object, so values set on an earlier one show up only if Save wrote them.
// A TestFolder must already exist, since nothing here says where the files are.
cOptions loaded()
{
    cOptions options;
    options.Load();
    return options;
}

// Reads the key with IniFile alone, so no default or conversion of cOptions hides what the file
// holds. An absent key gives "<missing>", which keeps it apart from a key that is there with an
// empty value.
QString iniValue(const TestFolder& folder, const char* file, const char* section, const char* key)
{
    return IniFile(folder.filePath(QString::fromLatin1(file)))
        .value(QString::fromLatin1(section), QString::fromLatin1(key))
        .value_or(QStringLiteral("<missing>"));
}

} // namespace

TEST(Options, WithoutMainIniNothingIsReadAndDefaultsStay)
{
    TestFolder folder;
    // The msr.ini is there and holds a title, yet the default title is expected below: without the
    // main file, msr.ini is left unread too.
    folder.writeFile(QStringLiteral("msr.ini"), "[Material Shipping Record Defaults]\r\nTitle 1=FROM MSR\r\n");
    const cOptions options = loaded();
    EXPECT_FALSE(options.IniFound());
    EXPECT_TRUE(options.ShipYardUser());
    EXPECT_TRUE(options.StartAbout());
    EXPECT_TRUE(options.AutoSortDOT());
    EXPECT_EQ(options.DfltMSRTitle1(), QStringLiteral("RADIOACTIVE MATERIAL SHIPMENT"));
    EXPECT_EQ(options.PkgDir(), QDir(folder.path()).filePath(QStringLiteral("files/containers")));
    EXPECT_EQ(options.ManDir(), QDir(folder.path()).filePath(QStringLiteral("files/manifests")));
    EXPECT_EQ(options.BkupDir(), QDir(folder.path()).filePath(QStringLiteral("files/backups")));
    // For these long default texts only the length is compared, so another wording of equal length
    // would pass.
    EXPECT_EQ(options.DfltMSRBottomLine1().size(), 101);
    EXPECT_EQ(options.DfltMSRBottomLine2().size(), 97);
    EXPECT_EQ(options.DfltMSRBottomLine3().size(), 101);
    EXPECT_EQ(options.DfltMSRBottomLine5(), QString(103, QLatin1Char('_')));
    EXPECT_EQ(options.DfltMSRCertificationText().size(), 240);
}

TEST(Options, ReadingConversionsAndFallbacks)
{
    TestFolder folder;
    // The file name is in capitals here and in mixed case in other tests; Load has to find it both
    // ways.
    folder.writeFile(QStringLiteral("VESSIMAR.INI"),
                     "[File Locations]\r\nDataMDB=/data/VsData.mdb\r\n"
                     "[General Defaults]\r\n"
                     "always admin=True\r\n"
                     "default ATG consignee=WA\r\n"
                     "default Envirocare consignee=CONT\r\n"
                     "Shipper Preference=Envirocare\r\n"
                     "y2k break=abc\r\n"
                     "auto sort DOT=true\r\n");
    // An empty value falls back to the default, as Title 1 shows, while Title 2 beside it is taken
    // as written.
    folder.writeFile(QStringLiteral("msr.ini"), "[Material Shipping Record Defaults]\r\nTitle 1=\r\nTitle 2=MINE\r\n");
    const cOptions options = loaded();
    EXPECT_TRUE(options.IniFound());
    EXPECT_EQ(options.VsMDB(), QStringLiteral("/data/VsData.mdb"));
    EXPECT_FALSE(options.AdminUser()) << "only the exact text TRUE counts";
    EXPECT_FALSE(options.ShipYardUser()) << "a file without the key turns the shipyard calculations off";
    // The key holds "true" in small letters. It does not count as TRUE, and being present it also
    // replaces the default, which is true.
    EXPECT_FALSE(options.AutoSortDOT());
    // Short codes are turned into full names on reading: WA becomes Washington and CONT becomes
    // Containerized Waste Facility.
    EXPECT_EQ(options.DfltATG(), QStringLiteral("Washington"));
    EXPECT_EQ(options.DfltEnergySolutions(), QStringLiteral("Containerized Waste Facility"));
    EXPECT_EQ(options.ShipperPreference(), QStringLiteral("EnergySolutions"));
    // "abc" is no number, so the value falls back to 35.
    EXPECT_EQ(options.Y2KBreak(), 35);
    EXPECT_EQ(options.DfltMSRTitle1(), QStringLiteral("RADIOACTIVE MATERIAL SHIPMENT"));
    EXPECT_EQ(options.DfltMSRTitle2(), QStringLiteral("MINE"));
}

TEST(Options, EnergySolutionsKeyWinsOverTheOlderEnvirocareKey)
{
    TestFolder folder;
    // The older key stands first in the file and both have a usable value, so the result depends
    // on the key's name and not on its place.
    folder.writeFile(QStringLiteral("Vessimar.ini"),
                     "[General Defaults]\r\ndefault Envirocare consignee=CONT\r\ndefault EnergySolutions consignee=BULK\r\n"
                     "always admin=TRUE\r\n");
    const cOptions options = loaded();
    EXPECT_EQ(options.DfltEnergySolutions(), QStringLiteral("Bulk Waste Facility"));
    EXPECT_TRUE(options.AdminUser());
}

TEST(Options, SaveWritesEveryKeyOnceAndLeavesAlwaysAdminAlone)
{
    TestFolder folder;
    folder.writeFile(QStringLiteral("Vessimar.ini"),
                     "[General Defaults]\r\nalways admin=TRUE\r\ndefault ATG consignee=WA\r\n"
                     "default Envirocare consignee=CONT\r\n; kept\r\n");
    cOptions options = loaded();
    // 300 characters are more than the 240 of the default text, so a text cut to the default's
    // length would be noticed.
    options.setDfltMSRCertificationText(QString(300, QLatin1Char('c')));
    // This changes the object only. Save must not carry it to the file, so the key stays TRUE and
    // the reread object is an administrator again.
    options.setAdminUser(false);
    options.Save();

    EXPECT_EQ(iniValue(folder, "Vessimar.ini", "General Defaults", "always admin"), QStringLiteral("TRUE"));
    EXPECT_EQ(iniValue(folder, "Vessimar.ini", "General Defaults", "default ATG consignee"), QStringLiteral("Washington"));
    // The older key is still in the file but emptied; a removed key would give "<missing>". Its
    // value survives under the newer name, as the reread object shows below.
    EXPECT_EQ(iniValue(folder, "Vessimar.ini", "General Defaults", "default Envirocare consignee"), QString());
    // The file had no such key, so Load turned the setting off, and Save now writes that result
    // out.
    EXPECT_EQ(iniValue(folder, "Vessimar.ini", "General Defaults", "shipyard calcs"), QStringLiteral("FALSE"));
    EXPECT_EQ(iniValue(folder, "Vessimar.ini", "General Defaults", "y2k break"), QStringLiteral("35"));
    EXPECT_TRUE(folder.readFile(QStringLiteral("Vessimar.ini")).contains("; kept\r\n"));
    EXPECT_TRUE(folder.readFile(QStringLiteral("msr.ini")).contains(QByteArray(300, 'c')));

    const cOptions reread = loaded();
    EXPECT_EQ(reread.DfltMSRCertificationText(), QString(300, QLatin1Char('c'))) << "read back whole";
    EXPECT_EQ(reread.DfltEnergySolutions(), QStringLiteral("Containerized Waste Facility"));
    EXPECT_TRUE(reread.AdminUser());
}

TEST(Options, EmptiedPreferencesComeBackAsTheirDefaults)
{
    TestFolder folder;
    // Not loaded from anything: the object holds its built-in defaults, and Save creates the files
    // in an empty folder.
    cOptions options;
    options.setDfltMSRTitle1(QString());
    options.setPkgDir(QString());
    options.setGrossNet(QStringLiteral("NET"));
    options.Save();
    const cOptions reread = loaded();
    EXPECT_EQ(reread.DfltMSRTitle1(), QStringLiteral("RADIOACTIVE MATERIAL SHIPMENT"));
    EXPECT_EQ(reread.PkgDir(), QDir(folder.path()).filePath(QStringLiteral("files/containers")));
    EXPECT_EQ(reread.GrossNet(), QStringLiteral("NET"));
    // A main file without this key would read as false, so true here proves that Save wrote the
    // key.
    EXPECT_TRUE(reread.ShipYardUser());
}

TEST(Options, PasswordIsStoredAsASaltedHashAndComparedWithoutCase)
{
    TestFolder folder;
    cOptions options;
    EXPECT_FALSE(options.PasswordEntered());
    options.setPassword(QStringLiteral("Secret1"));
    options.Save();

    const QString stored = iniValue(folder, "Vessimar.ini", "General Defaults", "password");
    // The search ignores case because passwords are compared without it and might be stored in
    // capitals.
    EXPECT_FALSE(stored.contains(QStringLiteral("SECRET"), Qt::CaseInsensitive));
    EXPECT_TRUE(IsPasswordHash(stored));

    const cOptions reread = loaded();
    EXPECT_TRUE(reread.PasswordEntered());
    EXPECT_TRUE(reread.ValidPassword(QStringLiteral("secret1")));
    EXPECT_TRUE(reread.ValidPassword(QStringLiteral("SECRET1")));
    // Case is ignored but spaces are not, and an empty entry does not match a password that is
    // set.
    EXPECT_FALSE(reread.ValidPassword(QStringLiteral(" secret1")));
    EXPECT_FALSE(reread.ValidPassword(QString()));
}

TEST(Options, ScrambledPasswordOfAnOlderFileIsReplacedByAHash)
{
    TestFolder folder;
    // The spaces around the scrambled text must be dropped on reading, or the password below would
    // not match.
    folder.writeFile(QStringLiteral("Vessimar.ini"),
                     "[General Defaults]\r\npassword=  " + ScramblePassword(QStringLiteral("OLDPASS")).toLatin1() + "  \r\n");
    cOptions options = loaded();
    EXPECT_TRUE(options.ValidPassword(QStringLiteral("oldpass")));
    options.Save();
    const QString stored = iniValue(folder, "Vessimar.ini", "General Defaults", "password");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(loaded().ValidPassword(QStringLiteral("OLDPASS")));
}

TEST(Options, ScrambleIsAOneForOneSubstitutionThatUnscrambles)
{
    QString all;
    // Every code from 1 to 255 once; zero is left out. Undoing the scramble in both orders proves
    // that no two characters share a substitute.
    for (int code = 1; code < 256; ++code)
        all.append(QChar(code));
    EXPECT_EQ(UnscramblePassword(ScramblePassword(all)), all);
    EXPECT_EQ(ScramblePassword(UnscramblePassword(all)), all);
    EXPECT_EQ(ScramblePassword(all).size(), all.size());
    EXPECT_TRUE(ScramblePassword(QString()).isEmpty());
    // A scramble that changed nothing would pass all the checks above, so one real change is asked
    // for.
    EXPECT_NE(ScramblePassword(QStringLiteral("ADMIN")), QStringLiteral("ADMIN"));
}

TEST(Options, SaveThatCannotWriteIsSilentAndKeepsTheValues)
{
    TestFolder folder;
    // A program folder that cannot be written (here: one that does not exist).
    AppPaths::setProgramFolder(folder.filePath(QStringLiteral("missing")));
    cOptions options;
    options.setVsMDB(QStringLiteral("/x.mdb"));
    QStringList unwritten;
    EXPECT_FALSE(options.Save(&unwritten));
    // Both files are tried and reported, the main one first, each with its full path and the
    // system's reason.
    EXPECT_EQ(unwritten, (QStringList{folder.filePath(QStringLiteral("missing/Vessimar.ini")) + " could not be written: No such file or directory",
                                      folder.filePath(QStringLiteral("missing/msr.ini")) + " could not be written: No such file or directory"}));
    EXPECT_EQ(options.VsMDB(), QStringLiteral("/x.mdb"));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing/Vessimar.ini"))));
}

TEST(Options, MsrTextsFromAnOlderInstallationReadAsBefore)
{
    TestFolder folder;
    // The main file may be almost empty but has to exist, since msr.ini is not read without it.
    folder.writeFile(QStringLiteral("Vessimar.ini"), "[General Defaults]\r\n");
    // The byte E9 alone is an accented e in Latin-1 and no valid UTF-8. The space after it ends
    // the hex escape; without it the C of the path would be taken as a further hex digit.
    // Backslashes are plain characters, while outer quotes and spaces are dropped.
    folder.writeFile(QStringLiteral("msr.ini"),
                     "[Material Shipping Record Defaults]\r\n"
                     "Title 1=  \"RADWASTE \\ SHIPMENT\"  \r\n"
                     "Shipper License=N\\A\r\n"
                     "Certification Text=We certify \xE9 C:\\TEMP\r\n");
    const cOptions options = loaded();
    EXPECT_EQ(options.DfltMSRTitle1(), QStringLiteral("RADWASTE \\ SHIPMENT"));
    EXPECT_EQ(options.DfltMSRShipperLicense(), QStringLiteral("N\\A"));
    EXPECT_EQ(options.DfltMSRCertificationText(), QStringLiteral("We certify \u00E9 C:\\TEMP"));
    EXPECT_EQ(options.DfltMSRTitle2(), QStringLiteral("RECORD FORM"));
}

TEST(Options, SaveReportsEveryFileItCouldNotWrite)
{
    TestFolder folder;
    // A folder with the file's name makes this one write fail while the program folder itself
    // stays writable.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("msr.ini")));
    cOptions options;
    QStringList unwritten;
    EXPECT_FALSE(options.Save(&unwritten));
    EXPECT_EQ(unwritten, QStringList{folder.filePath(QStringLiteral("msr.ini")) + " could not be written: Filename refers to a directory"});
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Vessimar.ini")))) << "the other file is still written";

    QDir(folder.path()).rmdir(QStringLiteral("msr.ini"));
    // The list still holds the earlier message when it is passed in, so Save has to empty it.
    EXPECT_TRUE(options.Save(&unwritten));
    EXPECT_TRUE(unwritten.isEmpty());
}
