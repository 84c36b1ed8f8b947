// The value and text conversions: the input as text for Val, IsNumeric, IsDate and CDbl,
// and its first eight bytes as a double written by Format with the rest as the pattern,
// date patterns included. A conversion may refuse its input only with its run-time error.
#include "support/FuzzSupport.h"
#include "support/FuzzTarget.h"

#include "platform/error/VsError.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <cstring>

namespace {

template <typename F>
void refusedOnlyByVsError(F&& convert)
{
    try {
        convert();
    } catch (const VsError&) {
    }
}

}

VS_FUZZ_TARGET(value_text)
{
    const QByteArray bytes = FuzzSupport::bytesOf(data, size);
    const QString text = QString::fromUtf8(bytes);
    refusedOnlyByVsError([&] { Val(text); });
    IsNumeric(Value(text));
    IsDate(Value(text));
    refusedOnlyByVsError([&] { CDbl(Value(text)); });
    refusedOnlyByVsError([&] { Format(Value(text), QStringLiteral("mmmm d, yyyy")); });
    if (size < sizeof(double))
        return 0;
    double number = 0;
    std::memcpy(&number, data, sizeof number);
    const QString pattern = QString::fromUtf8(bytes.mid(sizeof number));
    refusedOnlyByVsError([&] { Format(Value(number), pattern); });
    refusedOnlyByVsError([&] { Format(Value(number), QStringLiteral("dddd mmmm yy hh:nn:ss AM/PM")); });
    refusedOnlyByVsError([&] { CStr(Value(DateFromNumber(number))); });
    return 0;
}
