#include "exchange/ExchangeText.h"

#include "platform/text/DateText.h"
#include "platform/text/DecimalDigits.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <cmath>
#include <limits>
#include <optional>

namespace ExchangeText {

namespace {

constexpr QLatin1StringView kTags("MDFLCWNGT");
constexpr QChar kQuote(u'"');
constexpr QChar kAmpersand(u'&');
constexpr QChar kCr(u'\r');
constexpr QChar kLf(u'\n');
constexpr QChar kHash(u'#');

// How many significant digits DoubleToText prints.
constexpr int kPrintedDigits = 15;

// Half a unit of the last digit that the value's printed number can carry: the most that
// printing moved it by.
double printedRounding(double value)
{
    const DecimalDigits printed(value);
    return printed.isZero() ? 0.0 : 0.5 * std::pow(10.0, printed.exponent() - (kPrintedDigits - 1));
}

QString numericEscape(QChar c)
{
    return QStringLiteral("&#%1;").arg(c.unicode());
}

// The length of the escape that starts at `pos` ("&quot;", "&amp;" or "&#digits;"), or 0.
qsizetype escapeLengthAt(const QString& text, qsizetype pos)
{
    if (text.at(pos) != kAmpersand)
        return 0;
    const QStringView rest = QStringView(text).mid(pos + 1);
    if (rest.startsWith(u"quot;"))
        return 6;
    if (rest.startsWith(u"amp;"))
        return 5;
    if (!rest.startsWith(kHash))
        return 0;
    qsizetype end = 1;
    while (end < rest.size() && rest.at(end).isDigit() && rest.at(end).unicode() < 128)
        ++end;
    return end > 1 && end < rest.size() && rest.at(end) == u';' ? end + 2 : 0;
}

// The character an escape of that text stands for; a numeric escape outside the characters a
// QChar holds stands for nothing.
std::optional<QChar> escapedChar(QStringView escape)
{
    if (escape == u"&quot;")
        return kQuote;
    if (escape == u"&amp;")
        return kAmpersand;
    bool ok = false;
    const uint code = escape.mid(2, escape.size() - 3).toUInt(&ok);
    if (!ok || code == 0 || code > 0xFFFF)
        return std::nullopt;
    return QChar(char16_t(code));
}

bool isLineBreak(QChar c)
{
    return c == kCr || c == kLf;
}

// Appends the text with "&" escaped where it would begin an escape, double quotes escaped
// when asked, and each lone CR or LF escaped; a CR LF pair is kept when asked, else escaped as
// two characters.
void appendEscaped(QString& out, const QString& text, bool escapeQuotes, bool keepCrLf)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (escapeQuotes && c == kQuote) {
            out += QLatin1StringView("&quot;");
        } else if (escapeLengthAt(text, i) > 0) {
            out += QLatin1StringView("&amp;");
        } else if (keepCrLf && c == kCr && i + 1 < text.size() && text.at(i + 1) == kLf) {
            out += QLatin1StringView(kLineEnd);
            ++i;
        } else if (isLineBreak(c)) {
            out += numericEscape(c);
        } else {
            out += c;
        }
    }
}

// In a D record's value, the first character of a continuation line must not make the line
// read as a block marker or as the start of a record (a tag letter right before the field's
// closing quote).
QString guardContinuationLines(const QString& escaped)
{
    QString out;
    out.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        const QChar c = escaped.at(i);
        const bool lineStart = i >= 2 && escaped.at(i - 2) == kCr && escaped.at(i - 1) == kLf;
        const bool endsField = i + 1 == escaped.size();
        if (lineStart && (c == kHash || (IsRecordTag(c) && endsField)))
            out += numericEscape(c);
        else
            out += c;
    }
    return out;
}

} // namespace

bool IsRecordTag(QChar c)
{
    return c.unicode() < 128 && kTags.contains(c);
}

bool StartsRecordOrMarker(const QString& line)
{
    return !line.isEmpty() && StartsRecordOrMarker(line.at(0), line.size() >= 2 ? line.at(1) : QChar());
}

bool StartsRecordOrMarker(QChar first, QChar second)
{
    return first == kHash || (second == kQuote && IsRecordTag(first));
}

QString EscapeField(const QString& text, QChar tag)
{
    const bool dotRecord = tag == u'D';
    QString out;
    out.reserve(text.size());
    appendEscaped(out, text, true, dotRecord);
    return dotRecord ? guardContinuationLines(out) : out;
}

QString FieldText(const Value& value, QChar tag)
{
    switch (value.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
        return {};
    case Value::Type::Boolean:
        return value.boolValue() ? QStringLiteral("Y") : QStringLiteral("N");
    case Value::Type::Long:
        return QString::number(value.longValue());
    case Value::Type::Double:
        return DoubleToText(value.doubleValue());
    case Value::Type::Date:
        return DateToText(value.dateValue());
    case Value::Type::Blob:
    case Value::Type::TextBytes:
        return EscapeField(CStr(value), tag);
    case Value::Type::String:
        break;
    }
    return EscapeField(value.stringValue(), tag);
}

bool SumAgreesWithinPrintedDigits(double total, const QList<double>& parts)
{
    PrintedParts printed;
    for (const double part : parts)
        printed.add(part);
    return printed.agreeWith(total);
}

void PrintedParts::add(double part)
{
    m_sum += part;
    m_magnitude += std::fabs(part);
    m_allowance += printedRounding(part);
    ++m_count;
}

bool PrintedParts::agreeWith(double total) const
{
    // The writer's sum and this one round once per part, and reading each number rounds it once
    // more: a few units of the last binary digit of the largest value each.
    const double magnitude = std::fabs(total) + m_magnitude;
    const double allowance = printedRounding(total) + m_allowance
                             + double(2 * m_count + 1) * std::numeric_limits<double>::epsilon() * magnitude;
    return std::fabs(total - m_sum) <= allowance;
}

QString RecordLine(QChar tag, const QStringList& fieldTexts)
{
    const bool blankBeforeLast = tag == u'D' || tag == u'C';
    QString line(tag);
    line += kQuote;
    for (qsizetype i = 0; i < fieldTexts.size(); ++i) {
        if (i > 0)
            line += blankBeforeLast && i + 1 == fieldTexts.size() ? QLatin1StringView("\", \"") : QLatin1StringView("\",\"");
        line += fieldTexts.at(i);
    }
    line += kQuote;
    return line;
}

QStringList BlockLines(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    appendEscaped(escaped, text, false, true);
    QStringList lines = escaped.split(QLatin1StringView(kLineEnd));
    for (QString& line : lines) {
        if (line.startsWith(kHash))
            line.replace(0, 1, numericEscape(kHash));
    }
    return lines;
}

QString Unescape(const QString& text)
{
    if (!text.contains(kAmpersand))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = escapeLengthAt(text, i);
        const std::optional<QChar> c = length > 0 ? escapedChar(QStringView(text).mid(i, length)) : std::nullopt;
        if (c) {
            out += *c;
            i += length - 1;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    ForEachLine(
        text.size(), [&text](qsizetype i) { return text.at(i).unicode(); },
        [&](qsizetype start, qsizetype length) { lines.append(text.mid(start, length)); });
    return lines;
}

} // namespace ExchangeText
