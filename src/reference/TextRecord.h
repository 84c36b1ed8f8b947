#pragma once

#include "core/RecordTable.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>

// One row of a reference table as its record holds it: the autonumber key, Null until the
// row is stored, and the text columns as plain strings, empty when absent. Texts are kept
// as written and stored trimmed, blank as Null; a text as it was loaded stands for the stored
// value, which a save keeps as it is stored (a number, a blob, spaces around it). Writing a
// text marks the record changed.
class TextRecord
{
public:
    // What save and remove do with a row that was deleted elsewhere since it was loaded.
    enum class VanishedRow { Raise, PassOver };

    explicit TextRecord(const RecordTable& table, VanishedRow vanished = VanishedRow::Raise);

    const Value& key() const { return m_key; }
    void setKey(const Value& key) { m_key = key; }
    const QString& text(int column) const { return m_texts.at(column); }
    void setText(int column, const QString& text);
    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }

    // Takes the key and the texts of the row with that key; false, with the record
    // unchanged, when there is none. The status stays.
    bool load(qint32 key);
    // Key Null, every text empty; the status stays.
    void blank();
    // The texts to write, which the table trims and writes blank as Null; a text as loaded
    // as the stored value read (HeldText), which the table writes as it is stored.
    QList<Value> valuesToWrite() const;
    // Inserts a row when the key is Null and takes its new key, else updates the row of
    // the key; the record is then unchanged.
    void save();
    // Deletes the row of the key; nothing when the key is Null.
    void remove() const;

private:
    const RecordTable& m_table;
    VanishedRow m_vanished;
    Value m_key = Value::null();
    QList<QString> m_texts;
    QList<Value> m_loaded;   // the stored values as read, Null without a row
    int m_status = 0;
};
