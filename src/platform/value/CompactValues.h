#pragma once

#include "platform/value/Value.h"

#include <QtGlobal>

#include <bit>
#include <cstdint>
#include <memory>
#include <utility>

// The fields of a record, holding only those whose value differs from the field's default:
// an importer keeps thousands of records read from a file until their parent is saved, and a
// record of a few fields read would otherwise cost a value for each of dozens of fields.
// `Defaults` gives the default of field i (`static Value at(int i)`), which a field holds
// until it is set. Values are given out as copies, so no reference outlives a later write.
// The held values sit in one array in field order, with room for a power of two of them, so
// a record of no field set costs two words.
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
        const bool isDefault = value == Defaults::at(field);
        if (held(field)) {
            if (isDefault)
                erase(place);
            else
                m_values[place] = value;
        } else if (!isDefault) {
            insert(place, value);
        }
        if (isDefault)
            m_held &= ~bit(field);
        else
            m_held |= bit(field);
    }

private:
    static std::uint64_t bit(int field) { return std::uint64_t(1) << field; }
    bool held(int field) const { return (m_held & bit(field)) != 0; }
    size_t heldCount() const { return size_t(std::popcount(m_held)); }
    // The place of the field among the held values.
    size_t slot(int field) const { return size_t(std::popcount(m_held & (bit(field) - 1))); }

    // Opens a place for a new value; the array, when full, moves to one twice as large. The
    // array never shrinks, so it always has room for the power of two at or above the count.
    void insert(size_t place, const Value& value)
    {
        const size_t count = heldCount();
        if (count == 0 || std::has_single_bit(count)) {
            auto larger = std::make_unique<Value[]>(std::bit_ceil(count + 1));
            for (size_t i = 0; i < count; ++i)
                larger[i < place ? i : i + 1] = std::move(m_values[i]);
            m_values = std::move(larger);
        } else {
            for (size_t i = count; i > place; --i)
                m_values[i] = std::move(m_values[i - 1]);
        }
        m_values[place] = value;
    }

    // Closes the place of a value, leaving the freed end empty.
    void erase(size_t place)
    {
        const size_t count = heldCount();
        for (size_t i = place + 1; i < count; ++i)
            m_values[i - 1] = std::move(m_values[i]);
        m_values[count - 1] = Value();
    }

    std::uint64_t m_held = 0;
    std::unique_ptr<Value[]> m_values;
};
