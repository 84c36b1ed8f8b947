// Builds the structure database from SQL scripts and the published nuclide values:
//   mkstructure <output> <nuclides.csv> <script>...
// The scripts run, and the nuclide list takes its values, in one transaction into a temporary file that is renamed into place
// only when every statement succeeded, so a failed build never leaves a half-built file.
#include "NuclideValues.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool runScript(sqlite3* db, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkstructure: cannot read %s\n", path.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    char* error = nullptr;
    if (sqlite3_exec(db, text.str().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "mkstructure: %s: %s\n", path.c_str(), error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: mkstructure <output> <nuclides.csv> <script>...\n");
        return 2;
    }
    const std::filesystem::path output = argv[1];
    std::filesystem::path temporary = output;
    temporary += ".tmp";
    std::filesystem::remove(temporary);

    sqlite3* db = nullptr;
    bool ok = sqlite3_open(temporary.c_str(), &db) == SQLITE_OK
        && sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int i = 3; ok && i < argc; ++i)
        ok = runScript(db, argv[i]);
    ok = ok && FillNuclideValues(db, argv[2]);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);

    std::error_code error;
    if (ok)
        std::filesystem::rename(temporary, output, error);
    if (!ok || error) {
        std::filesystem::remove(temporary);
        std::fprintf(stderr, "mkstructure: %s was not built\n", output.c_str());
        return 1;
    }
    return 0;
}
