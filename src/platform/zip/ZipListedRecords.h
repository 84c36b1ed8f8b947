#pragma once

#include "platform/zip/ZipCentralDirectory.h"

#include <functional>

class QuaZip;
namespace ZipSupport {
struct CurrentEntry;
}

// Whether the unzip library, reading the open archive, lists exactly the records that the
// directory check read: as many, and each at the same place in the directory, under the same
// name, with the same sizes and method, its local header where the check found it. Where the
// two ever take different records, the library would list or extract what was never checked.
// Reads at most one record more than were checked. The library's records are walked once in the
// directory's order, each handed to `listed` (with its index) as it is matched, then looked up
// in the order of their local headers in the file, so that the reads run forward.
bool ListsTheCheckedRecords(QuaZip& zip, const QList<ZipRecord>& checked,
                            const std::function<void(qsizetype index, const ZipSupport::CurrentEntry& entry)>& listed = {});
