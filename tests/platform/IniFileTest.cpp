#include "platform/ini/IniFile.h"

#include "platform/error/VsError.h"

#include "support/TestFolder.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

namespace {

const QByteArray kSample =
    "; comment kept\r\n"
    "[General Defaults]\r\n"
    "  Always Admin =  TRUE  \r\n"
    "quoted=\"  spaced  \"\r\n"
    "empty=\r\n"
    "\r\n"
    "[Other]\n"
    "key=first\n"
    "key=second\n"
    "[general defaults]\r\n"
    "late=ignored section\r\n";

} // namespace

TEST(IniFile, ReadsWithProfileSemantics)
{
    TestFolder folder(false);
    const IniFile ini(folder.writeFile(QStringLiteral("a.ini"), kSample));
    ASSERT_TRUE(ini.existed());
    EXPECT_EQ(ini.read(QStringLiteral("GENERAL DEFAULTS"), QStringLiteral("always admin"), QStringLiteral("FALSE")),
              QStringLiteral("TRUE"));
    EXPECT_EQ(ini.value(QStringLiteral("General Defaults"), QStringLiteral("quoted")), QStringLiteral("  spaced  "));
    EXPECT_EQ(ini.read(QStringLiteral("General Defaults"), QStringLiteral("empty"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.read(QStringLiteral("General Defaults"), QStringLiteral("missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
    EXPECT_EQ(ini.read(QStringLiteral("Other"), QStringLiteral("key"), QString()), QStringLiteral("first"));
    // Only the first of two sections with one name is searched.
    EXPECT_FALSE(ini.value(QStringLiteral("General Defaults"), QStringLiteral("late")).has_value());
}

TEST(IniFile, ValuesAreCutAtTheReadLimitAndAtNul)
{
    TestFolder folder(false);
    const QByteArray longValue(5000, 'x');
    const IniFile ini(folder.writeFile(QStringLiteral("a.ini"),
                                       "[s]\r\nlong=" + longValue + "\r\nnul=ab" + QByteArray(1, '\0') + "cd\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("long"), QString()).size(), IniFile::kReadLimit);
    EXPECT_EQ(ini.read(QStringLiteral("s"), QStringLiteral("nul"), QString()), QStringLiteral("ab"));
}

TEST(IniFile, WritesKeepEveryOtherLineAndCreateWhatIsMissing)
{
    TestFolder folder(false);
    IniFile ini(folder.writeFile(QStringLiteral("a.ini"), kSample));
    ini.write(QStringLiteral("general defaults"), QStringLiteral("EMPTY"), QStringLiteral("now set"));
    ini.write(QStringLiteral("General Defaults"), QStringLiteral("added"), QStringLiteral("v"));
    ini.write(QStringLiteral("New Section"), QStringLiteral("k"), QStringLiteral("line1\r\nline2"));
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(folder.readFile(QStringLiteral("a.ini")),
              QByteArray("; comment kept\r\n"
                         "[General Defaults]\r\n"
                         "  Always Admin =  TRUE  \r\n"
                         "quoted=\"  spaced  \"\r\n"
                         "EMPTY=now set\r\n"
                         "added=v\r\n"
                         "\r\n"
                         "[Other]\r\n"
                         "key=first\r\n"
                         "key=second\r\n"
                         "[general defaults]\r\n"
                         "late=ignored section\r\n"
                         "[New Section]\r\n"
                         "k=line1\r\n"));
}

TEST(IniFile, SectionsAreFoundAfterLinesAreInsertedAboveThem)
{
    TestFolder folder(false);
    IniFile ini(folder.writeFile(QStringLiteral("a.ini"), "[A]\r\na=1\r\n[B]\r\nb=2\r\n"));
    ini.write(QStringLiteral("A"), QStringLiteral("a2"), QStringLiteral("3"));
    ini.write(QStringLiteral("B"), QStringLiteral("b2"), QStringLiteral("4"));
    ini.write(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("5"));
    ini.write(QStringLiteral("A"), QStringLiteral("a3"), QStringLiteral("6"));
    EXPECT_EQ(ini.value(QStringLiteral("B"), QStringLiteral("b")), QStringLiteral("2"));
    EXPECT_EQ(ini.value(QStringLiteral("C"), QStringLiteral("c")), QStringLiteral("5"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(folder.readFile(QStringLiteral("a.ini")),
              QByteArray("[A]\r\na=1\r\na2=3\r\na3=6\r\n[B]\r\nb=2\r\nb2=4\r\n[C]\r\nc=5\r\n"));
}

TEST(IniFile, FileAbove16MegabytesIsRefused)
{
    TestFolder folder(false);
    const QString path = folder.writeFile(QStringLiteral("big.ini"), QByteArray(IniFile::kMaxFileSize + 1, '['));
    EXPECT_THROW(IniFile{path}, VsError);
}

TEST(IniFile, MissingFileIsCreatedOnSaveAndTextRoundTripsInWindows1252)
{
    TestFolder folder(false);
    IniFile ini(folder.filePath(QStringLiteral("new.ini")));
    EXPECT_FALSE(ini.existed());
    ini.write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral(u"caf\u00e9 \u2013 \u00b5Ci"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(folder.readFile(QStringLiteral("new.ini")), QByteArray("[S]\r\nk=caf\xe9 \x96 \xb5" "Ci\r\n"));
    EXPECT_EQ(IniFile(ini.path()).read(QStringLiteral("s"), QStringLiteral("K"), QString()),
              QStringLiteral(u"caf\u00e9 \u2013 \u00b5Ci"));
}

TEST(IniFile, BinaryGarbageReadsWithoutFailing)
{
    TestFolder folder(false);
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 131) % 256));
    IniFile ini(folder.writeFile(QStringLiteral("junk.ini"), junk + "\n[S]\nk=v"));
    EXPECT_EQ(ini.read(QStringLiteral("S"), QStringLiteral("k"), QString()), QStringLiteral("v"));
    ini.write(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("w"));
    EXPECT_TRUE(ini.save());
}

// Names compare as texts do without regard to case (QString::compare): Windows-1252 letters
// beyond ASCII too, and a caller's character outside the code page that folds to one in it.
TEST(IniFile, NamesMatchAsTextsCompareWithoutRegardToCase)
{
    struct Case {
        QByteArray stored;
        QString asked;
        bool matches;
    };
    const QList<Case> cases{
        {"Caf\xe9", QStringLiteral(u"CAF\u00c9"), true},
        {"\x8aKODA", QStringLiteral(u"\u0161koda"), true},
        {"\xb5" "Ci", QStringLiteral(u"\u03bcci"), true},   // the micro sign folds to the Greek mu
        {"k", QStringLiteral(u"\u212a"), true},             // and the Kelvin sign to k
        {"\xa0 key \xa0", QStringLiteral("KEY"), true},     // no-break spaces are blanks
        {"stra\xdf" "e", QStringLiteral("STRASSE"), false},
        {"a b", QStringLiteral("a  b"), false},
        {"caf\xe9", QStringLiteral("cafe"), false},
    };
    TestFolder folder(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        const IniFile ini(folder.writeFile(QStringLiteral("a.ini"), "[" + c.stored + "]\r\n" + c.stored + "=v\r\n"));
        EXPECT_EQ(ini.value(c.asked, c.asked).has_value(), c.matches);
    }
}

// Whatever is written, the look-ups that follow read what a new reading of the saved file reads.
TEST(IniFile, LookUpsAfterWritesReadAsTheSavedFileReads)
{
    TestFolder folder(false);
    IniFile ini(folder.writeFile(QStringLiteral("a.ini"),
                                 "[A]\r\nk1=one\r\n\r\n[B]\nk=1\rlast=x\r\n\r\n\r\n[A]\r\nlate=1\r\n[C]\r\nc=3"));
    EXPECT_FALSE(ini.value(QStringLiteral("D"), QStringLiteral("d")).has_value());
    const QList<std::array<const char*, 3>> writes{
        {"A", "k1", "a much longer value than before"}, {"B", "k", ""}, {"B", "new", "n"}, {"C", "c2", "4"},
        // A key that makes a section line, and a section whose name holds a closing bracket.
        {"A", "[Made", "5"}, {"Made=5", "k", "7"}, {"D]x", "d", "6"},
        {"B", "k", "again"}, {"A", "k1", "short"}};
    for (const auto& [section, key, value] : writes)
        ini.write(section, key, value);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(folder.readFile(QStringLiteral("a.ini")),
              QByteArray("[A]\r\nk1=short\r\n[Made=5\r\nk=7\r\n\r\n[B]\r\nk=again\r\nlast=x\r\nnew=n\r\n\r\n\r\n"
                         "[A]\r\nlate=1\r\n[C]\r\nc=3\r\nc2=4\r\n[D]x]\r\nd=6\r\n"));

    const IniFile saved(ini.path());
    for (const char* section : {"A", "B", "C", "D", "D]x", "Made=5"}) {
        for (const char* key : {"k1", "k", "new", "last", "late", "c", "c2", "d", "[Made"}) {
            SCOPED_TRACE(std::string(section) + " " + key);
            EXPECT_EQ(ini.value(section, key), saved.value(section, key));
        }
    }
}

// A key added to a section that was looked up before a line above it changed length goes on a
// line of its own below the section line.
TEST(IniFile, KeyAddedBelowALineThatChangedLengthGoesOnItsOwnLine)
{
    TestFolder folder(false);
    for (const char* earlier : {"", "ab", "abcd", "a value many bytes longer than before"}) {
        SCOPED_TRACE(earlier);
        IniFile ini(folder.writeFile(QStringLiteral("a.ini"), "[Z]\r\nk=abc\r\n[A]\r\n"));
        EXPECT_FALSE(ini.value(QStringLiteral("A"), QStringLiteral("x")).has_value());
        ini.write(QStringLiteral("Z"), QStringLiteral("k"), QString::fromLatin1(earlier));
        ini.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(folder.readFile(QStringLiteral("a.ini")), "[Z]\r\nk=" + QByteArray(earlier) + "\r\n[A]\r\nx=1\r\n");
        EXPECT_EQ(IniFile(ini.path()).value(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    }
}

namespace {

// Folded section name -> folded key name -> value: what a profile reader gives back.
using Profile = QHash<QString, QHash<QString, QString>>;

const std::array<QString, 3> kSectionNames{QStringLiteral("Units"), QStringLiteral("b"), QStringLiteral("Two Words")};
const std::array<QString, 4> kKeyNames{QStringLiteral("k"), QStringLiteral("Key"), QStringLiteral("x"),
                                       QStringLiteral("long key")};

template <size_t size>
const QString& anyOf(const std::array<QString, size>& names, std::mt19937& random)
{
    return names.at(random() % size);
}

// A name as a file or a caller may spell it: each letter in either case.
QString inAnyCase(const QString& name, std::mt19937& random)
{
    QString spelled;
    for (const QChar c : name)
        spelled += random() % 2 ? c.toUpper() : c.toLower();
    return spelled;
}

QString randomValue(std::mt19937& random)
{
    static const QString characters = QStringLiteral("abcdefgh0123");
    QString value;
    for (unsigned length = random() % 9; length > 0; --length)
        value += characters.at(random() % characters.size());
    return value;
}

std::optional<QString> expectedValue(const Profile& profile, const QString& section, const QString& key)
{
    const auto keys = profile.constFind(section.toLower());
    if (keys == profile.cend() || !keys->contains(key.toLower()))
        return std::nullopt;
    return keys->value(key.toLower());
}

struct RandomFile {
    QByteArray bytes;
    Profile held;
};

// Sections present, empty or repeated, keys repeated, blank and comment lines, LF or CR LF
// line ends and at times no end to the last line.
RandomFile randomFile(std::mt19937& random)
{
    RandomFile file;
    QStringList lines;
    if (random() % 4 == 0)
        lines << QStringLiteral(";note");
    for (unsigned sections = random() % 5; sections > 0; --sections) {
        const QString& name = anyOf(kSectionNames, random);
        lines << QStringLiteral("[%1]").arg(inAnyCase(name, random));
        // Only the first section of a name is read, and in it the first key of a name.
        QHash<QString, QString>* held = file.held.contains(name.toLower()) ? nullptr : &file.held[name.toLower()];
        for (unsigned line = random() % 5; line > 0; --line) {
            switch (random() % 4) {
            case 0:
                lines << (random() % 2 ? QString() : QStringLiteral("  "));
                break;
            case 1:
                lines << QStringLiteral(";note");
                break;
            default: {
                const QString& key = anyOf(kKeyNames, random);
                const QString value = randomValue(random);
                lines << inAnyCase(key, random) + (random() % 2 ? QStringLiteral(" = ") : QStringLiteral("=")) + value;
                if (held && !held->contains(key.toLower()))
                    held->insert(key.toLower(), value);
            }
            }
        }
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        file.bytes += lines.at(i).toLatin1();
        if (i + 1 < lines.size() || random() % 3)
            file.bytes += random() % 2 ? "\r\n" : "\n";
    }
    return file;
}

// The first of the names' sections and keys whose value differs from the profile's; empty when
// none does.
std::string firstDifference(const IniFile& ini, const Profile& profile)
{
    for (const QString& section : kSectionNames)
        for (const QString& key : kKeyNames)
            if (ini.value(section, key) != expectedValue(profile, section, key))
                return (section + QLatin1Char('/') + key).toStdString();
    return {};
}

std::string shown(QByteArray bytes)
{
    return bytes.replace('\r', "\\r").replace('\n', "\\n").toStdString();
}

} // namespace

// Look-ups and writes in any order on one object read as a plain map of the file and of what
// was written, before and after a save, and the saved text holds one section line, key line,
// blank line or comment on each line.
TEST(IniFile, RandomLookUpsAndWritesReadAsAMapOfWhatWasWritten)
{
    static const QRegularExpression wellFormedLine(
        QStringLiteral("^\\s*(;note|\\[[A-Za-z ]+\\]|[A-Za-z ]+=\\s*[a-h0-3]*)?\\s*$"));
    TestFolder folder(false, TestFolder::Medium::Memory);
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        std::mt19937 random(seed);
        RandomFile file = randomFile(random);
        IniFile ini(folder.writeFile(QStringLiteral("a.ini"), file.bytes));
        std::string trail = "seed " + std::to_string(seed) + ", file \"" + shown(file.bytes) + "\"";
        for (unsigned step = random() % 12; step > 0; --step) {
            const QString section = inAnyCase(anyOf(kSectionNames, random), random);
            const QString key = inAnyCase(anyOf(kKeyNames, random), random);
            if (random() % 2) {
                const QString value = randomValue(random);
                ini.write(section, key, value);
                file.held[section.toLower()][key.toLower()] = value;
                trail += ", write " + (section + QLatin1Char('/') + key + QLatin1Char('=') + value).toStdString();
            } else {
                trail += ", look up " + (section + QLatin1Char('/') + key).toStdString();
                ASSERT_EQ(ini.value(section, key), expectedValue(file.held, section, key)) << trail;
            }
        }
        ASSERT_EQ(firstDifference(ini, file.held), "") << trail;
        ASSERT_TRUE(ini.save()) << trail;
        const QByteArray saved = folder.readFile(QStringLiteral("a.ini"));
        ASSERT_EQ(firstDifference(IniFile(ini.path()), file.held), "") << trail << "; saved \"" << shown(saved) << '"';
        for (const QByteArray& line : saved.split('\n')) {
            const bool wellFormed = line.isEmpty()   // after the last line end
                                    || (line.endsWith('\r') && wellFormedLine.match(QString::fromLatin1(line.chopped(1))).hasMatch());
            ASSERT_TRUE(wellFormed) << trail << "; saved \"" << shown(saved) << '"';
        }
    }
}
