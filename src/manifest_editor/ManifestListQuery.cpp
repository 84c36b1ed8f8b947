/*
 * Builds the SQL text of the manifest list and, beside it, the values for its placeholders. Search
 * words reach the SQL only as bound values.
 */
#include "manifest_editor/ManifestListQuery.h"
#include "core/StoredDates.h"

#include <QStringList>

ManifestSearchFilter BuildSearchFilter(const QString& searchText)
{
    ManifestSearchFilter filter;
    // Without this return, splitting an empty text would give one empty word and so a condition.
    if (searchText.isEmpty())
        return filter;
    QStringList conditions;
    // Every single blank splits, so two blanks in a row give an empty word, which matches any
    // manifest with a number or a note.
    for (const QString& word : searchText.split(QLatin1Char(' '))) {
        const Value pattern(QLatin1Char('%') + word + QLatin1Char('%'));
        conditions << QStringLiteral("(ManifestNumber LIKE ? OR EXISTS (SELECT 1 FROM tblManifestNotes "
                                     "WHERE tblManifestNotes.ManifestKey = tblManifests.ManifestKey AND Note LIKE ?))");
        // Bound twice because each word's condition has two placeholders: "12 lead" gives two
        // conditions and four parameters, in the order of the question marks.
        filter.parameters << pattern << pattern;
    }
    filter.condition = conditions.join(QStringLiteral(" AND "));
    return filter;
}

ManifestListQuery ManifestListQueryFor(const QString& searchText)
{
    const ManifestSearchFilter filter = BuildSearchFilter(searchText);
    // arg() replaces only %1; the strftime codes %Y, %m and %d have no digit and stay as they are.
    QString sql = QStringLiteral("SELECT ManifestKey, ManifestNumber, ShippingDate, strftime('%Y/%m/%d', %1) AS DateSort,"
                                 " ViewOnly FROM tblManifests")
                      .arg(StoredDateSql(QStringLiteral("ShippingDate")));
    if (!filter.condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.condition;
    sql += QStringLiteral(" ORDER BY ManifestNumber");
    return {sql, filter.parameters};
}
