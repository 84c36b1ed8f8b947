/*
 * Gives a CREATE INDEX statement a new head and keeps the text after the opening bracket, so its
 * columns, collations and a WHERE clause carry over.
 */
#include "schema/SchemaText.h"

#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSupport.h"

#include <QRegularExpression>

namespace {

// One SQL name as a CREATE statement may write it: quoted, bracketed or bare.
const QString kIdentifierPattern = QStringLiteral(R"((?:"(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[^\s(]+))");

} // namespace

namespace SchemaText {

QString WithIndexTarget(const QString& indexSql, const QString& indexName, const QString& tableName)
{
    // The match ends at the opening bracket, so its length is the part to replace; UNIQUE is the
    // one captured group.
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?)") + kIdentifierPattern
            + QStringLiteral(R"(\s+ON\s+)") + kIdentifierPattern + QStringLiteral(R"(\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql = indexSql;
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch())
        SchemaSupport::Raise(VsErrorNumber::DatabaseError, QStringLiteral("Not an index definition: ") + indexSql);
    // The schema stands before the index name because SQLite allows none after ON; the table is
    // sought in the index's own database.
    return sql.replace(0, match.capturedLength(),
                       QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (")
                           .arg(match.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "),
                                QStringLiteral("main.") + QuoteIdentifier(indexName), QuoteIdentifier(tableName)));
}

} // namespace SchemaText
