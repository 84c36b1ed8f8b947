#pragma once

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
    // Rewrites the row with the trimmed name, which may change its letter case, or adds it.
    void Save();
    // Deletes every row with the trimmed name. The object keeps its text.
    void Delete() const;

private:
    QString m_description;
    int m_status = 0;
};
