#pragma once

#include "core/Database.h"
#include "platform/value/ValueConvert.h"

#include <QStringList>

// The first column of every row the query returns, as text, in its order: what a window
// left in the database, read apart from the window.
inline QStringList StoredTexts(const QString& sql)
{
    const RowArray rows = QueryRows(sql);
    QStringList texts;
    for (int r = 0; r < rows.rowCount(); ++r)
        texts << CStr(rows.at(0, r));
    return texts;
}
