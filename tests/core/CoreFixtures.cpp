/*
 * Builds small SQLite data databases for tests: makeDataDatabase assembles the statements and
 * runSql executes them in order over a connection of its own.
 */
#include "CoreFixtures.h"


#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <gtest/gtest.h>

namespace CoreFixtures {

void runSql(const QString& path, const QStringList& statements)
{
    // A fresh UUID as the name keeps this connection apart from the others that a test has open.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString& sql : statements)
            ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
    }
    // Must follow the block above: db and query have to be destroyed before their connection is
    // removed.
    QSqlDatabase::removeDatabase(name);
}

void makeDataDatabase(const QString& path, int major, int minor, int revision, bool withVersionTable)
{
    QStringList sql{
        QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "PackageNumber VARCHAR(20) COLLATE NOCASE, ShipDate DATETIME, ViewOnly BOOLEAN, WeightLbs DOUBLE)"),
        QStringLiteral("CREATE TABLE tblManifests (ManifestKey INTEGER PRIMARY KEY AUTOINCREMENT, ManifestNumber VARCHAR(20))"),
    };
    // Without the version table, major, minor and revision go unused.
    if (withVersionTable) {
        sql << QStringLiteral("CREATE TABLE tblDbVersion (Major INTEGER, Minor INTEGER, Revision INTEGER)")
            << QStringLiteral("INSERT INTO tblDbVersion VALUES (%1, %2, %3)").arg(major).arg(minor).arg(revision);
    }
    runSql(path, sql);
}

} // namespace CoreFixtures
