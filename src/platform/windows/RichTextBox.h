#pragma once

#include <QString>
#include <QTextEdit>

class QFont;
class QMimeData;

// An editing box for rich text. What it copies or drags out leaves out the breaks that the
// reader gives a long word for the layout alone, so that pasting it back, here or into another
// box, never stores them. What is typed beside a run takes the run's format without the fonts
// the box gave the run (FontFallback::setRunFonts).
class RichTextEdit : public QTextEdit
{
public:
    explicit RichTextEdit(QWidget* parent = nullptr);

protected:
    QMimeData* createMimeDataFromSelection() const override;
};

// Shows stored rich text (or plain text) in an editing box. The reader sizes text in twips
// for the printed page; the screen takes points, which the writer reads back as they were.
// defaultTwipFont applies where the text names no font or size.
void ShowRichText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont);

// Shows text as plain text, markup included, in the box's own font; refused, like rich text,
// when the box could not lay it out.
void ShowPlainText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont);
