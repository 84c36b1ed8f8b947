/*
 * Connects a rich text box with the file dialogs and the text file functions. load goes from
 * dialog to file to box, and save goes from box to converted text to file. In both directions the
 * chosen file's name alone decides between RTF and plain text, whatever filter was picked in the
 * dialog.
 */
#include "manifest_editor/windows/RichTextBoxFile.h"

#include "core/ProgramDatabases.h"
#include "manifest_editor/RichTextFile.h"
#include "platform/rtf/RtfWriter.h"
#include "platform/rtf/WordBreaks.h"
#include "platform/ui/UserInterface.h"
#include "platform/windows/RichTextBox.h"

#include <QTextEdit>

namespace RichTextBoxFile {

namespace {

// An existing file to load; any name to save to, an existing file replaced without a question.
FileDialogRequest richTextFileRequest()
{
    FileDialogRequest request;
    request.filter = QStringLiteral("Rich Text Format (*.rtf)|*.rtf|Text Documents (*.txt)|*.txt|All Documents (*.*)|*.*");
    request.mustExist = true;
    request.confirmOverwrite = false;
    return request;
}

} // namespace

bool load(QTextEdit* box, const QFont& defaultTwipFont)
{
    const std::optional<QString> fileName = ui().openFileName(richTextFileRequest());
    if (!fileName)
        return false;
    // The whole file is read before the box is touched, so a read error leaves the box unchanged.
    const QString text = RichTextFile::read(*fileName);
    if (RichTextFile::isRtfName(*fileName))
        ShowRichText(box, text, defaultTwipFont);
    else
        ShowPlainText(box, text, defaultTwipFont);
    return true;
}

void save(const QTextEdit* box)
{
    const std::optional<QString> fileName = ChooseFileToWrite(richTextFileRequest());
    if (!fileName)
        return;
    const QTextDocument& document = *box->document();
    // A name that does not end in RTF gets the text without its formatting.
    RichTextFile::write(*fileName, RichTextFile::isRtfName(*fileName) ? RtfWriter::write(document) : WordBreaks::plainText(document));
}

}
