#include "schema/UpgradeDatabase.h"

#include "core/Database.h"
#include "core/Log.h"
#include "core/Version.h"
#include "platform/error/VsError.h"
#include "schema/ProperShippingNameRefresh.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

#include <QFileInfo>

using namespace SchemaSupport;

namespace {

QString normalizedType(const QString& declaredType)
{
    return declaredType.simplified().remove(QLatin1Char(' ')).toUpper();
}

bool sameType(const SchemaSession::Column& a, const SchemaSession::Column& b)
{
    return normalizedType(a.declaredType) == normalizedType(b.declaredType) && a.width == b.width;
}

enum class TargetKind { Text, Integer, Number, Date };

TargetKind kindOf(const QString& declaredType)
{
    const QString type = normalizedType(declaredType);
    if (IsTextType(type))
        return TargetKind::Text;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return TargetKind::Date;
    if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("BOOL")) || type == QLatin1String("BIT"))
        return TargetKind::Integer;
    if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("FLOA"))
        || type.contains(QLatin1String("NUM")) || type.contains(QLatin1String("DEC")))
        return TargetKind::Number;
    return TargetKind::Text;
}

std::optional<double> numberIn(const Value& value)
{
    if (value.isLong())
        return double(value.longValue());
    if (value.isDouble())
        return value.doubleValue();
    if (value.isBoolean())
        return value.boolValue() ? 1.0 : 0.0;
    if (value.isString()) {
        bool ok = false;
        const double number = value.stringValue().trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

QString textOf(const Value& value)
{
    switch (value.type()) {
    case Value::Type::String: return value.stringValue();
    case Value::Type::Long: return QString::number(value.longValue());
    case Value::Type::Double: return QString::number(value.doubleValue(), 'g', 17);
    case Value::Type::Boolean: return value.boolValue() ? QStringLiteral("1") : QStringLiteral("0");
    case Value::Type::Date: return value.dateValue().toString(Qt::ISODate);
    default: return QString();
    }
}

bool fits(const Value& value, const QString& declaredType)
{
    switch (kindOf(declaredType)) {
    case TargetKind::Text: {
        const int width = DeclaredWidth(declaredType);
        return width < 0 || textOf(value).size() <= width;
    }
    case TargetKind::Integer: {
        const std::optional<double> number = numberIn(value);
        return number && *number == double(qint64(*number));
    }
    case TargetKind::Number:
        return numberIn(value).has_value();
    case TargetKind::Date:
        return value.isDate()
            || (value.isString()
                && (QDateTime::fromString(value.stringValue(), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()
                    || QDate::fromString(value.stringValue(), QStringLiteral("yyyy-MM-dd")).isValid()));
    }
    return false;
}

// Stops the upgrade at the first stored value that the new type or width cannot hold, so
// no value is ever cut or lost by a conversion.
void requireValuesFit(const QSqlDatabase& db, const QString& table, const QString& column, const QString& declaredType)
{
    const RowArray rows = SelectRows(db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY rowid")
                                             .arg(QuoteIdentifier(column), QuoteIdentifier(table)));
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& value = rows.at(1, row);
        if (!fits(value, declaredType))
            Raise(VsErrorNumber::DatabaseError,
                  QStringLiteral("The database cannot be upgraded: the value \"%1\" in column %2 of table %3 (row %4) "
                                 "does not fit the new type %5. Correct or remove the value and open the database again.")
                      .arg(textOf(value), column, table)
                      .arg(rows.at(0, row).longValue())
                      .arg(declaredType));
    }
}

bool tableExists(const QSqlDatabase& db, const QString& table)
{
    return SelectRows(db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                      {table})
        .isDimensioned();
}

void SyncTableWithStructure(SchemaSession& session, const QSqlDatabase& db, const QString& table, const QString& structureName)
{
    if (!tableExists(db, table)) {
        session.CreateTableFromStructure(table, structureName);
        return;
    }
    const QList<SchemaSession::Column> present = session.Columns(table);
    for (const SchemaSession::Column& wanted : session.StructureColumns(structureName)) {
        const auto found = std::find_if(present.cbegin(), present.cend(), [&](const SchemaSession::Column& c) {
            return c.name.compare(wanted.name, Qt::CaseInsensitive) == 0;
        });
        if (found == present.cend()) {
            session.AddColumn(table, wanted.name, wanted.declaredType);
        } else if (!sameType(*found, wanted)) {
            requireValuesFit(db, table, found->name, wanted.declaredType);
            session.ChangeColumnType(table, found->name, wanted.declaredType);
        }
    }
}

void stampVersion(const QSqlDatabase& db)
{
    const ProgramVersion& version = CurrentProgramVersion();
    const QList<Value> numbers{version.major, version.minor, version.revision};
    const RowArray count = SelectRows(db, QStringLiteral("select count(*) as RecCnt from tblDbVersion"));
    if (count.at(0, 0).longValue() == 0)
        ExecuteOn(db, QStringLiteral("INSERT INTO tblDbVersion (Major, Minor, Revision) VALUES (?, ?, ?)"), numbers);
    else
        ExecuteOn(db, QStringLiteral("UPDATE tblDbVersion SET Major = ?, Minor = ?, Revision = ?"), numbers);
}

} // namespace

void UpgradeDatabase(const QString& dataPath, const QString& structurePath)
{
    WriteLog(QStringLiteral("Getting workspace"));
    WriteLog(QStringLiteral("Opening structure db"));
    if (!QFileInfo(structurePath).isFile())
        RaiseFileNotFound(structurePath);
    WriteLog(QStringLiteral("Opening data db"));
    if (!QFileInfo(dataPath).isFile())
        RaiseFileNotFound(dataPath);
    const SchemaConnection data(dataPath, SchemaConnection::Access::ReadWrite);
    const QSqlDatabase db = data.database();
    SchemaSession session(db, structurePath);

    data.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        WriteLog(QStringLiteral("Opening recordset"));
        const RowArray tables = session.StructureRows(QStringLiteral("tblDataTables"), {"tablename", "structurename", "BuildIndex"});
        for (int row = 0; row < tables.rowCount(); ++row) {
            const QString table = TextOf(tables.at(0, row));
            const QString structureName = TextOf(tables.at(1, row));
            // The import's work tables live only while an old installation is converted.
            if (SchemaSession::BulkingWorkTables().contains(table, Qt::CaseInsensitive))
                continue;
            WriteLog(QStringLiteral("Reading in ") + structureName);
            SyncTableWithStructure(session, db, table, structureName);
            if (IsYes(tables.at(2, row)))
                session.CopyTableIndexes(table, structureName);
        }
        WriteLog(QStringLiteral("Closing all tables and recordsets"));
        session.CreateRelationsFromStructure();
        ProperShippingNameRefresh::Run(db);
        stampVersion(db);
        data.execute(QStringLiteral("COMMIT"));
    } catch (const VsError&) {
        data.execute(QStringLiteral("ROLLBACK"));
        throw;
    }
}
