// The FoxPro table reader: the input split at its first "\0MEMO\0" marker into a .DBF file
// and its .FPT memo file, and every record read.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/dbf/DbfTable.h"
#include "platform/error/VsError.h"

VS_FUZZ_TARGET(dbf)
{
    static const QByteArray kMemoMarker("\0MEMO\0", 6);
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const qsizetype split = bytes.indexOf(kMemoMarker);
    FuzzSupport::writeInput(split < 0 ? bytes : bytes.left(split), QStringLiteral("FUZZ.DBF"));
    FuzzSupport::writeInput(split < 0 ? QByteArray() : bytes.mid(split + kMemoMarker.size()), QStringLiteral("FUZZ.FPT"));
    try {
        DbfTable table(FuzzSupport::scratchFolder(), QStringLiteral("FUZZ"));
        QList<Value> values;
        while (table.next(values)) {
        }
    } catch (const VsError&) {
    }
    return 0;
}
