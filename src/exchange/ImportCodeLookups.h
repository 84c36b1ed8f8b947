#pragma once

#include "platform/value/Value.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// Get-or-add lookups that turn the code texts of an exchange file into what this database's
// records store, adding a row when the database lacks it. A blank input (Null, empty or only
// blanks) gives Null and touches nothing; any other is trimmed, searched (letter case of
// A to Z ignored, stored blanks around a value ignored) and, when missing, added trimmed on
// the shared connection, inside whatever transaction is open there. Failures raise.
//
// One table serves one import: each code list and CT table is read once, at its first
// lookup, and every row the table adds joins what it holds, so a file of thousands of
// distinct texts costs one read per list rather than a scan of the list per text. Nothing
// else may write the lists it has read while it is in use.
class ImportCodeTable
{
public:
    // The CodeKey of a "CONTAINER CODES" / "WASTE CODES" row by its description; a new row
    // takes the next number of its list as its CodeName.
    Value containerCode(const Value& description);
    Value wasteCode(const Value& description);
    // The CodeKey of a row of the code type by its CodeName; a new row has the description
    // "UNKNOWN".
    Value codeByName(const Value& name, const QString& codeType);
    // The CodeKey of a row of the code type by its CodeDescription; a new row has no CodeName.
    Value codeByDescription(const Value& description, const QString& codeType);
    // The trimmed code itself, its row in tblCtProcMethods / tblCtWasteStreams added with the
    // description "UNKNOWN" when missing.
    Value procMethodCode(const Value& code);
    Value wasteStreamCode(const Value& code);
    // The next CodeName of a numbered list: one above the largest leading number (Val) of its
    // CodeNames, those beyond a double's range passed over; "1" when none is left.
    QString nextCodeNumber(const QString& codeType);

private:
    // The rows of one code type: the first key (lowest CodeKey) of each trimmed, case-blind
    // name and description, and the largest leading number of the names that a double holds.
    struct CodeList {
        QHash<QString, Value> keyByName;
        QHash<QString, Value> keyByDescription;
        std::optional<double> largestNumber;
    };
    enum class Column { Name, Description };

    CodeList& codeList(const QString& codeType);
    // The key of the row whose column holds the trimmed text; when there is none, the key of
    // a new row of that name and description (`newRow` gives them from the trimmed text).
    template <class NewRow>
    Value getOrAdd(const Value& text, const QString& codeType, Column column, NewRow newRow);
    Value numberedCode(const Value& description, const QString& codeType);
    Value ctCode(const QString& table, const Value& code);

    QHash<QString, CodeList> m_lists;
    QHash<QString, QSet<QString>> m_ctCodes;
};

// The same lookups, each on a table of its own: they read the list they search on every call.
Value GetOrAddContainerCode(const Value& description);
Value GetOrAddWasteCode(const Value& description);
Value GetOrAddCodeByName(const Value& name, const QString& codeType);
Value GetOrAddCodeByDescription(const Value& description, const QString& codeType);
Value GetProcMethodCode(const Value& code);
Value GetWasteStreamCode(const Value& code);
QString NextCodeNumber(const QString& codeType);
