#include "containers/NuclideRecord.h"

#include "containers/QualifiedColumns.h"
#include "core/ValueHelpers.h"

void NuclideRecord::setActivatedMetal(const Value& v)
{
    m_activatedMetal = ToBoolean(v, false);
    m_status = 1;
}

void NuclideRecord::setLowerLimitOfDetection(const Value& v)
{
    m_lowerLimitOfDetection = ToBoolean(v, false);
    m_status = 1;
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
    setActivatedMetal(from.ActivatedMetal());
    setActivityCi(from.ActivityCi());
    setConcentration_pCiGm(from.Concentration_pCiGm());
    setLowerLimitOfDetection(from.LowerLimitOfDetection());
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
    setActivatedMetal(rows.at(4, row));
    setWeight(rows.at(5, row));
    setWeightUnit(rows.at(6, row));
    setLowerLimitOfDetection(rows.at(7, row));
    setConcentration_pCiGm(rows.at(8, row));
}

QString NuclideRecord::SelectColumns(const QString& table, const QString& keyColumn, const QString& ownerColumn)
{
    return QualifiedColumns(table, {keyColumn, ownerColumn, QStringLiteral("NuclideName"), QStringLiteral("ActivityCi"),
                                    QStringLiteral("ActivatedMetal"), QStringLiteral("Weight"), QStringLiteral("WeightUnit"),
                                    QStringLiteral("LowerLimitOfDetection"), QStringLiteral("Concentration_pCiGm")});
}
