#pragma once

#include <QString>

class Document;

// Writes a document as PDF, one PDF page per page in the page's own size and orientation,
// at 1440 dots per inch so every twip position is kept.
namespace PdfExport {
void write(const Document& document, const QString& fileName);
}
