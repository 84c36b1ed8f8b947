#pragma once

#include "platform/value/Value.h"

#include <QList>

// One manifest reference of a Form 542 line (a tbl542Manifests row): a manifest under which
// waste of the line's generator was received. Values are stored as given, except that a
// ShippingDate set holds a date or Null; one loaded is held as read.
class cls542Manifest
{
public:
    // The key under its generic name, for the collection.
    const Value& key() const { return m_key; }
    void setKey(const Value& v) { m_key = v; }

    const Value& F542ManKey() const { return m_key; }
    void setF542ManKey(const Value& v) { m_key = v; }
    const Value& F542GenKey() const { return m_lineKey; }
    void setF542GenKey(const Value& v) { m_lineKey = v; }
    const Value& ManifestID() const { return m_manifestId; }
    void setManifestID(const Value& v) { m_manifestId = v; }
    const Value& ShippingDate() const { return m_shippingDate; }
    // A value that is no date (Null, blank or other text) is held as Null.
    void setShippingDate(const Value& v);
    // The stored value as read: one the program cannot read stays for the save.
    void setStoredShippingDate(const Value& v) { m_shippingDate = v; }

    // The values a save writes to ManifestID and ShippingDate.
    QList<Value> SavedValues() const;
    // Those two as held.
    QList<Value> HeldValues() const { return {m_manifestId, m_shippingDate}; }

private:
    Value m_key = Value::null();
    Value m_lineKey = Value::null();
    Value m_manifestId = Value::null();
    Value m_shippingDate = Value::null();
};
