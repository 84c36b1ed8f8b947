/*
 * Builds random containers, exports them once, and imports that one archive again and again while
 * the stored child rows are edited between imports. The first import goes into a database of its
 * own and gives the expected rows; the second goes into another database, where eight rounds of
 * edit and import follow. The helpers take no database and work on the one that is open, so the
 * order of openings in the test matters. childRows takes the snapshots that are compared, and
 * change tells which containers were touched and so need not keep their keys. Every random choice
 * comes from one generator, so adding or moving a draw alters all that follow it.
 */
#include "containers/ContainerTestData.h"
#include "core/Database.h"
#include "core/ValueHelpers.h"
#include "exchange/ExchangeTestData.h"
#include "exchange/cImports.h"
#include "support/DataDbFixture.h"
#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include <random>

using namespace ContainerTest;

namespace {

// A container file imported again over containers whose waste descriptions and nuclides the site
// changed meanwhile, in random ways, or left alone. Whatever was changed, every container holds
// afterwards exactly the rows a fresh database takes from the file, byte for byte and in order;
// the rows of a container left alone keep their keys.
class ReimportedChildRowsTest : public ::testing::Test
{
protected:
    SharedConnectionFixture folder;
    // The seed is fixed so that a failing sequence comes up again on the next run.
    std::mt19937 random{141};

    // Gives 0 to below - 1, so below must be at least 1.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }

    // Draws once for each character, digits and hyphens included, though upper case leaves those
    // as they are.
    QString mixedCase(QString text)
    {
        for (QChar& c : text)
            if (pick(2) == 0)
                c = c.toUpper();
        return text;
    }

    // Adds count rows to either nuclide table, under the owner whose key stands in ownerColumn.
    // Each name is drawn on its own, so one owner may hold the same nuclide twice, in the same or
    // another case.
    void addNuclides(const QString& table, const QString& ownerColumn, const Value& owner, int count)
    {
        static const QStringList names{"co-60", "cs-137", "pu-241", "u-238", "h-3", ""};
        // Activities run from 0 to just under 1/7, mostly fractions with no short decimal form.
        // Weights are handed over as text: draws of 2 and 4 give "3.00000E-04".
        for (int n = 0; n < count; ++n)
            insert(table, {ownerColumn, "NuclideName", "ActivityCi", "ActivatedMetal", "Weight", "WeightUnit", "LowerLimitOfDetection",
                           "Concentration_pCiGm"},
                   {owner, mixedCase(names.at(pick(names.size()))), pick(4) == 0 ? Value::null() : Value(pick(100000) / 7.0e5),
                    pick(2) == 1, pick(3) == 0 ? Value::null() : Value(QStringLiteral("%1.00000E-0%2").arg(pick(9) + 1).arg(pick(6))),
                    pick(2) == 0 ? Value("gms") : Value("kgs"), pick(5) == 0, pick(3) == 0 ? Value::null() : Value(pick(1000) * 0.25)});
    }

    // Containers P-1 to P-n of one generator, each of up to two waste descriptions of up to three
    // nuclides and up to three of its own; the keys.
    QList<qint64> addContainers(int containers)
    {
        QList<qint64> keys;
        RunInTransaction([&] {
            const Value generator = addGenerator("G1", "One");
            for (int n = 1; n <= containers; ++n) {
                const Value container = addContainer(generator, QStringLiteral("P-%1").arg(n), {"Overpack"}, {false});
                keys << container.longValue();
                // The count is drawn once, before the loop: 0, 1 or 2 waste descriptions.
                for (int w = pick(3); w > 0; --w) {
                    const Value waste = addWasteDescription(container, generator, Value::null(), {"ChemicalForm", "WasteVolumeFt3"},
                                                            {mixedCase("oxide"), pick(50) * 0.5});
                    addNuclides("tblWasteDescriptionNuclides", "WasteDescKey", waste, pick(4));
                }
                addNuclides("tblPackageNuclides", "PackageKey", container, pick(4));
            }
        });
        return keys;
    }

    // Marks every container of the archive for import under the number it has in the file,
    // counting from 1, then runs the import into the open database.
    static void importAll(const QString& archive)
    {
        cImports imports;
        imports.ReadFile(archive);
        for (int n = 1; n <= imports.PackageCount(); ++n)
            imports.ImportPackage(n, CStr(imports.Package(n)->PackageNumber()));
        imports.Run(false);
    }

    // Reads the column names from the table itself, so a column added to the schema is compared
    // without a change here. SQLite's quote() keeps the storage class visible: the text 5 comes
    // out as '5' in quotes, the integer as 5, the real as 5.0 and a null as NULL. The query that
    // uses the result must give the table the alias x.
    static QStringList quotedColumns(const QString& table, const QStringList& except)
    {
        QStringList columns;
        const RowArray rows = QueryRows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        for (int row = 0; row < rows.rowCount(); ++row)
            if (!except.contains(CStr(rows.at(0, row))))
                columns << QStringLiteral("quote(x.%1)").arg(CStr(rows.at(0, row)));
        return columns;
    }

    // By container number, its child rows as stored (every column but the keys, each with its
    // storage class), in key order; and the keys of them.
    static std::pair<QMap<QString, QStringList>, QMap<QString, QStringList>> childRows()
    {
        QMap<QString, QStringList> rows;
        QMap<QString, QStringList> keys;
        // The first word of from must be the table's name, as it is cut out to look up the
        // columns; the rest must supply the aliases x and p.
        const auto read = [&](const QString& from, const QString& key, const QStringList& except) {
            const QString table = from.section(' ', 0, 0);
            const RowArray found = QueryRows(QStringLiteral("SELECT p.PackageNumber, x.%1, %2 FROM %3 ORDER BY p.PackageNumber, x.%1")
                                                 .arg(key, quotedColumns(table, except).join(u','), from));
            for (int row = 0; row < found.rowCount(); ++row) {
                // The table's name leads each row, so that rows of different tables cannot pass
                // for each other.
                QStringList cells{table};
                for (int column = 2; column < found.columnCount(); ++column)
                    cells << CStr(found.at(column, row));
                rows[CStr(found.at(0, row))] << cells.join(u'|');
                keys[CStr(found.at(0, row))] << table + CStr(found.at(1, row));
            }
        };
        // The three reads append to the same lists, so their order is part of what is compared.
        // The joins leave out a container without child rows: it has no entry in either map. Keys
        // are excepted because each database hands out its own.
        read("tblPackageWasteDescriptions x JOIN tblWastePackages p ON p.PackageKey = x.PackageKey", "WasteDescKey",
             {"WasteDescKey", "PackageKey", "GenKey"});
        read("tblWasteDescriptionNuclides x JOIN tblPackageWasteDescriptions w ON w.WasteDescKey = x.WasteDescKey"
             " JOIN tblWastePackages p ON p.PackageKey = w.PackageKey",
             "WasteDescNuclideKey", {"WasteDescNuclideKey", "WasteDescKey"});
        read("tblPackageNuclides x JOIN tblWastePackages p ON p.PackageKey = x.PackageKey", "PackageNuclideKey",
             {"PackageNuclideKey", "PackageKey"});
        return {rows, keys};
    }

    // One change a site may make to a container's rows, or none; whether it changed anything.
    bool change(const Value& container)
    {
        // An aggregate gives one row even when nothing matches, so at(0, 0) is there to read and
        // is null for a container without such rows.
        const Value nuclide = QueryRows("SELECT min(PackageNuclideKey) FROM tblPackageNuclides WHERE PackageKey = ?", {container}).at(0, 0);
        const Value waste = QueryRows("SELECT max(WasteDescKey) FROM tblPackageWasteDescriptions WHERE PackageKey = ?", {container}).at(0, 0);
        const Value wasteNuclide =
            waste.isNull() ? Value::null()
                           : QueryRows("SELECT max(WasteDescNuclideKey) FROM tblWasteDescriptionNuclides WHERE WasteDescKey = ?", {waste}).at(0, 0);
        switch (pick(10)) {
        // Adding 1 after doubling changes a zero activity too: 0 becomes 1. A null activity stays
        // null, yet the container counts as changed; that only spares it the check of its keys, as
        // its rows are compared in any case.
        case 0: return !nuclide.isNull() && (ExecuteSql("UPDATE tblPackageNuclides SET ActivityCi = ActivityCi * 2 + 1 WHERE PackageNuclideKey = ?", {nuclide}), true);
        case 1: return !nuclide.isNull() && (ExecuteSql("UPDATE tblPackageNuclides SET NuclideName = NuclideName || 'x' WHERE PackageNuclideKey = ?", {nuclide}), true);
        case 2: return !nuclide.isNull() && (ExecuteSql("DELETE FROM tblPackageNuclides WHERE PackageNuclideKey = ?", {nuclide}), true);
        case 3: addNuclides("tblPackageNuclides", "PackageKey", container, 1); return true;
        case 4: return !waste.isNull() && (ExecuteSql("UPDATE tblPackageWasteDescriptions SET ChemicalForm = ChemicalForm || 'X' WHERE WasteDescKey = ?", {waste}), true);
        case 5: return !waste.isNull() && (ExecuteSql("DELETE FROM tblPackageWasteDescriptions WHERE WasteDescKey = ?", {waste}), true);
        // One minus the flag differs from the flag, so the row changes even if its weight was null
        // already.
        case 6: return !wasteNuclide.isNull() && (ExecuteSql("UPDATE tblWasteDescriptionNuclides SET LowerLimitOfDetection = 1 - LowerLimitOfDetection,"
                                                           " Weight = NULL WHERE WasteDescNuclideKey = ?", {wasteNuclide}), true);
        case 7:
            // The nuclide written again after the others: the order of the rows changes.
            if (nuclide.isNull())
                return false;
            // The copy is selected from the old row, so it must be written before that row is
            // deleted. The nuclide taken is the one of the lowest key, so with two or more the
            // order really changes.
            ExecuteSql("INSERT INTO tblPackageNuclides (PackageKey, NuclideName, ActivityCi, ActivatedMetal, Weight, WeightUnit,"
                       " LowerLimitOfDetection, Concentration_pCiGm) SELECT PackageKey, NuclideName, ActivityCi, ActivatedMetal, Weight,"
                       " WeightUnit, LowerLimitOfDetection, Concentration_pCiGm FROM tblPackageNuclides WHERE PackageNuclideKey = ?",
                       {nuclide});
            ExecuteSql("DELETE FROM tblPackageNuclides WHERE PackageNuclideKey = ?", {nuclide});
            return true;
        // A name already in upper case stays the same but still counts as changed.
        case 8: return !nuclide.isNull() && (ExecuteSql("UPDATE tblPackageNuclides SET NuclideName = upper(NuclideName) WHERE PackageNuclideKey = ?", {nuclide}),
                                             true);
        default: return false;
        }
    }
};

} // namespace

TEST_F(ReimportedChildRowsTest, EveryContainerImportedAgainHoldsTheFilesRowsWhateverTheSiteChanged)
{
    constexpr int kContainers = 400;
    const QList<qint64> sent = addContainers(kContainers);
    // The export has to come before the next database is opened, as the containers sent are in
    // this one.
    const QString archive = ExchangeTest::ExportArchive(sent, false, folder.filePath("containers.zip"));
    OpenFreshDataDatabase(folder, "fresh.mdb");
    importAll(archive);
    // The expected rows are those an import takes from the file, not those of the sending
    // database, so anything the export writes differently from how it was stored does not count as
    // a difference.
    const QMap<QString, QStringList> fromTheFile = childRows().first;
    // Keeps the comparisons below from passing on empty maps. A container has no child rows with a
    // chance of 1/3 times 1/4, so about 367 of the 400 should appear.
    ASSERT_GT(fromTheFile.size(), kContainers / 2);

    OpenFreshDataDatabase(folder, "site.mdb");
    importAll(archive);
    int changed = 0;
    // Each round starts from what the previous import left, so the edits fall on rows that were
    // themselves imported again.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        QSet<QString> changedNumbers;
        RunInTransaction([&] {
            // The fixed order gives the same draws to the same containers on every run.
            const RowArray containers = QueryRows("SELECT PackageKey, PackageNumber FROM tblWastePackages ORDER BY PackageKey");
            for (int row = 0; row < containers.rowCount(); ++row)
                if (change(containers.at(0, row)))
                    changedNumbers.insert(CStr(containers.at(1, row)));
        });
        changed += int(changedNumbers.size());
        // Taken after the edits and before the import, so that a difference in keys can only come
        // from the import.
        const QMap<QString, QStringList> keysBefore = childRows().second;
        importAll(archive);
        const auto [rows, keys] = childRows();
        EXPECT_EQ(rows, fromTheFile);
        for (auto held = keysBefore.cbegin(); held != keysBefore.cend(); ++held)
            if (!changedNumbers.contains(held.key()))
                EXPECT_EQ(keys.value(held.key()), *held) << "the rows of " << held.key().toStdString() << " keep their keys";
    }
    // Guards against edits that mostly find nothing to act on: of 3200 attempts, more than 1600
    // must report a change.
    EXPECT_GT(changed, kContainers * 8 / 2) << "most sequences change something";
}
