// The INI reader and the preferences that read through it: any bytes as Vessimar.ini and
// msr.ini of the program folder. Keys written on an object that has looked sections up (lines
// changing length above a remembered section, keys added to it) read back as written, on the
// object and from the saved file.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "core/AppPaths.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/ini/IniFile.h"

#include <array>
#include <cstdlib>

namespace {

struct Write {
    QString section;
    QString key;
    QString value;
};

void abortUnlessWritesRead(const IniFile& ini, const std::array<Write, 4>& writes)
{
    for (const Write& write : writes)
        if (ini.value(write.section, write.key, IniFile::kNoLimit) != write.value)
            std::abort();
}

} // namespace

VS_FUZZ_TARGET(ini)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    AppPaths::setProgramFolder(FuzzSupport::scratchFolder());
    const QString path = FuzzSupport::writeInput(bytes, QStringLiteral("Vessimar.ini"));
    FuzzSupport::writeInput(bytes, QStringLiteral("msr.ini"));
    try {
        cOptions options;
        options.Load();

        IniFile ini(path);
        const QString general = QStringLiteral("General Defaults");
        const QString locations = QStringLiteral("File Locations");
        const QString added = QStringLiteral("Fuzz");
        ini.value(general, added);
        ini.value(locations, added);
        const std::array<Write, 4> writes{{{locations, QStringLiteral("DataMDB"), QStringLiteral("C:\\Vessimar\\VsData.mdb")},
                                           {general, QStringLiteral("Always Admin"), QStringLiteral("FALSE")},
                                           {general, added, QStringLiteral("1")},
                                           {locations, added, QStringLiteral("2")}}};
        for (const Write& write : writes)
            ini.write(write.section, write.key, write.value);
        abortUnlessWritesRead(ini, writes);
        if (ini.save())
            abortUnlessWritesRead(IniFile(path), writes);
    } catch (const VsError&) {
    }
    return 0;
}
