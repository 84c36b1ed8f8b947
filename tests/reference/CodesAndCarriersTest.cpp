#include "ReferenceTestSupport.h"

#include "core/AppPaths.h"
#include "reference/clsCarriers.h"
#include "reference/clsCodes.h"

#include "support/DataDbFixture.h"

#include <QSqlDatabase>

#include <gtest/gtest.h>

using namespace ReferenceTest;

namespace {

class CodesAndCarriersTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
};

} // namespace

TEST_F(CodesAndCarriersTest, ACarrierIsStoredTrimmedWithBlanksAsNullAndTakesTheKeyTheDatabaseGave)
{
    clsCarriers first;
    first.setName(QStringLiteral("First Freight"));
    first.Save();
    const Value firstKey = first.CarrierKey();
    ASSERT_FALSE(firstKey.isNull());
    first.Delete();

    // The newest row is gone, yet its key is not given again.
    clsCarriers carrier;
    carrier.setName(QStringLiteral("  Palmetto Haulers "));
    carrier.setAddressLine1(QStringLiteral("   "));
    carrier.setCity(QStringLiteral("Columbia"));
    carrier.setEPAId(QStringLiteral("SCD 123 "));
    EXPECT_EQ(carrier.Status(), 1);
    carrier.Save();
    EXPECT_EQ(carrier.Status(), 0);
    EXPECT_GT(carrier.CarrierKey().longValue(), firstKey.longValue());
    EXPECT_EQ(firstRow(QStringLiteral("SELECT Name, AddressLine1, AddressLine2, City, EPAId FROM tblCarriers WHERE CarrierKey = ?"),
                       {carrier.CarrierKey()}),
              (QList<Value>{"Palmetto Haulers", Value::null(), Value::null(), "Columbia", "SCD 123"}));

    carrier.setPhone(QStringLiteral("803-555-0100"));
    carrier.Save();
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM tblCarriers WHERE Phone = '803-555-0100'")), 1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM tblCarriers")), 1);
}

TEST_F(CodesAndCarriersTest, LoadingAKeyWithoutARowKeepsTheRecordLoadedBefore)
{
    ExecuteSql(QStringLiteral("INSERT INTO tblCarriers (CarrierKey, Name) VALUES (7, 'Seven Trucking')"));
    clsCarriers carrier;
    carrier.Load(7);
    carrier.Load(8);
    EXPECT_EQ(carrier.CarrierKey(), Value(7));
    EXPECT_EQ(carrier.Name(), QStringLiteral("Seven Trucking"));
    EXPECT_EQ(carrier.City(), QString());

    clsCodes code;
    code.setCodeType(QStringLiteral("LOCATION"));
    code.setCodeDescription(QStringLiteral("Yard"));
    code.Save();
    const Value key = code.CodeKey();
    clsCodes loaded;
    loaded.Load(qint32(key.longValue()));
    loaded.Load(qint32(key.longValue()) + 1);
    EXPECT_EQ(loaded.CodeKey(), key);
    EXPECT_EQ(loaded.CodeType(), QStringLiteral("LOCATION"));
    EXPECT_EQ(loaded.CodeName(), QString());   // stored Null
    EXPECT_EQ(loaded.CodeDescription(), QStringLiteral("Yard"));
    EXPECT_EQ(loaded.Status(), 0);
}

TEST_F(CodesAndCarriersTest, UpdatingOrDeletingARecordWhoseRowIsGoneRaises)
{
    clsCodes code;
    code.setCodeType(QStringLiteral("HOLD REASON"));
    code.setCodeDescription(QStringLiteral("Awaiting survey"));
    code.Save();
    clsCarriers carrier;
    carrier.setName(QStringLiteral("Gone Freight"));
    carrier.Save();
    ExecuteSql(QStringLiteral("DELETE FROM tblCodes WHERE CodeKey = ?"), {code.CodeKey()});
    ExecuteSql(QStringLiteral("DELETE FROM tblCarriers"));

    code.setCodeDescription(QStringLiteral("Changed"));
    carrier.setName(QStringLiteral("Changed"));
    EXPECT_EQ(errorNumberOf([&] { code.Save(); }), VsErrorNumber::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { carrier.Save(); }), VsErrorNumber::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { code.Delete(); }), VsErrorNumber::NoCurrentRecord);
    EXPECT_EQ(code.Status(), 1);
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM tblCodes WHERE CodeDescription = 'Changed'")), 0);
    EXPECT_EQ(countRows(QStringLiteral("SELECT count(*) FROM tblCarriers")), 0);

    clsCodes unsaved;
    unsaved.Delete();   // nothing to delete
}

TEST_F(CodesAndCarriersTest, ACodeIsReservedWhenTheStructureDatabaseHoldsItsTypeAndName)
{
    RunSqlOnFile(AppPaths::structureDbPath(),
                 {QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES ('WASTE CODES', '55', 'Resins')"),
                  QStringLiteral("INSERT INTO tblCodes (CodeType, CodeName, CodeDescription) VALUES ('SOLID CODES', 'Ab', 'Cement')")});
    struct Case {
        const char* type;
        const char* name;
        bool deletable;
    };
    const QList<Case> cases{
        {"WASTE CODES", "55", false},
        {"waste codes", "55", false},
        {"WASTE CODES", "55 ", false},   // stored trimmed, so tested trimmed
        {" WASTE CODES", " 55", false},
        {"SOLID CODES", "AB", false},
        {"SOLID CODES", "55", true},
        {"WASTE CODES", "56", true},
        {"WASTE CODES", "", true},
        {"WASTE CODES", "   ", true},
    };
    const QStringList connections = QSqlDatabase::connectionNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " / " + c.name);
        clsCodes code;
        code.setCodeType(QString::fromLatin1(c.type));
        code.setCodeName(QString::fromLatin1(c.name));
        code.setCodeDescription(QStringLiteral("Mine"));
        EXPECT_EQ(code.IsDeletable(), c.deletable);
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), connections);   // the structure database is closed again
}

TEST_F(CodesAndCarriersTest, TheReservedCodeTestFailsWithoutAStructureDatabase)
{
    QFile::remove(AppPaths::structureDbPath());
    clsCodes code;
    code.setCodeType(QStringLiteral("WASTE CODES"));
    code.setCodeName(QStringLiteral("55"));
    EXPECT_EQ(errorNumberOf([&] { code.IsDeletable(); }), 3024);
}
