#pragma once

#include "platform/value/Value.h"

#include <QString>

// One radionuclide of the nuclide list, a row of tblNuclideList, whose name is its key:
// saving a renamed nuclide adds a row and leaves the old one. The five values keep Empty
// (no value) apart from Null.
class clsNuclide
{
public:
    const Value& NuclideName() const { return m_name; }
    void setNuclideName(const Value& v) { write(m_name, v); }
    const Value& HalfLife() const { return m_halfLife; }
    void setHalfLife(const Value& v) { write(m_halfLife, v); }
    const Value& HalfLifeUnit() const { return m_halfLifeUnit; }
    void setHalfLifeUnit(const Value& v) { write(m_halfLifeUnit, v); }
    const Value& Weight() const { return m_weight; }
    void setWeight(const Value& v) { write(m_weight, v); }
    const Value& AtomicNumber() const { return m_atomicNumber; }
    void setAtomicNumber(const Value& v) { write(m_atomicNumber, v); }
    int Status() const { return m_status; }
    void setStatus(int status) { m_status = status; }

    // Clears the object, then takes the row with that name (any letter case) when there is
    // one; a Null unit or atomic number is read as Empty. The status stays.
    void Load(const QString& name);
    // Empty name, unit and atomic number; Null half-life and weight. The status stays.
    void Blank();
    // Updates the row with the trimmed name, its letter case included, or inserts one.
    // Refuses a blank name, and a half-life, weight or atomic number that is not a number
    // (the atomic number whole), before anything is written.
    void Save();
    // Deletes the row with the trimmed name, if there is one. The object keeps its values.
    void Delete() const;

private:
    void write(Value& field, const Value& v)
    {
        field = v;
        m_status = 1;
    }

    Value m_name;
    Value m_halfLife = Value::null();
    Value m_halfLifeUnit;
    Value m_weight = Value::null();
    Value m_atomicNumber;
    int m_status = 0;
};

// Whether a half-life, weight (whole: false) or atomic number (whole: true) can be stored:
// blank, or a number, whole where asked.
bool NuclideNumberIsValid(const Value& value, bool whole);
