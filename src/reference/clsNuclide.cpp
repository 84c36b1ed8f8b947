#include "reference/clsNuclide.h"

#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <cmath>
#include <limits>

namespace {

constexpr long kNullKeyError = 3058;

const Value& emptyIfNull(const Value& value)
{
    static const Value empty;
    return value.isNull() ? empty : value;
}

bool isWholeNumber(double number)
{
    return std::trunc(number) == number && std::abs(number) <= std::numeric_limits<qint32>::max();
}

// The number to store for a value of a number column: Null when blank. The columns would
// keep any text, so a value that is not a number is refused.
Value numberToWrite(const QString& field, const Value& value, bool whole)
{
    if (!NuclideNumberIsValid(value, whole))
        throw VsError(VsErrorNumber::TypeMismatch, QStringLiteral("Type mismatch: %1 must be a %2.")
                                                       .arg(field, whole ? QStringLiteral("whole number") : QStringLiteral("number")));
    if (value.isNumber())
        return whole ? Value(qint64(CDbl(value))) : value;
    const Value trimmed = NullIfBlank(value);
    if (trimmed.isNull())
        return trimmed;
    return whole ? Value(qint64(CDbl(trimmed))) : Value(CDbl(trimmed));
}

} // namespace

void clsNuclide::Load(const QString& name)
{
    Blank();
    const RowArray row = QueryRows(QStringLiteral("SELECT NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber "
                                                  "FROM tblNuclideList WHERE NuclideName = ?"),
                                   {name});
    if (!row.isDimensioned())
        return;
    m_name = row.at(0, 0);
    m_halfLife = row.at(1, 0);
    m_halfLifeUnit = emptyIfNull(row.at(2, 0));
    m_weight = row.at(3, 0);
    m_atomicNumber = emptyIfNull(row.at(4, 0));
}

void clsNuclide::Blank()
{
    m_name = Value();
    m_halfLife = Value::null();
    m_halfLifeUnit = Value();
    m_weight = Value::null();
    m_atomicNumber = Value();
}

void clsNuclide::Save()
{
    // Looked for as it will be stored, so a name with surrounding blanks finds its row
    // instead of failing on the unique name.
    const Value name = NullIfBlank(m_name);
    if (name.isNull())
        throw VsError(kNullKeyError, QStringLiteral("Index or primary key cannot contain a Null value."));
    const QList<Value> values{name, numberToWrite(QStringLiteral("HalfLife"), m_halfLife, false), NullIfBlank(m_halfLifeUnit),
                              numberToWrite(QStringLiteral("Weight"), m_weight, false),
                              numberToWrite(QStringLiteral("AtomicNumber"), m_atomicNumber, true)};
    if (ExecuteSql(QStringLiteral("UPDATE tblNuclideList SET NuclideName = ?, HalfLife = ?, HalfLifeUnit = ?, Weight = ?, "
                                  "AtomicNumber = ? WHERE NuclideName = ?"),
                   values + QList<Value>{name})
        == 0)
        ExecuteSql(QStringLiteral("INSERT INTO tblNuclideList (NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   values);
    m_status = 0;
}

void clsNuclide::Delete() const
{
    ExecuteSql(QStringLiteral("DELETE FROM tblNuclideList WHERE NuclideName = ?"), {NullIfBlank(m_name)});
}

bool NuclideNumberIsValid(const Value& value, bool whole)
{
    if (value.isNumber())
        return !whole || isWholeNumber(CDbl(value));
    const Value trimmed = NullIfBlank(value);
    if (trimmed.isNull())
        return true;
    return IsNumeric(trimmed) && (!whole || isWholeNumber(CDbl(trimmed)));
}
