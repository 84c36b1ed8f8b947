#pragma once

#include "platform/report/Report.h"
#include "platform/value/RowArray.h"

// The notes report: every manifest note and every container note with the number of its
// manifest or container, grouped by kind (manifests first), numbers in text order. Its rows
// come from its own query when it runs; with none it tells the user so.
class rptStickyNotes : public Report
{
public:
    rptStickyNotes();

protected:
    void dataInitialize() override;
    void fetchData(bool& eof) override;
    void noData() override;

private:
    void GroupHeader1_Format();

    RowArray m_rows;
    int m_row = -1;   // the row the fields hold; -1 before the first
};
