/*
 * Keeps two lists in step by column, the current texts and the values as read. Loading and
 * blanking set both, setText touches only the texts, and valuesToWrite pairs them again for the
 * table. Whether the key is Null decides between insert and update, and whether there is anything
 * to delete.
 */
#include "reference/TextRecord.h"

#include "core/ColumnValues.h"
#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"

TextRecord::TextRecord(const RecordTable& table, VanishedRow vanished)
    : m_table(table)
    , m_vanished(vanished)
    , m_texts(table.ColumnCount())
    , m_loaded(table.ColumnCount(), Value::null())
{
}

void TextRecord::setText(int column, const QString& text)
{
    m_texts[column] = text;
    m_status = 1;
}

bool TextRecord::load(qint32 key)
{
    const RowArray row = m_table.SelectRow(Value(key));
    if (!row.isDimensioned())
        return false;
    m_key = row.at(0, 0);
    for (int column = 0; column < m_texts.size(); ++column) {
        // The row's first value is the key, so text column 0 is read from position 1.
        m_loaded[column] = row.at(column + 1, 0);
        m_texts[column] = CStr(NzValue(m_loaded.at(column), QString()));
    }
    return true;
}

void TextRecord::blank()
{
    m_key = Value::null();
    m_texts.fill(QString());
    m_loaded.fill(Value::null());
}


QList<Value> TextRecord::valuesToWrite() const
{
    QList<Value> values;
    values.reserve(m_texts.size());
    for (int column = 0; column < m_texts.size(); ++column) {
        values.append(HeldText(m_texts.at(column), m_loaded.at(column)));
    }
    return values;
}

void TextRecord::save()
{
    // Taking the new key here turns the next save into an update instead of a second insert.
    if (m_key.isNull())
        m_key = m_table.InsertRow(valuesToWrite());
    else if (m_vanished == VanishedRow::PassOver)
        m_table.UpdateRowIfPresent(m_key, valuesToWrite());
    else
        m_table.UpdateRow(m_key, valuesToWrite());
    m_status = 0;
}

void TextRecord::remove() const
{
    if (m_key.isNull())
        return;
    if (m_vanished == VanishedRow::PassOver)
        m_table.DeleteRowIfPresent(m_key);
    else
        m_table.DeleteRow(m_key);
}
