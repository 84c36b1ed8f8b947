#pragma once

// The reads of the shared connection made while it stands, taken as one read transaction:
// SQLite takes its shared lock of the file, and looks for a journal left behind, once for all
// of them instead of once for each read, which a list of thousands of rows, each read from
// the database, would otherwise pay for every row. Only for reads, and only where no
// transaction is open; nothing when the connection is closed. Ends as it leaves scope.
class ReadTransaction
{
public:
    ReadTransaction();
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    bool m_open = false;
};
