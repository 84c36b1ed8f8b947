#pragma once

#include "manifests/cls542Manifests.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QStringList>

#include <array>

// One Form 542 generator line of a manifest (a tbl542Generators row) with its manifest
// references. Values are stored and read as given: no cut, no conversion. GenNumber and
// GenName come with the generator row for display and are never saved.
class cls542Generator
{
public:
    // The key under its generic name, for the collection.
    const Value& key() const { return m_fields[kF542GenKey]; }
    void setKey(const Value& v) { m_fields[kF542GenKey] = v; }

    const Value& F542GenKey() const { return m_fields[kF542GenKey]; }
    void setF542GenKey(const Value& v) { m_fields[kF542GenKey] = v; }
    const Value& ManifestKey() const { return m_fields[kManifestKey]; }
    void setManifestKey(const Value& v) { m_fields[kManifestKey] = v; }
    const Value& GenKey() const { return m_fields[kGenKey]; }
    void setGenKey(const Value& v) { m_fields[kGenKey] = v; }
    const Value& PreprocessedVolumeM3() const { return m_fields[kPreprocessedVolumeM3]; }
    void setPreprocessedVolumeM3(const Value& v) { m_fields[kPreprocessedVolumeM3] = v; }
    const Value& WasteCode() const { return m_fields[kWasteCode]; }
    void setWasteCode(const Value& v) { m_fields[kWasteCode] = v; }
    const Value& OriginatingStateOrCompact() const { return m_fields[kOriginatingStateOrCompact]; }
    void setOriginatingStateOrCompact(const Value& v) { m_fields[kOriginatingStateOrCompact] = v; }
    const Value& WasteDescription() const { return m_fields[kWasteDescription]; }
    void setWasteDescription(const Value& v) { m_fields[kWasteDescription] = v; }
    const Value& MaximumPackageRadiationLevel() const { return m_fields[kMaximumPackageRadiationLevel]; }
    void setMaximumPackageRadiationLevel(const Value& v) { m_fields[kMaximumPackageRadiationLevel] = v; }
    const Value& Weight() const { return m_fields[kWeight]; }
    void setWeight(const Value& v) { m_fields[kWeight] = v; }
    const Value& GenNumber() const { return m_fields[kGenNumber]; }
    void setGenNumber(const Value& v) { m_fields[kGenNumber] = v; }
    const Value& GenName() const { return m_fields[kGenName]; }
    void setGenName(const Value& v) { m_fields[kGenName] = v; }

    // Loads the line's references when it has a key.
    void GetManifests();
    cls542Manifests& Man542() { return m_references; }
    const cls542Manifests& Man542() const { return m_references; }

    // The columns a save writes after ManifestKey, in order, and their values.
    static const QStringList& SavedColumns();
    QList<Value> SavedValues() const;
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

    std::array<Value, kFieldCount> m_fields{Value::null(), Value::null(), Value::null(), Value::null(),
                                            Value::null(), Value::null(), Value::null(), Value::null(),
                                            Value::null(), Value::null(), Value::null()};
    cls542Manifests m_references;
};
