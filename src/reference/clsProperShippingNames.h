#pragma once

#include "platform/value/Value.h"

#include <QString>

// One DOT proper shipping name, a row of tblProperShippingNames, whose text is its key:
// saving an edited name adds a row and leaves the old one. The empty text stands for the
// row whose name is Null.
class clsProperShippingNames
{
public:
    const QString& Description() const { return m_description; }
    void setDescription(const QString& v)
    {
        m_description = v;
        m_status = 1;
    }
    int Status() const { return m_status; }
    void setStatus(int status) { m_status = status; }

    // Takes the stored text of the row with that name, in the stored letter case; with no
    // such row the object keeps what it held.
    void Load(const QString& name);
    // Rewrites the row with the trimmed name, which may change its letter case, or adds it; a
    // name left as it was loaded writes nothing, so its row stays as it is stored.
    void Save();
    // Deletes every row with the trimmed name. The object keeps its text.
    void Delete() const;

private:
    QString m_description;
    Value m_loaded = Value::null();   // the stored name as read, Null without a row
    int m_status = 0;
};
