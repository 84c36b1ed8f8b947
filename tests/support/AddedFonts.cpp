/*
 * Checks that the fonts a test run asks for are present, counts the fonts fontconfig lists, and
 * finds which family Qt really draws a letter with. The last two work independently of each other.
 */
#include "support/AddedFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

void AddedFontsTest::SetUp()
{
    const QString added = qEnvironmentVariable("VS_ADDED_FONT_FAMILY");
    // With no family named, the test runs on the machine's own fonts.
    if (added.isEmpty())
        return;
    const QString file = qEnvironmentVariable("VS_ADDED_FONT_FILE");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << qPrintable(file) << " was not fetched: ./build.sh test fetches it into the build tree";
    ASSERT_TRUE(QFontDatabase::families().contains(added)) << qPrintable(added) << " is not among the fonts";
}

FallbackWalk FallbackWalkOfTheFontsListed()
{
    // An empty pattern matches every font.
    FcPattern* all = FcPatternCreate();
    // Each font once, by its file and its index in it.
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, nullptr);
    FcFontSet* listed = FcFontList(nullptr, all, properties);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(all);
    FallbackWalk walk;
    if (!listed)
        return walk;
    QSet<QString> families;
    for (int i = 0; i < listed->nfont; ++i) {
        FcChar8* name = nullptr;
        // Case folding counts "Some Sans" and "some sans" as one family. The name belongs to the
        // font set, so it is copied before the set is destroyed.
        if (FcPatternGetString(listed->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
            families.insert(QString::fromUtf8(reinterpret_cast<const char*>(name)).toCaseFolded());
    }
    walk.fonts = listed->nfont;
    walk.families = families.size();
    FcFontSetDestroy(listed);
    return walk;
}

QString FamilyDrawn(const QFont& font, char32_t letter)
{
    QTextLayout layout(QString::fromUcs4(&letter, 1), font);
    // glyphRuns has nothing to return until a line has been laid out.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().rawFont().fontTable("head").isEmpty() || !runs.first().rawFont().supportsCharacter(letter))
        return QStringLiteral("none");
    return runs.first().rawFont().familyName();
}
