#pragma once

#include "platform/value/Value.h"

#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>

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
    // finds it without a lowered copy, which thousands of records would make per field.
    void Add(const QString& name, Setter setter)
    {
        const QString lower = name.toLower();
        if (lower != name)
            m_setters.insert(name, setter);
        m_setters.insert(lower, std::move(setter));
    }

    // The setter of the name in any letter case, or nullptr for a name the class does not have.
    const Setter* Find(const QString& name) const
    {
        auto it = m_setters.constFind(name);
        if (it == m_setters.constEnd())
            it = m_setters.constFind(name.toLower());
        return it == m_setters.constEnd() ? nullptr : &it.value();
    }

private:
    QHash<QString, Setter> m_setters;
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
