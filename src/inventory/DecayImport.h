#pragma once

#include "core/Progress.h"

#include <QStringList>

struct ExchangeFile;

// Decay result files (.vsd) turned into decayed copies. Line 1 is not read, line 2 is "***",
// and from line 3 come container blocks: a header of exactly five fields (2 the as-of date,
// 4 the container number, 5 its key), nuclide lines (name, activity in curies, and "A" for
// the container itself or the key of one of its waste descriptions) and a "***" line, at
// which the block is saved. Outside a block every line but a header is skipped.
// A file holds what the decay export writes: each container in one block, no more nuclide lines
// than one for each 22 bytes of the file, the fewest the export writes one in, and no more blocks
// than one for each 56 bytes (or 56 of 1 MiB in a smaller file), the fewest it writes one in.

// What a decay import saved: decayed copies made of containers that had none, and decayed copies
// written over (a container's copy, or a copy named itself).
struct DecayImportCounts {
    int made = 0;
    int replaced = 0;
};

// The Import button's decay file: picks the file, reads it through the installed exchange
// and imports it under the progress window with Cancel that `showProgress` opens; once it went
// through, "Decay import finished" says how many copies it made and replaced.
void ImportDecayFile(const CancellableProgressWindow& showProgress);

// Imports the lines of a decay result file, line 1 first, giving the progress on the way.
// Each block is saved with the link of its source to it; the blocks are committed many at a
// time, each block's save undone alone when it fails. True when the import went through to
// the end; false when it stopped after its message (a container that does not match this
// database or that an earlier block gave, a line that cannot be read, more nuclide lines or
// blocks than the file's size holds, waste descriptions that have changed since the export, a failed save)
// or at Cancel, which is logged; the blocks saved before stay saved.
bool ImportDecayLines(const QStringList& lines, CancellableProgress& progress);
// Imports a decay file as the exchange read it, its lines taking the progress bar from `barFrom`
// percent to 100: one with a line too long to be a decay line stops before anything is imported,
// with the message for an unreadable line naming it.
// With `counts`, the decayed copies it made and those it wrote over are counted there.
bool ImportDecayFileLines(const ExchangeFile& file, CancellableProgress& progress, int barFrom = 0,
                          DecayImportCounts* counts = nullptr);
