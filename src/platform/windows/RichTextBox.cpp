#include "platform/windows/RichTextBox.h"

#include "platform/rtf/FontFallback.h"
#include "platform/rtf/RichTextLayout.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/WordBreaks.h"

#include <QFont>
#include <QList>
#include <QMimeData>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace {

// The widest a rich-text box prints (the additional-notes pages), in twips. Text no taller
// than the printed page holds at this width stays far below the height the box's own text
// layout can hold, in points on a screen, at the widths boxes are shown at.
constexpr int kWidestPrintedBoxTwips = 9000;

// Reads the text into a document of its own with the reader given and refuses what the box
// could not lay out in reasonable time before the box shows anything of it.
void refuseUnshowableText(const QString& text, const QFont& defaultTwipFont,
                          void (*reader)(const QString&, QTextDocument&, const QFont&))
{
    QTextDocument unlaid;
    reader(text, unlaid, defaultTwipFont);
    RefuseUnlayableText(unlaid, kWidestPrintedBoxTwips);
}

// The reader sizes characters in twips; the box shows points.
void twipSizesToPoints(QTextDocument& document, QTextCursor& cursor)
{
    // The default font applies to plain text and to what is typed or loaded later: in points too.
    if (QFont screenFont = document.defaultFont(); screenFont.pixelSize() > 0) {
        screenFont.setPointSizeF(screenFont.pixelSize() / 20.0);
        document.setDefaultFont(screenFont);
    }
    const auto inPoints = [](QTextCharFormat format) {
        format.setFontPointSize(format.property(QTextFormat::FontPixelSize).toInt() / 20.0);
        format.clearProperty(QTextFormat::FontPixelSize);
        return format;
    };
    QList<QPair<int, int>> twipRanges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.charFormat().hasProperty(QTextFormat::FontPixelSize)) {
            cursor.setPosition(block.position());
            cursor.setBlockCharFormat(inPoints(block.charFormat()));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().hasProperty(QTextFormat::FontPixelSize))
                twipRanges.append({it.fragment().position(), it.fragment().length()});
    }
    for (const auto& [position, length] : twipRanges) {
        cursor.setPosition(position + 1);
        const QTextCharFormat format = inPoints(cursor.charFormat());
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

} // namespace

RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent)
{
    // What is typed takes the format beside the cursor, without the fonts given to that run.
    const auto typeInOwnFonts = [this] {
        if (textCursor().hasSelection())
            return;
        const QTextCharFormat format = currentCharFormat();
        if (const QTextCharFormat own = FontFallback::withoutRunFonts(format); own != format)
            setCurrentCharFormat(own);
    };
    connect(this, &QTextEdit::cursorPositionChanged, this, typeInOwnFonts);
    connect(this, &QTextEdit::currentCharFormatChanged, this, typeInOwnFonts);
}

QMimeData* RichTextEdit::createMimeDataFromSelection() const
{
    QTextDocument selection;
    QTextCursor(&selection).insertFragment(textCursor().selection());
    WordBreaks::removeBreaks(selection);
    auto* data = new QMimeData;
    data->setHtml(selection.toHtml());
    data->setText(selection.toPlainText());
    return data;
}

void ShowRichText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont)
{
    refuseUnshowableText(text, defaultTwipFont, RtfReader::load);
    QTextDocument& document = *box->document();
    QTextCursor cursor(&document);
    // One edit block around the reading and the change to points: the box lays the text out
    // once at its end, not again after every change of a fragment's size.
    cursor.beginEditBlock();
    RtfReader::load(text, document, defaultTwipFont);
    twipSizesToPoints(document, cursor);
    FontFallback::setRunFonts(document);
    cursor.endEditBlock();
}

void ShowPlainText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont)
{
    refuseUnshowableText(text, defaultTwipFont, RtfReader::readPlain);
    box->setPlainText(QString());
    WordBreaks::setPlainText(*box->document(), text);
}
