#include "core/RecordKeyRange.h"

#include "core/Database.h"
#include "core/RecordKeys.h"
#include "core/SqlNames.h"
#include "core/SqliteStatement.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <sqlite3.h>

#include <utility>

namespace {

// The columns of the program's tables that hold keys, each table's own autonumber key first
// where it has one; every other whole-number column counts or orders.
struct KeyColumns {
    const char* table;
    bool autonumber;   // the first column is the table's autonumber key
    std::initializer_list<const char*> columns;
};

const KeyColumns kKeyColumns[] = {
    {"tblGenerators", true, {"GenKey"}},
    {"tblCodes", true, {"CodeKey"}},
    {"tblCarriers", true, {"CarrierKey"}},
    {"tblWastePackages", true, {"PackageKey", "BulkedIntoPackageKey", "GenKey", "ManifestKey", "DOTKey", "PackageTypeCode",
                                "OriginalPackage", "DecayedPackage", "Barnwell1ACode", "EnvirocareCode", "GTS1ACode", "GTS2ACode",
                                "ATG1ACode", "ATG2ACode", "RACE1ACode", "RACE2ACode"}},
    {"tblPackageWasteDescriptions", true, {"WasteDescKey", "PackageKey", "GenKey", "WasteDesc1Code", "WasteDesc2Code",
                                           "WasteDesc3Code", "SorptionCode", "SolidificationCode"}},
    {"tblPackageNuclides", true, {"PackageNuclideKey", "PackageKey"}},
    {"tblWasteDescriptionNuclides", true, {"WasteDescNuclideKey", "WasteDescKey"}},
    {"tblPackageNotes", true, {"PackageNoteKey", "PackageKey"}},
    {"tblManifests", true, {"ManifestKey"}},
    {"tblDOTDescriptions", true, {"DOTKey", "ManifestKey"}},
    {"tbl542Generators", true, {"F542GenKey", "ManifestKey", "GenKey"}},
    {"tbl542Manifests", true, {"F542ManKey", "F542GenKey"}},
    {"tblManifestNotes", true, {"ManifestNoteKey", "ManifestKey"}},
    {"tblManifestTemplates", true, {"TemplateKey"}},
    {"tblAuthSign", true, {"AuthSignID"}},
    {"tblLocks", false, {"TableKey"}},
    {"tblUntreatedWaste", true, {"UntreatedKey", "GenKey", "WasteTypeCode"}},
    {"tblUntreatedNuclides", false, {"UntreatedKey"}},
    {"tblConnecticutSurvey", true, {"CtKey"}},
    {"tblCTSurveyWasteStreams", true, {"CtWsKey", "CtKey"}},
    {"tblCTMixedWaste", false, {"CtKey"}},
    {"tblCTRadionuclides", false, {"CtWsKey"}},
    {"tblCTWasteStreamPackages", false, {"CtWsKey", "WasteDscKey", "PackageKey"}},
};

const KeyColumns* keyColumnsOf(const QString& table)
{
    for (const KeyColumns& entry : kKeyColumns)
        if (table.compare(QLatin1String(entry.table), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

// The listed columns that the file's table has, as SQLite reports its columns.
QStringList presentColumns(const QSqlDatabase& db, const KeyColumns& entry)
{
    const RowArray info = SelectRows(db, QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {QString::fromLatin1(entry.table)});
    QStringList present;
    for (const char* column : entry.columns)
        for (int row = 0; info.isDimensioned() && row < info.rowCount(); ++row)
            if (CStr(info.at(0, row)).compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                present << QString::fromLatin1(column);
    return present;
}

// A number that is no key: a real (a whole one in an INTEGER column is stored as an integer) or an
// integer beyond the range. A text is left to the readers, which refuse what is no number.
QString noKeyCondition(const QString& column)
{
    return QStringLiteral("(typeof(%1) = 'real' OR (typeof(%1) = 'integer' AND %1 NOT BETWEEN %2 AND %3))")
        .arg(QuoteIdentifier(column))
        .arg(kLeastRecordKey)
        .arg(kGreatestRecordKey);
}

[[noreturn]] void raiseNoNewRecord(const QString& table)
{
    throw VsError(VsErrorNumber::Overflow,
                  QStringLiteral("No new record can be added to %1: its next key would lie beyond %2, the largest key Vessimar holds.")
                      .arg(table)
                      .arg(kGreatestRecordKey));
}

// The table of the first row the connection gave a key beyond the range since it was last told;
// empty for none.
QString& tableGivenKeyBeyondRange()
{
    static QString table;
    return table;
}

void noteWrittenRow(void*, int operation, const char* database, const char* table, sqlite3_int64 rowid)
{
    if (operation == SQLITE_DELETE || (rowid >= kLeastRecordKey && rowid <= kGreatestRecordKey) || qstrcmp(database, "main") != 0
        || !tableGivenKeyBeyondRange().isEmpty())
        return;
    const KeyColumns* entry = keyColumnsOf(QString::fromUtf8(table));
    if (entry && entry->autonumber)
        tableGivenKeyBeyondRange() = QString::fromLatin1(entry->table);
}

// A non-zero answer turns the commit into a rollback.
int refuseCommitOfKeyBeyondRange(void*)
{
    return tableGivenKeyBeyondRange().isEmpty() ? 0 : 1;
}

} // namespace

void RequireKeysInRange(const QSqlDatabase& db)
{
    for (const KeyColumns& entry : kKeyColumns) {
        const QStringList columns = presentColumns(db, entry);
        if (columns.isEmpty())
            continue;
        QStringList conditions;
        for (const QString& column : columns)
            conditions << noKeyCondition(column);
        // One pass over the table, whatever index or statistic the file holds.
        const RowArray found = SelectRows(db, QStringLiteral("SELECT %1 FROM main.%2 NOT INDEXED WHERE %3 LIMIT 1")
                                                  .arg(QuoteIdentifiers(columns), QuoteIdentifier(QString::fromLatin1(entry.table)),
                                                       conditions.join(QStringLiteral(" OR "))));
        if (!found.isDimensioned())
            continue;
        for (int at = 0; at < columns.size(); ++at) {
            const Value& value = found.at(at, 0);
            if (value.isNumber() && !IsRecordKey(value))
                throw VsError(VsErrorNumber::Overflow, QStringLiteral("The database holds %1 in %2.%3, and %4.")
                                                           .arg(CStr(value), QString::fromLatin1(entry.table), columns.at(at),
                                                                NoRecordKeyText(CStr(value))));
        }
    }
}

void WatchNewKeys(const QSqlDatabase& db)
{
    sqlite3* handle = SqliteHandle(db);
    tableGivenKeyBeyondRange().clear();
    sqlite3_update_hook(handle, noteWrittenRow, nullptr);
    sqlite3_commit_hook(handle, refuseCommitOfKeyBeyondRange, nullptr);
}

void RaiseIfNewKeyBeyondRange()
{
    if (tableGivenKeyBeyondRange().isEmpty())
        return;
    const QString table = std::exchange(tableGivenKeyBeyondRange(), QString());
    raiseNoNewRecord(table);
}

void RaiseIfKeysUsedUp(const QSqlDatabase& db, const QString& table)
{
    const KeyColumns* entry = keyColumnsOf(table);
    if (!entry || !entry->autonumber)
        return;
    const QString name = QString::fromLatin1(entry->table);
    RowArray last;
    try {
        last = SelectRows(db, QStringLiteral("SELECT max(coalesce((SELECT max(seq) FROM main.sqlite_sequence WHERE name = ? COLLATE NOCASE), 0), "
                                                        "coalesce((SELECT max(rowid) FROM main.%1), 0))")
                                             .arg(QuoteIdentifier(name)),
                                         {name});
    } catch (const VsError&) {
        return;   // the statement's own error stands
    }
    if (last.isDimensioned() && last.at(0, 0).isLong() && last.at(0, 0).longValue() >= kGreatestRecordKey)
        raiseNoNewRecord(name);
}
