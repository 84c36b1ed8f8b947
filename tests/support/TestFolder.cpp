/*
 * Gives a test its own temporary program folder, plus helpers that read, write and alter the files
 * in it. The constructor registers the folder with AppPaths and the destructor clears that
 * setting, so only one TestFolder should live at a time. The schema helpers touch no database:
 * they return ordered statement lists, which a test hands to RunSqlOnFile so that one connection
 * runs them all.
 */
#include "support/TestFolder.h"

#include "core/AppPaths.h"
#include "platform/error/VsError.h"
#include "schema/SchemaConnection.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QString folderTemplate(TestFolder::Medium medium)
{
    static const QString memoryFolder = QStringLiteral("/dev/shm");
    // Without a writable /dev/shm, a request for memory quietly falls back to the ordinary
    // temporary folder.
    const bool inMemory = medium == TestFolder::Medium::Memory && QFileInfo(memoryFolder).isWritable();
    return (inMemory ? memoryFolder : QDir::tempPath()) + QStringLiteral("/vessimar-test-XXXXXX");
}

} // namespace

TestFolder::TestFolder(bool withStructureDb, Medium medium)
    : m_dir(folderTemplate(medium))
{
    EXPECT_TRUE(m_dir.isValid());
    AppPaths::setProgramFolder(m_dir.path());
    if (withStructureDb)
        EXPECT_TRUE(QFile::copy(QStringLiteral(VS_STRUCTURE_DB), m_dir.filePath(QStringLiteral("VsStructure.mdb"))))
            << "structure database missing at " << VS_STRUCTURE_DB;
}

TestFolder::~TestFolder()
{
    // The body runs before m_dir is destroyed, so AppPaths stops naming the folder before it is
    // removed.
    AppPaths::setProgramFolder(QString());
}

QString TestFolder::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile file(m_dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

QByteArray TestFolder::readFile(const QString& name) const
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList TestFolder::spellingsOf(const QString& name) const
{
    EXPECT_TRUE(QDir(path()).mkpath(QStringLiteral("sub")));
    const QString link = filePath(QStringLiteral("link-to-") + name);
    // QFile::link fails when the link exists, so checking first lets a test call this twice for
    // one name.
    EXPECT_TRUE(QFileInfo(link).isSymLink() || QFile::link(filePath(name), link));
    return {filePath(name), path() + QStringLiteral("/./") + name, path() + QStringLiteral("/sub/../") + name, link};
}

QByteArray ReadFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void RunSqlOnFile(const QString& path, const QStringList& statements)
{
    const SchemaConnection db(path, SchemaConnection::Access::ReadWrite);
    for (const QString& sql : statements)
        db.execute(sql);
}

void RunSqlAsAnotherProgram(const QString& path, const QStringList& statements)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    for (const QString& sql : statements) {
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            // The message belongs to the connection, so it is copied before the close.
            const QString error = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_close(db);
            throw VsError(VsErrorNumber::DatabaseError, error);
        }
    }
    sqlite3_close(db);
}

QStringList ViewsFillingSchemaTo(int rows)
{
    // With rows = 10 and 4 rows present, i runs from 1 to 6 and six views are added. The first row
    // of the recursion is unconditional, so a table already full still gains one view. The changed
    // schema_version makes other connections reload the schema.
    return {QStringLiteral("PRAGMA writable_schema = ON"),
            QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %1 - (SELECT count(*) FROM sqlite_master)) "
                           "SELECT 'view', 'v' || i, 'v' || i, 0, 'CREATE VIEW v' || i || ' AS SELECT ' || i FROM n")
                .arg(rows),
            QStringLiteral("PRAGMA schema_version = 1000000"), QStringLiteral("PRAGMA writable_schema = RESET")};
}

QStringList SchemaStatementRewritten(const QString& name, const QString& sql)
{
    const auto literal = [](QString text) { return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); };
    // Both values go into a single arg call, so a %2 inside the SQL text is not replaced in turn.
    return {QStringLiteral("PRAGMA writable_schema = ON"),
            QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE name = %2").arg(literal(sql), literal(name)),
            QStringLiteral("PRAGMA writable_schema = RESET")};
}

QStringList LogFileLines()
{
    QFile file(AppPaths::logFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(file.readAll());
    // Dropping the last line end keeps "a\r\nb\r\n" at two lines instead of three; an empty log
    // still gives one empty line.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}
