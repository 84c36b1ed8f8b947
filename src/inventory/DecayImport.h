#pragma once

#include <QStringList>

class ProgressSink;
struct ExchangeFile;

// Decay result files (.vsd) turned into decayed copies. Line 1 is not read, line 2 is "***",
// and from line 3 come container blocks: a header of exactly five fields (2 the as-of date,
// 4 the container number, 5 its key), nuclide lines (name, activity in curies, and "A" for
// the container itself or the key of one of its waste descriptions) and a "***" line, at
// which the block is saved. Outside a block every line but a header is skipped.

// The Import button's decay file: picks the file, reads it through the installed exchange
// and imports it under the please-wait window.
void ImportDecayFile();

// Imports the lines of a decay result file, line 1 first, giving the progress on the way.
// Each block is saved with the link of its source to it in one transaction. True when the
// import went through to the end; false when it stopped after its message (a container that
// does not match this database, a line that cannot be read, waste descriptions that have
// changed since the export, a failed save); the blocks saved before stay saved.
bool ImportDecayLines(const QStringList& lines, ProgressSink& progress);
// Imports a decay file as the exchange read it: one with a line too long to be a decay line
// stops before anything is imported, with the message for an unreadable line naming it.
bool ImportDecayFileLines(const ExchangeFile& file, ProgressSink& progress);
