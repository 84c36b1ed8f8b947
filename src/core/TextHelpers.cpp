#include "core/TextHelpers.h"

#include "platform/value/ValueConvert.h"

QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

QString PadToWidth(const QString& text, int width)
{
    return text.left(width).leftJustified(width, u' ');
}

QString ReplaceText(const Value& value, const QString& search, const QString& replacement)
{
    if (value.isNull())
        return QString();
    // QString::replace scans left to right and resumes behind each replacement.
    return search.isEmpty() ? CStr(value) : CStr(value).replace(search, replacement, Qt::CaseSensitive);
}

QStringList SplitToCollection(const QString& text)
{
    return text.split(u',', Qt::KeepEmptyParts);
}

QList<Value> SplitQuotedFields(const QString& line, QChar delimiter, QChar quote, qsizetype maxFields)
{
    QList<Value> fields;
    QString field;
    bool fieldIsText = false; // a field stays Empty until something is put in it
    qsizetype pos = 0;
    while (pos < line.size()) {
        const QChar c = line.at(pos);
        if (c == delimiter) {
            fields.append(Value(field));
            if (fields.size() == maxFields)
                return fields;
            field.clear();
            fieldIsText = false;
            ++pos;
        } else if (c != quote) {
            field += c;
            fieldIsText = true;
            ++pos;
        } else if (pos + 1 < line.size() && line.at(pos + 1) == quote) {
            field.clear();
            fieldIsText = true;
            pos += 2;
        } else {
            qsizetype close = line.indexOf(quote, pos + 1);
            if (close < 0)
                close = line.size();
            field += QStringView(line).mid(pos + 1, close - pos - 1);
            fieldIsText = true;
            pos = close + 1;
        }
    }
    fields.append(fieldIsText ? Value(field) : Value());
    return fields;
}
