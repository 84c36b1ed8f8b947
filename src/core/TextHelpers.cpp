/*
 * Trims, pads, replaces and splits text. The quoted-field split is the only part that keeps state:
 * SplitQuotedFields runs a QuotedFieldSplitter over one line and copies the fields out as Values,
 * while a reader of many lines can keep one splitter and reuse its fields. Each split starts the
 * count again with one open field, so an empty line still gives one Empty field, and texts read by
 * reference must be used before the next split.
 */
#include "core/TextHelpers.h"

#include "platform/text/WholeCharacters.h"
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
    return WholeCharacters::leftClusters(text, width).leftJustified(width, u' ');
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
    QuotedFieldSplitter splitter(delimiter, quote, maxFields);
    splitter.split(line);
    QList<Value> fields;
    fields.reserve(splitter.count());
    // Keeps an unfilled field apart from an empty text: a, ends in Empty, but a,"" ends in the
    // empty text.
    for (qsizetype i = 0; i < splitter.count(); ++i)
        fields.append(splitter.isEmptyValue(i) ? Value() : Value(splitter.text(i)));
    return fields;
}

QuotedFieldSplitter::QuotedFieldSplitter(QChar delimiter, QChar quote, qsizetype maxFields)
    : m_delimiter(delimiter)
    , m_quote(quote)
    , m_maxFields(maxFields)
{
}

QuotedFieldSplitter::Field& QuotedFieldSplitter::startField()
{
    // Slots left from a longer line are reused first. Appending may move the list, so a Field
    // reference taken earlier must not be used after this call.
    if (m_count == m_fields.size())
        m_fields.append(Field());
    Field& field = m_fields[m_count++];
    field.text.truncate(0);   // keeps what the text holds room for
    field.isText = false;
    return field;
}

void QuotedFieldSplitter::split(QStringView line)
{
    m_count = 0;
    Field* field = &startField();
    qsizetype pos = 0;
    while (pos < line.size()) {
        const QChar c = line.at(pos);
        if (c == m_delimiter) {
            // A delimiter makes the field it ends a text.
            field->isText = true;
            // Tested once the field is marked as text: with a limit of 2, a,,c gives a and the
            // empty text.
            if (m_count == m_maxFields)
                return;
            field = &startField();
            ++pos;
        } else if (c != m_quote) {
            // Runs of plain characters are taken whole.
            qsizetype end = pos + 1;
            while (end < line.size() && line.at(end) != m_delimiter && line.at(end) != m_quote)
                ++end;
            field->text += line.sliced(pos, end - pos);
            field->isText = true;
            pos = end;
        } else if (pos + 1 < line.size() && line.at(pos + 1) == m_quote) {
            // Only a pair met outside a quoted run lands here: ab""c gives c, whereas "a""b" is
            // read as two runs and gives ab.
            field->text.truncate(0);
            field->isText = true;
            pos += 2;
        } else {
            // Without a closing quote the run takes the rest of the line, and pos ends one past
            // its size, which ends the loop.
            qsizetype close = line.indexOf(m_quote, pos + 1);
            if (close < 0)
                close = line.size();
            field->text += line.sliced(pos + 1, close - pos - 1);
            field->isText = true;
            pos = close + 1;
        }
    }
}
