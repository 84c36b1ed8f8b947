#include "exchange/ImportCodeLookups.h"

#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <algorithm>

namespace {

const QString kContainerCodes = QStringLiteral("CONTAINER CODES");
const QString kWasteCodes = QStringLiteral("WASTE CODES");
const QString kUnknown = QStringLiteral("UNKNOWN");

// The key of the first row of the code type whose column, trimmed, equals the text; Null
// when there is none. The column is one of two fixed names, never caller text.
Value findCodeKey(const char* column, const QString& text, const QString& codeType)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT CodeKey FROM tblCodes WHERE CodeType = ? AND TRIM(%1) = ? "
                                                   "COLLATE NOCASE ORDER BY CodeKey LIMIT 1")
                                        .arg(QLatin1StringView(column)),
                                    {codeType, text});
    return rows.isDimensioned() ? rows.at(0, 0) : Value::null();
}

// The key of the row of the code type whose column, trimmed, equals the trimmed text; when
// there is none, the key of the row `add` inserts for the trimmed text. Blank text gives Null.
template <class Add>
Value getOrAddCode(const Value& text, const QString& codeType, const char* column, Add add)
{
    const Value trimmed = NullIfBlank(text);
    if (trimmed.isNull())
        return trimmed;
    const Value key = findCodeKey(column, trimmed.stringValue(), codeType);
    return key.isNull() ? add(trimmed) : key;
}

Value getOrAddNumberedCode(const Value& description, const QString& codeType)
{
    return getOrAddCode(description, codeType, "CodeDescription", [&](const Value& trimmed) {
        return ExecuteInsert(QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES (?, ?, ?)"),
                             {codeType, NextCodeNumber(codeType), trimmed});
    });
}

// The trimmed code, its row added to the CT table when missing. The table is one of two
// fixed names.
Value getOrAddCtCode(const char* table, const Value& code)
{
    const Value trimmed = NullIfBlank(code);
    if (trimmed.isNull())
        return trimmed;
    const QString tableName = QLatin1StringView(table);
    const RowArray rows = QueryRows(QStringLiteral("SELECT 1 FROM %1 WHERE TRIM(Code) = ? COLLATE NOCASE LIMIT 1").arg(tableName),
                                    {trimmed});
    if (!rows.isDimensioned())
        ExecuteSql(QStringLiteral("INSERT INTO %1 (Code, Description) VALUES (?, ?)").arg(tableName), {trimmed, kUnknown});
    return trimmed;
}

double codeNameNumber(const Value& codeName)
{
    return codeName.isMissing() ? 0.0 : Val(CStr(codeName));
}

} // namespace

QString NextCodeNumber(const QString& codeType)
{
    const RowArray rows = QueryRows(QStringLiteral("SELECT CodeName FROM tblCodes WHERE CodeType = ?"), {codeType});
    if (!rows.isDimensioned())
        return QStringLiteral("1");
    double largest = codeNameNumber(rows.at(0, 0));
    for (int row = 1; row < rows.rowCount(); ++row)
        largest = std::max(largest, codeNameNumber(rows.at(0, row)));
    return DoubleToText(largest + 1);
}

Value GetOrAddContainerCode(const Value& description)
{
    return getOrAddNumberedCode(description, kContainerCodes);
}

Value GetOrAddWasteCode(const Value& description)
{
    return getOrAddNumberedCode(description, kWasteCodes);
}

Value GetOrAddCodeByName(const Value& name, const QString& codeType)
{
    return getOrAddCode(name, codeType, "CodeName", [&](const Value& trimmed) {
        return ExecuteInsert(QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES (?, ?, ?)"),
                             {codeType, trimmed, kUnknown});
    });
}

Value GetOrAddCodeByDescription(const Value& description, const QString& codeType)
{
    return getOrAddCode(description, codeType, "CodeDescription", [&](const Value& trimmed) {
        return ExecuteInsert(QStringLiteral("INSERT INTO tblCodes (CodeType, CodeDescription) VALUES (?, ?)"), {codeType, trimmed});
    });
}

Value GetProcMethodCode(const Value& code)
{
    return getOrAddCtCode("tblCtProcMethods", code);
}

Value GetWasteStreamCode(const Value& code)
{
    return getOrAddCtCode("tblCtWasteStreams", code);
}
