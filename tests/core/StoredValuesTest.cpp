/*
 * Checks that values already in a SQLite file, whatever their type or byte encoding, read sensibly
 * and are written back exactly as they were stored. The fixture's tests insert odd rows with raw
 * SQL, read them through the query helpers or the record classes, and, where a record is saved or
 * a look-up made, compare the tables' stored bytes before and after. The last test opens small
 * files of its own instead, since SQLite fixes a file's encoding before its first table is made.
 * The case tables hold SQL literals, so that each value enters the file with exactly the type and
 * bytes written there.
 */
#include "containers/clsWastePackage.h"
#include "core/Database.h"
#include "core/SqliteStatement.h"
#include "manifest_editor/clsAuthSign.h"
#include "manifest_editor/clsManifestTemplate.h"
#include "manifests/clsGenericManifest.h"
#include "manifests/clsManifest.h"
#include "reference/clsCarriers.h"
#include "reference/clsCodes.h"
#include "reference/clsGenerator.h"
#include "reference/clsNuclide.h"
#include "reference/clsProperShippingNames.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <functional>

namespace {

class StoredValuesTest : public ::testing::Test
{
protected:
    // Google Test makes a new fixture object for each test, so this member is set up before each
    // test body and torn down after it. The tests call ExecuteSql and ExecuteInsert without
    // opening a connection first.
    SharedConnectionFixture database;
};

} // namespace

// A value of a date or yes/no column reads as its column's kind where it has one clear reading
// (a day number as its date), and any other value as it is stored, a blob as its text.
TEST_F(StoredValuesTest, DateAndYesNoColumnsReadEachValueThatHasOneReadingAndLeaveTheRest)
{
    // Day numbers count from 30 December 1899 as day 0, which is why -1 below is the 29th. Day
    // 46000 is then 9 December 2025, and 46000.25 adds a quarter of a day, 6 * 3600 seconds, to
    // reach 06:00.
    const QDateTime dayNumber46000(QDate(2025, 12, 9), QTime(0, 0));
    // The quotes inside `sql` belong to the literal: 46000 is a number and '46000' a text. In the
    // yes/no column a number other than 0 reads as true, even 0.5, and the words true and false
    // read in the spellings tried, but 'yes' and the empty text stay texts. TruckNumber is the
    // control: there a text that looks like a day number or a yes/no word must stay as it is.
    const struct {
        const char* column;
        const char* sql;
        Value read;
    } cases[] = {
        {"ShippingDate", "'2026-12-14'", QDateTime(QDate(2026, 12, 14), QTime(0, 0))},
        {"ShippingDate", "'2026-12-14 10:30:00'", QDateTime(QDate(2026, 12, 14), QTime(10, 30))},
        {"ShippingDate", "'12/14/2026'", "12/14/2026"},   // a record reads it as it reads any date text
        {"ShippingDate", "46000", dayNumber46000},
        {"ShippingDate", "46000.25", dayNumber46000.addSecs(6 * 3600)},
        {"ShippingDate", "-1", QDateTime(QDate(1899, 12, 29), QTime(0, 0))},
        {"ShippingDate", "1e300", 1e300},   // beyond the last date
        {"ShippingDate", "'someday'", "someday"},
        {"ShippingDate", "'13/01/2024'", "13/01/2024"},
        {"ShippingDate", "X'41'", "A"},
        {"ShippingDate", "NULL", Value::null()},
        {"ExclusiveUse", "1", true},
        {"ExclusiveUse", "0", false},
        {"ExclusiveUse", "-1", true},
        {"ExclusiveUse", "0.5", true},
        {"ExclusiveUse", "'True'", true},
        {"ExclusiveUse", "'false'", false},
        {"ExclusiveUse", "'yes'", "yes"},
        {"ExclusiveUse", "''", ""},
        {"ExclusiveUse", "NULL", Value::null()},
        {"TruckNumber", "'46000'", "46000"},
        {"TruckNumber", "'True'", "True"},
    };
    // Each case replaces the row of the one before, so the order of the cases does not matter.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.sql);
        // Without this, row 0 read below could be an earlier case's row.
        ExecuteSql(QStringLiteral("DELETE FROM tblManifests"));
        // The literal is put into the statement, not bound, so that SQLite itself decides its
        // type; a column name could not be bound at all.
        ExecuteSql(QStringLiteral("INSERT INTO tblManifests (%1) VALUES (%2)").arg(QLatin1String(c.column), QLatin1String(c.sql)));
        EXPECT_EQ(QueryRows(QStringLiteral("SELECT %1 FROM tblManifests").arg(QLatin1String(c.column))).at(0, 0), c.read);
    }
}

// Each record kind that a window loads and saves, loaded from a row that a database from
// elsewhere holds (texts whose bytes are not UTF-8 and a column of the file's own among its
// values) and saved untouched, leaves the row byte for byte as it was.
TEST_F(StoredValuesTest, EveryRecordKindSavedUntouchedKeepsItsStoredRow)
{
    // `insert` is what follows the table's name in the INSERT statement. `loadAndSave` gets the
    // key of the new row; the kinds that are loaded by name ignore it and repeat the name from
    // `insert`, so the two must be changed together.
    const struct {
        const char* table;
        const char* insert;
        std::function<void(qint32 key)> loadAndSave;
    } cases[] = {
        {"tblGenerators", "(GenNumber, GenName, GenCity, GenComments, GenAddressLine1) VALUES (' G-1 ', X'FF41', 42, X'00', CAST(X'50FF61E9' AS TEXT))",
         [](qint32 key) {
             // The spaces around ' G-1 ', the number in GenCity and the blobs would each be lost
             // by a save that wrote back trimmed or converted texts.
             clsGenerator record;
             record.Load(key);
             record.Save(false);
         }},
        {"tblCarriers", "(Name, City, Comments, AddressLine1) VALUES ('Haul ', 7.5, X'C0FFEE', CAST(X'E9' AS TEXT))",
         [](qint32 key) {
             clsCarriers record;
             record.Load(key);
             record.Save();
         }},
        {"tblCodes", "(CodeType, CodeName, CodeDescription) VALUES ('WASTE CODES', CAST(X'31E9' AS TEXT), X'80')",
         [](qint32 key) {
             clsCodes record;
             record.Load(key);
             record.Save();
         }},
        {"tblAuthSign", "(Block10Name, Block10Title, SignOrigPhone) VALUES (CAST(X'5061E9' AS TEXT), X'FE', 5551234)",
         [](qint32 key) {
             clsAuthSign record;
             record.Load(key);
             record.Save();
         }},
        {"tblManifestTemplates",
         "(TemplateName, ShippingDate, ExclusiveUse, EPAManifest, RadiationLevelsInMilliSv, GenName, ManifestType,"
         " ManifestNotes, ManifestNumber) VALUES (' Weekly ', 46000, 'yes', -1, 'True', X'FF00', '  ', X'80', CAST(X'4DE9' AS TEXT))",
         [](qint32 key) {
             // The yes/no values stand here in three forms (the text 'yes', the number -1 and the
             // text 'True') and the date as a day number. Each must go back in its own form, not
             // as the date or boolean that it reads as.
             clsManifestTemplate record;
             record.Load(key);
             record.Save();
         }},
        {"tblGenericManifests", "(ManifestName, ManifestTitle, PermitTitle, RTF540Footer, ManifestStyle) VALUES ('Own', ' T ', 3, X'7B5C7274667D00', CAST(X'E9' AS TEXT))",
         [](qint32) {
             clsGenericManifest record;
             record.Load(QStringLiteral("Own"));
             record.Save();
         }},
        {"tblProperShippingNames", "(Description) VALUES (' Radioactive material ')",
         [](qint32) {
             clsProperShippingNames record;
             // The spaces at both ends are part of the stored name, so the look-up has to pass
             // them too.
             record.Load(QStringLiteral(" Radioactive material "));
             record.Save();
         }},
        {"tblNuclideList", "(NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber) VALUES ('Xx-1', 'long', X'79', CAST(X'31E9' AS TEXT), 27.0)",
         [](qint32) {
             clsNuclide record;
             record.Load(QStringLiteral("Xx-1"));
             record.Save();
         }},
        // Keyed by a text whose bytes are not UTF-8, found by the text as it reads.
        {"tblGenericManifests", "(ManifestName, ManifestTitle) VALUES (CAST(X'4FE9' AS TEXT), 'T')",
         [](qint32) {
             clsGenericManifest record;
             // The bytes 4F E9 are an O and a lone E9, which is no UTF-8; read as Windows-1252
             // they give "Oé", the text asked for here.
             record.Load(QStringLiteral(u"O\u00E9"));
             record.Save();
         }},
        {"tblProperShippingNames", "(Description) VALUES (CAST(X'52E9' AS TEXT))",
         [](qint32) {
             clsProperShippingNames record;
             // The stored text begins with a capital R (byte 52) and the look-up with a small r,
             // so this case also needs a match that ignores case.
             record.Load(QStringLiteral(u"r\u00E9"));
             record.Save();
         }},
        {"tblNuclideList", "(NuclideName, HalfLife) VALUES (CAST(X'58E92D31' AS TEXT), 5.27)",
         [](qint32) {
             clsNuclide record;
             record.Load(QStringLiteral(u"X\u00E9-1"));
             record.Save();
         }},
    };
    // Some tables occur in more than one case, and SQLite refuses to add a column whose name the
    // table already has, so the tables already altered are noted.
    QSet<QString> altered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QLatin1String(c.table);
        if (!altered.contains(table))
            ExecuteSql(QStringLiteral("ALTER TABLE %1 ADD COLUMN SiteRemark").arg(table));
        altered.insert(table);
        // The key comes from the insert itself, so the cases need no fixed key numbers.
        const Value key = ExecuteInsert(QStringLiteral("INSERT INTO %1 %2").arg(table, QLatin1String(c.insert)));
        // The byte FF can occur in no UTF-8 text. It has to be in place before the bytes are noted
        // below, so that a save which drops or rewrites a column it does not know shows as a
        // difference. With no WHERE, the statement also sets the rows that earlier cases left in
        // the table.
        ExecuteSql(QStringLiteral("UPDATE %1 SET SiteRemark = CAST(X'FF' AS TEXT)").arg(table));
        // Taken from the finished rows, so whatever SQLite's column affinity converted on insert
        // is already in it, and only changes made by the load and save count.
        const QStringList before = StoredBytes(table);
        c.loadAndSave(qint32(key.longValue()));
        EXPECT_EQ(StoredBytes(table), before);
    }
}

// A look-up by a text as a record or a window shows it finds the row that a site's converted
// file stores in bytes that are not UTF-8 (a Windows-1252 'é' as E9), and adds or changes nothing.
TEST_F(StoredValuesTest, LookUpsByATextShownFromBytesThatAreNotUtf8FindTheirRow)
{
    // Returns the new row's key, which the look-ups below are expected to find.
    const auto added = [](const char* sql, const QList<Value>& params = {}) { return ExecuteInsert(QLatin1String(sql), params); };
    // The bytes read as number "Gé" and name "Café".
    const Value generator =
        added("INSERT INTO tblGenerators (GenNumber, GenName) VALUES (CAST(X'47E9' AS TEXT), CAST(X'436166E9' AS TEXT))");
    // This name mixes both kinds of byte: N, a lone E9, then C3 A9, the UTF-8 form of the same
    // letter. It must read as "Néé", so the valid pair is taken as UTF-8 and only the stray byte
    // as Windows-1252.
    const Value unnumbered = added("INSERT INTO tblGenerators (GenName) VALUES (CAST(X'4EE9C3A9' AS TEXT))");
    // The container is stored under the generator above, the same key that `duplicateOf` sets
    // before it asks.
    const Value container =
        added("INSERT INTO tblWastePackages (GenKey, PackageNumber) VALUES (?, CAST(X'41E9' AS TEXT))", {generator});
    added("INSERT INTO tblManifests (ManifestNumber) VALUES (CAST(X'4DE9' AS TEXT))");
    const Value signer = added("INSERT INTO tblAuthSign (Block10Name) VALUES (CAST(X'5061E9' AS TEXT))");
    const QStringList tables{"tblGenerators", "tblWastePackages", "tblManifests", "tblAuthSign"};
    // Noted once all rows are in, so that a row added or changed by any look-up shows in the
    // comparison at the end.
    const QStringList before = StoredBytesOf(tables);

    // Asks through a package that is never saved; the answer is the key of the stored container
    // with that number, or null when there is none.
    const auto duplicateOf = [&](const QString& number) {
        clsWastePackage package;
        package.setGenKey(generator);
        package.setPackageNumber(number);
        return package.DuplicateKey();
    };
    // IsDuplicate only says yes or no, so its answer is wrapped in a Value to fit the same table
    // as the keys.
    const auto manifestNumbered = [](const QString& number) {
        clsManifest manifest;
        manifest.setManifestNumber(number);
        return Value(manifest.IsDuplicate());
    };
    // The record's key after the load tells which row was found.
    const auto signerNamed = [](const QString& name) {
        clsAuthSign record;
        record.LoadByName(name);
        return record.AuthSignID();
    };
    // Two of the look-ups use a small letter where the file has a capital ("gé" for "Gé", "mé" for
    // "Mé"), so case must not matter, while "Cafe" without its accent must find nothing even
    // beside the right number. The last case expects the key in its stored bytes, 4D E9, and not
    // in the form in which it was asked for.
    const struct {
        const char* lookUp;
        std::function<Value()> found;
        Value expected;
    } cases[] = {
        {"generator by number and name", [] { return clsGenerator().Find(QStringLiteral(u"g\u00E9"), QStringLiteral(u"Caf\u00E9"), true); },
         generator},
        {"generator by a name of both kinds", [] { return clsGenerator().Find(Value(), QStringLiteral(u"N\u00E9\u00E9"), false); },
         unnumbered},
        {"generator of another name", [] { return clsGenerator().Find(QStringLiteral(u"G\u00E9"), QStringLiteral("Cafe"), false); },
         Value::null()},
        {"container number", [&] { return duplicateOf(QStringLiteral(u"A\u00E9")); }, container},
        {"container of another number", [&] { return duplicateOf(QStringLiteral("A")); }, Value::null()},
        {"manifest number", [&] { return manifestNumbered(QStringLiteral(u"M\u00E9")); }, Value(true)},
        {"signer's name", [&] { return signerNamed(QStringLiteral(u"Pa\u00E9")); }, signer},
        {"key as stored", [] { return StoredTextKey("tblManifests", "ManifestNumber", QStringLiteral(u"m\u00E9")); },
         Value::textBytes("M\xE9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lookUp);
        // The look-ups run only here, when `found` is called.
        EXPECT_EQ(c.found(), c.expected);
    }
    EXPECT_EQ(StoredBytesOf(tables), before);
}

// A stored text reads as it reads best and binds back byte for byte, in a file of UTF-8, whose
// bytes may be no UTF-8, and in one of UTF-16, whose units SQLite hands over as they are stored,
// lone surrogate halves included.
TEST(StoredTexts, ReadAsTheyReadBestAndBindBackAsStoredInEitherEncoding)
{
    // `bytes` is hex in the file's own encoding. ED B0 80 would be the lone surrogate DC00 written
    // as if it were UTF-8; as that is not valid, each byte reads by itself as í, ° and €. In
    // UTF-16le the low byte comes first, so 00 DC is the unit DC00 and 41 00 is A.
    const struct {
        const char* encoding;
        const char* bytes;   // as the file stores the text
        QString read;
    } cases[] = {
        {"UTF-8", "50FF61E9", QStringLiteral(u"P\u00FFa\u00E9")},
        {"UTF-8", "EDB080", QStringLiteral(u"\u00ED\u00B0\u20AC")},
        {"UTF-8", "436166C3A9", QStringLiteral(u"Caf\u00E9")},
        {"UTF-16le", "00DC4100", QString(QChar(0xDC00)) + u'A'},
        {"UTF-16le", "43006100", QStringLiteral("Ca")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encoding) + " " + c.bytes);
        // Each case needs a new file, because the encoding of one that already has tables cannot
        // be changed.
        QTemporaryDir folder;
        {
            // The inner block makes the connection, the query and both statements go out of scope
            // before removeDatabase, which Qt wants called only when nothing uses the connection
            // any more.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("encoded"));
            db.setDatabaseName(folder.filePath(QStringLiteral("encoded.db")));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& statement : {QStringLiteral("PRAGMA encoding = '%1'").arg(QLatin1String(c.encoding)),
                                             QStringLiteral("CREATE TABLE t (x TEXT)"),
                                             QStringLiteral("INSERT INTO t VALUES (CAST(X'%1' AS TEXT))").arg(QLatin1String(c.bytes))})
                ASSERT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
            SqliteStatement select(db, QStringLiteral("SELECT x FROM t"), QString());
            ASSERT_TRUE(select.step());
            EXPECT_EQ(select.column(0), Value(c.read));
            // column() gives the text as it reads, storedColumn() a value that can be bound again
            // without loss. AsRead must lead from the second to the first.
            const Value stored = select.storedColumn(0);
            EXPECT_EQ(SqliteStatement::AsRead(stored), Value(c.read));
            // Ends the read, which stopped at its first row, before the next statement writes to
            // the same table.
            select.reset();
            SqliteStatement insert(db, QStringLiteral("INSERT INTO t VALUES (?)"), QString());
            insert.run({stored});
            // The table now holds the original and the copy. DISTINCT leaves one row only if both
            // have the same type and the same bytes, so a second row means that the copy differs.
            ASSERT_TRUE(query.exec(QStringLiteral("SELECT DISTINCT typeof(x) || ':' || hex(x) FROM t")));
            ASSERT_TRUE(query.next());
            EXPECT_EQ(query.value(0).toString(), QStringLiteral("text:%1").arg(QLatin1String(c.bytes)));
            EXPECT_FALSE(query.next()) << "written back as another text";
        }
        // The next case uses the same connection name again.
        QSqlDatabase::removeDatabase(QStringLiteral("encoded"));
    }
}
