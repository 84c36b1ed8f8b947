#pragma once

#include "platform/value/Value.h"

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <vector>

// The fields of a record, holding only those whose value differs from the field's default:
// an importer keeps thousands of records read from a file until their parent is saved, and a
// record of a few fields read would otherwise cost a value for each of dozens of fields.
// `Defaults` gives the default of field i (`static Value at(int i)`), which a field holds
// until it is set. Values are given out as copies, so no reference outlives a later write.
template <int Count, class Defaults>
class CompactValues
{
    static_assert(Count > 0 && Count <= 64, "a field is marked by one bit of 64");

public:
    Value at(int field) const { return held(field) ? m_values[slot(field)] : Defaults::at(field); }
    Value operator[](int field) const { return at(field); }

    void set(int field, const Value& value)
    {
        const size_t place = slot(field);
        if (held(field)) {
            if (value == Defaults::at(field)) {
                m_values.erase(m_values.begin() + qsizetype(place));
                m_held &= ~bit(field);
            } else {
                m_values[place] = value;
            }
            return;
        }
        if (value == Defaults::at(field))
            return;
        m_values.insert(m_values.begin() + qsizetype(place), value);
        m_held |= bit(field);
    }

private:
    static std::uint64_t bit(int field) { return std::uint64_t(1) << field; }
    bool held(int field) const { return (m_held & bit(field)) != 0; }
    // The place of the field among the held values, which are in field order.
    size_t slot(int field) const { return size_t(std::popcount(m_held & (bit(field) - 1))); }

    std::uint64_t m_held = 0;
    std::vector<Value> m_values;
};
