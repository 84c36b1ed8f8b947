#pragma once

#include <QString>

class Document;

// Report document files (.rdf): a document saved with its pages, drawing operations and
// table of contents, to be opened again in the preview. The file begins with its own
// signature and format version, and carries a checksum of its compressed content; a file
// that is not a report document, is damaged, or comes from a newer format raises a run-time
// error that says which. Damaged includes content that expands beyond the size the file
// states or beyond 256 MB, and lengths or font sizes no page can hold.
namespace ReportDocumentFile {
void save(const Document& document, const QString& fileName);
Document open(const QString& fileName);
}
