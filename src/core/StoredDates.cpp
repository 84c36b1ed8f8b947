#include "core/StoredDates.h"

#include "core/Database.h"
#include "core/ValueText.h"
#include "platform/error/VsError.h"

QString StoredDateSql(const QString& column)
{
    // The whole days count from the day zero and the fraction is the time forward, before it
    // too; the bounds are those of the dates a day number stands for (years 100 to 9999).
    return QStringLiteral("(CASE WHEN typeof(%1) IN ('integer', 'real') AND %1 > -657435 AND %1 < 2958466"
                          " THEN datetime(2415018.5 + CAST(%1 AS INTEGER) + abs(%1 - CAST(%1 AS INTEGER))) ELSE %1 END)")
        .arg(column);
}

void RequireStoredDates(const QString& from, const QList<Value>& params, const QString& recordNumber, const QString& dateColumn,
                        const QString& record)
{
    // A date as ISO text or a day number reads as a date: only the rows that do not are named.
    const RowArray rows = QueryRows(QStringLiteral("SELECT %1, %2 %3 AND %2 IS NOT NULL ORDER BY %1").arg(recordNumber, dateColumn, from),
                                    params);
    for (int row = 0; rows.isDimensioned() && row < rows.rowCount(); ++row) {
        const Value& date = rows.at(1, row);
        if (date.isDate())
            continue;
        const QString field = dateColumn.mid(dateColumn.lastIndexOf(QLatin1Char('.')) + 1);
        throw VsError(VsErrorNumber::TypeMismatch, QStringLiteral("Type mismatch: the %1 of %2 %3 holds '%4', which is no date.")
                                                       .arg(field, record, CellText(rows.at(0, row)), CellText(date)));
    }
}
