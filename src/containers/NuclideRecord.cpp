#include "containers/NuclideRecord.h"

#include "containers/QualifiedColumns.h"
#include "core/ValueHelpers.h"
#include "core/ValueText.h"

#include <algorithm>

bool NuclideRecord::ActivatedMetal() const
{
    return ToBoolean(m_activatedMetal, false);
}

void NuclideRecord::setActivatedMetal(const Value& v)
{
    write(m_activatedMetal, ToBoolean(v, false));
}

bool NuclideRecord::LowerLimitOfDetection() const
{
    return ToBoolean(m_lowerLimitOfDetection, false);
}

void NuclideRecord::setLowerLimitOfDetection(const Value& v)
{
    write(m_lowerLimitOfDetection, ToBoolean(v, false));
}

void NuclideRecord::setWeightUnit(const Value& v)
{
    if (v == Value("g"))
        write(m_weightUnit, "gms");
    else if (v == Value("kg"))
        write(m_weightUnit, "kgs");
    else
        write(m_weightUnit, v);
}

void NuclideRecord::CopyValues(const NuclideRecord& from)
{
    write(m_activatedMetal, from.m_activatedMetal);
    setActivityCi(from.ActivityCi());
    setConcentration_pCiGm(from.Concentration_pCiGm());
    write(m_lowerLimitOfDetection, from.m_lowerLimitOfDetection);
    setNuclideName(from.NuclideName());
    setWeight(from.Weight());
    setWeightUnit(from.WeightUnit());
}

void NuclideRecord::setStoredValues(const RowArray& rows, int row)
{
    setKey(rows.at(0, row));
    setOwner(rows.at(1, row));
    setNuclideName(rows.at(2, row));
    setActivityCi(rows.at(3, row));
    write(m_activatedMetal, rows.at(4, row));
    setWeight(rows.at(5, row));
    setWeightUnit(rows.at(6, row));
    write(m_lowerLimitOfDetection, rows.at(7, row));
    setConcentration_pCiGm(rows.at(8, row));
    m_storedName = m_nuclideName;
}

double NuclideRecord::ActivityForCalculation(const Value& packageNumber) const
{
    return NumberForCalculation(m_activityCi, [&] { return FieldOf(QStringLiteral("ActivityCi"), m_nuclideName, packageNumber); });
}

QString NuclideRecord::FieldOf(const QString& field, const Value& nuclideName, const Value& packageNumber)
{
    const QString name = CellText(nuclideName);
    return QStringLiteral("the %1 of %2 of container %3")
        .arg(field, name.trimmed().isEmpty() ? QStringLiteral("a nuclide of no name") : QStringLiteral("nuclide ") + name,
             CellText(packageNumber));
}

void NuclideRecord::TakeNameAsGiven(const QString& name)
{
    // A named nuclide is written whatever it was given as; only one of no name needs its name
    // kept as given, which a decay file's millions of named lines need not pay for.
    if (!std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c == u' '; })) {
        setNuclideName(Value(name));
        return;
    }
    setNuclideName(Value::null());
    KeepAsGiven();
}

bool NuclideRecord::IsWritten() const
{
    return !NullIfBlank(m_nuclideName).isNull() || (!m_storedName.isEmpty() && m_nuclideName == m_storedName);
}

void NuclideRecord::TakeAsNew()
{
    m_storedName = Value();
    m_status = 2;
}

QString NuclideRecord::SelectColumns(const QString& table, const QString& keyColumn, const QString& ownerColumn)
{
    return QualifiedColumns(table, {keyColumn, ownerColumn, QStringLiteral("NuclideName"), QStringLiteral("ActivityCi"),
                                    QStringLiteral("ActivatedMetal"), QStringLiteral("Weight"), QStringLiteral("WeightUnit"),
                                    QStringLiteral("LowerLimitOfDetection"), QStringLiteral("Concentration_pCiGm")});
}
