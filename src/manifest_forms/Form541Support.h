#pragma once

#include "core/UnitConversion.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"
#include "platform/value/ValueConvert.h"

#include <QString>

// How the files of the Form 541 engine read the cells of their row arrays and write numbers;
// Form 542 adds its activities by the same terms, so that the two forms state one total.
namespace Form541 {

inline const QString kFormActivityFormat = QStringLiteral("0.0000E+00");
inline const QString kCrLf = QStringLiteral("\r\n");

// Null and Empty as the empty text.
inline QString textOf(const Value& value)
{
    return value.isMissing() ? QString() : CStr(value);
}

inline bool isBlank(const Value& value)
{
    return value.isMissing() || (value.isString() && value.stringValue().isEmpty());
}

// A Yes/No column; Null reads as No.
inline bool flagSet(const Value& value)
{
    if (value.isBoolean())
        return value.boolValue();
    return value.isNumber() && value.toDouble() != 0;
}

// A formatted value read back as a number; blank reads 0.
inline double numberOf(const Value& value)
{
    return isBlank(value) ? 0.0 : CDbl(value);
}

// A nuclide row's activity in curies as the form writes it, to five significant digits;
// blank reads 0.
inline QString printedCuries(const Value& activityCi)
{
    return Format(isBlank(activityCi) ? Value(0.0) : activityCi, kFormActivityFormat);
}

// Printed curies in the unit ("MBQ", "MCI"), rounded to five significant digits again: the
// term by which a nuclide's activity adds to the totals of either form.
inline double activityIn(const QString& curies, const QString& unit)
{
    return CDbl(ConvertUnits(QStringLiteral("CI"), unit, curies));
}

// Appends to the target, with all their columns, the rows of the source whose key column
// holds the key; the target's row count.
inline int appendRowsOfKey(const RowArray& source, int keyColumn, qint64 key, RowArray& target)
{
    for (int row = 0; row < source.rowCount(); ++row) {
        const Value& cell = source.at(keyColumn, row);
        if (cell.isMissing() || cell.longValue() != key)
            continue;
        if (!target.isDimensioned())
            target = RowArray(source.columnCount(), 0);
        const int added = target.appendRow();
        for (int column = 0; column < source.columnCount(); ++column)
            target(column, added) = source.at(column, row);
    }
    return target.rowCount();
}

}
