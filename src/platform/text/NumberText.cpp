#include "platform/text/NumberText.h"

#include "platform/error/VsError.h"
#include "platform/text/DecimalDigits.h"

#include <QByteArrayView>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isExponentLetter(QChar c) { return c == u'E' || c == u'e' || c == u'D' || c == u'd'; }

int digitValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    const char16_t lower = c.toLower().unicode();
    return lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
}

[[noreturn]] void raiseOverflow()
{
    throw VsError(VsErrorNumber::Overflow, QStringLiteral("Overflow"));
}

QString exponentText(int exponent)
{
    return QStringLiteral("E%1%2").arg(QChar(exponent < 0 ? u'-' : u'+')).arg(std::abs(exponent), 2, 10, QChar(u'0'));
}

// The characters of a number as scanDecimal gathers them: short numbers need no allocation.
using NumberChars = QVarLengthArray<char, 64>;

// A decimal number in the C locale's form ("-12.5e3") as a double; nothing on overflow.
std::optional<double> parseCleanDecimal(QByteArrayView text)
{
    // Both readers round correctly; from_chars reads without copies. It takes no "+" and
    // leaves numbers beyond a double's range, large or small, to Qt's reader.
    const char* begin = text.constData();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    double read = 0;
    const std::from_chars_result result = std::from_chars(begin, end, read);
    if (result.ec == std::errc() && result.ptr == end)
        return read;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// An "&H" or "&O" integer read from the text after the "&": 16-bit when it fits in four hex
// digits, else 32-bit, both signed, so "&HFFFF" is -1. Reading stops at the first character
// that is no digit of the base.
struct RadixInteger
{
    std::optional<double> value; // nothing without a base letter
    bool whole = false;          // the text held digits and nothing else
    bool overflow = false;       // more than 32 bits
};

RadixInteger scanRadixInteger(QStringView text)
{
    RadixInteger result;
    if (text.isEmpty())
        return result;
    const QChar kind = text.at(0).toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0)
        return result;
    quint64 value = 0;
    qsizetype pos = 1;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text.at(pos));
        if (digit < 0 || digit >= base)
            break;
        value = value * base + quint64(digit);
        if (value > 0xFFFFFFFFull) {
            result.overflow = true;
            return result;
        }
    }
    result.whole = pos == text.size() && pos > 1;
    result.value = value <= 0xFFFF ? double(qint16(quint16(value))) : double(qint32(quint32(value)));
    return result;
}

// Scans the number at the start of a text: an optional sign, digits (with "," among the
// integer digits when thousands separators are allowed), one ".", and an exponent (E or D,
// optional sign) that counts only when digits follow it. Returns the count of characters
// taken, 0 when there was no digit, and the number in the C locale's form.
qsizetype scanDecimal(QStringView text, bool thousands, NumberChars* number)
{
    qsizetype pos = 0;
    auto take = [&] { number->append(char(text.at(pos++).unicode())); };
    auto atSign = [&](qsizetype at) { return at < text.size() && (text.at(at) == u'+' || text.at(at) == u'-'); };
    if (atSign(pos))
        take();
    int digits = 0;
    for (; pos < text.size(); ++pos) {
        if (isDigit(text.at(pos))) {
            number->append(char(text.at(pos).unicode()));
            ++digits;
        } else if (!(thousands && text.at(pos) == u',' && digits > 0)) {
            break;
        }
    }
    if (pos < text.size() && text.at(pos) == u'.') {
        take();
        for (; pos < text.size() && isDigit(text.at(pos)); ++digits)
            take();
    }
    if (digits == 0)
        return 0;
    if (pos < text.size() && isExponentLetter(text.at(pos))) {
        const qsizetype firstDigit = pos + 1 + (atSign(pos + 1) ? 1 : 0);
        if (firstDigit < text.size() && isDigit(text.at(firstDigit))) {
            number->append('e');
            ++pos;
            while (pos < text.size() && (pos < firstDigit || isDigit(text.at(pos))))
                take();
        }
    }
    return pos;
}

} // namespace

QString DoubleToText(double value)
{
    const DecimalDigits decimal(value);
    if (decimal.isZero())
        return QStringLiteral("0");
    const QString digits = QString::fromLatin1(decimal.digits());
    const int exponent = decimal.exponent();
    QString text = decimal.isNegative() ? QStringLiteral("-") : QString();
    if (exponent < -4 || exponent >= 15) {
        text += digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        return text + exponentText(exponent);
    }
    if (exponent < 0)
        return text + QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
    const int integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return text + digits + QString(integerDigits - digits.size(), u'0');
    return text + digits.left(integerDigits) + u'.' + digits.mid(integerDigits);
}

double Val(const QString& text)
{
    const std::optional<double> value = ValInRange(text);
    if (!value)
        raiseOverflow();
    return *value;
}

namespace {

// The text without its spaces, tabs and line feeds, which reading a number skips; most texts
// hold none and are taken as they stand.
QString withoutBlanks(const QString& text)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    if (std::none_of(text.begin(), text.end(), isBlank))
        return text;
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            compact.append(c);
    return compact;
}

}

std::optional<double> ValInRange(const QString& text)
{
    const QString compact = withoutBlanks(text);
    if (compact.startsWith(u'&')) {
        const RadixInteger integer = scanRadixInteger(QStringView(compact).mid(1));
        if (integer.overflow)
            return std::nullopt;
        return integer.value.value_or(0.0);
    }
    NumberChars number;
    if (scanDecimal(compact, false, &number) == 0)
        return 0.0;
    return parseCleanDecimal(QByteArrayView(number.constData(), number.size()));
}

std::optional<double> TextToNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'&')) {
        const RadixInteger integer = scanRadixInteger(QStringView(trimmed).mid(1));
        return integer.whole && !integer.overflow ? integer.value : std::nullopt;
    }
    NumberChars number;
    const qsizetype taken = scanDecimal(trimmed, true, &number);
    if (taken == 0 || taken != trimmed.size())
        return std::nullopt;
    return parseCleanDecimal(QByteArrayView(number.constData(), number.size()));
}

double RoundHalfEven(double value, int decimals)
{
    if (decimals < 0)
        throw VsError(VsErrorNumber::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    DecimalDigits decimal(value);
    decimal.roundToDecimals(decimals, DecimalDigits::Rounding::HalfEven);
    return decimal.toDouble();
}

qint16 CInt(double value)
{
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max()))
        raiseOverflow();
    return qint16(rounded);
}
