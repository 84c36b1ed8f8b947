#include "platform/report/OutputFormat.h"

namespace {

QString plainText(const Value& value, const QString&)
{
    switch (value.type()) {
    case Value::Type::Empty:
    case Value::Type::Null:
        return QString();
    case Value::Type::Boolean:
        return value.boolValue() ? QStringLiteral("True") : QStringLiteral("False");
    case Value::Type::Long:
        return QString::number(value.longValue());
    case Value::Type::Double:
        return QString::number(value.doubleValue(), 'g', 15);
    case Value::Type::String:
        return value.stringValue();
    case Value::Type::Date:
        return value.dateValue().time() == QTime(0, 0)
            ? value.dateValue().toString(QStringLiteral("M/d/yyyy"))
            : value.dateValue().toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
    }
    return QString();
}

OutputFormatter g_formatter = &plainText;

}

QString formatOutput(const Value& value, const QString& format)
{
    if (value.isMissing())
        return QString();
    if (format.isEmpty() && value.isString())
        return value.stringValue();
    return g_formatter(value, format);
}

void setOutputFormatter(OutputFormatter formatter)
{
    g_formatter = formatter ? formatter : &plainText;
}
