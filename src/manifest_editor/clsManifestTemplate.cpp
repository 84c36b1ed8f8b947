/*
 * Keeps manifest headers as named templates by mapping one table row onto a name and an embedded
 * manifest. HeaderFields gives the field order on which the table definition, Load and
 * valuesToWrite all rely, so the three must stay in step. CopyHeaderFrom fills the embedded
 * manifest from another one, and Save then writes it.
 */
#include "manifest_editor/clsManifestTemplate.h"

#include "core/ColumnValues.h"
#include "core/RecordTable.h"
#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"

namespace {

const RecordTable& templateTable()
{
    static const RecordTable table = [] {
        QStringList columns{QStringLiteral("TemplateName")};
        for (const clsManifest::Field field : clsManifestTemplate::HeaderFields())
            columns << QString::fromLatin1(clsManifest::Properties()[field].name);
        return RecordTable(QStringLiteral("tblManifestTemplates"), QStringLiteral("TemplateKey"), columns);
    }();
    return table;
}

} // namespace

const QList<clsManifest::Field>& clsManifestTemplate::HeaderFields()
{
    static const QList<clsManifest::Field> fields = [] {
        QList<clsManifest::Field> header;
        // Takes every enum value between the two ends, so a manifest field inserted in this range
        // also becomes a column that the template table must have.
        for (int field = clsManifest::kGenName; field <= clsManifest::kManifestNotes; ++field)
            header << clsManifest::Field(field);
        return header;
    }();
    return fields;
}

void clsManifestTemplate::setTemplateKey(const Value& key)
{
    m_key = key;
    m_status = 1;
}

void clsManifestTemplate::setTemplateName(const QString& name)
{
    m_name = name;
    m_status = 1;
}

void clsManifestTemplate::Load(qint32 templateKey)
{
    const RowArray row = templateTable().SelectRow(Value(templateKey));
    if (!row.isDimensioned())
        return;
    m_key = row.at(0, 0);
    m_loadedName = row.at(1, 0);
    m_name = CStr(NzValue(m_loadedName, QString()));
    // The key is column 0 and the name column 1, so header field 0 is read from column 2.
    for (int column = 0; column < HeaderFields().size(); ++column)
        m_manifest.setStored(HeaderFields().at(column), row.at(column + 2, 0));
}

// The values follow the column order of templateTable(): the name first, then the header fields.
QList<Value> clsManifestTemplate::valuesToWrite() const
{
    QList<Value> values{HeldText(m_name, m_loadedName)};
    for (const clsManifest::Field field : HeaderFields()) {
        // The getter's default stands for a missing value; the template keeps it missing.
        const Value& held = m_manifest.Stored(field);
        values << (NullIfBlank(held).isNull() ? held : m_manifest.Whole(field));
    }
    return values;
}

void clsManifestTemplate::Save()
{
    // A new template takes the key of its inserted row, so a second Save updates that row instead
    // of adding another.
    if (m_key.isNull())
        m_key = templateTable().InsertRow(valuesToWrite());
    else
        templateTable().UpdateRowIfPresent(m_key, valuesToWrite());
    // Reached only when the write succeeded; after a database error the status stays as it was.
    m_status = 0;
}

void clsManifestTemplate::Delete() const
{
    if (!m_key.isNull())
        templateTable().DeleteRowIfPresent(m_key);
}

void clsManifestTemplate::CopyHeaderFrom(const clsManifest& source)
{
    // Copies the stored values rather than the getters' results, so a default shown for a missing
    // value does not enter the template.
    for (const clsManifest::Field field : HeaderFields())
        m_manifest.Let(field, source.Stored(field));
}
