#pragma once

#include "platform/value/Value.h"

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class clsWastePackage;
class clsWasteDescription;
class clsPackageNuclide;
class clsGenerator;
class clsManifest;
class clsDotDescription;
class cls542Generator;
class cls542Manifest;
class clsGenericManifest;

// The properties of a record class that an exchange file sets by name, found without regard
// to letter case. A field's text is passed as it stands; an empty field sets Null, since the
// file cannot tell an empty text from a missing value.
template <class Record>
class ImportProperties
{
public:
    using Setter = std::function<void(Record&, const Value&)>;

    ImportProperties(std::initializer_list<std::pair<const char*, Setter>> setters)
    {
        for (const auto& [name, setter] : setters)
            Add(QString::fromLatin1(name), setter);
    }

    // Kept under the name as spelled here and in lower case: a map spelling it the same way
    // finds it without a lowered copy.
    void Add(const QString& name, Setter setter)
    {
        const int index = int(m_setters.size());
        m_setters.push_back(std::move(setter));
        const QString lower = name.toLower();
        if (lower != name)
            m_indexes.insert(name, index);
        m_indexes.insert(lower, index);
    }

    // The place of the name's setter in any letter case, or -1 for a name the class does not
    // have. A map's names are looked up once, and each record's fields set by place.
    int IndexOf(const QString& name) const
    {
        auto it = m_indexes.constFind(name);
        if (it == m_indexes.constEnd())
            it = m_indexes.constFind(name.toLower());
        return it == m_indexes.constEnd() ? -1 : it.value();
    }
    const Setter* Find(const QString& name) const
    {
        const int index = IndexOf(name);
        return index < 0 ? nullptr : &m_setters[size_t(index)];
    }
    const Setter& At(int index) const { return m_setters[size_t(index)]; }

private:
    std::vector<Setter> m_setters;
    QHash<QString, int> m_indexes;
};

const ImportProperties<clsWastePackage>& PackageProperties();
const ImportProperties<clsWasteDescription>& WasteDescriptionProperties();
const ImportProperties<clsPackageNuclide>& NuclideProperties();
const ImportProperties<clsGenerator>& GeneratorProperties();
const ImportProperties<clsManifest>& ManifestProperties();
const ImportProperties<clsDotDescription>& DotDescriptionProperties();
const ImportProperties<cls542Generator>& Form542LineProperties();
const ImportProperties<cls542Manifest>& Form542ManifestProperties();
const ImportProperties<clsGenericManifest>& GenericManifestProperties();
