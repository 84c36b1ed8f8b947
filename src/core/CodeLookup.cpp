/*
 * Reads one code row by its key, passed as a bound parameter; results are indexed column first, so
 * rows(1, 0) is the first row's CodeDescription.
 */
#include "core/CodeLookup.h"

#include "core/Database.h"
#include "core/ValueText.h"

void GetCodeNameAndDescription(qint64 codeKey, QString& codeName, QString& codeDescription)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT CodeName, CodeDescription FROM tblCodes WHERE CodeKey = ?"),
                                    {Value(codeKey)});
    codeName = rows.isDimensioned() ? CellText(rows(0, 0)) : QString();
    codeDescription = rows.isDimensioned() ? CellText(rows(1, 0)) : QString();
}
