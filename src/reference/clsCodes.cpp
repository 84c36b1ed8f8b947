#include "reference/clsCodes.h"

#include "core/AppPaths.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "schema/SchemaConnection.h"

namespace {

const RecordTable& codeTable()
{
    static const RecordTable table(QStringLiteral("tblCodes"), QStringLiteral("CodeKey"),
                                   {QStringLiteral("CodeType"), QStringLiteral("CodeName"), QStringLiteral("CodeDescription")});
    return table;
}

} // namespace

clsCodes::clsCodes()
    : m_row(codeTable())
{
}

void clsCodes::Load(qint32 codeKey)
{
    m_row.load(codeKey);
}

void clsCodes::Save()
{
    m_row.save();
}

void clsCodes::Delete()
{
    m_row.remove();
}

bool clsCodes::IsDeletable() const
{
    // The structure database is read through a connection of its own that lives for this
    // call only; a blank type or name binds Null and so matches no reserved code.
    const SchemaConnection structure(AppPaths::structureDbPath(), SchemaConnection::Access::ReadOnly);
    const RowArray reserved = SelectRows(structure.database(),
                                         QStringLiteral("SELECT count(*) FROM tblCodes WHERE CodeType = ? AND CodeName = ?"),
                                         {NullIfBlank(CodeType()), NullIfBlank(CodeName())});
    return reserved.at(0, 0).longValue() == 0;
}

bool CodeInUse(qint32 codeKey)
{
    // Every code key is unique over all code types, so any key column may be asked.
    const RowArray used = QueryRows(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM tblWastePackages WHERE ? IN (PackageTypeCode, Barnwell1ACode, "
                       "EnvirocareCode, GTS1ACode, GTS2ACode, ATG1ACode, ATG2ACode, RACE1ACode, RACE2ACode)) "
                       "OR EXISTS (SELECT 1 FROM tblPackageWasteDescriptions WHERE ? IN (WasteDesc1Code, WasteDesc2Code, "
                       "WasteDesc3Code, SorptionCode, SolidificationCode))"),
        {codeKey, codeKey});
    return used.at(0, 0).longValue() != 0;
}
