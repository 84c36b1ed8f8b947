/*
 * Moves a line's values between its field array and database rows, relying on the order of the
 * Field enum for both reading and saving.
 */
#include "manifests/cls542Generator.h"

#include "core/RecordKeys.h"
#include "manifests/ChildRowStatements.h"
#include "platform/value/ValueConvert.h"

void cls542Generator::GetManifests()
{
    if (!F542GenKey().isMissing())
        m_references.Load(RecordKey(F542GenKey()));
}

const QStringList& cls542Generator::SavedColumns()
{
    // The order must match the enum from kGenKey to kWeight, since SavedValues and HeldValues pair
    // values with these columns by position alone.
    static const QStringList columns{
        QStringLiteral("GenKey"),           QStringLiteral("PreprocessedVolumeM3"),
        QStringLiteral("WasteCode"),        QStringLiteral("OriginatingStateOrCompact"),
        QStringLiteral("WasteDescription"), QStringLiteral("MaximumPackageRadiationLevel"),
        QStringLiteral("Weight"),
    };
    return columns;
}

QList<Value> cls542Generator::SavedValues() const
{
    QList<Value> values;
    values.reserve(kWeight - kGenKey + 1);
    for (int field = kGenKey; field <= kWeight; ++field)
        values << SavedValue(m_fields[field]);
    return values;
}

QList<Value> cls542Generator::HeldValues() const
{
    QList<Value> values;
    for (int field = kGenKey; field <= kWeight; ++field)
        values << m_fields[field];
    return values;
}

void cls542Generator::setStoredValues(const RowArray& rows, int row)
{
    // The field number doubles as the column number, so a new field must take the same place in
    // the enum and in the SELECT.
    for (int field = 0; field < kFieldCount; ++field)
        m_fields.set(field, rows.at(field, row));
}
