#pragma once

#include <QString>
#include <QStringList>

// "table.column, table.column, ..." for a SELECT over joined tables; both names are the
// program's own constants.
inline QString QualifiedColumns(const QString& table, const QStringList& columns)
{
    QStringList qualified;
    qualified.reserve(columns.size());
    for (const QString& column : columns)
        qualified << table + QLatin1Char('.') + column;
    return qualified.join(QStringLiteral(", "));
}
