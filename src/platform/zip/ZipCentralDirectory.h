#pragma once

class QIODevice;

// Whether every record of a zip archive's central directory ends inside the file, found as
// the unzip library finds the directory. The library reads a record's extra field in steps
// of at least four bytes, but past the end of the file every read fails without moving, so a
// record that claims its extra field lies beyond the end costs some 16,000 failed reads, and
// an archive of thousands of such records hours. An archive whose directory cannot be found
// passes: the library refuses it itself.
bool ZipCentralDirectoryInsideFile(QIODevice& archive);
