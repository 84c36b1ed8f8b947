/*
 * Pins the exact RTF strings that DotDescriptionRtf builds around a plain text: both forms share
 * one header, differ in where bold starts and ends, and escape the text in the same way.
 */
#include "manifests/DotDescriptionRtf.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

const QString kHead = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
                                     "Arial;}}\\viewkind4");

TEST(DotDescriptionRtfTest, BuildsBothFixedFormsAroundTheText)
{
    EXPECT_EQ(DotDescriptionRtf::pickedName("RQ, Radioactive material"),
              kHead + "\\uc1\\pard\\lang1033\\b\\f0\\fs15 RQ, Radioactive material \\par }");
    EXPECT_EQ(DotDescriptionRtf::displayForm("UN2910"), kHead + "\\uc1\\pard\\lang1033\\f0\\fs15\\b UN2910\\b0}");
}

TEST(DotDescriptionRtfTest, EscapesRtfControlCharactersAndCharactersBeyondAscii)
{
    const struct {
        QString text;
        QString escaped;
    } cases[] = {
        {"Name {A} \\B", "Name \\{A\\} \\\\B"},
        {QString::fromUtf8("Bq \u00b5Ci"), "Bq \\'b5Ci"},
        {QString::fromUtf8("\u03b1 emitter"), "\\u945? emitter"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DotDescriptionRtf::pickedName(c.text), kHead + "\\uc1\\pard\\lang1033\\b\\f0\\fs15 " + c.escaped + " \\par }")
            << qPrintable(c.text);
        EXPECT_EQ(DotDescriptionRtf::displayForm(c.text), kHead + "\\uc1\\pard\\lang1033\\f0\\fs15\\b " + c.escaped + "\\b0}")
            << qPrintable(c.text);
    }
}

} // namespace
