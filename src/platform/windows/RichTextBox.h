#pragma once

#include <QString>

class QFont;
class QTextEdit;

// Shows stored rich text (or plain text) in an editing box. The reader sizes text in twips
// for the printed page; the screen takes points, which the writer reads back as they were.
// defaultTwipFont applies where the text names no font or size.
void ShowRichText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont);

// Shows text as plain text, markup included, in the box's own font; refused, like rich text,
// when the box could not lay it out.
void ShowPlainText(QTextEdit* box, const QString& text, const QFont& defaultTwipFont);
