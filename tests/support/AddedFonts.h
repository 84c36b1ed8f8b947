#pragma once

#include <QFont>
#include <QString>

#include <gtest/gtest.h>

// Tests of text laid out with the fonts a test run adds to the machine's beyond its own (a font
// that Debian desktops often have, or a package of them, added through a fontconfig file of its
// own: tests/CMakeLists.txt): the family that ctest names, which must then be among the fonts.
// Where they were not fetched (a `build.sh build` alone) the test is skipped, saying so.
class AddedFontsTest : public ::testing::Test
{
protected:
    void SetUp() override;
};

// What Qt's fallback walk compares, as fontconfig lists the fonts: for a character the font lacks,
// Qt matches each family of its fallback order in turn against every font until one sets it.
struct FallbackWalk {
    qsizetype fonts = 0;      // listed, each of which one family's match compares
    qsizetype families = 0;   // of the fonts listed, each by its first name

    // Fonts compared for a character no font sets: every family but the font's own, each matched.
    qsizetype longest() const { return qMax<qsizetype>(0, families - 1) * fonts; }
    // Fonts compared for a character the first family tried sets.
    qsizetype shortest() const { return fonts; }
};
FallbackWalk FallbackWalkOfTheFontsListed();

// The family whose glyph Qt draws for the letter in the font, as its own fallback sets it: "none"
// where that font lacks the letter, or is one Qt makes up (of no tables, drawing boxes) having
// found none.
QString FamilyDrawn(const QFont& font, char32_t letter);
