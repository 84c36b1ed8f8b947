/*
 * Builds a folder of FoxPro tables for conversion tests, and the field maps that say how to copy
 * them, both from one static description of tables and fields. Records are gathered in memory by
 * add, which checks names against that description, and write then turns them into files through
 * DbfWriter. AddFieldMaps works on a structure database instead and uses no records, so it can run
 * before or after write. Because both walk the same list, a plain field changed there changes the
 * file and its map together.
 */
#include "support/FoxproFixture.h"

#include "core/Database.h"
#include "schema/SchemaConnection.h"
#include "support/DbfWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A field of a fixture table and the column its map copies it into (none: not copied).
struct FixtureField {
    DbfWriter::Field field;
    // Null keeps the field in the written table but makes AddFieldMaps skip it, as for NAME of
    // CARRIERS.
    const char* accessField = nullptr;
};

// A map row beyond the plain field copies: an expression, a probe column of its own.
struct ExtraMapRow {
    const char* foxproField;
    const char* accessField;
    // Null is stored as SQL NULL through textOrNull: the row then names no probe column.
    const char* checkForField;
};

struct FixtureTable {
    const char* dataTable;
    const char* foxproTable;
    QList<FixtureField> fields;
    // Empty where a table's entry leaves it out; such a table is mapped by its plain pairs alone.
    QList<ExtraMapRow> extraMapRows;
};

// An old identifier or code, copied into the FoxPro key column of the same name.
FixtureField key(const char* name, int width = 10)
{
    // One name serves as FoxPro field and target column: key("CODE_1A", 3) is a character field
    // three wide, mapped onto CODE_1A.
    return {{QString::fromLatin1(name), 'C', width}, name};
}

// The target column must be passed even when it is null, because decimals with its default comes
// after it: WEIGHT gives "PackageWeight" and then 2, PHYS gives nullptr and is written without a
// plain pair.
FixtureField field(const char* name, char type, int width, const char* accessField, int decimals = 0)
{
    return {{QString::fromLatin1(name), type, width, decimals}, accessField};
}

// CONTAINR and BULKCONT share this layout, so a change reaches both. PHYS has no target here
// because kContainerMapRows copies it through upper(PHYS); renaming it means changing the
// expression and the probe there too.
QList<FixtureField> containerFields()
{
    return {key("SYS_ID"), key("GEN_ID"), key("MAN_ID"), key("DOT_ID"), key("TOSYS"), key("ORIGINAL"), key("DECAY"),
            field("CONT_NO", 'C', 25, "PackageNumber"), field("LOCATION", 'C', 50, "Location"),
            field("HELD", 'C', 50, "ReasonForBeingHeld"), field("WEIGHT", 'N', 10, "PackageWeight", 2),
            field("PHYS", 'C', 10, nullptr), field("ASOFDATE", 'D', 8, "AsOfDate"), field("OVERPACK", 'L', 1, "Overpack"),
            field("TOTACT", 'N', 12, "TotalActivity", 4), field("ENTRY", 'C', 1, "PercentOrActual"),
            key("CONT_TYPE", 3), key("CODE_1A", 3), key("ENVC_CODE", 3), key("GTS_CODE1A", 3), key("GTS_CODE2A", 3),
            key("ATG_CODE1A", 3), key("ATG_CODE2A", 3), key("RCE_CODE1A", 3), key("RCE_CODE2A", 3)};
}

// The physical form goes through an expression whose probe is written in other capitals; the
// high-integrity container column is missing from the table, so its pair is left out.
const QList<ExtraMapRow> kContainerMapRows{{"upper(PHYS)", "PhysicalForm", "phys"}, {"HIC_INFO", "HICInfo", nullptr}};

// Shared by WASTE and BULKWST.
QList<FixtureField> wasteDescriptionFields()
{
    return {key("SYS_ID"), key("WASTE_ID"), key("GEN_ID"), key("DESC_CODE", 3), key("DESC_CODE2", 3), key("DESC_CODE3", 3),
            key("SOLID", 3), key("SORPTION", 3), key("VOLUME", 20), field("WEIGHT", 'N', 10, "WasteWeightLbs", 2),
            field("CHEMFORM", 'C', 30, "ChemicalForm")};
}

// Shared by BULKNUC and NUCLIDES. ACTIVITY is the fixture's one field of type F; its other numeric
// fields are of type N.
QList<FixtureField> nuclideFields()
{
    return {key("SYS_ID"), key("WASTE_ID"), field("NUCLIDE", 'C', 10, "NuclideName"), field("ACTIVITY", 'F', 20, "ActivityCi"),
            field("METAL", 'L', 1, "ActivatedMetal")};
}

const QList<FixtureTable>& fixtureTables()
{
    // Built at the first call, copying kContainerMapRows, so a static initializer in another
    // source file must not call this: that list might not be constructed yet. A table's place here
    // becomes its map number, GENERATR 1 and CONTAINR 5; AddFieldMaps writes the number to the
    // data table and to its map rows alike, so reordering keeps them matched.
    static const QList<FixtureTable> tables{
        {"tblGenerators", "GENERATR", {key("GEN_ID"), field("GEN_NO", 'C', 20, "GenNumber"), field("GEN_NAME", 'C', 40, "GenName")}},
        {"tblCodes", "CODES",
         {field("CODE_TYPE", 'C', 30, "CodeType"), field("CODE_NAME", 'C', 10, "CodeName"), field("CODE_DESC", 'C', 50, "CodeDescription")}},
        {"tblCarriers", "CARRIERS", {field("NAME", 'C', 40, nullptr)}},   // a map without rows
        {"tblNuclideList", "NUCLIST", {field("NUCLIDE", 'C', 10, "NuclideName"), field("HALFLIFE", 'N', 12, "HalfLife", 4)}},
        {"tblWastePackages", "CONTAINR", containerFields(), kContainerMapRows},
        {"tblPackageWasteDescriptions", "WASTE", wasteDescriptionFields()},
        {"tblManifests", "MANIFEST",
         {key("MAN_ID"), field("MAN_NO", 'C', 20, "ManifestNumber"), field("MAN_TYPE", 'C', 50, "ManifestType"),
          field("SHIPDATE", 'D', 8, "ShippingDate"), field("NOTES", 'M', 10, "ManifestNotes")}},
        {"tblDOTDescriptions", "DOTDESC", {key("MAN_ID"), key("DOT_ID"), field("DOT_DESC", 'C', 100, "DotDescription")}},
        {"tbl542Generators", "F542GEN", {key("GEN_ID"), key("MAN_ID"), field("VOL542", 'N', 10, "PreprocessedVolumeM3", 3)}},
        {"tbl542Manifests", "F542MAN",
         {field("GEN_ID", 'C', 10, nullptr), field("MAN_ID", 'C', 10, nullptr), field("ID542", 'C', 20, nullptr),
          field("DATE542", 'D', 8, nullptr)}},
        {"tblGenericManifests", "GENMAN", {field("MAN_NAME", 'C', 20, "ManifestName"), field("FOOTER", 'M', 10, "TextOf540Footer")}},
        {"tblUntreatedWaste", "UNTREAT", {key("UNTRT_ID"), key("GEN_ID"), key("WT_CODE", 3)}},
        {"tblUntreatedNuclides", "UNTRNUC", {key("UNTRT_ID")}},
        {"tblConnecticutSurvey", "CTSURVEY", {key("ANN_ID")}},
        {"tblCTSurveyWasteStreams", "CTSTREAM", {key("ANN_ID"), key("WS_ID")}},
        {"tblCTMixedWaste", "CTMIXED",
         {key("ANN_ID"), field("GENSTORED", 'C', 10, "GeneratedOrStored"), field("MIXTYPE", 'C', 50, "MixedWasteType")}},
        {"tblCTRadionuclides", "CTNUC", {key("ANN_ID"), key("WS_ID"), field("NUCLIDE", 'C', 10, "NuclideName")}},
        {"tblCTWasteStreamPackages", "CTPKG", {key("ANN_ID"), key("WS_ID"), key("SYS_ID"), key("WASTE_ID")}},
        {"tblBulking", "BULKING", {key("FROMSYS"), key("TOSYS")}},
        {"tblBulkedPackages", "BULKCONT", containerFields(), kContainerMapRows},
        {"tblBulkedWasteDescriptions", "BULKWST", wasteDescriptionFields()},
        {"tblTempBulkedNuclides", "BULKNUC", nuclideFields()},
        {"tblTempNuclides", "NUCLIDES", nuclideFields()},
    };
    return tables;
}

// The comparison is exact, capitals included, so "containr" is not found. The reference points
// into the static list and stays valid after the return.
const FixtureTable& fixtureTable(const QString& foxproTable)
{
    for (const FixtureTable& table : fixtureTables())
        if (foxproTable == QLatin1String(table.foxproTable))
            return table;
    // Without this a misspelt table would go unnoticed, since write asks m_records for the
    // fixture's own names and would pass over the record.
    throw std::invalid_argument("the FoxPro fixture has no table " + foxproTable.toStdString());
}

Value textOrNull(const char* text)
{
    return text ? Value(QString::fromLatin1(text)) : Value::null();
}

} // namespace

FoxproFolder FoxproFolder::OneContainer()
{
    // The records hang together by G1 and S1. The nuclide names waste description A although no
    // WASTE record is added, and OneContainerQuery looks for it among the container's own
    // nuclides.
    FoxproFolder folder;
    folder.add("GENERATR", {{"GEN_ID", "G1"}, {"GEN_NO", "GEN-1"}})
        .add("CONTAINR", {{"SYS_ID", "S1"}, {"GEN_ID", "G1"}, {"CONT_NO", "P-001"}, {"HELD", "Awaiting survey"}})
        .add("NUCLIDES", {{"SYS_ID", "S1"}, {"WASTE_ID", "A"}, {"NUCLIDE", "Co-60"}, {"ACTIVITY", "1.5"}});
    return folder;
}

QString FoxproFolder::OneContainerQuery()
{
    // ExpectOneContainerConverted reads these columns by position, so the order must stay the same
    // in both. The joins are inner ones: a container that lost its generator or its nuclide gives
    // no row at all.
    return QStringLiteral("SELECT w.PackageNumber, g.GenNumber, n.NuclideName, n.ActivityCi FROM tblWastePackages w "
                          "JOIN tblGenerators g ON g.GenKey = w.GenKey "
                          "JOIN tblPackageNuclides n ON n.PackageKey = w.PackageKey");
}

void FoxproFolder::ExpectOneContainerConverted(const RowArray& rows)
{
    // Leaves this function when the count differs, so that no cell of a missing row is read; the
    // calling test itself goes on. The cells below are addressed by column first, then row.
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.at(0, 0), Value("P-001"));
    EXPECT_EQ(rows.at(1, 0), Value("GEN-1"));
    EXPECT_EQ(rows.at(2, 0), Value("Co-60"));
    EXPECT_EQ(rows.at(3, 0), Value(1.5));
}

FoxproFolder& FoxproFolder::add(const QString& table, const Row& row, bool deleted)
{
    const FixtureTable& fixture = fixtureTable(table);
    // Checked before anything is stored, so a throw leaves the records as they were. An unknown
    // field would otherwise vanish, because write asks each row for the fixture's fields only.
    for (const QString& name : row.keys())
        if (std::none_of(fixture.fields.cbegin(), fixture.fields.cend(), [&](const FixtureField& f) { return f.field.name == name; }))
            throw std::invalid_argument("the FoxPro fixture table " + table.toStdString() + " has no field " + name.toStdString());
    m_records[table].append({row, deleted});
    return *this;
}

void FoxproFolder::write(const QString& folder) const
{
    for (const FixtureTable& table : fixtureTables()) {
        QList<DbfWriter::Field> fields;
        for (const FixtureField& f : table.fields)
            fields.append(f.field);
        DbfWriter writer(fields);
        const QString name = QString::fromLatin1(table.foxproTable);
        // A table that got no records yields an empty list here, and its file is still written
        // below.
        for (const auto& [row, deleted] : m_records.value(name)) {
            QList<QByteArray> cells;
            // Cells must follow the table's field order, not the row's, which QMap sorts by name.
            // A GENERATR row of GEN_ID and GEN_NO gives three cells, the last one empty for
            // GEN_NAME.
            for (const DbfWriter::Field& f : fields)
                cells.append(row.value(f.name));
            writer.addRecord(cells, deleted);
        }
        writer.write(folder, name);
    }
}

void FoxproFolder::AddFieldMaps(const QString& structurePath)
{
    const SchemaConnection structure(structurePath, SchemaConnection::Access::ReadWrite);
    const QSqlDatabase db = structure.database();
    // All tables are named and mapped in one transaction; an exception on the way leaves before
    // COMMIT.
    structure.execute(QStringLiteral("BEGIN"));
    qint64 mapNumber = 0;
    for (const FixtureTable& table : fixtureTables()) {
        ++mapNumber;
        // Exactly one data table must take the number. None or several matches raise
        // std::invalid_argument, so map rows are not written for a table that the structure
        // database does not list.
        if (ExecuteOn(db, QStringLiteral("UPDATE tblDataTables SET foxprotable = ?, FoxproStructureNumber = ? WHERE tablename = ?"),
                      {QString::fromLatin1(table.foxproTable), mapNumber, QString::fromLatin1(table.dataTable)})
            != 1)
            throw std::invalid_argument(std::string("the structure database has no data table ") + table.dataTable);
        const QString insert = QStringLiteral("INSERT INTO tblFoxpro2Access (FoxproStructureNumber, FoxproField, AccessField, "
                                              "CheckForField) VALUES (?, ?, ?, ?)");
        // Plain pairs carry no probe column. Earlier map rows are not deleted, so a second call on
        // the same file would try to insert the same pairs again.
        for (const FixtureField& f : table.fields)
            if (f.accessField)
                ExecuteOn(db, insert, {mapNumber, f.field.name, QString::fromLatin1(f.accessField), Value::null()});
        for (const ExtraMapRow& extra : table.extraMapRows)
            ExecuteOn(db, insert, {mapNumber, textOrNull(extra.foxproField), textOrNull(extra.accessField), textOrNull(extra.checkForField)});
    }
    structure.execute(QStringLiteral("COMMIT"));
}
