#pragma once

#include "manifests/cls542Generators.h"
#include "manifests/clsDOTDescriptions.h"
#include "manifests/clsManifestPackages.h"
#include "platform/value/Value.h"
#include "schema/cFieldLengths.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// One shipping manifest (a tblManifests row) with its containers, DOT descriptions and
// Form 542 lines. Its 83 column properties are driven by one table (ManifestColumns.h): the
// stored value is kept as loaded or set, and the property's kind decides what a get returns
// and what a let stores. The exchange reader sets the properties by name (Let).
class clsManifest
{
public:
    enum class Kind {
        Key,       // read and stored unchanged
        Text,      // cut to its width on get and let
        TextNrc,   // cut like Text; reads "NRC" when Null or empty
        Memo,      // text without a width
        Flag,      // let turns exactly "Y"/"T" into True and "N"/"F" into False
        Date,      // let stores a date or Null
    };
    struct Property {
        const char* name;
        Kind kind;
        const char* widthTable;   // the table whose column of that name gives the width
        qint16 (cFieldLengths::*width)() const;
    };

    enum Field {
#define VS_MANIFEST_COLUMN(name, kind, table) k##name,
#include "manifests/ManifestColumns.h"
#undef VS_MANIFEST_COLUMN
        kFieldCount,
    };
    static const std::array<Property, kFieldCount>& Properties();
    // The field of a property name (exact), or nothing.
    static std::optional<Field> FieldNamed(const QString& name);

    clsManifest();
    clsManifest(const clsManifest&) = delete;
    clsManifest& operator=(const clsManifest&) = delete;

#define VS_MANIFEST_COLUMN(name, kind, table)              \
    Value name() const { return Get(k##name); }            \
    void set##name(const Value& v) { Let(k##name, v); }
#include "manifests/ManifestColumns.h"
#undef VS_MANIFEST_COLUMN

    // The property by its rules. A text is cut to its column's width both ways, except a text
    // the manifest holds already: a database from elsewhere holds texts of any length, and a
    // manifest only opened and saved keeps them as they were.
    Value Get(Field field) const;
    void Let(Field field, const Value& v);
    // As Get, but a text longer than its column whole: what the editor shows.
    Value Whole(Field field) const;
    // The property by name, as the exchange reader sets it; false for a name the record
    // does not have.
    bool Let(const QString& name, const Value& v);
    // The value held, as loaded or as the let stored it.
    const Value& Stored(Field field) const { return m_fields[field]; }
    // Holds a stored row's value as read, past the let's rules, as Load does: a save keeps it
    // as it is stored while it stands.
    void setStored(Field field, const Value& v) { m_fields[field] = v; }

    clsManifestPackages& Packages() { return m_packages; }
    const clsManifestPackages& Packages() const { return m_packages; }
    clsDOTDescriptions& DOT() { return m_dot; }
    const clsDOTDescriptions& DOT() const { return m_dot; }
    cls542Generators& Gen542() { return m_gen542; }
    const cls542Generators& Gen542() const { return m_gen542; }

    // Every property Null except the four flags that are False; the three lists emptied.
    void Blank();
    // Blanks the record and fills it from the stored row of the key, the columns as they
    // stand apart from the two old Duratek type names; then loads the three lists for the
    // key, whether or not the row was found.
    void Load(qint32 manifestKey);
    // Writes the record and its lists in one transaction: the row (inserted when
    // ManifestKey is Null), with savePackages the container links, the DOT descriptions and
    // the Form 542 lines. A value the stored row holds as the record read it is written as
    // it is stored (KeepStoredValues); a changed flag holding a value that is no Boolean
    // stops it. On a failure the transaction is rolled back, the record is left exactly
    // as it was and the error reaches the caller; the new keys of the row and of the
    // children are taken only after the commit.
    void Save(bool savePackages);
    // True when another stored manifest has this ManifestNumber (the database's text
    // comparison; view-only manifests count).
    bool IsDuplicate() const;
    // Copies the header columns of the template into the record, as they stand ("Envirocare"
    // becoming "EnergySolutions"); a key without a template changes nothing.
    void CopyFromTemplate(qint32 templateKey);

    // The tblManifests columns Save writes, in order.
    static const QList<Field>& SavedFields();

private:
    // The values the row's save binds: the stored row's read under the key, when it has one.
    QList<Value> boundValues(const Value& key) const;

    std::array<Value, kFieldCount> m_fields;
    clsManifestPackages m_packages;
    clsDOTDescriptions m_dot;
    cls542Generators m_gen542;
};
