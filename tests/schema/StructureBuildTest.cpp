// The build of the structure database refuses nuclide values it cannot trust.
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Whether the output file exists is kept apart from the exit code, so a test can tell a run that
// failed from one that failed and still left a database behind.
struct BuildResult {
    int exitCode = -1;
    QString errors;
    bool built = false;
};

// Runs the structure build into a temporary folder with the given nuclide values.
BuildResult buildStructure(const TestFolder& folder, const QByteArray& nuclideValues)
{
    const QString csv = folder.writeFile(QStringLiteral("nuclides.csv"), nuclideValues);
    const QString output = folder.filePath(QStringLiteral("Built.mdb"));
    QStringList arguments{output, csv};
    const QDir scripts(QStringLiteral(VS_STRUCTURE_SCRIPTS_DIR));
    // Sorting by name hands the scripts over in the same order on each run, after the output path
    // and the nuclide values.
    for (const QString& script : scripts.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        arguments << scripts.filePath(script);
    QProcess build;
    build.start(QStringLiteral(VS_MKSTRUCTURE), arguments);
    // The process gets at most 60 seconds. EXPECT is used because ASSERT cannot return from a
    // function that has a result.
    EXPECT_TRUE(build.waitForFinished(60000));
    return {build.exitCode(), QString::fromUtf8(build.readAllStandardError()), QFile::exists(output)};
}

const QString kPublishedValues = QStringLiteral(VS_NUCLIDE_VALUES);

} // namespace

TEST(StructureBuild, BuildsFromThePublishedValues)
{
    const TestFolder folder(false);
    const BuildResult result = buildStructure(folder, ReadFileBytes(kPublishedValues));
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_TRUE(result.built);
}

TEST(StructureBuild, RefusesValuesItCannotTrustNamingTheNuclide)
{
    struct Case {
        const char* fault;
        QByteArray from;   // the published row as it stands
        QByteArray to;     // its replacement
        const char* message;
    };
    // Each case changes one thing in the Co-60 row and leaves the rest of the file as published.
    // The first takes out the whole line with its newline; the others repeat the fields before the
    // changed one, so that the replacement hits this row alone.
    const QList<Case> cases{
        {"missing name", "Co-60,5.2714,y,59.933816,27\n", "", "no row for Co-60"},
        {"half-life not a number", "Co-60,5.2714,y,", "Co-60,5.27x,y,", "HalfLife of Co-60 is not a number"},
        {"empty weight", "Co-60,5.2714,y,59.933816,", "Co-60,5.2714,y,,", "Weight of Co-60 is not a number"},
        {"atomic number differs", "Co-60,5.2714,y,59.933816,27", "Co-60,5.2714,y,59.933816,28", "AtomicNumber of Co-60 is 28"},
        {"atomic number not whole", "Co-60,5.2714,y,59.933816,27", "Co-60,5.2714,y,59.933816,27.5", "AtomicNumber of Co-60 is not"},
        {"unknown unit", "Co-60,5.2714,y,", "Co-60,5.2714,yr,", "HalfLifeUnit of Co-60"},
    };
    const QByteArray published = ReadFileBytes(kPublishedValues);
    ASSERT_FALSE(published.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // If the published row ever reads differently, replace would change nothing and the case
        // would test the unaltered file; this stops it with a clear cause.
        ASSERT_TRUE(published.contains(c.from));
        // A new folder for each case keeps a database left by one case from counting as built in
        // the next.
        const TestFolder folder(false);
        const BuildResult result = buildStructure(folder, QByteArray(published).replace(c.from, c.to));
        EXPECT_NE(result.exitCode, 0);
        EXPECT_TRUE(result.errors.contains(QLatin1String(c.message))) << result.errors.toStdString();
        EXPECT_FALSE(result.built);
    }
}
