#pragma once

#include "platform/zip/ZipCentralDirectory.h"

class QuaZip;

// Whether the unzip library, reading the open archive, lists exactly the records that the
// directory check read: as many, and each at the same place in the directory, under the same
// name, with the same sizes and method, its local header where the check found it. Where the
// two ever take different records, the library would list or extract what was never checked.
// Reads at most one record more than were checked.
bool ListsTheCheckedRecords(QuaZip& zip, const QList<ZipRecord>& checked);
