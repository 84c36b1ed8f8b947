#pragma once

class Document;
class QPrinter;

// Prints a document on a configured printer, each page in its own size and orientation,
// scaled from twips to the printer's resolution; the printer's page range (from the print
// dialog) limits the pages printed. Raises a run-time error when the printer
// cannot be started.
namespace DocumentPrinter {
void print(const Document& document, QPrinter& printer);
}
