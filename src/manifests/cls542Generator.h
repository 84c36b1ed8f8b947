#pragma once

#include "manifests/cls542Manifests.h"
#include "platform/value/CompactValues.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QStringList>

// One Form 542 generator line of a manifest (a tbl542Generators row) with its manifest
// references. Values are stored and read as given: no cut, no conversion. GenNumber and
// GenName come with the generator row for display and are never saved.
class cls542Generator
{
public:
    // The key under its generic name, for the collection.
    Value key() const { return m_fields[kF542GenKey]; }
    void setKey(const Value& v) { m_fields.set(kF542GenKey, v); }

    Value F542GenKey() const { return m_fields[kF542GenKey]; }
    void setF542GenKey(const Value& v) { m_fields.set(kF542GenKey, v); }
    Value ManifestKey() const { return m_fields[kManifestKey]; }
    void setManifestKey(const Value& v) { m_fields.set(kManifestKey, v); }
    Value GenKey() const { return m_fields[kGenKey]; }
    void setGenKey(const Value& v) { m_fields.set(kGenKey, v); }
    Value PreprocessedVolumeM3() const { return m_fields[kPreprocessedVolumeM3]; }
    void setPreprocessedVolumeM3(const Value& v) { m_fields.set(kPreprocessedVolumeM3, v); }
    Value WasteCode() const { return m_fields[kWasteCode]; }
    void setWasteCode(const Value& v) { m_fields.set(kWasteCode, v); }
    Value OriginatingStateOrCompact() const { return m_fields[kOriginatingStateOrCompact]; }
    void setOriginatingStateOrCompact(const Value& v) { m_fields.set(kOriginatingStateOrCompact, v); }
    Value WasteDescription() const { return m_fields[kWasteDescription]; }
    void setWasteDescription(const Value& v) { m_fields.set(kWasteDescription, v); }
    Value MaximumPackageRadiationLevel() const { return m_fields[kMaximumPackageRadiationLevel]; }
    void setMaximumPackageRadiationLevel(const Value& v) { m_fields.set(kMaximumPackageRadiationLevel, v); }
    Value Weight() const { return m_fields[kWeight]; }
    void setWeight(const Value& v) { m_fields.set(kWeight, v); }
    Value GenNumber() const { return m_fields[kGenNumber]; }
    void setGenNumber(const Value& v) { m_fields.set(kGenNumber, v); }
    Value GenName() const { return m_fields[kGenName]; }
    void setGenName(const Value& v) { m_fields.set(kGenName, v); }

    // Loads the line's references when it has a key.
    void GetManifests();
    cls542Manifests& Man542() { return m_references; }
    const cls542Manifests& Man542() const { return m_references; }

    // The columns a save writes after ManifestKey, in order, and their values.
    static const QStringList& SavedColumns();
    QList<Value> SavedValues() const;
    // The values of those columns as the line holds them.
    QList<Value> HeldValues() const;
    // Sets the line's eleven values from a row laid out as F542GenKey, ManifestKey,
    // SavedColumns(), GenNumber, GenName.
    void setStoredValues(const RowArray& rows, int row);

private:
    enum Field {
        kF542GenKey,
        kManifestKey,
        kGenKey,
        kPreprocessedVolumeM3,
        kWasteCode,
        kOriginatingStateOrCompact,
        kWasteDescription,
        kMaximumPackageRadiationLevel,
        kWeight,
        kGenNumber,
        kGenName,
        kFieldCount,
    };

    // Every field is Null until set.
    struct FieldDefaults {
        static Value at(int) { return Value::null(); }
    };

    CompactValues<kFieldCount, FieldDefaults> m_fields;
    cls542Manifests m_references;
};
