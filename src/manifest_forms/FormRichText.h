#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// A rich data text as a form's one-off rich-text cell prints it, laid out as the page lays it out
// (RichTextLayout) in the cell's font where the text names none.
namespace FormRichText {

struct Fitted {
    QString shown;   // what the cell prints
    QString rest;    // RTF of what it has no room for, in the text's own type; empty when all is shown
};

// Whether the cell shows the whole text: the text is laid out down to a line below the cell at
// most, so the work is that of the lines the cell shows however long the text.
bool Fits(const QString& text, const QSize& cell, const QFont& defaultFont);

// The text as it stands when the cell shows it whole; else with the type of every run half a
// point smaller, step by step, none below 3.5 points (nor any smaller one made larger), until the
// cell shows it whole; else, in the smallest type, the whole lines the cell shows with `goesOn`
// under them, and the rest of the text.
Fitted Fit(const QString& text, const QSize& cell, const QFont& defaultFont, const QString& goesOn);

}
