#include "support/CoreFixtures.h"

#include "support/TestFolder.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/Password.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>

namespace CoreFixtures {

void makeDataDatabase(const QString& path, int major, int minor, int revision, bool withVersionTable)
{
    QStringList sql{
        QStringLiteral("CREATE TABLE tblWastePackages (PackageKey INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "PackageNumber VARCHAR(20) COLLATE NOCASE, ShipDate DATETIME, ViewOnly BOOLEAN, WeightLbs DOUBLE)"),
        QStringLiteral("CREATE TABLE tblManifests (ManifestKey INTEGER PRIMARY KEY AUTOINCREMENT, ManifestNumber VARCHAR(20))"),
    };
    if (withVersionTable) {
        sql << QStringLiteral("CREATE TABLE tblDbVersion (Major INTEGER, Minor INTEGER, Revision INTEGER)")
            << QStringLiteral("INSERT INTO tblDbVersion VALUES (%1, %2, %3)").arg(major).arg(minor).arg(revision);
    }
    RunSqlOnFile(path, sql);
}

QString writeRefusal(const QString& file, OwnDatabase database)
{
    return QStringLiteral("%1 is %2, so nothing may be written over it.  Choose another file.")
        .arg(QDir::toNativeSeparators(file),
             database == OwnDatabase::Structure
                 ? QStringLiteral("the structure database that every new database is built from")
                 : QStringLiteral("the database in use"));
}

void writeIniNaming(const QString& dataPath)
{
    QFile file(AppPaths::iniFilePath(QStringLiteral("Vessimar.ini")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("[File Locations]\r\nDataMDB=" + dataPath.toLatin1() + "\r\n[General Defaults]\r\npassword="
               + HashPassword(QStringLiteral("x")).toLatin1() + "\r\n");
}

QString savedDataPath()
{
    return IniFile(AppPaths::iniFilePath(QStringLiteral("Vessimar.ini")))
        .value(QStringLiteral("File Locations"), QStringLiteral("DataMDB"))
        .value_or(QString());
}

QString openDataPath()
{
    return objConnection() && objConnection()->isOpen() ? objConnection()->path() : QString();
}

} // namespace CoreFixtures
