#pragma once

#include <QFont>
#include <QString>

// Lengths in the report engine are twips: 1/1440 inch, 1/20 point.
namespace Twips {
constexpr int PerInch = 1440;
constexpr int PerPoint = 20;
}

// Paper sizes by their printer codes.
enum class PaperSize { Letter = 1, Legal = 5 };
enum class Orientation { Portrait = 1, Landscape = 2 };

// The paper's size in twips, portrait or landscape.
struct PaperDimensions {
    int width = 0;
    int height = 0;
};
PaperDimensions paperDimensions(PaperSize paper, Orientation orientation);

struct Margins {
    int left = 1440;
    int top = 1440;
    int right = 1440;
    int bottom = 1440;
};

// A font as a layout names it: its Windows family name and point size. Screen, PDF and
// printer resolve the family to a Liberation font (FontFamilies).
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontSpec&) const = default;
};

// The font resolved to its Liberation family with its size in twips (FontFamilies::twipFont).
QFont twipFontOf(const FontSpec& font);

// The largest length or position a page can hold, in twips: 22 inches, beyond any paper the
// program prints on. A layout or report document with larger numbers is a bad file.
constexpr int kMaxPageTwips = 22 * Twips::PerInch;
bool IsPageLength(int twips);   // within -kMaxPageTwips .. kMaxPageTwips

// The font sizes a layout or report document may give: above 0 up to 1638 points, the
// largest size Windows gives a character.
constexpr double kMaxFontPoints = 1638;
bool IsFontSize(double points);

// The longest control name a layout or report document may give: a control's name is a VB
// identifier, which VB holds to 40 characters (the layouts' longest is 27).
constexpr qsizetype kMostControlNameCharacters = 40;
// The longest font name: Windows holds a face name to 31 characters and its terminating null.
constexpr qsizetype kMostFontNameCharacters = 31;
// The largest picture a layout or report document may give, in bytes, and the most one page may
// hold: the program prints its own pictures (a few kilobytes) and the forms' seal (a picture of
// some tens of kilobytes, which a form page prints twice).
constexpr qsizetype kMostPictureBytes = 1024 * 1024;
constexpr qsizetype kMostPictureBytesOnAPage = 4 * kMostPictureBytes;
// The longest title a layout or report document may give, and the longest table-of-contents
// entry: a title is a layout's caption, and an entry names one value of a record (a container's
// or a line's number, a generator), at most as wide as the widest text column kept, 255.
constexpr qsizetype kMostTitleCharacters = 255;

// Text alignment codes of the layouts: 0 left, 1 right, 2 centred.
enum class TextAlign { Left = 0, Right = 1, Center = 2 };
