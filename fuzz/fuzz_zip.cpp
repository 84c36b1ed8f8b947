// The zip reader: any bytes as an archive, listed and extracted into a scratch folder.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/error/VsError.h"
#include "platform/zip/cUnzip.h"

#include <QDir>

VS_FUZZ_TARGET(zip)
{
    const QString path = FuzzSupport::writeInput(FuzzSupport::bytesOf(data, size), QStringLiteral("fuzz.zip"));
    QDir output(FuzzSupport::scratchFolder() + QStringLiteral("/unzipped"));
    output.removeRecursively();
    cUnzip unzip;
    unzip.setZipFile(path);
    unzip.setUnzipFolder(output.path());
    try {
        unzip.Directory();
        unzip.Unzip();
    } catch (const VsError&) {
    }
    return 0;
}
