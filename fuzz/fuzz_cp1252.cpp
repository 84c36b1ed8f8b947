// The Windows-1252 codec: every byte string survives a decode and encode unchanged.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/text/Cp1252.h"

#include <cstdlib>

VS_FUZZ_TARGET(cp1252)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    if (Cp1252::encode(Cp1252::decode(bytes)) != bytes)
        std::abort();
    Cp1252::encode(QString::fromUtf8(bytes));
    return 0;
}
