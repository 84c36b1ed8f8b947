#pragma once

#include <QString>

#include <functional>

// Opens the shared connection as OpenDatabaseConnection does. While another program holds the
// data database (a long import on a shared file, or a long report reading it), says so, naming
// the file and what that program does, and offers to try again. False when nothing was opened: DataDatabaseWasInUse() then tells a file still in use,
// whose user chose Cancel, from one that is no data database.
bool OpenDatabaseConnectionOfferingRetry();

// Runs work on the data database the preferences name, such as its upgrade. While it fails
// because another program holds the file, says so in the same words and offers to try again.
// False when the user chose Cancel; any other error goes on to the caller.
bool RunOfferingRetry(const std::function<void()>& work);

// A statement of a road that writes, or a read, that another program's lock held back past the
// busy time-out: says so in the same words, naming the file, and asks whether to try again. True
// on Retry; on Cancel nothing is written.
bool UserRetriesWhileInUse(const QString& path);
