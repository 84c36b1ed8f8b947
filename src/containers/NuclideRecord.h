#pragma once

#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QString>

// What the two kinds of container nuclide share: one row of tblPackageNuclides or
// tblWasteDescriptionNuclides, its own key, its owner's key and the seven values. Every
// write marks the record changed, the keys included. The flags are written through ToBoolean
// and read so; a stored flag is held as it is read, so a value the program cannot read stays
// for the save.
class NuclideRecord
{
public:
    // The key and owner under their generic names, for the collections; the classes name
    // them after their columns.
    const Value& key() const { return m_key; }
    void setKey(const Value& v) { write(m_key, v); }
    const Value& owner() const { return m_owner; }
    void setOwner(const Value& v) { write(m_owner, v); }

    const Value& NuclideName() const { return m_nuclideName; }
    void setNuclideName(const Value& v) { write(m_nuclideName, v); }
    const Value& ActivityCi() const { return m_activityCi; }
    void setActivityCi(const Value& v) { write(m_activityCi, v); }
    bool ActivatedMetal() const;
    void setActivatedMetal(const Value& v);
    const Value& Weight() const { return m_weight; }
    void setWeight(const Value& v) { write(m_weight, v); }
    const Value& WeightUnit() const { return m_weightUnit; }
    // "g" is stored as "gms" and "kg" as "kgs", exactly so; anything else as it stands.
    void setWeightUnit(const Value& v);
    bool LowerLimitOfDetection() const;
    void setLowerLimitOfDetection(const Value& v);
    const Value& Concentration_pCiGm() const { return m_concentration; }
    void setConcentration_pCiGm(const Value& v) { write(m_concentration, v); }
    // The activity in curies for a calculation, 0 for none. One that is no number, as a database
    // from elsewhere may hold, raises a type mismatch naming the nuclide and its container.
    double ActivityForCalculation(const Value& packageNumber) const;
    // How a calculation's message names a nuclide's field: "the ActivityCi of nuclide Co-60 of
    // container C-100".
    static QString FieldOf(const QString& field, const Value& nuclideName, const Value& packageNumber);
    // The flags as held, which a save writes.
    const Value& ActivatedMetalValue() const { return m_activatedMetal; }
    const Value& LowerLimitOfDetectionValue() const { return m_lowerLimitOfDetection; }
    int Status() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    // Whether a container's save writes the nuclide: one of a name does, and so does a stored
    // one whose name is still the one stored, none or blanks included, so a save keeps every row
    // the user left alone. A nuclide the user adds, or whose name the user empties, does not.
    bool IsWritten() const;
    // The nuclide as a new one of a copy: Status 2, and written only with a name.
    void TakeAsNew();
    // The nuclide as a file or a sum gives it (a row of an exchange or decay file, a bulked
    // sum): written as a stored one is, with no name too, as long as its name stays as given.
    void KeepAsGiven() { m_storedName = m_nuclideName; }
    // The name a file gives, kept so: a name of spaces alone is none, any other stays as
    // spelled.
    void TakeNameAsGiven(const QString& name);

    // Sets the key, the owner and the seven values from a row laid out as SelectColumns
    // gives it, through the setters, so the unit rule applies and the record is marked
    // changed; the flags are held as read, and the name is kept as the stored one.
    void setStoredValues(const RowArray& rows, int row);
    // Takes the name and the six values of the other nuclide through the setters; the key
    // and the owner stay.
    void CopyValues(const NuclideRecord& from);

    // "<key>, <owner>, NuclideName, ..., Concentration_pCiGm", each column prefixed by the
    // table name or alias given.
    static QString SelectColumns(const QString& table, const QString& keyColumn, const QString& ownerColumn);

private:
    void write(Value& field, const Value& v)
    {
        field = v;
        m_status = 1;
    }

    Value m_key = Value::null();
    Value m_owner = Value::null();
    Value m_nuclideName = Value::null();
    Value m_activityCi = Value::null();
    Value m_activatedMetal = false;
    Value m_weight = Value::null();
    Value m_weightUnit = Value::null();
    Value m_lowerLimitOfDetection = false;
    Value m_concentration = Value::null();
    Value m_storedName;   // the name as loaded; Empty for a nuclide not loaded
    int m_status = 0;
};
