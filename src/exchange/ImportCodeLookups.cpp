#include "exchange/ImportCodeLookups.h"

#include "core/Database.h"
#include "core/TextHelpers.h"
#include "core/ValueHelpers.h"
#include "platform/text/NumberText.h"
#include "platform/value/ValueConvert.h"

#include <algorithm>

namespace {

const QString kContainerCodes = QStringLiteral("CONTAINER CODES");
const QString kWasteCodes = QStringLiteral("WASTE CODES");
const QString kUnknown = QStringLiteral("UNKNOWN");

// A text as the database's NOCASE collation compares it: only A to Z fold.
QString caseBlind(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return folded;
}

// Counts the leading number of a CodeName towards the list's largest. A name whose number no
// double holds ("1E999") is passed over: it cannot be numbered on from, and every list is
// read here, site codes too, so it must not stop the lookup.
void countCodeNumber(std::optional<double>& largest, const Value& codeName)
{
    const std::optional<double> number = codeName.isMissing() ? 0.0 : ValInRange(CStr(codeName));
    if (number)
        largest = std::max(largest.value_or(*number), *number);
}

// Rows are met in key order, and the search has always answered with the first.
void keepFirst(QHash<QString, Value>& keys, const Value& text, const Value& key)
{
    if (text.isMissing())
        return;
    const QString folded = caseBlind(TrimSpaces(CStr(text)));
    if (!keys.contains(folded))
        keys.insert(folded, key);
}

} // namespace

ImportCodeTable::CodeList& ImportCodeTable::codeList(const QString& codeType)
{
    // CodeType compares without regard to case, as its column does.
    const QString listKey = caseBlind(codeType);
    const auto known = m_lists.find(listKey);
    if (known != m_lists.end())
        return *known;
    CodeList list;
    const RowArray rows = QueryRows(QStringLiteral("SELECT CodeKey, CodeName, CodeDescription FROM tblCodes WHERE CodeType = ? "
                                                   "ORDER BY CodeKey"),
                                    {codeType});
    for (int row = 0; row < rows.rowCount(); ++row) {
        keepFirst(list.keyByName, rows.at(1, row), rows.at(0, row));
        keepFirst(list.keyByDescription, rows.at(2, row), rows.at(0, row));
        countCodeNumber(list.largestNumber, rows.at(1, row));
    }
    return *m_lists.insert(listKey, std::move(list));
}

template <class NewRow>
Value ImportCodeTable::getOrAdd(const Value& text, const QString& codeType, Column column, NewRow newRow)
{
    const Value trimmed = NullIfBlank(text);
    if (trimmed.isNull())
        return trimmed;
    CodeList& list = codeList(codeType);
    const QHash<QString, Value>& keys = column == Column::Name ? list.keyByName : list.keyByDescription;
    const auto found = keys.constFind(caseBlind(trimmed.stringValue()));
    if (found != keys.constEnd())
        return found.value();
    const auto [name, description] = newRow(trimmed);
    const Value key = ExecuteInsert(QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES (?, ?, ?)"),
                                    {codeType, name, description});
    keepFirst(list.keyByName, name, key);
    keepFirst(list.keyByDescription, description, key);
    countCodeNumber(list.largestNumber, name);
    return key;
}

Value ImportCodeTable::numberedCode(const Value& description, const QString& codeType)
{
    return getOrAdd(description, codeType, Column::Description, [&](const Value& trimmed) {
        return std::pair{Value(nextCodeNumber(codeType)), trimmed};
    });
}

Value ImportCodeTable::containerCode(const Value& description)
{
    return numberedCode(description, kContainerCodes);
}

Value ImportCodeTable::wasteCode(const Value& description)
{
    return numberedCode(description, kWasteCodes);
}

Value ImportCodeTable::codeByName(const Value& name, const QString& codeType)
{
    return getOrAdd(name, codeType, Column::Name, [](const Value& trimmed) { return std::pair{trimmed, Value(kUnknown)}; });
}

Value ImportCodeTable::codeByDescription(const Value& description, const QString& codeType)
{
    return getOrAdd(description, codeType, Column::Description,
                    [](const Value& trimmed) { return std::pair{Value::null(), trimmed}; });
}

QString ImportCodeTable::nextCodeNumber(const QString& codeType)
{
    const std::optional<double> largest = codeList(codeType).largestNumber;
    return largest ? DoubleToText(*largest + 1) : QStringLiteral("1");
}

// The table is one of two fixed names, never caller text.
Value ImportCodeTable::ctCode(const QString& table, const Value& code)
{
    const Value trimmed = NullIfBlank(code);
    if (trimmed.isNull())
        return trimmed;
    auto known = m_ctCodes.find(table);
    if (known == m_ctCodes.end()) {
        QSet<QString> codes;
        const RowArray rows = QueryRows(QStringLiteral("SELECT Code FROM %1").arg(table));
        for (int row = 0; row < rows.rowCount(); ++row)
            if (!rows.at(0, row).isMissing())
                codes.insert(caseBlind(TrimSpaces(CStr(rows.at(0, row)))));
        known = m_ctCodes.insert(table, codes);
    }
    const QString folded = caseBlind(trimmed.stringValue());
    if (!known->contains(folded)) {
        ExecuteSql(QStringLiteral("INSERT INTO %1 (Code, Description) VALUES (?, ?)").arg(table), {trimmed, kUnknown});
        known->insert(folded);
    }
    return trimmed;
}

Value ImportCodeTable::procMethodCode(const Value& code)
{
    return ctCode(QStringLiteral("tblCtProcMethods"), code);
}

Value ImportCodeTable::wasteStreamCode(const Value& code)
{
    return ctCode(QStringLiteral("tblCtWasteStreams"), code);
}

Value GetOrAddContainerCode(const Value& description)
{
    return ImportCodeTable().containerCode(description);
}

Value GetOrAddWasteCode(const Value& description)
{
    return ImportCodeTable().wasteCode(description);
}

Value GetOrAddCodeByName(const Value& name, const QString& codeType)
{
    return ImportCodeTable().codeByName(name, codeType);
}

Value GetOrAddCodeByDescription(const Value& description, const QString& codeType)
{
    return ImportCodeTable().codeByDescription(description, codeType);
}

Value GetProcMethodCode(const Value& code)
{
    return ImportCodeTable().procMethodCode(code);
}

Value GetWasteStreamCode(const Value& code)
{
    return ImportCodeTable().wasteStreamCode(code);
}

QString NextCodeNumber(const QString& codeType)
{
    return ImportCodeTable().nextCodeNumber(codeType);
}
