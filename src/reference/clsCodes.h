#pragma once

#include "reference/TextRecord.h"

// One code of the code lists, a row of tblCodes; CodeType tells the list it belongs to.
// A code that the structure database also holds is reserved: part of the shipped lists.
class clsCodes
{
public:
    clsCodes();

    const Value& CodeKey() const { return m_row.key(); }
    const QString& CodeType() const { return m_row.text(kCodeType); }
    void setCodeType(const QString& v) { m_row.setText(kCodeType, v); }
    const QString& CodeName() const { return m_row.text(kCodeName); }
    void setCodeName(const QString& v) { m_row.setText(kCodeName, v); }
    const QString& CodeDescription() const { return m_row.text(kCodeDescription); }
    void setCodeDescription(const QString& v) { m_row.setText(kCodeDescription, v); }
    int Status() const { return m_row.status(); }
    void setStatus(int status) { m_row.setStatus(status); }

    // Takes the row with that key; with no such row the object keeps what it held.
    void Load(qint32 codeKey);
    // Inserts a new code and takes its key, or updates the stored one.
    void Save();
    // Deletes the row of the key; nothing when the key is Null. It does not test for reservation.
    void Delete();
    // False when the structure database holds a code of this type and name (both trimmed,
    // compared without regard to case), which the user may neither delete nor take over.
    bool IsDeletable() const;

private:
    enum Column { kCodeType, kCodeName, kCodeDescription };

    TextRecord m_row;
};

// True when a container or a waste description names the code by its key (container types,
// site codes, waste, sorption and solidification codes); codes kept as text are never in use.
bool CodeInUse(qint32 codeKey);
