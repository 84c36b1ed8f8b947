// The INI reader and the preferences that read through it: any bytes as Vessimar.ini and
// msr.ini of the program folder.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "core/AppPaths.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ini/IniFile.h"

VS_FUZZ_TARGET(ini)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    AppPaths::setProgramFolder(FuzzSupport::scratchFolder());
    const QString path = FuzzSupport::writeInput(bytes, QStringLiteral("Vessimar.ini"));
    FuzzSupport::writeInput(bytes, QStringLiteral("msr.ini"));
    try {
        IniFile ini(path);
        ini.read(QStringLiteral("Options"), QStringLiteral("StdUSActUnit"), QStringLiteral("Ci"));
        ini.write(QStringLiteral("Options"), QStringLiteral("Fuzz"), QStringLiteral("1"));
        ini.value(QStringLiteral("Options"), QStringLiteral("Fuzz"));
        cOptions options;
        options.Load();
    } catch (const VsError&) {
    }
    return 0;
}
