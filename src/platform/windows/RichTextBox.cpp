#include "platform/windows/RichTextBox.h"

#include "platform/rtf/RtfReader.h"

#include <QList>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

void ShowRichText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont)
{
    QTextDocument& document = *box->document();
    RtfReader::load(text, document, defaultTwipFont);
    const auto inPoints = [](QTextCharFormat format) {
        format.setFontPointSize(format.property(QTextFormat::FontPixelSize).toInt() / 20.0);
        format.clearProperty(QTextFormat::FontPixelSize);
        return format;
    };
    QTextCursor cursor(&document);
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
