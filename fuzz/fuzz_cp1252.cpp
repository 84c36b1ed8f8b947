// The Windows-1252 codec: every byte string survives a decode and encode unchanged.
#include "support/FuzzSupport.h"

#include "platform/text/Cp1252.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    if (Cp1252::encode(Cp1252::decode(bytes)) != bytes)
        std::abort();
    Cp1252::encode(QString::fromUtf8(bytes));
    return 0;
}
