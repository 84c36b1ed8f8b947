/*
 * Copies half-life, unit and weight from a CSV file into the rows tblNuclideList already has. The
 * whole file is read into a map keyed by nuclide name first; then one statement walks the table
 * while another updates each row by name. The first problem prints a message to stderr and ends
 * the run with false. No transaction is opened here, so rows updated before a failure stay written
 * unless the caller rolls them back. CSV rows for nuclides the table lacks are ignored.
 */
#include "NuclideValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

namespace {

// Same order as Column, whose values index this array, m_positions and each stored row; change
// them together.
const char* const kColumns[] = {"NuclideName", "HalfLife", "HalfLifeUnit", "Weight", "AtomicNumber"};
enum Column { kName, kHalfLife, kUnit, kWeight, kAtomicNumber, kColumnCount };

using Fields = std::vector<std::string>;

// Every comma separates: quotes have no special meaning, so a quoted field containing a comma
// would be split.
Fields splitLine(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    Fields fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
        fields.push_back(field);
    // getline yields nothing after a final comma: "a,b," gives two fields, and the empty third is
    // added here.
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// The entire text must be the number: for an int, "27.5" stops at the point and is refused, as are
// leading blanks and a plus sign.
template <class Number>
bool parseWhole(const std::string& text, Number& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return !text.empty() && error == std::errc() && stop == end;
}

// from_chars also accepts "inf" and "nan", which the finite check refuses. Zero and negative
// numbers pass.
bool parseNumber(const std::string& text, double& number)
{
    return parseWhole(text, number) && std::isfinite(number);
}

// Holds the CSV rows rearranged into Column order, so that the file may list its columns in any
// order and carry extra ones.
class NuclideTable
{
public:
    explicit NuclideTable(std::string path) : m_path(std::move(path)) {}

    bool read()
    {
        std::ifstream in(m_path, std::ios::binary);
        std::string line;
        if (!in || !std::getline(in, line))
            return fail("cannot read the file");
        const Fields header = splitLine(line);
        for (int column = 0; column < kColumnCount; ++column) {
            int found = -1;
            for (size_t at = 0; at < header.size(); ++at)
                if (header[at] == kColumns[column])
                    found = int(at);
            if (found < 0)
                return fail(std::string("no column ") + kColumns[column]);
            // With the header "Weight,NuclideName,...", m_positions[kWeight] is 0 and
            // m_positions[kName] is 1.
            m_positions[column] = found;
        }
        while (std::getline(in, line)) {
            const Fields fields = splitLine(line);
            if (fields.size() == 1 && fields.front().empty())
                continue;
            // Equal length keeps every index in m_positions within the row.
            if (fields.size() != header.size())
                return fail("a row without " + std::to_string(header.size()) + " fields: " + line);
            Fields row(kColumnCount);
            for (int column = 0; column < kColumnCount; ++column)
                row[column] = fields[m_positions[column]];
            // emplace leaves an existing entry alone and reports false, so a duplicate name stops
            // the read instead of replacing values.
            if (!m_rows.emplace(row[kName], row).second)
                return fail(row[kName] + " is listed twice");
        }
        return true;
    }

    const Fields* find(const std::string& name) const
    {
        const auto found = m_rows.find(name);
        return found == m_rows.end() ? nullptr : &found->second;
    }

    // Always false, so a caller can report and return in one statement.
    bool fail(const std::string& message) const
    {
        std::fprintf(stderr, "mkstructure: %s: %s\n", m_path.c_str(), message.c_str());
        return false;
    }

private:
    std::string m_path;
    int m_positions[kColumnCount] = {};
    std::map<std::string, Fields> m_rows;
};

struct Statement {
    sqlite3_stmt* handle = nullptr;
    // Finalizing a null handle does nothing, so returning after a failed prepare is fine.
    ~Statement() { sqlite3_finalize(handle); }
};

bool sqlError(sqlite3* db)
{
    std::fprintf(stderr, "mkstructure: tblNuclideList: %s\n", sqlite3_errmsg(db));
    return false;
}

} // namespace

bool FillNuclideValues(sqlite3* db, const std::string& csvPath)
{
    NuclideTable table(csvPath);
    if (!table.read())
        return false;

    Statement select;
    Statement update;
    if (sqlite3_prepare_v2(db, "SELECT NuclideName, AtomicNumber FROM tblNuclideList ORDER BY rowid", -1, &select.handle, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "UPDATE tblNuclideList SET HalfLife = ?, HalfLifeUnit = ?, Weight = ? WHERE NuclideName = ?", -1,
                              &update.handle, nullptr)
               != SQLITE_OK)
        return sqlError(db);

    int result;
    while ((result = sqlite3_step(select.handle)) == SQLITE_ROW) {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 0));
        // Copied because SQLite's text pointer lasts only until the next step; a NULL name becomes
        // empty.
        const std::string name = text ? text : "";
        const Fields* values = table.find(name);
        if (!values)
            return table.fail("no row for " + name);
        double halfLife = 0;
        double weight = 0;
        int atomicNumber = 0;
        if (!parseNumber((*values)[kHalfLife], halfLife))
            return table.fail("HalfLife of " + name + " is not a number: '" + (*values)[kHalfLife] + "'");
        if (!parseNumber((*values)[kWeight], weight))
            return table.fail("Weight of " + name + " is not a number: '" + (*values)[kWeight] + "'");
        if (!parseWhole((*values)[kAtomicNumber], atomicNumber))
            return table.fail("AtomicNumber of " + name + " is not a whole number: '" + (*values)[kAtomicNumber] + "'");
        // Guards against values of another element under the same name: the atomic number is
        // compared, never written.
        if (atomicNumber != sqlite3_column_int(select.handle, 1))
            return table.fail("AtomicNumber of " + name + " is " + (*values)[kAtomicNumber] + ", the nuclide list has "
                              + std::to_string(sqlite3_column_int(select.handle, 1)));
        const std::string& unit = (*values)[kUnit];
        // Exactly one letter: "y" passes, "yr" fails on its length.
        if (unit.size() != 1 || std::string_view("dhmsy").find(unit.front()) == std::string_view::npos)
            return table.fail("HalfLifeUnit of " + name + " is not one of d, h, m, s, y: '" + unit + "'");

        // A statement that has been stepped refuses new bindings until it is reset.
        sqlite3_reset(update.handle);
        sqlite3_bind_double(update.handle, 1, halfLife);
        sqlite3_bind_text(update.handle, 2, unit.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(update.handle, 3, weight);
        sqlite3_bind_text(update.handle, 4, name.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(update.handle) != SQLITE_DONE)
            return sqlError(db);
    }
    // The loop ends on anything but a row; only SQLITE_DONE means the whole table was walked.
    return result == SQLITE_DONE || sqlError(db);
}
