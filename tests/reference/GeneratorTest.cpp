#include "ReferenceTestSupport.h"

#include "core/ValueHelpers.h"
#include "platform/value/ValueConvert.h"
#include "reference/clsGenerator.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ReferenceTest;

namespace {

class GeneratorTest : public ::testing::Test
{
protected:
    void SetUp() override { seedGenerators(); }

    static void seedGenerators()
    {
        BeginTransaction();
        ExecuteSql(QStringLiteral("DELETE FROM tblGenerators"));
        for (const auto& [key, number, name] : QList<std::tuple<int, Value, Value>>{
                 {1, "100", "Acme Power"},
                 {2, "100", Value::null()},
                 {3, Value::null(), "Solo Labs"},
                 {4, "200", "Twin"},
                 {5, "200", "Twin"},
             })
            ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenKey, GenNumber, GenName, GenCity) VALUES (?, ?, ?, 'Aiken')"),
                       {key, number, name});
        CommitTransaction();
    }
    static qint64 generatorCount() { return countRows(QStringLiteral("SELECT count(*) FROM tblGenerators")); }
    static RowArray allGenerators() { return QueryRows(QStringLiteral("SELECT * FROM tblGenerators ORDER BY GenKey")); }
    static QList<Value> numberNameAndCity(const Value& key)
    {
        return firstRow(QStringLiteral("SELECT GenNumber, GenName, GenCity FROM tblGenerators WHERE GenKey = ?"), {key});
    }

    SharedConnectionFixture database;
};

} // namespace

TEST_F(GeneratorTest, FindLooksUpTheTrimmedNumberAndNameWithoutAdding)
{
    struct Case {
        Value number;
        Value name;
        Value expected;
    };
    const QList<Case> cases{
        {"", "", Value::null()},
        {"   ", "  ", Value::null()},
        {Value::null(), Value::null(), Value::null()},
        {"100", "", 2},             // number only: the row whose name is Null
        {"100", "   ", 2},
        {"", "Solo Labs", 3},       // name only: the row whose number is Null
        {"100", "Acme Power", 1},
        {"100", "ACME POWER", 1},   // letter case does not count
        {"  100 ", " Acme Power  ", 1},
        {"200", "Twin", 4},         // several matches: the first
        {"200", "", Value::null()}, // the number alone is not enough when the rows have names
        {"100", "Other", Value::null()},
        {"", "Twin", Value::null()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.number) + " / " + testing::PrintToString(c.name));
        clsGenerator generator;
        generator.setGenCity(QStringLiteral("kept"));
        EXPECT_EQ(generator.Find(c.number, c.name, false), c.expected);
        EXPECT_EQ(generator.GenCity(), QStringLiteral("kept"));
    }
    EXPECT_EQ(generatorCount(), 5);
}

TEST_F(GeneratorTest, FindAddsANewGeneratorOnlyWhenNotFoundAndGiven)
{
    clsGenerator generator;
    EXPECT_EQ(generator.Find("  ", Value::null(), true), Value::null());
    EXPECT_EQ(generator.Find("100", "acme power", true), Value(1));
    EXPECT_EQ(generatorCount(), 5);

    generator.setGenCity(QStringLiteral("Aiken"));
    const Value key = generator.Find(" 200 ", "", true);
    ASSERT_FALSE(key.isNull());
    EXPECT_GT(key.longValue(), 5);
    EXPECT_EQ(generator.GenKey(), key);
    EXPECT_EQ(generator.GenNumber(), QStringLiteral("200"));
    EXPECT_EQ(generator.GenName(), QString());
    EXPECT_EQ(generator.GenCity(), QString());
    EXPECT_EQ(generator.Status(), 0);
    EXPECT_EQ(numberNameAndCity(key), (QList<Value>{"200", Value::null(), Value::null()}));
    // Found from now on rather than added again.
    EXPECT_EQ(clsGenerator().Find("200", Value::null(), true), key);
    EXPECT_EQ(generatorCount(), 6);
}

// An import that added a generator overwrites it by its G record against the row as added,
// without reading it: that row must be the one stored, and the overwrite then writes what an
// overwrite against the row read writes.
TEST_F(GeneratorTest, TheRowAsAddedIsTheStoredRowAndAnOverwriteAgainstItWritesWhatOneAgainstTheReadRowWrites)
{
    const QString everyColumn = QStringLiteral("GenNumber, GenName, GenAddressLine1, GenAddressLine2, GenCity, GenState, GenZipCode, "
                                               "GenContact, GenContactPhone, GenEmergencyContact, GenEmergencyContactPhone, "
                                               "GenComments, GenPermitNumber, GenSouthCarolinaPermit");
    const auto storedRow = [&](const Value& key) {
        return QueryStoredRow(QStringLiteral("SELECT %1 FROM tblGenerators WHERE GenKey = ?").arg(everyColumn), {key});
    };
    const QList<std::pair<Value, Value>> cases{
        {"300", Value::null()}, {" 301 ", "  Acme  "}, {Value::null(), "Solo"}, {"302", ""}, {"", "Énergie Ltée"}, {"303", "   "},
    };
    for (const auto& [number, name] : cases) {
        SCOPED_TRACE(testing::PrintToString(number) + " / " + testing::PrintToString(name));
        clsGenerator added;
        const Value key = added.Find(number, name, true);
        ASSERT_FALSE(key.isNull());
        const StoredRow stored = storedRow(key);
        const StoredRow asAdded = clsGenerator::RowAsAdded(number, name);
        EXPECT_EQ(asAdded.stored, stored.stored);
        EXPECT_EQ(asAdded.read, stored.read);

        // The G record of the same number and name, with more filled in.
        const auto overwrite = [&, &number = number, &name = name](const std::function<void(clsGenerator&)>& write) {
            clsGenerator record;
            record.setGenNumber(CStr(NzValue(number, QString())));
            record.setGenName(CStr(NzValue(name, QString())));
            record.setGenCity(QStringLiteral("Aiken"));
            write(record);
            return storedRow(key);
        };
        const StoredRow againstRead = overwrite([&](clsGenerator& record) { record.OverwriteStored(key); });
        ExecuteSql(QStringLiteral("UPDATE tblGenerators SET %1 WHERE GenKey = ?")
                       .arg(everyColumn.split(QStringLiteral(", ")).join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?")),
                   stored.stored + QList<Value>{key});
        const StoredRow againstAdded = overwrite([&](clsGenerator& record) { record.OverwriteStored(key, asAdded); });
        EXPECT_EQ(againstAdded.stored, againstRead.stored);
    }
}

TEST_F(GeneratorTest, SavingANewGeneratorOverwritesItsOneMatchOnlyWhenAskedElseInserts)
{
    enum class Outcome { WritesNothing, UpdatesMatch, Inserts };
    struct Case {
        const char* what;
        QString number;
        QString name;
        bool overwrite;
        Outcome outcome;
        QList<Value> stored;   // number, name and city of the row written
        int match = 0;
    };
    const QList<Case> cases{
        {"one match", "100", "ACME POWER", true, Outcome::UpdatesMatch, {"100", "ACME POWER", "Barnwell"}, 1},
        {"one match, no overwrite", "100", "Acme Power", false, Outcome::WritesNothing, {}},
        {"one match with surrounding blanks", " 100 ", "Acme Power  ", true, Outcome::UpdatesMatch, {"100", "Acme Power", "Barnwell"}, 1},
        {"number only", "100", "  ", true, Outcome::UpdatesMatch, {"100", Value::null(), "Barnwell"}, 2},
        {"two matches", "200", "Twin", true, Outcome::Inserts, {"200", "Twin", "Barnwell"}},
        {"no match", "300", "Acme Power", false, Outcome::Inserts, {"300", "Acme Power", "Barnwell"}},
        {"blank number and name", "", " ", false, Outcome::Inserts, {Value::null(), Value::null(), "Barnwell"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seedGenerators();
        const RowArray before = allGenerators();
        clsGenerator generator;
        generator.setGenNumber(c.number);
        generator.setGenName(c.name);
        generator.setGenCity(QStringLiteral(" Barnwell "));
        generator.Save(c.overwrite);

        EXPECT_EQ(generator.Status(), 0);
        switch (c.outcome) {
        case Outcome::WritesNothing:
            EXPECT_TRUE(generator.GenKey().isNull());
            EXPECT_EQ(allGenerators(), before);
            break;
        case Outcome::UpdatesMatch:
            EXPECT_TRUE(generator.GenKey().isNull());
            EXPECT_EQ(generatorCount(), 5);
            EXPECT_EQ(numberNameAndCity(c.match), c.stored);
            break;
        case Outcome::Inserts:
            ASSERT_FALSE(generator.GenKey().isNull());
            EXPECT_GT(generator.GenKey().longValue(), 5);
            EXPECT_EQ(generatorCount(), 6);
            EXPECT_EQ(numberNameAndCity(generator.GenKey()), c.stored);
            break;
        }
    }
}

TEST_F(GeneratorTest, LoadBlanksFirstAndASavedGeneratorIsUpdatedByItsKey)
{
    clsGenerator generator;
    generator.Load(1);
    EXPECT_EQ(generator.GenKey(), Value(1));
    EXPECT_EQ(generator.GenNumber(), QStringLiteral("100"));
    EXPECT_EQ(generator.GenState(), QString());   // a Null column reads as empty
    EXPECT_EQ(generator.Status(), 0);

    generator.setGenState(QStringLiteral("  "));
    generator.setGenName(QStringLiteral("Acme Power Two "));
    EXPECT_EQ(generator.Status(), 1);
    generator.Load(3);
    EXPECT_EQ(generator.Status(), 1);   // Load leaves the change flag
    EXPECT_EQ(generator.GenName(), QStringLiteral("Solo Labs"));

    generator.Load(99);
    EXPECT_TRUE(generator.GenKey().isNull());
    EXPECT_EQ(generator.GenNumber(), QString());
    EXPECT_EQ(generator.GenCity(), QString());

    generator.Load(1);
    generator.setGenName(QStringLiteral("Acme Power Two "));
    generator.Save(false);
    EXPECT_EQ(generator.GenKey(), Value(1));
    EXPECT_EQ(numberNameAndCity(1), (QList<Value>{"100", "Acme Power Two", "Aiken"}));
    EXPECT_EQ(generatorCount(), 5);
}

TEST_F(GeneratorTest, SavingOrDeletingAGeneratorWhoseRowIsGoneRaisesAndWritesNothing)
{
    clsGenerator generator;
    generator.Load(4);
    ExecuteSql(QStringLiteral("DELETE FROM tblGenerators WHERE GenKey = 4"));
    generator.setGenCity(QStringLiteral("Elsewhere"));
    EXPECT_EQ(errorNumberOf([&] { generator.Save(true); }), VsErrorNumber::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { generator.Delete(); }), VsErrorNumber::NoCurrentRecord);
    EXPECT_EQ(generatorCount(), 4);

    generator.Load(5);
    generator.Delete();
    EXPECT_EQ(generatorCount(), 3);
    EXPECT_EQ(generator.GenNumber(), QStringLiteral("200"));   // the object keeps its values
}

TEST_F(GeneratorTest, AGeneratorIsInUseWhileAContainerAWasteDescriptionOrAForm542LineNamesIt)
{
    struct Case {
        const char* namedBy;
        QString insert;
    };
    const QList<Case> cases{
        {"nothing", QString()},
        {"a container", QStringLiteral("INSERT INTO tblWastePackages (GenKey) VALUES (?)")},
        {"a waste description only", QStringLiteral("INSERT INTO tblPackageWasteDescriptions (GenKey) VALUES (?)")},
        {"a Form 542 line only", QStringLiteral("INSERT INTO tbl542Generators (GenKey) VALUES (?)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.namedBy);
        for (const char* table : {"tblWastePackages", "tblPackageWasteDescriptions", "tbl542Generators"})
            ExecuteSql(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        if (!c.insert.isEmpty())
            ExecuteSql(c.insert, {3});
        EXPECT_EQ(GeneratorInUse(3), !c.insert.isEmpty());
        EXPECT_FALSE(GeneratorInUse(4));
    }
}
