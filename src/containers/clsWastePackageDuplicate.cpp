#include "containers/clsWastePackage.h"

#include "core/Database.h"
#include "reference/clsGenerator.h"

bool clsWastePackage::IsDuplicate()
{
    return !DuplicateKey().isNull();
}

Value clsWastePackage::DuplicateKey()
{
    const StoredRow row = duplicateRow(Columns().first());
    return row.found() ? row.read.first() : Value::null();
}

StoredRow clsWastePackage::StoredDuplicate()
{
    static const QString everyColumn = Columns().join(QStringLiteral(", "));
    return duplicateRow(everyColumn);
}

StoredRow clsWastePackage::duplicateRow(const QString& columns)
{
    if (m_fields[kGenKey].isMissing()) {
        clsGenerator generator;
        m_fields.set(kGenKey, generator.Find(m_joined[kGenNumber], m_joined[kGenName], false));
    }
    // Without a generator no container can match, so nothing is read.
    const Value genKey = m_fields[kGenKey];
    if (genKey.isNull())
        return {};

    // The number is compared whole, as the field holds it. Old rows may hold a Null
    // ViewOnly, which counts as not view-only. The condition is word for word that of the
    // index of the containers that are not view-only, which holds them by number and
    // generator in key order: the first is read and no other, however many view-only copies
    // share the number.
    // A number shown from bytes that are not UTF-8 is looked for in those bytes too.
    QList<Value> params;
    QString select = QStringLiteral("SELECT %1 FROM tblWastePackages WHERE ").arg(columns)
        + StoredTextCondition(QStringLiteral("PackageNumber"), m_fields[kPackageNumber], params)
        + QStringLiteral(" AND GenKey = ? AND COALESCE(ViewOnly, 0) = 0");
    params << genKey;
    const Value packageKey = m_fields[kPackageKey];
    if (!packageKey.isMissing()) {
        select += QStringLiteral(" AND PackageKey <> ?");
        params << packageKey;
    }
    return QueryStoredRow(select + QStringLiteral(" ORDER BY PackageKey LIMIT 1"), params);
}
