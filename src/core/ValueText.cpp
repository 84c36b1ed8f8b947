#include "core/ValueText.h"

QString CellText(const Value& cell)
{
    switch (cell.type()) {
    case Value::Type::Empty:
    case Value::Type::Null: return QString();
    case Value::Type::Boolean: return cell.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Value::Type::Long: return QString::number(cell.longValue());
    case Value::Type::Double: return QString::number(cell.doubleValue(), 'g', 15);
    case Value::Type::String: return cell.stringValue();
    case Value::Type::Date: return cell.dateValue().toString(QStringLiteral("M/d/yyyy"));
    }
    return QString();
}

std::optional<QDateTime> TextAsDate(const QString& text)
{
    for (const char* format : {"M/d/yyyy", "M-d-yyyy", "yyyy-M-d", "M/d/yy"}) {
        const QDate date = QDate::fromString(text.trimmed(), QString::fromLatin1(format));
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    return std::nullopt;
}

QString DateText(const QDateTime& date)
{
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}
