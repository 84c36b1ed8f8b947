#include "manifests/clsGenericManifest.h"

#include "core/ColumnValues.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"

namespace {

const QString kGenericManifestTable = QStringLiteral("tblGenericManifests");
const QStringList kGenericManifestTexts{QStringLiteral("ManifestTitle"), QStringLiteral("ManifestStyle"),
                                        QStringLiteral("PermitTitle"), QStringLiteral("RTF540Footer")};

QString storedText(const Value& value)
{
    return CStr(NzValue(value, QString()));
}

} // namespace

void clsGenericManifest::setText(QString& field, const QString& value)
{
    field = value;
    m_status = 1;
}

void clsGenericManifest::Load(const QString& manifestName)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT ManifestName, ManifestTitle, ManifestStyle, PermitTitle, RTF540Footer"
                                                   " FROM tblGenericManifests WHERE ManifestName = ?"),
                                    {manifestName});
    if (!rows.isDimensioned())
        return;
    m_name = storedText(rows.at(0, 0));
    m_title = storedText(rows.at(1, 0));
    m_style = storedText(rows.at(2, 0));
    m_permitTitle = storedText(rows.at(3, 0));
    m_footer = storedText(rows.at(4, 0));
}

void clsGenericManifest::Save()
{
    const QString name = m_name.trimmed();
    if (name.isEmpty())
        return;
    QList<Value> values = ColumnValues(kGenericManifestTable, kGenericManifestTexts,
                                       {m_title, m_style, m_permitTitle, m_footer});
    values.append(name);
    RunInTransaction([&] {
        const long updated = ExecuteSql(QStringLiteral("UPDATE tblGenericManifests SET ManifestTitle = ?, ManifestStyle = ?,"
                                                       " PermitTitle = ?, RTF540Footer = ? WHERE ManifestName = ?"),
                                        values);
        if (updated == 0)
            ExecuteSql(QStringLiteral("INSERT INTO tblGenericManifests (ManifestTitle, ManifestStyle, PermitTitle,"
                                      " RTF540Footer, ManifestName) VALUES (?, ?, ?, ?, ?)"),
                       values);
    });
    m_status = 0;
}

void clsGenericManifest::Delete() const
{
    ExecuteSql(QStringLiteral("DELETE FROM tblGenericManifests WHERE ManifestName = ?"), {m_name});
}
