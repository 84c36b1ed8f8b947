#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class ProgressSink;
class SchemaSession;

// A row of tblDataTables: a table of the data database and where it comes from.
struct DataTable {
    QString tableName;
    QString structureName;
    bool defaultDataLoad = false;
    bool buildIndex = false;
    QString foxproTable;                 // empty: the table takes no FoxPro 2.6 data
    qint64 foxproStructureNumber = 0;    // field map of tblFoxpro2Access for that data
};

// The passes of building a data database, shared by the new, empty database and the import of
// FoxPro 2.6 data, with the progress they report: each table of the table pass adds 75 / n to
// the bar and the index pass shows the value reached; the steps after it add 4.1666 each. Each
// value is rounded to the bar's whole percent.
class DatabaseBuild
{
public:
    // Reads the table list; raises VsError when it holds no tables.
    DatabaseBuild(SchemaSession& session, ProgressSink& progress);

    const QList<DataTable>& tables() const { return m_tables; }

    // Creates each table from its template ("Creating/Loading <table>"). The tables named in
    // indexedAtOnce get their indexes at once, before load fills them; then the default rows
    // are added where the table asks for them.
    void createTables(const QStringList& indexedAtOnce, const std::function<void(const DataTable&)>& load = {});
    // Runs beforeIndexing on each table ("Creating Indices for <table>"), then gives it its
    // indexes when it asks for them and was not indexed at once.
    void indexTables(const QStringList& indexedAtOnce, const std::function<void(const DataTable&)>& beforeIndexing = {});
    // Adds one step to the bar, after showing the message when there is one.
    void advance(const QString& message = QString());
    // Drops the work tables of the FoxPro import, then creates the relations ("Creating
    // relationships", two steps on) and the stored queries.
    void createRelationsAndQueries();

private:
    void showProgress();

    SchemaSession& m_session;
    ProgressSink& m_progress;
    QList<DataTable> m_tables;
    double m_percent = 0;
};

// Builds a data database at targetPath from the structure database: build runs, in one
// transaction, on a file of its own beside the target, which is renamed over the target once
// it is complete. Any failure raises VsError and leaves the target as it was and no file of
// the build behind.
void BuildDatabaseFile(const QString& targetPath, const QString& structurePath, ProgressSink& progress,
                       const std::function<void(SchemaSession&)>& build);
