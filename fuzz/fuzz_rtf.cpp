// The RTF reader and the measuring of what it read, as a rich-text box lays it out.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/error/VsError.h"
#include "platform/rtf/FontFamilies.h"
#include "platform/rtf/RichTextLayout.h"

VS_FUZZ_TARGET(rtf)
{
    FuzzSupport::ensureApplication();
    const QString text = QString::fromLatin1(FuzzSupport::bytesOf(data, size));
    try {
        const RichTextLayout layout(text, 4320, FontFamilies::twipFont(QStringLiteral("Arial"), 10, false, false, false));
        layout.sliceText(0, layout.sliceHeight(0, 1440, true));
    } catch (const VsError&) {
    }
    return 0;
}
