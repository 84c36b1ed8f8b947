#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QStringList>

#include <limits>

// Text chores the subsystems share: fixed-width padding, replacement and splitting.

// The text without its leading and trailing space characters; tabs and line breaks stay.
QString TrimSpaces(const QString& text);

// The text cut to `width` UTF-16 units before a whole grapheme cluster
// (WholeCharacters::leftClusters), then padded with spaces on the right up to `width`.
QString PadToWidth(const QString& text, int width);

// The value's text with every occurrence of `search` replaced, scanning left to right with
// letter case significant; the scan resumes behind each inserted replacement, which is never
// scanned again. Null gives the empty text; an empty search text leaves the text unchanged.
QString ReplaceText(const Value& value, const QString& search, const QString& replacement);

// The pieces between commas, in order and untrimmed, empty pieces included; a text without a
// comma (the empty text too) is one piece.
QStringList SplitToCollection(const QString& text);

// The fields of a delimited line. A field starts Empty and becomes text when a delimiter ends
// it; a line ending in the delimiter therefore ends with an Empty field. A quote opens a quoted
// run whose characters, delimiters included, are taken as they stand up to the closing quote
// (or to the end of the line when none follows); two quotes in a row set the field to the empty
// text, dropping what it held. With `maxFields`, the walk stops at the delimiter that ends the
// last field wanted: a line of more fields gives its first `maxFields` as the whole split gives
// them, and a caller that reads a few fields pays nothing for a line of millions.
QList<Value> SplitQuotedFields(const QString& line, QChar delimiter, QChar quote,
                               qsizetype maxFields = std::numeric_limits<qsizetype>::max());

// The same split for a reader of millions of short lines: the fields are kept from one line to
// the next, so that once they have grown a line costs no allocation.
class QuotedFieldSplitter
{
public:
    QuotedFieldSplitter(QChar delimiter, QChar quote, qsizetype maxFields);

    void split(QStringView line);
    qsizetype count() const { return m_count; }
    // Field i of the last line split, 0 <= i < count(); an Empty field is the empty text.
    const QString& text(qsizetype i) const { return m_fields.at(i).text; }
    bool isEmptyValue(qsizetype i) const { return !m_fields.at(i).isText; }

private:
    struct Field {
        QString text;
        bool isText = false;   // a field stays Empty until something is put in it
    };
    Field& startField();

    QChar m_delimiter;
    QChar m_quote;
    qsizetype m_maxFields;
    QList<Field> m_fields;   // grown as lines need, never shrunk
    qsizetype m_count = 0;
};
