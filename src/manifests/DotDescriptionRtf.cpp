#include "manifests/DotDescriptionRtf.h"
#include "platform/rtf/RtfWriter.h"

namespace {
const QString kDotRtfHead = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl"
                                           "{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}\\viewkind4");
}

namespace DotDescriptionRtf {
QString pickedName(const QString& name)
{
    return kDotRtfHead + QStringLiteral("\\uc1\\pard\\lang1033\\b\\f0\\fs15 ") + RtfBuilder::escape(name) +
           QStringLiteral(" \\par }");
}

QString displayForm(const QString& plain)
{
    return kDotRtfHead + QStringLiteral("\\uc1\\pard\\lang1033\\f0\\fs15\\b ") + RtfBuilder::escape(plain) +
           QStringLiteral("\\b0}");
}
}
