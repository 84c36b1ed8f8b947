#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

// A condition on tblManifests made from search words, with its LIKE patterns as bound values.
struct ManifestSearchFilter {
    QString condition;        // empty: every manifest
    QList<Value> parameters;
};

// The search box's text split at every single blank; each word must be found in the manifest
// number or in one of the manifest's sticky notes (LIKE "%word%", so "%" and "_" stay
// wildcards), and all words must be found. An empty text gives no condition.
ManifestSearchFilter BuildSearchFilter(const QString& searchText);

// The manifest list's query for a search text: ManifestKey, ManifestNumber, ShippingDate, the
// shipping date as "YYYY/MM/DD" (DateSort) and ViewOnly, ordered by number.
struct ManifestListQuery {
    QString sql;
    QList<Value> parameters;
};
ManifestListQuery ManifestListQueryFor(const QString& searchText);
