/*
 * Reads database files through short-lived read-only connections and decides whether a file picked
 * by the user may be written over. SelectFromFileReadOnly carries the readings: the record counts,
 * the name lists and the structure check hand it a query and take an empty result as "not such a
 * database". ChooseFileToWrite shows the dialog and then asks MayWriteChosenFile, which tells the
 * user about a refusal itself.
 */
#include "core/ProgramDatabases.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/FileHelpers.h"
#include "core/cOptions.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>

std::optional<RowArray> SelectFromFileReadOnly(const QString& path, const QString& sql)
{
    return SelectFromFileReadOnly(path, [&sql](const QSqlDatabase& db) { return SelectRows(db, sql); });
}

std::optional<RowArray> SelectFromFileReadOnly(const QString& path, const std::function<RowArray(const QSqlDatabase&)>& read)
{
    // Turns away a missing path or a folder before a connection is made for it.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    // Qt replaces a connection when another is added under its name, so each call draws a new
    // number; the atomic counter keeps calls from different threads apart.
    static QAtomicInt counter;
    const QString name = QStringLiteral("read-only-%1").arg(counter.fetchAndAddRelaxed(1));
    std::optional<RowArray> rows;
    {
        // The connection object lives in this inner block because removeDatabase expects no
        // QSqlDatabase of that name to be left. The rows are declared outside it so that they
        // survive.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(SqliteConnectOptions() + QStringLiteral(";QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            try {
                ApplyReadingSettings(db);
                rows = read(db);
            } catch (const VsError&) {
                // Not a database, or not one with these tables: the caller's answer is "no".
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

namespace {

QString refusal(const QString& path, const QString& what)
{
    return QStringLiteral("%1 is %2, so nothing may be written over it.  Choose another file.")
        .arg(QDir::toNativeSeparators(path), what);
}

} // namespace

bool MayWriteChosenFile(const QString& path, DatabaseInUse databaseInUse)
{
    QString message;
    // The structure database is tested whatever databaseInUse says; MayBeReplaced lifts the second
    // test alone. objOptions can be unset, in which case there is no database in use to compare
    // with.
    if (IsSameFile(path, AppPaths::structureDbPath()))
        message = refusal(path, QStringLiteral("the structure database that every new database is built from"));
    else if (databaseInUse == DatabaseInUse::Kept && objOptions && IsSameFile(path, objOptions->VsMDB()))
        message = refusal(path, QStringLiteral("the database in use"));
    if (message.isEmpty())
        return true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation);
    return false;
}

std::optional<QString> ChooseFileToWrite(const FileDialogRequest& request, DatabaseInUse databaseInUse)
{
    std::optional<QString> chosen = ui().saveFileName(request);
    // A cancelled dialog and an empty name end the same way, and neither reaches the check, so no
    // message appears for them.
    if (!chosen || chosen->isEmpty() || !MayWriteChosenFile(*chosen, databaseInUse))
        return std::nullopt;
    return chosen;
}

std::optional<QString> DataDatabaseRecords(const QString& path)
{
    // Counted only where both are tables that store their rows: a view or virtual table of the
    // same name (in a file made elsewhere) could compute without end. The structure database
    // holds both tables too, as templates, and IMPSTRU besides.
    const std::optional<RowArray> counts = SelectFromFileReadOnly(path, [](const QSqlDatabase& db) {
        const RowArray tables = SelectRows(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                              "AND name COLLATE NOCASE IN ('tblWastePackages', 'tblManifests')"));
        // Cells are addressed by column, then row, so (0, 0) and (0, 1) are the two table names as
        // the file spells them. The empty array returned here is not dimensioned, which the caller
        // below reads as "no".
        if (!tables.isDimensioned() || tables.rowCount() != 2 || !StoresItsRows(db, CStr(tables.at(0, 0)))
            || !StoresItsRows(db, CStr(tables.at(0, 1))))
            return RowArray();
        return SelectRows(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM tblWastePackages), (SELECT COUNT(*) FROM tblManifests), "
                                             "(SELECT COUNT(*) FROM sqlite_master WHERE name = 'IMPSTRU' COLLATE NOCASE)"));
    });
    // Column 2 is the count of IMPSTRU; anything but 0 marks a structure database, whose template
    // tables are no records.
    if (!counts || !counts->isDimensioned() || CDbl(counts->at(2, 0)) != 0)
        return std::nullopt;
    return QStringLiteral("Containers: %1\nManifests: %2").arg(CStr(counts->at(0, 0)), CStr(counts->at(1, 0)));
}

namespace {

// The texts of the first column of a query on the structure database; none when it cannot be read.
QStringList structureNames(const QString& path, const QString& sql)
{
    const std::optional<RowArray> rows = SelectFromFileReadOnly(path, sql);
    QStringList names;
    // The optional is tested first in the condition, so an unreadable file ends the loop before it
    // starts.
    for (int row = 0; rows && row < rows->rowCount(); ++row)
        names << CStr(rows->at(0, row));
    return names;
}

} // namespace

QStringList StructureTableList(const QString& path)
{
    return structureNames(path, QStringLiteral("SELECT tablename FROM tblDataTables"));
}

QStringList StructureStoredQueryNames(const QString& path)
{
    return structureNames(path, QStringLiteral("SELECT queryname FROM tblStoredQueries"));
}

bool IsStructureDatabase(const QString& path)
{
    // Naming each column that a build or an upgrade reads makes a table that lacks one fail
    // the statement, as a missing table does.
    const std::optional<RowArray> counts = SelectFromFileReadOnly(
        path,
        QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM (SELECT tablename, structurename, DefaultDataLoad, BuildIndex, foxprotable, "
            "FoxproStructureNumber FROM tblDataTables)), "
            "(SELECT COUNT(*) FROM tblDataTables WHERE structurename COLLATE NOCASE NOT IN "
            "(SELECT name FROM sqlite_master WHERE type = 'table')), "
            "(SELECT COUNT(*) FROM (SELECT RelationName, TblName, ForeignTblName, CascadeDelete, tblField1, ForeignField1, "
            "tblField2, ForeignField2, tblField3, ForeignField3 FROM tblRelations)), "
            "(SELECT COUNT(*) FROM (SELECT queryname, querytext FROM tblStoredQueries))"));
    // Column 0 is the number of tables listed and column 1 the number whose template is absent: 40
    // and 0 pass, 40 and 1 do not. The counts of relations and stored queries are not looked at,
    // since their part is to make the statement fail when a table or column is lacking.
    return counts && counts->isDimensioned() && CDbl(counts->at(0, 0)) > 0 && CDbl(counts->at(1, 0)) == 0;
}
