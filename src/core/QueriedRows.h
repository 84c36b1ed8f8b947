#pragma once

#include "platform/value/RowArray.h"

#include <QList>
#include <QString>

#include <functional>

// A SELECT read row by row on the shared connection, as QueryRows reads it: each row in turn
// is given to `each` as a one-row array that is then reused, so a read of many rows holds one at
// a time. Another program's lock stops the read before its first row, so a read tried again
// gives no row twice; `each` runs no statement of its own.
void ForEachQueriedRow(const QString& sql, const QList<Value>& params, const std::function<void(const RowArray&)>& each);
