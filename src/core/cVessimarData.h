#pragma once

#include "platform/value/RowArray.h"

#include <optional>

// Every container with its generator and code names, read at once into one array in
// ascending PackageKey, and the row of a container found by its key.
class cVessimarData
{
public:
    static constexpr int kColumnCount = 50;

    // Reads the containers; database errors reach the caller.
    void RetrieveData();

    // 0 before RetrieveData and when it found no containers.
    qint32 ContainerCount() const;
    // The value at a row counted from 0 and a column counted from 1; outside the rows or
    // columns raises the subscript-out-of-range error.
    Value ContainerData(qint32 row, qint32 column) const;
    // The row of the container with that key, or nothing when no row holds it.
    std::optional<qint32> FindIndex(qint32 packageKey) const;

private:
    RowArray m_rows;
};
