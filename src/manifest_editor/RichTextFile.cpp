#include "manifest_editor/RichTextFile.h"

#include "platform/error/VsError.h"
#include "platform/report/FileOutput.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

namespace RichTextFile {

bool isRtfName(const QString& fileName)
{
    return fileName.right(3).compare(QStringLiteral("RTF"), Qt::CaseInsensitive) == 0;
}

QString read(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw VsError(VsErrorNumber::PathFileAccessError,
                      QStringLiteral("The file %1 cannot be read: %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    QString text = Cp1252::decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void write(const QString& fileName, const QString& text)
{
    QString windowsText = text;
    windowsText.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = Cp1252::encode(windowsText);
    writeFileAtomically(fileName, [&bytes](QIODevice& file) { file.write(bytes); });
}

}
