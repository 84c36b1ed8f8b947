/*
 * Reads declared column types as widths, comparison keys and SQL tests, reads cells, and raises
 * the schema's errors. MisfitCondition ties the type readers together: it normalizes the
 * declaration, asks IsTextType and DeclaredWidth, and returns a condition that the upgrade puts
 * into a WHERE clause to find a value that does not fit.
 */
#include "schema/SchemaSupport.h"

#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"

#include <QRegularExpression>

#include <limits>

namespace SchemaSupport {

void Raise(long number, const QString& description)
{
    throw VsError(number, description, QStringLiteral("Vessimar schema"));
}

void RaiseTableNotFound(const QString& table)
{
    Raise(3078, QStringLiteral("The database engine cannot find the input table or query '%1'.").arg(table));
}

void RaiseItemNotFound(const QString& table, const QString& column)
{
    Raise(3265, QStringLiteral("Item not found in this collection: %1.%2").arg(table, column));
}

bool IsYes(const Value& cell)
{
    if (cell.isBoolean())
        return cell.boolValue();
    return cell.isNumber() && cell.toDouble() != 0.0;
}

QString TextOf(const Value& cell)
{
    return cell.isString() ? cell.stringValue() : QString();
}

int DeclaredWidth(const QString& declaredType)
{
    // Anchored at the start alone: varchar(50) gives 50, while NVARCHAR(50) and TEXT give -1.
    static const QRegularExpression width(QStringLiteral(R"(^\s*(?:VAR)?CHAR\s*\(\s*(\d+)\s*\))"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = width.match(declaredType);
    if (!match.hasMatch())
        return -1;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok);
    // Digits that overflow an int read as the largest int, since -1 would mean no width at all.
    return ok ? value : std::numeric_limits<int>::max();
}

bool IsTextType(const QString& declaredType)
{
    const QString type = declaredType.toUpper();
    return type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CLOB"));
}

QString NormalizedType(const QString& declaredType)
{
    return declaredType.simplified().remove(QLatin1Char(' ')).toUpper();
}

QString MisfitCondition(const QString& column, const QString& declaredType)
{
    const QString type = NormalizedType(declaredType);
    const QString quoted = QuoteIdentifier(column);
    if (IsTextType(type)) {
        const int width = DeclaredWidth(type);
        return width < 0 ? QString() : QStringLiteral("length(%1) > %2").arg(quoted).arg(width);
    }
    // The test is of shape: 2024-01-31 and 2024-01-31 08:30:00 pass, 2024-1-31 does not.
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return QStringLiteral("NOT (typeof(%1) = 'text' AND (%1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' "
                              "OR %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'))")
            .arg(quoted);
    // A Null is no integer to typeof and so counts as a misfit, here as in the date and number
    // tests; the caller has to exclude it with IS NOT NULL.
    if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("BOOL")) || type == QLatin1String("BIT"))
        return QStringLiteral("typeof(%1) <> 'integer'").arg(quoted);
    return QStringLiteral("typeof(%1) NOT IN ('integer', 'real')").arg(quoted);
}

} // namespace SchemaSupport
