#include "platform/text/NumberText.h"

#include "platform/error/VsError.h"
#include "platform/text/DecimalDigits.h"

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

// A decimal number in the C locale's form ("-12.5e3") as a double; nothing on overflow.
std::optional<double> parseCleanDecimal(const QByteArray& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// An "&H" or "&O" integer (the text after the "&"): 16-bit when it fits in four hex digits,
// else 32-bit, both signed, so "&HFFFF" is -1. Stops at the first character that is no digit
// of the base; `whole` is set when the text held nothing else.
std::optional<double> parseRadixInteger(QStringView text, bool* whole)
{
    if (text.isEmpty())
        return std::nullopt;
    const QChar kind = text.at(0).toUpper();
    const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
    if (base == 0)
        return std::nullopt;
    quint64 value = 0;
    qsizetype pos = 1;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text.at(pos));
        if (digit < 0 || digit >= base)
            break;
        value = value * base + quint64(digit);
        if (value > 0xFFFFFFFFull)
            raiseOverflow();
    }
    *whole = pos == text.size() && pos > 1;
    if (value <= 0xFFFF)
        return double(qint16(quint16(value)));
    return double(qint32(quint32(value)));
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
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            compact.append(c);
    }
    if (compact.startsWith(u'&')) {
        bool whole = false;
        return parseRadixInteger(QStringView(compact).mid(1), &whole).value_or(0.0);
    }

    QByteArray number;
    qsizetype pos = 0;
    if (pos < compact.size() && (compact.at(pos) == u'+' || compact.at(pos) == u'-'))
        number.append(char(compact.at(pos++).unicode()));
    bool seenPoint = false;
    bool seenDigit = false;
    for (; pos < compact.size(); ++pos) {
        const QChar c = compact.at(pos);
        if (isDigit(c)) {
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
        number.append(char(c.unicode()));
    }
    if (!seenDigit)
        return 0.0;
    if (pos < compact.size() && isExponentLetter(compact.at(pos))) {
        QByteArray exponent("e");
        qsizetype e = pos + 1;
        if (e < compact.size() && (compact.at(e) == u'+' || compact.at(e) == u'-'))
            exponent.append(char(compact.at(e++).unicode()));
        const qsizetype firstExponentDigit = e;
        while (e < compact.size() && isDigit(compact.at(e)))
            exponent.append(char(compact.at(e++).unicode()));
        if (e > firstExponentDigit)
            number += exponent;
    }
    const std::optional<double> value = parseCleanDecimal(number);
    if (!value)
        raiseOverflow();
    return *value;
}

std::optional<double> TextToNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'&')) {
        bool whole = false;
        const std::optional<double> value = parseRadixInteger(QStringView(trimmed).mid(1), &whole);
        return whole ? value : std::nullopt;
    }

    QByteArray number;
    qsizetype pos = 0;
    if (pos < trimmed.size() && (trimmed.at(pos) == u'+' || trimmed.at(pos) == u'-'))
        number.append(char(trimmed.at(pos++).unicode()));
    int mantissaDigits = 0;
    for (; pos < trimmed.size(); ++pos) {
        const QChar c = trimmed.at(pos);
        if (isDigit(c)) {
            number.append(char(c.unicode()));
            ++mantissaDigits;
        } else if (c != u',' || mantissaDigits == 0) {
            break;
        }
    }
    if (pos < trimmed.size() && trimmed.at(pos) == u'.') {
        number.append('.');
        for (++pos; pos < trimmed.size() && isDigit(trimmed.at(pos)); ++pos, ++mantissaDigits)
            number.append(char(trimmed.at(pos).unicode()));
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < trimmed.size() && isExponentLetter(trimmed.at(pos))) {
        number.append('e');
        ++pos;
        if (pos < trimmed.size() && (trimmed.at(pos) == u'+' || trimmed.at(pos) == u'-'))
            number.append(char(trimmed.at(pos++).unicode()));
        const qsizetype firstExponentDigit = pos;
        for (; pos < trimmed.size() && isDigit(trimmed.at(pos)); ++pos)
            number.append(char(trimmed.at(pos).unicode()));
        if (pos == firstExponentDigit)
            return std::nullopt;
    }
    if (pos != trimmed.size())
        return std::nullopt;
    return parseCleanDecimal(number);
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
