#pragma once

#include "manifests/clsManifestPackages.h"
#include "platform/value/RowArray.h"
#include "platform/value/Value.h"

#include <QStringList>

#include <array>
#include <memory>

// One DOT shipping description of a manifest (a tblDOTDescriptions row) with its containers.
// Every column property is unset until written and stores what it is given; the text
// properties read cut to their column's width (DotDescriptionRTF whole), the stored value
// staying whole, unless they hold the text as it was loaded, which they read whole.
class clsDotDescription
{
public:
    // The key under its generic name, for the collection.
    const Value& key() const { return m_fields[kDOTKey]; }
    void setKey(const Value& v) { m_fields[kDOTKey] = v; }

    const Value& ManifestKey() const { return m_fields[kManifestKey]; }
    void setManifestKey(const Value& v) { m_fields[kManifestKey] = v; }
    const Value& DOTKey() const { return m_fields[kDOTKey]; }
    void setDOTKey(const Value& v) { m_fields[kDOTKey] = v; }
    Value DotDescription() const;
    // Each CR LF becomes one blank; Null is held as the empty text.
    void setDotDescription(const Value& v);
    const Value& DotDescriptionRTF() const { return m_fields[kDotDescriptionRTF]; }
    void setDotDescriptionRTF(const Value& v) { m_fields[kDotDescriptionRTF] = v; }
    Value WasteDescription() const;
    void setWasteDescription(const Value& v) { m_fields[kWasteDescription] = v; }
    Value Label() const;
    void setLabel(const Value& v) { m_fields[kLabel] = v; }
    Value TransportationIndex() const;
    void setTransportationIndex(const Value& v) { m_fields[kTransportationIndex] = v; }
    Value PhysicalForm() const;
    void setPhysicalForm(const Value& v) { m_fields[kPhysicalForm] = v; }
    Value ChemicalForm() const;
    void setChemicalForm(const Value& v) { m_fields[kChemicalForm] = v; }
    Value LSA_SCO_Class() const;
    void setLSA_SCO_Class(const Value& v) { m_fields[kLSA_SCO_Class] = v; }
    Value WeightAndVolume() const;
    void setWeightAndVolume(const Value& v) { m_fields[kWeightAndVolume] = v; }
    Value IdentificationNumber() const;
    void setIdentificationNumber(const Value& v) { m_fields[kIdentificationNumber] = v; }
    Value ModelNumber() const;
    void setModelNumber(const Value& v) { m_fields[kModelNumber] = v; }
    // Null when unset, Null, 0 or the empty text.
    Value SortOrder() const;
    void setSortOrder(const Value& v) { m_fields[kSortOrder] = v; }
    // 2 for a description made new under a temporary key, else 0; nothing reads it.
    qint32 Status() const { return m_status; }
    void setStatus(qint32 status) { m_status = status; }

    clsManifestPackages& Packages() { return m_packages; }
    const clsManifestPackages& Packages() const { return m_packages; }

    // The saved columns of tblDOTDescriptions in order, and the values a save writes to
    // them: the texts as read, trimmed and blank as Null; SortOrder as read.
    static const QStringList& SavedColumns();
    QList<Value> SavedValues() const;
    // The values of those columns as the description holds them, whole.
    QList<Value> HeldValues() const;
    // Sets ManifestKey, DOTKey and the saved columns through the setters from a row laid
    // out as ManifestKey, DOTKey, SavedColumns().
    void setStoredValues(const RowArray& rows, int row);

private:
    enum Field {
        kManifestKey,
        kDOTKey,
        kDotDescription,
        kWasteDescription,
        kLabel,
        kTransportationIndex,
        kPhysicalForm,
        kChemicalForm,
        kLSA_SCO_Class,
        kWeightAndVolume,
        kIdentificationNumber,
        kModelNumber,
        kDotDescriptionRTF,
        kSortOrder,
        kFieldCount,
    };

    // A text cut to its column's width, as the program reads and writes it, except a text held
    // as it was loaded: a database from elsewhere holds texts of any length, and a description
    // only opened and saved keeps them as they were.
    Value text(Field field, int width) const;

    std::array<Value, kFieldCount> m_fields;
    // As loaded, shared by copies; none for a description made here: an import holds
    // thousands of them until their manifest is saved.
    std::shared_ptr<const std::array<Value, kFieldCount>> m_stored;
    qint32 m_status = 0;
    clsManifestPackages m_packages;
};
