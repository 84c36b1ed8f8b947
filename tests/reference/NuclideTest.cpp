#include "ReferenceTestSupport.h"

#include "reference/clsNuclide.h"
#include "reference/clsNuclideList.h"

#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

using namespace ReferenceTest;

namespace {

class NuclideTest : public ::testing::Test
{
protected:
    static QList<Value> storedRow(const QString& name)
    {
        return firstRow(QStringLiteral("SELECT NuclideName, HalfLife, HalfLifeUnit, Weight, AtomicNumber FROM tblNuclideList "
                                       "WHERE NuclideName = ?"),
                        {name});
    }
    static qint64 nuclideCount() { return countRows(QStringLiteral("SELECT count(*) FROM tblNuclideList")); }

    SharedConnectionFixture database;
};

} // namespace

TEST_F(NuclideTest, LoadTakesTheStoredRowAndAMissingNameLeavesTheObjectCleared)
{
    clsNuclide nuclide;
    nuclide.Load(QStringLiteral("CO-60"));
    EXPECT_EQ(nuclide.NuclideName(), Value("Co-60"));
    EXPECT_EQ(nuclide.HalfLife(), Value(5.2714));
    EXPECT_EQ(nuclide.HalfLifeUnit(), Value("y"));
    EXPECT_EQ(nuclide.Weight(), Value(59.933816));
    EXPECT_EQ(nuclide.AtomicNumber(), Value(27));
    EXPECT_EQ(nuclide.Status(), 0);

    ExecuteSql(QStringLiteral("INSERT INTO tblNuclideList (NuclideName) VALUES ('Xx-1')"));
    nuclide.Load(QStringLiteral("Xx-1"));
    EXPECT_EQ(nuclide.HalfLife(), Value::null());
    EXPECT_EQ(nuclide.HalfLifeUnit(), Value());   // a Null unit and atomic number read as Empty
    EXPECT_EQ(nuclide.Weight(), Value::null());
    EXPECT_EQ(nuclide.AtomicNumber(), Value());

    nuclide.Load(QStringLiteral("Zz-999"));
    EXPECT_EQ(nuclide.NuclideName(), Value());
    EXPECT_EQ(nuclide.HalfLife(), Value::null());
    EXPECT_EQ(nuclide.AtomicNumber(), Value());
}

TEST_F(NuclideTest, SaveUpdatesTheRowOfItsTrimmedNameLetterCaseIncludedAndARenameAddsARow)
{
    clsNuclide nuclide;
    nuclide.Load(QStringLiteral("Co-60"));
    nuclide.setNuclideName(QStringLiteral("CO-60 "));
    nuclide.setHalfLife(QStringLiteral(" 5.27 "));
    EXPECT_EQ(nuclide.Status(), 1);
    nuclide.Save();
    EXPECT_EQ(nuclide.Status(), 0);
    EXPECT_EQ(storedRow(QStringLiteral("Co-60")), (QList<Value>{"CO-60", 5.27, "y", 59.933816, 27}));
    EXPECT_EQ(nuclideCount(), 236);

    nuclide.setNuclideName(QStringLiteral("Co-60m"));
    nuclide.setHalfLife(10.467);
    nuclide.setHalfLifeUnit(QStringLiteral("m"));
    nuclide.Save();
    EXPECT_EQ(storedRow(QStringLiteral("Co-60m")), (QList<Value>{"Co-60m", 10.467, "m", 59.933816, 27}));
    EXPECT_EQ(storedRow(QStringLiteral("Co-60")).value(1), Value(5.27));
    EXPECT_EQ(nuclideCount(), 237);

    clsNuclide bare;
    bare.setNuclideName(QStringLiteral("Xx-2"));
    bare.setAtomicNumber(QStringLiteral("  "));
    bare.Save();
    EXPECT_EQ(storedRow(QStringLiteral("Xx-2")), (QList<Value>{"Xx-2", Value::null(), Value::null(), Value::null(), Value::null()}));
}

TEST_F(NuclideTest, SaveRefusesAValueThatIsNotANumberOrABlankNameAndWritesNothing)
{
    struct Case {
        const char* field;
        void (clsNuclide::*set)(const Value&);
        Value value;
        long error;
    };
    const QList<Case> cases{
        {"HalfLife", &clsNuclide::setHalfLife, "abc", VsErrorNumber::TypeMismatch},
        {"Weight", &clsNuclide::setWeight, "59.9 u", VsErrorNumber::TypeMismatch},
        {"AtomicNumber", &clsNuclide::setAtomicNumber, "27.5", VsErrorNumber::TypeMismatch},
        {"AtomicNumber", &clsNuclide::setAtomicNumber, "Co", VsErrorNumber::TypeMismatch},
        {"NuclideName", &clsNuclide::setNuclideName, "   ", 3058},
    };
    const QList<Value> before = storedRow(QStringLiteral("Co-60"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + testing::PrintToString(c.value));
        clsNuclide nuclide;
        nuclide.Load(QStringLiteral("Co-60"));
        nuclide.setHalfLifeUnit(QStringLiteral("d"));
        (nuclide.*c.set)(c.value);
        try {
            nuclide.Save();
            ADD_FAILURE() << "saved";
        } catch (const VsError& error) {
            EXPECT_EQ(error.number(), c.error);
            if (c.error == VsErrorNumber::TypeMismatch)
                EXPECT_TRUE(error.description().contains(QLatin1String(c.field))) << error.description().toStdString();
        }
        EXPECT_EQ(nuclide.Status(), 1);
    }
    EXPECT_EQ(storedRow(QStringLiteral("Co-60")), before);
    EXPECT_EQ(nuclideCount(), 236);
}

TEST_F(NuclideTest, NumbersAreStoredAsNumbers)
{
    clsNuclide nuclide;
    nuclide.setNuclideName(QStringLiteral("Xx-3"));
    nuclide.setHalfLife(QStringLiteral("1,500"));
    nuclide.setWeight(QStringLiteral("3.016E+0"));
    nuclide.setAtomicNumber(QStringLiteral("27.0"));
    nuclide.Save();
    EXPECT_EQ(firstRow(QStringLiteral("SELECT typeof(HalfLife), HalfLife, typeof(Weight), typeof(AtomicNumber), AtomicNumber "
                                      "FROM tblNuclideList WHERE NuclideName = 'Xx-3'")),
              (QList<Value>{"real", 1500.0, "real", "integer", 27}));
}

TEST_F(NuclideTest, DeleteRemovesTheRowOfItsNameAndACleared)
{
    clsNuclide cleared;
    cleared.Delete();
    EXPECT_EQ(nuclideCount(), 236);

    clsNuclide nuclide;
    nuclide.setNuclideName(QStringLiteral(" cs-137"));
    nuclide.Delete();
    EXPECT_TRUE(storedRow(QStringLiteral("Cs-137")).isEmpty());
    EXPECT_EQ(nuclideCount(), 235);
    EXPECT_EQ(nuclide.NuclideName(), Value(" cs-137"));
}

TEST_F(NuclideTest, TheListReadsEveryRowOnceAndFindsNamesInAnyLetterCase)
{
    clsNuclideList list;
    list.Load();
    ASSERT_EQ(list.Count(), 236);
    const auto cobalt = list.Item(QStringLiteral("cO-60"));
    ASSERT_NE(cobalt, nullptr);
    EXPECT_EQ(cobalt->NuclideName(), Value("Co-60"));
    EXPECT_EQ(cobalt->HalfLife(), Value(5.2714));
    EXPECT_EQ(cobalt->HalfLifeUnit(), Value("y"));
    EXPECT_EQ(list.Item(QStringLiteral("Co-61")), nullptr);
    EXPECT_EQ(list.Count(), 236);

    QStringList names;
    for (const clsNuclide& nuclide : list)
        names << nuclide.NuclideName().stringValue();
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names, sorted);

    // A second reading updates the items in place and adds none.
    ExecuteSql(QStringLiteral("UPDATE tblNuclideList SET HalfLife = NULL, HalfLifeUnit = NULL WHERE NuclideName = 'Co-60'"));
    list.Load();
    EXPECT_EQ(list.Count(), 236);
    EXPECT_EQ(list.Item(QStringLiteral("CO-60")), cobalt);
    EXPECT_EQ(cobalt->HalfLife(), Value::null());
    EXPECT_EQ(cobalt->HalfLifeUnit(), Value::null());   // as the row holds it
}

TEST_F(NuclideTest, TheListAddsAMissingNameOnceWhenAsked)
{
    clsNuclideList list;
    const auto added = list.Item(QStringLiteral("Xx-9"), true);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(list.Item(QStringLiteral("XX-9"), true), added);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(added->HalfLife(), Value::null());
    EXPECT_EQ(added->NuclideName(), Value());

    // Items without a row stay through a reading and keep their place.
    list.Load();
    EXPECT_EQ(list.Count(), 237);
    EXPECT_EQ(&*list.begin(), added.get());

    list.RemoveAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Item(QStringLiteral("Co-60")), nullptr);
}
