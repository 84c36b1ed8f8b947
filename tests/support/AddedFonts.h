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

// The family whose glyph Qt draws for the letter in the font, as its own fallback sets it: "none"
// where that font lacks the letter, or is one Qt makes up (of no tables, drawing boxes) having
// found none.
QString FamilyDrawn(const QFont& font, char32_t letter);
