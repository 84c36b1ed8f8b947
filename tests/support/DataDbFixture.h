#pragma once

#include "support/TestFolder.h"

#include <QString>
#include <QStringList>

// A temporary program folder (see TestFolder) holding a fresh data database, VsData.mdb,
// built from the built structure database, with the column widths read from it. The
// database is built once per test program and copied, so every fixture starts clean.
class DataDbFixture : public TestFolder
{
public:
    DataDbFixture();

    QString dataDbPath() const { return filePath(QStringLiteral("VsData.mdb")); }
};

// A DataDbFixture whose database the preferences name and the shared connection has open,
// for code that reads and writes through the shared helpers.
class SharedConnectionFixture : public DataDbFixture
{
public:
    SharedConnectionFixture();
    ~SharedConnectionFixture();
};

// Copies a fresh data database into the folder under the given name and returns its path.
QString NewDataDatabase(const TestFolder& folder, const QString& name = QStringLiteral("VsData.mdb"));

// Points the preferences and the shared connection at a fresh data database of that name in
// the folder, as another installation's database, for tests that take data from one to another.
void OpenFreshDataDatabase(const TestFolder& folder, const QString& name);

// Every row of a table of the shared connection's database as it is stored, in key order: each
// column's storage class and bytes ("text:414243"), so a test sees any value rewritten, a blob
// turned into text or a number into a date. The columns named in `except` are left out (keys a
// save gives anew, the time of the last save).
QStringList StoredBytes(const QString& table, const QStringList& except = {});
// The same of several tables, one after the other.
QStringList StoredBytesOf(const QStringList& tables);
