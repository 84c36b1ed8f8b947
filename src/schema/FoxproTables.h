#pragma once

#include <QString>
#include <QStringList>

class SchemaSession;

// Loading the tables of a FoxPro 2.6 folder into a data database under construction. A table
// that takes FoxPro data first receives text columns carrying the old identifiers and codes,
// on which the key conversion joins; they are dropped again before the table is indexed.

// The ten old identifier columns every converted table receives.
const QStringList& FoxproIdentifierFields();
// Adds the identifier columns, then the table's own old code columns (names compared exactly).
void AddFoxproKeyFields(SchemaSession& session, const QString& tableName);
// Drops what AddFoxproKeyFields added, with the join indexes on it; on tblGenericManifests
// also empties the plain footer text, which now lives in RTF540Footer.
void DropFoxproKeyFields(SchemaSession& session, const QString& tableName);

// Indexes on the old identifiers the key conversion joins on, for those of the tables given
// that took FoxPro data. They go with the identifier columns.
void CreateFoxproJoinIndexes(SchemaSession& session, const QStringList& convertedTables);

// Reads the FoxPro table of that name from the folder into a work table of the same name,
// whose columns are the table's fields (text compared without regard to case). A stale .INF
// file beside the table is deleted first; nothing else in the folder is written.
void AttachFoxproTable(SchemaSession& session, const QString& foxproFolder, const QString& foxproTable);
// Whether one of the field names equals the name without regard to case.
bool RecordsetHasField(const QStringList& fieldNames, const QString& name);
// Copies a work table into a data table through field map mapNumber of tblFoxpro2Access: each
// map row whose probe column (CheckForField, else FoxproField) the work table has copies its
// FoxproField, an SQL expression over the work table's columns, into its AccessField. A map
// without rows, or without a row that passes the probe, copies nothing.
void CopyFoxproTableData(SchemaSession& session, qint64 mapNumber, const QString& foxproTable, const QString& dataTable);
// Loads tbl542Manifests from the Form 542 manifest work table: one row per pair of a work row
// and a Form 542 generator line with equal old generator and manifest identifiers.
void LoadForm542Manifests(SchemaSession& session, const QString& foxproTable);
