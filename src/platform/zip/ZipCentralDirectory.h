#pragma once

class QIODevice;

// Whether a zip archive's central directory, found as the unzip library finds it, is one the
// library can list and extract in time and output that grow with the file:
// - every record ends inside the file. The library reads a record's extra field in steps of
//   at least four bytes, but past the end of the file every read fails without moving, so a
//   record that claims its extra field lies beyond the end costs some 16,000 failed reads,
//   and an archive of thousands of such records hours;
// - no record's extra field holds more blocks than any writer puts there. The library steps
//   through the blocks with a seek and two reads each, on every look-up of the entry;
// - no two records share or overlap one local entry. Each record is extracted in full, so
//   records over one deflated stream would write it once each.
// An archive whose directory cannot be found passes: the library refuses it itself.
bool ZipCentralDirectorySound(QIODevice& archive);
