/*
 * Reads and writes text files in Windows-1252, converting line ends on the way in and out.
 */
#include "manifest_editor/RichTextFile.h"

#include "platform/error/VsError.h"
#include "platform/report/FileOutput.h"
#include "platform/text/Cp1252.h"
#include "platform/text/LineEnds.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

namespace RichTextFile {

bool isRtfName(const QString& fileName)
{
    // Only the last three characters count, without a dot: "notes.rtf" and "notesrtf" both pass.
    return fileName.right(3).compare(QStringLiteral("RTF"), Qt::CaseInsensitive) == 0;
}

QString read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw VsError(VsErrorNumber::PathFileAccessError,
                      QStringLiteral("The file %1 cannot be read: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return LineEnds::toNewlines(Cp1252::decode(file.readAll()));
}

void write(const QString& fileName, const QString& text)
{
    // The bytes are complete before any file is opened for writing.
    const QByteArray bytes = Cp1252::encode(LineEnds::toCrLf(text));
    writeFileAtomically(fileName, [&bytes](QIODevice& file) { file.write(bytes); });
}

}
