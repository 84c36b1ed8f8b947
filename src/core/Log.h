#pragma once

#include <QString>

// Vessimar.log beside the executable: emptied at every start, then one plain line per
// entry (no time stamp, no level), each written and flushed at once. Logging never
// raises: a line that cannot be written is dropped. The file is opened once at the start, as a
// save reaches its file, and every line goes to the file then opened.
void StartLogFile();
void WriteLog(const QString& line);
