#pragma once

#include "reference/TextRecord.h"

// One transport company, a row of tblCarriers, from which a shipment's carrier is picked.
class clsCarriers
{
public:
    clsCarriers();

    const Value& CarrierKey() const { return m_row.key(); }
    const QString& Name() const { return m_row.text(kName); }
    void setName(const QString& v) { m_row.setText(kName, v); }
    const QString& AddressLine1() const { return m_row.text(kAddressLine1); }
    void setAddressLine1(const QString& v) { m_row.setText(kAddressLine1, v); }
    const QString& AddressLine2() const { return m_row.text(kAddressLine2); }
    void setAddressLine2(const QString& v) { m_row.setText(kAddressLine2, v); }
    const QString& City() const { return m_row.text(kCity); }
    void setCity(const QString& v) { m_row.setText(kCity, v); }
    const QString& State() const { return m_row.text(kState); }
    void setState(const QString& v) { m_row.setText(kState, v); }
    const QString& ZipCode() const { return m_row.text(kZipCode); }
    void setZipCode(const QString& v) { m_row.setText(kZipCode, v); }
    const QString& Phone() const { return m_row.text(kPhone); }
    void setPhone(const QString& v) { m_row.setText(kPhone, v); }
    const QString& ContactName() const { return m_row.text(kContactName); }
    void setContactName(const QString& v) { m_row.setText(kContactName, v); }
    const QString& EPAId() const { return m_row.text(kEPAId); }
    void setEPAId(const QString& v) { m_row.setText(kEPAId, v); }
    const QString& Comments() const { return m_row.text(kComments); }
    void setComments(const QString& v) { m_row.setText(kComments, v); }
    int Status() const { return m_row.status(); }
    void setStatus(int status) { m_row.setStatus(status); }

    // Takes the row with that key; with no such row the object keeps what it held.
    void Load(qint32 carrierKey);
    // Inserts a new carrier and takes its key, or updates the stored one.
    void Save();
    // Deletes the row of the key; nothing when the key is Null.
    void Delete();

private:
    enum Column { kName, kAddressLine1, kAddressLine2, kCity, kState, kZipCode, kPhone, kContactName, kEPAId, kComments };

    TextRecord m_row;
};
