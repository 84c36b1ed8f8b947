#pragma once

#include "reference/TextRecord.h"

// A reusable block 10 signature of Form 540, a row of tblAuthSign: the authorized person's
// name and title and the location where the signed original manifest resides. Texts are
// stored trimmed, blank as Null; writing one marks the record changed. A row deleted
// elsewhere is passed over by Save and Delete. Database errors reach the caller.
class clsAuthSign
{
public:
    clsAuthSign();

    const Value& AuthSignID() const { return m_row.key(); }
    const QString& Block10Name() const { return m_row.text(kBlock10Name); }
    void setBlock10Name(const QString& v) { m_row.setText(kBlock10Name, v); }
    const QString& Block10Title() const { return m_row.text(kBlock10Title); }
    void setBlock10Title(const QString& v) { m_row.setText(kBlock10Title, v); }
    const QString& SignOrigName() const { return m_row.text(kSignOrigName); }
    void setSignOrigName(const QString& v) { m_row.setText(kSignOrigName, v); }
    const QString& SignOrigAddressLine1() const { return m_row.text(kSignOrigAddressLine1); }
    void setSignOrigAddressLine1(const QString& v) { m_row.setText(kSignOrigAddressLine1, v); }
    const QString& SignOrigAddressLine2() const { return m_row.text(kSignOrigAddressLine2); }
    void setSignOrigAddressLine2(const QString& v) { m_row.setText(kSignOrigAddressLine2, v); }
    const QString& SignOrigCity() const { return m_row.text(kSignOrigCity); }
    void setSignOrigCity(const QString& v) { m_row.setText(kSignOrigCity, v); }
    const QString& SignOrigState() const { return m_row.text(kSignOrigState); }
    void setSignOrigState(const QString& v) { m_row.setText(kSignOrigState, v); }
    const QString& SignOrigZipCode() const { return m_row.text(kSignOrigZipCode); }
    void setSignOrigZipCode(const QString& v) { m_row.setText(kSignOrigZipCode, v); }
    const QString& SignOrigPhone() const { return m_row.text(kSignOrigPhone); }
    void setSignOrigPhone(const QString& v) { m_row.setText(kSignOrigPhone, v); }
    int Status() const { return m_row.status(); }
    void setStatus(int status) { m_row.setStatus(status); }

    // Takes the row with that key; with none the record keeps what it held. The status stays.
    void Load(qint32 authSignId);
    // The same for the first row, in the table's order, whose Block10Name is the name.
    void LoadByName(const QString& block10Name);
    // Adds a row when the key is Null and takes its key, else updates the row of the key.
    void Save();
    // Deletes the row of the key, if there is one; the record keeps its values.
    void Delete() const;

private:
    enum Column {
        kBlock10Name,
        kBlock10Title,
        kSignOrigName,
        kSignOrigAddressLine1,
        kSignOrigAddressLine2,
        kSignOrigCity,
        kSignOrigState,
        kSignOrigZipCode,
        kSignOrigPhone,
    };

    TextRecord m_row;
};
