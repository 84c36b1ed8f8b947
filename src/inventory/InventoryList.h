#pragma once

#include "platform/value/Value.h"

#include <QList>
#include <QString>

// The rows of the inventory window, read without a window: the group rows of a view, the
// container lines of one group and the search that narrows both. Only active containers
// (not decayed into a copy, not bulked, not view-only) are listed.

// The search's condition on tblWastePackages and the values bound to its placeholders, in
// order; empty when there is no search text.
struct InventorySearch
{
    QString sql;
    QList<Value> values;

    bool isEmpty() const { return sql.isEmpty(); }
};

// Each word of the text (split at every single space, so two spaces give an empty word)
// must occur in the container's number, its location or one of its notes. A word's own "%"
// and "_" keep their LIKE meaning; an empty word matches every non-Null value.
InventorySearch BuildInventorySearchFilter(const QString& searchText);

// A group row: its key (the row's tag; a Null key reads as empty text) and its caption.
struct InventoryGroup
{
    Value key;
    QString caption;
};

// The groups of a view in their order; the "CONTAINER" view has its one group "ALL".
QList<InventoryGroup> InventoryGroups(const QString& viewMode, const InventorySearch& search);

// A container row: its key and its line.
struct InventoryLine
{
    Value packageKey;
    QString text;
};

// The containers of one group of a view, in the order of their numbers.
QList<InventoryLine> InventoryGroupPackages(const QString& viewMode, const Value& groupKey, const InventorySearch& search);

// The fixed-width line of a container: two spaces, "*" for a decayed copy else a space, the
// number cut or padded to 26, the manifest number to 20, a space and the date of the last
// update (already "mm/dd/yyyy", or empty).
QString InventoryPackageLine(const Value& packageNumber, const Value& manifestNumber, const QString& lastUpdated,
                             bool decayedCopy);

// The keys of every active container, whatever the search and the grouping.
QList<Value> ActivePackageKeys();
