#pragma once

#include "core/Database.h"
#include "platform/ui/ScriptedUi.h"

#include <QDir>
#include <QString>

#include <sqlite3.h>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

// Another program's transaction on a file, holding its lock until finished: a colleague's long
// import on a shared data database (BEGIN EXCLUSIVE: nothing else reads; BEGIN IMMEDIATE:
// others read, nothing else writes), or a long report reading it (a read in BEGIN: nothing else
// commits a change).
class ForeignTransaction
{
public:
    ForeignTransaction(const QString& path, const char* statements)
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
        EXPECT_EQ(sqlite3_exec(m_db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(m_db);
    }
    ~ForeignTransaction() { sqlite3_close(m_db); }
    ForeignTransaction(const ForeignTransaction&) = delete;
    ForeignTransaction& operator=(const ForeignTransaction&) = delete;

    void finish() { sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

// A short wait for another program's lock while the test runs, the usual one after it. It
// takes effect at the next opening of a connection.
struct ShortBusyTimeout {
    ShortBusyTimeout() { SetBusyTimeout(std::chrono::milliseconds(50)); }
    ~ShortBusyTimeout() { SetBusyTimeout(std::chrono::milliseconds(15000)); }
};

// Scripted answers with something done as a message box appears.
class ActingUi : public ScriptedUi
{
public:
    std::function<void()> onMessage;

    // Answers the in-use question: before a Retry the other program finishes its transaction,
    // as a colleague's import ends before the user tries again.
    void answerWhileHeld(ForeignTransaction& held, MsgResult result)
    {
        onMessage = [&held, result] {
            if (result == MsgResult::Retry)
                held.finish();
        };
        answer(result);
    }

    MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                         MsgDefaultButton defaultButton) override
    {
        if (onMessage)
            onMessage();
        return ScriptedUi::messageBox(text, buttons, icon, title, defaultButton);
    }
};

// The program's message while another program holds the data database, naming the file and
// what that program does ("changing" or "reading"); the clause says what Cancel does.
inline QString InUseMessage(const QString& path, const QString& cancelClause, const char* activity = "changing")
{
    return QStringLiteral("The database %1 is in use by another program, which is %2 it.\n\n"
                          "Choose Retry when that program has finished, or Cancel %3.")
        .arg(QDir::toNativeSeparators(path), QString::fromLatin1(activity), cancelClause);
}

// The locks another program holds while a road of the program writes, each with what the in-use
// question says that program does: writing its transaction out (nothing else reads), in a
// transaction that writes (others read, nothing else writes), and reading (nothing else commits).
struct OtherProgramHold {
    const char* name;
    const char* statements;
    const char* activity;
};

inline const OtherProgramHold kOtherProgramHolds[] = {
    {"exclusive", "BEGIN EXCLUSIVE;", "changing"},
    {"immediate", "BEGIN IMMEDIATE;", "changing"},
    {"read", "BEGIN; SELECT count(*) FROM tblWastePackages;", "reading"},
};
