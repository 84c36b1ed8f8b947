#include "support/AddedFonts.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

void AddedFontsTest::SetUp()
{
    const QString added = qEnvironmentVariable("VS_ADDED_FONT_FAMILY");
    if (added.isEmpty())
        return;
    const QString file = qEnvironmentVariable("VS_ADDED_FONT_FILE");
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << qPrintable(file) << " was not fetched: ./build.sh test fetches it into the build tree";
    ASSERT_TRUE(QFontDatabase::families().contains(added)) << qPrintable(added) << " is not among the fonts";
}

QString FamilyDrawn(const QFont& font, char32_t letter)
{
    QTextLayout layout(QString::fromUcs4(&letter, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1 || runs.first().rawFont().fontTable("head").isEmpty() || !runs.first().rawFont().supportsCharacter(letter))
        return QStringLiteral("none");
    return runs.first().rawFont().familyName();
}
