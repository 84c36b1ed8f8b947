#include "schema/DatabaseBuild.h"

#include "core/Progress.h"
#include "core/SqliteStatement.h"
#include "platform/error/VsError.h"
#include "platform/file/OwnFiles.h"
#include "platform/file/SafeSaveFile.h"
#include "schema/SchemaConnection.h"
#include "schema/SchemaSession.h"
#include "schema/SchemaSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SchemaSupport;

namespace {

constexpr double kTablePassShare = 75.0;
constexpr double kPhaseStep = 4.1666;

QList<DataTable> readTableList(const SchemaSession& session)
{
    const RowArray rows = session.StructureRows(
        QStringLiteral("tblDataTables"),
        {"tablename", "structurename", "DefaultDataLoad", "BuildIndex", "foxprotable", "FoxproStructureNumber"});
    QList<DataTable> tables;
    for (int row = 0; row < rows.rowCount(); ++row) {
        const Value& mapNumber = rows.at(5, row);
        tables.append({TextOf(rows.at(0, row)), TextOf(rows.at(1, row)), IsYes(rows.at(2, row)), IsYes(rows.at(3, row)),
                       TextOf(rows.at(4, row)), mapNumber.isLong() ? mapNumber.longValue() : 0});
    }
    if (tables.isEmpty())
        Raise(VsErrorNumber::DatabaseError, QStringLiteral("The structure database lists no data tables."));
    return tables;
}

// SQLite's lock bytes, which it locks in every file it has a transaction open on.
constexpr off_t kEngineLockStart = 0x40000000;
constexpr off_t kEngineLockBytes = 512;

// Whether the database engine has its transaction open on the very work file made for it, and
// not on one put under the file's name between its making and the engine's opening (a link to
// elsewhere, moved away again since). A lock of one's own open file (OFD) meets the engine's
// record locks on the same file even within one process. Where the file system cannot tell,
// the file's name still holding it is the sign.
bool engineHolds(const CheckedWorkFile& file)
{
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kEngineLockStart;
    probe.l_len = kEngineLockBytes;
    if (::fcntl(file.handle(), F_OFD_GETLK, &probe) != 0)
        return file.holdsFileMade();
    return probe.l_type != F_UNLCK;
}

[[noreturn]] void raiseCannotWrite(const QString& path, const QString& cause)
{
    Raise(75, QStringLiteral("Path/File access error: '%1' cannot be written (%2).").arg(path, cause));
}

// The largest page the engine writes at once.
constexpr off_t kLargestEnginePage = 65536;

// The system's error number for one more byte at the end of an open file (EFBIG past the
// file-size limit, ENOSPC on a full disk), or 0 when it takes one, which is then taken back. A
// file within a page of the file-size limit has met it, whichever page the engine wrote last.
int growthFailure(int handle)
{
    struct stat file {};
    if (handle < 0 || ::fstat(handle, &file) != 0)
        return 0;
    if (::pwrite(handle, "", 1, file.st_size) != 1)
        return errno;
    ::ftruncate(handle, file.st_size);
    rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && file.st_size + kLargestEnginePage > off_t(limit.rlim_cur))
        return EFBIG;
    return 0;
}

// Why the engine's last write failed, as the system said it: the engine itself tells only
// "disk I/O error" or "database or disk is full", whatever the cause. 0 when that is not known.
int engineWriteFailure(const SchemaConnection& data, const CheckedWorkFile& file)
{
    // The engine keeps the system's error number of its last failed call, in any file it wrote
    // (its temporary files included); its own files are asked where it has none to tell.
    if (sqlite3* handle = SqliteHandle(data.database()))
        if (const int cause = sqlite3_system_errno(handle); cause == EFBIG || cause == ENOSPC || cause == EDQUOT)
            return cause;
    if (const int cause = growthFailure(file.handle()))
        return cause;
    // A write cut short leaves no error number; but a database built anew never reaches the
    // engine's largest size, so the engine found its disk full.
    sqlite3* handle = SqliteHandle(data.database());
    return handle && (sqlite3_errcode(handle) & 0xff) == SQLITE_FULL ? ENOSPC : 0;
}

// Builds the whole database in one transaction on the work file made for it, which the engine
// opens by name and is then checked to hold.
void buildInto(const CheckedWorkFile& file, const QString& targetPath, const QString& structurePath, ProgressSink& progress,
               const std::function<void(SchemaSession&)>& build)
{
    progress.Message(QStringLiteral("Building new database"));
    const SchemaConnection data(file.fileName(), SchemaConnection::Access::ReadWriteExisting);
    // The rollback journal is kept in memory: a failed or killed build's work file is discarded
    // whole, and no journal file is ever left beside it for a clean-up to tell from another's.
    data.execute(QStringLiteral("PRAGMA main.journal_mode = MEMORY"));
    SchemaSession session(data.database(), structurePath);
    data.execute(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        if (!engineHolds(file))
            raiseCannotWrite(targetPath, QStringLiteral("its work file %1 was replaced by another as it was opened")
                                             .arg(file.shownPath()));
        build(session);
        data.execute(QStringLiteral("COMMIT"));
    } catch (...) {
        const int cause = engineWriteFailure(data, file);
        try {
            data.execute(QStringLiteral("ROLLBACK"));
        } catch (const VsError&) {
            // The file is deleted next; the first error is the one to report.
        }
        if (cause != 0)
            raiseCannotWrite(targetPath, WriteFailureText(cause));
        throw;
    }
}

} // namespace

DatabaseBuild::DatabaseBuild(SchemaSession& session, ProgressSink& progress)
    : m_session(session)
    , m_progress(progress)
    , m_tables(readTableList(session))
{
}

void DatabaseBuild::showProgress()
{
    m_progress.ProgressBarSetting(qRound(m_percent));
}

void DatabaseBuild::createTables(const QStringList& indexedAtOnce, const std::function<void(const DataTable&)>& load)
{
    const double step = kTablePassShare / m_tables.size();
    for (const DataTable& table : m_tables) {
        m_progress.Message(QStringLiteral("Creating/Loading ") + table.tableName);
        m_percent += step;
        showProgress();
        m_session.CreateTableFromStructure(table.tableName, table.structureName);
        if (indexedAtOnce.contains(table.tableName))
            m_session.CopyTableIndexes(table.tableName, table.structureName);
        if (load)
            load(table);
        if (table.defaultDataLoad)
            m_session.LoadDefaultRows(table.structureName);
    }
}

void DatabaseBuild::indexTables(const QStringList& indexedAtOnce, const std::function<void(const DataTable&)>& beforeIndexing)
{
    for (const DataTable& table : m_tables) {
        m_progress.Message(QStringLiteral("Creating Indices for ") + table.tableName);
        showProgress();
        if (beforeIndexing)
            beforeIndexing(table);
        if (table.buildIndex && !indexedAtOnce.contains(table.tableName))
            m_session.CopyTableIndexes(table.tableName, table.structureName);
    }
}

void DatabaseBuild::advance(const QString& message)
{
    if (!message.isEmpty())
        m_progress.Message(message);
    m_percent += kPhaseStep;
    showProgress();
}

void DatabaseBuild::createRelationsAndQueries()
{
    m_session.DropBulkingWorkTables();
    m_percent += kPhaseStep;
    advance(QStringLiteral("Creating relationships"));
    m_session.CreateRelationsFromStructure();
    m_session.CreateStoredQueries();
}

void BuildDatabaseFile(const QString& targetPath, const QString& structurePath, ProgressSink& progress,
                       const std::function<void(SchemaSession&)>& build)
{
    ReachedFile target = ReachFileToSave(targetPath);
    if (!target.reached())
        raiseCannotWrite(targetPath, target.refusal);
    // Built in a recorded work file made new in the target's folder as it was opened, the user's
    // alone, so that the next start removes what a killed build leaves, and no file of anyone's
    // is ever taken for it.
    CheckedWorkFile building(std::move(target.folder));
    if (!building.open())
        raiseCannotWrite(targetPath, building.failure());
    buildInto(building, targetPath, structurePath, progress, build);
    if (!building.replace(target.name))
        raiseCannotWrite(targetPath, building.failure());
}
