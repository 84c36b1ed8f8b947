#pragma once

class QFont;
class QTextEdit;

// "Load from file" and "Save to file" of a rich text box, through the file dialogs: RTF or
// plain text by the file's name (RichTextFile). Cancelling a dialog does nothing; a file
// that cannot be read or written raises a run-time error and leaves the box as it was.
namespace RichTextBoxFile {

// Returns whether a file was loaded into the box.
bool load(QTextEdit* box, const QFont& defaultTwipFont);
void save(const QTextEdit* box);

}
