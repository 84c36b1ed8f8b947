#pragma once

#include "reference/TextRecord.h"

#include <functional>

struct StoredRow;

// One generator of waste, a row of tblGenerators. Containers and waste descriptions name a
// generator by its key; the user and the exchange files name it by number and name.
class clsGenerator
{
public:
    clsGenerator();

    const Value& GenKey() const { return m_row.key(); }
    void setGenKey(const Value& key) { m_row.setKey(key); }
    const QString& GenNumber() const { return m_row.text(kGenNumber); }
    void setGenNumber(const QString& v) { m_row.setText(kGenNumber, v); }
    const QString& GenName() const { return m_row.text(kGenName); }
    void setGenName(const QString& v) { m_row.setText(kGenName, v); }
    const QString& GenAddressLine1() const { return m_row.text(kGenAddressLine1); }
    void setGenAddressLine1(const QString& v) { m_row.setText(kGenAddressLine1, v); }
    const QString& GenAddressLine2() const { return m_row.text(kGenAddressLine2); }
    void setGenAddressLine2(const QString& v) { m_row.setText(kGenAddressLine2, v); }
    const QString& GenCity() const { return m_row.text(kGenCity); }
    void setGenCity(const QString& v) { m_row.setText(kGenCity, v); }
    const QString& GenState() const { return m_row.text(kGenState); }
    void setGenState(const QString& v) { m_row.setText(kGenState, v); }
    const QString& GenZipCode() const { return m_row.text(kGenZipCode); }
    void setGenZipCode(const QString& v) { m_row.setText(kGenZipCode, v); }
    const QString& GenContact() const { return m_row.text(kGenContact); }
    void setGenContact(const QString& v) { m_row.setText(kGenContact, v); }
    const QString& GenContactPhone() const { return m_row.text(kGenContactPhone); }
    void setGenContactPhone(const QString& v) { m_row.setText(kGenContactPhone, v); }
    const QString& GenEmergencyContact() const { return m_row.text(kGenEmergencyContact); }
    void setGenEmergencyContact(const QString& v) { m_row.setText(kGenEmergencyContact, v); }
    const QString& GenEmergencyContactPhone() const { return m_row.text(kGenEmergencyContactPhone); }
    void setGenEmergencyContactPhone(const QString& v) { m_row.setText(kGenEmergencyContactPhone, v); }
    const QString& GenComments() const { return m_row.text(kGenComments); }
    void setGenComments(const QString& v) { m_row.setText(kGenComments, v); }
    const QString& GenPermitNumber() const { return m_row.text(kGenPermitNumber); }
    void setGenPermitNumber(const QString& v) { m_row.setText(kGenPermitNumber, v); }
    const QString& GenSouthCarolinaPermit() const { return m_row.text(kGenSouthCarolinaPermit); }
    void setGenSouthCarolinaPermit(const QString& v) { m_row.setText(kGenSouthCarolinaPermit, v); }
    int Status() const { return m_row.status(); }
    void setStatus(int status) { m_row.setStatus(status); }

    // Blanks the object, then takes the row with that key when there is one.
    void Load(qint32 genKey);
    void Blank();
    // A stored generator (key set) is updated. A new one is first looked for by its trimmed
    // number and name: exactly one match is overwritten only when asked, and the key stays
    // Null; no match, or several, inserts a row, whose key the object takes.
    void Save(bool overwrite);
    // As Save, asking of the one match whether it is overwritten.
    void Save(const std::function<bool(const Value& storedKey)>& overwrites);
    // Overwrites the stored row of the key, which the number and name find alone, as Save(true)
    // does for a new generator; the key stays Null.
    void OverwriteStored(const Value& storedKey);
    // As OverwriteStored, binding against the row as read already (RowAsAdded).
    void OverwriteStored(const Value& storedKey, const StoredRow& stored);
    // The row, as stored, that Find adds for the number and name when it finds none: a caller
    // that added it overwrites it without reading it again.
    static StoredRow RowAsAdded(const Value& number, const Value& name);
    // The key of the generator with the trimmed number and name (Null for a blank one),
    // added first when asked and not found; Null when neither is given, or when not found
    // and not added.
    Value Find(const Value& number, const Value& name, bool addIfNotFound);
    // The key of the oldest generator of neither number nor name, which Find never finds: the
    // generators window saves a number of blanks as none. Null when there is none.
    static Value FindUnnamed();
    // As Find adds a generator of the number and name it does not find, for a caller that looked
    // with Find and found none: no look-up again. Null, adding nothing, when both are blank.
    Value Add(const Value& number, const Value& name);
    // Inserts the generator as it stands as a new row, for a caller that looked for its number
    // and name with Find and found none; the object takes the new key.
    void InsertAsNew();
    // Deletes the row of the key; nothing when the key is Null. It does not test for use.
    void Delete();

private:
    // Blank but for the trimmed number and name, as Find adds a generator.
    void holdAsAdded(const Value& number, const Value& name);

    enum Column {
        kGenNumber,
        kGenName,
        kGenAddressLine1,
        kGenAddressLine2,
        kGenCity,
        kGenState,
        kGenZipCode,
        kGenContact,
        kGenContactPhone,
        kGenEmergencyContact,
        kGenEmergencyContactPhone,
        kGenComments,
        kGenPermitNumber,
        kGenSouthCarolinaPermit,
    };

    TextRecord m_row;
};

// True when a container, a waste description or a Form 542 generator line names the generator.
bool GeneratorInUse(qint32 genKey);
