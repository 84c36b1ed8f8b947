/*
 * Checks record locks kept as rows of tblLocks: how clsLocks takes, finds and removes them, and
 * what it tells the caller. A lock is identified by table, key and window together, so two windows
 * can hold the same record at once. The fixture tests call LockRec, CheckLock and UnlockRec and
 * look at the table itself through lockRows. The last test has another transaction hold the
 * database file and scripts the answer to the dialog that follows.
 */
#include "core/Database.h"
#include "core/ErrorReporting.h"
#include "core/clsLocks.h"
#include "platform/error/VsError.h"
#include "platform/value/ValueConvert.h"

#include "support/DataDbFixture.h"
#include "support/FileHeldElsewhere.h"
#include "support/QStringPrinter.h"

#include <QDateTime>
#include <QSysInfo>

#include <gtest/gtest.h>

namespace {

// Cut to 16 bits this would be 1, so the check of the stored WindowHandle would notice a narrowed
// value.
constexpr qint64 kWindow = 0x40001;   // beyond 16 bits, as window ids are
constexpr qint64 kOtherWindow = 7;

class LocksTest : public ::testing::Test
{
protected:
    RowArray lockRows() const
    {
        // Cells are read as at(column, row), with columns numbered in the order selected here: 0
        // is TableName and 5 is WindowHandle. Sorting keeps the rows in a fixed order when several
        // windows hold locks.
        return QueryRows(QStringLiteral("SELECT TableName, TableKey, UserID, MachineName, LockDate, WindowHandle "
                                        "FROM tblLocks ORDER BY WindowHandle"));
    }

    SharedConnectionFixture database;
    clsLocks locks;
};

} // namespace

TEST_F(LocksTest, SecondLockOfTheSameRecordAndWindowIsRefusedNamingTheHolder)
{
    // One second early, to leave room for a LockDate stored in whole seconds: a lock taken at
    // 10:00:00.7 and kept as 10:00:00 would otherwise lie before a start noted at 10:00:00.6.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const LockResult first = locks.LockRec(QStringLiteral("tblManifests"), 12, kWindow);
    EXPECT_TRUE(first.Success);
    EXPECT_EQ(first.Message, QStringLiteral("Record locked successfully"));

    const RowArray rows = lockRows();
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.at(0, 0), Value("tblManifests"));
    EXPECT_EQ(rows.at(1, 0), Value(12));
    const QString user = CStr(rows.at(2, 0));
    EXPECT_FALSE(user.isEmpty());
    // USER is not set on every platform; without it the name only has to be non-empty.
    if (qEnvironmentVariableIsSet("USER"))
        EXPECT_EQ(user, qEnvironmentVariable("USER"));
    EXPECT_EQ(rows.at(3, 0), Value(QSysInfo::machineHostName()));
    ASSERT_TRUE(rows.at(4, 0).isDate());
    EXPECT_GE(rows.at(4, 0).dateValue(), before);
    EXPECT_LE(rows.at(4, 0).dateValue(), QDateTime::currentDateTime());
    EXPECT_EQ(rows.at(5, 0), Value(kWindow));

    const LockResult second = locks.LockRec(QStringLiteral("tblManifests"), 12, kWindow);
    EXPECT_FALSE(second.Success);
    // The refusal quotes the holder's stored row, so the expected time is the table's own LockDate
    // put through CStr.
    EXPECT_EQ(second.Message, QStringLiteral("Record already locked by ") + user + QStringLiteral(" on PC ")
                                  + QSysInfo::machineHostName() + QStringLiteral(" at ") + CStr(rows.at(4, 0)));
    EXPECT_EQ(lockRows().rowCount(), 1);
}

TEST_F(LocksTest, EachWindowHoldsItsOwnLock)
{
    EXPECT_TRUE(locks.LockRec(QStringLiteral("tblManifests"), 12, kWindow).Success);
    EXPECT_FALSE(locks.CheckLock(QStringLiteral("tblManifests"), 12, kOtherWindow));
    EXPECT_TRUE(locks.LockRec(QStringLiteral("tblManifests"), 12, kOtherWindow).Success);
    EXPECT_EQ(lockRows().rowCount(), 2);

    // Removes only the row with this window's handle; the other window's lock on the same record
    // must survive.
    EXPECT_TRUE(locks.UnlockRec(QStringLiteral("tblManifests"), 12, kOtherWindow).Success);
    EXPECT_FALSE(locks.CheckLock(QStringLiteral("tblManifests"), 12, kOtherWindow));
    EXPECT_TRUE(locks.CheckLock(QStringLiteral("tblManifests"), 12, kWindow));
    // These two change one part of the identity at a time, first the key and then the table.
    EXPECT_FALSE(locks.CheckLock(QStringLiteral("tblManifests"), 13, kWindow));
    EXPECT_FALSE(locks.CheckLock(QStringLiteral("tblWastePackages"), 12, kWindow));
}

TEST_F(LocksTest, UnlockSaysWhetherItRemovedALock)
{
    // Nothing to remove is an ordinary result with Success false, not an error.
    const LockResult nothing = locks.UnlockRec(QStringLiteral("tblManifests"), 12, kWindow);
    EXPECT_FALSE(nothing.Success);
    EXPECT_EQ(nothing.Message, QStringLiteral("No record to unlock"));

    locks.LockRec(QStringLiteral("tblManifests"), 12, kWindow);
    const LockResult removed = locks.UnlockRec(QStringLiteral("tblManifests"), 12, kWindow);
    EXPECT_TRUE(removed.Success);
    EXPECT_EQ(removed.Message, QStringLiteral("Record unlocked successfully"));
    // A query that finds no rows gives an array without dimensions, so this shows that the table
    // is empty.
    EXPECT_FALSE(lockRows().isDimensioned());
    EXPECT_TRUE(locks.LockRec(QStringLiteral("tblManifests"), 12, kWindow).Success) << "the record can be locked again";
}

// A lock is a write of its own: while another program holds the file, its read of the locks too
// says so as a save does, naming what that program does, and offers to try again; Cancel takes no
// lock and reports nothing more.
TEST(LockWhileAnotherProgramHoldsTheFile, OffersToTryAgainAndCancelTakesNoLock)
{
    for (const OtherProgramHold& other : kOtherProgramHolds) {
        for (const MsgResult answer : {MsgResult::Retry, MsgResult::Cancel}) {
            SCOPED_TRACE(std::string(other.name) + (answer == MsgResult::Retry ? " Retry" : " Cancel"));
            const ShortBusyTimeout shortWait;
            // Destruction runs in reverse order: installed goes before the dialogs it was given,
            // and held before the database whose path it uses.
            SharedConnectionFixture database;
            ForeignTransaction held(database.dataDbPath(), other.statements);
            ActingUi dialogs;
            ScriptedUi::Install installed(dialogs);
            // Retry is expected to end with a lock before held.finish() is reached, so the hold
            // has to end while the dialog is being answered.
            dialogs.answerWhileHeld(held, answer);

            // Stays false when LockRec throws, which is how Cancel comes out.
            bool locked = false;
            try {
                locked = clsLocks().LockRec(QStringLiteral("tblManifests"), 12, kWindow).Success;
            } catch (const VsError& error) {
                EXPECT_EQ(error.number(), VsErrorNumber::CancelError);
                // Reporting the cancel error must add no message; the list compared below holds
                // the one dialog and nothing else.
                ReportError(error);
            }
            // After Cancel the other transaction is still open, so it is ended before the table is
            // read.
            held.finish();

            EXPECT_EQ(dialogs.messages(),
                      QStringList{InUseMessage(database.dataDbPath(), QStringLiteral("to leave the database as it is"), other.activity)});
            EXPECT_EQ(locked, answer == MsgResult::Retry);
            // count(*) gives one row even for an empty table, so the cell can be read after Cancel
            // as well.
            EXPECT_EQ(QueryRows(QStringLiteral("SELECT count(*) FROM tblLocks")).at(0, 0).longValue(), locked ? 1 : 0);
        }
    }
}
