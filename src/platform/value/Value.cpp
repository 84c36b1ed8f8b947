#include "platform/value/Value.h"

#include "platform/error/VsError.h"
#include "platform/text/DateText.h"
#include "platform/text/StoredText.h"

#include <ostream>

namespace {
// Days since 30 Dec 1899 with the time as the fraction. Before that day the whole part counts
// back while the time still counts forward: 29 Dec 1899 06:00 is -1.25.
double dateNumber(const QDateTime& date)
{
    const qint64 days = DayZero().daysTo(date.date());
    const double time = date.time().msecsSinceStartOfDay() / 86400000.0;
    return days < 0 ? double(days) - time : double(days) + time;
}
} // namespace

double Value::toDouble() const
{
    switch (type()) {
    case Type::Empty: return 0.0;
    case Type::Boolean: return boolValue() ? -1.0 : 0.0;
    case Type::Long: return double(longValue());
    case Type::Double: return doubleValue();
    case Type::Date: return dateNumber(dateValue());
    case Type::Null: throw VsError(VsErrorNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    case Type::String:
    case Type::Blob:
    case Type::TextBytes: break;
    }
    throw VsError(VsErrorNumber::TypeMismatch, QStringLiteral("Type mismatch"));
}

QByteArray SqlDateText(const QDateTime& d)
{
    // Each part of the date and time is read once: a local time reads the zone for each.
    const QDate date = d.date();
    const QTime time = d.time();
    if (date.year() < 1000 || date.year() > 9999)
        return (time == QTime(0, 0) ? d.toString(QStringLiteral("yyyy-MM-dd")) : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
            .toLatin1();
    // Written digit by digit: formatting through printf cost more than the rest of a date's
    // binding, for each of thousands of saves.
    char text[19];
    const auto put = [&text](int at, int number, int digits) {
        for (int i = at + digits - 1; i >= at; --i, number /= 10)
            text[i] = char('0' + number % 10);
    };
    put(0, date.year(), 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    if (time == QTime(0, 0))
        return QByteArray(text, 10);
    text[10] = ' ';
    put(11, time.hour(), 2);
    text[13] = ':';
    put(14, time.minute(), 2);
    text[16] = ':';
    put(17, time.second(), 2);
    return QByteArray(text, 19);
}

QVariant Value::toSqlVariant() const
{
    switch (type()) {
    case Type::Empty:
    case Type::Null: return QVariant();
    case Type::Boolean: return QVariant(qint64(boolValue() ? 1 : 0));
    case Type::Long: return QVariant(longValue());
    case Type::Double: return QVariant(doubleValue());
    case Type::String: return QVariant(stringValue());
    case Type::Blob: return QVariant(blobValue());
    case Type::TextBytes: return QVariant(TextOfStoredBytes(textBytesValue()));
    case Type::Date: return QVariant(QString::fromLatin1(SqlDateText(dateValue())));
    }
    return QVariant();
}

const char* Value::typeName(Type type)
{
    switch (type) {
    case Type::Empty: return "Empty";
    case Type::Null: return "Null";
    case Type::Boolean: return "Boolean";
    case Type::Long: return "Long";
    case Type::Double: return "Double";
    case Type::String: return "String";
    case Type::Date: return "Date";
    case Type::Blob: return "Blob";
    case Type::TextBytes: return "TextBytes";
    }
    return "?";
}

void PrintTo(const Value& value, std::ostream* os)
{
    *os << Value::typeName(value.type());
    switch (value.type()) {
    case Value::Type::Boolean: *os << '(' << (value.boolValue() ? "True" : "False") << ')'; break;
    case Value::Type::Long: *os << '(' << value.longValue() << ')'; break;
    case Value::Type::Double: *os << '(' << value.doubleValue() << ')'; break;
    case Value::Type::String: *os << "(\"" << value.stringValue().toStdString() << "\")"; break;
    case Value::Type::Date: *os << '(' << value.dateValue().toString(Qt::ISODate).toStdString() << ')'; break;
    case Value::Type::Blob: *os << '(' << value.blobValue().size() << " bytes)"; break;
    case Value::Type::TextBytes: *os << '(' << value.textBytesValue().toHex(' ').toStdString() << ')'; break;
    default: break;
    }
}
