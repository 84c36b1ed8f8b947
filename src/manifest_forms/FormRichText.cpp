#include "manifest_forms/FormRichText.h"

#include "platform/rtf/RichTextLayout.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/WordBreaks.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

namespace FormRichText {

namespace {

// Type sizes in twips, as the rich text is read.
constexpr int kStepTwips = 10;       // half a point
constexpr int kSmallestTwips = 70;   // 3.5 points

int sizeOf(const QTextCharFormat& format, int defaultSize)
{
    return format.hasProperty(QTextFormat::FontPixelSize) ? format.intProperty(QTextFormat::FontPixelSize) : defaultSize;
}

int smaller(int size, int steps)
{
    return size <= kSmallestTwips ? size : qMax(kSmallestTwips, size - steps * kStepTwips);
}

std::unique_ptr<QTextDocument> loaded(const QString& text, const QFont& defaultFont)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    RtfReader::load(text, *document, defaultFont);
    return document;
}

// The steps that bring the document's largest type above the smallest down to it.
int mostSteps(const QTextDocument& document)
{
    const int defaultSize = document.defaultFont().pixelSize();
    int largest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            largest = qMax(largest, sizeOf(it.fragment().charFormat(), defaultSize));
    return qMax(0, (largest - kSmallestTwips + kStepTwips - 1) / kStepTwips);
}

// The document as RTF with the type of every run `steps` half points smaller.
QString shrunk(const QTextDocument& document, int steps)
{
    std::unique_ptr<QTextDocument> copy(document.clone());
    copy->setUndoRedoEnabled(false);
    const int defaultSize = document.defaultFont().pixelSize();
    struct Run {
        int start;
        int end;
        int size;
    };
    std::vector<Run> runs;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next())
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            runs.push_back({fragment.position(), fragment.position() + fragment.length(),
                            smaller(sizeOf(fragment.charFormat(), defaultSize), steps)});
        }
    // One edit, without undo (a clone has undo on again): else placing the cursor after each run
    // lays the whole paragraph out again.
    QTextCursor cursor(copy.get());
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setProperty(QTextFormat::FontPixelSize, run.size);
        cursor.mergeCharFormat(size);
    }
    cursor.endEditBlock();
    return RtfWriter::write(*copy);
}

// The document without its text before the position.
QString from(QTextDocument& document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return RtfWriter::write(document);
}

}

bool Fits(const QString& text, const QSize& cell, const QFont& defaultFont)
{
    // Laid out a line below the cell at most: a text taller is not laid out to its end.
    return RichTextLayout::linesDownTo(text, cell.width(), defaultFont, cell.height() + 1).heightTwips() <= cell.height();
}

Fitted Fit(const QString& text, const QSize& cell, const QFont& defaultFont, const QString& goesOn)
{
    if (text.isEmpty() || Fits(text, cell, defaultFont))
        return {text, {}};
    const std::unique_ptr<QTextDocument> original = loaded(text, defaultFont);
    const int most = mostSteps(*original);
    const QString smallest = shrunk(*original, most);
    if (Fits(smallest, cell, defaultFont)) {
        // The largest type that fits: the fewest steps.
        int low = 1;
        int high = most;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Fits(shrunk(*original, middle), cell, defaultFont))
                high = middle;
            else
                low = middle + 1;
        }
        return {high == most ? smallest : shrunk(*original, high), {}};
    }

    // The lines the cell shows in the smallest type, fewer where the note needs their room, at
    // least the first.
    const RichTextLayout layout = RichTextLayout::linesDownTo(smallest, cell.width(), defaultFont, cell.height() + 1);
    int bottom = layout.sliceHeight(0, cell.height(), true);
    for (;;) {
        const int end = layout.positionAt(bottom);
        const std::unique_ptr<QTextDocument> part = loaded(smallest, defaultFont);
        QTextCursor cursor(part.get());
        cursor.setPosition(end);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QTextCharFormat noteFormat;
        noteFormat.setProperty(QTextFormat::FontPixelSize, kSmallestTwips);
        noteFormat.setFontWeight(QFont::Bold);
        // A cut at a paragraph's start leaves that paragraph empty: the note takes its line.
        if (!cursor.atBlockStart())
            cursor.insertBlock(QTextBlockFormat(), noteFormat);
        cursor.insertText(goesOn, noteFormat);
        const QString shown = RtfWriter::write(*part);
        const int higher = layout.sliceHeight(0, bottom - 1, false);
        if (higher == 0 || Fits(shown, cell, defaultFont)) {
            // The rest in its own type; read from the text the cell shows where the two were not
            // read alike, so no character is lost.
            const std::unique_ptr<QTextDocument> whole = loaded(smallest, defaultFont);
            QTextDocument& restOf = WordBreaks::plainText(*whole) == WordBreaks::plainText(*original) ? *original : *whole;
            return {shown, from(restOf, end)};
        }
        bottom = higher;
    }
}

}
