#include "core/Database.h"
#include "core/ScopedTransaction.h"
#include "platform/error/VsError.h"
#include "support/DataDbFixture.h"

#include <gtest/gtest.h>

namespace {

qint64 generatorCount()
{
    return QueryRows(QStringLiteral("SELECT count(*) FROM tblGenerators")).at(0, 0).longValue();
}

void addNamedGenerator(const char* name)
{
    ExecuteSql(QStringLiteral("INSERT INTO tblGenerators (GenName) VALUES (?)"), {Value(name)});
}

class NestedTransactionTest : public ::testing::Test
{
protected:
    SharedConnectionFixture database;
};

} // namespace

TEST_F(NestedTransactionTest, InnerRollbackKeepsTheOuterWorkAndOuterRollbackUndoesTheInnerCommit)
{
    EXPECT_EQ(TransactionDepth(), 0);
    {
        ScopedTransaction outer;
        addNamedGenerator("outer");
        EXPECT_THROW(RunInTransaction([] {
                         addNamedGenerator("inner");
                         EXPECT_EQ(TransactionDepth(), 2);
                         throw VsError(1, QStringLiteral("refused"));
                     }),
                     VsError);
        EXPECT_EQ(TransactionDepth(), 1);
        EXPECT_EQ(generatorCount(), 1) << "only the inner work went";
        RunInTransaction([] { addNamedGenerator("kept inner"); });
        outer.Commit();
    }
    EXPECT_EQ(TransactionDepth(), 0);
    EXPECT_EQ(generatorCount(), 2);
    {
        ScopedTransaction outer;
        RunInTransaction([] { addNamedGenerator("committed inside"); });
        // Left without a commit: the inner commit goes with the outer rollback.
    }
    EXPECT_EQ(generatorCount(), 2);
    RunInTransaction([] { addNamedGenerator("after"); });
    EXPECT_EQ(generatorCount(), 3) << "a transaction after the nested ones is a plain one again";
}
