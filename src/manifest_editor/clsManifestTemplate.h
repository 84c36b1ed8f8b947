#pragma once

#include "manifests/clsManifest.h"
#include "platform/value/Value.h"

#include <QList>
#include <QString>

// A manifest header kept under a name, a row of tblManifestTemplates, from which a new
// manifest can start. The 45 header values live in the embedded manifest record. Setting
// the key or the name marks the template changed. A row deleted elsewhere is passed over by
// Save and Delete. Database errors reach the caller.
class clsManifestTemplate
{
public:
    // The manifest's columns from GenName to ManifestNotes that a template keeps.
    static const QList<clsManifest::Field>& HeaderFields();

    const Value& TemplateKey() const { return m_key; }
    void setTemplateKey(const Value& key);
    const QString& TemplateName() const { return m_name; }
    void setTemplateName(const QString& name);
    int Status() const { return m_status; }
    void setStatus(int status) { m_status = status; }

    clsManifest& manifest() { return m_manifest; }
    const clsManifest& manifest() const { return m_manifest; }

    // Takes the row with that key, its values as read; with none the template keeps what it
    // held. The status stays.
    void Load(qint32 templateKey);
    // Adds a row when the key is Null and takes its key, else updates the row of the key.
    // Values are stored as the manifest holds them, trimmed, blank as Null: a Null type,
    // destination or intermediate facility stays Null rather than the "NRC" its getter shows.
    // A value the row holds as it was read is kept as it is stored.
    void Save();
    // Deletes the row of the key, if there is one; the template keeps its values.
    void Delete() const;
    // Takes the header values of a manifest as they stand, saved or not.
    void CopyHeaderFrom(const clsManifest& source);

private:
    QList<Value> valuesToWrite() const;

    Value m_key = Value::null();
    QString m_name;
    Value m_loadedName = Value::null();   // the stored name as read
    int m_status = 0;
    clsManifest m_manifest;
};
