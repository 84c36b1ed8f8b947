#include "containers/clsWastePackage.h"

#include "core/Database.h"
#include "reference/clsGenerator.h"

bool clsWastePackage::IsDuplicate()
{
    return !DuplicateKey().isNull();
}

Value clsWastePackage::DuplicateKey()
{
    if (m_fields[kGenKey].isMissing()) {
        clsGenerator generator;
        m_fields.set(kGenKey, generator.Find(m_joined[kGenNumber], m_joined[kGenName], false));
    }
    // Without a generator no container can match, so nothing is read.
    const Value genKey = m_fields[kGenKey];
    if (genKey.isNull())
        return Value::null();

    // The number is compared whole, as the field holds it. Old rows may hold a Null
    // ViewOnly, which counts as not view-only. The rows are found by their number, which
    // few share, and not by the generator's index, which holds hundreds of rows per key.
    static const QString select = QStringLiteral("SELECT PackageKey FROM tblWastePackages"
                                                 " WHERE PackageKey IN (SELECT PackageKey FROM tblWastePackages WHERE PackageNumber = ?)"
                                                 " AND GenKey = ? AND COALESCE(ViewOnly, 0) = 0");
    const Value packageKey = m_fields[kPackageKey];
    const RowArray rows =
        packageKey.isMissing()
            ? QueryRows(select + QStringLiteral(" ORDER BY PackageKey LIMIT 1"), {m_fields[kPackageNumber], genKey})
            : QueryRows(select + QStringLiteral(" AND PackageKey <> ? ORDER BY PackageKey LIMIT 1"),
                        {m_fields[kPackageNumber], genKey, packageKey});
    return rows.isDimensioned() ? rows.at(0, 0) : Value::null();
}
