#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

class Document;

// What every fuzz target needs around the code it feeds.
namespace FuzzSupport {

// The fuzz input as bytes.
QByteArray bytesOf(const uint8_t* data, size_t size);

// Starts the application object once (offscreen QGuiApplication: fonts and text layout).
void ensureApplication();

// A file holding the bytes, in a folder of this process that lives until it ends; the same
// name each call, so a target that reads files by name reads the newest input.
QString writeInput(const QByteArray& bytes, const QString& fileName);

// Draws the document's first page, when it has one, as a preview would.
void drawFirstPage(const Document& document);

// A folder of this process for targets that need one (the program folder, for example),
// in memory where the system offers it.
QString scratchFolder();

// Makes the scratch folder the program folder, holding the structure database beside the
// data as installed; once per process.
void installProgramFolder();

// A new data database built from the structure database in the scratch folder, once per
// process; its path.
QString builtDataDatabase();

// Reads the widths that records cut their texts to from the built data database, once per
// process, as the program does at start-up: a record's text properties cannot be read
// without them.
void installFieldLengths();

}
