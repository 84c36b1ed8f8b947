#include "schema/SchemaText.h"

#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSupport.h"

#include <QList>
#include <QRegularExpression>

namespace {

// One SQL name as a CREATE statement may write it: quoted, bracketed or bare.
const QString kIdentifierPattern = QStringLiteral(R"((?:"(?:[^"]|"")+"|\[[^\]]+\]|`[^`]+`|[^\s(]+))");

// Skips a quoted name or literal, a comment or one plain character starting at i; returns
// the position after it.
qsizetype skipToken(const QString& sql, qsizetype i)
{
    const QChar c = sql.at(i);
    const auto closeAt = [&](QChar close) {
        const qsizetype end = sql.indexOf(close, i + 1);
        return end < 0 ? sql.size() : end + 1;
    };
    if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`'))
        return closeAt(c);   // a doubled quote inside reads as two tokens, which is the same
    if (c == QLatin1Char('['))
        return closeAt(QLatin1Char(']'));
    if (sql.mid(i, 2) == QLatin1String("--")) {
        const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (sql.mid(i, 2) == QLatin1String("/*")) {
        const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i + 1;
}

struct Span {
    qsizetype start;
    qsizetype end;
};

// The column and constraint definitions between the outer parentheses, as spans of the text.
QList<Span> definitions(const QString& sql)
{
    QList<Span> spans;
    int depth = 0;
    qsizetype start = -1;
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('(') && ++depth == 1) {
            start = i + 1;
        } else if (c == QLatin1Char(')') && --depth == 0) {
            spans.append({start, i});
            return spans;
        } else if (c == QLatin1Char(',') && depth == 1) {
            spans.append({start, i});
            start = i + 1;
        }
        i = skipToken(sql, i);
    }
    SchemaSupport::Raise(VsErrorNumber::DatabaseError, QStringLiteral("Not a table definition: ") + sql);
}

// Past blanks and comments.
qsizetype skipSpace(const QString& sql, qsizetype i, qsizetype end)
{
    while (i < end) {
        if (sql.at(i).isSpace())
            ++i;
        else if (sql.mid(i, 2) == QLatin1String("--") || sql.mid(i, 2) == QLatin1String("/*"))
            i = skipToken(sql, i);
        else
            break;
    }
    return i;
}

QString unquoted(const QString& name)
{
    if (name.size() >= 2 && QStringLiteral("\"[`").contains(name.front()))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return name;
}

// Where the definition of a column stands: its place among the definitions, its span with
// the blanks and comments before it, where its name starts and how long the name is.
struct ColumnDefinition {
    qsizetype index;
    Span span;
    qsizetype start;
    qsizetype nameLength;
};

ColumnDefinition columnDefinition(const QString& createSql, const QString& column)
{
    static const QRegularExpression name(QStringLiteral("^") + kIdentifierPattern);
    const QList<Span> spans = definitions(createSql);
    for (qsizetype k = 0; k < spans.size(); ++k) {
        const Span& span = spans.at(k);
        const qsizetype start = skipSpace(createSql, span.start, span.end);
        const QRegularExpressionMatch match = name.match(createSql.mid(start, span.end - start));
        if (match.hasMatch() && unquoted(match.captured()).compare(column, Qt::CaseInsensitive) == 0)
            return {k, span, start, match.capturedEnd()};
    }
    SchemaSupport::Raise(3265, QStringLiteral("Item not found in this collection: ") + column);
}

} // namespace

namespace SchemaText {

QString WithTableName(const QString& createSql, const QString& tableName)
{
    static const QRegularExpression head(QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?)") + kIdentifierPattern,
                                         QRegularExpression::CaseInsensitiveOption);
    QString sql = createSql;
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch())
        SchemaSupport::Raise(VsErrorNumber::DatabaseError, QStringLiteral("Not a table definition: ") + createSql);
    return sql.replace(0, match.capturedLength(), QStringLiteral("CREATE TABLE main.") + QuoteIdentifier(tableName));
}

QString WithDefinition(const QString& createSql, const QString& definition)
{
    QString sql = createSql;
    return sql.insert(definitions(sql).last().end, QStringLiteral(",\n  ") + definition + QLatin1Char('\n'));
}

QString WithColumnType(const QString& createSql, const QString& column, const QString& declaredType)
{
    // The declared type runs up to the first constraint word, or to the end of the definition.
    static const QRegularExpression constraint(
        QStringLiteral(R"(\s(CONSTRAINT|PRIMARY|NOT|NULL|UNIQUE|CHECK|DEFAULT|COLLATE|REFERENCES|GENERATED|AS)\b|\s*(--|/\*)|\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const ColumnDefinition found = columnDefinition(createSql, column);
    const QString text = createSql.mid(found.start, found.span.end - found.start);
    const qsizetype typeEnd = constraint.match(text, found.nameLength).capturedStart();
    QString sql = createSql;
    return sql.replace(found.start + found.nameLength, typeEnd - found.nameLength, QLatin1Char(' ') + declaredType);
}

QString WithoutColumn(const QString& createSql, const QString& column)
{
    const ColumnDefinition found = columnDefinition(createSql, column);
    const QList<Span> spans = definitions(createSql);
    if (spans.size() < 2)
        SchemaSupport::Raise(VsErrorNumber::DatabaseError, QStringLiteral("A table keeps one column at least: ") + column);
    QString sql = createSql;
    if (found.index == 0)
        return sql.remove(found.start, spans.at(1).start - found.start);
    // The comma before the definition goes with it; comments between the two describe the
    // column before and stay.
    const qsizetype comma = found.span.start - 1;
    const QString between = createSql.mid(found.span.start, found.start - found.span.start);
    return sql.replace(comma, found.span.end - comma, between.trimmed().isEmpty() ? QString() : between);
}

QString WithIndexTarget(const QString& indexSql, const QString& indexName, const QString& tableName)
{
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+(UNIQUE\s+)?INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?)") + kIdentifierPattern
            + QStringLiteral(R"(\s+ON\s+)") + kIdentifierPattern + QStringLiteral(R"(\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    QString sql = indexSql;
    const QRegularExpressionMatch match = head.match(sql);
    if (!match.hasMatch())
        SchemaSupport::Raise(VsErrorNumber::DatabaseError, QStringLiteral("Not an index definition: ") + indexSql);
    return sql.replace(0, match.capturedLength(),
                       QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (")
                           .arg(match.captured(1).isEmpty() ? QString() : QStringLiteral("UNIQUE "),
                                QStringLiteral("main.") + QuoteIdentifier(indexName), QuoteIdentifier(tableName)));
}

} // namespace SchemaText
