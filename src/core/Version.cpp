/*
 * Holds the program's version in one shared object and compares it with the version row in
 * tblDbVersion. CompareVersionStamp folds the three cells into one number and turns a read error
 * into Older; CheckDatabaseVersion logs that outcome and gives it as a word. The label reads the
 * same object, so a version set through SetProgramVersion shows in later comparisons and labels.
 */
#include "core/Version.h"

#include "core/Database.h"
#include "core/Log.h"
#include "platform/error/VsError.h"

namespace {

ProgramVersion& version()
{
    // The single copy, built on first use; the setter overwrites it in place, so references handed
    // out earlier see the new version too.
    static ProgramVersion current{VESSIMAR_VERSION_MAJOR, VESSIMAR_VERSION_MINOR, VESSIMAR_VERSION_PATCH,
                                  QStringLiteral(VESSIMAR_VERSION_COMMENTS)};
    return current;
}

// A stamp cell as a number; anything unreadable counts as 0.
qint64 stampPart(const Value& cell)
{
    if (cell.isLong())
        return cell.longValue();
    if (cell.isDouble())
        return qint64(cell.doubleValue());
    if (cell.isString()) {
        bool ok = false;
        const qint64 n = cell.stringValue().trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

} // namespace

const ProgramVersion& CurrentProgramVersion()
{
    return version();
}

void SetProgramVersion(const ProgramVersion& v)
{
    version() = v;
}

StampComparison CompareVersionStamp(const QSqlDatabase& db)
{
    try {
        const RowArray rows = SelectRows(db, QStringLiteral("select Major, Minor, Revision from tblDbVersion"));
        if (!rows.isDimensioned())
            return StampComparison::Older;
        // The first index is the column, the second the row: 5, 2, 13 gives 5002013, the scale of
        // ProgramVersion::number(). In 64 bits, 3000, 0, 0 stays 3000000000, which the range test
        // below turns into 0.
        const qint64 stamp = stampPart(rows(0, 0)) * 1000000 + stampPart(rows(1, 0)) * 1000 + stampPart(rows(2, 0));
        const qint64 program = CurrentProgramVersion().number();
        // A stamp outside the 32-bit range cannot be a real version; it counts as 0.
        const qint64 database = stamp >= INT32_MIN && stamp <= INT32_MAX ? stamp : 0;
        if (database == program)
            return StampComparison::Current;
        return database > program ? StampComparison::Newer : StampComparison::Older;
    } catch (const VsError&) {
        return StampComparison::Older;
    }
}

QString CheckDatabaseVersion()
{
    WriteLog(QStringLiteral("Getting version info"));
    QString result = QStringLiteral("Database");
    const DatabaseConnection* connection = objConnection();
    // No open connection counts as Older, without a query.
    switch (connection && connection->isOpen() ? CompareVersionStamp(connection->database()) : StampComparison::Older) {
    case StampComparison::Current:
        WriteLog(QStringLiteral("Database and software are current"));
        result = QStringLiteral("Current");
        break;
    case StampComparison::Newer:
        WriteLog(QStringLiteral("Software is out of date"));
        result = QStringLiteral("Software");
        break;
    case StampComparison::Older:
        WriteLog(QStringLiteral("Database is out of date"));
        break;
    }
    WriteLog(QStringLiteral("Closing recordset"));
    WriteLog(QStringLiteral("Done checking version"));
    return result;
}

QString VersionLabelText(const QString& dataDatabasePath)
{
    const ProgramVersion& v = CurrentProgramVersion();
    // The last two texts go in by one arg call, so a %5 within the comments is not replaced by the
    // path.
    return QStringLiteral("Version: %1.%2.%3\r\n%4\r\nDatabase: %5")
        .arg(v.major).arg(v.minor).arg(v.revision).arg(v.comments, dataDatabasePath);
}
