#pragma once

// Opens the shared connection as OpenDatabaseConnection does. While another program holds the
// data database (a long import on a shared file), says so, naming the file, and offers to try
// again. False when nothing was opened: DataDatabaseWasInUse() then tells a file still in use,
// whose user chose Cancel, from one that is no data database.
bool OpenDatabaseConnectionOfferingRetry();
